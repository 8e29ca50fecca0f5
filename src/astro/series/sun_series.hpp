#pragma once
// The Sun's geocentric place from the truncated analytic theory of the Earth's orbit.

namespace qv {

// T: Julian centuries from J2000.0 (dynamical time). L: geocentric ecliptic longitude of the Sun in
// degrees, [0, 360); B: its latitude in degrees; R: its distance from the Earth in AU. Mean equinox
// and ecliptic of date.
void SunSeries(double T, double& L, double& B, double& R);
// The same at two moments at once (each as SunSeries gives it, to the bit), for the searches that
// take the Sun at pairs of moments.
void SunSeriesPair(const double (&T)[2], double (&L)[2], double (&B)[2], double (&R)[2]);

} // namespace qv
