#pragma once
// The Sun's geocentric place for placing the planets of the same moment.

namespace qv {

// The Sun's geocentric ecliptic longitude of date (degrees, [0, 360)) and its distance (AU). The
// outer planets' Keplerian fallback places Uranus and Neptune from it.
struct SunForPlanets
{
    double Longitude = 0;
    double Distance = 1;
};

// T: the program's time, Julian centuries from 1900.0 (universal time). Applies Delta T, computes
// the Sun's series, adds the nutation and turns the place back to the ecliptic of date: the
// longitude and the series' radius.
SunForPlanets SunPlaceForPlanets(double t);

} // namespace qv
