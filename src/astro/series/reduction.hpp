#pragma once
// Geocentric reduction of the analytic series and the rectangular coordinate routines beside it.
// Angles in degrees; T in Julian centuries from J2000.0 (dynamical time). Rectangular coordinates
// have X towards the equinox and Z towards the north pole of the ecliptic (or of the equator).

namespace qv {

// Polar angle of (X, Y) in degrees, in (-180, 180]; 0 when X and Y are both 0.
double Atan2Deg(double y, double x);

// THETA is the latitude, PHI the longitude.
void PolarToCartesian(double r, double theta, double phi, double& x, double& y, double& z);
// R >= 0, THETA in [-90, 90], PHI in [0, 360).
void CartesianToPolar(double x, double y, double z, double& r, double& theta, double& phi);

// Rotates ecliptic rectangular coordinates of date about X by the mean obliquity of date.
void EclipticToEquatorialXYZ(double t, double& x, double& y, double& z);

// Adds the nutation in longitude and in obliquity to equatorial rectangular coordinates.
void NutationXYZ(double t, double& x, double& y, double& z);

// The two steps above split into what depends on the moment alone and its application to one
// vector, for several vectors of one moment; the results are those of the two routines.
struct ObliquityRotation
{
    double c = 1, s = 0;
};
ObliquityRotation ObliquityRotationAt(double t);
void RotateToEquator(const ObliquityRotation& r, double& x, double& y, double& z);

struct NutationTerms
{
    double c = 0, s = 0, deps = 0;
};
NutationTerms NutationAt(double t);
void ApplyNutation(const NutationTerms& n, double& x, double& y, double& z);

// x - trunc(x), with the sign of x.
double TruncFrac(double x);

// Rectangular position and velocity from spherical position (L, B degrees; R) and rates (DL, DB in
// radians per unit time, DR in the unit of R per unit time).
void PositionVelocity(double l, double b, double r, double dl, double db, double dr, double& x, double& y,
                      double& z, double& vx, double& vy, double& vz);

// Planet codes of the reduction.
enum ReductionPlanet : int {
    kReduceSun = 0,
    kReduceMercury = 1,
    kReduceVenus = 2,
    kReduceEarth = 3,
    kReduceMars = 4,
    kReduceJupiter = 5,
    kReduceSaturn = 6,
    kReduceUranus = 7,
    kReduceNeptune = 8,
    kReducePluto = 9
};

// Modes of the reduction.
enum ReductionMode : int { kGeometric = 0, kLightTime = 1, kLightTimeAndAberration = 2 };

// Results of GeocentricReduction: ecliptic rectangular coordinates, mean equinox of date, in AU.
struct GeocentricPlace
{
    double xp = 0, yp = 0, zp = 0; // heliocentric position of the planet
    double xs = 0, ys = 0, zs = 0; // geocentric position of the Sun
    double x = 0, y = 0, z = 0;    // geocentric position of the planet in the requested mode
    double delta0 = 0;             // geometric geocentric distance
    double vx = 0, vy = 0, vz = 0; // geocentric velocity of the planet, AU per day
};

// A planet's geocentric place from its heliocentric place (LP, BP degrees, RP AU) and the Sun's
// geocentric place (LS, BS, RS). For the Sun itself pass LP = BP = RP = 0 and code 0.
GeocentricPlace GeocentricReduction(double t, double lp, double bp, double rp, double ls, double bs,
                                    double rs, int planet, int mode);

// The Sun's part of GeocentricReduction (its geocentric position and velocity, 10^-4 AU per day), the
// same for every planet of one moment, and the reduction with it given; the results are those of
// GeocentricReduction with the Sun's place.
struct SunVectors
{
    double x = 0, y = 0, z = 0, vx = 0, vy = 0, vz = 0;
};
SunVectors SunVectorsAt(double t, double ls, double bs, double rs);
GeocentricPlace GeocentricReduction(double t, double lp, double bp, double rp, const SunVectors& sun,
                                    int planet, int mode);

} // namespace qv
