#include "platform/system_memory.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {

namespace {

// The number after "Name:" on its own line; -1 when the line is missing.
std::int64_t Field(std::string_view text, std::string_view name)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':')
            continue;
        std::size_t i = name.size() + 1;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::int64_t value = 0;
        const auto [ptr, ec] = std::from_chars(line.data() + i, line.data() + line.size(), value);
        return ec == std::errc() ? value : -1;
    }
    return -1;
}

} // namespace

int MemoryLoadFromMeminfo(std::string_view text)
{
    const std::int64_t total = Field(text, "MemTotal");
    if (total <= 0) return -1;
    std::int64_t available = Field(text, "MemAvailable");
    if (available < 0) {
        available = 0;
        for (std::string_view name : {"MemFree", "Buffers", "Cached"})
            available += std::max<std::int64_t>(0, Field(text, name));
    }
    available = std::clamp<std::int64_t>(available, 0, total);
    return static_cast<int>((total - available) * 100 / total);
}

int MemoryLoadPercent()
{
    std::ifstream in("/proc/meminfo");
    if (!in) return -1;
    std::ostringstream text;
    text << in.rdbuf();
    return MemoryLoadFromMeminfo(text.str());
}

} // namespace platform
