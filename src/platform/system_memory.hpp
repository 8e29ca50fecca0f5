// The machine's memory load: the share of physical memory in use, as the long allocations and the
// main window's free-memory display show it. On Linux it comes from /proc/meminfo: the memory that
// is neither free nor reclaimable (MemAvailable) in percent of MemTotal.
#pragma once

#include <string_view>

namespace platform {

// 0..100; -1 when the figures cannot be read.
int MemoryLoadPercent();

// The same figure from the text of /proc/meminfo (lines "MemTotal:  16318432 kB"); -1 when
// MemTotal is missing or 0. Without MemAvailable (kernels before 3.14) MemFree + Buffers + Cached
// stand for it.
int MemoryLoadFromMeminfo(std::string_view text);

// The physical memory available to programs (MemAvailable, or the same stand-ins), in bytes; -1
// when the figures cannot be read.
long long AvailableMemoryBytes();
long long AvailableMemoryFromMeminfo(std::string_view text);

} // namespace platform
