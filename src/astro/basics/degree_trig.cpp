/*
 * Wraps the radian-based math library for callers working in degrees, and gives the inverse sine
 * and cosine a finite result for arguments beyond 1 or -1.
 */
#include "astro/basics/degree_trig.hpp"

#include "core/geometry/angles.hpp"

#include <cmath>

namespace qv {

double SafeArcSin(double x)
{
    const double halfPi = 1.5707963267948966;
    if (x >= 1) return halfPi;
    if (x <= -1) return -halfPi;
    // The returns above keep the divisor nonzero; x = 0.5 gives atan(0.5 / 0.866), or 30 degrees.
    return std::atan(x / std::sqrt(1 - x * x));
}

double SafeArcCos(double x)
{
    if (x == 0) return 1.5707963267948966;
    // Outside [-1, 1] the square root would be of a negative number: clamp like SafeArcSin.
    if (x >= 1) return 0.0;
    if (x <= -1) return 3.14159265358979323846;
    return ArcTan2Full(std::sqrt(1 - x * x), x);
}

double SinDeg(double angle)
{
    return std::sin(angle * kRadiansPerDegree);
}
double CosDeg(double angle)
{
    return std::cos(angle * kRadiansPerDegree);
}

double PolarAngleDeg(double x, double y)
{
    return ArcTan2Full(y, x) * kDegreesPerRadian;
}

} // namespace qv
