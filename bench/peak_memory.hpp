#pragma once
// The process's resident memory for the benchmarks: the peak since the last reset (VmHWM of
// /proc/self/status) and the present size (VmRSS), in bytes; ResetPeak starts a new peak from the
// present size (clear_refs 5). Zero where the system gives none.
#include <cstdint>
#include <fstream>
#include <string>

namespace bench {

inline std::int64_t StatusBytes(const char* Key)
{
    std::ifstream in("/proc/self/status");
    std::string word;
    while (in >> word)
        if (word == Key) {
            std::int64_t kb = 0;
            in >> kb;
            return kb * 1024;
        }
    return 0;
}

inline std::int64_t PeakResidentBytes()
{
    return StatusBytes("VmHWM:");
}

inline std::int64_t ResidentBytes()
{
    return StatusBytes("VmRSS:");
}

inline void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace bench
