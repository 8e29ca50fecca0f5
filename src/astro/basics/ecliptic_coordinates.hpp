#pragma once
// Obliquity of the ecliptic, ecliptic and equatorial coordinates and the diurnal parallax.
// All angles in degrees; T is the program's time (Julian centuries from 1900.0).

namespace qv {

// True obliquity of the ecliptic (mean obliquity plus the main nutation term), degrees.
double TrueObliquity(double t);

// Ecliptic longitude and latitude to right ascension in [0, 360) and declination.
void EclipticToEquatorial(double lambda, double beta, double t, double& ra, double& dec);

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

} // namespace qv
