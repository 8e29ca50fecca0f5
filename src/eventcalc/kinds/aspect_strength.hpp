#pragma once
// Aspect strength events (kind 45): how strongly three or four bodies are tied by aspects, one body
// aspecting all the others (centre figure) or every pair in aspect (closed figure), scanned over
// sub-samples of the step from the current to the next bar: the strongest value of the step (state
// mode) or the moment the strength culminates (moment mode).
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "eventcalc/frame/event_settings.hpp"

#include <cstdint>

namespace qv {

// The strength of every group of N (3 or 4) bodies of Bodies (slots 0..39, increasing), summed with
// AddSkippingEmpty; the empty value when no group gives one, for N other than 3 or 4, or for an orb that
// is not positive.
//   Positions: Coordinate 0 the ecliptic longitudes, 1 the heliocentric longitudes (slots 0..14) of Cur
//   and Next; a group with a position missing in either, or another coordinate, is skipped.
//   Sub-samples: S = SubSampleCount(3, T, TNext, the group's shortest own period, Orb); n = 1..S in
//   state mode, 0..S in moment mode, each body on its shorter arc between its two positions.
//   Aspects: the first of Aspects within Orb (FindAspectOrb); one aspect's strength is the "Synodic
//   Curve" (kernel 1) at its deviation, whatever the program's figure.
//   Figure 0: a centre qualifies when it aspects every other body and no two others are conjunct
//   within 2 Orb. Figure 1: every pair in aspect. Measure 0: the sum of the centre's strengths (the mean
//   of the three pairs' for a closed triangle, the sum of the six for four bodies); 1: the value is
//   fixed at once (2 for three bodies, 3 for four) and the scan stops; 2 (three bodies): 2 Orb -
//   ||d1| - |d2||, d1 and d2 the centre's deviations (the best centre in a closed triangle), nothing
//   for four bodies.
//   State mode (Mode 0): the strongest sample value / 2 (three) or / 3 (four). Moment mode (Mode 1): 1.0
//   at the first listed sample stronger than both its neighbours (same number of qualifying centres,
//   values neither empty nor 0), Value the vertex of the parabola through the three; else empty.
// Any other figure, measure or mode gives nothing.
double AspectStrength(std::int32_t N, const TByteSet& Bodies, const TByteSet& Aspects,
                      std::int32_t Coordinate, double Orb, std::int32_t Figure, const TBarPositions& Cur,
                      const TBarPositions& Next, std::uint8_t Mode, double T, double TNext,
                      std::int32_t Measure, double& Value,
                      const EventSettings& Settings = ProgramEventSettings());

// Whether two bodies going from A1, B1 (current) to A2, B2 (next) on their shorter arcs can stand in an
// aspect of Aspects within Orb (FindAspectOrb) at some sub-sample of the step, from one sub-step before
// the current moment to the next one. Between those samples their difference and their sum move by at
// most the sum of the two arcs, and the aspect tests measure distances from exact angles that the
// movement changes by no more: a pair farther than Orb plus that movement (and a margin far above
// rounding) from every aspect at the current moment is never in aspect in the step. AspectStrength
// skips the groups that cannot qualify with it (the same results, without the scan).
bool PairMayAspectInStep(const TByteSet& Aspects, double Orb, double A1, double B1, double A2, double B2);

// One request: AspectStrength of the request's group (C_1) over the step from BarT to BarT +
// BarStepDays days; it holds with Aux1 = the result when that is not empty.
bool EvaluateAspectStrength(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                            long double& Aux2);

// The driver case: one request per group of C_2 (3 or 4) bodies of C_1 in increasing order; any other
// group size makes none.
void AspectStrengthRequests(DriverCall& Call);

} // namespace qv
