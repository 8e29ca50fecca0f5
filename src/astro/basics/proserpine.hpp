#pragma once
// The hypothetical body Proserpine.

namespace qv {

// Longitude of Proserpine in degrees at the program's time T (centuries from 1900.0); not reduced
// to [0, 360). The chart stores it in body slot 37.
double ProserpineLongitude(double t);

} // namespace qv
