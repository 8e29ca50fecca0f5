#pragma once
// The computations behind the turning-point, midpoint and resultant-point objects: a body's
// longitude at its station, the midpoints of two bodies, and the directions of the planets' summed
// attraction. T is the program's time (Julian centuries from 1900.0, universal time); angles in
// degrees; the empty value is 1e10.
#include "astro/chart/chart_options.hpp"
#include "core/objectbases/user_object_base.hpp"
#include "events/userobjects/user_object_fields.hpp"

#include <array>

namespace qv {

// The positional outputs of body 0..9 at T: geocentric longitude, latitude, declination and distance,
// heliocentric longitude and distance (the Sun's are the Earth's; the Moon has none). From the Swiss
// Ephemeris when the options take the bodies from it (Use_Swiss_Ephem_Status 2), else from the
// program's own theories. Every field 1e10 for another body or a moment without a place.
struct BodyOutputs
{
    double Lon = 1e10, Lat = 1e10, Dec = 1e10, Dist = 1e10;
    double HelioLon = 1e10, HelioDist = 1e10;
};
BodyOutputs PlanetPositionByMode(int Body, double T, const TChartOptions& Options);

// The coarse pass of the station search looks at most three years of days ahead or back, the fine
// pass at most 200 tenth-day steps.
inline constexpr int StationCoarseSteps = 1096;
inline constexpr int StationFineSteps = 200;

// The geocentric longitude of the body at its nearest station of the block's change before T
// (direction 0) or after it (direction 1). 1e10 when the body makes no stations (the Sun, the Moon,
// a body outside 2..9), when the moment has no place, or when no station lies within the bounds.
double TurningPointLongitude(const TStationBlock& Block, double T, const TChartOptions& Options);

// The shorter-arc midpoints of the two bodies' geocentric longitudes (index 0) and heliocentric
// longitudes (index 1), and the mean of their declinations (index 2); 1e10 where a body has no value.
// With the topocentric option both longitudes are first corrected for the observer at latitude
// and longitude (decimal degrees, east positive).
std::array<double, 3> MidpointPositions(int BodyA, int BodyB, double Latitude, double Longitude, double T,
                                        const TChartOptions& Options);

// The geocentric direction (index 0) and the heliocentric one (index 1), 0..360, of the attraction
// summed over the description's bodies 0..9 (m / R^2 for force kind 0, m / R^3 otherwise). The
// heliocentric sum leaves out the Moon and takes the Earth for the Sun. 1e10 when no body counts.
std::array<double, 2> ResultantDirections(const TNewObjectRecord& Description, double T,
                                          const TChartOptions& Options);

} // namespace qv
