#pragma once
// The program's own places of the Sun, the Moon (with its node and apogee) and the planets Mercury
// to Pluto, from the analytic series through the geocentric reduction. T is the program's time
// (Julian centuries from 1900.0, universal time); Delta T is applied inside. Angles in degrees,
// distances in AU. The chart options give the aberration (Use_V_Light) and the node formula
// (Mean_Moon_Node); nothing is kept between calls. A moment that is not a number or lies beyond the
// accepted years by more than ten centuries (UsableSearchMoment) gives every field the empty value.
#include "astro/chart/chart_options.hpp"
#include "astro/series/reduction.hpp"

namespace qv {

// What the places of one moment share: the Sun's series (the Earth's place of date seen from the
// Sun, reversed), the rotation by the mean obliquity, the nutation and the true obliquity. The Sun
// carries it, so that the Moon and the planets of the same moment do not compute it again.
struct MomentFrame
{
    double T = 1e10; // the moment it belongs to
    double tt = 0;   // T with Delta T
    double ts = 0;   // tt in centuries from J2000.0
    double L = 0, B = 0, R = 1;
    SunVectors Sun; // the Sun's geocentric position and velocity of the reduction
    ObliquityRotation Rotation;
    NutationTerms Nutation;
    double SinEps = 0, CosEps = 1; // of the true obliquity at tt
};

struct SunPlace
{
    double HelioLon = 0; // the Earth's heliocentric longitude
    double HelioLat = 0; // the Earth's heliocentric latitude
    double Lon = 0, Lat = 0, RA = 0, Dec = 0;
    double Radius = 0; // the radius vector (Sun-Earth distance)
    MomentFrame Frame;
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

// The Sun of the same T, when given to the Moon and the planets, spares them its frame; one of another
// moment is not used. The results are the same either way.
SunPlace SunPosition(double T, const TChartOptions& options);
// The Sun at two moments at once, each as SunPosition gives it: the searches that take pairs of
// moments.
void SunPositionPair(const double (&T)[2], const TChartOptions& options, SunPlace (&sun)[2]);
MoonPlace MoonPosition(double T, const TChartOptions& options, const SunPlace* sun = nullptr);
// The Moon at the moments of two Suns (their Frame.T) at once, each as MoonPosition gives it with its
// Sun: the searches that take pairs of moments. Without nodeAndApogee the node and the apogee, which
// the searches do not look at, are left as they are.
void MoonPositionPair(const SunPlace (&sun)[2], const TChartOptions& options, MoonPlace (&moon)[2],
                      bool nodeAndApogee = true);
// The Moon at two moments at once, each as MoonPosition gives it with the Sun given for it (sun0 for
// T[0], sun1 for T[1]; none, or one of another moment, is not used).
void MoonPositionPair(const double (&T)[2], const TChartOptions& options, MoonPlace (&moon)[2],
                      const SunPlace* sun0 = nullptr, const SunPlace* sun1 = nullptr);
// Planet 2..9 (Mercury..Pluto); another number gives every field 1e10. Without dailyMotion the
// motion over one day is not computed (DailyLon and DailyLat are then 1e10).
PlanetPlace PlanetSeriesDispatch(int planet, double T, const TChartOptions& options,
                                 const SunPlace* sun = nullptr, bool dailyMotion = true);

// Longitude of the Moon (flag set) or of the Sun, 0..360.
double LuminaryLongitudeAt(bool moon, double T, const TChartOptions& options);
double LuminaryDistanceAt(bool moon, double T, const TChartOptions& options);
// Geocentric longitude of body 0..9 (the Sun first); 1e10 for another number.
double BodyLongitudeAt(int body, double T, const TChartOptions& options);

struct BodyPlace
{
    double Lon = 0, Lat = 0, Dec = 0;
    double HelioLon = 0; // 1e10 for the Moon
    double Radius = 0;   // not set for the Moon (1e10)
    double Dist = 0;     // the Sun: its radius vector
};
BodyPlace BodyPositionAt(int body, double T, const TChartOptions& options);

} // namespace qv
