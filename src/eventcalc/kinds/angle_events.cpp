#include "eventcalc/kinds/angle_events.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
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
constexpr std::uint8_t SpaceAngleCode = 9;

// The combined value of the pair at one moment; false when a value is missing. A body against itself
// in the same chart combines its own value with 0 by the difference: its coordinate.
bool CombinedValueAt(const EvaluationInputs& In, const TAngleItem& a, bool NatalMoves, int Moment, double& V)
{
    const bool self = a.AN1 == a.AN3 && a.AN2 == a.AN4;
    const double second = BodyValueAt(In, a.AN3, a.AN4, a.AN7, NatalMoves, Moment);
    if (!IsUsableValue(second)) return false;
    double first = 0;
    if (!self) {
        first = BodyValueAt(In, a.AN1, a.AN2, a.AN7, NatalMoves, Moment);
        if (!IsUsableValue(first)) return false;
    }
    V = PairDiffOrMidpoint(a.AN7, self || a.AN61 == 0 ? -1 : 1, second, first);
    return IsUsableValue(V);
}

// Find mode 0 on the combined values at the previous (VA) and the current moment (VB).
bool InOrb(const EventSettings& Settings, const TAngleItem& a, double VA, double VB, TSimpleEvent& Output,
           long double& Aux1, long double& Aux2)
{
    const bool plain = IsLatitudeOrDeclination(a.AN7);
    auto deviation = [&](double V) { return plain ? a.AN5 - V : SignedAngleDifference(V, a.AN5); };
    const double d = deviation(VB);
    const bool passed = AngleInArc(VA, a.AN5, VB);
    const bool within = std::fabs(d) <= a.AN6;
    if (!passed && !within) return false;
    // A body too fast for the grid passes the angle between two moments outside the orb: full strength,
    // as the aspects' pass in the last step, rather than the figure's 0 beyond the orb.
    if (within) {
        if (!OrbFigureStrength(Settings, a.AN6, d, Aux1)) return false;
    } else {
        if (!(a.AN6 > 0)) return false; // a fault of the figure, as within the orb
        Aux1 = 1.0;
    }
    Aux2 = d;
    // The classified direction within the request's (empty: both directions).
    const TSmallSet filter = a.AN8 == 0 ? MakeSmallSet({0, 1}) : a.AN8;
    Output.Angle.AN8 = static_cast<TSmallSet>(ApproachClass(deviation(VA), d) & filter);
    return Output.Angle.AN8 != 0;
}

// Find mode 1 on the combined values at the current (VB) and the next moment (VC).
bool Culmination(const EvaluationInputs& In, const TAngleItem& a, double VB, double VC, TSimpleEvent& Output,
                 long double& Aux1)
{
    if (!AngleInArc(VB, a.AN5, VC)) return false;
    const double d1 = SignedAngleDifference(VB, a.AN5), d2 = SignedAngleDifference(VC, a.AN5);
    if (!(d1 * d2 < 0)) return false;
    Aux1 = 1.0;
    if (In.RefineMoment) {
        double T, TNext;
        StepMoments(In, a.AN1 == 0 && a.AN3 == 0, T, TNext);
        Output.Value = CrossingTime(T, d1, TNext, d2, 0);
    }
    return true;
}

} // namespace

bool EvaluateAngle(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2)
{
    const TAngleItem& a = In.Request.Angle;
    if (a.AN7 > SpaceAngleCode || a.AN61 > 1) return false;
    if (a.AN7 == SpaceAngleCode) {
        // The bodies' angle in space at the previous and the current bar, whatever their chart kinds.
        const double rA = SpaceAngle(a.AN2, a.AN4, In.PrevBar), rB = SpaceAngle(a.AN2, a.AN4, In.CurBar);
        if (!IsUsableValue(rA) || !IsUsableValue(rB)) return false;
        return InOrb(SettingsOf(In), a, rA, rB, Output, Aux1, Aux2);
    }
    const std::uint8_t mode = In.Request.Mode;
    if (mode > 1) return false;
    // A natal body moves with the chart records only when both bodies are natal.
    const bool natalMoves = a.AN1 == 0 && a.AN3 == 0;
    double v[3] = {};
    for (int t : {B, mode == 0 ? A : C})
        if (!CombinedValueAt(In, a, natalMoves, t, v[t])) return false;
    return mode == 0 ? InOrb(SettingsOf(In), a, v[A], v[B], Output, Aux1, Aux2)
                     : Culmination(In, a, v[B], v[C], Output, Aux1);
}

void AngleRequests(DriverCall& Call)
{
    const TAngleParams& d = Call.Definition.Angle;
    TAngleItem& r = Call.Request.Angle;
    r.AN1 = d.AN1;
    r.AN3 = d.AN3;
    r.AN5 = d.AN5;
    r.AN6 = d.AN6;
    r.AN61 = d.AN61;
    r.AN7 = d.AN7;
    r.AN8 = d.AN8;
    const bool sameCharts = d.AN1 == d.AN3;
    ForEachSetMember(d.AN2, 0, ChartSlotCount - 1, [&](int i) {
        ForEachSetMember(d.AN4, 0, ChartSlotCount - 1, [&](int j) {
            if (sameCharts && i < j && d.AN4.test(static_cast<std::size_t>(i)) &&
                d.AN2.test(static_cast<std::size_t>(j)))
                return;
            r.AN2 = static_cast<std::uint8_t>(i);
            r.AN4 = static_cast<std::uint8_t>(j);
            Call.Submit();
        });
    });
}

} // namespace qv
