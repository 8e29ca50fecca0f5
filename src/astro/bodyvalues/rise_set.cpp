#include "astro/bodyvalues/rise_set.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "astro/bodyvalues/body_values.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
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
bool BodyEquatorial(int Body, double Longitude, double Latitude, double t, double& ra, double& dec)
{
    double lon, lat;
    BodyLonLatAt(Body, Latitude, Longitude, t, lon, lat);
    if (IsEmptyValue(lon) || IsEmptyValue(lat) || !std::isfinite(lon) || !std::isfinite(lat)) return false;
    EclipticToEquatorial(lon, lat, t, ra, dec);
    return std::isfinite(ra) && std::isfinite(dec);
}

// Universal hour 0..24 of the rising (Sign -1) or setting (+1) for the body's place at t; false when
// the body stays above or below the horizon all day.
bool EventHour(int Body, double Longitude, double Latitude, double t, int Sign, double& hour)
{
    double ra, dec;
    if (!BodyEquatorial(Body, Longitude, Latitude, t, ra, dec)) return false;
    const double cosH = -SinDeg(Latitude) * SinDeg(dec) / (CosDeg(Latitude) * CosDeg(dec));
    if (!std::isfinite(cosH) || cosH < -1 || cosH > 1) return false;
    const double H = std::acos(cosH) * kDegreesPerRadian;
    hour = AngleMod(24, ra / 15 - 24 * GreenwichSiderealRevolutions(t) - Longitude / 15 + Sign * H / 15);
    return std::isfinite(hour);
}

// The moment near t at which the body's altitude is h0: the linear step over 4 minutes, repeated from
// its result until it moves the moment by less than a hundredth of a second (one step alone stops
// short where the altitude changes slowly, up to two minutes at 64 degrees). The crossing is looked
// for within an hour of the geometric event; t itself when there is none.
double AltitudeCrossing(int Body, double Longitude, double Latitude, double t, double h0)
{
    const double dt = OneDayJC / 360;
    const double tolerance = OneDayJC / 86400 / 100;
    auto f = [&](double tk, double& value) {
        double ra, dec;
        if (!BodyEquatorial(Body, Longitude, Latitude, tk, ra, dec)) return false;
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

} // namespace

RiseSetResult RiseSet(int Body, double Longitude, double Latitude, double T)
{
    RiseSetResult result;
    if (Body != 0 && Body != 1) return result;
    if (!std::isfinite(T) || !std::isfinite(Longitude) || !std::isfinite(Latitude)) return result;
    // T's calendar date (universal time) and its hour.
    const double jd = T * 36525.0 + 2415020.0;
    const double jd0 = std::floor(jd - 0.5) + 0.5;
    const double t0 = (jd0 - 2415020.0) / 36525.0;
    const double hourT = (jd - jd0) * 24;

    double rise = T, set = T;
    for (int pass = 0; pass < RiseSetPasses; ++pass) {
        double hr, hs;
        if (!EventHour(Body, Longitude, Latitude, rise, -1, hr)) return result;
        if (!EventHour(Body, Longitude, Latitude, set, +1, hs)) return result;
        rise = t0 + hr / 24 * OneDayJC;
        if (hr > hourT) rise -= OneDayJC;
        set = t0 + hs / 24 * OneDayJC;
        if (hs > hourT) set -= OneDayJC;
        if (set <= rise) set += OneDayJC;
    }
    const bool limb = Rising_Algorithm_Kind == 1;
    if (limb || Rising_Algorithm_Use_Refraction) {
        double h0 = 0;
        if (limb) h0 -= 0.26666;
        if (Rising_Algorithm_Use_Refraction) h0 -= 0.58333;
        if (Body == 1 && !ChartOptions.Paralaks_Detect) h0 += 0.96666;
        rise = AltitudeCrossing(Body, Longitude, Latitude, rise, h0);
        set = AltitudeCrossing(Body, Longitude, Latitude, set, h0);
    }
    result.Rise = rise;
    result.Set = set;
    return result;
}

double SolarNoon(int Mode, double Longitude, double T0)
{
    double t = T0;
    for (int pass = 0; pass < NoonPasses; ++pass) {
        const double sun = BodyValueAt(0, 0, 0, Longitude, t);
        if (IsEmptyValue(sun) || !std::isfinite(sun)) return EmptyValue;
        const double mc = MidheavenLongitude(false, Longitude, t) + (Mode == 1 ? 180 : 0);
        t -= SignedAngleDifference(sun, mc) * OneDayJC / 360;
    }
    return t;
}

namespace {

struct DayFrame
{
    double Rise = 0, Set = 0, NextRise = 0;
    int RulerPosition = 1; // 1..7 in the Chaldean order
};

bool FrameOfDay(double Longitude, double Latitude, double T, DayFrame& f)
{
    const RiseSetResult day = RiseSet(0, Longitude, Latitude, T);
    if (IsEmptyValue(day.Rise) || IsEmptyValue(day.Set)) return false;
    const RiseSetResult next = RiseSet(0, Longitude, Latitude, day.Rise + 1.3 * OneDayJC);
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
void HourStarts(double Longitude, const DayFrame& f, std::array<double, 24>& starts)
{
    if (PlanetaryHoursDivision == 1) {
        double noon = SolarNoon(0, Longitude, f.Rise + OneDayJC / 4);
        double midnight = SolarNoon(1, Longitude, f.Set + OneDayJC / 4);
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

PlanetaryHoursResult ComputePlanetaryHours(double Longitude, double Latitude, double T)
{
    PlanetaryHoursResult result;
    DayFrame f;
    if (!FrameOfDay(Longitude, Latitude, T, f)) return result;
    std::array<double, 24> starts{};
    HourStarts(Longitude, f, starts);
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

void PlanetaryHoursSeries(TOrvuDoubleAndIntList& List, int N, double Longitude, double Latitude, double T1,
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
        if (!FrameOfDay(Longitude, Latitude, t, f)) {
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
            HourStarts(Longitude, f, starts);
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

} // namespace qv
