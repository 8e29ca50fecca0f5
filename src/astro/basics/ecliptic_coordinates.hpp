#pragma once
// Obliquity of the ecliptic, ecliptic and equatorial coordinates and the diurnal parallax.
// All angles in degrees; T is the program's time (Julian centuries from 1900.0).

namespace qv {

// True obliquity of the ecliptic (mean obliquity plus the main nutation term), degrees.
double TrueObliquity(double t);

// Ecliptic longitude and latitude to right ascension in [0, 360) and declination.
void EclipticToEquatorial(double lambda, double beta, double t, double& ra, double& dec);
// The same with the sine and cosine of the true obliquity given (several places of one moment).
void EclipticToEquatorialWith(double sinEps, double cosEps, double lambda, double beta, double& ra,
                              double& dec);

// Right ascension and declination to ecliptic longitude in [0, 360) and latitude.
void EquatorialToEcliptic(double t, double ra, double dec, double& lambda, double& beta);
// The same with the sine and cosine of the true obliquity given (several places of one moment).
void EquatorialToEclipticWith(double sinEps, double cosEps, double ra, double dec, double& lambda,
                              double& beta);

// Right ascension in [0, 360) and declination of the point of the ecliptic at longitude lambda;
// the latitude argument is not used.
void EclipticPointToEquatorial(double lambda, double beta, double t, double& ra, double& dec);

// Topocentric longitude in [0, 360) and latitude of a body at ecliptic (lambda, beta) and distance
// delta (AU), for an observer at latitude phi and geographic longitude (east positive) on a
// spherical Earth of radius 1.
void TopocentricParallax(double lambda, double beta, double phi, double longitude, double t, double delta,
                         double& lambdaTopo, double& betaTopo);

// The same for many observers of one body at one moment: the part of the body and the moment once
// (ParallaxBodyAt), then each observer with its latitude and local sidereal angle theta =
// 15 LocalSiderealTime(t, longitude) in degrees. The results are those of TopocentricParallax.
struct ParallaxBody
{
    double sp = 0, ce = 1, se = 0, cb = 1, sb = 0, cbcl = 1, cbsl = 0;
};
ParallaxBody ParallaxBodyAt(double lambda, double beta, double t, double delta);
void TopocentricParallaxFor(const ParallaxBody& body, double phi, double theta, double& lambdaTopo,
                            double& betaTopo);

} // namespace qv
