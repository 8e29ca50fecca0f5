#pragma once
// Astronomical quantities of one body or point at one moment and place, outside a full chart: body
// values through a query chart, midpoints, the midheaven, ascendant and Vertex of a place, the
// weekday, separations and closest approaches of two moving bodies, and the angle between two bodies
// in space. Moments are T (Julian centuries from 1900.0, universal time); angles are degrees;
// longitudes of places east positive.
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_record.hpp"
#include "core/chart/positions48.hpp"

#include <cstdint>
#include <limits>

namespace qv {

// What the one-body queries of one computation read and write: the chart options, read once when
// the computation starts (ProgramChartComputeOptions() for the program's own), and the chart record
// every query overwrites. A computation owns its context, so computations with contexts of their own
// may run side by side; a query's result is read before the next query of the same context.
// A context made with a chart record of the caller's computes into that record.
struct BodyQueryContext
{
    explicit BodyQueryContext(const ChartComputeOptions& Options) : Options(Options), Chart(own_) {}
    BodyQueryContext(const ChartComputeOptions& Options, TChartRecord& Record)
        : Options(Options), Chart(Record)
    {
    }
    BodyQueryContext(const BodyQueryContext&) = delete;
    // Whether the chart is the context's own (no one else reads its tables).
    bool OwnChart() const { return &Chart == &own_; }
    BodyQueryContext& operator=(const BodyQueryContext&) = delete;

    const ChartComputeOptions Options;
    // The place of the last query in degrees and as the chart's D.MMSS (most queries keep it).
    double PlaceLatitude = std::numeric_limits<double>::quiet_NaN(),
           PlaceLongitude = std::numeric_limits<double>::quiet_NaN(), PlaceLatitudeDms = 0,
           PlaceLongitudeDms = 0;

private:
    TChartRecord own_;

public:
    TChartRecord& Chart;
};

// The chart the program-wide queries (those without a context) overwrite, with the program's stored
// options read at each query: chart 5 of the program's charts once the application points this at
// it; until then a record of this unit. For the windows' thread only.
inline TChartRecord* BodyQueryChart = nullptr;
TChartRecord& ScratchChart();

// One-body queries: the query chart with only Slot on, at T, the place (decimal degrees), zone 0,
// computed from T. A slot whose source is unavailable, or a refused input, gives 1e10.
void BodyLonLatAt(BodyQueryContext& Context, int Slot, double Latitude, double Longitude, double T,
                  double& Lon, double& Lat);
double BodyValueAt(BodyQueryContext& Context, int Slot, int Kind, double Latitude, double Longitude,
                   double T);
double BodySiderealLongitudeAt(BodyQueryContext& Context, int Slot, double Latitude, double Longitude,
                               double T);
// The same through the program-wide scratch chart and the stored options.
void BodyLonLatAt(int Slot, double Latitude, double Longitude, double T, double& Lon, double& Lat);
double BodyValueAt(int Slot, int Kind, double Latitude, double Longitude, double T);
double BodySiderealLongitudeAt(int Slot, double Latitude, double Longitude, double T);

// The midpoint of two longitudes on their shorter arc: (a + b) / 2, or that plus 180 reduced to
// 0..360 when it lies more than 90 degrees from b.
double LongitudeMidpoint(double A, double B);
// The midpoint times N, reduced to 0..360 (N = 1: the midpoint itself).
double HarmonicMidpoint(double N, double A, double B);

// Right ascension and longitude of ecliptic points (latitude 0), 0..360: with the fixed obliquity
// 23.44578375 degrees, and with the true obliquity at T.
double RAToEclipticFixed(double RA);
double EclipticToRAFixed(double Lon);
double EclipticToRA(double T, double Lon);

// Midheaven and ascendant of a place at T, 0..360; the ascendant is the ecliptic point rising on the
// eastern horizon, beyond the polar circles too (RisingPointOfRamc). With Continuous set the result is the
// same point as an angle that grows steadily with T (whole turns kept), for searches across days. A moment
// outside the years -9999..9999, a latitude beyond the poles, or a value that is not finite (the
// empty value 1e10 among them) gives the empty value, here and for the Vertex.
double MidheavenLongitude(bool Continuous, double Longitude, double T);
double AscendantLongitude(bool Continuous, double Longitude, double Latitude, double T);
// The Vertex of the place, the western meeting point of the prime vertical with the ecliptic.
double VertexLongitude(double Longitude, double Latitude, double T);

// 1 Monday .. 7 Sunday of a Gregorian date.
int WeekdayNumber(int Year, int Month, int Day);

// arccos(cos dlon cos dlat) in degrees.
double AngularSeparation(double DLon, double DLat);

// Closest approach of two bodies between T1 and T2 from their longitude and latitude differences at
// both ends, linearly interpolated over 50 moments (both ends included). False at once, without a
// scan, when the separation at either end exceeds Limit; else Minimum is the least separation found
// (at most Limit) and the result is whether it is below Threshold.
bool ClosestApproachBelow(double Limit, double Threshold, double T1, double T2, double DLon1, double DLat1,
                          double DLon2, double DLat2, double& Minimum);
// The same for the opposition: 180 minus the separation, that is the separation of A from the point
// opposite B in space (longitude + 180, latitude negated), from the two bodies' longitudes and
// latitudes at T1 (A1, B1) and at T2 (A2, B2), each body's place interpolated along its shorter arc.
// False at once when the separation at either end is below 180 - Limit.
bool ClosestOppositionBelow(double Limit, double Threshold, double T1, double T2, double LonA1, double LatA1,
                            double LonB1, double LatB1, double LonA2, double LatA2, double LonB2,
                            double LatB2, double& Minimum);

// The angle at which bodies I and J (slots 0..14) stand in space, from their heliocentric longitude,
// latitude and distance in the compact chart (its tables Lon2, Extra3 and Extra2): 180 - A, or
// 180 + A when J lies more than half a turn ahead of I, A the angle of the triangle Sun, I, J at J.
// 1e10 when a value is empty or the triangle is degenerate.
double SpaceAngle(int I, int J, const TCompactChart& Chart);

} // namespace qv
