#pragma once
// The heliocentric place of Neptune from its truncated analytic series.

namespace qv {

// T: Julian centuries from J2000.0 (dynamical time). L: heliocentric ecliptic longitude in degrees,
// [0, 360); B: heliocentric ecliptic latitude in degrees; R: radius vector in AU. Mean equinox and
// ecliptic of date. Every T is accepted.
void NeptuneSeries(double T, double& L, double& B, double& R);

} // namespace qv
