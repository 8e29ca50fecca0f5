/*
 * Works out memory figures from the text of /proc/meminfo. The functions that take a text do the
 * parsing and arithmetic, and those without arguments read the file and pass it on, so the sums
 * can be run on any text. Both figures need a positive MemTotal.
 */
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
        // A last line without a newline makes find return npos, which min turns into the end of
        // the text.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // The line must start with the name and a colon must follow directly, so "Cached" does not
        // match "SwapCached:".
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':')
            continue;
        std::size_t i = name.size() + 1;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::int64_t value = 0;
        // Parsing stops at the first character that is no digit, which leaves the unit unread. A
        // value without digits or too large gives -1, like a missing line.
        const auto [ptr, ec] = std::from_chars(line.data() + i, line.data() + line.size(), value);
        return ec == std::errc() ? value : -1;
    }
    return -1;
}

// MemAvailable in kB, or MemFree + Buffers + Cached on kernels without it.
std::int64_t AvailableKb(std::string_view text)
{
    const std::int64_t available = Field(text, "MemAvailable");
    if (available >= 0) return available;
    std::int64_t sum = 0;
    // A missing field counts as 0 instead of taking 1 off the sum.
    for (std::string_view name : {"MemFree", "Buffers", "Cached"})
        sum += std::max<std::int64_t>(0, Field(text, name));
    return sum;
}

// The text of /proc/meminfo; empty when it cannot be read.
std::string MeminfoText()
{
    std::ifstream in("/proc/meminfo");
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int MemoryLoadFromMeminfo(std::string_view text)
{
    const std::int64_t total = Field(text, "MemTotal");
    if (total <= 0) return -1;
    // Clamping keeps the load within 0..100. With a total of 1000 and 333 available, 667 * 100 /
    // 1000 gives 66, the fraction being cut off.
    const std::int64_t available = std::clamp<std::int64_t>(AvailableKb(text), 0, total);
    return static_cast<int>((total - available) * 100 / total);
}

int MemoryLoadPercent()
{
    const std::string text = MeminfoText();
    return text.empty() ? -1 : MemoryLoadFromMeminfo(text);
}

long long AvailableMemoryFromMeminfo(std::string_view text)
{
    if (Field(text, "MemTotal") <= 0) return -1;
    return static_cast<long long>(std::max<std::int64_t>(0, AvailableKb(text))) * 1024;
}

long long AvailableMemoryBytes()
{
    const std::string text = MeminfoText();
    return text.empty() ? -1 : AvailableMemoryFromMeminfo(text);
}

} // namespace platform
