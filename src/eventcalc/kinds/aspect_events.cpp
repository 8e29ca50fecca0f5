#include "eventcalc/kinds/aspect_events.hpp"

#include "astro/aspects/aspect_tests.hpp"
#include "astro/bodyvalues/body_values.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/kinds/aspect_steps.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "eventcalc/kinds/horary.hpp"
#include "events/evaluation/position_condition.hpp"

#include <cmath>
#include <optional>

namespace qv {

namespace {

constexpr int A = 0, B = 1, C = 2; // the moments

bool HasValueSource(std::uint8_t Code)
{
    return Code <= 13 && Code != 9 && Code != 11 && Code != 12;
}

// The spheric conjunction (1) or opposition (5): the closest approach over the step from the current
// to the next moment, on longitudes and latitudes.
bool SphericAspect(const EvaluationInputs& In, const TAspectItem& a, bool BothNatal, bool NatalMoves,
                   const ThreeMoments& L1, const ThreeMoments& L2, TSimpleEvent& Output, long double& Aux1,
                   long double& Aux2)
{
    // The latitudes: the values of code 4.
    ThreeMoments b1{}, b2{};
    for (int t : {B, C}) {
        b1[t] = BodyValueAt(In, a.A0, a.A1, 4, NatalMoves, t);
        b2[t] = BodyValueAt(In, a.A3, a.A4, 4, NatalMoves, t);
        if (IsEmptyValue(b1[t]) || IsEmptyValue(b2[t])) return false;
    }
    double T, TNext;
    StepMoments(In, BothNatal, T, TNext);
    double m = 0;
    const bool close =
        a.A2 == AspectConjunction
            ? ClosestApproachBelow(SettingsOf(In).CulminationSearchOrb, a.A6, T, TNext,
                                   SignedAngleDifference(L1[B], L2[B]), b2[B] - b1[B],
                                   SignedAngleDifference(L1[C], L2[C]), b2[C] - b1[C], m)
            : ClosestOppositionBelow(SettingsOf(In).CulminationSearchOrb, a.A6, T, TNext, L1[B], b1[B], L2[B],
                                     b2[B], L1[C], b1[C], L2[C], b2[C], m);
    if (!close || !OrbFigureStrength(SettingsOf(In), a.A6, m, Aux1)) return false;
    Output.Aspect.A5 = 0;
    Aux2 = m;
    return true;
}

// Find mode 0: the aspect within the orb at the current moment, or passed in the step from the previous
// one (Previous false: that moment has no values). The previous moment classifies the direction:
// applying when the deviation shrank, applying too without a previous moment.
bool InOrb(const EventSettings& Settings, const TAspectItem& a, bool Previous, const double (&H1)[3],
           const double (&H2)[3], bool SidePasses, TSimpleEvent& Output, long double& Aux1, long double& Aux2)
{
    double d0 = 0, d1 = 0;
    const InOrbStep step = AspectInOrbStep(a.A2, a.A6, Previous, H2[A], H1[A], H2[B], H1[B], d0, d1);
    if (step == InOrbStep::NotFound) return false;
    const TSmallSet classified = Previous ? ApproachClass(d0, d1) : MakeSmallSet({0});
    const bool passes = DirectionPasses(classified, a.A5) && SidePasses;
    if (step == InOrbStep::Passed) {
        // The exact aspect was passed in the last step: full strength, whatever the deviations.
        Output.Aspect.A5 = classified;
        Aux1 = 1.0;
        return passes;
    }
    if (!OrbFigureStrength(Settings, a.A6, d1, Aux1)) return false;
    Output.Aspect.A5 = classified;
    Aux2 = d1;
    return passes;
}

// Find mode 1: the step from the current to the next moment in which the aspect becomes exact.
bool Culmination(const EvaluationInputs& In, const TAspectItem& a, bool BothNatal, const double (&H1)[3],
                 const double (&H2)[3], bool SidePasses, TSimpleEvent& Output, long double& Aux1)
{
    double d1 = 0, d2 = 0;
    if (!AspectCulminates(a.A2, CulminationOrbOfHarmonic(SettingsOf(In), a.A9), H2[B], H1[B], H2[C], H1[C],
                          d1, d2))
        return false;
    Aux1 = 1.0;
    if (In.RefineMoment) {
        double T, TNext;
        StepMoments(In, BothNatal, T, TNext);
        Output.Value = CrossingTime(T, d1, TNext, d2, 0);
    }
    return SidePasses;
}

} // namespace

bool EvaluateAspect(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2)
{
    const TAspectItem& a = In.Request.Aspect;
    if (!HasValueSource(a.V7) || !(a.A6 > 0)) return false;
    const std::uint8_t mode = In.Request.Mode;
    if (mode > 1) return false;
    const bool bothNatal = a.A0 == 0 && a.A3 == 0;
    const bool natalMoves = NatalSideMoves(In, a.A0, a.A3);
    const bool spheric = a.V7 == 3 && (a.A2 == AspectConjunction || a.A2 == AspectOpposition);
    if (spheric && mode != 0) return false;
    // The moments each mode samples: A and B in orb, B and C for the culmination and the spheric test.
    // The in-orb mode holds on the current moment alone: the previous one may lack its values.
    const bool inOrb = mode == 0 && !spheric;
    const int other = inOrb ? A : C;
    ThreeMoments b1{}, b2{};
    bool usable[3] = {};
    for (int t : {B, other}) {
        b1[t] = BodyValueAt(In, a.A0, a.A1, a.V7, natalMoves, t);
        b2[t] = BodyValueAt(In, a.A3, a.A4, a.V7, natalMoves, t);
        usable[t] = !IsEmptyValue(b1[t]) && !IsEmptyValue(b2[t]);
    }
    if (!usable[B] || (!inOrb && !usable[C])) return false;
    if (spheric) return SphericAspect(In, a, bothNatal, natalMoves, b1, b2, Output, Aux1, Aux2);

    const bool sidePasses = AspectSidePasses(a.A8, b1[B], b2[B]);
    double h1[3] = {}, h2[3] = {};
    if (!HarmonicPair(a.A9, a.V7, b1[B], b2[B], h1[B], h2[B])) return false;
    const bool otherPair =
        usable[other] && HarmonicPair(a.A9, a.V7, b1[other], b2[other], h1[other], h2[other]);
    if (inOrb) return InOrb(SettingsOf(In), a, otherPair, h1, h2, sidePasses, Output, Aux1, Aux2);
    if (!otherPair) return false;
    return Culmination(In, a, bothNatal, h1, h2, sidePasses, Output, Aux1);
}

bool NatalAspectFilterPasses(std::int32_t Filter, const TChartRecord& Natal, std::uint8_t Code, int Body1,
                             int Body2, int Aspect, double Orb, bool BothNatal)
{
    if ((Filter != 1 && Filter != 2) || BothNatal) return true;
    const std::uint8_t code = Code == 3 || Code == 10 ? 0 : Code;
    const double v1 = NatalCoordinateValue(Natal, code, Body1, Natal.T);
    const double v2 = NatalCoordinateValue(Natal, code, Body2, Natal.T);
    if (IsEmptyValue(v1) || IsEmptyValue(v2)) return true;
    const bool natalAspect = FindAspectOfKind(Aspect, v1, v2, Orb) == Aspect;
    return Filter == 1 ? natalAspect : !natalAspect;
}

void AspectRequests(DriverCall& Call)
{
    const TAspectParams& d = Call.Definition.Aspect;
    TAspectItem& r = Call.Request.Aspect;
    r.A0 = d.A0;
    r.A11 = d.A11;
    r.A3 = d.A3;
    r.A44 = d.A44;
    r.A5 = d.A5;
    r.A6 = d.A6;
    r.V7 = d.V7;
    r.A8 = d.A8;
    r.A9 = d.A9;
    r.A55 = d.A55;
    r.A57 = d.A57;

    // Horary definitions are evaluated on working copies; every other one on the driver's records.
    std::optional<HoraryRecords> horary;
    if (d.A55 == 1) horary.emplace(Call.Context);
    const EvaluationContext& records = horary ? horary->Context() : Call.Context;

    const bool sameCharts = d.A0 == d.A3;
    const bool alike = sameCharts && RulerConditionsEqual(d.A11, d.A44);
    const bool bothNatal = d.A0 == 0 && d.A3 == 0;
    const bool condition1 = RulerConditionIsActive(d.A11), condition2 = RulerConditionIsActive(d.A44);
    const int aspects = AspectKindsInUse();

    // Whether a body meets its side's position condition, tested once per body and side.
    enum : signed char { Unknown = -1, Fails = 0, Holds = 1 };
    std::array<signed char, ChartSlotCount> meets1, meets2;
    meets1.fill(Unknown);
    meets2.fill(Unknown);
    auto meets = [&](std::array<signed char, ChartSlotCount>& known, int body, std::uint8_t chart,
                     const TRulerCondition& condition) {
        signed char& m = known[static_cast<std::size_t>(body)];
        if (m == Unknown)
            m = ChartPositionCondition(body, chart, condition, d.V7, records.NextBar, records.CurBar,
                                       records.ChartNext, records.ChartCur)
                    ? Holds
                    : Fails;
        return m == Holds;
    };

    for (int i = 0; i < ChartSlotCount; ++i) {
        if (!d.A1.test(static_cast<std::size_t>(i))) continue;
        for (int j = 0; j < ChartSlotCount; ++j) {
            if (!d.A4.test(static_cast<std::size_t>(j))) continue;
            if (d.A57 == 3 && i == j) continue;
            if (alike) {
                if (d.A4.test(static_cast<std::size_t>(i)) && d.A1.test(static_cast<std::size_t>(j)) &&
                    i >= j)
                    continue;
            } else if (sameCharts && i == j) {
                continue;
            }
            bool pairChecked = false, pairPasses = false;
            for (int k = 1; k <= aspects; ++k) {
                if (!d.A2.test(static_cast<std::size_t>(k))) continue;
                if (!NatalAspectFilterPasses(d.A57, records.ChartCur, d.V7, i, j, k, d.A6, bothNatal))
                    continue;
                r.A1 = static_cast<std::uint8_t>(i);
                r.A2 = static_cast<std::uint8_t>(k);
                r.A4 = static_cast<std::uint8_t>(j);
                if (!pairChecked) {
                    // The position conditions do not depend on the aspect: body 1's, then body 2's.
                    pairChecked = true;
                    pairPasses = (!condition1 || meets(meets1, i, d.A0, d.A11)) &&
                                 (!condition2 || meets(meets2, j, d.A3, d.A44));
                }
                if (!pairPasses) continue;
                if (horary)
                    Call.Submit(records);
                else
                    Call.Submit();
            }
        }
    }
}

} // namespace qv
