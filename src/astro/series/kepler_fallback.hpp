#pragma once
// A second, independent way to place Uranus and Neptune, for moments before 1600: mean orbital
// elements with periodic perturbations by Jupiter, Saturn, Uranus and Neptune, and Kepler's equation
// solved in degrees. T: Julian centuries from 1900.0 (JD 2415020.0) on the dynamical time scale.

#include "astro/series/sun_place.hpp"

namespace qv {

// Body codes of the fallback.
inline constexpr int kKeplerUranus = 6;
inline constexpr int kKeplerNeptune = 7;

// Mean elements of one planet: angles in degrees, not reduced; a in AU.
struct OuterPlanetOrbit
{
    double L = 0, e = 0, i = 0, node = 0, M = 0, a = 0;
};

struct OuterPlanetElementSet
{
    OuterPlanetOrbit uranus, neptune;
};

// Perturbations of the mean longitude, mean anomaly, eccentricity, semi-major axis (AU), heliocentric
// longitude and latitude (degrees) and radius vector (AU).
struct OuterPlanetPerturbation
{
    double dL = 0, dM = 0, de = 0, da = 0, dl = 0, db = 0, dr = 0;
};

OuterPlanetElementSet OuterPlanetElements(double t);

// The seven perturbations of the body (code 6 or 7; any other code gives zeros).
OuterPlanetPerturbation OuterPlanetPerturbations(int code, double t);

// Eccentric anomaly in degrees for mean anomaly M (degrees) and eccentricity e, iterated until two
// steps differ by at most 0.00001 degrees. iterations, when given, receives the number of steps.
double SolveKeplerDeg(double m, double e, int* iterations = nullptr);

// The whole computation for a given Sun (geocentric longitude of date, degrees; distance, AU).
struct OuterPlanetKeplerSolution
{
    double E = 0;       // eccentric anomaly, degrees
    int iterations = 0; // steps of Kepler's equation
    double r = 0;       // heliocentric distance, AU
    double l = 0;       // heliocentric longitude, degrees, not reduced
    double b = 0;       // heliocentric latitude, degrees
    double lambda = 0;  // geocentric ecliptic longitude, degrees, [0, 360)
};
OuterPlanetKeplerSolution OuterPlanetKeplerSolve(int code, double t, double sunLongitude, double sunDistance);

// Geocentric ecliptic longitude in degrees, [0, 360), with the Sun's place of the same moment
// (SunPlaceForPlanets). Gives the empty value 1e10 for a code other than 6 and 7 and where the
// elements of a far moment leave no elliptic orbit.
double OuterPlanetKeplerPlace(int code, double t, const SunForPlanets& sun);

} // namespace qv
