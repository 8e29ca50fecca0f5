/*
 * Each wave first reduces its angle to one turn and then evaluates a closed form, so any whole
 * number of turns gives the same value.
 */
#include "astro/basics/waves.hpp"

#include "core/base/astro_math.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>

namespace qv {

namespace {

// The straight line through (0, 1) and (360, -1).
double Sawtooth(double x)
{
    return 1.0 + (x - 0.0) * (-1.0 - 1.0) / (360.0 - 0.0);
}

} // namespace

double TriangleWave(double angle, double p)
{
    double x = AngleMod(360, angle);
    double s = 1;
    if (x > 180) {
        x -= 180;
        s = -1;
    }
    double t = (90 - std::fabs(x - 90)) / 90;
    // The power acts on the unsigned half-wave and the sign is put back afterwards, so even powers
    // keep the negative half: p = 2 gives 0.25 at 45 and -0.25 at 225.
    if (p != 1) t = (p > 0) ? std::pow(std::fabs(t), p) : 1.0;
    return s * t;
}

double TriangleWaveCos(double angle, double p)
{
    return TriangleWave(angle + 90, p);
}

double WaveSin(int mode, double angle)
{
    double x = AngleMod(360, angle);
    switch (mode) {
    case 0:
        return SinDeg(x);
    case 1:
        return SinDeg(x) >= 0 ? 1.0 : -1.0;
    case 2:
        return TriangleWave(x, 1);
    case 3:
        return Sawtooth(AngleMod(360, x));
    default:
        return 0.0;
    }
}

double WaveCos(int mode, double angle)
{
    double x = AngleMod(360, angle);
    switch (mode) {
    case 0:
        return CosDeg(x);
    case 1:
        return CosDeg(x) >= 0 ? 1.0 : -1.0;
    case 2:
        return TriangleWaveCos(x, 1);
    case 3:
        // Reduced again because x + 90 can pass 360, where the line would fall below -1.
        return Sawtooth(AngleMod(360, x + 90));
    default:
        return 0.0;
    }
}

} // namespace qv
