#include "astro/basics/houses.hpp"

#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/place_angles.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/moment_range.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace qv {

namespace {

// The oblique cusp formula: the ecliptic point cut by the great circle through the north and south
// points of the horizon at equator angle h whose pole has tangent t.
double ObliqueCusp(double h, double t, double eps)
{
    return PolarAngleDeg(CosDeg(eps) * CosDeg(h) - SinDeg(eps) * t, SinDeg(h));
}

HouseCuspArray EmptyCusps()
{
    HouseCuspArray cusps;
    cusps.fill(EmptyValue);
    return cusps;
}

double EastPoint(double ramc, double eps)
{
    return PolarAngleDeg(-CosDeg(eps) * SinDeg(ramc), CosDeg(ramc));
}

double Midheaven(double ramc, double eps)
{
    return AngleMod(360, PolarAngleDeg(CosDeg(eps) * CosDeg(ramc), SinDeg(ramc)));
}

bool QuadrantSystem(int s)
{
    return (s >= HouseTopocentric && s <= HouseKoch) || s == HousePorphyry;
}

bool Finite(double v)
{
    return std::isfinite(v) && !IsEmptyValue(v);
}

// Whether the twelve cusps follow each other forward from cusp 10 round to cusp 10 again, each less
// than half a turn after the one before.
bool InHouseOrder(const HouseCuspArray& c)
{
    double turn = 0;
    for (int k = 0; k < 12; ++k) {
        const double from = c[(9 + k) % 12], to = c[(10 + k) % 12];
        if (!Finite(from) || !Finite(to)) return false;
        const double step = AngleMod(360, to - from);
        if (!(step > 0 && step < 180)) return false;
        turn += step;
    }
    return std::fabs(turn - 360) < 1e-6;
}

} // namespace

HouseOptions ProgramHouseOptions()
{
    return HouseOptions{HouseSystemSetting, HighLatitudeHouseSetting};
}

double CuspOffset(int n)
{
    return 60.0 + 30.0 * n;
}

double EclipticToRightAscension(double lambda, double eps)
{
    return AngleMod(360, PolarAngleDeg(CosDeg(lambda), CosDeg(eps) * SinDeg(lambda)));
}

namespace {

// The signs of g(x) = cos x + A sin(f x + RAMC) that the semi-arc search needs, found with fewer
// evaluations of g and so with the very same steps and result. The walk to the first bracket turns
// the two angles by the step at each point instead of evaluating them (a few units in the last place
// off after the 24 points of a turn) and evaluates g only at a point whose value is too near 0 for
// that. Within the bracket, when g' keeps its sign over the whole of it, g has one root R there and
// its sign at x is that of (x - R) times the slope's, except within a hair of R, where rounding could
// decide it: those points, and every point when the slope is too flat to be sure, are evaluated.
class SemiArcSigns
{
public:
    SemiArcSigns(double ramc, double f, double a)
        : ramc_(ramc), f_(f), a_(a), rounding_(1e-14 * (1 + std::fabs(a))),
          walkTolerance_(1e-12 * (1 + std::fabs(a)))
    {
    }

    double Exact(double x) const { return CosDeg(x) + a_ * SinDeg(f_ * x + ramc_); }

    // g at the start of the walk, exactly; the walk goes on in steps of Step.
    double StartWalk(double x0, double Step)
    {
        // From 0 (the Placidus cusps) the first angle is 0 and the second RAMC itself.
        const double y = f_ * x0 + ramc_;
        cosX_ = x0 == 0 ? 1.0 : CosDeg(x0);
        sinX_ = x0 == 0 ? 0.0 : SinDeg(x0);
        // The Placidus cusps of a chart start from the same angle (RAMC): its sine and cosine are
        // those of the thread's last start when the angle is the same.
        thread_local double lastY = std::numeric_limits<double>::quiet_NaN(), lastSinY = 0, lastCosY = 1;
        if (!(y == lastY)) {
            lastY = y;
            lastSinY = SinDeg(y);
            lastCosY = CosDeg(y);
        }
        sinY_ = lastSinY;
        cosY_ = lastCosY;
        static const double cos15 = CosDeg(15), sin15 = SinDeg(15);
        cosStep_ = Step == 15 ? cos15 : CosDeg(Step);
        sinStep_ = Step == 15 ? sin15 : SinDeg(Step);
        // The turns of the second angle at the Placidus factors' steps (f = +-1/3, +-2/3).
        static const std::array<double, 4> fSteps = {-10, -5, 5, 10};
        static const std::array<double, 4> cosF = {CosDeg(-10.0), CosDeg(-5.0), CosDeg(5.0), CosDeg(10.0)};
        static const std::array<double, 4> sinF = {SinDeg(-10.0), SinDeg(-5.0), SinDeg(5.0), SinDeg(10.0)};
        const double fStep = f_ * Step;
        const auto known = std::find(fSteps.begin(), fSteps.end(), fStep);
        if (known != fSteps.end()) {
            cosFStep_ = cosF[static_cast<std::size_t>(known - fSteps.begin())];
            sinFStep_ = sinF[static_cast<std::size_t>(known - fSteps.begin())];
        } else {
            cosFStep_ = CosDeg(fStep);
            sinFStep_ = SinDeg(fStep);
        }
        return cosX_ + a_ * sinY_;
    }

    // A value of g at x, the next point of the walk, with its sign (exact where it is near 0).
    double Walk(double x)
    {
        const double cx = cosX_ * cosStep_ - sinX_ * sinStep_, sx = sinX_ * cosStep_ + cosX_ * sinStep_;
        const double cy = cosY_ * cosFStep_ - sinY_ * sinFStep_, sy = sinY_ * cosFStep_ + cosY_ * sinFStep_;
        cosX_ = cx;
        sinX_ = sx;
        cosY_ = cy;
        sinY_ = sy;
        const double g = cx + a_ * sy;
        return std::fabs(g) > walkTolerance_ ? g : Exact(x);
    }

    // g at x within the bracket, or +-1 with its sign once the root of the bracket is known.
    double At(double x) const
    {
        if (!known_ || std::fabs(x - root_) <= Margin) return Exact(x);
        return (x > root_) == rising_ ? 1.0 : -1.0;
    }

    // The bracket [Left, Right] (Width wide) with values at its ends of opposite signs: its root by
    // Halley steps, and whether the signs about it are certain.
    void Bracket(double Left, double GLeft, double Right, double GRight, double Width)
    {
        known_ = false;
        constexpr double c = kRadiansPerDegree;
        // |g''| <= c^2 (1 + |A| f^2) everywhere; g' then keeps its sign over the bracket (and a little
        // beyond it, where rounding may put a step) when |g'(R)| exceeds that bound times the width.
        const double curvature = c * c * (1 + std::fabs(a_) * f_ * f_);
        double lo = Left, hi = Right;
        const bool leftNegative = GLeft < 0;
        double x = Left + (Right - Left) * GLeft / (GLeft - GRight);
        if (!std::isfinite(x)) return;
        for (int i = 0; i < 40; ++i) {
            const double y = f_ * x + ramc_;
            const double cx = CosDeg(x), sx = SinDeg(x), cy = CosDeg(y), sy = SinDeg(y);
            const double gx = cx + a_ * sy;
            const double slope = c * (-sx + a_ * f_ * cy);
            if (!std::isfinite(gx) || !std::isfinite(slope)) return;
            // The distance of x from the true root and the rounding of g, well inside the margin.
            const double m = std::fabs(slope) - curvature * (Width + 1);
            if (m > 0 && (std::fabs(gx) + 11 * rounding_) / m < Margin / 10) {
                root_ = x;
                rising_ = slope > 0;
                known_ = true;
                return;
            }
            ((gx < 0) == leftNegative ? lo : hi) = x;
            const double second = -c * c * (cx + a_ * f_ * f_ * sy);
            double next = x - 2 * gx * slope / (2 * slope * slope - gx * second);
            if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
            if (next == x) return;
            x = next;
        }
    }

    // Whether the bracket's one root is certain, and the root.
    bool RootKnown() const { return known_; }
    double Root() const { return root_; }

private:
    static constexpr double Margin = 1e-9; // degrees
    double ramc_, f_, a_;
    double rounding_, walkTolerance_;
    double cosX_ = 1, sinX_ = 0, cosY_ = 1, sinY_ = 0;
    double cosStep_ = 1, sinStep_ = 0, cosFStep_ = 1, sinFStep_ = 0;
    double root_ = 0;
    bool rising_ = false;
    bool known_ = false;
};

} // namespace

double SemiArcSearch(double x0, double ramc, double f, double a, RootSearch Search)
{
    SemiArcSigns g(ramc, f, a);
    double x = x0;
    double step = 15;
    double g0 = g.StartWalk(x, step);
    if (g0 == 0) return x;
    double product = 1;
    bool bracketed = false;
    // Before a bracket is found the search walks at most one full turn; the refinement after it takes
    // about twenty thirdings of the step. The cap only guards against values that are not numbers.
    for (int guard = 0; guard < 100000; ++guard) {
        if (product <= 0 && step <= 0.0001) return x;
        const double x1 = x + step;
        if (!bracketed && x1 > x0 + 360) return EmptyValue;
        const double g1 = bracketed ? g.At(x1) : g.Walk(x1);
        if (g1 == 0) return x1; // the root itself; a zero product would otherwise walk past it
        product = g0 * g1;
        if (product < 0 && !bracketed) {
            g.Bracket(x, g0, x1, g1, step);
            if (Search == RootSearch::Converged && g.RootKnown()) {
                // The width of the last bracket: the step the refinement stops at, times three.
                double width = step;
                while (!(width / 3 <= 0.0001))
                    width /= 3;
                const double left = x + width * std::floor((g.Root() - x) / width);
                return std::clamp(left, x, x1);
            }
        }
        x = x1;
        if (product < 0) {
            bracketed = true;
            x -= step;
            step /= 3;
            g0 = g.At(x);
        } else {
            g0 = g1;
        }
    }
    return EmptyValue;
}

double TopocentricCusp(int n, double ramc, double eps, double phi)
{
    const int k = n - 1;
    const double t = std::tan(phi) * (1.0 - k / 3.0);
    const double r = std::sqrt(t * t + 1);
    const double p1 = std::sin(k * Pi / 6) / r, p2 = -std::cos(k * Pi / 6) / r, p3 = t / r;
    const double n1 = -std::cos(ramc) * std::sin(eps), n2 = std::sin(ramc) * std::sin(eps),
                 n3 = std::cos(eps);
    double w1 = n2 * p3 - n3 * p2;
    double w2 = n3 * p1 - n1 * p3;
    double w3 = n1 * p2 - n2 * p1;
    const bool flip = (n == 1) ? (w1 < 0) : (-std::cos(phi) * w2 + std::sin(phi) * w3 > 0);
    if (flip) {
        w1 = -w1;
        w2 = -w2;
        w3 = -w3;
    }
    const double x = -std::sin(ramc) * w1 - std::cos(ramc) * w2;
    const double y =
        std::cos(ramc) * std::cos(eps) * w1 - std::sin(ramc) * std::cos(eps) * w2 + std::sin(eps) * w3;
    return ArcTan2Full(y, x);
}

HouseCuspArray HouseCuspsOfSystem(int s, double ramc, double eps, double phi, double sunLongitude, double t,
                                  double longitude, RootSearch Search)
{
    HouseCuspArray c = EmptyCusps();
    if (!Finite(ramc) || !Finite(eps) || !Finite(phi) || std::fabs(phi) > 90) return c;
    const double tanPhi = TanDeg(phi);
    auto at = [&c](int n) -> double& { return c[n - 1]; };
    // Cusps 10 and 4 of the quadrant systems are the meridian of the moment at every latitude: near
    // and at the poles their own formulas can take the wrong meeting point with the ecliptic (Koch
    // swaps MC and IC north of the polar circle, the oblique formula has no pole height at 90
    // degrees).
    const double mc = Midheaven(ramc, eps);
    auto meridian = [&] {
        at(10) = mc;
        at(4) = AngleMod(360, mc + 180);
    };
    // Cusps 1 and 7 of the systems that start from the Ascendant are the rising and setting points of
    // the ecliptic. The oblique formula alone names the setting point beyond the polar circles while
    // the MC is below the horizon (about half the time there).
    const double asc = RisingPointOfRamc(ramc, eps, phi);
    auto horizon = [&] {
        at(1) = asc;
        at(7) = asc + 180;
    };
    // Beyond the polar circles part of the ecliptic never rises or sets.
    const bool polar = std::fabs(tanPhi * TanDeg(eps)) >= 1;
    switch (s) {
    case HouseTopocentric:
        for (int n = 1; n <= 6; ++n) {
            at(n) = TopocentricCusp(n, ramc * kRadiansPerDegree, eps * kRadiansPerDegree,
                                    phi * kRadiansPerDegree) *
                    kDegreesPerRadian;
            // The cusp circle meets the ecliptic twice. Close to the polar circle (from about 65 degrees)
            // the sign test of TopocentricCusp can take the wrong meeting point, half a turn away from the
            // cusp's place between its neighbours; the oblique formula with the same pole height names the
            // right one.
            const double oblique = ObliqueCusp(ramc + CuspOffset(n), tanPhi * (1.0 - (n - 1) / 3.0), eps);
            if (AngleDistance(at(n) - oblique) > 90) at(n) = AngleMod(360, at(n) + 180);
            at(n + 6) = at(n) + 180;
        }
        break;
    case HousePlacidus: {
        const double a = tanPhi * TanDeg(eps), cosEps = CosDeg(eps);
        for (int n = 7; n <= 12; ++n) {
            const double f = (n - 10) / 3.0;
            // The MC (f = 0) takes no semi-arc.
            const double x = f != 0 ? SemiArcSearch(0, ramc, f, a, Search) : 0.0;
            if (IsEmptyValue(x) && f != 0) continue; // no root: this cusp and its opposite stay empty
            const double alpha = ramc + (f != 0 ? f * x : 0.0);
            at(n) = PolarAngleDeg(CosDeg(alpha) * cosEps, SinDeg(alpha));
            at(n - 6) = at(n) + 180;
        }
        break;
    }
    case HouseRegiomontanus:
        for (int n = 1; n <= 12; ++n)
            at(n) = ObliqueCusp(ramc + CuspOffset(n), tanPhi * SinDeg(CuspOffset(n)), eps);
        break;
    case HouseCampanus:
        for (int n = 1; n <= 12; ++n) {
            const double an = CuspOffset(n);
            const double bn = PolarAngleDeg(CosDeg(an), CosDeg(phi) * SinDeg(an));
            at(n) = ObliqueCusp(ramc + bn, tanPhi * SinDeg(bn), eps);
        }
        break;
    case HouseKoch: {
        // Koch divides the diurnal semi-arc of the MC's degree. Where that degree never rises or sets
        // (beyond the polar circles, for part of the day) there is no semi-arc, and the cusps between
        // the angles stay empty as Placidus's cusps without a semi-arc root do.
        const double x = tanPhi * TanDeg(eps) * SinDeg(ramc);
        if (!(std::fabs(x) <= 1)) break;
        const double d = SafeArcSin(x) * kDegreesPerRadian;
        for (int n = 1; n <= 12; ++n) {
            const double a = AngleMod(360, 30.0 * n + 60);
            double k, tp;
            if (a >= 180) {
                k = a / 90 - 3;
                tp = -tanPhi;
            } else {
                k = a / 90 - 1;
                tp = tanPhi;
            }
            at(n) = ObliqueCusp(ramc + a + k * d, tp, eps);
        }
        break;
    }
    case HouseEqualAsc:
        at(1) = asc;
        for (int n = 2; n <= 12; ++n)
            at(n) = at(1) + 30.0 * (n - 1);
        break;
    case HouseEqualMc: {
        for (int n = 1; n <= 12; ++n)
            at(n) = AngleMod(360, mc + 30.0 * (n - 10));
        break;
    }
    case HouseSolar:
        if (!Finite(sunLongitude)) break;
        at(1) = sunLongitude;
        for (int n = 2; n <= 12; ++n)
            at(n) = at(1) + 30.0 * (n - 1);
        break;
    case HouseThirtyEastPoint: {
        const double ep = EastPoint(ramc, eps);
        for (int n = 1; n <= 12; ++n)
            at(n) = AngleMod(360, ep + 30.0 * (n - 1));
        break;
    }
    case HouseOneDayTwelveEastPoints:
        for (int n = 1; n <= 12; ++n) {
            const double tn = t + (n - 1) / 12.0 * (1 - 1 / TropicalYearDays) / DaysPerJulianCentury;
            const double rn = 15 * LocalSiderealTime(tn, longitude);
            at(n) = AngleMod(360, EastPoint(rn, eps));
        }
        break;
    case HouseMorinus:
        for (int n = 1; n <= 12; ++n) {
            const double h = ramc + CuspOffset(n);
            at(n) = PolarAngleDeg(CosDeg(h), CosDeg(eps) * SinDeg(h));
        }
        break;
    case HouseWholeSign: {
        at(1) = 30.0 * std::trunc(asc / 30);
        for (int n = 2; n <= 12; ++n)
            at(n) = at(1) + 30.0 * (n - 1);
        break;
    }
    case HousePorphyry:
        for (int n = 1; n <= 12; ++n)
            at(n) = ObliqueCusp(ramc + CuspOffset(n), tanPhi * SinDeg(CuspOffset(n)), eps);
        meridian();
        horizon();
        at(2) = static_cast<double>(InterpolateAngle(at(1), at(4), 0, 3, 1));
        at(3) = static_cast<double>(InterpolateAngle(at(1), at(4), 0, 3, 2));
        at(5) = static_cast<double>(InterpolateAngle(at(4), at(7), 0, 3, 1));
        at(6) = static_cast<double>(InterpolateAngle(at(4), at(7), 0, 3, 2));
        at(8) = at(2) + 180;
        at(9) = at(3) + 180;
        at(11) = at(5) + 180;
        at(12) = at(6) + 180;
        break;
    default:
        break;
    }
    if (QuadrantSystem(s)) {
        meridian();
        horizon();
    }
    // Beyond the polar circles the Koch cusps between the angles come out of house order for part of
    // the day as well (the rising point of the ecliptic turns back and jumps there): those are no
    // division of the houses either and stay empty.
    if (s == HouseKoch && polar && !InHouseOrder(c))
        for (int n : {2, 3, 5, 6, 8, 9, 11, 12})
            at(n) = EmptyValue;
    return c;
}

int HouseSystemAtLatitude(double phi, const HouseOptions& options, HouseCuspResult& R)
{
    int s = options.System;
    // Beyond the polar circles, north and south alike.
    if (std::fabs(phi) > 66 && !(s >= HouseEqualAsc && s <= HouseWholeSign)) {
        if (options.HighLatitude == 0)
            R.HighLatitudeChoiceNeeded = true;
        else if (options.HighLatitude == 1)
            s = HouseOneDayTwelveEastPoints;
    }
    R.SystemUsed = s;
    return s;
}

HouseCuspResult HouseCusps(double phi, double longitude, double t, double sunLongitude,
                           const HouseOptions& options, RootSearch Search)
{
    HouseCuspResult r;
    r.Cusps = EmptyCusps();
    r.SystemUsed = options.System;
    if (!Finite(phi) || std::fabs(phi) > 90 || !Finite(longitude) || !UsableMoment(t)) return r;
    const int s = HouseSystemAtLatitude(phi, options, r);
    const double ramc = 15 * LocalSiderealTime(t, 0) + longitude;
    const double eps = TrueObliquity(t);
    r.Cusps = HouseCuspsOfSystem(s, ramc, eps, phi, sunLongitude, t, longitude, Search);
    return r;
}

HouseCuspArray HouseCuspsFromMC(double mcLongitude, double sunLongitude, double t, double /*longitude*/,
                                double phi, int system)
{
    const int s = system;
    if (!Finite(mcLongitude) || !UsableMoment(t)) return EmptyCusps();
    const double eps = TrueObliquity(t);
    const double ramc = EclipticToRightAscension(mcLongitude, eps);
    HouseCuspArray c = EmptyCusps();
    switch (s) {
    case HouseEqualMc:
        for (int n = 1; n <= 12; ++n)
            c[n - 1] = AngleMod(360, mcLongitude + 30.0 * (n - 10));
        return c;
    case HouseOneDayTwelveEastPoints:
        c.fill(AngleMod(360, EastPoint(ramc, eps)));
        return c;
    default:
        return HouseCuspsOfSystem(s, ramc, eps, phi, sunLongitude, t, 0);
    }
}

} // namespace qv
