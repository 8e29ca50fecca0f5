#include "astro/basics/house_positions.hpp"

#include "astro/basics/sidereal_time.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/moment_range.hpp"

#include <cmath>
#include <utility>

namespace qv {

namespace {

// The condition sin(x + H) + B0 + K x = 0 of one body, and the roots found so far.
class HousePositionSolver
{
public:
    // FirstOnly: the roots after the first are not looked for.
    HousePositionSolver(double h, double b0, double k, bool FirstOnly, RootSearch Search)
        : h_(h), b0_(b0), k_(k), firstOnly_(FirstOnly), converged_(Search == RootSearch::Converged)
    {
        slots_.fill(EmptyValue);
    }

    double Function(double x) const { return SinDeg(x + h_) + b0_ + k_ * x; }

    // One root between a and b by regula falsi, appended as a position; nothing when f does not change
    // sign between the ends. The falsi steps are bounded (with one end fixed they can crawl); bisection
    // finishes what they leave.
    void Root(double a, double b)
    {
        if (firstOnly_ && !IsEmptyValue(slots_[0])) return;
        double u = a, w = b;
        double fu = Function(u), fw = Function(w);
        if (!(fu * fw < 0)) return;
        double x = u, fx = fu;
        bool found = false;
        if (converged_) {
            found = Newton(u, fu, w, fw, x);
            if (found && std::isfinite(x)) Append(AngleMod(360, x - 90));
            return;
        }
        for (int i = 0; i < 200 && !found; ++i) {
            if (fw == fu) break;
            x = (u * fw - w * fu) / (fw - fu);
            fx = Function(x);
            if (fu * fx > 0) {
                u = x;
                fu = fx;
            } else {
                w = x;
                fw = fx;
            }
            found = std::fabs(fx) < 1e-10;
        }
        for (int i = 0; i < 200 && !found; ++i) {
            x = 0.5 * (u + w);
            fx = Function(x);
            if (fu * fx > 0) {
                u = x;
                fu = fx;
            } else {
                w = x;
                fw = fx;
            }
            found = std::fabs(fx) < 1e-10 || w - u <= 1e-12;
        }
        if (found && std::isfinite(x)) Append(AngleMod(360, x - 90));
    }

    const std::array<double, 4>& Slots() const { return slots_; }

private:
    // The root of the bracket [u, w] (f(u) f(w) < 0) by Newton steps kept inside the bracket: a step
    // that would leave it is a false-position step instead, the end kept twice in a row taken at half
    // its value (Illinois), until a step moves less than 1e-11 degree.
    bool Newton(double u, double fu, double w, double fw, double& x) const
    {
        x = (u * fw - w * fu) / (fw - fu);
        int kept = 0; // -1 the left end was moved last, +1 the right one
        for (int i = 0; i < 100; ++i) {
            const double a = (x + h_) * kRadiansPerDegree;
            const double s = std::sin(a), c = std::cos(a);
            const double fx = s + b0_ + k_ * x;
            if (fx == 0) return true;
            if (fu * fx > 0) {
                u = x;
                fu = fx;
                if (kept == -1) fw *= 0.5;
                kept = -1;
            } else {
                w = x;
                fw = fx;
                if (kept == 1) fu *= 0.5;
                kept = 1;
            }
            double next = x - fx / (c * kRadiansPerDegree + k_);
            if (!(next > u && next < w)) next = (u * fw - w * fu) / (fw - fu);
            const bool done = std::fabs(next - x) < 1e-11 || w - u <= 1e-12;
            x = next;
            if (done) return true;
        }
        return false;
    }

    void Append(double position)
    {
        for (double& s : slots_) {
            if (IsEmptyValue(s)) {
                s = position;
                return;
            }
        }
    }

    double h_, b0_, k_;
    bool firstOnly_;
    bool converged_;
    std::array<double, 4> slots_;
};

} // namespace

CircumpolarSolution SolveCircumpolarPosition(double phi, double delta, double alpha, double ramc,
                                             bool conditionPositive)
{
    double v = AngleMod(360, alpha - ramc + 270);
    double d = delta;
    const bool reduced = v > 180;
    if (reduced) {
        v -= 180;
        d = -delta;
    }
    // Initial value F for a positive condition on the reduced half, or a negative one on the other.
    const bool initialF = conditionPositive == reduced;
    const double pp = std::tan(phi * kRadiansPerDegree) * std::tan(d * kRadiansPerDegree);
    const double k = 2 * pp / Pi;
    const double c = pp;
    const double vr = v * kRadiansPerDegree;
    CircumpolarSolution out;
    double x = initialF ? (vr - c) / (1 - k) : (v > 90 ? 0.0 : Pi);
    for (int i = 0; i < 10; ++i) {
        const double s = std::sin(x - vr);
        const double q = std::cos(x - vr);
        const double g = k * x - c - s;
        const double dd = q - k;
        if (dd == 0) {
            out.Stalled = true;
            break;
        }
        x = x + g / dd + s * g * g / (2 * dd * dd * dd);
    }
    out.X = x;
    return out;
}

namespace {

std::array<double, 4> HousePositionRoots(double phi, double sinPhi, double cosPhi, double delta, double alpha,
                                         double ramc, bool FirstOnly, RootSearch Search)
{
    std::array<double, 4> results;
    results.fill(EmptyValue);
    const double h = ramc - alpha;
    const double sinDelta = SinDeg(delta), cosDelta = CosDeg(delta);
    const bool above = sinPhi * sinDelta + cosPhi * cosDelta * CosDeg(h) > 0;
    const double denominator = cosPhi * cosDelta;
    // At a pole of the Earth or of the sky the house circles are not defined.
    if (denominator == 0 || !std::isfinite(denominator)) return results;
    const double p = sinPhi * sinDelta / denominator;
    if (!std::isfinite(p)) return results;
    if (p > Pi / 2 || p < -Pi / 2) {
        const CircumpolarSolution x = SolveCircumpolarPosition(phi, delta, alpha, ramc, p > 0);
        if (!x.Stalled && std::isfinite(x.X))
            results[0] = AngleMod(360, x.X * kDegreesPerRadian + (above ? 180 : 0));
        return results;
    }

    double k, b0, lo, hi;
    if (above) {
        k = p / 90;
        b0 = 0;
        lo = -90;
        hi = 90;
    } else {
        k = -p / 90;
        b0 = 2 * p;
        lo = 90;
        hi = 270;
    }
    HousePositionSolver solver(h, b0, k, FirstOnly, Search);

    // The turning points of the function split the interval into monotonic pieces.
    const double s = SafeArcCos(-180 * k / Pi) * kDegreesPerRadian;
    double x1 = (s - h) + 360.0 * static_cast<double>(FloorInt((h + hi - s) / 360));
    double x2 = (-s - h) + 360.0 * static_cast<double>(FloorInt((h + hi + s) / 360));
    if (!(lo < x1 && x1 <= hi)) x1 = EmptyValue;
    if (!(lo < x2 && x2 <= hi)) x2 = EmptyValue;
    if (IsEmptyValue(x1) && !IsEmptyValue(x2)) std::swap(x1, x2);
    if (!IsEmptyValue(x1) && !IsEmptyValue(x2) && x1 > x2) std::swap(x1, x2);

    if (IsEmptyValue(x1)) {
        solver.Root(lo, hi);
    } else if (IsEmptyValue(x2)) {
        solver.Root(lo, x1);
        solver.Root(x1, hi);
    } else {
        solver.Root(lo, x1);
        solver.Root(x1, x2);
        solver.Root(x2, hi);
    }
    return solver.Slots();
}

} // namespace

std::array<double, 4> BodyHousePosition(double phi, double delta, double alpha, double ramc)
{
    return HousePositionRoots(phi, SinDeg(phi), CosDeg(phi), delta, alpha, ramc, false, RootSearch::Exact);
}

double BodyMundanePosition(double phi, double delta, double alpha, double ramc)
{
    return BodyMundanePosition(phi, SinDeg(phi), CosDeg(phi), delta, alpha, ramc);
}

double BodyMundanePosition(double phi, double sinPhi, double cosPhi, double delta, double alpha, double ramc,
                           RootSearch Search)
{
    return HousePositionRoots(phi, sinPhi, cosPhi, delta, alpha, ramc, true, Search)[0];
}

BodyHousePositionArray BodyHousePositions(const DateTimePlaceRecord& block,
                                          std::span<const double> rightAscensions,
                                          std::span<const double> declinations)
{
    BodyHousePositionArray out;
    out.fill(EmptyValue);
    const double t = LocalDateTimeToJC(block);
    const double phi = PlaceLatitude(block);
    if (!UsableMoment(t) || !(std::fabs(phi) <= 90)) return out;
    const double ramc = 15 * LocalSiderealTime(t, PlaceLongitude(block));
    const double sinPhi = SinDeg(phi), cosPhi = CosDeg(phi);
    for (int i = 0; i < HousePositionBodyCount; ++i) {
        if (static_cast<std::size_t>(i) >= rightAscensions.size() ||
            static_cast<std::size_t>(i) >= declinations.size())
            break;
        const double ra = rightAscensions[i], dec = declinations[i];
        if (IsEmptyValue(ra) || IsEmptyValue(dec)) continue;
        const double a = BodyMundanePosition(phi, sinPhi, cosPhi, dec, ra, ramc);
        if (!IsEmptyValue(a)) out[i] = AngleMod(360, a);
    }
    return out;
}

} // namespace qv
