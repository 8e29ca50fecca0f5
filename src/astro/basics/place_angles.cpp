#include "astro/basics/place_angles.hpp"

#include "core/base/astro_math.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>

namespace qv {

namespace {

double Atan2Deg360(double y, double x)
{
    return AngleMod(360, std::atan2(y, x) * kDegreesPerRadian);
}

} // namespace

double MidheavenOfRamc(double ramc, double eps)
{
    return Atan2Deg360(SinDeg(ramc), CosDeg(ramc) * CosDeg(eps));
}

double AscendantOfRamc(double ramc, double eps, double phi)
{
    return Atan2Deg360(CosDeg(ramc), -(SinDeg(ramc) * CosDeg(eps) + TanDeg(phi) * SinDeg(eps)));
}

double RisingPointOfRamc(double ramc, double eps, double phi)
{
    const double a = AscendantOfRamc(ramc, eps, phi);
    return AngleMod(360, a - MidheavenOfRamc(ramc, eps)) > 180 ? AngleMod(360, a + 180) : a;
}

double EastPointOfRamc(double ramc, double eps)
{
    return Atan2Deg360(CosDeg(ramc), -SinDeg(ramc) * CosDeg(eps));
}

double VertexOfRamc(double ramc, double eps, double phi)
{
    // tan V = -cos RAMC / (sin RAMC cos eps - sin eps / tan phi), both sides multiplied by tan phi:
    // no division, and at the equator, where the prime vertical is the celestial equator, the
    // equinoxes come out as they should (leaving the term out near the equator gave the points of
    // the six-hour circle instead, up to 90 degrees away).
    const double t = TanDeg(phi);
    const double v = Atan2Deg360(-CosDeg(ramc) * t, SinDeg(ramc) * CosDeg(eps) * t - SinDeg(eps));
    // The formula names a line through both meeting points; the Vertex is the one west of the
    // meridian, whose hour angle RAMC - RA lies in (0, 180).
    const double ra = std::atan2(SinDeg(v) * CosDeg(eps), CosDeg(v)) * kDegreesPerRadian;
    if (SinDeg(ramc - ra) < 0) return AngleMod(360, v + 180);
    return v;
}

} // namespace qv
