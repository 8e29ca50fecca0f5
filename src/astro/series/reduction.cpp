/*
 * Converts between polar and rectangular places, turns ecliptic vectors to the equator, applies
 * nutation and reduces heliocentric planet places to geocentric ones. The rotation and nutation
 * terms depend on the time alone, so they are made apart from the functions that apply them and
 * can serve several vectors. GeocentricReduction adds the Sun's vectors to the planet's, both
 * built by PositionVelocity, and then shifts the sum for light time and aberration. Angles pass in
 * and out in degrees, while the nutation terms and angular rates are in radians. No state is kept
 * between calls.
 */
#include "astro/series/reduction.hpp"

#include <cmath>

namespace qv {

namespace {
namespace local {

// The series units keep their own copies of these small routines.
constexpr double kRad = 0.0174532925199433;
constexpr double kPi2 = 6.283185307;

double CosDeg(double x)
{
    return std::cos(x * kRad);
}
double SinDeg(double x)
{
    return std::sin(x * kRad);
}

// Brings negative arguments up by one turn: -1.25 leaves -0.25 and gives 0.75. A negative fraction
// too small to register beside 1 gives exactly 1, which does no harm in a sine or cosine.
double SeriesFrac(double x)
{
    double f = x - std::trunc(x);
    if (f < 0) f += 1;
    return f;
}

} // namespace local
} // namespace

// Divides the smaller magnitude by the larger, so the quotient stays within 1 and the divisor is
// never zero once the origin is handled. The quadrant comes from the signs afterwards: y = 1, x =
// -1 gives 90 - 45 = 45, then 180 - 45 = 135. The result runs from -180 to 180.
double Atan2Deg(double y, double x)
{
    if (x == 0 && y == 0) return 0;
    double ax = std::fabs(x), ay = std::fabs(y);
    double phi = (ax > ay) ? std::atan(ay / ax) / local::kRad : 90 - std::atan(ax / ay) / local::kRad;
    if (x < 0) phi = 180 - phi;
    if (y < 0) phi = -phi;
    return phi;
}

void PolarToCartesian(double r, double theta, double phi, double& x, double& y, double& z)
{
    double rcst = r * local::CosDeg(theta);
    x = rcst * local::CosDeg(phi);
    y = rcst * local::SinDeg(phi);
    z = r * local::SinDeg(theta);
}

// On the z axis phi comes out as 0 and theta as 90 or -90; at the origin all three results are 0.
void CartesianToPolar(double x, double y, double z, double& r, double& theta, double& phi)
{
    double rho2 = x * x + y * y;
    r = std::sqrt(rho2 + z * z);
    phi = Atan2Deg(y, x);
    if (phi < 0) phi += 360;
    if (phi >= 360) phi = 0; // a tiny negative angle plus 360 rounds to 360
    theta = Atan2Deg(z, std::sqrt(rho2));
}

ObliquityRotation ObliquityRotationAt(double t)
{
    // The polynomial is in arcseconds, hence the 3600: at t = 1 it takes off about 46.814
    // arcseconds, or 0.0130 degrees, leaving 23.4263.
    double eps = 23.43929111 - (46.8150 + (0.00059 - 0.001813 * t) * t) * t / 3600;
    return ObliquityRotation{local::CosDeg(eps), local::SinDeg(eps)};
}

void RotateToEquator(const ObliquityRotation& r, double& x, double& y, double& z)
{
    (void)x;
    // The new y waits in v because the next line still needs the old y. The turn is about the x
    // axis, so x keeps its value.
    double v = r.c * y - r.s * z;
    z = r.s * y + r.c * z;
    y = v;
}

void EclipticToEquatorialXYZ(double t, double& x, double& y, double& z)
{
    RotateToEquator(ObliquityRotationAt(t), x, y, z);
}

// Keeps the sign, unlike SeriesFrac: -1.25 gives -0.25. The two differ by a whole turn, which the
// sines and cosines of NutationAt do not see beyond rounding.
double TruncFrac(double x)
{
    return x - std::trunc(x);
}

NutationTerms NutationAt(double t)
{
    const double arcsecPerRadian = 206264.8062;
    double ls = local::kPi2 * TruncFrac(0.993133 + 99.997306 * t);
    double d = local::kPi2 * TruncFrac(0.827362 + 1236.853087 * t);
    double f = local::kPi2 * TruncFrac(0.259089 + 1342.227826 * t);
    double n = local::kPi2 * TruncFrac(0.347346 - 5.372447 * t);
    // Obliquity in radians from a linear formula of its own, separate from the cubic in degrees
    // used by ObliquityRotationAt.
    double eps = 0.4090928 - 2.2696e-4 * t;
    double dpsi = (-17.200 * std::sin(n) - 1.319 * std::sin(2 * (f - d + n)) - 0.227 * std::sin(2 * (f + n)) +
                   0.206 * std::sin(2 * n) + 0.143 * std::sin(ls)) /
                  arcsecPerRadian;
    double deps = (9.203 * std::cos(n) + 0.574 * std::cos(2 * (f - d + n)) + 0.098 * std::cos(2 * (f + n)) -
                   0.090 * std::cos(2 * n)) /
                  arcsecPerRadian;
    // The longitude shift is stored already multiplied by the cosine and sine of the obliquity, so
    // that ApplyNutation needs no trigonometry.
    return NutationTerms{dpsi * std::cos(eps), dpsi * std::sin(eps), deps};
}

// A rotation to first order in the small angles, for vectors already in equatorial axes, so
// RotateToEquator comes first. The three increments are taken from the old coordinates before any
// is added; updating x in place earlier would spoil dy and dz.
void ApplyNutation(const NutationTerms& n, double& x, double& y, double& z)
{
    double dx = -(n.c * y + n.s * z);
    double dy = n.c * x - n.deps * z;
    double dz = n.s * x + n.deps * y;
    x += dx;
    y += dy;
    z += dz;
}

void NutationXYZ(double t, double& x, double& y, double& z)
{
    ApplyNutation(NutationAt(t), x, y, z);
}

// Differentiates x = r cos l cos b and its companions by the product rule. The angles are in
// degrees but dl and db must be in radians per unit of time. Any common scale of the three rates
// carries over to the velocity, and callers here pass rates in units of 10^-4 per day.
void PositionVelocity(double l, double b, double r, double dl, double db, double dr, double& x, double& y,
                      double& z, double& vx, double& vy, double& vz)
{
    double cl = local::CosDeg(l), sl = local::SinDeg(l), cb = local::CosDeg(b), sb = local::SinDeg(b);
    x = r * cl * cb;
    vx = dr * cl * cb - dl * r * sl * cb - db * r * cl * sb;
    y = r * sl * cb;
    vy = dr * sl * cb + dl * r * cl * cb - db * r * sl * sb;
    z = r * sb;
    vz = dr * sb + db * r * cb;
}

SunVectors SunVectorsAt(double t, double ls, double bs, double rs)
{
    using local::kPi2;
    using local::SeriesFrac;
    // Rates of the Sun (10^-4 radians and 10^-4 AU per day). The equation of centre is +6892.76" sin M
    // and the distance 1 - 0.0167 cos M, so the longitude rate varies with cos M and the radius rate
    // with sin M (the form 172.00 + 5.75 sin M, 2.87 cos M has the phases swapped and puts the Sun's
    // daily motion up to 0.047 degrees off).
    double m = kPi2 * SeriesFrac(0.9931266 + 99.9973604 * t);
    double dls = 172.00 + 5.75 * std::cos(m);
    double drs = 2.87 * std::sin(m);
    // The Sun's motion in latitude is neglected, though its latitude bs still enters the position.
    double dbs = 0;
    SunVectors v;
    PositionVelocity(ls, bs, rs, dls, dbs, drs, v.x, v.y, v.z, v.vx, v.vy, v.vz);
    return v;
}

// Computes the Sun's vectors for this one call; a caller reducing several planets at the same t
// can make them once and use the other overload.
GeocentricPlace GeocentricReduction(double t, double lp, double bp, double rp, double ls, double bs,
                                    double rs, int planet, int mode)
{
    return GeocentricReduction(t, lp, bp, rp, SunVectorsAt(t, ls, bs, rs), planet, mode);
}

GeocentricPlace GeocentricReduction(double t, double lp, double bp, double rp, const SunVectors& sun,
                                    int planet, int mode)
{
    using local::kPi2;
    using local::SeriesFrac;
    double m = 0;

    // Rates of the planet.
    double dl = 0, dr = 0, db = 0;
    // Mean anomaly in radians from a, its value in revolutions at t = 0, and b, revolutions per
    // century.
    auto anomaly = [t](double a, double b) { return kPi2 * SeriesFrac(a + b * t); };
    // The rates serve only the velocity, never the position, which comes from lp, bp and rp. dl
    // and db are in 10^-4 radians per day and dr in 10^-4 AU per day: the 91.50 of Mars is 0.00915
    // radians, about 0.524 degrees a day.
    switch (planet) {
    case kReduceMercury:
        m = anomaly(0.4855407, 415.2014314);
        dl = 714.00 + 292.66 * std::cos(m) + 71.96 * std::cos(2 * m) + 18.16 * std::cos(3 * m) +
             4.61 * std::cos(4 * m) + 3.81 * std::sin(2 * m) + 2.43 * std::sin(3 * m) +
             1.08 * std::sin(4 * m);
        dr = 55.94 * std::sin(m) + 11.36 * std::sin(2 * m) + 2.60 * std::sin(3 * m);
        db = 73.40 * std::cos(m) + 29.82 * std::cos(2 * m) + 10.22 * std::cos(3 * m) +
             3.28 * std::cos(4 * m) - 40.44 * std::sin(m) - 16.55 * std::sin(2 * m) - 5.56 * std::sin(3 * m) -
             1.72 * std::sin(4 * m);
        break;
    case kReduceVenus:
        m = anomaly(0.1400197, 162.5494552);
        dl = 280.00 + 3.79 * std::cos(m);
        dr = 1.37 * std::sin(m);
        db = 9.54 * std::cos(m) - 13.57 * std::sin(m);
        break;
    case kReduceEarth: {
        // The Earth's rates are the Sun's (those of SunVectorsAt).
        m = kPi2 * SeriesFrac(0.9931266 + 99.9973604 * t);
        dl = 172.00 + 5.75 * std::cos(m);
        dr = 2.87 * std::sin(m);
        db = -0.0;
        break;
    }
    case kReduceMars:
        m = anomaly(0.0538553, 53.1662736);
        dl = 91.50 + 17.07 * std::cos(m) + 2.03 * std::cos(2 * m);
        dr = 12.98 * std::sin(m) + 1.21 * std::cos(2 * m);
        db = 0.83 * std::cos(m) + 2.80 * std::sin(m);
        break;
    case kReduceJupiter:
        m = anomaly(0.0565314, 8.4302963);
        dl = 14.50 + 1.41 * std::cos(m);
        dr = 3.66 * std::sin(m);
        db = 0.33 * std::sin(m);
        break;
    case kReduceSaturn:
        m = anomaly(0.8829867, 3.3947688);
        dl = 5.84 + 0.65 * std::cos(m);
        dr = 3.09 * std::sin(m);
        db = 0.24 * std::cos(m);
        break;
    case kReduceUranus:
        m = anomaly(0.3967117, 1.1902849);
        dl = 2.05 + 0.19 * std::cos(m);
        dr = 1.86 * std::sin(m);
        db = -0.03 * std::sin(m);
        break;
    case kReduceNeptune:
        m = anomaly(0.7214906, 0.6068526);
        dl = 1.04 + 0.02 * std::cos(m);
        dr = 0.27 * std::sin(m);
        db = 0.03 * std::sin(m);
        break;
    case kReducePluto:
        m = anomaly(0.0385795, 0.4026667);
        dl = 0.69 + 0.34 * std::cos(m) + 0.12 * std::cos(2 * m) + 0.05 * std::cos(3 * m);
        dr = 6.66 * std::sin(m) + 1.64 * std::sin(2 * m);
        db = -0.08 * std::cos(m) - 0.17 * std::sin(m) - 0.09 * std::sin(2 * m);
        break;
    default: // the Sun and unknown codes: no motion of their own
        break;
    }

    GeocentricPlace g;
    g.xs = sun.x;
    g.ys = sun.y;
    g.zs = sun.z;
    const double vxs = sun.vx, vys = sun.vy, vzs = sun.vz;
    double vxp, vyp, vzp;
    PositionVelocity(lp, bp, rp, dl, db, dr, g.xp, g.yp, g.zp, vxp, vyp, vzp);
    // Heliocentric planet plus geocentric Sun gives the geocentric planet.
    g.x = g.xp + g.xs;
    g.y = g.yp + g.ys;
    g.z = g.zp + g.zs;
    g.delta0 = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
    // Clears whatever the sum left for the Earth itself. With delta0 at 0 the factor below is 0
    // too, so neither mode moves the place off the origin.
    if (planet == kReduceEarth) g.x = g.y = g.z = g.delta0 = 0;

    // 0.00578 days of light time per AU, times the 10^-4 scale of the rates.
    double fac = 0.00578 * g.delta0 * 1e-4;
    // Moves the planet back along its own velocity by the light time, in a single step without
    // iteration. At delta0 = 5 the light takes 0.0289 days and fac is 2.89e-6. Any mode other than
    // the two tested leaves the geometric place, and delta0 stays the geometric distance in every
    // mode.
    if (mode == kLightTime) {
        g.x -= fac * vxp;
        g.y -= fac * vyp;
        g.z -= fac * vzp;
    } else if (mode == kLightTimeAndAberration) {
        // Adding the Sun's geocentric velocity makes this the motion relative to the Earth, so one
        // shift covers both light time and aberration. For a code without rates of its own only
        // the Sun's part remains.
        g.x -= fac * (vxp + vxs);
        g.y -= fac * (vyp + vys);
        g.z -= fac * (vzp + vzs);
    }
    // Removes the 10^-4 scale, leaving geocentric velocity in AU per day; the light-time shift
    // does not alter it.
    g.vx = (vxp + vxs) * 1e-4;
    g.vy = (vyp + vys) * 1e-4;
    g.vz = (vzp + vzs) * 1e-4;
    return g;
}

} // namespace qv
