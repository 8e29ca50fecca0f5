#pragma once
// The Moon's geocentric place from a truncated form of Brown's lunar theory.
// T: Julian centuries from J2000.0 (dynamical time).

namespace qv {

// Geocentric ecliptic longitude LAMBDA in degrees, [0, 360), latitude BETA in degrees and distance R
// in Earth radii, referred to the mean equinox and ecliptic of date.
void MoonSeries(double t, double& lambda, double& beta, double& r);
// The same at two moments at once (each as MoonSeries gives it, to the bit), for the searches that
// take the Moon at pairs of moments.
void MoonSeriesPair(const double (&t)[2], double (&lambda)[2], double (&beta)[2], double (&r)[2]);

// Right ascension RA in degrees, [0, 360), declination DEC in degrees and distance R in Earth radii,
// referred to the true equator and equinox of date (the mean place rotated by the mean obliquity,
// then corrected for nutation).
void MoonEquatorial(double t, double& ra, double& dec, double& r);
// The same with the rotation and nutation of t given (ObliquityRotationAt(t), NutationAt(t)).
struct ObliquityRotation;
struct NutationTerms;
void MoonEquatorial(double t, const ObliquityRotation& rotation, const NutationTerms& nutation, double& ra,
                    double& dec, double& r);
// The same at two moments at once, each with its own rotation and nutation.
void MoonEquatorialPair(const double (&t)[2], const ObliquityRotation* const (&rotation)[2],
                        const NutationTerms* const (&nutation)[2], double (&ra)[2], double (&dec)[2],
                        double (&r)[2]);

// Astronomical units per Earth radius, for the callers that want the Moon's distance in AU.
inline constexpr double kAUPerEarthRadius = 4.26346e-5;

} // namespace qv
