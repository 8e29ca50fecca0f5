#include "astro/fastephemeris/fast_houses.hpp"

#include "astro/basics/house_positions.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/moment_range.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

bool Finite(double v)
{
    return std::isfinite(v) && !IsEmptyValue(v);
}

// [0, 360) for a value at most a turn outside it.
double Reduce360(double v)
{
    if (v < 0) v += 360;
    if (v >= 360) v -= 360;
    return v;
}

// The width of the semi-arc search's last bracket: its first step, 15 degrees, thirded until a third
// of it would be within 0.0001 degree.
constexpr double LastBracketWidth()
{
    double width = 15;
    while (!(width / 3 <= 0.0001))
        width /= 3;
    return width;
}

// The root of g(x) = cos x + A sin(f x + RAMC) in the bracket [Left, Right] of width Width, by the
// converged search's Halley steps; false when its being the bracket's one root is not certain.
bool SemiArcRoot(double ramc, double f, double a, double Left, double GLeft, double Right, double GRight,
                 double Width, const FastRootSeed* Seed, double& Root)
{
    constexpr double c = kRadiansPerDegree;
    constexpr double Margin = 1e-9;
    const double rounding = 1e-14 * (1 + std::fabs(a));
    const double curvature = c * c * (1 + std::fabs(a) * f * f);
    double lo = Left, hi = Right;
    const bool leftNegative = GLeft < 0;
    double x = Left + (Right - Left) * GLeft / (GLeft - GRight);
    double seeded = 0;
    if (Seed && Seed->Start(seeded) && seeded > Left && seeded < Right) x = seeded;
    if (!std::isfinite(x)) return false;
    for (int i = 0; i < 40; ++i) {
        const FastSinCos sx = SinCosDeg(x), sy = SinCosDeg(f * x + ramc);
        const double gx = sx.Cos + a * sy.Sin;
        const double slope = c * (-sx.Sin + a * f * sy.Cos);
        if (!std::isfinite(gx) || !std::isfinite(slope)) return false;
        const double m = std::fabs(slope) - curvature * (Width + 1);
        if (m > 0) {
            // |R - x| <= e = (|g| + the rounding) / m, and R lies within (curvature e^2 / 2 + the
            // rounding) / m of the Newton point from x (Taylor: |g''| <= curvature, |g'| >= m about
            // the bracket): one of them certain to well inside the margin is the root. Both sides
            // are compared times m (m^3 for the second), without a division.
            const double em = std::fabs(gx) + 11 * rounding, limit = m * (Margin / 10);
            if (em < limit) {
                Root = x;
                return true;
            }
            if (0.5 * curvature * em * em + 11 * rounding * m * m < limit * m * m) {
                const double newton = x - gx / slope;
                if (newton > lo && newton < hi) {
                    Root = newton;
                    return true;
                }
            }
        }
        ((gx < 0) == leftNegative ? lo : hi) = x;
        const double second = -c * c * (sx.Cos + a * f * f * sy.Sin);
        double next = x - 2 * gx * slope / (2 * slope * slope - gx * second);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        if (next == x) return false;
        x = next;
    }
    return false;
}

} // namespace

FastMeridian MakeFastMeridian(double Ramc, double Eps, double Phi)
{
    FastMeridian m;
    m.Ramc = Ramc;
    m.Eps = Eps;
    m.Phi = Phi;
    m.RamcSC = SinCosDeg(Ramc);
    m.EpsSC = SinCosDeg(Eps);
    const FastSinCos phi = SinCosDeg(Phi);
    // Near the poles the library's tangent, finite where the ratio's cosine is 0.
    m.TanPhi = std::fabs(Phi) < 89 ? phi.Sin / phi.Cos : TanDeg(Phi);
    m.TanEps = m.EpsSC.Sin / m.EpsSC.Cos;
    return m;
}

double FastTrueObliquity(double t)
{
    const double node = 259.1833 - 1934.142 * t + 0.002078 * t * t;
    return 23.452294 - 0.0130125 * t - 0.00000164 * t * t + 0.000000503 * t * t * t +
           (9.21 + 0.00091 * t) * FastCosDeg(node) / 3600;
}

namespace {

// sin and cos of 5 k degrees, k = 0..72: the points of the semi-arc walk (15 degrees a step) and the
// turns of the second angle there for the Placidus factors f = +-1/3, +-2/3.
struct FiveDegreeTable
{
    std::array<FastSinCos, 73> At;
    FiveDegreeTable()
    {
        for (std::size_t k = 0; k < At.size(); ++k)
            At[k] = SinCosDeg(5.0 * static_cast<double>(k));
    }
};
const FiveDegreeTable FiveDegrees;

} // namespace

double FastSemiArc(const FastMeridian& M, double f, double A, FastRootSeed* Seed)
{
    constexpr double step = 15;
    const double walkTolerance = 1e-12 * (1 + std::fabs(A));
    const double ramc = M.Ramc;
    auto exact = [&](double x) { return FastCosDeg(x) + A * FastSinDeg(f * x + ramc); };
    // The Placidus factors take their values at the walk's points from the table (each point on its
    // own, not turned from the one before); other factors turn the two angles by the step.
    const double m = fasttrig::RoundNearest(3 * f);
    const bool table = m / 3 == f && m != 0 && std::fabs(m) <= 2;
    const int turns = static_cast<int>(std::fabs(m));
    const double sign = m < 0 ? -1 : 1;
    FastSinCos turn, fTurn;
    if (!table) {
        turn = SinCosDeg(step);
        fTurn = SinCosDeg(f * step);
    }
    double cosX = 1, sinX = 0, cosY = M.RamcSC.Cos, sinY = M.RamcSC.Sin;
    double x = 0;
    double g0 = cosX + A * sinY;
    if (g0 == 0) return 0;
    for (int j = 1;; ++j) {
        const double x1 = x + step;
        if (x1 > 360) return EmptyValue;
        double g1 = 0;
        if (table) {
            // sin(f x1 + RAMC) with f x1 = 5 m j degrees.
            const FastSinCos& a = FiveDegrees.At[static_cast<std::size_t>(turns * j)];
            g1 = FiveDegrees.At[static_cast<std::size_t>(3 * j)].Cos +
                 A * (sign * a.Sin * M.RamcSC.Cos + a.Cos * M.RamcSC.Sin);
        } else {
            const double cx = cosX * turn.Cos - sinX * turn.Sin, sx = sinX * turn.Cos + cosX * turn.Sin;
            const double cy = cosY * fTurn.Cos - sinY * fTurn.Sin, sy = sinY * fTurn.Cos + cosY * fTurn.Sin;
            cosX = cx;
            sinX = sx;
            cosY = cy;
            sinY = sy;
            g1 = cx + A * sy;
        }
        if (!(std::fabs(g1) > walkTolerance)) g1 = exact(x1);
        if (g1 == 0) return x1;
        if (g0 * g1 < 0) {
            double root = 0;
            if (!SemiArcRoot(ramc, f, A, x, g0, x1, g1, step, Seed, root))
                return SemiArcSearch(0, ramc, f, A, RootSearch::Converged);
            if (Seed) Seed->Keep(root);
            constexpr double width = LastBracketWidth();
            return std::clamp(x + width * std::floor((root - x) / width), x, x1);
        }
        if (!std::isfinite(g1)) return SemiArcSearch(0, ramc, f, A, RootSearch::Converged);
        x = x1;
        g0 = g1;
    }
}

HouseCuspArray FastHouseCuspsOfSystem(int s, const FastMeridian& M, double sunLongitude, double t,
                                      double longitude, FastChartSeeds* Seeds)
{
    if (s != HousePlacidus || !Finite(M.Ramc) || !Finite(M.Eps) || !Finite(M.Phi) || std::fabs(M.Phi) > 90)
        return HouseCuspsOfSystem(s, M.Ramc, M.Eps, M.Phi, sunLongitude, t, longitude, RootSearch::Converged);
    HouseCuspArray c;
    c.fill(EmptyValue);
    const double a = M.TanPhi * M.TanEps, cosEps = M.EpsSC.Cos;
    // Cusps 1, 4, 7 and 10 are the angles (below); the semi-arcs give the others.
    constexpr int cusps[] = {8, 9, 11, 12};
    for (std::size_t i = 0; i < 4; ++i) {
        const int n = cusps[i];
        const double f = (n - 10) / 3.0;
        const double x = FastSemiArc(M, f, a, Seeds ? &Seeds->SemiArcs[i] : nullptr);
        if (IsEmptyValue(x)) continue; // no root: this cusp and its opposite stay empty
        const FastSinCos alpha = SinCosDeg(M.Ramc + f * x);
        c[static_cast<std::size_t>(n - 1)] = FastPolarAngleDeg(alpha.Cos * cosEps, alpha.Sin);
        c[static_cast<std::size_t>(n - 7)] = c[static_cast<std::size_t>(n - 1)] + 180;
    }
    // The MC and the point rising on the eastern horizon (MidheavenOfRamc, RisingPointOfRamc).
    const double sr = M.RamcSC.Sin, cr = M.RamcSC.Cos, se = M.EpsSC.Sin, ce = M.EpsSC.Cos;
    const double mc = FastPolarAngleDeg(cr * ce, sr);
    const double ascendant = FastPolarAngleDeg(-(sr * ce + M.TanPhi * se), cr);
    const double asc = Reduce360(ascendant - mc) > 180 ? Reduce360(ascendant + 180) : ascendant;
    c[9] = mc;
    c[3] = Reduce360(mc + 180);
    c[0] = asc;
    c[6] = asc + 180;
    return c;
}

HouseCuspResult FastHouseCusps(const FastMeridian& M, double longitude, double t, double sunLongitude,
                               const HouseOptions& options, FastChartSeeds* Seeds)
{
    HouseCuspResult r;
    r.Cusps.fill(EmptyValue);
    r.SystemUsed = options.System;
    const double phi = M.Phi;
    if (!Finite(phi) || std::fabs(phi) > 90 || !Finite(longitude) || !UsableMoment(t)) return r;
    const int s = HouseSystemAtLatitude(phi, options, r);
    r.Cusps = FastHouseCuspsOfSystem(s, M, sunLongitude, t, longitude, Seeds);
    return r;
}

double FastEastPoint(const FastMeridian& M)
{
    return FastPolarAngleDeg(-M.RamcSC.Sin * M.EpsSC.Cos, M.RamcSC.Cos);
}

double FastVertex(const FastMeridian& M)
{
    const double t = M.TanPhi, sr = M.RamcSC.Sin, cr = M.RamcSC.Cos, se = M.EpsSC.Sin, ce = M.EpsSC.Cos;
    const double x = sr * ce * t - se, y = -cr * t;
    const double v = FastPolarAngleDeg(x, y);
    // The meeting point west of the meridian: hour angle RAMC - RA in (0, 180), RA the polar angle of
    // (cos v, sin v cos eps), a positive multiple of (x, y cos eps): sin(RAMC - RA) has the sign of
    // sin RAMC x - cos RAMC y cos eps.
    if (sr * x - cr * (y * ce) < 0) return Reduce360(v + 180);
    return v;
}

FastEquatorialPlace FastEclipticToEquatorial(const FastSinCos& Eps, double lambda, double beta)
{
    const FastSinCos b = SinCosDeg(beta), l = SinCosDeg(lambda);
    const double x = b.Cos * l.Cos, y = b.Cos * l.Sin * Eps.Cos - b.Sin * Eps.Sin;
    // (x, y, sin dec) is the unit vector of the place in equatorial axes.
    return {FastPolarAngleDeg(x, y), b.Sin * Eps.Cos + b.Cos * Eps.Sin * l.Sin, std::sqrt(x * x + y * y), x,
            y};
}

FastEquatorialPlace FastEquatorialOf(double alpha, double delta)
{
    const FastSinCos d = SinCosDeg(delta), a = SinCosDeg(alpha);
    return {alpha, d.Sin, d.Cos, d.Cos * a.Cos, d.Cos * a.Sin};
}

double FastEquatorialPlace::Declination() const
{
    const double a = FastPolarAngleDeg(CosDec, SinDec);
    return a > 180 ? a - 360 : a;
}

namespace {

// The house-position condition sin(x + H) + B0 + K x = 0 of one body.
struct Condition
{
    double H = 0, B0 = 0, K = 0;
};

// Newton steps on the condition kept inside the bracket [U, W] (f(U) f(W) < 0), from the seed's start
// when it lies inside, else from the false-position point; a step that would leave it is a
// false-position step instead with the end kept twice in a row halved (Illinois). Done when a step
// moves less than 1e-11 degree, or when a Newton step is so small that the root lies within 1e-12
// degree of where it lands: |f''| <= (pi / 180)^2, so that the error after a step d is at most
// (pi / 180)^2 d^2 / (2 m), with m the least |f'| within 2 |d| of the point.
struct NewtonSearch
{
    Condition G;
    double U = 0, FU = 0, W = 0, FW = 0, X = 0;
    int Kept = 0; // -1 the left end was moved last, +1 the right one

    void Start(const FastRootSeed* Seed)
    {
        X = (U * FW - W * FU) / (FW - FU);
        double seeded = 0;
        if (Seed && Seed->Start(seeded) && seeded > U && seeded < W) X = seeded;
        Kept = 0;
    }
    // One step; true when X is the root.
    bool Step()
    {
        constexpr double curvature = kRadiansPerDegree * kRadiansPerDegree;
        const FastSinCos sc = SinCosDeg(X + G.H);
        const double fx = sc.Sin + G.B0 + G.K * X;
        if (fx == 0) return true;
        if (FU * fx > 0) {
            U = X;
            FU = fx;
            if (Kept == -1) FW *= 0.5;
            Kept = -1;
        } else {
            W = X;
            FW = fx;
            if (Kept == 1) FU *= 0.5;
            Kept = 1;
        }
        const double slope = sc.Cos * kRadiansPerDegree + G.K;
        const double d = fx / slope;
        double next = X - d;
        bool done = false;
        if (next > U && next < W) {
            const double m = std::fabs(slope) - curvature * 2 * std::fabs(d);
            done = std::fabs(d) < 1e-4 && m > 0 && curvature * d * d < 2e-12 * m;
        } else {
            next = (U * FW - W * FU) / (FW - FU);
        }
        done = done || std::fabs(next - X) < 1e-11 || W - U <= 1e-12;
        X = next;
        return done;
    }
};
constexpr int MaxNewtonSteps = 100;

// A body's search up to its Newton steps: the condition, and the ends of its monotonic pieces with
// the condition's values there.
struct MundaneSearch
{
    Condition G;
    double Ends[4] = {}, Values[4] = {};
    int Count = 0;
    double Result = EmptyValue; // when Prepare answers at once

    // False when the position is Result without a root search (empty, or circumpolar).
    bool Prepare(const FastMeridian& M, double SinPhi, double CosPhi, const FastEquatorialPlace& Place)
    {
        const double alpha = Place.Ra, sinDelta = Place.SinDec, cosDelta = Place.CosDec;
        const double h = M.Ramc - alpha;
        // cos dec cos H = cos dec cos(RAMC - RA) from the place's X and Y.
        const double cosDecCosH = M.RamcSC.Cos * Place.X + M.RamcSC.Sin * Place.Y;
        const bool above = SinPhi * sinDelta + CosPhi * cosDecCosH > 0;
        const double denominator = CosPhi * cosDelta;
        Result = EmptyValue;
        if (denominator == 0 || !std::isfinite(denominator)) return false;
        const double reciprocal = 1 / denominator;
        const double p = SinPhi * sinDelta * reciprocal, cosH = CosPhi * cosDecCosH * reciprocal;
        if (!std::isfinite(p)) return false;
        if (p > Pi / 2 || p < -Pi / 2) {
            const CircumpolarSolution x =
                SolveCircumpolarPosition(M.Phi, Place.Declination(), alpha, M.Ramc, p > 0);
            if (!x.Stalled && std::isfinite(x.X))
                Result = AngleMod(360, x.X * kDegreesPerRadian + (above ? 180 : 0));
            return false;
        }
        const double k = (above ? p : -p) * (1.0 / 90);
        const double b0 = above ? 0 : 2 * p;
        const double lo = above ? -90 : 90, hi = above ? 90 : 270;
        G = {h, b0, k};

        // The turning points of the condition, where cos(x + H) = -180 K / pi, split the interval
        // into monotonic pieces; the first piece with a sign change holds the position. The sines at
        // the ends come from cos H and from the turning points' cosine without evaluating them:
        // sin(x + H) is -cos H at -90 and 270, cos H at 90, and +-sqrt(1 - c^2) at the turning points.
        const double c = -180 * k / Pi;
        // FastArcCosDeg(c) with the square root kept for the sine.
        const double sinS = c >= 1 || c <= -1 ? 0.0 : std::sqrt(1 - c * c);
        const double s = c >= 1 ? 0.0 : c <= -1 ? 180.0 : FastPolarAngleDeg(c, sinS);
        double x1 = (s - h) + 360.0 * std::floor((h + hi - s) * (1.0 / 360)), sin1 = sinS;
        double x2 = (-s - h) + 360.0 * std::floor((h + hi + s) * (1.0 / 360)), sin2 = -sinS;
        const bool has1 = lo < x1 && x1 <= hi, has2 = lo < x2 && x2 <= hi;
        if (has1 && has2 && x1 > x2) {
            std::swap(x1, x2);
            std::swap(sin1, sin2);
        }
        Count = 0;
        auto add = [&](double x, double sine) {
            Ends[Count] = x;
            Values[Count] = sine + b0 + k * x;
            ++Count;
        };
        add(lo, above ? -cosH : cosH);
        if (has1) add(x1, sin1);
        if (has2) add(x2, sin2);
        add(hi, above ? cosH : -cosH);
        return true;
    }
    // The first piece from piece From on with a sign change, or -1.
    int Bracket(int From) const
    {
        for (int i = From; i + 1 < Count; ++i)
            if (Values[i] * Values[i + 1] < 0) return i;
        return -1;
    }
    NewtonSearch Newton(int Piece, const FastRootSeed* Seed) const
    {
        NewtonSearch n;
        n.G = G;
        n.U = Ends[Piece];
        n.FU = Values[Piece];
        n.W = Ends[Piece + 1];
        n.FW = Values[Piece + 1];
        n.Start(Seed);
        return n;
    }
};

// The root from the seed's start when it is certainly the first one: Newton steps from the start (at
// most four, stopping as NewtonSearch does) to a root inside the interval before which the condition
// has no sign change (so that the search by pieces finds the same root in the first piece with one).
// False where that is not certain: the search by pieces decides.
bool SeededMundaneRoot(const FastMeridian& M, double SinPhi, double CosPhi, const FastEquatorialPlace& Place,
                       double Start, double& Root)
{
    constexpr double curvature = kRadiansPerDegree * kRadiansPerDegree;
    const double h = M.Ramc - Place.Ra;
    const double sinDelta = Place.SinDec;
    const double cosDecCosH = M.RamcSC.Cos * Place.X + M.RamcSC.Sin * Place.Y;
    const double cosDecSinH = M.RamcSC.Sin * Place.X - M.RamcSC.Cos * Place.Y;
    const bool above = SinPhi * sinDelta + CosPhi * cosDecCosH > 0;
    const double denominator = CosPhi * Place.CosDec;
    if (!(denominator != 0 && std::isfinite(denominator))) return false;
    const double reciprocal = 1 / denominator;
    const double p = SinPhi * sinDelta * reciprocal;
    if (!(std::fabs(p) <= Pi / 2)) return false;
    const double k = (above ? p : -p) * (1.0 / 90), b0 = above ? 0 : 2 * p;
    const double lo = above ? -90 : 90, hi = lo + 180;
    if (!(Start > lo && Start < hi)) return false;
    double x = Start, cosLast = 0;
    bool done = false;
    for (int i = 0; i < 4 && !done; ++i) {
        const FastSinCos sc = SinCosDeg(x + h);
        const double fx = sc.Sin + b0 + k * x;
        const double slope = sc.Cos * kRadiansPerDegree + k;
        const double d = fx / slope;
        const double m = std::fabs(slope) - curvature * 2 * std::fabs(d);
        if (!(m > 0)) return false;
        cosLast = sc.Cos;
        done = fx == 0 || std::fabs(d) < 1e-11 || (std::fabs(d) < 1e-4 && curvature * d * d < 2e-12 * m);
        x -= d;
        if (!(x > lo && x < hi)) return false;
    }
    if (!done) return false;
    // The condition's slope is rad (cos(y + H) - c) with c = -K 180 / pi; its turning points on
    // [lo, x] are where cos(y + H) crosses c. cos(lo + H) is +-sin H, cos(x + H) the last step's
    // cosine (at most 1e-4 degree away), and on an interval below half a turn cos has at most one
    // extremum inside (1 where a whole turn lies inside, -1 where a half turn does). No turning point:
    // the condition is monotonic up to x, no root before it. One: it is monotonic on either side, and
    // no root precedes x when the value at lo has the sign the condition has just before x.
    const double c = -180 * k / Pi;
    const double reduced = CosPhi * reciprocal;
    const double cosH = cosDecCosH * reduced, sinH = cosDecSinH * reduced;
    const double a = lo + h, b = x + h;
    const double cosA = above ? sinH : -sinH;
    constexpr double slack = 1e-5;
    if (std::fabs(cosA - c) <= slack || std::fabs(cosLast - c) <= slack) return false;
    const bool whole = std::floor(b * (1.0 / 360)) * 360 >= a;
    const bool half = std::floor((b - 180) * (1.0 / 360)) * 360 + 180 >= a;
    const bool belowA = cosA < c, belowB = cosLast < c;
    int crossings = 0;
    if (whole && half) return false;
    if (whole) {
        if (c >= 1 - slack) return false;
        crossings = static_cast<int>(belowA) + static_cast<int>(belowB);
    } else if (half) {
        if (c <= -1 + slack) return false;
        crossings = static_cast<int>(!belowA) + static_cast<int>(!belowB);
    } else {
        crossings = belowA != belowB ? 1 : 0;
    }
    if (crossings > 1) return false;
    if (crossings == 1) {
        const double atLo = (above ? -cosH : cosH) + b0 + k * lo;
        const double slope = cosLast * kRadiansPerDegree + k;
        if (!(std::fabs(atLo) > 1e-9) || (atLo > 0) != (slope < 0)) return false;
    }
    Root = x;
    return true;
}

// The position from a root, kept in the seed.
double PositionOfRoot(double x, FastRootSeed* Seed)
{
    if (Seed) Seed->Keep(x);
    return Reduce360(x - 90);
}

} // namespace

double FastMundanePosition(const FastMeridian& M, double SinPhi, double CosPhi,
                           const FastEquatorialPlace& Place, FastRootSeed* Seed)
{
    double start = 0, root = 0;
    if (Seed && Seed->Start(start) && SeededMundaneRoot(M, SinPhi, CosPhi, Place, start, root))
        return PositionOfRoot(root, Seed);
    MundaneSearch search;
    if (!search.Prepare(M, SinPhi, CosPhi, Place)) return search.Result;
    for (int piece = search.Bracket(0); piece >= 0; piece = search.Bracket(piece + 1)) {
        NewtonSearch n = search.Newton(piece, Seed);
        for (int i = 0; i < MaxNewtonSteps; ++i) {
            if (n.Step()) {
                if (!std::isfinite(n.X)) break;
                return PositionOfRoot(n.X, Seed);
            }
        }
    }
    return EmptyValue;
}

double FastMundanePosition(const FastMeridian& M, double SinPhi, double CosPhi, double delta, double alpha,
                           FastRootSeed* Seed)
{
    return FastMundanePosition(M, SinPhi, CosPhi, FastEquatorialOf(alpha, delta), Seed);
}

} // namespace qv
