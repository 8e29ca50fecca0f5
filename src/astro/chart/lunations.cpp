#include "astro/chart/lunations.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/place_angles.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "astro/chart/body_positions.hpp"
#include "core/base/astro_math.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/text/dms.hpp"
#include "core/time/moment_range.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double kHour = OneDayT / 24;
constexpr double kLunation = 29.530588 * OneDayT;

// The searches below decide as the straightforward tests would, computing the positions only where
// a decision depends on them. Their bounds are measured and taken with wide margins: between two
// exact places 2.9 hours apart the Sun and the Moon leave a straight line by less than 0.001 degree
// (kInterpolationError); the Moon's latitude at a new moon is estimated from its lunation's mean
// arguments to within 0.14 degree around 1900..2100, more far from it (LatitudeEstimateError); the
// conjunction lies within 0.17 hour of its approximate moment there, more far from it
// (ConjunctionApproxError).
constexpr double kInterpolationError = 0.01;

double LatitudeEstimateError(double T)
{
    return 0.5 + 0.0007 * (T - 1) * (T - 1);
}

double ConjunctionApproxError(double T)
{
    return (1 + 0.02 * (T - 1) * (T - 1)) * kHour;
}

double Elongation(double T, const TChartOptions& o)
{
    const SunPlace sun = SunPosition(T, o);
    const MoonPlace moon = MoonPosition(T, o, &sun);
    return SignedAngleDifference(sun.Lon, moon.Lon);
}

double CrossingNear(double T, double half, const TChartOptions& o)
{
    double e1 = Elongation(T - half, o), e2 = Elongation(T + half, o);
    if (e1 == e2) return T;
    return static_cast<double>(LinearInterp(T - half, T + half, e1, e2, 0.0));
}

// The lunation of NewMoonApprox with the mean arguments at its moment.
struct Lunation
{
    double T = 0;                // NewMoonApprox
    double F = 0, M1 = 0, D = 0; // the Moon's argument of latitude and anomaly, the elongation (degrees)
};

Lunation LunationAt(int k, double T)
{
    double n = T / (365.2558 * OneDayT) * 12.3685;
    if (n < 0) n -= 1;
    double K = std::trunc(n) + 1 + k;
    double t = K / 1236.85, t2 = t * t, t3 = t2 * t;
    double M = 359.2242 + 29.10535608 * K - 0.0000333 * t2 - 0.00000347 * t3;
    double M1 = 306.0253 + 385.81691806 * K + 0.0107306 * t2 + 0.00001236 * t3;
    double F = 21.2964 + 390.67050646 * K - 0.0016528 * t2 - 0.00000239 * t3;
    double mean = 2415020.75933 + 29.53058868 * K + 0.0001178 * T * T - 0.000000155 * T * T * T +
                  0.00033 * SinDeg(166.56 + 132.87 * T - 0.009173 * T * T);
    double jd = 2415020.75933 + 29.53058868 * K + 0.0001178 * T * T - 0.000000155 * T * T * T +
                0.00033 * SinDeg(166.56 + 132.87 * T - 0.009173 * T * T) +
                (0.1734 - 0.000393 * t) * SinDeg(M) + 0.0021 * SinDeg(2 * M) - 0.4068 * SinDeg(M1) +
                0.0161 * SinDeg(2 * M1) - 0.0004 * SinDeg(3 * M1) + 0.0104 * SinDeg(2 * F) -
                0.0051 * SinDeg(M + M1) - 0.0074 * SinDeg(M - M1) + 0.0004 * SinDeg(2 * F + M) -
                0.0004 * SinDeg(2 * F - M) - 0.0006 * SinDeg(2 * F + M1) + 0.0010 * SinDeg(2 * F - M1) +
                0.0005 * SinDeg(M + 2 * M1);
    Lunation l;
    l.T = (jd - 2415020) / 36525;
    // The arguments move on from the mean new moon to its corrected moment.
    const double days = jd - mean;
    l.F = F + 13.2293505 * days;
    l.M1 = M1 + 13.0649929 * days;
    l.D = 12.1907491 * days;
    return l;
}

// The Moon's latitude at the lunation from its largest terms.
double LatitudeEstimate(const Lunation& l)
{
    return 5.128122 * SinDeg(l.F) + 0.280602 * SinDeg(l.M1 + l.F) + 0.277693 * SinDeg(l.M1 - l.F) +
           0.173237 * SinDeg(2 * l.D - l.F);
}

struct Disc
{
    double sunLon, sunLat, sunSemi;
    double moonLon, moonLat, moonDist, moonSemi;
};

Disc DiscOf(const SunPlace& s, const MoonPlace& m)
{
    Disc d;
    d.sunLon = s.Lon;
    d.sunLat = s.Lat;
    d.sunSemi = 39877862.54110529 / (149587870.0 * s.Radius);
    d.moonLon = m.Lon;
    d.moonLat = m.Lat;
    d.moonDist = m.Dist;
    d.moonSemi = 99580.06479373707 / (149587870.0 * m.Dist);
    return d;
}

Disc DiscsAt(double T, const TChartOptions& o)
{
    const SunPlace s = SunPosition(T, o);
    return DiscOf(s, MoonPosition(T, o, &s));
}

double Separation(double dLon, double dLat)
{
    double c = CosDeg(std::fabs(dLon)) * CosDeg(std::fabs(dLat));
    return SafeArcCos(c) * kDegreesPerRadian;
}

// Obscured share of the Sun's disc in percent; 0 once the discs no longer meet the formula's range.
double ObscuredPercent(double s, double r)
{
    if (r <= 0 || s >= 2 * r) return 0;
    double q = r * r - s * s / 4;
    return 200 * (r * r * std::acos(s / (2 * r)) - (s / 2) * std::sqrt(q > 0 ? q : 0)) / (Pi * r * r);
}

// The test at one moment for a particular place, from the discs of that moment.
bool EclipseSeenAt(const Disc& d, double t, double phi, double longitude, const TChartOptions& o)
{
    double lon, lat;
    TopocentricParallax(d.moonLon, d.moonLat, phi, longitude, t, d.moonDist, lon, lat);
    double s = Separation(lon - d.sunLon, lat - d.sunLat);
    if (s >= d.sunSemi + d.moonSemi) return false;
    double ramc = 15 * LocalSiderealTime(t, longitude);
    double asc = AscendantOfRamc(ramc, TrueObliquity(t), phi);
    if (SignedAngleDifference(asc, d.sunLon) > 0) return false; // the Sun below the horizon
    return ObscuredPercent(s, d.sunSemi) >= o.Eclipse_Min_Percent;
}

// True when the point of the ecliptic at the Sun's longitude stays more than 0.05 degree below the
// horizon of the place from t0 to t1 (at most a few hours apart), so that the test's horizon
// condition (the Sun in houses 1 to 6: its longitude less than half a turn ahead of the Ascendant,
// which holds exactly for the ecliptic points below the horizon) passes over every moment between.
// The point's declination is taken at both ends, the hour angle over the whole span.
bool SunStaysBelowHorizon(double t0, double t1, double lon0, double lon1, double phi, double longitude)
{
    if (!std::isfinite(lon0) || !std::isfinite(lon1) || std::fabs(phi) > 89) return false;
    double ra[2], dec[2], h[2];
    const double t[2] = {t0, t1}, lon[2] = {lon0, lon1};
    for (int k = 0; k < 2; ++k) {
        EclipticPointToEquatorial(lon[k], 0, t[k], ra[k], dec[k]);
        h[k] = 15 * LocalSiderealTime(t[k], longitude) - ra[k];
    }
    // The hour angle grows by about 15 degrees an hour; a span that holds the upper meridian reaches
    // cos H = 1.
    double h1 = h[0] + AngleMod(360, h[1] - h[0]);
    double lo = AngleMod(360, h[0]), hi = lo + (h1 - h[0]);
    const double maxCos = hi >= 360 ? 1.0 : std::max(CosDeg(lo), CosDeg(hi));
    double highest = -1;
    for (double d : {std::min(dec[0], dec[1]) - 0.01, std::max(dec[0], dec[1]) + 0.01})
        highest = std::max(highest, SinDeg(phi) * SinDeg(d) + CosDeg(phi) * CosDeg(d) * maxCos);
    return highest < SinDeg(-0.05);
}

// The discs at fraction f between two exact ones, on straight lines.
Disc DiscBetween(const Disc& a, const Disc& b, double f)
{
    Disc d;
    d.sunLon = a.sunLon + SignedAngleDifference(a.sunLon, b.sunLon) * f;
    d.sunLat = a.sunLat + (b.sunLat - a.sunLat) * f;
    d.sunSemi = a.sunSemi + (b.sunSemi - a.sunSemi) * f;
    d.moonLon = a.moonLon + SignedAngleDifference(a.moonLon, b.moonLon) * f;
    d.moonLat = a.moonLat + (b.moonLat - a.moonLat) * f;
    d.moonDist = a.moonDist + (b.moonDist - a.moonDist) * f;
    d.moonSemi = a.moonSemi + (b.moonSemi - a.moonSemi) * f;
    return d;
}

// 2N + 1 moments from m - 1.45 h to m + 1.45 h, the Moon corrected by the parallax of the place: an
// eclipse when the discs overlap, the Sun is above the horizon and the obscured share reaches the
// minimum. The discs at the two ends are computed exactly and the others placed on straight lines
// between them; a moment is passed over when that settles it with room to spare (the topocentric
// discs clearly apart, or the Sun clearly below the horizon), and computed exactly otherwise.
bool EclipseTestForPlace(double m, const TChartRecord& chart, const TChartOptions& o)
{
    const double phi = DmsToDecimal(chart.Latitude), longitude = DmsToDecimal(chart.Longitude);
    const int N = o.Eclipse_Min_Percent > 94 ? 18 : 9;
    auto momentAt = [&](int i) { return m - 1.45 * kHour + 2.9 * kHour * i / (2 * N); };
    const double t0 = momentAt(0), t1 = momentAt(2 * N);
    const SunPlace sun0 = SunPosition(t0, o), sun1 = SunPosition(t1, o);
    if (SunStaysBelowHorizon(t0, t1, sun0.Lon, sun1.Lon, phi, longitude)) return false;
    const Disc first = DiscOf(sun0, MoonPosition(t0, o, &sun0)),
               last = DiscOf(sun1, MoonPosition(t1, o, &sun1));
    const double e = kInterpolationError;
    // One geocentric closest approach: the Moon's parallax moves it by at most asin(sin p / (1 - sin p))
    // from its geocentric place, so the topocentric separation, which is at least the larger of the
    // longitude and latitude differences, cannot fall below the geocentric differences less that.
    {
        const double sp = SinDeg(0.00244277 / std::min(first.moonDist, last.moonDist));
        const double shift = std::asin(sp / (1 - sp)) * kDegreesPerRadian * 1.01 + e;
        const double reach = std::max(first.sunSemi + first.moonSemi, last.sunSemi + last.moonSemi) + 2 * e;
        bool apart = true;
        for (int i = 0; i <= 2 * N && apart; ++i) {
            const Disc d = DiscBetween(first, last, static_cast<double>(i) / (2 * N));
            const double dLon = std::fabs(SignedAngleDifference(d.sunLon, d.moonLon)) - shift;
            const double dLat = std::fabs(d.moonLat - d.sunLat) - shift;
            apart = std::max(dLon, dLat) > reach;
        }
        if (apart) return false;
    }
    for (int i = 0; i <= 2 * N; ++i) {
        const double t = momentAt(i);
        if (i == 0 || i == 2 * N) {
            if (EclipseSeenAt(i == 0 ? first : last, t, phi, longitude, o)) return true;
            continue;
        }
        const Disc d = DiscBetween(first, last, static_cast<double>(i) / (2 * N));
        double lon, lat;
        TopocentricParallax(d.moonLon, d.moonLat, phi, longitude, t, d.moonDist, lon, lat);
        if (Separation(lon - d.sunLon, lat - d.sunLat) >= d.sunSemi + d.moonSemi + 3 * e) continue;
        const double asc = AscendantOfRamc(15 * LocalSiderealTime(t, longitude), TrueObliquity(t), phi);
        const double below = SignedAngleDifference(asc, d.sunLon);
        if (below > e && below < 180 - e) continue;
        if (EclipseSeenAt(DiscsAt(t, o), t, phi, longitude, o)) return true;
    }
    return false;
}

bool EclipseTestAnywhere(double m, const TChartOptions& o)
{
    const int N = o.Eclipse_Min_Percent > 94 ? 160 : 80;
    Disc d = DiscsAt(m, o);
    const double sumSemi = d.sunSemi + d.moonSemi;
    const double larger = std::max(d.sunSemi, d.moonSemi), smaller = std::min(d.sunSemi, d.moonSemi);
    const ParallaxBody moon = ParallaxBodyAt(d.moonLon, d.moonLat, m, d.moonDist);
    for (int i = 0; i <= N; ++i) {
        double longitude = 180.0 * i / (N + 1);
        const double theta = 15 * LocalSiderealTime(m, longitude);
        for (int j = 0; j <= N; ++j) {
            double phi = -90.0 + 180.0 * j / (N + 1);
            double lon, lat;
            TopocentricParallaxFor(moon, phi, theta, lon, lat);
            double s = Separation(lon - d.sunLon, lat - d.sunLat);
            if (s > 2.5) return false;
            if (s >= sumSemi) continue;
            double p = ObscuredPercent(s, d.sunSemi);
            if (p < o.Eclipse_Min_Percent) continue;
            int kind;
            if (p < 95)
                kind = 2;
            else if (larger < 1.008 * smaller)
                kind = 3;
            else
                kind = d.moonSemi > d.sunSemi ? 0 : 1;
            if (o.Eclipse_Kinds & (1u << kind)) return true;
        }
    }
    return false;
}

// SolarEclipseAt for a lunation, the new moons whose Moon is certainly too far from the ecliptic
// passed over without computing it.
bool SolarEclipseAtLunation(const Lunation& l, const TChartRecord& chart, const TChartOptions& o)
{
    if (std::fabs(LatitudeEstimate(l)) > 2.0 + LatitudeEstimateError(l.T)) return false;
    return SolarEclipseAt(l.T, chart, o);
}

// The refined conjunction of a candidate, refined further where the two steps of ConjunctionRefine
// leave more than 0.001 degree of elongation (only far from 1900, where the approximate new moon
// may lie days away); the Moon's longitude there.
NewMoonResult RefinedNewMoon(double approx, const TChartOptions& o)
{
    double c = ConjunctionRefine(approx, o);
    for (int round = 0;; ++round) {
        const SunPlace sun = SunPosition(c, o);
        const MoonPlace moon = MoonPosition(c, o, &sun);
        if (round == 4 || !(std::fabs(SignedAngleDifference(sun.Lon, moon.Lon)) > 0.001)) {
            NewMoonResult r;
            r.T = c;
            r.Lon = IsEmptyValue(moon.Lon) ? moon.Lon : AngleMod(360, moon.Lon);
            return r;
        }
        c = CrossingNear(c, kHour / 5, o);
    }
}

} // namespace

double NewMoonApprox(int k, double T)
{
    return LunationAt(k, T).T;
}

bool EclipseImpossibleAt(int k, double T)
{
    const Lunation l = LunationAt(k, T);
    return std::fabs(LatitudeEstimate(l)) > 2.0 + LatitudeEstimateError(l.T);
}

bool SolarEclipseSeenAt(double t, const TChartRecord& chart, const TChartOptions& o)
{
    return EclipseSeenAt(DiscsAt(t, o), t, DmsToDecimal(chart.Latitude), DmsToDecimal(chart.Longitude), o);
}

double ConjunctionRefine(double T, const TChartOptions& o)
{
    double t = CrossingNear(T, kHour, o);
    return CrossingNear(t, kHour / 5, o); // once more, 12 minutes either side
}

NewMoonResult PrenatalNewMoon(double T, const TChartOptions& o)
{
    NewMoonResult r;
    r.T = r.Lon = EmptyValue;
    if (!UsableMoment(T)) return r;
    // The candidates are the conjunctions of lunations k - 2 .. k + 1 around T: the first within two
    // hours of T, else the one with c <= T < the next. The mean lunation of NewMoonApprox drifts away
    // from T over the millennia (by more than a lunation before about 230 BC and after AD 5395), so
    // k moves on by whole lunations until the candidates hold T. A candidate is refined only where
    // its approximate moment cannot settle a decision.
    const double E = ConjunctionApproxError(T);
    int shift = 0;
    const double a = NewMoonApprox(-1, T);
    if (std::isfinite(a) && std::fabs(T - a) > kLunation)
        shift = static_cast<int>(std::floor((T - a) / kLunation));
    for (int round = 0; round < 8; ++round) {
        double approx[4], refined[4];
        bool done[4] = {false, false, false, false};
        for (int k = -2; k <= 1; ++k)
            approx[k + 2] = NewMoonApprox(k + shift, T);
        auto c = [&](int i) {
            if (!done[i]) {
                refined[i] = ConjunctionRefine(approx[i], o);
                done[i] = true;
            }
            return refined[i];
        };
        int pick = -1;
        for (int i = 0; i < 4 && pick < 0; ++i)
            if (std::fabs(approx[i] - T) <= NewMoonWindow + E && std::fabs(c(i) - T) <= NewMoonWindow)
                pick = i;
        // c(i) <= T, settled by the approximate moment where it lies clear of T.
        auto atOrBefore = [&](int i) {
            if (approx[i] + E < T) return true;
            if (approx[i] - E > T) return false;
            return c(i) <= T;
        };
        for (int i = 0; i < 3 && pick < 0; ++i)
            if (atOrBefore(i) && !atOrBefore(i + 1)) pick = i;
        if (pick >= 0) return RefinedNewMoon(approx[pick], o);
        if (!(std::isfinite(approx[0]) && std::isfinite(approx[3]))) break;
        shift += T < c(0) ? -2 : 2;
    }
    return r;
}

bool SolarEclipseAt(double m, const TChartRecord& chart, const TChartOptions& o)
{
    // No solar eclipse is possible while the Moon is farther from the ecliptic than its parallax and
    // both semidiameters allow (about 1.6 degrees): a cheap test that spares the full one.
    const MoonPlace moon = MoonPosition(m, o);
    if (!(std::fabs(moon.Lat) <= 2.0)) return false;
    // Nor is one where the Moon stays farther from the ecliptic than its parallax can bring it to the
    // Sun's disc from any place, over the window of the test for a place (its latitude changes by
    // less than 0.07 degree an hour; the Sun's latitude stays below 0.001 degree and its semidiameter
    // below 0.272 degree).
    {
        const double sp = SinDeg(0.00244277 / moon.Dist);
        const double shift = std::asin(sp / (1 - sp)) * kDegreesPerRadian * 1.01;
        const double moonSemi = 99580.06479373707 / (149587870.0 * moon.Dist) * 1.001;
        const double drift = o.Eclipse_Place_Mode == EclipseAnywhere ? 0 : 1.5 * 0.07;
        if (std::fabs(moon.Lat) - drift - 0.001 - shift > 0.272 + moonSemi + kInterpolationError)
            return false;
    }
    return o.Eclipse_Place_Mode == EclipseAnywhere ? EclipseTestAnywhere(m, o)
                                                   : EclipseTestForPlace(m, chart, o);
}

EclipseSearchResult EclipseSearch(double T, const TChartRecord& chart, const TChartOptions& o)
{
    EclipseSearchResult r;
    if (!UsableMoment(T)) return r;
    const int L = o.Eclipse_Place_Mode == EclipseAnywhere ? 200 : 5000;
    // Lunations 0 and -1 are tested by both searches; their answers are kept.
    int known[2] = {-1, -1};
    auto eclipse = [&](int k) {
        if ((k == 0 || k == -1) && known[k + 1] >= 0) return known[k + 1] == 1;
        const bool e = SolarEclipseAtLunation(LunationAt(k, T), chart, o);
        if (k == 0 || k == -1) known[k + 1] = e ? 1 : 0;
        return e;
    };
    // A conjunction whose approximate moment lies clear of T is on its side of T unrefined.
    const double E = ConjunctionApproxError(T);
    for (int k = 0; k > -(L + 1); --k) {
        if (!eclipse(k)) continue;
        const double a = NewMoonApprox(k, T);
        if (a - E > T) continue;
        double c = ConjunctionRefine(a, o);
        if (c <= T) {
            r.PrevT = c;
            r.PrevLon = LuminaryLongitudeAt(true, c, o);
            break;
        }
    }
    for (int k = -1; k < L + 1; ++k) {
        if (!eclipse(k)) continue;
        const double a = NewMoonApprox(k, T);
        if (a + E < T) continue;
        double c = ConjunctionRefine(a, o);
        if (c >= T) {
            r.NextT = c;
            r.NextLon = LuminaryLongitudeAt(true, c, o);
            break;
        }
    }
    return r;
}

} // namespace qv
