#pragma once
// The Sun's geocentric place kept for placing the planets of the same moment.

namespace qv {

// The Sun's geocentric ecliptic longitude of date (degrees, [0, 360)) and its distance (AU) of the
// moment last passed to SunPlaceForPlanets. The chart computation calls it for a moment before it
// places any planet of that moment; the outer planets' Keplerian fallback reads these two values.
extern double SunLongitudeForPlanets;
extern double SunDistanceForPlanets;

// T: the program's time, Julian centuries from 1900.0 (universal time). Applies Delta T, computes
// the Sun's series, adds the nutation and turns the place back to the ecliptic of date, then stores
// the longitude and the series' radius in the two variables above.
void SunPlaceForPlanets(double t);

} // namespace qv
