/*
 * Fills a chart record with positions, cusps, Parts, declinations, phases and speeds for one
 * moment and place. The entry points refuse bad input, bring T and the date fields into agreement
 * as the mode asks, then run ChartComputeBodies, which reads the moment from T alone. That
 * function is a fixed sequence in which later steps read slots written by earlier ones, and some
 * steps overwrite a series value with a better source. A value that could not be had stays empty
 * and is tested for before use. A flag of the calling thread is held while the sequence runs, so a
 * nested call is turned away instead of clearing the tables in use.
 */
#include "astro/chart/chart_compute.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/place_angles.hpp"
#include "astro/basics/proserpine.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_sources.hpp"
#include "astro/chart/lunations.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/ayanamsa/ayanamsa.hpp"
#include "core/base/astro_math.hpp"
#include "core/chart/chart_houses.hpp"
#include "core/chart/chart_place.hpp"
#include "core/geometry/angles.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/text/dms.hpp"
#include "core/time/date_time_place.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/moment_range.hpp"

#include <cmath>

namespace qv {

namespace {

// Marks the calling thread's running computation, so that it cannot start another.
thread_local bool tBusy = false;

bool Empty(double v)
{
    return IsEmptyValue(v);
}
// An empty value passes through unchanged; taken modulo 360 it would become an angle that no later
// test could tell from a real one.
double Reduce(double v)
{
    return Empty(v) ? v : AngleMod(360, v);
}

// Swiss body numbers of slots 10..14.
constexpr int kSwissMinorBody[5] = {15, 17, 19, 18, 20};

// Reciprocal masses of the Earth and of slots 2..9 for the barycentre.
constexpr double kEarthMass = 1.0 / 329390;
// Indexed by slot minus 2, in units of the Sun's mass.
constexpr double kPlanetMass[8] = {1.0 / 6023650, 1.0 / 408523, 1.0 / 3098710, 1.0 / 1047.346,
                                   1.0 / 3498.5,  1.0 / 22869,  1.0 / 19314,   1.0 / 3000000};

bool IsLeap(int year)
{
    if (year < 1583) return year % 4 == 0; // Julian calendar up to 1582
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1..12, since it indexes the table. Years below 1 are moved up by one
// before the leap test, so year -1 is tested as 0 and year -5 as -4, and both have 29 days in
// February.
int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeap(year < 1 ? year + 1 : year)) return 29;
    return days[month - 1];
}

// The minutes and seconds digits of an H.MMSS value are both below 60.
bool DmsDigitsValid(double dms)
{
    double a = std::fabs(dms);
    double frac = a - std::floor(a);
    // The small addition makes up for binary rounding. The fraction of 12.29 can come out just
    // under 0.29; without the addition the minutes would be 28 and the seconds about 100, and a
    // good value would be refused.
    int mm = static_cast<int>(std::floor(frac * 100 + 1e-7));
    double ss = frac * 10000 - mm * 100;
    return mm < 60 && ss < 60 + 1e-4;
}

// Copies the eight Swiss results of a body into its slot where they are not empty.
void TakeEight(TChartRecord& c, int slot, const EightResults& r)
{
    // An empty result leaves what the slot already holds, so a partial answer from the library is
    // laid over the series values and does not wipe them.
    if (!Empty(r[0])) c.Lon[slot] = r[0];
    if (!Empty(r[1])) c.Lat[slot] = r[1];
    if (!Empty(r[2])) c.HelioLon[slot] = r[2];
    if (!Empty(r[3])) c.HelioLat[slot] = r[3];
    if (!Empty(r[4])) c.RA[slot] = r[4];
    if (!Empty(r[5])) c.Dec[slot] = r[5];
    if (!Empty(r[6])) c.Radius[slot] = r[6];
    if (!Empty(r[7])) c.Dist[slot] = r[7];
}

void SwissNode(TChartRecord& c, const TChartOptions& o, const SwissEphemSettings& swiss)
{
    EightResults r;
    // The Swiss Ephemeris numbers the mean node 10 and the true node 11. If the call fails, the
    // node of the earlier step stays.
    int body = o.Mean_Moon_Node == 0 ? 11 : 10;
    if (ChartSwissBody(body, c.T, r, swiss) && !Empty(r[0])) {
        c.Lon[SlotNorthNode] = r[0];
        c.Lon[SlotSouthNode] = r[0] + 180;
    }
}

double WhiteMoonFormula(double T)
{
    // Made once, at the first call. The bracket in the next line is the number of days since then,
    // and the angle is not reduced: after 10000 days it is 36.133 + 1408.138 = 1444.271, which
    // step 21 brings to 4.271.
    static const double t1800 = JulianCenturies1900(1800, 1, 1, 0);
    return 36.13333333333 + 0.1408138 * ((T - t1800) / OneDayT);
}

// The declination of the point of the ecliptic at lon, from the sine of the obliquity.
double PointDeclination(double lon, double sinEps)
{
    // Holds for a point on the ecliptic itself (latitude zero): longitude 0 or 180 gives 0, and
    // longitude 90 gives the obliquity.
    return SafeArcSin(sinEps * SinDeg(lon)) * kDegreesPerRadian;
}

// Slots that get only a longitude from their own step, so that their declination is derived from
// it in step 30; 18 to 29 are the twelve cusps.
constexpr int kPointSlots[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 35, 36, 38, 39};

// Leaves the input alone: T, the date fields, the place and the caller's flag words keep their
// values.
void ClearTables(TChartRecord& c)
{
    for (ChartDoubles40* a : {&c.Lon, &c.LonNext, &c.HelioLon, &c.SidLon, &c.SidLonNext, &c.DracLon,
                              &c.DracLonNext, &c.DecLon, &c.DecLonNext, &c.Dec, &c.DecNext})
        a->fill(EmptyValue);
    for (ChartDoubles15* a :
         {&c.Lat, &c.RA, &c.Dist, &c.HelioLat, &c.Radius, &c.MundanePos, &c.Speed, &c.Altitude})
        a->fill(EmptyValue);
    c.Phase.fill(static_cast<float>(EmptyValue));
    c.PhaseNext.fill(static_cast<float>(EmptyValue));
    c.TopoMoonLon = c.TopoMoonLat = c.SiderealShift = c.EclipsePrevT = c.EclipseNextT = EmptyValue;
}

// Empties just the fields that ChartComputeWithMotion fills from its second moment, so a plain
// chart never shows motion.
void ClearMotion(TChartRecord& c)
{
    for (ChartDoubles40* a : {&c.LonNext, &c.SidLonNext, &c.DracLonNext, &c.DecLonNext, &c.DecNext})
        a->fill(EmptyValue);
    c.Speed.fill(EmptyValue);
    c.PhaseNext.fill(static_cast<float>(EmptyValue));
}

double DateFieldsToT(const TChartRecord& c)
{
    return LocalDateTimeToJC(ChartPlaceRecord(c));
}

// Mode 0 takes the date fields as the input and mode 1 takes T; any other mode leaves both as they
// are, so they may disagree.
void ConvertTime(TChartRecord& c, int mode)
{
    if (mode == 0)
        c.T = DateFieldsToT(c);
    else if (mode == 1)
        SetChartDateFromT(c, c.T);
}

// Frees the flag on every way out, an exception included. The destructor clears it without looking
// at its former state, so guards must not be nested: the end of an inner one would open the thread
// while the outer computation still runs.
struct BusyGuard
{
    BusyGuard() { tBusy = true; }
    ~BusyGuard() { tBusy = false; }
};

} // namespace

// The chart's local date and time at T in its zone.
void SetChartDateFromT(TChartRecord& c, double T)
{
    // The record brings the chart's place and zone to the conversion; only the four date and time
    // fields are written back, and c.T is not touched.
    DateTimePlaceRecord p = ChartPlaceRecord(c);
    JCToLocalDateTime(p, T);
    c.Year = p.year;
    c.Month = p.month;
    c.Day = p.day;
    c.Time = p.time;
}

bool ChartComputationBusy()
{
    return tBusy;
}

// The order of the checks matters: numbers are tested for being finite before they are converted,
// and the month before it indexes the table of days, and the whole date before it is turned into
// T. T must be finite in mode 0 too, although it is then replaced. The reason points to a string
// literal, which the caller must not free, and is set to an empty text on success.
bool ChartInputValid(const TChartRecord& c, int mode, const char** reason)
{
    auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    for (double v : {c.Latitude, c.Longitude, c.Zone, c.Time, c.T})
        if (!std::isfinite(v)) return refuse("a value of the chart is not a number");
    double phi = DmsToDecimal(c.Latitude), lon = DmsToDecimal(c.Longitude), zone = DmsToDecimal(c.Zone);
    // The digits are checked apart from the size, because 45.7500 converts to a number within
    // range although 75 is no count of minutes.
    if (std::fabs(phi) > 90 || !DmsDigitsValid(c.Latitude)) return refuse("latitude beyond 90 degrees");
    if (std::fabs(lon) > 180 || !DmsDigitsValid(c.Longitude)) return refuse("longitude beyond 180 degrees");
    if (std::fabs(zone) > 14 || !DmsDigitsValid(c.Zone)) return refuse("time zone beyond 14 hours");
    if (mode == 0) {
        if (c.Year < -9999 || c.Year > 9999) return refuse("year beyond -9999..9999");
        if (c.Month < 1 || c.Month > 12) return refuse("month not 1..12");
        if (c.Day < 1 || c.Day > DaysInMonth(c.Year, c.Month)) return refuse("no such day in the month");
        // The calendar passes from 4 October 1582 straight to the 15th, so the 5th to the 14th do
        // not exist.
        if (c.Year == 1582 && c.Month == 10 && c.Day > 4 && c.Day < 15) return refuse("no such day in 1582");
        double h = DmsToDecimal(c.Time);
        if (h < 0 || h >= 24 || !DmsDigitsValid(c.Time)) return refuse("time of day not 0:00..23:59:59");
        // The first and last hours of the range may lie beyond it in universal time.
        if (!UsableMoment(DateFieldsToT(c))) return refuse("moment beyond the years -9999..9999");
    } else if (!UsableMoment(c.T) || (mode == 1 && !UsableMoment(c.T + zone * OneDayJC / 24))) {
        // T is the input in mode 1 and in the modes that convert nothing; in mode 1 the local date
        // set from it must lie in the years too.
        return refuse("moment beyond the years -9999..9999");
    }
    if (reason) *reason = "";
    return true;
}

namespace {

// The obliquity of a moment with the sine and tangent that DeclinationLongitude takes, made once for
// the slots of a chart.
struct DeclinationFrame
{
    // Members are initialized in the order of this declaration, and the sine and tangent are made
    // from eps, so eps must stay first.
    double eps, sinEps, tanEps;
    explicit DeclinationFrame(double T)
        : eps(TrueObliquity(T)), sinEps(SinDeg(eps)), tanEps(std::tan(eps * kRadiansPerDegree))
    {
    }
};

double DeclinationLongitudeIn(double dec, double lon, const DeclinationFrame& f)
{
    if (Empty(dec) || Empty(lon) || !std::isfinite(dec) || !std::isfinite(lon)) return EmptyValue;
    const double eps = f.eps;
    // No point of the ecliptic has a declination beyond the obliquity, so the excess is folded
    // back: with 23.44, a declination of 25 becomes 21.88.
    if (dec > eps)
        dec = 2 * eps - dec;
    else if (dec < -eps)
        dec = -2 * eps - dec;
    // From sin(dec) = sin(eps) * sin(longitude), y is the sine of the longitude sought, and q in
    // the next line is the square of its cosine.
    double y = SinDeg(dec) / f.sinEps;
    double q = CosDeg(dec) * CosDeg(dec) - std::pow(SinDeg(dec) / f.tanEps, 2);
    // Near the obliquity q is close to zero and rounding can make it negative, which would give a
    // square root that is not a number.
    double x = std::sqrt(q > 0 ? q : 0);
    double l = AngleMod(360, lon);
    if (l >= 90 && l < 270) x = -x;
    return AngleMod(360, std::atan2(y, x) * kDegreesPerRadian);
}

} // namespace

double DeclinationLongitude(double dec, double lon, double T)
{
    // Tested before the frame is built, so the obliquity is never asked for at a moment outside
    // the usable range.
    if (Empty(dec) || Empty(lon) || !std::isfinite(dec) || !std::isfinite(lon) || !UsableSearchMoment(T))
        return EmptyValue;
    return DeclinationLongitudeIn(dec, lon, DeclinationFrame(T));
}

bool IsDayChart(const TChartRecord& chart)
{
    // Houses 7 to 12 lie above the horizon. The Sun's longitude and the cusps must be in the chart
    // first, which is why step 14 follows step 13.
    int h = HouseOfLongitude(chart, chart.Lon[SlotSun]);
    return h >= 7 && h <= 12;
}

// Gives the angle from 0 to 360, growing from the conjunction (for slots 4 to 9, from the
// opposition), and its number among eight sectors of 45 degrees. A slot outside 1..9 or a missing
// value returns the result untouched, and ChartFillAuxValues knows this by Number being -1.
PhaseResult PlanetPhase(int slot, double /*T*/, double lon, double helioLon, double helioLat, double radius,
                        double sunLon, double earthHelioLon, double earthRadius)
{
    PhaseResult p;
    if (slot < 1 || slot > 9) return p;
    double angle;
    if (slot == 1) {
        if (Empty(lon) || Empty(sunLon)) return p;
        angle = AngleMod(360, lon - sunLon);
    } else {
        if (Empty(helioLon) || Empty(helioLat) || Empty(radius) || Empty(earthHelioLon) || Empty(earthRadius))
            return p;
        // The radius is projected onto the ecliptic, since the triangle of Sun, Earth and planet
        // is solved in that plane.
        double r = radius * CosDeg(helioLat), R = earthRadius;
        double d = AngleMod(360, helioLon - earthHelioLon);
        // For planets outside the Earth's orbit the roles are exchanged, so that r belongs to the
        // body nearer the Sun. The angle found by the arcsine lies at the farther body and is
        // below 90 degrees, so the arcsine is unambiguous.
        if (slot >= 4) {
            d = AngleMod(360, earthHelioLon - helioLon);
            std::swap(r, R);
        }
        double D = std::sqrt(r * r + R * R - 2 * r * R * CosDeg(d));
        // Also true when D is not a number, so neither case reaches the division.
        if (!(D > 0)) return p;
        // For slot 4 with radius 1.5, latitude 0, Earth at radius 1 and 90 degrees ahead: d = 90,
        // D = 1.803, the arcsine gives 33.7, and the angle is 123.7, in sector 3.
        angle = AngleMod(360, d + SafeArcSin(SinDeg(d) * r / D) * kDegreesPerRadian);
    }
    p.Angle = angle;
    // The limit keeps an angle that rounds up to 360 in the eighth sector.
    p.Number = std::min(8, static_cast<int>(angle / 45) + 1);
    return p;
}

void ChartFillAuxValues(TChartRecord& c)
{
    c.Phase[0] = 0;
    for (int s = 1; s <= 9; ++s) {
        c.Phase[s] = static_cast<float>(EmptyValue);
        // The Moon has no heliocentric place and is judged by its distance from the Sun in
        // longitude, so it alone may go on without one.
        if (s != SlotMoon && Empty(c.HelioLon[s])) continue;
        double lat = s < ChartBodyCount ? c.HelioLat[s] : EmptyValue;
        PhaseResult p = PlanetPhase(s, c.T, c.Lon[s], c.HelioLon[s], lat, c.Radius[s], c.Lon[SlotSun],
                                    c.HelioLon[SlotSun], c.Radius[SlotSun]);
        if (p.Number != -1) c.Phase[s] = static_cast<float>(p.Angle);
    }
}

// Computes for c.T whatever the date fields say, and returns whether the house step asks for the
// high-latitude choice. Longitudes may lie outside 0..360 until step 21, so steps placed before it
// must not count on reduced values. Tables other than All leave out the sidereal, draconic,
// altitude, declination-longitude and phase steps.
bool ChartComputeBodies(TChartRecord& c, const ChartComputeOptions& options, ChartTables tables)
{
    const bool all = tables == ChartTables::All;
    const TChartOptions& o = options.Chart;
    const SwissEphemSettings swiss = SwissSettingsOf(o);
    bool highLatitudeChoice = false;
    const double T = c.T;
    // 1-2.
    c.EclipsePrevT = c.EclipseNextT = EmptyValue;
    BusyGuard busy;
    const ChartFlagWords callerWords = c.BodyOn;
    ClearTables(c);
    // 3. What the wanted slots need.
    bool on[ChartSlotCount];
    // The slots needed are gathered in a copy: what is switched on below as a mere dependency is
    // computed but never appears in the caller's flag words.
    for (int i = 0; i < ChartSlotCount; ++i)
        on[i] = callerWords[i] != 0;
    // Comes before the rules below so that they also apply to slots named by the formula: a
    // picture built on Fortune thereby turns on the Ascendant and the Moon.
    if (on[SlotPicture]) {
        TBodySet named;
        FormulaBodySet(options.PictureFormula, named);
        for (int i = 0; i < ChartSlotCount; ++i)
            if (named.test(static_cast<std::size_t>(i))) on[i] = true;
    }
    if (on[SlotFortune]) on[SlotAsc] = on[SlotMoon] = true;
    if (on[SlotPartSaturn]) on[SlotMars] = on[SlotSaturn] = on[SlotAsc] = true;
    // The heliocentric side of this slot holds the barycentre of step 23, which needs the radius
    // and longitude of every planet.
    if (on[SlotNorthNode])
        for (int i = 0; i <= 9; ++i)
            on[i] = true;

    const double phi = DmsToDecimal(c.Latitude), geoLon = DmsToDecimal(c.Longitude);
    const bool swissOn = swiss.Loaded;

    // 4. The Sun.
    const SunPlace sun = SunPosition(T, o);
    c.Lon[0] = sun.Lon;
    c.Lat[0] = sun.Lat;
    c.RA[0] = sun.RA;
    c.Dec[0] = sun.Dec;
    c.Radius[0] = sun.Radius;
    c.HelioLat[0] = sun.HelioLat;
    c.Dist[0] = sun.Radius;
    // The Sun's slot carries the Earth's direction from the Sun, which PlanetPhase takes as
    // earthHelioLon.
    c.HelioLon[0] = AngleMod(360, sun.Lon + 180);
    // 5. The Moon, its node and apogee; with it, in one pass of its series, the Moon at the prenatal
    // new moon (18) where its search leaves only that.
    PrenatalNewMoonStep newMoon;
    MoonPlace moon, moonAtNewMoon;
    bool haveMoonAtNewMoon = false;
    if (on[SlotNewMoon]) newMoon = PrenatalNewMoonSearch(T, o);
    // The chart's Moon is the same by either branch. The Sun given here belongs to T, so it serves
    // the first moment only.
    if (on[SlotNewMoon] && newMoon.Settled) {
        const double at[2] = {T, newMoon.T};
        MoonPlace both[2];
        MoonPositionPair(at, o, both, &sun);
        moon = both[0];
        moonAtNewMoon = both[1];
        haveMoonAtNewMoon = true;
    } else {
        moon = MoonPosition(T, o, &sun);
    }
    c.Lon[1] = moon.Lon;
    c.Lat[1] = moon.Lat;
    c.Dist[1] = moon.Dist;
    c.RA[1] = moon.RA;
    c.Dec[1] = moon.Dec;
    c.Lon[SlotNorthNode] = moon.Node;
    c.Lon[SlotBlackMoon] = moon.Apogee;
    c.Lon[SlotWhiteMoon] = moon.Apogee + 180;
    // 6. The North Node by its own series.
    {
        // The linear term moves the node backwards by about 19.34 degrees a year.
        double t = T - 1.0000000127;
        double node =
            125.044555 - 1934.1361849 * t + 0.0020762 * t * t + t * t * t / 467410 - t * t * t * t / 60616000;
        // The true node differs from the mean one by a periodic term of at most 1.6 degrees, taken
        // at the moment with Delta T.
        if (o.Mean_Moon_Node == 0) {
            double tt = ApplyDeltaT(T);
            double D = 350.737486 + 445267.1142 * tt - 0.001436 * tt * tt + 0.0000019 * tt * tt * tt;
            double F = 11.250889 + 483202.0251 * tt - 0.003211 * tt * tt - 0.0000003 * tt * tt * tt;
            node -= 1.6 * SinDeg(2 * D - 2 * F);
        }
        c.Lon[SlotNorthNode] = AngleMod(360, node);
        c.Lon[SlotSouthNode] = c.Lon[SlotNorthNode] + 180;
    }
    // 7.
    if (o.Use_Swiss_Ephem_Status != 2 && swissOn && (on[SlotNorthNode] || on[SlotSouthNode]))
        SwissNode(c, o, swiss);
    // 8.
    if (o.Algorithm_Calculate_White_Moon == 1 && on[SlotWhiteMoon])
        c.Lon[SlotWhiteMoon] = WhiteMoonFormula(T);
    // 9. The planets.
    if (o.Use_Swiss_Ephem_Status == 2 && swissOn) {
        // Runs after the series steps on purpose: the library's values replace those of the Sun
        // and the Moon, while planets 2 to 9 have no series value here to fall back on.
        for (int s = 0; s <= 9; ++s) {
            if (!on[s]) continue;
            EightResults r;
            if (ChartSwissBody(s, T, r, swiss)) TakeEight(c, s, r);
        }
        if (on[SlotNorthNode] || on[SlotSouthNode]) SwissNode(c, o, swiss);
        if (on[SlotWhiteMoon] || on[SlotBlackMoon]) {
            EightResults r;
            if (ChartSwissBody(12, T, r, swiss) && !Empty(r[0])) {
                c.Lon[SlotBlackMoon] = r[0];
                c.Lon[SlotWhiteMoon] = r[0] + 180;
            }
            // The line that derives the White Moon from the apogee has just replaced the result of
            // step 8, so the formula has to be applied again.
            if (o.Algorithm_Calculate_White_Moon == 1) c.Lon[SlotWhiteMoon] = WhiteMoonFormula(T);
        }
    } else {
        for (int s = 2; s <= 9; ++s) {
            if (!on[s]) continue;
            // The Sun of the same moment spares the planet its frame. Daily motion is left out
            // because speeds come from comparing two charts in ChartComputeWithMotion.
            PlanetPlace p = PlanetSeriesDispatch(s, T, o, &sun, false);
            c.Lon[s] = p.Lon;
            c.Lat[s] = p.Lat;
            c.Dist[s] = p.Dist;
            c.RA[s] = p.RA;
            c.Dec[s] = p.Dec;
            c.HelioLon[s] = p.HelioLon;
            c.HelioLat[s] = p.HelioLat;
            c.Radius[s] = p.Radius;
        }
    }
    // 10. Pluto outside 1897..2050.
    if (o.Use_Swiss_Ephem_Status == 1 && swissOn && on[SlotPluto]) {
        // With status 1 the planets come from the series, and only Pluto outside these years is
        // taken from the library; if that fails, the series place stays.
        static const double t1897 = JulianCenturies1900(1897, 1, 1, 0),
                            t2050 = JulianCenturies1900(2050, 1, 1, 0);
        if (T < t1897 || T > t2050) {
            EightResults r;
            if (ChartSwissBody(9, T, r, swiss)) TakeEight(c, SlotPluto, r);
        }
    }
    // 11. Topocentric places.
    for (int s = 0; s <= 9; ++s) {
        if (!on[s] || Empty(c.Lon[s]) || Empty(c.Lat[s]) || Empty(c.Dist[s])) continue;
        // Without the parallax only the Moon's topocentric place is kept, which no bar record holds.
        if (!o.Paralaks_Detect && (s != SlotMoon || !all)) continue;
        double l, b;
        TopocentricParallax(c.Lon[s], c.Lat[s], phi, geoLon, T, c.Dist[s], l, b);
        if (s == SlotMoon) {
            c.TopoMoonLon = l;
            c.TopoMoonLat = b;
        }
        // Replaces longitude and latitude only; RA and Dec remain geocentric. The houses and Parts
        // that follow therefore work with the shifted longitudes.
        if (o.Paralaks_Detect) {
            c.Lon[s] = l;
            c.Lat[s] = b;
        }
    }
    // 12.
    if (on[SlotProserpine]) c.Lon[SlotProserpine] = ProserpineLongitude(T);
    // 13. Houses.
    bool houses = on[SlotFortune] || on[SlotPartSaturn];
    // A single wanted cusp, or either Part, is enough to have all twelve computed and stored.
    for (int s = CuspSlot(1); s <= CuspSlot(12); ++s)
        houses = houses || on[s];
    if (houses) {
        const HouseCuspResult cusps = ChartHouseCusps(phi, geoLon, T, c.Lon[SlotSun], options.Houses);
        highLatitudeChoice = cusps.HighLatitudeChoiceNeeded;
        for (int i = 1; i <= 12; ++i)
            c.Lon[17 + i] = Reduce(cusps.Cusps[i - 1]);
    }
    // 14. The Parts.
    {
        double asc = c.Lon[SlotAsc];
        // By night the two bodies change places. With the Ascendant at 100, the Moon at 50 and the
        // Sun at 20, Fortune is 130 by day and 70 by night.
        bool night = o.Pars_UseDayNight && !IsDayChart(c);
        if (on[SlotFortune] && !Empty(asc) && !Empty(c.Lon[SlotMoon]) && !Empty(c.Lon[SlotSun]))
            c.Lon[SlotFortune] =
                night ? asc - c.Lon[SlotMoon] + c.Lon[SlotSun] : asc + c.Lon[SlotMoon] - c.Lon[SlotSun];
        if (on[SlotPartSaturn] && !Empty(asc) && !Empty(c.Lon[SlotMars]) && !Empty(c.Lon[SlotSaturn]))
            c.Lon[SlotPartSaturn] =
                night ? asc - c.Lon[SlotMars] + c.Lon[SlotSaturn] : asc + c.Lon[SlotMars] - c.Lon[SlotSaturn];
    }
    // 15-16. East Point and Vertex.
    const double ramc = 15 * LocalSiderealTime(T, geoLon);
    const double eps = TrueObliquity(T);
    if (on[SlotEastPoint]) c.Lon[SlotEastPoint] = EastPointOfRamc(ramc, eps);
    if (on[SlotVertex]) c.Lon[SlotVertex] = VertexOfRamc(ramc, eps, phi);
    // 17. Declinations of the points: taken at 30 from the same longitudes (reduced at 21), over the
    // same slots; nothing between reads them.
    // 18. New Moon.
    if (on[SlotNewMoon])
        c.Lon[SlotNewMoon] = PrenatalNewMoonAt(newMoon, o, haveMoonAtNewMoon ? &moonAtNewMoon : nullptr).Lon;
    // 19. Eclipses.
    if (on[SlotEclipse] || on[SlotEclipseNext]) {
        // One search yields both eclipses, so both are stored even if only one slot is wanted.
        EclipseSearchResult e = EclipseSearch(T, c, o);
        c.EclipsePrevT = e.PrevT;
        c.EclipseNextT = e.NextT;
        c.Lon[SlotEclipse] = e.PrevLon;
        c.Lon[SlotEclipseNext] = e.NextLon;
    }
    // 20. Bodies 10..14: the Swiss Ephemeris, then the closed ephemeris layer for what failed.
    {
        // A library that is not loaded counts as a failure of each wanted body, which sends them
        // all to the second source.
        bool anyFailed = false, anyOn = false;
        for (int s = SlotChiron; s <= SlotVesta; ++s) {
            if (!on[s]) continue;
            anyOn = true;
            EightResults r;
            if (swissOn && ChartSwissBody(kSwissMinorBody[s - SlotChiron], T, r, swiss) && !Empty(r[0])) {
                TakeEight(c, s, r);
            } else {
                anyFailed = true;
            }
        }
        if (anyOn && anyFailed) {
            // The closed library is asked for every wanted body of the five.
            bool wanted[5];
            for (int i = 0; i < 5; ++i)
                wanted[i] = on[SlotChiron + i];
            ChartClosedLibraryBodies(c, wanted, T, phi, geoLon);
        }
    }
    // 21.
    for (int s = 0; s < ChartSlotCount; ++s)
        if (on[s] && s != SlotPicture) c.Lon[s] = Reduce(c.Lon[s]);
    // 22. Heliocentric cusps, and the caller's flag words stay as they were.
    for (int i = 0; i < 12; ++i) {
        // Placed after the reduction so that choice 2 copies longitudes already within 0..360.
        // Choice 1 gives equal sectors from 0, and any other value leaves these slots empty.
        if (o.Helio_Cusps == 1)
            c.HelioLon[SlotAsc + i] = 30.0 * i;
        else if (o.Helio_Cusps == 2)
            c.HelioLon[SlotAsc + i] = c.Lon[SlotAsc + i];
    }
    c.BodyOn = callerWords;
    // 23. Direction of the barycentre seen from the Sun (the picture's formula may read it).
    if (all || on[SlotPicture]) {
        // One missing planet would shift the centre of mass, so unless all eight and the Sun are
        // there the direction stays empty.
        bool complete = !Empty(c.Radius[0]) && !Empty(c.Lon[0]);
        for (int s = 2; s <= 9 && complete; ++s)
            complete = !Empty(c.HelioLon[s]) && !Empty(c.Radius[s]);
        if (complete) {
            // The Sun stands at the origin with mass 1, so it adds to the total but not to x and
            // y. Latitudes are not taken into account.
            double mass = 1 + kEarthMass;
            double x = kEarthMass * c.Radius[0] * CosDeg(c.Lon[0] + 180);
            double y = kEarthMass * c.Radius[0] * SinDeg(c.Lon[0] + 180);
            for (int s = 2; s <= 9; ++s) {
                double m = kPlanetMass[s - 2];
                x += m * c.Radius[s] * CosDeg(c.HelioLon[s]);
                y += m * c.Radius[s] * SinDeg(c.HelioLon[s]);
                mass += m;
            }
            c.HelioLon[SlotNorthNode] = AngleMod(360, std::atan2(y / mass, x / mass) * kDegreesPerRadian);
        }
    }
    // 24. The planetary picture.
    if (on[SlotPicture]) {
        // The formula may name any slot, so it is evaluated after the reduction and the
        // barycentre, once over each set of longitudes.
        c.Lon[SlotPicture] = EvaluatePositionFormula(options.PictureFormula, c.Lon, T);
        c.HelioLon[SlotPicture] = EvaluatePositionFormula(options.PictureFormula, c.HelioLon, T);
    }
    // The rest but the house-system positions is what no bar record keeps.
    // 25. Sidereal longitudes.
    if (all) {
        // Without an ayanamsa the shift and the sidereal longitudes stay empty. The sum below is
        // not reduced: with an ayanamsa of 24, longitude 10 becomes -14.
        double a = AyanamsaAt(T, options.Ayanamsa);
        if (!Empty(a)) {
            c.SiderealShift = -a;
            for (int s = 0; s < ChartSlotCount; ++s)
                if (!Empty(c.Lon[s])) c.SidLon[s] = c.Lon[s] + c.SiderealShift;
        }
    }
    // 26. Draconic longitudes.
    for (int s = 0; s < ChartSlotCount && all; ++s)
        if (!Empty(c.Lon[s])) c.DracLon[s] = AngleMod(360, c.Lon[s] - c.Lon[SlotNorthNode]);
    // 27. Altitudes.
    const double sinPhi = SinDeg(phi), cosPhi = CosDeg(phi);
    for (int s = 0; s < ChartBodyCount && all; ++s) {
        if (!on[s] || Empty(c.Lon[s]) || Empty(c.Dec[s]) || Empty(c.RA[s])) continue;
        // The sine of the altitude from declination, latitude and hour angle. Taking 90 minus the
        // arccosine gives the altitude, negative below the horizon.
        double h = SinDeg(c.Dec[s]) * sinPhi + CosDeg(c.Dec[s]) * cosPhi * CosDeg(ramc - c.RA[s]);
        c.Altitude[s] = 90 - SafeArcCos(h) * kDegreesPerRadian;
    }
    // 28. House-system positions.
    {
        // At the RAMC of the chart's own T (the date fields may lag behind it in the modes that
        // convert nothing).
        ChartDoubles15 mundane = ChartMundanePositions(phi, ramc, std::span<const double>(c.RA),
                                                       std::span<const double>(c.Dec.data(), ChartBodyCount));
        for (int s = 0; s < ChartBodyCount; ++s)
            c.MundanePos[s] = Reduce(mundane[s]);
    }
    if (!all) return highLatitudeChoice;
    // 29. Declination longitudes (DeclinationLongitude, with the obliquity's terms made once).
    c.DecLon = c.Lon;
    {
        const bool usable = UsableSearchMoment(T);
        // For a moment that is not usable the frame is made at T = 0 merely to have a valid
        // argument; the loop then stores empty values and does not read it.
        const DeclinationFrame frame(usable ? T : 0.0);
        for (int s = 0; s < ChartBodyCount; ++s)
            if (on[s] && !Empty(c.Lon[s]) && !Empty(c.Dec[s]))
                c.DecLon[s] = usable ? DeclinationLongitudeIn(c.Dec[s], c.Lon[s], frame) : EmptyValue;
    }
    // 30.
    const double sinEps = SinDeg(eps);
    for (int s : kPointSlots)
        if (on[s] && !Empty(c.Lon[s])) c.Dec[s] = PointDeclination(c.Lon[s], sinEps);
    // 31.
    ChartFillAuxValues(c);
    return highLatitudeChoice;
}

ChartComputeResult ChartCompute(TChartRecord& c, int mode, const ChartComputeOptions& options)
{
    return ChartCompute(c, mode, options, ChartTables::All);
}

ChartComputeResult ChartCompute(TChartRecord& c, int mode, const ChartComputeOptions& options,
                                ChartTables tables)
{
    ChartComputeResult result;
    if (tBusy || !ChartInputValid(c, mode)) {
        // A busy thread means the tables may belong to the computation under way, so they are
        // cleared only when the input itself was refused.
        if (!tBusy) ClearTables(c);
        return result;
    }
    // Must come first, because the computation reads T and never the date fields.
    ConvertTime(c, mode);
    result.HighLatitudeChoiceNeeded = ChartComputeBodies(c, options, tables);
    ClearMotion(c);
    result.Ok = true;
    return result;
}

// A shortcut for one longitude that gives up, with Lon untouched, wherever the full chart might
// show something else; the caller then has to compute the chart.
bool ChartSwissLongitude(const TChartRecord& c, const ChartComputeOptions& options, int Slot, double& Lon)
{
    const TChartOptions& o = options.Chart;
    // In ChartComputeBodies such a slot takes the library's longitude (step 9) and keeps it but for
    // the parallax (step 11) and the reduction to 0..360 (step 21); a failed call leaves the slot
    // to the series (the Sun, the Moon) or empty, which the whole chart shows.
    if (Slot < 0 || Slot > 9 || o.Use_Swiss_Ephem_Status != 2 || !o.Swiss_Ephem_Loaded || o.Paralaks_Detect)
        return false;
    if (tBusy || !ChartInputValid(c, 1)) return false;
    double lon = EmptyValue;
    if (!SwissEphemLongitude(Slot, c.T, lon, SwissSettingsOf(o)) || Empty(lon)) return false;
    Lon = Reduce(lon);
    return true;
}

// Computes the later moment first and the chart itself second, so that the record ends up with its
// own T, date and tables. Kind 0 is a plain chart, and any kind but 0 and 1 returns without
// touching the record.
ChartComputeResult ChartComputeWithMotion(TChartRecord& c, int mode, int kind,
                                          const ChartComputeOptions& options)
{
    if (kind == 0) return ChartCompute(c, mode, options);
    ChartComputeResult result;
    if (kind != 1) return result;
    if (tBusy || !ChartInputValid(c, mode)) {
        if (!tBusy) ClearTables(c);
        return result;
    }
    // 1. The chart 40 seconds later.
    double kept = c.T;
    // The date fields are not changed in this mode, so T can be made from them again for the
    // second run.
    if (mode == 0)
        c.T = DateFieldsToT(c) + ChartMotionStep;
    else if (mode == 1) {
        c.T = kept + ChartMotionStep;
        SetChartDateFromT(c, c.T);
    } else {
        c.T = kept + ChartMotionStep;
    }
    bool choice = ChartComputeBodies(c, options);
    // Copies are needed because the second run starts by clearing every table. For the same reason
    // the fields of the later moment are filled only after it.
    const ChartDoubles40 lon = c.Lon, dec = c.Dec, sid = c.SidLon, drac = c.DracLon, decLon = c.DecLon;
    const ChartSingles10 phase = c.Phase;
    // 3. The chart itself.
    if (mode == 0)
        c.T = DateFieldsToT(c);
    else {
        c.T = kept;
        if (mode == 1) SetChartDateFromT(c, c.T);
    }
    // The call has to stand left of the ||; the other way round, a choice already found at the
    // later moment would skip the computation of the chart itself.
    choice = ChartComputeBodies(c, options) || choice;
    // 4. Speeds.
    for (int s = 0; s < ChartBodyCount; ++s) {
        if (c.BodyOn[s] == 0 || Empty(c.Lon[s]) || Empty(lon[s])) continue;
        // Degrees per day: one day holds 2160 steps of 40 seconds, so 0.000456 degrees becomes
        // about 0.985. The signed difference keeps a step across 0 degrees small instead of nearly
        // 360.
        c.Speed[s] = SignedAngleDifference(c.Lon[s], lon[s]) * OneDayT / ChartMotionStep;
    }
    // 5.
    c.LonNext = lon;
    c.DecNext = dec;
    c.SidLonNext = sid;
    c.DracLonNext = drac;
    c.DecLonNext = decLon;
    c.PhaseNext = phase;
    result.Ok = true;
    result.HighLatitudeChoiceNeeded = choice;
    return result;
}

} // namespace qv
