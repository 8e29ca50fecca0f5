#pragma once
// Kinds 4 "Position", 5 "Speed" and 6 "Speed Differ.": a body's coordinate (4), its daily motion (5)
// or the rate at which the angle between two bodies changes (6) lies in a zone between two bounds, or,
// when the bounds are equal, passes that level between the current and the next moment (with
// RefineMoment, Value is the moment it does). The bounds choose between the two tests, not the mode.
//
// Kind 4 holds its angular zones (codes 0, 1, 2 and the phase angle 7) within each sign of the request
// and gives Aux1 = 1.0 on a hit; kind 5 compares absolute speeds and can ask for retrograde or direct
// motion; kind 6 keeps the sign of the rate when both bounds are 0 (the turns of the separation) and
// can ask for a growing or a shrinking separation. Kind 49's angle ladders are kind-4 requests. A
// code a kind reads no value for, a value missing at a moment read or a step of 0 days (kinds 5, 6):
// the request does not hold.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

bool EvaluatePositionRange(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                           long double& Aux2);
void PositionRangeRequests(DriverCall& Call);

bool EvaluateSpeedRange(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                        long double& Aux2);
void SpeedRangeRequests(DriverCall& Call);

bool EvaluateSpeedDifference(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                             long double& Aux2);
void SpeedDifferenceRequests(DriverCall& Call);

} // namespace qv
