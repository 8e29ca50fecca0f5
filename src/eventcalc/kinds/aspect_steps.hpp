#pragma once
// The steps the aspect kinds share: the harmonic values and the deviation of a pair at one moment,
// the aspect search with one aspect kind, the applying/separating classification, the side filter,
// and the culmination search (the step in which an aspect becomes exact).
//
// Deviations are the owner's AspectOrbSigned (core/aspects/aspects.hpp): the aspecting value minus
// the exact aspect point of the base, folded into (-180, 180], positive once the point is passed.
#include "eventcalc/frame/event_settings.hpp"
#include "events/definition/event_def.hpp"

#include <cstdint>

namespace qv {

// The two bodies' harmonic values (HarmonicValue, eventcalc/geometry/angle_helpers.hpp) in Code with
// harmonic H at one moment. False, with nothing to use, when a raw value or a harmonic value is empty
// (an empty value is never taken for a number).
bool HarmonicPair(std::int32_t H, std::uint8_t Code, double B1, double B2, double& H1, double& H2);

// HarmonicPair and the deviation of body 2 from the exact point of Aspect taken from body 1:
// D = AspectOrbSigned(Aspect, H2, H1).
bool AspectAtMoment(int Aspect, std::int32_t H, std::uint8_t Code, double B1, double B2, double& H1,
                    double& H2, double& D);

// Whether the aspecting value Q stands in Aspect to the base P strictly within Orb (the aspect search
// of one kind with the mirror rows tested within Orb: FindAspectOrb of the set {Aspect}).
bool AspectFoundWithin(int Aspect, double Orb, double Q, double P);

// The classified direction of a deviation going from D0 to D1: {0} applying when |D0| > |D1|, else
// {1} separating (equal sizes included).
TSmallSet ApproachClass(double D0, double D1);
// The direction filter: passes when Filter is empty or shares a member with Classified.
bool DirectionPasses(TSmallSet Classified, TSmallSet Filter);

// The side filter on the raw current values: s = SignedAngleDifference(B1, B2); side 1 "Front of"
// passes when s <= 0, side 2 "Back to" when s > 0, any other side always.
bool AspectSidePasses(std::uint8_t Side, double B1, double B2);

// The orb figure of the settings (OrbFigureKind, OrbFigureCoef) at the deviation D from the exact point
// within Orb: true with Strength set, false on a fault of the figure (an orb that is not positive, a
// rescaled figure without its coefficient, a deviation that is not a number), Strength unchanged.
bool OrbFigureStrength(const EventSettings& Settings, double Orb, double D, long double& Strength);
// The same with the stored settings.
bool OrbFigureStrength(double Orb, double D, long double& Strength);

// Whether the exact point of Aspect was passed in the step from the previous (Q0 to P0) to the current
// moment (Q1 to P1), whatever the orb: the deviations D0 and D1 (AspectOrbSigned(Aspect, Q, P), set
// whenever both values can be tested) of strictly opposite signs that went through 0 rather than round
// the far side of the circle (|D1 - D0| below 180, less than half the pair's cycle in the step), and,
// for a row with two exact points (P plus and minus its angle), the separation keeping its side, so
// that a jump from one exact point to the other is no pass. Rows the aspect search never finds (the
// parallels, rows out of use) and empty values are never passed.
bool AspectPassedInStep(int Aspect, double Q0, double P0, double Q1, double P1, double& D0, double& D1);

// The in-orb step of the aspect kinds: the aspect holds at every moment at which Aspect of the
// aspecting value Q1 to the base P1 lies within Orb (Within, the strength that of D1), and in the step
// in which the exact point was passed (AspectPassedInStep from the previous moment, Q0 to P0): Passed,
// at full strength whatever the size of the deviations, for a body too fast for the grid. Below an orb
// of 5 a pass comes first, also within the orb; from 5 on a moment within the orb is Within. The
// previous moment serves the pass alone: without it (Previous false, its values empty) only Within
// holds. NotFound otherwise, and for rows the aspect search never finds. D1 = AspectOrbSigned(Aspect,
// Q1, P1) is set whenever the step is not NotFound, D0 (the same at the previous moment) whenever the
// previous moment is given.
enum class InOrbStep { NotFound, Passed, Within };
InOrbStep AspectInOrbStep(int Aspect, double Orb, bool Previous, double Q0, double P0, double Q1, double P1,
                          double& D0, double& D1);

// The search orb of the culmination mode: the settings' CulminationSearchOrb at harmonic 1, else 120.
double CulminationOrbOfHarmonic(const EventSettings& Settings, std::int32_t H);
// The same with the stored settings.
double CulminationOrbOfHarmonic(std::int32_t H);

// Whether Aspect of the aspecting value Q to the base P becomes exact in the step from the current
// to the next moment: found within SearchOrb at both (Q1 to P1 and Q2 to P2), the deviations
// D = AspectOrbSigned(Aspect, Q, P) of strictly opposite signs (an exact 0 at a sample is no sign
// change) and the separation keeping its side (SeparationKeepsSide), so that a jump of the nearest
// exact point from P + angle to P - angle is not taken for exactness. D1 and D2 are set when the
// aspect is found at both moments, for the moment of exactness (CrossingTime(T, D1, T', D2, 0)).
bool AspectCulminates(int Aspect, double SearchOrb, double Q1, double P1, double Q2, double P2, double& D1,
                      double& D2);

} // namespace qv
