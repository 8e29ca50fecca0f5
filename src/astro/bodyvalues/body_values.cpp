/*
 * Body values are read from a chart record computed with a single slot on, while midpoints, angles
 * of a place and separations are worked out directly from their arguments. The context overloads
 * use the caller's record and options; the others share one scratch record and take the program's
 * options at each call. Either way a query overwrites the record, so its values must be read
 * before the next one. Failures come back as the empty value 1e10, or as false from the
 * closest-approach scans.
 */
#include "astro/bodyvalues/body_values.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/place_angles.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "astro/chart/chart_compute.hpp"
#include "core/base/empty_value.hpp"
#include "core/chart/chart_values.hpp"
#include "core/geometry/angles.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/moment_range.hpp"

#include <cmath>

namespace qv {

namespace {

// Independent of the moment, so RAToEclipticFixed and EclipticToRAFixed undo each other.
constexpr double FixedObliquity = 23.44578375;

double Atan2d(double y, double x)
{
    return AngleMod(360, std::atan2(y, x) * kDegreesPerRadian);
}

// Clears all the slots before switching one on, so nothing left from the previous query is
// computed. A slot out of range returns false before the moment and place are written, and the
// callers then must not read the tables.
bool QueryChart(TChartRecord& c, const ChartComputeOptions& Options, int Slot, double Latitude,
                double Longitude, double T)
{
    c.BodyOn.fill(0);
    if (Slot < 0 || Slot >= ChartSlotCount) return false;
    c.BodyOn[Slot] = 1;
    c.T = T;
    c.Latitude = DecimalToDms(Latitude);
    c.Longitude = DecimalToDms(Longitude);
    c.Zone = 0;
    return static_cast<bool>(ChartCompute(c, 1, Options));
}

void LonLatOfQuery(TChartRecord& c, const ChartComputeOptions& Options, int Slot, double Latitude,
                   double Longitude, double T, double& Lon, double& Lat)
{
    Lon = Lat = EmptyValue;
    if (!QueryChart(c, Options, Slot, Latitude, Longitude, T)) return;
    Lon = ChartValue(c, 0, Slot);
    Lat = ChartValue(c, 1, Slot);
}

double ValueOfQuery(TChartRecord& c, const ChartComputeOptions& Options, int Slot, int Kind, double Latitude,
                    double Longitude, double T)
{
    if (!QueryChart(c, Options, Slot, Latitude, Longitude, T)) return EmptyValue;
    return ChartValue(c, Kind, Slot);
}

// A place the angles are defined for: finite, not empty, latitude within the poles.
bool FinitePlace(double Longitude, double Latitude)
{
    // The empty value 1e10 is finite, so the longitude needs its own test; an empty latitude
    // already fails the limit of 90.
    return std::isfinite(Longitude) && std::isfinite(Latitude) && !IsEmptyValue(Longitude) &&
           std::fabs(Latitude) <= 90;
}

// Continuous form of a point that turns once a sidereal day with the place: the point within half a
// turn of the unreduced RAMC (plus Extra). The reference turns with the sky; a reference of 360
// degrees a solar day drifted a degree a day off it and left the point flipping by whole turns for
// weeks in every year.
double ContinuousAngle(double Point, double Longitude, double T, double Extra)
{
    const double v = ContinuousLocalSiderealDegrees(T, Longitude) + Extra;
    // With v = 725 and the point at 350, the reduced reference is 5, the shorter way to the point
    // is -15, and the result is 710.
    return v + SignedAngleDifference(AngleMod(360, v), Point);
}

} // namespace

TChartRecord& ScratchChart()
{
    // The pointer is looked at on each call, so setting BodyQueryChart redirects the queries that
    // follow.
    static TChartRecord own;
    return BodyQueryChart ? *BodyQueryChart : own;
}

void BodyLonLatAt(BodyQueryContext& Context, int Slot, double Latitude, double Longitude, double T,
                  double& Lon, double& Lat)
{
    LonLatOfQuery(Context.Chart, Context.Options, Slot, Latitude, Longitude, T, Lon, Lat);
}

double BodyValueAt(BodyQueryContext& Context, int Slot, int Kind, double Latitude, double Longitude, double T)
{
    // Limited to the context's own record because the shortcut hands back a longitude without a
    // full chart, and the owner of a caller's record may read its tables.
    if (Kind == 0 && Context.OwnChart()) {
        // A longitude the library gives alone is read without the rest of the chart, which no one
        // reads from the context's own record.
        TChartRecord& c = Context.Chart;
        c.T = T;
        // The remembered place starts as NaN, which differs from every number, so the first query
        // converts its place. Degrees and D.MMSS must change together.
        if (Latitude != Context.PlaceLatitude || Longitude != Context.PlaceLongitude) {
            Context.PlaceLatitude = Latitude;
            Context.PlaceLongitude = Longitude;
            Context.PlaceLatitudeDms = DecimalToDms(Latitude);
            Context.PlaceLongitudeDms = DecimalToDms(Longitude);
        }
        // Written on every call, since a full query in between may have left another place in the
        // record.
        c.Latitude = Context.PlaceLatitudeDms;
        c.Longitude = Context.PlaceLongitudeDms;
        c.Zone = 0;
        double lon = EmptyValue;
        if (ChartSwissLongitude(c, Context.Options, Slot, lon)) return lon;
    }
    // Reached also when the shortcut yields nothing; the full query sets the slot, moment, place
    // and zone afresh.
    return ValueOfQuery(Context.Chart, Context.Options, Slot, Kind, Latitude, Longitude, T);
}

double BodySiderealLongitudeAt(BodyQueryContext& Context, int Slot, double Latitude, double Longitude,
                               double T)
{
    return BodyValueAt(Context, Slot, 5, Latitude, Longitude, T);
}

void BodyLonLatAt(int Slot, double Latitude, double Longitude, double T, double& Lon, double& Lat)
{
    LonLatOfQuery(ScratchChart(), ProgramChartComputeOptions(), Slot, Latitude, Longitude, T, Lon, Lat);
}

double BodyValueAt(int Slot, int Kind, double Latitude, double Longitude, double T)
{
    return ValueOfQuery(ScratchChart(), ProgramChartComputeOptions(), Slot, Kind, Latitude, Longitude, T);
}

double BodySiderealLongitudeAt(int Slot, double Latitude, double Longitude, double T)
{
    return BodyValueAt(Slot, 5, Latitude, Longitude, T);
}

// For 350 and 20 the mean is 185, which is 165 from B, so the result is 5. When the mean is
// already on the shorter arc it is returned without reduction.
double LongitudeMidpoint(double A, double B)
{
    const double m = (A + B) / 2;
    if (AngleDistance(m - B) > 90) return AngleMod(360, m + 180);
    return m;
}

double HarmonicMidpoint(double N, double A, double B)
{
    const double m = LongitudeMidpoint(A, B);
    return N != 1 ? AngleMod(360, N * m) : m;
}

double RAToEclipticFixed(double RA)
{
    return Atan2d(SinDeg(RA), CosDeg(RA) * CosDeg(FixedObliquity));
}

double EclipticToRAFixed(double Lon)
{
    return Atan2d(SinDeg(Lon) * CosDeg(FixedObliquity), CosDeg(Lon));
}

double EclipticToRA(double T, double Lon)
{
    const double eps = TrueObliquity(T);
    return Atan2d(SinDeg(Lon) * CosDeg(eps), CosDeg(Lon));
}

// The latitude passed to the check is a plain 0, as the midheaven does not depend on it. Sidereal
// hours times 15 give the RAMC.
double MidheavenLongitude(bool Continuous, double Longitude, double T)
{
    if (!UsableMoment(T) || !FinitePlace(Longitude, 0)) return EmptyValue;
    const double mc = MidheavenOfRamc(15 * LocalSiderealTime(T, Longitude), TrueObliquity(T));
    return Continuous ? ContinuousAngle(mc, Longitude, T, 0) : mc;
}

double AscendantLongitude(bool Continuous, double Longitude, double Latitude, double T)
{
    if (!UsableMoment(T) || !FinitePlace(Longitude, Latitude)) return EmptyValue;
    const double asc = RisingPointOfRamc(15 * LocalSiderealTime(T, Longitude), TrueObliquity(T), Latitude);
    // The rising point lies between 0 and 180 degrees of right ascension ahead of the meridian, so
    // the reference is set in the middle, at 90, to keep the point clear of the half-turn limit
    // where it would jump.
    return Continuous ? ContinuousAngle(asc, Longitude, T, 90) : asc;
}

double VertexLongitude(double Longitude, double Latitude, double T)
{
    if (!UsableMoment(T) || !FinitePlace(Longitude, Latitude)) return EmptyValue;
    return VertexOfRamc(15 * LocalSiderealTime(T, Longitude), TrueObliquity(T), Latitude);
}

int WeekdayNumber(int Year, int Month, int Day)
{
    // Days from Monday 1900-01-01; its noon lies one day after the time origin.
    const double t = JulianCenturies1900(Year, Month, Day, 12.0);
    // Rounding removes the error of the division into centuries. For 1899-12-31 days is -1, and
    // the double remainder below turns that into 6, hence 7, Sunday.
    const long long days = std::llround(t * 36525.0) - 1;
    return static_cast<int>((days % 7 + 7) % 7) + 1;
}

double AngularSeparation(double DLon, double DLat)
{
    double c = CosDeg(DLon) * CosDeg(DLat);
    // A cosine rounded past 1 would put a negative number under the square root.
    if (c > 1) c = 1;
    if (c < -1) c = -1;
    return AngleMod(360, std::atan2(std::sqrt(1 - c * c), c) * kDegreesPerRadian);
}

// The longitude differences are interpolated as plain numbers, so both must be signed and on the
// same turn: 359 to 1 would sweep back through 180 instead of crossing 0.
bool ClosestApproachBelow(double Limit, double Threshold, double T1, double T2, double DLon1, double DLat1,
                          double DLon2, double DLat2, double& Minimum)
{
    (void)T1;
    (void)T2;
    Minimum = Limit;
    if (AngularSeparation(DLon1, DLat1) > Limit || AngularSeparation(DLon2, DLat2) > Limit) return false;
    for (int k = 0; k < 50; ++k) {
        // Dividing by 49 makes the first and last samples the two ends. The minimum is that of the
        // samples: from -2 to 2 at equal latitudes the nearest ones lie at about 0.04, not 0.
        const double f = k / 49.0;
        const double s = AngularSeparation(DLon1 + (DLon2 - DLon1) * f, DLat1 + (DLat2 - DLat1) * f);
        if (s < Minimum) Minimum = s;
    }
    return Minimum < Threshold;
}

bool ClosestOppositionBelow(double Limit, double Threshold, double T1, double T2, double LonA1, double LatA1,
                            double LonB1, double LatB1, double LonA2, double LatA2, double LonB2,
                            double LatB2, double& Minimum)
{
    (void)T1;
    (void)T2;
    // 180 minus the separation is the separation of A from the point opposite B in space: B's longitude
    // plus 180 and its latitude negated.
    auto fromOpposite = [](double LonA, double LatA, double LonB, double LatB) {
        // The latitudes are added because the opposite point has B's latitude negated: A at 10,
        // latitude 2, and B at 190, latitude -2, give 0.
        return AngularSeparation(SignedAngleDifference(LonB + 180, LonA), LatA + LatB);
    };
    Minimum = Limit;
    if (fromOpposite(LonA1, LatA1, LonB1, LatB1) > Limit || fromOpposite(LonA2, LatA2, LonB2, LatB2) > Limit)
        return false;
    // Signed moves carry a body across 0 Aries the short way, 359 to 2 being +3.
    const double moveA = SignedAngleDifference(LonA1, LonA2);
    const double moveB = SignedAngleDifference(LonB1, LonB2);
    for (int k = 0; k < 50; ++k) {
        const double f = k / 49.0;
        const double s = fromOpposite(LonA1 + moveA * f, LatA1 + (LatA2 - LatA1) * f, LonB1 + moveB * f,
                                      LatB1 + (LatB2 - LatB1) * f);
        if (s < Minimum) Minimum = s;
    }
    return Minimum < Threshold;
}

double SpaceAngle(int I, int J, const Positions48Record& Chart)
{
    // Ordering the pair makes the result the same for either order of arguments, and lets the next
    // line check both bounds with one test each.
    if (I < J) std::swap(I, J); // I the larger body number
    if (J < 0 || I >= ChartBodyCount) return EmptyValue;
    const double li = Chart.Lon2[I], bi = Chart.Extra3[I], ri = Chart.Extra2[I];
    const double lj = Chart.Lon2[J], bj = Chart.Extra3[J], rj = Chart.Extra2[J];
    for (double v : {li, bi, ri, lj, bj, rj})
        if (IsEmptyValue(v) || static_cast<float>(v) == static_cast<float>(EmptyValue) || !std::isfinite(v))
            return EmptyValue;
    const double xi = ri * CosDeg(bi) * CosDeg(li), yi = ri * CosDeg(bi) * SinDeg(li), zi = ri * SinDeg(bi);
    const double xj = rj * CosDeg(bj) * CosDeg(lj), yj = rj * CosDeg(bj) * SinDeg(lj), zj = rj * SinDeg(bj);
    // Sides of the triangle: p from the Sun to I, q from the Sun to J, r between the bodies. The
    // half-angle formula below gives the angle opposite p, which is the one at J.
    const double p = std::sqrt(xi * xi + yi * yi + zi * zi);
    const double q = std::sqrt(xj * xj + yj * yj + zj * zj);
    const double r = std::sqrt((xi - xj) * (xi - xj) + (yi - yj) * (yi - yj) + (zi - zj) * (zi - zj));
    const double s = (p + q + r) / 2;
    const double den = (s - p) * s;
    const double num = (s - q) * (s - r);
    // Written as a negation so that NaN is refused too. The same body given twice has r = 0 and s
    // = p, so den is 0 and the result is empty.
    if (!(den > 0) || num < 0) return EmptyValue;
    const double a = 2 * std::atan(std::sqrt(num / den)) * kDegreesPerRadian;
    return AngleMod(360, lj - li) > 180 ? 180 + a : 180 - a;
}

} // namespace qv
