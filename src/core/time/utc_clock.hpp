#pragma once
// The program's calendar clock: the present moment of universal time in the program's time unit
// (Julian centuries since 1900.0), whatever zone the computer is set to. Tests put a fixed clock in
// its place.
#include <functional>

namespace platform {
struct LocalClockTime;
}

namespace qv {

// The present moment (the installed clock's, else the system clock's).
double UtcNow();
// Installs a clock; an empty function puts the system clock back.
void SetUtcClock(std::function<double()> Clock);
// The moment Seconds after 1970-01-01 0:00 UT (the system clock's count).
double MomentOfUnixSeconds(double Seconds);
// The universal moment a reading of the computer's clock stands for (platform::UnixSecondsOf), to
// the whole second: what "now" is for a chart, whatever zone the computer keeps.
double MomentOfClockReading(const platform::LocalClockTime& Reading);

} // namespace qv
