#include "eventcalc/geometry/gravity.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"

#include <cmath>

namespace qv {

namespace {

using Ext = long double;

struct Vec
{
    Ext x, y, z;
};

Vec Scaled(const Vec& v, Ext f)
{
    return {v.x * f, v.y * f, v.z * f};
}
Ext Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Ext Norm(const Vec& v)
{
    return std::sqrt(Dot(v, v));
}
Vec Minus(const Vec& a, const Vec& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The unit vector of ecliptic longitude and latitude (degrees).
Vec Direction(double Lon, double Lat)
{
    const Ext l = Lon * RadiansPerDegreeLong, b = Lat * RadiansPerDegreeLong;
    return {std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)};
}

// The zenith of the place at T, as an ecliptic direction: the local sidereal time as right ascension,
// the latitude as declination.
Vec Zenith(double T, double Lat, double Lon)
{
    double lambda = 0, beta = 0;
    EquatorialToEcliptic(T, LocalSiderealTime(T, Lon) * 15, Lat, lambda, beta);
    return Direction(lambda, beta);
}

// The pull of a unit mass at B along the direction of O, falling with the square of the distance.
Ext Pull(const Vec& B, const Vec& O)
{
    const Vec d = Minus(B, O);
    return Dot(B, O) / (Norm(B) * Norm(O) * Dot(d, d));
}

double NumberOrEmpty(Ext v)
{
    return std::isfinite(v) ? static_cast<double>(v) : EmptyValue;
}

} // namespace

double GravityGradientRatio(std::uint8_t k, double T, double Lat, double Lon, double BodyLon, double BodyLat,
                            double Dist)
{
    if (k >= BodyMasses.size()) return EmptyValue;
    const Vec B = Scaled(Direction(BodyLon, BodyLat), Dist);
    const Vec up = Zenith(T, Lat, Lon);
    const Vec O0 = Scaled(up, EarthRadiusAU);
    const Vec O1 = Scaled(up, EarthRadiusAU + GradientHeightAU);
    const Ext low = 1 - EarthRadiusAU, high = 1 - EarthRadiusAU - GradientHeightAU;
    const Ext reference = 1 / (high * high) - 1 / (low * low);
    return NumberOrEmpty(BodyMasses[k] * (Pull(B, O1) - Pull(B, O0)) / (BodyMasses[0] * reference));
}

double HorizontalPull(std::uint8_t /*k*/, double T, double Lat, double Lon, double BodyLon, double BodyLat,
                      double Dist)
{
    // sqrt(1 / |B - O0|^4 - F(B, O0)^2) is sin(angle of B from the zenith) / |B - O0|^2; taken from the
    // cross product, so that a body in the zenith gives 0 rather than the root of a rounding error.
    const Vec B = Scaled(Direction(BodyLon, BodyLat), Dist);
    const Vec O0 = Scaled(Zenith(T, Lat, Lon), EarthRadiusAU);
    const Vec d = Minus(B, O0);
    const Vec cross = {B.y * O0.z - B.z * O0.y, B.z * O0.x - B.x * O0.z, B.x * O0.y - B.y * O0.x};
    return NumberOrEmpty(Norm(cross) / (Norm(B) * Norm(O0) * Dot(d, d)));
}

} // namespace qv
