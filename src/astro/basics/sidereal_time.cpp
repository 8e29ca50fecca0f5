#include "astro/basics/sidereal_time.hpp"

#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"

namespace qv {

double LocalSiderealTime(double t, double longitude)
{
    const double hour = HourOfDay(t);
    // T carries the fraction of the day itself, so the polynomial supplies the 0.0027379 hours per
    // hour by which sidereal time gains on the hour of the day.
    return AngleMod(24, 6.6460659 + 2400.051262 * t + 0.00002581 * t * t + longitude / 15 + hour);
}

double ContinuousLocalSiderealDegrees(double t, double longitude)
{
    // T = 0 is 12:00 UT: the hours of the day counted on from there.
    const double hours = 12 + 24 * (t / OneDayJC);
    return 15 * (6.6460659 + 2400.051262 * t + 0.00002581 * t * t + longitude / 15 + hours);
}

double GreenwichSiderealRevolutions(double t)
{
    return 0.276919389 + 100.0021359 * t + 0.000001075 * t * t;
}

} // namespace qv
