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
#include <vector>

namespace qv {

namespace {

constexpr double kHour = OneDayT / 24;
constexpr double kLunation = 29.530588 * OneDayT;

// The searches below decide as the straightforward tests would, computing the positions only where
// a decision depends on them. Their bounds are measured and taken with wide margins: between two
// exact places 2.9 hours apart the Sun and the Moon leave a straight line by less than 0.001 degree
// (kInterpolationError), as they do up to 0.66 hour beyond two places two hours apart; the Moon's
// latitude at a new moon is estimated from its lunation's mean arguments to within 0.14 degree
// around 1900..2100, more far from it (LatitudeEstimateError, at NewMoonApprox's moment;
// ConjunctionLatitudeError, at the true conjunction); the conjunction lies within 0.17 hour of its
// approximate moment there, more far from it (ConjunctionApproxError, NearApproxBound); a quick
// estimate of the Sun's longitude lies within 0.05 degree of the Sun theory's over 500..3500
// (SunLongitudeEstimate). The tests of the eclipse search check them over the accepted years.
constexpr double kInterpolationError = 0.01;

double LatitudeEstimateError(double T)
{
    return 0.5 + 0.0007 * (T - 1) * (T - 1);
}

double ConjunctionApproxError(double T)
{
    return (1 + 0.02 * (T - 1) * (T - 1)) * kHour;
}

// The same bound, measured again closer: within 0.06 hour over 1800..2000, 0.17 around 2200, 1.25
// around 3000 and 125 hours at the ends of the accepted years (the refined conjunction against
// NewMoonApprox).
double NearApproxBound(double T)
{
    return (0.15 + 0.0125 * (T - 1) * (T - 1) + 0.05 * std::fabs(T - 1)) * kHour;
}

// The Moon's latitude at the true conjunction (not at the approximate moment, which drifts by days
// far from 1900) from the same estimate: measured within 0.12 degree around 1900..2100, 0.49 at the
// ends of the accepted years.
double ConjunctionLatitudeError(double T)
{
    return 0.2 + 0.00003 * (T - 1) * (T - 1);
}

// The Moon's parallax moves it by at most this much from its geocentric place (degrees), at the
// distance dist (AU).
double ParallaxReach(double dist)
{
    const double sp = SinDeg(0.00244277 / dist);
    return std::asin(sp / (1 - sp)) * kDegreesPerRadian * 1.01;
}

// The Moon's distance stays within these bounds (AU) at every new moon, the parallax within the
// bounds of its sine.
constexpr double kMoonNearest = 0.00237, kMoonFarthest = 0.00273;

// The largest latitude of the Moon, at the moment the eclipse test is made for, that SolarEclipseAt
// lets through to the test proper (see there): beyond it, no eclipse.
double EclipseLatitudeLimit(bool anywhere)
{
    const double moonSemi = 99580.06479373707 / (149587870.0 * kMoonNearest) * 1.001;
    return (anywhere ? 0 : 1.5 * 0.07) + 0.001 + ParallaxReach(kMoonNearest) + 0.272 + moonSemi +
           kInterpolationError;
}

// The places of the Sun and the Moon at the two moments of one step of CrossingNear.
struct CrossingPlaces
{
    double T[2];
    SunPlace Sun[2];
    MoonPlace Moon[2];
};

// The step of ConjunctionRefine from T: where the elongation crosses zero on the straight line
// through its values at T - half and T + half, keeping the places there.
double CrossingNearKeeping(double T, double half, const TChartOptions& o, CrossingPlaces& p)
{
    p.T[0] = T - half;
    p.T[1] = T + half;
    SunPositionPair(p.T, o, p.Sun);
    MoonPositionPair(p.Sun, o, p.Moon, false);
    double e[2];
    for (int k = 0; k < 2; ++k)
        e[k] = SignedAngleDifference(p.Sun[k].Lon, p.Moon[k].Lon);
    if (e[0] == e[1]) return T;
    return static_cast<double>(LinearInterp(T - half, T + half, e[0], e[1], 0.0));
}

double CrossingNear(double T, double half, const TChartOptions& o)
{
    CrossingPlaces p;
    return CrossingNearKeeping(T, half, o, p);
}

// The moment of lunation k's new moon from its mean arguments (NewMoonApprox).
double LunationAt(int k, double T)
{
    double n = T / (365.2558 * OneDayT) * 12.3685;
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

// An angle by its cosine and sine, so that sums of multiples of a few angles take products instead
// of sines of their own.
struct Turn
{
    double c = 1, s = 0;
};

// The cosine and sine of an angle in degrees by their series on what is left over the nearest
// quarter turn (at most 45 degrees), to the twelfth power: within 1e-11 of the library's (and of the
// angle's own rounding for large angles), for the tests that pass over lunations and moments by
// bounds with far more room, never for a place or a decision of the test itself.
[[gnu::always_inline]] inline Turn TurnOf(double degrees)
{
    if (!std::isfinite(degrees)) return {degrees - degrees, degrees - degrees};
    const double a = degrees * (1 / 90.0);
    const long long q = static_cast<long long>(a + std::copysign(0.5, a));
    const double r = (degrees - 90 * static_cast<double>(q)) * kRadiansPerDegree, r2 = r * r, r4 = r2 * r2;
    constexpr double s3 = -1 / 6.0, s5 = 1 / 120.0, s7 = -1 / 5040.0, s9 = 1 / 362880.0,
                     s11 = -1 / 39916800.0;
    constexpr double c2 = -0.5, c4 = 1 / 24.0, c6 = -1 / 720.0, c8 = 1 / 40320.0, c10 = -1 / 3628800.0,
                     c12 = 1 / 479001600.0;
    const double sn = r * ((1 + s3 * r2) + r4 * ((s5 + s7 * r2) + r4 * (s9 + s11 * r2)));
    const double cs = (1 + c2 * r2) + r4 * ((c4 + c6 * r2) + r4 * ((c8 + c10 * r2) + r4 * c12));
    // Turned on by the quarter turns q.
    const double v[4] = {cs, sn, -cs, -sn};
    const unsigned k = static_cast<unsigned>(q) & 3u;
    return {v[(4 - k) & 3u], v[(5 - k) & 3u]};
}

// B - A brought into -180..180, as SignedAngleDifference gives it (to within the rounding of 360
// degrees), for the lines and the bounds below.
double QuickDifference(double A, double B)
{
    const double x = B - A;
    return x - 360 * std::floor((x + 180) * (1 / 360.0));
}

Turn operator*(const Turn& a, const Turn& b)
{
    return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s};
}

// TrueObliquity by the quick cosine (within 1e-11 degree of it), and the place's sidereal angle
// unreduced (its RAMC to within far less than 1e-6 degree over the accepted years), for the bounds
// below, which take them through the quick sines and leave far more room.
double QuickObliquity(double t)
{
    const double node = 259.1833 - 1934.142 * t + 0.002078 * t * t;
    return 23.452294 - 0.0130125 * t - 0.00000164 * t * t + 0.000000503 * t * t * t +
           (9.21 + 0.00091 * t) * TurnOf(node).c / 3600;
}

double QuickRamc(double t, double longitude)
{
    return ContinuousLocalSiderealDegrees(t, longitude);
}

Turn Back(const Turn& a)
{
    return {a.c, -a.s};
}

// The lunation of NewMoonApprox with the Moon's latitude there estimated from the mean arguments
// (the Moon's argument of latitude and anomaly, the elongation and the Sun's anomaly, moved on from
// the mean new moon to its corrected moment), from seven sines and cosines: its moment within far
// less than a second of LunationAt's, which is taken only where a conjunction is refined. The moment
// comes first (EstimateLunation), the latitudes only for the lunations that need them
// (EstimateLatitude, EstimateFineLatitude).
struct LunationEstimate
{
    double T = 0;
    double Fd = 0, M1d = 0, Md = 0, days = 0; // the mean arguments (degrees) and the correction (days)
    // The latitude from its four largest terms, and from its next seventeen as well: within 0.011
    // degree of the latitude at the true conjunction around 1900..2100, 0.38 at the ends of the
    // accepted years (FineLatitudeError).
    double Latitude = 0, FineLatitude = 0;
};

// The part of the new moon's moment that depends on T alone (the same for every lunation near it).
double LunationDrift(double T)
{
    return 0.0001178 * T * T - 0.000000155 * T * T * T +
           0.00033 * SinDeg(166.56 + 132.87 * T - 0.009173 * T * T);
}

// The number of the mean lunation that follows T's (the lunation k = 0 of NewMoonApprox).
double FirstLunationNumber(double T)
{
    double n = T / (365.2558 * OneDayT) * 12.3685;
    if (n < 0) n -= 1;
    return std::trunc(n) + 1;
}

LunationEstimate EstimateLunation(int k, double T, double drift)
{
    const double K = FirstLunationNumber(T) + k;
    const double t = K / 1236.85, t2 = t * t, t3 = t2 * t;
    LunationEstimate l;
    l.Md = 359.2242 + 29.10535608 * K - 0.0000333 * t2 - 0.00000347 * t3;
    l.M1d = 306.0253 + 385.81691806 * K + 0.0107306 * t2 + 0.00001236 * t3;
    l.Fd = 21.2964 + 390.67050646 * K - 0.0016528 * t2 - 0.00000239 * t3;
    const Turn M = TurnOf(l.Md), M1 = TurnOf(l.M1d), F = TurnOf(l.Fd);
    const Turn M_2 = M * M, M1_2 = M1 * M1, M1_3 = M1_2 * M1, F_2 = F * F;
    l.days = (0.1734 - 0.000393 * t) * M.s + 0.0021 * M_2.s - 0.4068 * M1.s + 0.0161 * M1_2.s -
             0.0004 * M1_3.s + 0.0104 * F_2.s - 0.0051 * (M * M1).s - 0.0074 * (M * Back(M1)).s +
             0.0004 * (F_2 * M).s - 0.0004 * (F_2 * Back(M)).s - 0.0006 * (F_2 * M1).s +
             0.0010 * (F_2 * Back(M1)).s + 0.0005 * (M * M1_2).s;
    l.T = (2415020.75933 + 29.53058868 * K + drift + l.days - 2415020) / 36525;
    return l;
}

// The latitudes of an estimate, at the corrected moment: the four-term one first (EstimateLatitude,
// which keeps the turns it took), then the finer one from it (EstimateFineLatitude), taken only for
// the lunations that the first leaves open.
struct LatitudeTurns
{
    Turn f, mp, d2;
};

LatitudeTurns EstimateLatitude(LunationEstimate& l)
{
    const double days = l.days;
    const Turn f = TurnOf(l.Fd + 13.2293505 * days), f_ = Back(f), mp = TurnOf(l.M1d + 13.0649929 * days),
               D = TurnOf(12.1907491 * days), d2 = D * D;
    l.Latitude = 5.128122 * f.s + 0.280602 * (mp * f).s + 0.277693 * (mp * f_).s + 0.173237 * (d2 * f_).s;
    return {f, mp, d2};
}

void EstimateFineLatitude(LunationEstimate& l, const LatitudeTurns& u)
{
    const Turn f = u.f, f_ = Back(f), mp = u.mp, mp_ = Back(mp), d2 = u.d2,
               m = TurnOf(l.Md + 0.98560028 * l.days), m_ = Back(m);
    const Turn d2mp_ = d2 * mp_, d2m_ = d2 * m_, mp2 = mp * mp;
    l.FineLatitude = l.Latitude + 0.055413 * (d2mp_ * f).s + 0.046271 * (d2mp_ * f_).s +
                     0.032573 * (d2 * f).s + 0.017198 * (mp2 * f).s + 0.009266 * (d2 * mp * f_).s +
                     0.008822 * (mp2 * f_).s + 0.008216 * (d2m_ * f_).s + 0.004324 * (d2mp_ * mp_ * f_).s +
                     0.004200 * (d2 * mp * f).s - 0.003359 * (d2 * m * f_).s + 0.002463 * (d2m_ * mp_ * f).s +
                     0.002211 * (d2m_ * f).s + 0.002065 * (d2m_ * mp_ * f_).s - 0.001870 * (m * mp_ * f_).s +
                     0.001828 * (d2 * d2mp_ * f_).s - 0.001794 * (m * f).s - 0.001749 * (f * f * f).s;
}

void EstimateLatitudes(LunationEstimate& l)
{
    EstimateFineLatitude(l, EstimateLatitude(l));
}

LunationEstimate EstimateLunationWithLatitudes(int k, double T, double drift)
{
    LunationEstimate l = EstimateLunation(k, T, drift);
    EstimateLatitudes(l);
    return l;
}

// Which lunations lie so far from the Moon's nodes that their four-term latitude estimate certainly
// exceeds bound, from the mean argument of latitude alone: the correction to the new moon's moment (at
// most 0.6246 day) moves it by at most 8.27 degrees, and the terms beside the first by at most 0.7316
// degree, so that the estimate exceeds 5.128122 sin(d - 8.27) - 0.7316 for a mean argument d degrees
// from the nearest node. That holds beyond the distance Beyond (taken a little wider than its exact
// value), once for every lunation of a search.
struct NodeDistanceFilter
{
    double First = 0;    // the number of lunation 0
    double Beyond = 360; // none passed over

    NodeDistanceFilter(double T, double bound) : First(FirstLunationNumber(T))
    {
        const double s = (bound + 0.7316) / 5.128122;
        if (s < 1) Beyond = 8.27 + std::max(0.0, std::asin(s) * kDegreesPerRadian) + 1e-9;
    }
    bool PassesOver(int k) const
    {
        const double K = First + k;
        const double t = K / 1236.85, t2 = t * t, t3 = t2 * t;
        const double F = 21.2964 + 390.67050646 * K - 0.0016528 * t2 - 0.00000239 * t3;
        const double f = F - 180 * std::floor(F / 180);
        return std::min(f, 180 - f) > Beyond;
    }
};

double FineLatitudeError(double T)
{
    return 0.03 + 0.00004 * (T - 1) * (T - 1);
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
// horizon of the place from t0 to t1 (at most ten hours apart; a longer span is not looked into), so
// that the test's horizon condition (the Sun in houses 1 to 6: its longitude less than half a turn
// ahead of the Ascendant, which holds exactly for the ecliptic points below the horizon) passes over
// every moment between. The point's declination is taken at both ends, the hour angle over the whole
// span. The Sun's longitudes at the ends may be known only to within slack degrees.
bool SunStaysBelowHorizon(double t0, double t1, double lon0, double lon1, double phi, double longitude,
                          double slack = 0)
{
    if (!std::isfinite(lon0) || !std::isfinite(lon1) || std::fabs(phi) > 89) return false;
    if (!(t1 >= t0 && t1 - t0 <= 10 * kHour)) return false;
    const Turn e = TurnOf(QuickObliquity(0.5 * (t0 + t1))), p = TurnOf(phi);
    {
        // First the point's altitude at the span's middle (as SunHorizonFrame takes it): it moves by
        // less than 15.1 degrees an hour (the sky's turn and the Sun's own motion), and the point
        // lies within half the change of longitude and the slack of the one at the middle. Clearly
        // below by that over half the span, it stays below; up, it does not.
        const double half = 0.5 * (t1 - t0) / kHour, move = QuickDifference(lon0, lon1);
        const double room = std::fabs(move) / 2 + slack + 1e-4;
        const Turn l = TurnOf(lon0 + move / 2), th = TurnOf(QuickRamc(0.5 * (t0 + t1), longitude));
        const double h = p.s * l.s * e.s + p.c * (th.c * l.c + th.s * l.s * e.c);
        if (h < TurnOf(-(0.05 + 15.1 * half + room)).s) return true;
        if (h > TurnOf(room).s) return false;
    }
    // The point's equatorial place by the quick sines (the obliquity changes by far less than 1e-5
    // degree over the span, the declination by less than the room below): the sine of its
    // declination, and its hour angle by the cosine and sine, from its equatorial vector
    // (cos lon, sin lon cos eps, sin lon sin eps) and the local sidereal angle.
    const double t[2] = {t0, t1}, lon[2] = {lon0, lon1};
    double sinDec[2];
    Turn H[2];
    for (int k = 0; k < 2; ++k) {
        const Turn l = TurnOf(lon[k]);
        const double x = l.c, y = l.s * e.c, cosDec = std::sqrt(x * x + y * y);
        sinDec[k] = l.s * e.s;
        const Turn theta = TurnOf(QuickRamc(t[k], longitude));
        H[k] = {(theta.c * x + theta.s * y) / cosDec, (theta.s * x - theta.c * y) / cosDec};
    }
    // The hour angle grows by about 15 degrees an hour, from H[0] to H[1] over less than 151 degrees;
    // a longitude slack moves the right ascension by at most 1.1 times as much and the declination by
    // at most 0.44 times. Widened by that, the span holds the upper meridian (cos H = 1) where it
    // begins at or below it and ends at or above it; else cos H is greatest at one of its ends.
    const Turn widen = TurnOf(1.1 * slack), from = H[0] * Back(widen), to = H[1] * widen;
    const double maxCos = from.s <= 0 && to.s >= 0 ? 1.0 : std::max(from.c, to.c);
    const Turn decSlack = TurnOf(0.01 + 0.44 * slack);
    const double sLo = std::min(sinDec[0], sinDec[1]), sHi = std::max(sinDec[0], sinDec[1]);
    const double cLo = std::sqrt(1 - sLo * sLo), cHi = std::sqrt(1 - sHi * sHi);
    // The least declination less the slack and the greatest more it.
    const double sinD[2] = {sLo * decSlack.c - cLo * decSlack.s, sHi * decSlack.c + cHi * decSlack.s};
    const double cosD[2] = {cLo * decSlack.c + sLo * decSlack.s, cHi * decSlack.c - sHi * decSlack.s};
    double highest = -1;
    for (int k = 0; k < 2; ++k)
        highest = std::max(highest, p.s * sinD[k] + p.c * cosD[k] * maxCos);
    constexpr double kSinMinus005 = -0.0008726645152351496; // sin(-0.05 degree)
    return highest < kSinMinus005;
}

// sin x over the angles theta0..theta1 (degrees, theta1 >= theta0): its least and greatest value.
void SineRange(double theta0, double theta1, double& lo, double& hi)
{
    if (theta1 - theta0 >= 360) {
        lo = -1;
        hi = 1;
        return;
    }
    const double a = theta0 - 360 * std::floor(theta0 * (1 / 360.0)), b = a + (theta1 - theta0);
    const double sa = TurnOf(a).s, sb = TurnOf(b).s;
    lo = std::min(sa, sb);
    hi = std::max(sa, sb);
    if ((a <= 90 && b >= 90) || b >= 450) hi = 1;
    if ((a <= 270 && b >= 270) || b >= 630) lo = -1;
}

// True when at the place of latitude phi, over the local sidereal angles theta0..theta1 (degrees,
// theta1 >= theta0), the Moon's topocentric latitude stays farther from the Sun's than the two discs
// reach, for every geocentric latitude beta0..beta1 and distance dist0..dist1 (AU) of the Moon: then
// no moment of that span shows an eclipse there. The parallax lowers sin beta by sp times the
// observer's height above the ecliptic plane (in Earth radii, sin phi cos eps - cos phi sin eps
// sin theta), and the topocentric latitude is arctan(z / h) with h at most 1 + sp; the separation
// of the centres is at least the difference of the latitudes.
bool LatitudeOutOfReach(double beta0, double beta1, double dist0, double dist1, double phi, double theta0,
                        double theta1, double eps)
{
    double sinLo, sinHi;
    SineRange(theta0, theta1, sinLo, sinHi);
    const Turn p = TurnOf(phi), e = TurnOf(eps);
    const double sphi = p.s, cphi = std::fabs(p.c), ce = e.c, se = e.s;
    const double h0 = sphi * ce - cphi * se * sinHi - 0.001, h1 = sphi * ce - cphi * se * sinLo + 0.001;
    // The parallax's sines (about 0.017) by their series to the fifth power, within 1e-16.
    auto smallSine = [](double degrees) {
        const double r = degrees * kRadiansPerDegree, r2 = r * r;
        return r * (1 - r2 * (1 / 6.0) * (1 - r2 * (1 / 20.0)));
    };
    const double sp0 = smallSine(0.00244277 / dist1), sp1 = smallSine(0.00244277 / dist0);
    const double corners[4] = {sp0 * h0, sp0 * h1, sp1 * h0, sp1 * h1};
    const double lift0 = *std::min_element(corners, corners + 4),
                 lift1 = *std::max_element(corners, corners + 4);
    const double z0 = TurnOf(beta0).s - lift1, z1 = TurnOf(beta1).s - lift0;
    if (z0 <= 0 && z1 >= 0) return false;
    const double z = z0 > 0 ? z0 : -z1;
    // The nearest topocentric latitude arctan(z / (1 + sp1)) beyond the discs' reach (less than a
    // right angle), by its tangent.
    const double moonSemi = 99580.06479373707 / (149587870.0 * dist0) * 1.001;
    const Turn reach = TurnOf(0.272 + moonSemi + kInterpolationError + 0.001);
    return z * reach.c > reach.s * (1 + sp1);
}

// The discs at fraction f between two exact ones, on straight lines.
Disc DiscBetween(const Disc& a, const Disc& b, double f)
{
    Disc d;
    d.sunLon = a.sunLon + QuickDifference(a.sunLon, b.sunLon) * f;
    d.sunLat = a.sunLat + (b.sunLat - a.sunLat) * f;
    d.sunSemi = a.sunSemi + (b.sunSemi - a.sunSemi) * f;
    d.moonLon = a.moonLon + QuickDifference(a.moonLon, b.moonLon) * f;
    d.moonLat = a.moonLat + (b.moonLat - a.moonLat) * f;
    d.moonDist = a.moonDist + (b.moonDist - a.moonDist) * f;
    d.moonSemi = a.moonSemi + (b.moonSemi - a.moonSemi) * f;
    return d;
}

// Moment i of the 2N + 1 of the test for a place, from m - 1.45 h to m + 1.45 h.
double WindowMoment(double m, int i, int N)
{
    return m - 1.45 * kHour + 2.9 * kHour * i / (2 * N);
}

int WindowHalf(const TChartOptions& o)
{
    return o.Eclipse_Min_Percent > 94 ? 18 : 9;
}

// The test's horizon: the Sun's longitude less than half a turn ahead of the Ascendant (a positive
// value) puts it below.
double HorizonSide(double t, double sunLon, double phi, double longitude)
{
    const double asc = AscendantOfRamc(15 * LocalSiderealTime(t, longitude), TrueObliquity(t), phi);
    return SignedAngleDifference(asc, sunLon);
}

bool AboveHorizon(double side)
{
    return !(side > 0);
}

// The room left to SunHorizonFrame's verdicts (degrees of altitude), ten times the error it claims.
constexpr double kQuickHorizonMargin = 1e-5;

// Where the Sun rises or sets for the test between two neighbouring moments of the window (at most
// cap moments): the moment just on the side where it is up, found by halving the interval, then
// moved on into the day until the Sun stands 0.005 degree clear of the horizon line, so that an
// eclipse seen only right after sunrise or right before sunset is caught. The Sun's longitude runs
// on the straight line between its exact places lon0 and lon1 at the window's ends.
// With passOver given, the intervals between moments i - 1 and i for which it holds are not looked
// into (the caller knows that no moment in them can show an eclipse).
template <typename PassOver>
int HorizonTurns(double m, int N, double lon0, double lon1, double phi, double longitude, double* out,
                 int cap, const PassOver& passOver)
{
    const double t0 = WindowMoment(m, 0, N), t1 = WindowMoment(m, 2 * N, N);
    const double move = SignedAngleDifference(lon0, lon1);
    auto lonAt = [&](double t) { return lon0 + move * (t - t0) / (t1 - t0); };
    auto side = [&](double t) { return HorizonSide(t, lonAt(t), phi, longitude); };
    // Where the quick altitude of the Sun's point settles the side, it is taken (see SunHorizonFrame).
    const SunHorizonFrame quick(phi, longitude, t0, t1);
    auto up = [&](double t) {
        const int v = quick.Verdict(t, lonAt(t), kQuickHorizonMargin);
        return v != 0 ? v < 0 : AboveHorizon(side(t));
    };
    int n = 0;
    double before = t0;
    bool upBefore = up(t0);
    for (int i = 1; i <= 2 * N && n < cap; ++i) {
        const double t = WindowMoment(m, i, N);
        const bool upAt = up(t);
        if (upAt != upBefore && !passOver(i)) {
            double lo = before, hi = t; // lo on the side of upBefore
            for (int k = 0; k < 32; ++k) {
                const double mid = 0.5 * (lo + hi);
                (up(mid) == upBefore ? lo : hi) = mid;
            }
            double at = upBefore ? lo : hi, step = (upBefore ? -1 : 1) * OneSecondJC;
            for (int k = 0; k < 12; ++k) {
                // Up by more than 0.005 degree of altitude puts the Sun as far from the horizon line
                // along the ecliptic; as far below it, the Sun is not up.
                const int v = quick.Verdict(at, lonAt(at), 0.005 + kQuickHorizonMargin);
                if (v < 0) break;
                if (v == 0) {
                    const double d = side(at);
                    if (AboveHorizon(d) && std::min(std::fabs(d), 180 - std::fabs(d)) >= 0.005) break;
                }
                const double next = at + step;
                if (next < before || next > t) break;
                at = next;
                step *= 2;
            }
            out[n++] = at;
        }
        before = t;
        upBefore = upAt;
    }
    return n;
}

// Every interval of the window may hold one.
constexpr int kHorizonTurnsCap = 2 * 18;

// Two exact discs at moments T[0] < T[1] through which a window's discs are placed on straight lines:
// the window's ends, or two moments an hour either side of a point that lies within 0.21 hour of the
// window's middle (a line through places two hours apart leaves them by less than 0.001 degree up to
// 0.66 hour beyond them, as one through places 2.9 hours apart does between them).
struct DiscBasis
{
    double T[2] = {0, 1};
    Disc D[2] = {};
    double sunMove = 0, moonMove = 0; // the longitudes' changes from D[0] to D[1]

    DiscBasis() = default;
    DiscBasis(double t0, const Disc& d0, double t1, const Disc& d1) : T{t0, t1}, D{d0, d1}
    {
        sunMove = QuickDifference(d0.sunLon, d1.sunLon);
        moonMove = QuickDifference(d0.moonLon, d1.moonLon);
    }
    // DiscBetween(D[0], D[1], f) at the fraction f of moment t.
    Disc At(double t) const
    {
        const double f = (t - T[0]) / (T[1] - T[0]);
        const Disc &a = D[0], &b = D[1];
        Disc d;
        d.sunLon = a.sunLon + sunMove * f;
        d.sunLat = a.sunLat + (b.sunLat - a.sunLat) * f;
        d.sunSemi = a.sunSemi + (b.sunSemi - a.sunSemi) * f;
        d.moonLon = a.moonLon + moonMove * f;
        d.moonLat = a.moonLat + (b.moonLat - a.moonLat) * f;
        d.moonDist = a.moonDist + (b.moonDist - a.moonDist) * f;
        d.moonSemi = a.moonSemi + (b.moonSemi - a.moonSemi) * f;
        return d;
    }
};

// The place's part of the parallax over a window of a few hours, for the clearances below (which
// leave room of 0.03 degree): its latitude, the obliquity at the window's middle (it changes by far
// less than 1e-6 degree over the window) and the local sidereal angle on the straight line through
// its values at the window's ends (it leaves that line by far less).
struct PlaceFrame
{
    double sphi = 0, cphi = 1, ce = 1, se = 0, t0 = 0, theta0 = 0, rate = 0;
    PlaceFrame(double phi, double longitude, double from, double to)
    {
        const Turn p = TurnOf(phi), e = TurnOf(QuickObliquity(0.5 * (from + to)));
        sphi = p.s;
        cphi = p.c;
        ce = e.c;
        se = e.s;
        t0 = from;
        theta0 = QuickRamc(from, longitude);
        rate = (QuickRamc(to, longitude) - theta0) / (to - from);
    }
    // The sine of the altitude of the ecliptic point at lon at moment t (as SunHorizonFrame takes it).
    double SunAltitudeSine(double t, double lon) const
    {
        const Turn l = TurnOf(lon), th = TurnOf(theta0 + rate * (t - t0));
        return sphi * l.s * se + cphi * (th.c * l.c + th.s * l.s * ce);
    }
};

// How far the discs at moment t on the basis' lines lie clear of each other for the place (the Moon
// corrected by its parallax as TopocentricParallax does), with room for the lines' error.
double Clearance(const DiscBasis& b, const PlaceFrame& f, double t)
{
    const Disc d = b.At(t);
    const double sp = TurnOf(0.00244277 / d.moonDist).s, theta = f.theta0 + f.rate * (t - f.t0);
    const Turn beta = TurnOf(d.moonLat), lambda = TurnOf(d.moonLon), th = TurnOf(theta);
    const double cb = beta.c, sb = beta.s;
    const double cbcl = cb * lambda.c, cbsl = cb * lambda.s;
    const double cth = th.c, sth = th.s;
    const double x = cbcl - sp * f.cphi * cth;
    const double y = cbsl - sp * (f.cphi * sth * f.ce + f.sphi * f.se);
    const double z = sb - sp * (f.sphi * f.ce - f.cphi * sth * f.se);
    // Separation's measure of the topocentric place (x, y, z) from the Sun: the cosines of the
    // differences of longitude and of latitude from the vector itself.
    const double h = std::sqrt(x * x + y * y), v = std::sqrt(h * h + z * z);
    const Turn sunLon = TurnOf(d.sunLon), sunLat = TurnOf(d.sunLat);
    const double cosLon = (x * sunLon.c + y * sunLon.s) / h, cosLat = (h * sunLat.c + z * sunLat.s) / v;
    const double sep = SafeArcCos(cosLon * cosLat) * kDegreesPerRadian;
    return sep - (d.sunSemi + d.moonSemi + 3 * kInterpolationError);
}

// The topocentric Moon moves against the Sun by less than 1.2 degrees an hour (0.7 the Moon's
// motion, 0.27 its parallax turning with the Earth).
constexpr double kTopocentricTravel = 1.2; // degrees an hour

// The moments of a window from its middle out (j = 0..2N to i = N, N - 1, N + 1, ..., 0, 2N), where
// an eclipse, if any, is most often seen: the tests that hold when any moment does look there first.
int MiddleOut(int j, int N)
{
    return j % 2 == 1 ? N - (j + 1) / 2 : N + j / 2;
}

// True when, for a window whose middle lies within spread (T units) of m, no moment the window holds
// can show an eclipse at the place: around each of its moments (as far as half their spacing and the
// spread reach) the discs on the basis' lines stay clear of each other, or the Sun stays below the
// horizon. Then no moment of the test, nor any sunrise or sunset in it, shows one.
bool WindowShowsNothing(double m, double spread, const DiscBasis& b, int N, double phi, double longitude)
{
    const double reach = 1.45 / (2 * N) * kHour + spread, need = kTopocentricTravel * reach / kHour;
    const PlaceFrame f(phi, longitude, WindowMoment(m, 0, N), WindowMoment(m, 2 * N, N));
    // The clearance falls by less than fall from one moment to the next, so that the moment next to
    // one towards the middle (looked at before it) bounds it from below: only where that bound
    // leaves it short of need is it computed.
    const double fall = kTopocentricTravel * 2.9 / (2 * N);
    // The Sun's point moves in altitude by less than 15.1 degrees an hour (the sky's turn and its own
    // motion), and on the basis' line it lies within 0.001 degree of the Sun: its altitude at a moment
    // by the frame (within far less than 1e-4 degree of the exact one) settles whether it stays below
    // over the reach (as SunStaysBelowHorizon asks) where it stands clearly below or above.
    const bool quickSide = std::fabs(phi) <= 89;
    const double staysBelow = TurnOf(-(0.05 + 15.1 * reach / kHour + 0.001 + 1e-4)).s,
                 standsUp = TurnOf(0.001 + 1e-4).s;
    double low[2 * 18 + 1];
    for (int j = 0; j <= 2 * N; ++j) {
        const int i = MiddleOut(j, N);
        const double t = WindowMoment(m, i, N);
        double clear = j == 0 ? need - 1 : low[i < N ? i + 1 : i - 1] - fall;
        if (clear < need) clear = Clearance(b, f, t);
        low[i] = clear;
        if (clear >= need) continue;
        if (quickSide) {
            const double h = f.SunAltitudeSine(t, b.At(t).sunLon);
            if (h < staysBelow) continue;
            if (h > standsUp) return false;
        }
        if (!SunStaysBelowHorizon(t - reach, t + reach, b.At(t - reach).sunLon, b.At(t + reach).sunLon, phi,
                                  longitude, 0.001))
            return false;
    }
    return true;
}

// 2N + 1 moments from m - 1.45 h to m + 1.45 h, and the moments where the Sun rises or sets between
// them (HorizonTurns), the Moon corrected by the parallax of the place: an eclipse when the discs
// overlap, the Sun is above the horizon and the obscured share reaches the minimum. The discs are
// placed on straight lines through two exact ones (the window's ends, or the given basis); a moment
// is passed over when that settles it with room to spare (the topocentric discs clearly apart, or the
// Sun clearly below the horizon), and computed exactly otherwise. The Moon at m (its latitude and
// distance known to within latSlack degree and 0.01 percent) settles at once the new moons whose
// Moon stays too far from the ecliptic for the place.
bool EclipseTestForPlace(double m, const MoonPlace& moonAtM, double latSlack, double phi, double longitude,
                         const TChartOptions& o, const DiscBasis* givenBasis)
{
    const int N = WindowHalf(o);
    auto momentAt = [&](int i) { return WindowMoment(m, i, N); };
    const double t0 = momentAt(0), t1 = momentAt(2 * N);
    {
        // The Moon's latitude changes by less than 0.07 degree an hour, its distance by less than
        // 0.2 percent over the window.
        const double drift = 1.45 * 0.07 + latSlack, theta0 = QuickRamc(t0, longitude);
        if (LatitudeOutOfReach(moonAtM.Lat - drift, moonAtM.Lat + drift, moonAtM.Dist * 0.9979,
                               moonAtM.Dist * 1.0021, phi, theta0, theta0 + 15.0411 * 2.9 + 0.01,
                               QuickObliquity(m)))
            return false;
    }
    // With the window's own ends, the Sun's exact places there also give the horizon's turns.
    SunPlace sun0, sun1;
    DiscBasis b;
    const bool endsExact = givenBasis == nullptr;
    if (endsExact) {
        const double ends[2] = {t0, t1};
        SunPlace suns[2];
        SunPositionPair(ends, o, suns);
        sun0 = suns[0];
        sun1 = suns[1];
        if (SunStaysBelowHorizon(t0, t1, sun0.Lon, sun1.Lon, phi, longitude)) return false;
        MoonPlace moons[2];
        MoonPositionPair(suns, o, moons, false);
        b = DiscBasis(t0, DiscOf(sun0, moons[0]), t1, DiscOf(sun1, moons[1]));
    } else {
        b = *givenBasis;
        if (SunStaysBelowHorizon(t0, t1, b.At(t0).sunLon, b.At(t1).sunLon, phi, longitude, 0.001))
            return false;
    }
    const Disc first = b.At(t0), last = b.At(t1);
    const double e = kInterpolationError;
    // One geocentric closest approach: the Moon's parallax moves it by at most asin(sin p / (1 - sin p))
    // from its geocentric place, so the topocentric separation, which is at least the larger of the
    // longitude and latitude differences, cannot fall below the geocentric differences less that.
    {
        const double shift = ParallaxReach(std::min(first.moonDist, last.moonDist)) + e;
        const double reach = std::max(first.sunSemi + first.moonSemi, last.sunSemi + last.moonSemi) + 2 * e;
        bool apart = true;
        for (int i = 0; i <= 2 * N && apart; ++i) {
            const Disc d = DiscBetween(first, last, static_cast<double>(i) / (2 * N));
            const double dLon = std::fabs(QuickDifference(d.sunLon, d.moonLon)) - shift;
            const double dLat = std::fabs(d.moonLat - d.sunLat) - shift;
            apart = std::max(dLon, dLat) > reach;
        }
        if (apart) return false;
    }
    // The moments to compute exactly: at once where the discs overlap deeply, the others (which
    // the test's room may turn either way) after the rest (the test holds when any moment does).
    const PlaceFrame frame(phi, longitude, t0, t1);
    const SunHorizonFrame horizon(phi, longitude, t0, t1);
    // clear[i]: the clearance at moment i, or where the moment next to it towards the middle (looked
    // at before it) leaves it at least 0 by the clearance's fall over one interval (travel), that
    // bound: the tests below take it only for being at least 0, or for the intervals it leaves clear.
    const double travel = kTopocentricTravel * 2.9 / (2 * N);
    double clear[2 * 18 + 1];
    int later[2 * 18 + 1], count = 0;
    for (int j = 0; j <= 2 * N; ++j) {
        const int i = MiddleOut(j, N);
        const double t = momentAt(i);
        const double bound = j == 0 ? -1 : clear[i < N ? i + 1 : i - 1] - travel;
        clear[i] = bound >= 0 ? bound : Clearance(b, frame, t);
        if (endsExact && (i == 0 || i == 2 * N)) {
            if (EclipseSeenAt(i == 0 ? first : last, t, phi, longitude, o)) return true;
            continue;
        }
        if (clear[i] >= 0) continue;
        // The Sun's point more than e below the horizon, or up by more than e, settles the side tests
        // below as the Ascendant would (see SunHorizonFrame).
        const double sunLon = b.At(t).sunLon;
        const int v = horizon.Verdict(t, sunLon, e + kQuickHorizonMargin);
        if (v > 0) continue;
        if (v < 0) {
            if (clear[i] > -4 * e) {
                later[count++] = i;
                continue;
            }
        } else {
            const double below = HorizonSide(t, sunLon, phi, longitude);
            if (below > e && below < 180 - e) continue;
            if (clear[i] > -4 * e || below > -e || below < -180 + e) {
                later[count++] = i;
                continue;
            }
        }
        // Deep in the overlap with the Sun clearly up, the places on the lines settle it: the exact
        // separation lies within 0.002 degree of theirs, the Sun's distance from the Ascendant within
        // 0.001 degree, and the obscured share grows as the separation shrinks.
        {
            const Disc d = b.At(t);
            const double sep = clear[i] + d.sunSemi + d.moonSemi + 3 * e;
            if (o.Eclipse_Min_Percent <= 0 ||
                ObscuredPercent(sep + 2 * e, d.sunSemi - 0.001) >= o.Eclipse_Min_Percent)
                return true;
        }
        if (EclipseSeenAt(DiscsAt(t, o), t, phi, longitude, o)) return true;
    }
    for (int k = 0; k < count; ++k) {
        const double t = momentAt(later[k]);
        if (EclipseSeenAt(DiscsAt(t, o), t, phi, longitude, o)) return true;
    }
    // An interval whose ends both lie clear by enough stays clear throughout.
    auto passOver = [&](int i) { return clear[i - 1] + clear[i] >= travel; };
    // HorizonTurns looks only into the intervals whose two moments see the Sun on two sides of the
    // horizon. On the basis' line the Sun lies within kInterpolationError of the line through its
    // exact places at the window's ends, which HorizonTurns takes: where it stands farther than that
    // from the horizon at both moments, and on one side, the interval holds no turn.
    int sideBefore = horizon.Verdict(t0, first.sunLon, e + kQuickHorizonMargin);
    bool look = false;
    for (int i = 1; i <= 2 * N && !look; ++i) {
        const double t = momentAt(i);
        const int side = horizon.Verdict(t, b.At(t).sunLon, e + kQuickHorizonMargin);
        look = !passOver(i) && (side == 0 || side != sideBefore);
        sideBefore = side;
    }
    if (!look) return false;
    if (!endsExact) {
        const double ends[2] = {t0, t1};
        SunPlace suns[2];
        SunPositionPair(ends, o, suns);
        sun0 = suns[0];
        sun1 = suns[1];
    }
    double turns[kHorizonTurnsCap];
    const int n = HorizonTurns(m, N, sun0.Lon, sun1.Lon, phi, longitude, turns, kHorizonTurnsCap, passOver);
    for (int k = 0; k < n; ++k)
        if (Clearance(b, frame, turns[k]) < 0 &&
            EclipseSeenAt(DiscsAt(turns[k], o), turns[k], phi, longitude, o))
            return true;
    return false;
}

// Observers on a grid over the whole globe at m: 2(N + 1) longitudes 180 i / (N + 1) degrees and
// N + 1 latitudes -90 + 180 j / (N + 1), N = 80 (160 when the minimum exceeds 94 percent). A place
// farther from the Sun than twice the parallax's reach and the two discs ends the test: then no place
// can see an eclipse.
bool EclipseTestAnywhere(double m, const Disc& d, const TChartOptions& o)
{
    const int N = o.Eclipse_Min_Percent > 94 ? 160 : 80;
    const double sumSemi = d.sunSemi + d.moonSemi;
    const double larger = std::max(d.sunSemi, d.moonSemi), smaller = std::min(d.sunSemi, d.moonSemi);
    const double hopeless = sumSemi + 2 * ParallaxReach(d.moonDist);
    const ParallaxBody moon = ParallaxBodyAt(d.moonLon, d.moonLat, m, d.moonDist);
    for (int i = 0; i < 2 * (N + 1); ++i) {
        double longitude = 180.0 * i / (N + 1);
        const double theta = 15 * LocalSiderealTime(m, longitude);
        for (int j = 0; j <= N; ++j) {
            double phi = -90.0 + 180.0 * j / (N + 1);
            double lon, lat;
            TopocentricParallaxFor(moon, phi, theta, lon, lat);
            double s = Separation(lon - d.sunLon, lat - d.sunLat);
            if (s > hopeless) return false;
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

// SolarEclipseAt with the Sun and the Moon at m given; for a place, the discs of the window may be
// placed on the lines of a basis.
// The tests that begin SolarEclipseAt, for the Moon's latitude and distance at m known to within
// slack degrees (and a millionth of the distance): 0 when they certainly fail, 1 when they certainly
// pass, -1 when the slack leaves it open.
int MoonNearEnough(double lat, double dist, bool anywhere, double slack)
{
    // No solar eclipse is possible while the Moon is farther from the ecliptic than its parallax and
    // both semidiameters allow (about 1.6 degrees): a cheap test that spares the full one.
    const double a = std::fabs(lat);
    if (!(a - slack <= 2.0)) return 0;
    // Nor is one where the Moon stays farther from the ecliptic than its parallax can bring it to the
    // Sun's disc from any place, over the window of the test for a place (its latitude changes by
    // less than 0.07 degree an hour; the Sun's latitude stays below 0.001 degree and its semidiameter
    // below 0.272 degree).
    auto beyond = [&](double l, double d) {
        const double moonSemi = 99580.06479373707 / (149587870.0 * d) * 1.001;
        const double drift = anywhere ? 0 : 1.5 * 0.07;
        return l - drift - 0.001 - ParallaxReach(d) > 0.272 + moonSemi + kInterpolationError;
    };
    if (slack == 0) return beyond(a, dist) ? 0 : 1;
    if (beyond(a - slack, dist * (1 - 1e-6))) return 0;
    if (a + slack > 2.0 || beyond(a + slack, dist * (1 + 1e-6))) return -1;
    return 1;
}

// SolarEclipseAt with the Sun and the Moon at m given; for a place, the discs of the window may be
// placed on the lines of a basis. The place's latitude and longitude in degrees.
bool EclipseAtMoment(double m, const SunPlace& sun, const MoonPlace& moon, double phi, double longitude,
                     const TChartOptions& o, const DiscBasis* basis = nullptr)
{
    const bool anywhere = o.Eclipse_Place_Mode == EclipseAnywhere;
    if (MoonNearEnough(moon.Lat, moon.Dist, anywhere, 0) == 0) return false;
    return anywhere ? EclipseTestAnywhere(m, DiscOf(sun, moon), o)
                    : EclipseTestForPlace(m, moon, 0, phi, longitude, o, basis);
}

// The refined conjunction of a candidate, refined further where the two steps of ConjunctionRefine
// leave more than 0.001 degree of elongation (only far from 1900, where the approximate new moon
// may lie days away), with the Sun and the Moon there.
struct Conjunction
{
    double T = 0;
    SunPlace Sun;
    MoonPlace Moon;
};

// RefinedConjunction from the first step of ConjunctionRefine on (t1).
Conjunction RefinedConjunctionFrom(double t1, const TChartOptions& o);

// The same from the second step's moment c on.
Conjunction RefinedConjunctionAt(double c, const TChartOptions& o)
{
    Conjunction r;
    r.T = c;
    for (int round = 0;; ++round) {
        r.Sun = SunPosition(r.T, o);
        r.Moon = MoonPosition(r.T, o, &r.Sun);
        if (round == 4 || !(std::fabs(SignedAngleDifference(r.Sun.Lon, r.Moon.Lon)) > 0.001)) return r;
        r.T = CrossingNear(r.T, kHour / 5, o);
    }
}

Conjunction RefinedConjunctionFrom(double t1, const TChartOptions& o)
{
    return RefinedConjunctionAt(CrossingNear(t1, kHour / 5, o), o);
}

Conjunction RefinedConjunction(double approx, const TChartOptions& o)
{
    return RefinedConjunctionFrom(CrossingNear(approx, kHour, o), o);
}

// The new moon refined on from the moment of ConjunctionRefine's second step. Where that step put
// it between its two moments (settled), the elongation there is below 0.00002 degree, so that it is
// the refined conjunction and only the Moon is computed there.
NewMoonResult RefinedNewMoonAt(double c2, bool settled, const TChartOptions& o)
{
    NewMoonResult r;
    if (settled) {
        const double lon = MoonPosition(c2, o).Lon;
        r.T = c2;
        r.Lon = IsEmptyValue(lon) ? lon : AngleMod(360, lon);
        return r;
    }
    const Conjunction c = RefinedConjunctionAt(c2, o);
    r.T = c.T;
    r.Lon = IsEmptyValue(c.Moon.Lon) ? c.Moon.Lon : AngleMod(360, c.Moon.Lon);
    return r;
}

// Lunation k of NewMoonApprox moved on by the whole lunations by which its mean lunation has drifted
// away from T (more than one before about 230 BC and after AD 5395).
int LunationShift(double T, double drift)
{
    // Where the estimate of that lunation's moment (within far less than a second of NewMoonApprox's)
    // lies within a lunation less an hour of T, there is nothing to move on.
    const double estimate = EstimateLunation(-1, T, drift).T;
    if (std::isfinite(estimate) && std::fabs(T - estimate) <= kLunation - kHour) return 0;
    const double a = NewMoonApprox(-1, T);
    if (std::isfinite(a) && std::fabs(T - a) > kLunation)
        return static_cast<int>(std::floor((T - a) / kLunation));
    return 0;
}

// Whether a place can see nothing of an eclipse at the lunation whose conjunction lies within E of
// its approximate moment, from the estimate of the Moon's latitude there (within latErr): the Moon
// stays out of the Sun's reach for the place over the widest window the test can look at, or the
// Sun stays below the place's horizon over it.
bool PlaceMissesLunation(double approx, double estimate, double latErr, double E, double phi,
                         double longitude)
{
    const double t0 = approx - E - 1.45 * kHour, t1 = approx + E + 1.45 * kHour;
    const double drift = 1.45 * 0.07, theta0 = QuickRamc(t0, longitude);
    if (LatitudeOutOfReach(estimate - latErr - drift, estimate + latErr + drift, kMoonNearest, kMoonFarthest,
                           phi, theta0, theta0 + 15.0411 * (t1 - t0) / kHour + 0.01, QuickObliquity(approx)))
        return true;
    if (t1 - t0 > 8 * kHour || std::fabs(approx - 1) > SunLongitudeEstimateReach) return false;
    // The Sun's longitude moves by 0.9528 to 1.0197 degrees a day: from its place at the approximate
    // moment to the window's ends.
    const double lon = SunLongitudeEstimate(approx), days = (approx - t0) / OneDayT;
    return SunStaysBelowHorizon(t0, t1, lon - 0.98625 * days, lon + 0.98625 * days, phi, longitude,
                                SunLongitudeEstimateError + 0.0335 * days + 0.001);
}

// Whether the new moon whose conjunction the first step of ConjunctionRefine put at t1, from the
// places at its two moments p (an hour either side of the approximate moment), certainly fails the
// tests of SolarEclipseAt before its place test, or, for a place, the latitude and horizon tests
// that begin it. Only where t1 lies between the two moments: the second step then moves it by less
// than 0.01 hour, and the Moon and the Sun there lie within 0.001 degree of the straight lines
// through the two places.
bool ConjunctionMissesEclipse(double t1, const CrossingPlaces& p, bool anywhere, double phi, double longitude)
{
    if (!(t1 >= p.T[0] && t1 <= p.T[1])) return false;
    const double f = (t1 - p.T[0]) / (p.T[1] - p.T[0]);
    const double beta = p.Moon[0].Lat + (p.Moon[1].Lat - p.Moon[0].Lat) * f;
    const double dist = p.Moon[0].Dist + (p.Moon[1].Dist - p.Moon[0].Dist) * f;
    const double off = 0.001 + 0.07 * 0.01, dist0 = dist * 0.997, dist1 = dist * 1.003;
    const double least = std::fabs(beta) - off;
    if (least > 2.0) return true;
    const double moonSemi = 99580.06479373707 / (149587870.0 * dist0) * 1.001;
    const double drift = anywhere ? 0 : 1.5 * 0.07;
    if (least - drift - 0.001 - ParallaxReach(dist0) > 0.272 + moonSemi + kInterpolationError) return true;
    if (anywhere) return false;
    const double half = 1.45 * kHour + 0.01 * kHour, t0 = t1 - half, t2 = t1 + half;
    const double windowDrift = 1.45 * 0.07, theta0 = QuickRamc(t0, longitude);
    if (LatitudeOutOfReach(beta - off - windowDrift, beta + off + windowDrift, dist0, dist1, phi, theta0,
                           theta0 + 15.0411 * 2 * half / kHour + 0.01, QuickObliquity(t1)))
        return true;
    const double move = QuickDifference(p.Sun[0].Lon, p.Sun[1].Lon) / (p.T[1] - p.T[0]);
    return SunStaysBelowHorizon(t0, t2, p.Sun[0].Lon + move * (t0 - p.T[0]),
                                p.Sun[0].Lon + move * (t2 - p.T[0]), phi, longitude);
}

bool PlaceUsable(double phi, double longitude)
{
    return std::fabs(phi) <= 90 && std::fabs(longitude) <= 180; // false for NaN
}

} // namespace

SunHorizonFrame::SunHorizonFrame(double phi, double longitude, double t0, double t1)
{
    usable_ =
        std::fabs(phi) <= 89 && std::isfinite(t0) && std::isfinite(t1) && t1 > t0 && std::isfinite(longitude);
    if (!usable_) return;
    const Turn p = TurnOf(phi), e = TurnOf(QuickObliquity(0.5 * (t0 + t1)));
    sphi_ = p.s;
    cphi_ = p.c;
    ce_ = e.c;
    se_ = e.s;
    t0_ = t0;
    theta0_ = 15 * LocalSiderealTime(t0, longitude);
    rate_ = AngleMod(360, 15 * LocalSiderealTime(t1, longitude) - theta0_) / (t1 - t0);
}

int SunHorizonFrame::Verdict(double t, double lon, double margin) const
{
    if (!usable_ || !std::isfinite(t) || !std::isfinite(lon)) return 0;
    // The point's altitude: sin h = sin phi z + cos phi (cos theta x + sin theta y) for its equatorial
    // vector (x, y, z) = (cos lon, sin lon cos eps, sin lon sin eps). Along the ecliptic the point lies
    // at least |h| from the Ascendant and from the Descendant, both on the horizon; below it, the test
    // puts the Sun ahead of the Ascendant.
    const Turn l = TurnOf(lon), th = TurnOf(theta0_ + rate_ * (t - t0_));
    const double sinH = sphi_ * l.s * se_ + cphi_ * (th.c * l.c + th.s * l.s * ce_);
    // The margin's arc in radians is at least its sine.
    const double bound = margin * kRadiansPerDegree;
    if (sinH < -bound) return 1;
    if (sinH > bound) return -1;
    return 0;
}

double NewMoonApprox(int k, double T)
{
    return LunationAt(k, T);
}

double LunationConjunction(int k, double T, const TChartOptions& o)
{
    return RefinedConjunction(NewMoonApprox(k, T), o).T;
}

bool EclipseImpossibleAt(int k, double T)
{
    const LunationEstimate l = EstimateLunationWithLatitudes(k, T, LunationDrift(T));
    return std::fabs(l.Latitude) > 2.0 + LatitudeEstimateError(l.T);
}

double ConjunctionNearApprox(double T)
{
    return NearApproxBound(T);
}

double SunLongitudeEstimate(double T)
{
    // The mean longitude and anomaly of the Sun, its equation of the centre, the aberration and the
    // nutation's main term, in Julian centuries of terrestrial time from J2000.
    const double t = (ApplyDeltaT(T) * 36525 + 2415020 - 2451545.0) / 36525;
    const double L = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double M = 357.52911 + 35999.05029 * t - 0.0001537 * t * t;
    // By the quick sines (within 1e-11 of the library's), the multiples of M by products.
    const Turn m = TurnOf(M), m2 = m * m, m3 = m2 * m;
    const double C = (1.914602 - 0.004817 * t - 0.000014 * t * t) * m.s + (0.019993 - 0.000101 * t) * m2.s +
                     0.000289 * m3.s;
    return L + C - 0.00569 - 0.00478 * TurnOf(125.04 - 1934.136 * t).s;
}

double ConjunctionLatitudeAtLeast(int k, double T)
{
    const LunationEstimate l = EstimateLunationWithLatitudes(k, T, LunationDrift(T));
    return std::max(std::fabs(l.Latitude) - ConjunctionLatitudeError(T),
                    std::fabs(l.FineLatitude) - FineLatitudeError(T));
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
    return PrenatalNewMoonAt(PrenatalNewMoonSearch(T, o), o);
}

NewMoonResult PrenatalNewMoonAt(const PrenatalNewMoonStep& step, const TChartOptions& o,
                                const MoonPlace* moon)
{
    if (IsEmptyValue(step.T)) {
        NewMoonResult r;
        r.T = r.Lon = EmptyValue;
        return r;
    }
    if (step.Settled && moon) {
        NewMoonResult r;
        r.T = step.T;
        r.Lon = IsEmptyValue(moon->Lon) ? moon->Lon : AngleMod(360, moon->Lon);
        return r;
    }
    return RefinedNewMoonAt(step.T, step.Settled, o);
}

namespace {
thread_local ConjunctionMemoScope* tConjunctionMemo = nullptr;
}

ConjunctionMemoScope::ConjunctionMemoScope() : outer_(tConjunctionMemo)
{
    tConjunctionMemo = this;
}

ConjunctionMemoScope::~ConjunctionMemoScope()
{
    tConjunctionMemo = outer_;
}

PrenatalNewMoonStep PrenatalNewMoonSearch(double T, const TChartOptions& o)
{
    PrenatalNewMoonStep r;
    if (!UsableMoment(T)) return r;
    // The candidates are the conjunctions of lunations k - 2 .. k + 1 around T: the first within two
    // hours of T, else the one with c <= T < the next. The mean lunation of NewMoonApprox drifts away
    // from T over the millennia (by more than a lunation before about 230 BC and after AD 5395), so
    // k moves on by whole lunations until the candidates hold T. A candidate is refined only where
    // its approximate moment cannot settle a decision.
    // The decisions that the approximate moments settle take their estimates (within far less than
    // E of them); a candidate refined starts from its exact approximate moment.
    const double E = ConjunctionApproxError(T), drift = LunationDrift(T);
    int shift = LunationShift(T, drift);
    for (int round = 0; round < 8; ++round) {
        double approx[4], refined[4];
        bool done[4] = {false, false, false, false}, settled[4] = {false, false, false, false};
        for (int k = -2; k <= 1; ++k)
            approx[k + 2] = EstimateLunation(k + shift, T, drift).T;
        auto exact = [&](int i) { return LunationAt(i - 2 + shift, T); };
        auto c = [&](int i) {
            if (!done[i]) {
                const double start = exact(i);
                ConjunctionMemoScope* memo = tConjunctionMemo;
                if (memo)
                    for (const ConjunctionMemoScope::Entry& e : memo->Entries)
                        if (e.Options == &o && e.Start == start) {
                            refined[i] = e.Refined;
                            settled[i] = e.Settled;
                            done[i] = true;
                            ++memo->Hits;
                            return refined[i];
                        }
                // ConjunctionRefine's two steps, keeping the places of the second.
                CrossingPlaces q;
                refined[i] = CrossingNearKeeping(CrossingNear(start, kHour, o), kHour / 5, o, q);
                settled[i] = refined[i] >= q.T[0] && refined[i] <= q.T[1];
                done[i] = true;
                if (memo) {
                    memo->Entries[memo->Next] = {&o, start, refined[i], settled[i]};
                    memo->Next = (memo->Next + 1) % ConjunctionMemoScope::Size;
                    ++memo->Misses;
                }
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
        // The new moon goes on from the two steps of ConjunctionRefine that c(pick) took (taken
        // before their verdict is read: the picks made from the approximate moments alone have not
        // taken them yet).
        if (pick >= 0) {
            r.T = c(pick);
            r.Settled = settled[pick];
            return r;
        }
        if (!(std::isfinite(approx[0]) && std::isfinite(approx[3]))) break;
        shift += T < c(0) ? -2 : 2;
    }
    return r;
}

bool SolarEclipseAt(double m, const TChartRecord& chart, const TChartOptions& o)
{
    const SunPlace sun = SunPosition(m, o);
    return EclipseAtMoment(m, sun, MoonPosition(m, o, &sun), DmsToDecimal(chart.Latitude),
                           DmsToDecimal(chart.Longitude), o);
}

std::vector<double> SolarEclipseHorizonMoments(double m, const TChartRecord& chart, const TChartOptions& o)
{
    const int N = WindowHalf(o);
    const double lon0 = SunPosition(WindowMoment(m, 0, N), o).Lon,
                 lon1 = SunPosition(WindowMoment(m, 2 * N, N), o).Lon;
    double turns[kHorizonTurnsCap];
    const int n = HorizonTurns(m, N, lon0, lon1, DmsToDecimal(chart.Latitude), DmsToDecimal(chart.Longitude),
                               turns, kHorizonTurnsCap, [](int) { return false; });
    return std::vector<double>(turns, turns + n);
}

EclipseSearchResult EclipseSearch(double T, const TChartRecord& chart, const TChartOptions& o)
{
    EclipseSearchResult r;
    const double phi = DmsToDecimal(chart.Latitude), longitude = DmsToDecimal(chart.Longitude);
    if (!UsableMoment(T) || !PlaceUsable(phi, longitude)) return r;
    const bool anywhere = o.Eclipse_Place_Mode == EclipseAnywhere;
    const int L = anywhere ? 200 : 5000;
    const double drift = LunationDrift(T);
    const int shift = LunationShift(T, drift);
    // A conjunction whose approximate moment lies clear of T is on its side of T unrefined.
    const double E = NearApproxBound(T);
    const double limit = EclipseLatitudeLimit(anywhere), latErr = ConjunctionLatitudeError(T),
                 fineErr = FineLatitudeError(T);
    const int N = WindowHalf(o);
    // The new moon of lunation k, refined, is tested: the lunations whose Moon is certainly too far
    // from the ecliptic there, or out of the place's reach, are passed over unrefined. Lunations -2
    // to 1 are looked at by both searches; their answers are kept.
    struct Answer
    {
        int known = 0; // 0 not yet, 1 an eclipse, -1 none
        double T = 0, Lon = 0;
        bool moonLater = false; // the Moon's longitude at T is taken at the end
    } kept[4];
    // The lunations are passed over from their estimates; LunationAt's exact moment is taken for the
    // lunations left, from which the conjunction is refined.
    auto test = [&](int k, LunationEstimate& e) {
        Answer a;
        a.known = -1;
        const LatitudeTurns turns = EstimateLatitude(e);
        if (std::fabs(e.Latitude) - latErr > limit) return a;
        EstimateFineLatitude(e, turns);
        const double estimate = e.FineLatitude;
        if (std::fabs(estimate) - fineErr > limit) return a;
        if (!anywhere && PlaceMissesLunation(e.T, estimate, fineErr, E, phi, longitude)) return a;
        const double approx = LunationAt(k + shift, T);
        CrossingPlaces p;
        const double t1 = CrossingNearKeeping(approx, kHour, o, p);
        if (ConjunctionMissesEclipse(t1, p, anywhere, phi, longitude)) return a;
        // Near the approximate moment, the two places also carry the window of the test for a place,
        // and the refined conjunction lies within 0.01 hour of t1.
        const DiscBasis basis(p.T[0], DiscOf(p.Sun[0], p.Moon[0]), p.T[1], DiscOf(p.Sun[1], p.Moon[1]));
        const bool near = std::fabs(t1 - approx) <= 0.2 * kHour;
        if (!anywhere && near && WindowShowsNothing(t1, 0.01 * kHour, basis, N, phi, longitude)) return a;
        CrossingPlaces q;
        const double m = CrossingNearKeeping(t1, kHour / 5, o, q);
        const bool basisHolds = near && std::fabs(m - approx) <= 0.21 * kHour;
        auto found = [&](double at, double moonLon) {
            a.known = 1;
            a.T = at;
            a.Lon = IsEmptyValue(moonLon) ? moonLon : AngleMod(360, moonLon);
        };
        // Within the second step's two moments the elongation at m is below 0.00002 degree, so that
        // m is the refined conjunction; the Moon there lies within 0.0001 degree of the straight line
        // through its places at the two moments, and is computed only when that leaves the tests open
        // or an eclipse is found (for its longitude, taken once the search has ended).
        if (!anywhere && m >= q.T[0] && m <= q.T[1]) {
            const double f = (m - q.T[0]) / (q.T[1] - q.T[0]);
            MoonPlace moon;
            moon.Lat = q.Moon[0].Lat + (q.Moon[1].Lat - q.Moon[0].Lat) * f;
            moon.Dist = q.Moon[0].Dist + (q.Moon[1].Dist - q.Moon[0].Dist) * f;
            const int verdict = MoonNearEnough(moon.Lat, moon.Dist, false, 0.0001);
            if (verdict == 0) return a;
            if (verdict == 1) {
                if (EclipseTestForPlace(m, moon, 0.0001, phi, longitude, o, basisHolds ? &basis : nullptr)) {
                    a.known = 1;
                    a.T = m;
                    a.moonLater = true;
                }
                return a;
            }
        }
        const Conjunction c = RefinedConjunctionAt(m, o);
        if (EclipseAtMoment(c.T, c.Sun, c.Moon, phi, longitude, o,
                            near && std::fabs(c.T - approx) <= 0.21 * kHour ? &basis : nullptr))
            found(c.T, c.Moon.Lon);
        return a;
    };
    auto eclipseAt = [&](int k, LunationEstimate& e) {
        if (k < -2 || k > 1) return test(k, e);
        if (kept[k + 2].known == 0) kept[k + 2] = test(k, e);
        return kept[k + 2];
    };
    const NodeDistanceFilter farFromNode(T, limit + latErr);
    bool prevMoonLater = false, nextMoonLater = false;
    for (int k = 1; k >= -L; --k) {
        if (farFromNode.PassesOver(k + shift)) continue;
        LunationEstimate l = EstimateLunation(k + shift, T, drift);
        if (l.T - E > T) continue;
        const Answer a = eclipseAt(k, l);
        if (a.known == 1 && a.T <= T) {
            r.PrevT = a.T;
            r.PrevLon = a.Lon;
            prevMoonLater = a.moonLater;
            break;
        }
    }
    for (int k = -2; k <= L; ++k) {
        if (farFromNode.PassesOver(k + shift)) continue;
        LunationEstimate l = EstimateLunation(k + shift, T, drift);
        if (l.T + E < T) continue;
        const Answer a = eclipseAt(k, l);
        if (a.known == 1 && a.T >= T) {
            r.NextT = a.T;
            r.NextLon = a.Lon;
            nextMoonLater = a.moonLater;
            break;
        }
    }
    // The Moon at the eclipses found at a second step's moment, both at once where both are.
    auto lonOf = [](double lon) { return IsEmptyValue(lon) ? lon : AngleMod(360, lon); };
    if (prevMoonLater && nextMoonLater) {
        const double at[2] = {r.PrevT, r.NextT};
        MoonPlace moons[2];
        MoonPositionPair(at, o, moons);
        r.PrevLon = lonOf(moons[0].Lon);
        r.NextLon = lonOf(moons[1].Lon);
    } else if (prevMoonLater) {
        r.PrevLon = lonOf(MoonPosition(r.PrevT, o).Lon);
    } else if (nextMoonLater) {
        r.NextLon = lonOf(MoonPosition(r.NextT, o).Lon);
    }
    return r;
}

} // namespace qv
