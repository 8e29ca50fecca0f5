// Letting the window system run while long work goes on, and the program's millisecond clock (Qt
// Core only, so that engines may use them).
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds of a monotonic clock (never 0 while the program runs).
std::int64_t MillisecondsNow();
// Tests replace the clock; an empty function restores the real one.
void SetMillisecondClock(std::function<std::int64_t()> clock);

// Lets the window system process pending events (repaints, clicks, keys, queued calls); nothing
// without an application object.
void ProcessPendingEvents();

// Processes events, waiting for them when there are none, until Milliseconds have passed by
// MillisecondsNow; without an application object it only waits.
void WaitProcessingEvents(int Milliseconds);

} // namespace platform
