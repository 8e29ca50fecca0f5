#include "astro/basics/proserpine.hpp"

#include "core/time/julian_time.hpp"

#include <cmath>

namespace qv {

double ProserpineLongitude(double t)
{
    int year, month, day;
    double hour, time;
    CalendarFromJulian(year, month, day, t, hour, time);
    double f = (day + hour / 24) / 30.5;
    double n = (year - 1900) * 12.0 + (month - 1) + f; // months since 1900
    double a = f + (month - 1) + 3.23 - (year - 2009) / 65.0;
    return 180 - 8.64 + 0.0384 * n + 0.35 * std::sin(0.523 * a); // sine of 0.523 a taken as radians
}

} // namespace qv
