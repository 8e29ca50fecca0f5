/*
 * Turns a moment or a bar number into a place in a repeating cycle and derives the value in Aux1
 * from it. The wavelet holds only near its chosen phase, the cycle term can be confined to cycles
 * around a reference bar, and the wave is driven by weighted body positions, time, bars or
 * planetary time. Bar-driven paths depend on In.PriceSource, which may be null. A false result
 * means there is no value, which is different from true with Aux1 at 0.
 */
#include "eventcalc/kinds/wave_events.hpp"

#include "astro/basics/waves.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/geometry/angle_helpers.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "events/evaluation/orb_kernels.hpp"
#include "events/evaluation/wave_terms.hpp"
#include "prices/events/price_events.hpp"

#include <cmath>
#include <cstddef>

namespace qv {

namespace {

// The price source's bar, when the moment falls in one.
bool BarOfSource(const EvaluationInputs& In, double& N)
{
    // Bar number -1 stands for no bar; N is then left as the caller set it.
    if (In.PriceSource == nullptr || In.PriceSource->BarNumber == -1) return false;
    N = In.PriceSource->BarNumber;
    return true;
}

double RadiansToDegrees(double X)
{
    return X * 180 / Pi;
}

} // namespace

bool EvaluateWavelet(const EvaluationInputs& In, TSimpleEvent&, long double& Aux1, long double& Aux2)
{
    const TWaveletParams& p = In.Request.Wavelet;
    const double period = p.INTERACT_1;
    double a = 0;
    if (period > 0) {
        static const double T0 = JulianCenturies1900(1900, 1, 1, 0.0);
        // With a period of 20 days, 45 days after T0 give 45 * 360 / 20 = 810 degrees, which the
        // reduction below turns into 90.
        a = (In.BarT - T0) * 360 / (period * OneDayT);
    } else {
        double n = 0;
        if (period == 0 || !BarOfSource(In, n)) return false; // a period of 0 divides by zero
        a = n * 360 / std::fabs(period);
    }
    if (!std::isfinite(a)) return false;
    const double d = SignedAngleDifference(AngleMod(360, a), p.INTERACT_2);
    // The negated comparison also rejects a NaN.
    if (!(std::fabs(d) <= p.INTERACT_3)) return false;
    double strength = 0;
    // Figures above 1 skip the curves, so the request still holds, with strength 0 and the
    // difference in Aux2.
    if (p.INTERACT_4 <= 1) {
        bool failed = false;
        strength = p.INTERACT_4 == 0 ? OrbInfluence(1, p.INTERACT_3, EmptyValue, 1.0, d, failed)
                                     : OrbInfluence(4, p.INTERACT_3, EmptyValue, 2.0, d, failed);
        if (failed) return false; // a width of 0
    }
    Aux1 = strength;
    Aux2 = d;
    return true;
}

bool EvaluateCycleTerm(const EvaluationInputs& In, TSimpleEvent&, long double& Aux1, long double&)
{
    const TCycleTermParams& p = In.Request.CycleTerm;
    const double P = p.W_3;
    if (P == 0 || !std::isfinite(P)) return false; // the angle would divide by zero
    const double phase = p.W_4 * Pi / 180;
    double n = 0;
    const bool hasBar = BarOfSource(In, n);
    // The angle, radians, and the cycles from the start of the count.
    bool hasAngle = false;
    double x = 0, cycles = 0;
    if (p.W_2 == 0) {
        // Counted from T = 0, unlike the wavelet, which subtracts T0.
        cycles = In.BarT / (P * OneDayT);
        x = 2 * Pi * cycles + phase;
        hasAngle = std::isfinite(x);
    } else if (p.W_2 == 1 && hasBar) {
        cycles = n / P;
        x = 2 * Pi * cycles + phase;
        hasAngle = std::isfinite(x);
    }
    double value = 0;
    if (hasAngle) {
        switch (p.W_1) {
        case 0:
            value = SinReduced(x);
            break;
        case 1:
            // A sine of exactly 0 falls to the -1 side.
            value = SinReduced(x) > 0 ? 1 : -1;
            break;
        case 2:
            value = TriangleWave(RadiansToDegrees(x), 1);
            break;
        case 3:
            // Gives -1 at 0 degrees, 0 at 180 and 0.5 at 270, then drops back to -1 at the full
            // turn.
            value = -1 + 2 * AngleMod(360, RadiansToDegrees(x)) / 360;
            break;
        default:
            break;
        }
    }
    if (In.PriceSource != nullptr && (p.W_6 == 1 || p.W_6 == 2) && (p.W_2 == 0 || p.W_2 == 1)) {
        // Cycle numbers of the moment and of the reference bar.
        const TPrice_Ev_Abstract& source = *In.PriceSource;
        double reference = EmptyValue;
        if (p.W_2 == 0) {
            const double tRef =
                source.ReferenceBar != -1 ? source.BarMoment(source.ReferenceBar) : EmptyValue;
            if (IsUsableValue(tRef)) reference = std::trunc(tRef / (P * OneDayT));
        } else if (source.ReferenceBar != -1) {
            reference = std::trunc(source.ReferenceBar / P);
        }
        // Under a memory a missing angle means no value, while without one the same case holds
        // with 0.
        if (!hasAngle || IsEmptyValue(reference)) return false;
        const double c = std::trunc(cycles - p.W_4 / 360);
        // In the default rounding mode halves go to the even number, so 2.5 gives 2. With
        // reference cycle 10 and M = 2, W_6 1 keeps cycles 8 and up, W_6 2 keeps 8 to 12.
        const double M = std::nearbyint(p.W_5);
        if (c < reference - M) return false;
        if (p.W_6 == 2 && c > reference + M) return false;
    }
    Aux1 = value;
    return true;
}

bool EvaluateWave(const EvaluationInputs& In, TSimpleEvent&, long double& Aux1, long double& Aux2)
{
    const TWaveDef& w = In.Request.Wave.UWAVE;
    switch (w.TimeBase) {
    case 0: {
        // Event coordinate codes of the picture's coordinates, and the slots their arrays hold.
        static constexpr std::uint8_t kCodes[] = {0, 2, 8, 7};
        if (w.Coordinate > 3) return false;
        const int lastSlot = w.Coordinate == 0 ? ChartSlotCount - 1 : ChartBodyCount - 1;
        double S = 0;
        for (std::size_t i = 0; i < w.Weights.size(); ++i) {
            // Terms of weight 0 are skipped before their body is checked, so an out-of-range body
            // there does not void the wave.
            if (w.Weights[i] == 0) continue;
            const int body = w.Bodies[i];
            if (body > lastSlot) return false;
            const double v = TransitCoordinateValue(In.CurBar, kCodes[w.Coordinate], body, In.BarT);
            if (!IsUsableValue(v)) return false;
            S += w.Weights[i] * v;
        }
        // The weighted sum is reduced once, at the end: weights 1 and -1 on values 30 and 350 give
        // -320, hence 40.
        const double angle = AngleMod(360, S);
        Aux2 = angle;
        Aux1 = WaveValueAtAngle(w, angle);
        return true;
    }
    case 1:
    case 2: {
        double n = 0;
        if (w.TimeBase == 2 && In.PriceSource != nullptr) n = In.PriceSource->BarNumber;
        Aux1 = WaveValueAtTime(w, static_cast<int>(n), In.BarT);
        Aux2 = 1;
        return true;
    }
    case 3: {
        const double p = PlanetaryTimeOfEvent(w, In.BarT);
        if (IsEmptyValue(p)) return false;
        const double v = WaveValueAtPlanetaryTime(w, p);
        if (IsEmptyValue(v)) return false;
        Aux2 = p;
        Aux1 = v;
        return true;
    }
    default:
        Aux1 = 0;
        return true;
    }
}

} // namespace qv
