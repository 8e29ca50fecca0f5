#include "astro/bodyvalues/rise_set.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "astro/bodyvalues/body_values.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/moment_range.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int RiseSetPasses = 15;
constexpr int NoonPasses = 20;
constexpr int CrossingSteps = 12;

// Right ascension and declination of the body at t; false when the body has no place.
bool BodyEquatorial(BodyQueryContext& Context, int Body, double Longitude, double Latitude, double t,
                    double& ra, double& dec)
{
    double lon, lat;
    BodyLonLatAt(Context, Body, Latitude, Longitude, t, lon, lat);
    if (IsEmptyValue(lon) || IsEmptyValue(lat) || !std::isfinite(lon) || !std::isfinite(lat)) return false;
    EclipticToEquatorial(lon, lat, t, ra, dec);
    return std::isfinite(ra) && std::isfinite(dec);
}

// Universal hour 0..24 of the rising (Sign -1) or setting (+1) through the altitude h0 for the body's
// place at t; false when the body stays above or below that altitude all day.
bool EventHour(BodyQueryContext& Context, int Body, double Longitude, double Latitude, double t, int Sign,
               double h0, double& hour)
{
    double ra, dec;
    if (!BodyEquatorial(Context, Body, Longitude, Latitude, t, ra, dec)) return false;
    const double cosH = (SinDeg(h0) - SinDeg(Latitude) * SinDeg(dec)) / (CosDeg(Latitude) * CosDeg(dec));
    if (!std::isfinite(cosH) || cosH < -1 || cosH > 1) return false;
    const double H = std::acos(cosH) * kDegreesPerRadian;
    hour = AngleMod(24, ra / 15 - 24 * GreenwichSiderealRevolutions(t) - Longitude / 15 + Sign * H / 15);
    return std::isfinite(hour);
}

// The moment near t at which the body's altitude is h0: the linear step over 4 minutes, repeated from
// its result until it moves the moment by less than a hundredth of a second (one step alone stops
// short where the altitude changes slowly, up to two minutes at 64 degrees). The crossing is looked
// for within an hour of the geometric event; t itself when there is none.
double AltitudeCrossing(BodyQueryContext& Context, int Body, double Longitude, double Latitude, double t,
                        double h0)
{
    const double dt = OneDayJC / 360;
    const double tolerance = OneDayJC / 86400 / 100;
    auto f = [&](double tk, double& value) {
        double ra, dec;
        if (!BodyEquatorial(Context, Body, Longitude, Latitude, tk, ra, dec)) return false;
        const double ramc = 15 * LocalSiderealTime(tk, Longitude);
        value = CosDeg(ramc - ra) -
                (CosDeg(90 - h0) - SinDeg(dec) * SinDeg(Latitude)) / (CosDeg(dec) * CosDeg(Latitude));
        return std::isfinite(value);
    };
    double x = t;
    for (int step = 0; step < CrossingSteps; ++step) {
        double f0, f1;
        if (!f(x, f0) || !f(x + dt, f1) || f1 == f0) return t;
        const double next = x - f0 * dt / (f1 - f0);
        if (!std::isfinite(next) || std::fabs(next - t) >= OneDayJC / 24) return t;
        const bool done = std::fabs(next - x) < tolerance;
        x = next;
        if (done) break;
    }
    return x;
}

// The rising (Sign -1) or setting (+1) through h0 nearest the estimate e: each pass takes the event
// of the body's place at the estimate on the day that puts it within half a day of the estimate,
// until the estimate stays (to a tenth of a second); then, for an altitude other than the geometric
// horizon, the crossing step. False when the body does not reach h0 on the day of an estimate.
bool EventNear(BodyQueryContext& Context, int Body, double Longitude, double Latitude, double e, int Sign,
               double h0, bool crossing, double& t)
{
    for (int pass = 0; pass < RiseSetPasses; ++pass) {
        double hour;
        if (!EventHour(Context, Body, Longitude, Latitude, e, Sign, h0, hour)) return false;
        const double jd0 = std::floor(e * 36525.0 + 2415020.0 - 0.5) + 0.5; // 0h of e's date
        double c = (jd0 - 2415020.0) / 36525.0 + hour / 24 * OneDayJC;
        if (c - e > OneDayJC / 2)
            c -= OneDayJC;
        else if (e - c > OneDayJC / 2)
            c += OneDayJC;
        const bool settled = std::fabs(c - e) < OneDayJC / 864000;
        e = c;
        if (settled) break;
    }
    if (!std::isfinite(e)) return false;
    t = crossing ? AltitudeCrossing(Context, Body, Longitude, Latitude, e, h0) : e;
    return true;
}

constexpr int ScanStepsPerDay = 96;

// Where the passes find no event because the body reaches the altitude only briefly (near the polar
// circles): the altitude sampled every quarter of an hour from From to To, and the last rising
// (Sign -1) or the first setting (+1) through h0 among the samples, refined on the altitude itself.
// False when there is none.
bool ScanForEvent(BodyQueryContext& Context, int Body, double Longitude, double Latitude, double From,
                  double To, int Sign, double h0, double& t)
{
    auto g = [&](double tk, double& value) {
        double ra, dec;
        if (!BodyEquatorial(Context, Body, Longitude, Latitude, tk, ra, dec)) return false;
        const double ramc = 15 * LocalSiderealTime(tk, Longitude);
        value =
            SinDeg(Latitude) * SinDeg(dec) + CosDeg(Latitude) * CosDeg(dec) * CosDeg(ramc - ra) - SinDeg(h0);
        return std::isfinite(value);
    };
    const int steps = static_cast<int>(std::ceil((To - From) / OneDayJC * ScanStepsPerDay));
    if (!(steps > 0) || steps > 4 * ScanStepsPerDay) return false;
    const double dt = (To - From) / steps;
    bool found = false;
    double a, b;
    if (!g(From, a)) return false;
    for (int k = 1; k <= steps; ++k) {
        const double tk = From + k * dt;
        if (!g(tk, b)) return false;
        if (Sign < 0 ? (a < 0 && b >= 0) : (a >= 0 && b < 0)) {
            t = AltitudeCrossing(Context, Body, Longitude, Latitude, tk - dt + dt * a / (a - b), h0);
            found = true;
            if (Sign > 0) return true;
        }
        a = b;
    }
    return found;
}

} // namespace

RiseSetSettings ProgramRiseSetSettings()
{
    RiseSetSettings s;
    s.AlgorithmKind = Rising_Algorithm_Kind;
    s.Refraction = Rising_Algorithm_Use_Refraction;
    s.HoursDivision = PlanetaryHoursDivision;
    return s;
}

RiseSetResult RiseSet(BodyQueryContext& Context, const RiseSetSettings& Settings, int Body, double Longitude,
                      double Latitude, double T)
{
    RiseSetResult result;
    if (Body != 0 && Body != 1) return result;
    if (!std::isfinite(T) || !std::isfinite(Longitude) || !std::isfinite(Latitude)) return result;

    // The altitude of the event: 0 for the geometric centre, lowered by the refraction and the
    // semidiameter and, for the Moon seen from the Earth's centre, raised by its parallax. The
    // passes look for the moments at that altitude, so that a day on which the body reaches the
    // horizon but not the altitude (or the altitude but not the horizon) is taken as the altitude
    // says.
    const bool limb = Settings.AlgorithmKind == 1;
    const bool refined = limb || Settings.Refraction;
    double h0 = 0;
    if (refined) {
        if (limb) h0 -= 0.26666;
        if (Settings.Refraction) h0 -= 0.58333;
        if (Body == 1 && !Context.Options.Chart.Paralaks_Detect) h0 += 0.96666;
    }
    auto near = [&](double e, int sign, double& t) {
        return EventNear(Context, Body, Longitude, Latitude, e, sign, h0, refined, t);
    };

    // The last rising at or before T. The event nearest T may come after it (the Moon rises 50
    // minutes later each day: the day of an event close to T's hour was easily taken wrong), or lie
    // more than a day before it; the neighbouring days decide. Where the passes find none (the body
    // reaches the altitude only briefly, near the polar circles), the altitude itself is followed over
    // the 24 hours before T.
    auto lastRising = [&](double& r) {
        double x, other;
        if (!near(T, -1, x)) return false;
        if (x > T) {
            if (!near(x - OneDayJC, -1, other) || other > T) return false;
            x = other;
        }
        if (near(x + OneDayJC, -1, other) && other <= T && other > x + OneDayJC / 4) x = other;
        r = x;
        return true;
    };
    double rise = EmptyValue;
    if (!lastRising(rise) && !ScanForEvent(Context, Body, Longitude, Latitude, T - OneDayJC, T, -1, h0, rise))
        return result;
    result.Rise = rise;

    // The first setting after it, within a day (none: the body stays up, the setting is empty).
    auto firstSetting = [&](double& s) {
        double x, other;
        if (!near(rise + OneDayJC / 2, +1, x)) return false;
        if (x <= rise) {
            if (!near(x + OneDayJC, +1, other) || other <= rise) return false;
            x = other;
        }
        if (near(x - OneDayJC, +1, other) && other > rise && other < x - OneDayJC / 4) x = other;
        s = x;
        return true;
    };
    double set = EmptyValue;
    if (firstSetting(set) ||
        ScanForEvent(Context, Body, Longitude, Latitude, rise, rise + OneDayJC, +1, h0, set))
        result.Set = set;
    return result;
}

RiseSetResult RiseSet(int Body, double Longitude, double Latitude, double T)
{
    BodyQueryContext context(ProgramChartComputeOptions(), ScratchChart());
    return RiseSet(context, ProgramRiseSetSettings(), Body, Longitude, Latitude, T);
}

double SolarNoon(BodyQueryContext& Context, int Mode, double Longitude, double T0)
{
    double t = T0;
    for (int pass = 0; pass < NoonPasses; ++pass) {
        const double sun = BodyValueAt(Context, 0, 0, 0, Longitude, t);
        if (IsEmptyValue(sun) || !std::isfinite(sun)) return EmptyValue;
        const double mc = MidheavenLongitude(false, Longitude, t) + (Mode == 1 ? 180 : 0);
        t -= SignedAngleDifference(sun, mc) * OneDayJC / 360;
    }
    return t;
}

double SolarNoon(int Mode, double Longitude, double T0)
{
    BodyQueryContext context(ProgramChartComputeOptions(), ScratchChart());
    return SolarNoon(context, Mode, Longitude, T0);
}

namespace {

struct DayFrame
{
    double Rise = 0, Set = 0, NextRise = 0;
    int RulerPosition = 1; // 1..7 in the Chaldean order
};

bool FrameOfDay(BodyQueryContext& Context, const RiseSetSettings& Settings, double Longitude, double Latitude,
                double T, DayFrame& f)
{
    const RiseSetResult day = RiseSet(Context, Settings, 0, Longitude, Latitude, T);
    if (IsEmptyValue(day.Rise) || IsEmptyValue(day.Set)) return false;
    const RiseSetResult next = RiseSet(Context, Settings, 0, Longitude, Latitude, day.Rise + 1.3 * OneDayJC);
    if (IsEmptyValue(next.Rise) || !(next.Rise > day.Set) || !(day.Set > day.Rise)) return false;
    f.Rise = day.Rise;
    f.Set = day.Set;
    f.NextRise = next.Rise;

    // Weekday counted from Sunday 1960-01-03 at the place's noon-opposite hour.
    const double base = JulianCenturies1900(1960, 1, 3, AngleMod(24, Longitude / 15 + 12));
    long long d = static_cast<long long>(std::trunc((next.Rise + 1400000 * OneDayJC - base) / OneDayJC));
    if (Longitude / 15 + 12 > 12 && Latitude < 0) ++d;
    if (Longitude < -15) --d;
    const int ruler = WeekdayRulers[static_cast<std::size_t>((d % 7 + 7) % 7)];
    for (int k = 0; k < 7; ++k)
        if (ChaldeanOrder[k] == ruler) f.RulerPosition = k + 1;
    return true;
}

std::uint8_t HourRuler(int Position, int h)
{
    return ChaldeanOrder[static_cast<std::size_t>((Position + h - 2) % 7)];
}

// Starts of the 24 hours by the division option.
void HourStarts(BodyQueryContext& Context, const RiseSetSettings& Settings, double Longitude,
                const DayFrame& f, std::array<double, 24>& starts)
{
    if (Settings.HoursDivision == 1) {
        double noon = SolarNoon(Context, 0, Longitude, f.Rise + OneDayJC / 4);
        double midnight = SolarNoon(Context, 1, Longitude, f.Set + OneDayJC / 4);
        if (IsEmptyValue(noon)) noon = (f.Rise + f.Set) / 2;
        if (IsEmptyValue(midnight)) midnight = (f.Set + f.NextRise) / 2;
        const double edges[5] = {f.Rise, noon, f.Set, midnight, f.NextRise};
        for (int h = 1; h <= 24; ++h) {
            const int q = (h - 1) / 6;
            starts[h - 1] = edges[q] + (edges[q + 1] - edges[q]) * ((h - 1) % 6) / 6;
        }
        return;
    }
    for (int h = 1; h <= 12; ++h)
        starts[h - 1] = f.Rise + (f.Set - f.Rise) * (h - 1) / 12;
    for (int h = 13; h <= 24; ++h)
        starts[h - 1] = f.Set + (f.NextRise - f.Set) * (h - 13) / 12;
}

} // namespace

PlanetaryHoursResult ComputePlanetaryHours(BodyQueryContext& Context, const RiseSetSettings& Settings,
                                           double Longitude, double Latitude, double T)
{
    PlanetaryHoursResult result;
    DayFrame f;
    if (!FrameOfDay(Context, Settings, Longitude, Latitude, T, f)) return result;
    std::array<double, 24> starts{};
    HourStarts(Context, Settings, Longitude, f, starts);
    for (int h = 1; h <= 24; ++h) {
        result.Hours[h - 1].Ruler = HourRuler(f.RulerPosition, h);
        result.Hours[h - 1].Start = starts[h - 1];
    }
    result.NextSunrise = f.NextRise;
    for (int h = 1; h <= 24; ++h) {
        const double end = h < 24 ? starts[h] : f.NextRise;
        if (starts[h - 1] <= T && T < end) {
            result.Current = h;
            break;
        }
    }
    result.Ok = true;
    return result;
}

PlanetaryHoursResult ComputePlanetaryHours(double Longitude, double Latitude, double T)
{
    BodyQueryContext context(ProgramChartComputeOptions(), ScratchChart());
    return ComputePlanetaryHours(context, ProgramRiseSetSettings(), Longitude, Latitude, T);
}

void PlanetaryHoursSeries(BodyQueryContext& Context, const RiseSetSettings& Settings,
                          TOrvuDoubleAndIntList& List, int N, double Longitude, double Latitude, double T1,
                          double T2)
{
    List.Clear();
    // A moment beyond the accepted years at either end (the empty value 1e10 among them) is no range:
    // the day loop would run for ages, or for ever once adding a day no longer changes the moment.
    if (N <= 0 || !UsableMoment(T1) || !UsableMoment(T2)) return;
    double t = T1 - OneDayJC;
    double lastRise = -1e300;
    while (t < T2) {
        DayFrame f;
        if (!FrameOfDay(Context, Settings, Longitude, Latitude, t, f)) {
            t += OneDayJC;
            continue;
        }
        // A running moment still inside a day already listed moves on without listing it again.
        if (f.Rise <= lastRise + OneDayJC / 2) {
            t += OneDayJC / 6;
            continue;
        }
        lastRise = f.Rise;
        double last = f.Rise;
        if (N == 24) {
            std::array<double, 24> starts{};
            HourStarts(Context, Settings, Longitude, f, starts);
            for (int h = 1; h <= 24; ++h)
                List.Add(starts[h - 1], HourRuler(f.RulerPosition, h), 0);
            last = starts[23];
        } else {
            const int dayParts = N / 2, nightParts = N - N / 2;
            for (int m = 1; m <= N; ++m) {
                const double start = m <= dayParts
                                         ? f.Rise + (f.Set - f.Rise) * (m - 1) / dayParts
                                         : f.Set + (f.NextRise - f.Set) * (m - 1 - dayParts) / nightParts;
                List.Add(start, HourRuler(f.RulerPosition, m), 0);
                last = start;
            }
        }
        t = std::max(t, last + OneDayJC / 3);
    }
}

void PlanetaryHoursSeries(TOrvuDoubleAndIntList& List, int N, double Longitude, double Latitude, double T1,
                          double T2)
{
    BodyQueryContext context(ProgramChartComputeOptions(), ScratchChart());
    PlanetaryHoursSeries(context, ProgramRiseSetSettings(), List, N, Longitude, Latitude, T1, T2);
}

} // namespace qv
