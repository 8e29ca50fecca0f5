/*
 * Turns the coordinate values of two bodies at neighbouring moments into signed deviations from an
 * exact aspect, and decides from their size and change of sign whether the aspect holds, was
 * passed or becomes exact. Callers first reduce raw values through the harmonic step, then hand
 * the pairs to the in-orb or the culmination test. No state is kept here; results leave through
 * reference parameters, which can stay unwritten on a false return.
 */
#include "eventcalc/kinds/aspect_steps.hpp"

#include "astro/aspects/aspect_tests.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/geometry/angle_helpers.hpp"
#include "events/evaluation/orb_kernels.hpp"

#include <cmath>

namespace qv {

bool HarmonicPair(std::int32_t H, std::uint8_t Code, double B1, double B2, double& H1, double& H2)
{
    if (IsEmptyValue(B1) || IsEmptyValue(B2)) return false;
    H1 = HarmonicValue(H, Code, B1);
    H2 = HarmonicValue(H, Code, B2);
    return !IsEmptyValue(H1) && !IsEmptyValue(H2) && std::isfinite(H1) && std::isfinite(H2);
}

bool AspectAtMoment(int Aspect, std::int32_t H, std::uint8_t Code, double B1, double B2, double& H1,
                    double& H2, double& D)
{
    if (!HarmonicPair(H, Code, B1, B2, H1, H2)) return false;
    D = AspectOrbSigned(Aspect, H2, H1);
    return std::isfinite(D);
}

bool AspectFoundWithin(int Aspect, double Orb, double Q, double P)
{
    // The search answers 0 when nothing is found, so without the first test kind 0 would count as
    // found.
    return Aspect != 0 && FindAspectOrbOfKind(Aspect, Q, P, Orb) == Aspect;
}

TSmallSet ApproachClass(double D0, double D1)
{
    // Only sizes count, not sides: -2 to 1.5 is still applying although the exact point lies
    // between.
    return std::fabs(D0) > std::fabs(D1) ? MakeSmallSet({0}) : MakeSmallSet({1});
}

bool DirectionPasses(TSmallSet Classified, TSmallSet Filter)
{
    return Filter == 0 || (Classified & Filter) != 0;
}

bool AspectSidePasses(std::uint8_t Side, double B1, double B2)
{
    if (Side != 1 && Side != 2) return true;
    const double s = SignedAngleDifference(B1, B2);
    return Side == 1 ? s <= 0 : s > 0;
}

bool OrbFigureStrength(const EventSettings& Settings, double Orb, double D, long double& Strength)
{
    bool failed = false;
    const double w = OrbInfluence(Settings.OrbFigureKind, Orb, 0, Settings.OrbFigureCoef, D, failed);
    if (failed) return false;
    Strength = w;
    return true;
}

bool OrbFigureStrength(double Orb, double D, long double& Strength)
{
    return OrbFigureStrength(ProgramEventSettings(), Orb, D, Strength);
}

bool AspectPassedInStep(int Aspect, double Q0, double P0, double Q1, double P1, double& D0, double& D1)
{
    // Any separation lies within a whole turn of the row's angle: the search then fails only for rows it
    // never finds and for values it cannot test.
    constexpr double WholeTurn = 360;
    if (!AspectFoundWithin(Aspect, WholeTurn, Q0, P0) || !AspectFoundWithin(Aspect, WholeTurn, Q1, P1))
        return false;
    D0 = AspectOrbSigned(Aspect, Q0, P0);
    D1 = AspectOrbSigned(Aspect, Q1, P1);
    // From -1 to 2 passes; -100 to 100 differs by 200 and is rejected. The negated comparisons
    // also turn away NaN.
    if (!(D0 * D1 < 0) || !(std::fabs(D1 - D0) < 180)) return false;
    const double angle = AspectOfKind(Aspect).Angle;
    const bool onePoint = angle == 0 || angle == 180 || angle >= AntiscionCode;
    // For an angle of 90, separations 80 and then -80 deviate by -10 and 10, yet no exact point
    // was crossed; the negative product of the separations rejects this.
    return onePoint || SignedAngleDifference(P0, Q0) * SignedAngleDifference(P1, Q1) >= 0;
}

InOrbStep AspectInOrbStep(int Aspect, double Orb, bool Previous, double Q0, double P0, double Q1, double P1,
                          double& D0, double& D1)
{
    constexpr double WholeTurn = 360; // a row the search finds at all
    if (!AspectFoundWithin(Aspect, WholeTurn, Q1, P1)) return InOrbStep::NotFound;
    if (Previous && AspectFoundWithin(Aspect, WholeTurn, Q0, P0)) D0 = AspectOrbSigned(Aspect, Q0, P0);
    const bool passed = Previous && AspectPassedInStep(Aspect, Q0, P0, Q1, P1, D0, D1);
    // Needed even after the pass test, which is skipped without a previous moment and would leave
    // D1 unset.
    D1 = AspectOrbSigned(Aspect, Q1, P1);
    // Deviations -2 to 1 give Passed at orb 3 but Within at orb 6; at orb 6, -10 to 8 reaches the
    // last line as Passed.
    if (passed && Orb < 5) return InOrbStep::Passed;
    if (AspectFoundWithin(Aspect, Orb, Q1, P1)) return InOrbStep::Within;
    return passed ? InOrbStep::Passed : InOrbStep::NotFound;
}

double CulminationOrbOfHarmonic(const EventSettings& Settings, std::int32_t H)
{
    return H == 1 ? Settings.CulminationSearchOrb : 120.0;
}

double CulminationOrbOfHarmonic(std::int32_t H)
{
    return CulminationOrbOfHarmonic(ProgramEventSettings(), H);
}

bool AspectCulminates(int Aspect, double SearchOrb, double Q1, double P1, double Q2, double P2, double& D1,
                      double& D2)
{
    // Both samples must be found: -3 to 4 can culminate with a search orb of 5, not with 3.5.
    if (!AspectFoundWithin(Aspect, SearchOrb, Q1, P1) || !AspectFoundWithin(Aspect, SearchOrb, Q2, P2))
        return false;
    D1 = AspectOrbSigned(Aspect, Q1, P1);
    D2 = AspectOrbSigned(Aspect, Q2, P2);
    return D1 * D2 < 0 && SeparationKeepsSide(Aspect, Q1, P1, Q2, P2);
}

} // namespace qv
