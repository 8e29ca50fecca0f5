// The computer's local date and time of day as the program reads it ("now"), replaceable by tests.
#pragma once

#include <functional>

class QDate;

namespace platform {

struct LocalClockTime
{
    int Year = 2000;
    int Month = 1; // 1..12
    int Day = 1;   // 1..31
    int Hour = 0;  // 0..23
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
    // The clock's zone east of universal time in seconds, where the clock gives it (the computer's
    // does); otherwise the process's zone at that local time is taken.
    int UtcOffsetSeconds = UnknownUtcOffset;
    static constexpr int UnknownUtcOffset = -1'000'000;
};

// The local date and time of the computer's clock.
LocalClockTime LocalTimeNow();
// The moment such a reading stands for, in seconds of universal time since 1970-01-01 0:00 (its
// milliseconds included).
double UnixSecondsOf(const LocalClockTime& Local);
// Today's date of that clock.
QDate LocalDateToday();
// Tests put in a clock of their own; an empty function restores the real one.
void SetLocalClock(std::function<LocalClockTime()> clock);

} // namespace platform
