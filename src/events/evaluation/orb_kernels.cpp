/*
 * Turns the distance of a value from a centre into a weight, and gives the rates at which that
 * weight moves with the orb and with the centre. The three curve functions guard in the same order
 * (kind, orb, distance), so past the guards the formulas see a distance within the orb, except for
 * the weight of kind 4. Work is done in long double and narrowed at the end, where a result that
 * is not finite becomes 0. OrbFigureZeroAtOrb is read on each call, so it must not change between
 * a weight and the rates used with it.
 */
#include "events/evaluation/orb_kernels.hpp"

#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/event_options.hpp"

#include <cmath>

namespace qv {

namespace {

using Ext = long double;

constexpr std::uint8_t kLastKind = OrbFigureKindCount - 1;

// The signed offset of X from Centre; a centre equal to the empty value means X is the offset.
Ext Offset(double Centre, double X)
{
    return Centre == EmptyValue ? Ext(X) : Ext(X) - Ext(Centre);
}

// cos(pi r), written as sin(pi (1/2 - r)) so that r = 1/2 gives exactly 0 and r = 1 exactly -1.
Ext CosPi(Ext r)
{
    return std::sin(PiLong * (0.5L - r));
}

// exp(-K^2), the value of kind 2 at the orb.
Ext NormalAtOrb(double K)
{
    return std::exp(-Ext(K) * Ext(K));
}

// 1 - exp(-K^2), the span by which kind 2 is rescaled; 0 when it cannot be.
Ext NormalSpan(double K)
{
    return 1 - NormalAtOrb(K);
}

// The value as a double, or 0 when it is not a finite one.
double Finite(Ext value)
{
    const double v = static_cast<double>(value);
    return std::isfinite(v) ? v : 0.0;
}

// A rate of the normal curve, rescaled with the curve when OrbFigureZeroAtOrb is on; 0 when it cannot be.
double NormalRate(Ext rate, double K)
{
    if (!OrbFigureZeroAtOrb) return Finite(rate);
    // A K so small that exp(-K^2) rounds to 1 also gives a span of exactly 0, so this test covers
    // more than K = 0.
    const Ext span = NormalSpan(K);
    return span == 0 ? 0.0 : Finite(rate / span);
}

// The chain rule for exp(-A) (1 - A): its derivative by A is exp(-A) (A - 2), and B is the rate of
// A itself.
Ext HatSlope(Ext A, Ext B)
{
    return std::exp(-A) * (A - 2) * B;
}

} // namespace

std::uint8_t ClampOrbFigureKind(std::int64_t Kind)
{
    if (Kind < 0) return 0;
    // The comparison is made in 64 bits before narrowing: 256 gives 5 here, whereas cast first it
    // would wrap to 0.
    if (Kind > kLastKind) return kLastKind;
    return static_cast<std::uint8_t>(Kind);
}

double SignOf(double x)
{
    return x >= 0 ? 1.0 : -1.0;
}

double MexicanHatSlope(double A, double B)
{
    return Finite(HatSlope(A, B));
}

double OrbInfluence(std::uint8_t Kind, double Orb, double Centre, double K, double X, bool& Failed)
{
    Failed = false;
    if (Kind > kLastKind) return 0;
    // Written as a negation so that an orb that is not a number fails too.
    if (!(Orb > 0)) {
        Failed = true;
        return 0;
    }
    const Ext d = std::fabs(Offset(Centre, X));
    // Kind 5 never reads the distance and would return 1 without this test.
    if (std::isnan(d)) {
        Failed = true;
        return 0;
    }
    if (d > Orb && Kind != 4) return 0;
    const Ext r = d / Orb;
    Ext w = 0;
    switch (Kind) {
    case 0:
        w = 1 - r;
        break;
    case 1:
        w = (CosPi(r) + 1) * 0.5L;
        break;
    case 2: {
        const Ext kr = Ext(K) * r;
        const Ext g = std::exp(-kr * kr);
        if (OrbFigureZeroAtOrb) {
            const Ext span = NormalSpan(K);
            if (span == 0) {
                Failed = true;
                return 0;
            }
            w = (g - NormalAtOrb(K)) / span;
        } else {
            w = g;
        }
        break;
    }
    case 3: {
        const Ext q = CosPi(r);
        // The root is taken of |q| and the sign put back, as q is negative past half the orb. With
        // r = 0.25, q is 0.707, its root 0.841 and the weight 0.920.
        w = (SignOf(static_cast<double>(q)) * std::sqrt(std::fabs(q)) + 1) * 0.5L;
        break;
    }
    case 4: {
        // With K = 2, r = 0.5 gives v2 = 1 and weight 0, and r = 1 gives v2 = 4 and about -0.055.
        const Ext v2 = Ext(K) * r * (Ext(K) * r);
        w = std::exp(-v2) * (1 - v2);
        break;
    }
    default:
        w = 1;
        break;
    }
    const double weight = static_cast<double>(w);
    if (!std::isfinite(weight)) {
        Failed = true;
        return 0;
    }
    return weight;
}

double OrbInfluence(std::uint8_t Kind, double Orb, double Centre, double K, double X)
{
    bool failed = false;
    return OrbInfluence(Kind, Orb, Centre, K, X, failed);
}

double OrbInfluenceDOrb(std::uint8_t Kind, double Orb, double Centre, double K, double X)
{
    if (Kind > kLastKind || !(Orb > 0)) return 0;
    const Ext d = std::fabs(Offset(Centre, X));
    if (!(d <= Orb)) return 0;
    const Ext o = Orb;
    const Ext r = d / o;
    const Ext a = Ext(K) * r * (Ext(K) * r);
    switch (Kind) {
    case 0:
        return Finite(d / (o * o));
    case 1:
        return Finite(PiLong / 2 * d * std::sin(PiLong * r) / (o * o));
    case 2:
        return NormalRate(2 * (Ext(K) * d) * (Ext(K) * d) * std::exp(-a) / (o * o * o), K);
    case 4:
        // Here a = (K d / o)^2, whose rate with the orb is -2 a / o.
        return Finite(HatSlope(a, -2 * a / o));
    default: { // 3 and 5
        const Ext q = CosPi(r);
        const Ext root = std::sqrt(std::fabs(q));
        if (root == 0) return 0;
        return Finite(SignOf(static_cast<double>(q)) * (PiLong / 4) * d * std::sin(PiLong * r) /
                      (root * o * o));
    }
    }
}

double OrbInfluenceDCentre(std::uint8_t Kind, double Orb, double Centre, double K, double X)
{
    if (Kind > kLastKind || !(Orb > 0)) return 0;
    // The sign is kept, unlike in the rate with the orb, because moving the centre up strengthens
    // a value above it and weakens one below.
    const Ext s = Offset(Centre, X);
    if (!(std::fabs(s) <= Orb)) return 0;
    const Ext o = Orb;
    const Ext r = s / o;
    const Ext ko = Ext(K) / o;
    const Ext a = Ext(K) * r * (Ext(K) * r);
    switch (Kind) {
    case 0:
        // With an orb of 8 the rate is 0.125 above the centre and -0.125 below; s = 0, the tip of
        // the triangle, takes the negative side.
        return Finite(s > 0 ? 1 / o : -1 / o);
    case 1:
        return Finite(PiLong / 2 * std::sin(PiLong * r) / o);
    case 2:
        return NormalRate(2 * ko * ko * s * std::exp(-a), K);
    case 4:
        return Finite(HatSlope(a, -2 * ko * ko * s));
    default: { // 3 and 5
        // The absolute value makes r = -1/2 give exactly 0 as well; otherwise sin(pi) would leave
        // a tiny remainder and the rate would be huge instead of 0.
        const Ext root = std::sqrt(std::fabs(CosPi(std::fabs(r))));
        if (root == 0) return 0;
        return Finite((PiLong / 4) * std::sin(PiLong * r) / (root * o));
    }
    }
}

} // namespace qv
