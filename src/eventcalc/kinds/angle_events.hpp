#pragma once
// Angle events (kind 8, "FAM Model"): the angle between two bodies, natal or transit, measured in one
// coordinate, equals a given angle within an orb (find mode 0, "in orb") or passes it exactly (find
// mode 1, "culmination"). The floating-angle cycle models and the network inputs build their terms as
// such events. A body paired with itself in the same chart measures its own coordinate: the transit
// Sun against itself at the angle 30 is the Sun at 30 degrees of the zodiac.
//
// The combined value of a pair is the second body's value minus the first's (operator 0 "-") or their
// midpoint (operator 1 "/"), reduced to 0..360 in the angular coordinates and plain in the latitudes
// and the declination (codes 4, 5, 6). Code 9 is the angle at which the two bodies stand in space
// (SpaceAngle of the per-bar records), judged as in find mode 0 whatever the mode.
//
// Find mode 0 holds while the deviation from the angle is within the orb, and also when the angle was
// passed in the last step (then with the orb figure's value for a deviation beyond the orb: 0 for
// every figure but the Mexican hat). Aux1 is the orb figure's strength, Aux2 the signed deviation, and
// the output's direction set the classified one ({0} applying, {1} separating, equal distances
// counting as separating) within the request's (empty: both). Find mode 1 holds in the step after the
// current moment in which the deviation strictly changes its side, with Aux1 = 1 and, when moments
// are refined, the interpolated moment of exactness in Value.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

// The evaluation of one request. Does not hold for a coordinate above 9, an operator other than 0 and
// 1, another find mode (codes 0..8), an empty value at a moment the mode samples, or a fault of the
// orb figure (an orb that is not positive in find mode 0).
bool EvaluateAngle(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);

// The driver case: one request per body i of AN2 and body j of AN4 (slots 0..39 ascending). With equal
// chart kinds a pair both sets could form either way is taken once, the larger slot first ((i, j)
// skipped when i is in AN4, j in AN2 and i < j), and a body paired with itself is taken too; with
// different chart kinds every pair.
void AngleRequests(DriverCall& Call);

} // namespace qv
