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

// Paces a loop that reports its progress often (a reader's every 100th line) to the window system:
// Due() is true at its first call and then once IntervalMilliseconds of the program's clock have
// passed since it last was, so that processing events (a repaint of the whole window with each) costs
// the loop the same share of its time however short its steps are.
class EventPacer
{
public:
    static constexpr int DefaultInterval = 50;
    explicit EventPacer(int IntervalMilliseconds = DefaultInterval) : interval_(IntervalMilliseconds) {}
    bool Due();

private:
    int interval_;
    std::int64_t last_ = 0; // 0: never due yet
};

// Processes events, waiting for them when there are none, until Milliseconds have passed by
// MillisecondsNow; without an application object it only waits.
void WaitProcessingEvents(int Milliseconds);

} // namespace platform
