#pragma once
// Mean sidereal time. T is the program's time: Julian centuries from 1900.0, universal time.

namespace qv {

// Local mean sidereal time in hours, [0, 24); geographic longitude in degrees, east positive.
// RAMC (the right ascension of the meridian) is this value times 15.
double LocalSiderealTime(double t, double longitude);

// Greenwich mean sidereal time less the hour of the day, in revolutions (callers multiply by 24
// and add the hours of the day themselves).
double GreenwichSiderealRevolutions(double t);

} // namespace qv
