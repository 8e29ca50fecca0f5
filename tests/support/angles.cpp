/*
 * Takes the remainder of whole turns, then shifts it by at most one turn: 350 - 10 gives -20.
 */
#include "support/angles.hpp"

#include <cmath>

namespace testsupport {

double SignedAngleGap(double a, double b)
{
    // fmod keeps the sign of a - b, so d lies strictly between -360 and 360 and one correction is
    // enough.
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

double AngleGap(double a, double b)
{
    return std::fabs(SignedAngleGap(a, b));
}

} // namespace testsupport
