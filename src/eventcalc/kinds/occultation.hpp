#pragma once
// Occultation events (kind 47): two bodies closer on the sky than an orb, measured with longitude and
// latitude, over sub-samples of the step from the current to the next bar: the strength at the closest
// sample (state mode) or the moment of closest approach (moment mode).
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "eventcalc/frame/event_settings.hpp"

#include <cstdint>

namespace qv {

// The separation of bodies A and B (slots 0..14, which have latitudes) over the step: empty when a
// longitude or latitude of either is missing in Prev, Cur or Next, when they stand more than 30 degrees
// apart in longitude at Cur, for an orb that is not positive, or when the least separation exceeds the
// orb. Sub-samples: S = SubSampleCount(5, T, TNext, the shorter own period, Orb); n = 1..S in state mode,
// 0..S in moment mode, longitudes on the shorter arc and latitudes on the line from Cur (n = 1) to Next
// (n = S); the separation is arccos(cos dlon cos dlat). The result is the program's orb figure at the
// least separation (the first sample that has it). Moment mode (Mode 1) also needs that sample inside
// the scan, not at its first or last sample, and sets Value to the vertex of the parabola through it
// and its neighbours; any other mode, or a fault of the orb figure, gives the empty value.
double OccultationStrength(int A, int B, const TBarPositions& Prev, double Orb, const TBarPositions& Cur,
                           const TBarPositions& Next, std::uint8_t Mode, double T, double TNext,
                           double& Value, const EventSettings& Settings = ProgramEventSettings());

// One request: OccultationStrength of U_1 and U_2 with orb U_3 over the step from BarT to BarT +
// BarStepDays days; it holds with Aux1 = the result when that is not empty.
bool EvaluateOccultation(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                         long double& Aux2);

// The driver case: every pair A of U_1, B of U_2 (slots 0..39) that BodyPairSelected takes in mode 0, a
// pair possible both ways once with B > A.
void OccultationRequests(DriverCall& Call);

} // namespace qv
