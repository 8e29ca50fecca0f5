#pragma once
// What the benchmarks report beside their times: the machine's load average when a run begins (the
// machine may be shared) and the processor time of every thread of the process.
#include <fstream>
#include <sys/resource.h>

namespace bench {

inline double LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    double load = -1;
    in >> load;
    return load;
}

// The processor time of every thread of the process so far, in seconds.
inline double ProcessSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

} // namespace bench
