#pragma once
// The program's own places of the Sun, the Moon (with its node and apogee) and the planets Mercury
// to Pluto, from the analytic series through the geocentric reduction. T is the program's time
// (Julian centuries from 1900.0, universal time); Delta T is applied inside. Angles in degrees,
// distances in AU.
namespace qv {

struct SunPlace
{
    double HelioLon = 0; // the Earth's heliocentric longitude
    double HelioLat = 0; // the Earth's heliocentric latitude
    double Lon = 0, Lat = 0, RA = 0, Dec = 0;
    double Radius = 0; // the radius vector (Sun-Earth distance)
};

struct MoonPlace
{
    double Lon = 0, Lat = 0, Dist = 0, RA = 0, Dec = 0;
    double Node = 0;   // ascending node, true or mean by the chart option
    double Apogee = 0; // mean apogee (Black Moon)
};

struct PlanetPlace
{
    double HelioLon = 0, HelioLat = 0, Radius = 0;
    double Lon = 0, Lat = 0, Dist = 0, RA = 0, Dec = 0;
    double DailyLon = 0, DailyLat = 0; // motion in longitude and latitude over one day
    double X = 0, Y = 0, Z = 0;        // geocentric ecliptic rectangular coordinates
};

// The Sun; keeps the Earth's place for the planets of the same moment and the last Sun longitude
// and distance program-wide.
SunPlace SunPosition(double T);
MoonPlace MoonPosition(double T);
// Planet 2..9 (Mercury..Pluto), after the Sun at the same T (computed again when it is not).
// Another number gives every field 1e10.
PlanetPlace PlanetSeriesDispatch(int planet, double T);

// Longitude of the Moon (flag set) or of the Sun, 0..360.
double LuminaryLongitudeAt(bool moon, double T);
double LuminaryDistanceAt(bool moon, double T);
// Geocentric longitude of body 0..9 (the Sun first); 1e10 for another number.
double BodyLongitudeAt(int body, double T);

struct BodyPlace
{
    double Lon = 0, Lat = 0, Dec = 0;
    double HelioLon = 0; // 1e10 for the Moon
    double Radius = 0;   // not set for the Moon (1e10)
    double Dist = 0;     // the Sun: its radius vector
};
BodyPlace BodyPositionAt(int body, double T);

// The last Sun longitude and distance computed by SunPosition.
double LastSunLongitude();
double LastSunDistance();

} // namespace qv
