#include "eventcalc/kinds/midpoint_events.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/bodies/body_sets.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/byte_set.hpp"
#include "eventcalc/geometry/angle_helpers.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/aspect_steps.hpp"
#include "eventcalc/kinds/body_moments.hpp"

#include <cmath>

namespace qv {

namespace {

constexpr int A = 0, B = 1, C = 2; // the moments

bool HasValueSource(std::uint8_t Code)
{
    return Code == 0 || Code == 1 || Code == 2 || Code == 5;
}

// H times a value of Code reduced to 0..360 (H = 1: the value as an angle).
double HarmonicAngle(int H, std::uint8_t Code, double X)
{
    const double h = HarmonicValue(H, Code, X);
    return IsUsableValue(h) ? AngleMod(360, h) : EmptyValue;
}

// The midpoint M and the third body's value Q at one moment; false when a value is missing.
bool MidpointAt(const EvaluationInputs& In, const TMidpointItem& r, bool NatalMoves, int Moment, double& M,
                double& Q)
{
    const double p1 = HarmonicAngle(1, r.M7, BodyValueAt(In, r.M0, r.M1, r.M7, NatalMoves, Moment));
    const double p2 = HarmonicAngle(1, r.M7, BodyValueAt(In, r.M0, r.M2, r.M7, NatalMoves, Moment));
    Q = HarmonicAngle(r.M8, r.M7, BodyValueAt(In, r.M4, r.M5, r.M7, NatalMoves, Moment));
    if (!IsUsableValue(p1) || !IsUsableValue(p2) || !IsUsableValue(Q)) return false;
    M = HarmonicMidpoint(r.M8, p1, p2);
    return IsUsableValue(M);
}

} // namespace

bool EvaluateMidpoint(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2)
{
    const TMidpointItem& r = In.Request.Midpoint;
    const std::uint8_t mode = In.Request.Mode;
    if (!HasValueSource(r.M7) || mode > 1) return false;
    const int k = r.M3;
    const bool selfConjunction = k == AspectConjunction && r.M0 == r.M4 && (r.M5 == r.M1 || r.M5 == r.M2);
    const bool natalMoves = NatalSideMoves(In, r.M0, r.M4);
    double m[3] = {}, q[3] = {};
    if (mode == 0) {
        // The aspect within the orb at the current moment holds, whatever the previous moment.
        if (!MidpointAt(In, r, natalMoves, B, m[B], q[B])) return false;
        if (AspectFoundWithin(k, r.M6, q[B], m[B])) {
            const double d = AspectOrbSigned(k, q[B], m[B]);
            Aux2 = d;
            // A fault of the orb figure leaves the strength 0; the event holds all the same.
            if (!OrbFigureStrength(SettingsOf(In), r.M6, d, Aux1)) Aux1 = 0;
            return !selfConjunction;
        }
        // A third body too fast for the grid may pass the exact point between two moments at which it
        // stands outside the orb: the pass holds at full strength. The midpoint of a pair whose shorter
        // arc turns over jumps half a circle, which is no pass.
        double d0 = 0, d1 = 0;
        if (!MidpointAt(In, r, natalMoves, A, m[A], q[A]) ||
            !(std::fabs(SignedAngleDifference(m[A], m[B])) < 90) ||
            !AspectPassedInStep(k, q[A], m[A], q[B], m[B], d0, d1))
            return false;
        Aux1 = 1.0;
        return !selfConjunction;
    }

    // The aspect at the current moment first (most requests end there), then the next moment.
    const double searchOrb = CulminationOrbOfHarmonic(SettingsOf(In), r.M8);
    if (!MidpointAt(In, r, natalMoves, B, m[B], q[B]) || !AspectFoundWithin(k, searchOrb, q[B], m[B]) ||
        !MidpointAt(In, r, natalMoves, C, m[C], q[C]))
        return false;

    double d1 = 0, d2 = 0;
    if (!AspectCulminates(k, searchOrb, q[B], m[B], q[C], m[C], d1, d2)) return false;
    Aux1 = 1.0;
    if (In.RefineMoment) {
        double T, TNext;
        StepMoments(In, r.M0 == 0 && r.M4 == 0, T, TNext);
        Output.Value = CrossingTime(T, d1, TNext, d2, 0);
    }
    return !selfConjunction;
}

void MidpointRequests(DriverCall& Call)
{
    const TMidpointParams& d = Call.Definition.Midpoint;
    TMidpointItem& r = Call.Request.Midpoint;
    r.M0 = d.M0;
    r.M4 = d.M4;
    r.M6 = d.M6;
    r.M7 = d.M7;
    r.M8 = d.M8;
    r.M9 = d.M9;
    const bool sameCharts = d.M0 == d.M4;
    const int aspects = AspectKindsInUse();
    auto period = [](int Slot) {
        CycleInfo info;
        BodyCycleInfo(Slot, info);
        return info.Period;
    };
    ForEachSetMember(d.M1, 0, ChartSlotCount - 1, [&](int i) {
        ForEachSetMember(d.M2, 0, ChartSlotCount - 1, [&](int j) {
            if (!BodyPairSelected(i, d.M1, j, d.M2, 0)) return;
            ForEachSetMember(d.M5, 0, ChartSlotCount - 1, [&](int b) {
                if (sameCharts && (b == i || b == j)) return;
                if (d.M9 != 0) {
                    const double pb = period(b);
                    if (!(pb <= period(i) && pb <= period(j))) return;
                }
                r.M1 = static_cast<std::uint8_t>(i);
                r.M2 = static_cast<std::uint8_t>(j);
                r.M5 = static_cast<std::uint8_t>(b);
                ForEachSetMember(d.M3, 1, aspects, [&](int Aspect) {
                    r.M3 = static_cast<std::uint8_t>(Aspect);
                    Call.Submit();
                });
            });
        });
    });
}

} // namespace qv
