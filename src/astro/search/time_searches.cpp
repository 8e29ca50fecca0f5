/*
 * Finds moments at which time-dependent angles reach a target, places points in the mundane
 * circle, asks for added fixed stars and divides a lunation into lunar days. The two time searches
 * correct a moment with the slope measured over a step already made, until the error is within a
 * tolerance. ProgressedMoment draws its angle from RightAscensionArc, SunMundaneAngle or
 * SiderealAngle, and the mundane angles come down to the first root of MundaneRoots. Failure
 * travels as a value: 1e10 for moments and 1e9 for mundane angles, so a caller must test for the
 * right one before calculating further.
 */
#include "astro/search/time_searches.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/house_positions.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "astro/bodyvalues/body_values.hpp"
#include "astro/bodyvalues/rise_set.hpp"
#include "astro/chart/body_positions.hpp"
#include "astro/chart/lunations.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/moment_range.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Degrees of error measured before the last correction. That correction is still applied, so the
// returned moment normally lies closer than this.
constexpr double AngleTargetTolerance = 0.00025;
constexpr double ProgressionTolerance = 0.0002;
constexpr double FirstStepPerDegree = 0.002777; // days per degree of error
// When this cap is reached, the last estimate is still stored as a root.
constexpr int FalsePositionLimit = 200;

// The empty value is an ordinary finite number, so isfinite alone would let it into the
// arithmetic.
bool Finite(double x)
{
    return std::isfinite(x) && !IsEmptyValue(x);
}

} // namespace

double AngleTargetTime(const AngleOfTime& F, double Step, double T0, double Target)
{
    if (!F || !(Step != 0) || !std::isfinite(Step) || !Finite(T0)) return EmptyValue;
    const double a = F(T0), b = F(T0 + Step);
    if (!Finite(a) || !Finite(b)) return EmptyValue;
    // The difference is taken forward within one turn, so F has to gain less than 360 degrees over
    // Step; whole turns would vanish from the rate.
    double rate = AngleMod(360, b - a) / Step;
    if (!(rate != 0) || !std::isfinite(rate)) return EmptyValue;
    // The first guess goes forward from a to Target: with a = 350, Target = 10 and a rate of 2,
    // the gap is 20 and t = T0 + 10.
    double t = T0 + AngleMod(360, Target - a) / rate;
    for (int pass = 0; pass < SearchPassLimit; ++pass) {
        const double v = F(t);
        if (!Finite(v) || !std::isfinite(t)) return EmptyValue;
        const double d = SignedAngleDifference(v, Target);
        const double dt = d / rate;
        t += dt;
        // This return has to come before the new rate: an exact hit gives d = 0 and dt = 0, and
        // the division below would be 0 / 0.
        if (std::fabs(d) < AngleTargetTolerance) return t;
        const double v2 = F(t);
        if (!Finite(v2)) return EmptyValue;
        // The rate is measured again over the step just made, so a changing speed of F is followed
        // from pass to pass.
        rate = SignedAngleDifference(v, v2) / dt;
        if (!(rate != 0) || !std::isfinite(rate)) return EmptyValue;
    }
    return EmptyValue;
}

std::array<double, 4> MundaneRoots(double Phi, double Dec, double RA, double RAMC)
{
    std::array<double, 4> slots;
    slots.fill(MundaneEmptySlot);
    const double phi = Phi / kDegreesPerRadian, delta = Dec / kDegreesPerRadian;
    const double H = RAMC - RA;
    // The left side is the sine of the altitude; a point exactly on the horizon counts as below.
    const bool below =
        std::cos(phi) * std::cos(H / kDegreesPerRadian) * std::cos(delta) + std::sin(phi) * std::sin(delta) <=
        0;
    const double q = std::tan(phi) * std::tan(delta);
    if (!std::isfinite(q) || !std::isfinite(H)) return slots;

    // At this limit f loses its turning points: they need |q| / 90 * 57.29578 to be at most 1,
    // which holds up to |q| = 1.5708, or HalfPi.
    if (q > HalfPi || q < -HalfPi) {
        // Too far from the equator for the half-turn solver: one root by a third-order iteration.
        const double x = SolveCircumpolarPosition(Phi, Dec, RA, RAMC, q > 0).X;
        if (std::isfinite(x)) slots[0] = x * kDegreesPerRadian + (below ? 0 : 180);
        return slots;
    }

    // f(x) = sin(x + H) + c x + d on a half-turn (degrees).
    const double c = below ? -q / 90 : q / 90;
    // The shift joins the two forms at x = 90: there c x + dd is q above the horizon and -q + 2q =
    // q below it.
    const double dd = below ? 2 * q : 0;
    const double low = below ? 90 : -90, high = below ? 270 : 90;
    auto f = [&](double x) { return std::sin((x + H) / kDegreesPerRadian) + c * x + dd; };

    std::vector<double> edges;
    edges.reserve(4);
    edges.push_back(low);
    {
        const double arg = std::clamp(-c * kDegreesPerRadian, -1.0, 1.0);
        // At a turning point cos(x + H) = -c * 57.29578, so x + H is xt or -xt plus whole turns.
        // Cutting the half-turn there leaves pieces on which f only rises or only falls, each with
        // at most one root.
        const double xt = std::acos(arg) * kDegreesPerRadian;
        // Rounding picks the turn that brings each candidate within 180 degrees of high. Since low
        // is high - 180, a turning point inside the half-turn is found.
        const double k1 = static_cast<double>(Round((H + high) / 360 - xt / 360));
        const double k2 = static_cast<double>(Round(xt / 360 + (H + high) / 360));
        double r1 = 360 * k1 - H + xt, r2 = 360 * k2 - H - xt;
        const bool keep1 = r1 > low && r1 <= high, keep2 = r2 > low && r2 <= high;
        // The edges must ascend, because each neighbouring pair is searched as one piece and the
        // roots are stored in that order.
        if (keep1 && keep2 && r2 < r1) std::swap(r1, r2);
        if (keep1 && keep2) {
            edges.push_back(r1);
            if (r2 != r1) edges.push_back(r2);
        } else if (keep1) {
            edges.push_back(r1);
        } else if (keep2) {
            edges.push_back(r2);
        }
    }
    if (edges.back() != high) edges.push_back(high);

    std::size_t used = 0;
    auto add = [&](double root) {
        if (used < slots.size()) slots[used++] = root;
    };
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        double x1 = edges[e], x2 = edges[e + 1];
        double f1 = f(x1), f2 = f(x2);
        // A root on an inner edge is stored as the left end of its piece only, so it does not
        // appear twice. The right end is tested just for the last piece, which has no successor.
        if (f1 == 0) {
            add(x1);
            continue;
        }
        if (e + 2 == edges.size() && f2 == 0) {
            add(x2);
            continue;
        }
        if (!(f1 * f2 < 0)) continue;
        double x = x1;
        for (int it = 0; it < FalsePositionLimit; ++it) {
            x = (x1 * f2 - x2 * f1) / (f2 - f1);
            const double fx = f(x);
            if (std::fabs(fx) < 1e-8) break;
            // The estimate replaces the end whose sign it shares. The root stays bracketed, and f2
            // - f1 cannot become zero because the two signs differ.
            if ((fx < 0) == (f1 < 0)) {
                x1 = x;
                f1 = fx;
            } else {
                x2 = x;
                f2 = fx;
            }
        }
        add(x);
    }
    return slots;
}

double MundaneAngle(double PlaceLongitude, double PlaceLatitude, double T, double Lon, double Lat)
{
    if (!Finite(Lon) || !Finite(Lat) || !UsableMoment(T) || !Finite(PlaceLongitude) ||
        !(std::fabs(PlaceLatitude) <= 90))
        return MundaneEmptySlot;
    // Sidereal time is in hours; 15 degrees per hour gives the RAMC.
    const double ramc = 15 * LocalSiderealTime(T, PlaceLongitude);
    double ra = 0, dec = 0;
    EclipticToEquatorial(Lon, Lat, T, ra, dec);
    const double root = MundaneRoots(PlaceLatitude, dec, ra, ramc)[0];
    // The empty slot must bypass the reduction: 1e9 modulo 360 is 280, which would pass for a real
    // position.
    return root == MundaneEmptySlot ? root : AngleMod(360, root);
}

double SunMundaneAngle(double PlaceLongitude, double PlaceLatitude, double T)
{
    const SunPlace sun = SunPosition(T, ChartOptions);
    return MundaneAngle(PlaceLongitude, PlaceLatitude, T, sun.Lon, sun.Lat);
}

// The angle gains about 36000.77 degrees per century, close to one degree a day, so the daily
// rotation is not in it. It is not reduced; ProgressedMoment reduces the difference of two such
// angles.
double SiderealAngle(double Longitude, double T)
{
    return 15 * (6.6460659 + 2400.051262 * T + 0.00002581 * T * T) + Longitude;
}

// Only the MC and Sun terms move with T. ProgressedMoment passes the Sun and MC of the base moment
// as A and B, so the arc is 0 at the base and then grows by about one turn a day.
double RightAscensionArc(double A, double B, double T, double PlaceLongitude)
{
    const double mc = MidheavenLongitude(false, PlaceLongitude, T);
    const double sun = LuminaryLongitudeAt(false, T, ChartOptions);
    return AngleMod(360,
                    EclipticToRA(T, A) - EclipticToRA(T, B) + EclipticToRA(T, mc) - EclipticToRA(T, sun));
}

double ProgressedMoment(int Mode, double PlaceLongitude, double PlaceLatitude, double T1, double T2)
{
    // An empty moment (1e10) is no moment: it would give a plainly wrong one.
    if (!Finite(T1) || !Finite(T2)) return EmptyValue;
    // If the setting were 365, an event 3650 days after T2 would give T2 plus 10 days.
    if (Mode == 0) return T2 + (T1 - T2) / ProgressionDaysPerYear;
    if (Mode < 1 || Mode > 3) return EmptyValue;

    const double sun1 = LuminaryLongitudeAt(false, T1, ChartOptions),
                 sun2 = LuminaryLongitudeAt(false, T2, ChartOptions);
    if (!Finite(sun1) || !Finite(sun2)) return EmptyValue;
    // The arc the Sun covers from T2 to T1, without whole turns, is the target. In modes 1 and 2
    // the estimate t supplies the count of days, and this arc fixes the time within the day.
    const double S = AngleMod(360, sun1 - sun2);
    double t = T2 + (T1 - T2) / (Mode == 3 ? SiderealDaysPerYear : ProgressionDaysPerYear);
    double a0;
    switch (Mode) {
    case 1:
        a0 = MidheavenLongitude(false, PlaceLongitude, T2);
        break;
    case 2:
        a0 = SunMundaneAngle(PlaceLongitude, PlaceLatitude, T2);
        break;
    default:
        a0 = SiderealAngle(PlaceLongitude, T2);
        break;
    }
    // The mundane marker 1e9 passes Finite, which knows only 1e10, so it needs its own test.
    if (!Finite(a0) || a0 == MundaneEmptySlot) return EmptyValue;

    auto angleAt = [&](double x) {
        switch (Mode) {
        case 1:
            return RightAscensionArc(sun2, a0, x, PlaceLongitude);
        case 2: {
            const double m = SunMundaneAngle(PlaceLongitude, PlaceLatitude, x);
            // The marker is turned into the empty value here because the loop tests only Finite,
            // and a reduced 1e9 would look like an angle.
            return m == MundaneEmptySlot ? EmptyValue : AngleMod(360, a0 - m);
        }
        default:
            return AngleMod(360, SiderealAngle(PlaceLongitude, x) - a0);
        }
    };

    // 0.002777 is about 1/360, the step for an angle that turns once a day; later passes replace
    // it by a measured value.
    double k = FirstStepPerDegree * OneDayJC; // T per degree in the first pass
    double previousStep = 0, previousError = 0;
    for (int pass = 0; pass < SearchPassLimit; ++pass) {
        const double angle = angleAt(t);
        if (!Finite(angle)) return EmptyValue;
        const double e = SignedAngleDifference(angle, S);
        const bool done = std::fabs(e) < ProgressionTolerance;
        if (pass > 0) {
            if (previousError == e) return done ? t : EmptyValue; // the secant has no slope
            // The last step reduced the error by previousError - e, so their ratio is the time per
            // degree: a step of 0.1 that takes the error from 36 to 1 gives 0.1 / 35.
            k = previousStep / (previousError - e);
        }
        const double step = e * k;
        if (!std::isfinite(step)) return EmptyValue;
        t += step; // the step of the last error is taken too
        if (done) return t;
        previousStep = step;
        previousError = e;
    }
    return EmptyValue;
}

double ProgressedMomentTwice(int Mode, double PlaceLongitude, double PlaceLatitude, double T1, double T2)
{
    // The first progressed moment becomes the event of the second run, while T2 stays the base of
    // both.
    const double first = ProgressedMoment(Mode, PlaceLongitude, PlaceLatitude, T1, T2);
    if (IsEmptyValue(first)) return EmptyValue;
    return ProgressedMoment(Mode, PlaceLongitude, PlaceLatitude, first, T2);
}

bool AddedStarCalc(const TAddedObject& Object, bool TruePosition, double T, SwissStarResults& Results)
{
    // Cut first, then trim: the cut itself can leave a blank at the end.
    std::string first = CutToCapacity(Object.First, AddedObjectFirstCapacity);
    while (!first.empty() && first.back() == ' ')
        first.pop_back();
    return SwissFixStar(Object.Second + "," + first, TruePosition, T, Results, SwissSettingsOf(ChartOptions));
}

std::string AddedStarName(const TAddedObject& Object)
{
    std::string name = Object.Second + "," + CutToCapacity(Object.First, AddedObjectFirstCapacity);
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

LunarDayResult LunarDays(const DateTimePlaceRecord& Record, std::vector<std::string>* Lines,
                         const WorkMonitor* Monitor)
{
    BodyQueryContext context(ProgramChartComputeOptions(), ScratchChart());
    return LunarDays(context, ProgramRiseSetSettings(), Record, Lines, Monitor);
}

LunarDayResult LunarDays(BodyQueryContext& Context, const RiseSetSettings& Settings,
                         const DateTimePlaceRecord& Record, std::vector<std::string>* Lines,
                         const WorkMonitor* Monitor)
{
    LunarDayResult result;
    // Cleared before the checks, so an early return leaves an empty list and not the lines of a
    // former call.
    if (Lines) Lines->clear();
    const double T = LocalDateTimeToJC(Record);
    if (!UsableMoment(T)) return result;
    const double lat = PlaceLatitude(Record), lon = PlaceLongitude(Record);
    // No place, no moonrise: a latitude beyond the poles or a value that is no number finds no day.
    if (!(std::fabs(lat) <= 90) || !Finite(lon)) return result;

    // The lunation that holds T: k from -2 upward (a few lunations at most).
    double newMoon = EmptyValue, nextNewMoon = EmptyValue;
    for (int k = -2; k <= 3; ++k) {
        const double a = NewMoonApprox(k, T), b = NewMoonApprox(k + 1, T);
        if (!std::isfinite(a) || !std::isfinite(b)) return result;
        if (a <= T && T < b) {
            newMoon = a;
            nextNewMoon = b;
            break;
        }
    }
    if (IsEmptyValue(newMoon)) return result;

    // Day 1 starts at the new moon; each next day at the moonrise after the previous start.
    std::vector<double> starts = {newMoon};
    double searchFrom = newMoon;
    // A lunation of about 29.5 days with moonrises about 1.035 days apart has 28 or 29 of them;
    // with the new moon as first start, 30 entries are enough.
    while (starts.size() < 30) {
        // The first moonrise after searchFrom: the last rising at or before searchFrom + 1.1 days.
        const RiseSetResult r = RiseSet(Context, Settings, 1, lon, lat, searchFrom + 1.1 * OneDayJC);
        if (IsEmptyValue(r.Rise)) {
            searchFrom += OneDayJC; // no moonrise on this day (polar regions): look a day later
            if (searchFrom >= nextNewMoon) break;
            continue;
        }
        // The search returned a rising that is already listed or lies before the new moon. Moving
        // on by a quarter day brings the next one into reach, and the starts stay strictly
        // ascending.
        if (r.Rise <= starts.back()) {
            searchFrom += OneDayJC / 4;
            if (searchFrom >= nextNewMoon) break;
            continue;
        }
        if (r.Rise >= nextNewMoon) break; // the next new moon ends the last day
        starts.push_back(r.Rise);
        searchFrom = r.Rise;
        if (Monitor) Monitor->Progress(static_cast<double>(starts.size()) / 30);
    }

    for (std::size_t d = 0; d < starts.size(); ++d) {
        const double end = d + 1 < starts.size() ? starts[d + 1] : nextNewMoon;
        // Half-open spans from newMoon to nextNewMoon leave no gap, so exactly one day holds T.
        // With starts 0, 0.6 and 1.6 days after the new moon, T at 1.0 falls in day 2.
        const bool holds = starts[d] <= T && T < end;
        if (holds) {
            result.Number = static_cast<int>(d) + 1;
            result.Start = starts[d];
            result.Marker = LunarDayMarker;
        }
        if (Lines) {
            DateTimePlaceRecord local = Record;
            JCToLocalDateTime(local, starts[d]);
            std::string number = std::to_string(d + 1);
            while (number.size() < 2)
                number = " " + number;
            Lines->push_back(number + "  " + DateTimeRecToText(local, 1) + (holds ? LunarDayMarker : ' '));
        }
    }
    return result;
}

} // namespace qv
