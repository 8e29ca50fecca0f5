#pragma once
// The program's millisecond clock (platform::MillisecondsNow) moved by hand for the time of a test;
// the real clock again afterwards.
#include "platform/pending_events.hpp"

#include <cstdint>

namespace testsupport {

struct ManualClock
{
    std::int64_t now = 1000;
    ManualClock()
    {
        platform::SetMillisecondClock([this] { return now; });
    }
    ~ManualClock() { platform::SetMillisecondClock({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
};

} // namespace testsupport
