#pragma once
// Bodies placed against each other without an exact aspect: one in front of or behind another (kind
// 11 "Back/Front"), one between two others (kind 12 "Between"), two moving towards or away from an
// angle between them (kind 13 "Towards/From").
//
// Values at the moments A, B, C: a transit body from PrevBar, CurBar, NextBar; a natal body from
// ChartPrev, ChartCur, ChartNext when both chart kinds of the request are natal, else from ChartCur at
// all three. A chart kind 0 is natal, any other transit. An empty value the kind reads makes the
// request not hold.
//
// Kind 11: s = the second body's longitude minus the first's, folded into (-180, 180]; side 0 ("Front
//   Of (Occidental)") holds when s <= 0, side 1 ("Back To (Oriental)") when s > 0, each only while |s|
//   is below the maximum angle.
// Kind 12: the first body lies on the shorter arc between the two others (ends included), which are
//   less than the maximum angle apart; Aux1 = (gap - e) / gap with e the first body's distance from
//   their midpoint (1 there, 0.5 at the ends, 0 for a gap of 0). Kinds 1..4 add applying to or
//   separating from each end over the last step.
// Kind 13: in coordinate 0 geocentric longitude, 1 heliocentric longitude, 2 phase, 3 in mundo (times
//   the harmonic, reduced) or 4 declination, "move towards" (0) or "move from" (1): the first body's
//   distance from the nearer of the points second +- angle (from 0 +- angle against itself) shrinks
//   or grows over the next step; a negative angle asks for the two within |angle| of each other,
//   closing or parting; declinations draw together or apart (two transit bodies only). Aux1 is the
//   strength: 1.0 or, by DynamicModelVersion 1, 1 / 0.5 / 0 by how near the next distance is.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

bool EvaluateFrontBack(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                       long double& Aux2);
// One request per body of LR2 (0..39), skipping the second body LR4 when both chart kinds agree.
void FrontBackRequests(DriverCall& Call);

bool EvaluateBetween(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);
// One request per body of BT2 (0..39), skipping the ends BT4 and BT5 when both chart kinds agree.
void BetweenRequests(DriverCall& Call);

bool EvaluateTowardsFrom(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                         long double& Aux2);
// One request per body of CT2 (0..39).
void TowardsFromRequests(DriverCall& Call);

} // namespace qv
