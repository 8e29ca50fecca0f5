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
};

// The local date and time of the computer's clock.
LocalClockTime LocalTimeNow();
// Today's date of that clock.
QDate LocalDateToday();
// Tests put in a clock of their own; an empty function restores the real one.
void SetLocalClock(std::function<LocalClockTime()> clock);

} // namespace platform
