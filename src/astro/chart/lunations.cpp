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

#include <cmath>

namespace qv {

namespace {

constexpr double kHour = ChartOneDay / 24;

double Elongation(double T, const TChartOptions& o)
{
    double sun = SunPosition(T, o).Lon;
    double moon = MoonPosition(T, o).Lon;
    return SignedAngleDifference(sun, moon);
}

double CrossingNear(double T, double half, const TChartOptions& o)
{
    double e1 = Elongation(T - half, o), e2 = Elongation(T + half, o);
    if (e1 == e2) return T;
    return static_cast<double>(LinearInterp(T - half, T + half, e1, e2, 0.0));
}

struct Disc
{
    double sunLon, sunLat, sunSemi;
    double moonLon, moonLat, moonDist, moonSemi;
};

Disc DiscsAt(double T, const TChartOptions& o)
{
    SunPlace s = SunPosition(T, o);
    MoonPlace m = MoonPosition(T, o);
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

// The Moon's topocentric place for an observer at (phi, longitude).
void TopoMoon(const Disc& d, double phi, double longitude, double T, double& lon, double& lat)
{
    TopocentricParallax(d.moonLon, d.moonLat, phi, longitude, T, d.moonDist, lon, lat);
}

bool EclipseTestForPlace(double m, const TChartRecord& chart, const TChartOptions& o)
{
    const double phi = DmsToDecimal(chart.Latitude), longitude = DmsToDecimal(chart.Longitude);
    const int N = o.Eclipse_Min_Percent > 94 ? 18 : 9;
    for (int i = 0; i <= 2 * N; ++i) {
        double t = m - 1.45 * kHour + 2.9 * kHour * i / (2 * N);
        Disc d = DiscsAt(t, o);
        double lon, lat;
        TopoMoon(d, phi, longitude, t, lon, lat);
        double s = Separation(lon - d.sunLon, lat - d.sunLat);
        if (s >= d.sunSemi + d.moonSemi) continue;
        double ramc = 15 * LocalSiderealTime(t, longitude);
        double asc = AscendantOfRamc(ramc, TrueObliquity(t), phi);
        if (SignedAngleDifference(asc, d.sunLon) > 0) continue; // the Sun below the horizon
        if (ObscuredPercent(s, d.sunSemi) >= o.Eclipse_Min_Percent) return true;
    }
    return false;
}

bool EclipseTestAnywhere(double m, const TChartOptions& o)
{
    const int N = o.Eclipse_Min_Percent > 94 ? 160 : 80;
    Disc d = DiscsAt(m, o);
    const double sumSemi = d.sunSemi + d.moonSemi;
    const double larger = std::max(d.sunSemi, d.moonSemi), smaller = std::min(d.sunSemi, d.moonSemi);
    for (int i = 0; i <= N; ++i) {
        double longitude = 180.0 * i / (N + 1);
        for (int j = 0; j <= N; ++j) {
            double phi = -90.0 + 180.0 * j / (N + 1);
            double lon, lat;
            TopoMoon(d, phi, longitude, m, lon, lat);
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

} // namespace

double NewMoonApprox(int k, double T)
{
    double n = T / (365.2558 * ChartOneDay) * 12.3685;
    if (n < 0) n -= 1;
    double K = std::trunc(n) + 1 + k;
    double t = K / 1236.85, t2 = t * t, t3 = t2 * t;
    double M = 359.2242 + 29.10535608 * K - 0.0000333 * t2 - 0.00000347 * t3;
    double M1 = 306.0253 + 385.81691806 * K + 0.0107306 * t2 + 0.00001236 * t3;
    double F = 21.2964 + 390.67050646 * K - 0.0016528 * t2 - 0.00000239 * t3;
    double jd = 2415020.75933 + 29.53058868 * K + 0.0001178 * T * T - 0.000000155 * T * T * T +
                0.00033 * SinDeg(166.56 + 132.87 * T - 0.009173 * T * T) +
                (0.1734 - 0.000393 * t) * SinDeg(M) + 0.0021 * SinDeg(2 * M) - 0.4068 * SinDeg(M1) +
                0.0161 * SinDeg(2 * M1) - 0.0004 * SinDeg(3 * M1) + 0.0104 * SinDeg(2 * F) -
                0.0051 * SinDeg(M + M1) - 0.0074 * SinDeg(M - M1) + 0.0004 * SinDeg(2 * F + M) -
                0.0004 * SinDeg(2 * F - M) - 0.0006 * SinDeg(2 * F + M1) + 0.0010 * SinDeg(2 * F - M1) +
                0.0005 * SinDeg(M + 2 * M1);
    return (jd - 2415020) / 36525;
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
    // The candidates are the conjunctions of lunations k - 2 .. k + 1 around T. The mean lunation of
    // NewMoonApprox drifts away from T over the millennia (by more than a lunation before about
    // 230 BC and after AD 5395), so k moves on by whole lunations until the candidates hold T.
    const double lunation = 29.530588 * ChartOneDay;
    int shift = 0;
    const double a = NewMoonApprox(-1, T);
    if (std::isfinite(a) && std::fabs(T - a) > lunation)
        shift = static_cast<int>(std::floor((T - a) / lunation));
    for (int round = 0; round < 8; ++round) {
        double c[4];
        for (int k = -2; k <= 1; ++k)
            c[k + 2] = ConjunctionRefine(NewMoonApprox(k + shift, T), o);
        for (double ck : c)
            if (std::fabs(ck - T) <= NewMoonWindow) {
                r.T = ck;
                r.Lon = LuminaryLongitudeAt(true, ck, o);
                return r;
            }
        for (int i = 0; i < 3; ++i)
            if (c[i] <= T && T < c[i + 1]) {
                r.T = c[i];
                r.Lon = LuminaryLongitudeAt(true, c[i], o);
                return r;
            }
        if (!(std::isfinite(c[0]) && std::isfinite(c[3]))) break;
        shift += T < c[0] ? -2 : 2;
    }
    return r;
}

bool SolarEclipseAt(double m, const TChartRecord& chart, const TChartOptions& o)
{
    // No solar eclipse is possible while the Moon is farther from the ecliptic than its parallax and
    // both semidiameters allow (about 1.6 degrees): a cheap test that spares the full one.
    {
        double lat = MoonPosition(m, o).Lat;
        if (std::fabs(lat) > 2.0) return false;
    }
    return o.Eclipse_Place_Mode == EclipseAnywhere ? EclipseTestAnywhere(m, o)
                                                   : EclipseTestForPlace(m, chart, o);
}

EclipseSearchResult EclipseSearch(double T, const TChartRecord& chart, const TChartOptions& o)
{
    EclipseSearchResult r;
    if (!UsableMoment(T)) return r;
    const int L = o.Eclipse_Place_Mode == EclipseAnywhere ? 200 : 5000;
    for (int k = 0; k > -(L + 1); --k) {
        double m = NewMoonApprox(k, T);
        if (!SolarEclipseAt(m, chart, o)) continue;
        double c = ConjunctionRefine(m, o);
        if (c <= T) {
            r.PrevT = c;
            r.PrevLon = LuminaryLongitudeAt(true, c, o);
            break;
        }
    }
    for (int k = -1; k < L + 1; ++k) {
        double m = NewMoonApprox(k, T);
        if (!SolarEclipseAt(m, chart, o)) continue;
        double c = ConjunctionRefine(m, o);
        if (c >= T) {
            r.NextT = c;
            r.NextLon = LuminaryLongitudeAt(true, c, o);
            break;
        }
    }
    return r;
}

} // namespace qv
