#pragma once
// The heliocentric place of Pluto from its truncated analytic series, which holds from about 1890
// to 2100.

namespace qv {

// T: Julian centuries from J2000.0 (dynamical time). L: heliocentric ecliptic longitude in degrees,
// [0, 360); B: heliocentric ecliptic latitude in degrees; R: radius vector in AU. Mean equinox and
// ecliptic of date.
void PlutoSeries(double T, double& L, double& B, double& R);

// The series' own result, referred to the mean equinox and ecliptic of 1950.0 (PlutoSeries before
// its precession step).
void PlutoSeries1950(double T, double& L, double& B, double& R);

// Refers an ecliptic longitude and latitude (degrees) of the mean equinox and ecliptic of 1950.0 to
// those of the moment T (Julian centuries from J2000.0). L comes back in [0, 360).
void PrecessEcliptic1950ToDate(double& L, double& B, double T);

} // namespace qv
