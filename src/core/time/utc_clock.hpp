#pragma once
// The program's calendar clock: the present moment of universal time in the program's time unit
// (Julian centuries since 1900.0), whatever zone the computer is set to. Tests put a fixed clock in
// its place.
#include <functional>

namespace qv {

// The present moment (the installed clock's, else the system clock's).
double UtcNow();
// Installs a clock; an empty function puts the system clock back.
void SetUtcClock(std::function<double()> Clock);

} // namespace qv
