/*
 * Turns directions between the ecliptic and the equator by rotating through the true obliquity,
 * and shifts a body's place from the Earth's centre to an observer on its surface. The functions
 * taking a time compute the obliquity and pass its sine and cosine on, so a caller with several
 * places at one moment can do that step once. Parallax is split likewise: ParallaxBodyAt prepares
 * what depends on body and moment, and TopocentricParallaxFor adds the observer.
 */
#include "astro/basics/ecliptic_coordinates.hpp"

#include "astro/basics/sidereal_time.hpp"
#include "core/base/astro_math.hpp"
#include "core/geometry/angles.hpp"

#include <cmath>

namespace qv {

double TrueObliquity(double t)
{
    double node = 259.1833 - 1934.142 * t + 0.002078 * t * t;
    // The nutation term is in arcseconds, hence the division by 3600: at t = 0 the cosine is about
    // -0.188, which takes some 0.00048 degree off 23.452294.
    return 23.452294 - 0.0130125 * t - 0.00000164 * t * t + 0.000000503 * t * t * t +
           (9.21 + 0.00091 * t) * CosDeg(node) / 3600;
}

void EclipticToEquatorial(double lambda, double beta, double t, double& ra, double& dec)
{
    double eps = TrueObliquity(t);
    EclipticToEquatorialWith(SinDeg(eps), CosDeg(eps), lambda, beta, ra, dec);
}

void EclipticToEquatorialWith(double se, double ce, double lambda, double beta, double& ra, double& dec)
{
    double sb = SinDeg(beta), cb = CosDeg(beta), sl = SinDeg(lambda), cl = CosDeg(lambda);
    dec = SafeArcSin(sb * ce + cb * se * sl) * kDegreesPerRadian;
    // Both arguments carry the same factor cos(dec), which cancels in the angle, so nothing is
    // divided by it near the poles.
    ra = AngleMod(360, PolarAngleDeg(cb * cl, cb * sl * ce - sb * se));
}

void EquatorialToEcliptic(double t, double ra, double dec, double& lambda, double& beta)
{
    double eps = TrueObliquity(t);
    EquatorialToEclipticWith(SinDeg(eps), CosDeg(eps), ra, dec, lambda, beta);
}

void EquatorialToEclipticWith(double se, double ce, double ra, double dec, double& lambda, double& beta)
{
    double sd = SinDeg(dec), cd = CosDeg(dec), sa = SinDeg(ra), ca = CosDeg(ra);
    // The forward rotation with the sign of se reversed.
    beta = SafeArcSin(sd * ce - cd * se * sa) * kDegreesPerRadian;
    lambda = AngleMod(360, PolarAngleDeg(ca * cd, sa * cd * ce + sd * se));
}

void EclipticPointToEquatorial(double lambda, double /*beta*/, double t, double& ra, double& dec)
{
    double eps = TrueObliquity(t);
    ra = PolarAngleDeg(CosDeg(lambda), SinDeg(lambda) * CosDeg(eps));
    dec = SafeArcSin(SinDeg(lambda) * SinDeg(eps)) * kDegreesPerRadian;
}

void TopocentricParallax(double lambda, double beta, double phi, double longitude, double t, double delta,
                         double& lambdaTopo, double& betaTopo)
{
    TopocentricParallaxFor(ParallaxBodyAt(lambda, beta, t, delta), phi, 15 * LocalSiderealTime(t, longitude),
                           lambdaTopo, betaTopo);
}

ParallaxBody ParallaxBodyAt(double lambda, double beta, double t, double delta)
{
    ParallaxBody b;
    // delta must not be zero; 0.00257 AU gives about 0.95 degree.
    double p = 0.00244277 / delta; // horizontal parallax, degrees (8.794" at 1 AU)
    double eps = TrueObliquity(t);
    b.sp = SinDeg(p);
    b.ce = CosDeg(eps);
    b.se = SinDeg(eps);
    b.cb = CosDeg(beta);
    b.sb = SinDeg(beta);
    b.cbcl = b.cb * CosDeg(lambda);
    b.cbsl = b.cb * SinDeg(lambda);
    return b;
}

void TopocentricParallaxFor(const ParallaxBody& b, double phi, double theta, double& lambdaTopo,
                            double& betaTopo)
{
    double cphi = CosDeg(phi), sphi = SinDeg(phi);
    double cth = CosDeg(theta), sth = SinDeg(theta);
    // Subtracts the observer's position, turned from equatorial to ecliptic axes, from the body's
    // unit vector. Its length is sp because distances here are in units of the body's own
    // distance.
    double x = b.cbcl - b.sp * cphi * cth;
    double y = b.cbsl - b.sp * (cphi * sth * b.ce + sphi * b.se);
    double z = b.sb - b.sp * (sphi * b.ce - cphi * sth * b.se);
    lambdaTopo = AngleMod(360, PolarAngleDeg(x, y));
    // arctan(cos lambda' * z / x) written as arctan(z / sqrt(x^2 + y^2)), its value wherever x is not 0,
    // so that a body straight at 90 or 270 degrees keeps its latitude instead of jumping to +-90.
    betaTopo = std::atan2(z, std::hypot(x, y)) * kDegreesPerRadian;
}

} // namespace qv
