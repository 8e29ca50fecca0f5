#pragma once
// Mean sidereal time. T is the program's time: Julian centuries from 1900.0, universal time.

namespace qv {

// Local mean sidereal time in hours, [0, 24); geographic longitude in degrees, east positive.
// RAMC (the right ascension of the meridian) is this value times 15.
double LocalSiderealTime(double t, double longitude);

// The same angle in degrees, unreduced: 15 x the sidereal polynomial plus the hours elapsed since
// 1899-12-31 0:00 UT, so that it grows steadily by a turn and a degree a day. Reduced to 0..360 it
// is the RAMC.
double ContinuousLocalSiderealDegrees(double t, double longitude);

// Greenwich mean sidereal time less the hour of the day, in revolutions (callers multiply by 24
// and add the hours of the day themselves).
double GreenwichSiderealRevolutions(double t);

} // namespace qv
