#pragma once
// Periodic wave shapes that turn an angle (degrees) into a cyclic signal in [-1, 1].

namespace qv {

// Triangle wave: 0 at 0 and 180, +1 at 90, -1 at 270; the half-wave is raised to the power p
// (p <= 0 gives a square wave).
double TriangleWave(double angle, double p);
double TriangleWaveCos(double angle, double p);

// Mode 0 sine, 1 square, 2 triangle, 3 sawtooth falling from +1 at 0 to -1 at 360; any other mode gives 0.
double WaveSin(int mode, double angle);
// The same with a quarter-turn lead.
double WaveCos(int mode, double angle);

} // namespace qv
