#pragma once
// Midpoint events (kind 3, "Middle Points"): a third body makes an aspect of a chosen set to the
// midpoint of two other bodies, the pair and the third body each natal or transit, in the ecliptic
// longitude (0), right ascension (1), heliocentric longitude (2) or declination (5) and a harmonic.
//
// At each moment the two bodies' values are reduced to 0..360 (a declination of -5 is taken as the
// angle 355), their midpoint on the shorter arc is multiplied by the harmonic H (HarmonicMidpoint: the
// harmonic applies to the midpoint, not to the two bodies), and the third body's value is H times its
// value reduced to 0..360; the deviation is AspectOrbSigned of the third body from the aspect point of
// the midpoint (positive once passed).
//
// Find mode 0 (in orb) holds while the aspect is found within the orb at the previous and the current
// moment, with the orb figure's strength in Aux1 (0 on a fault of the figure; the event still holds)
// and the deviation in Aux2. Find mode 1 (culmination) holds in the step after the current moment in
// which the aspect becomes exact (found within CulminationSearchOrb at H = 1, else 120, at both
// moments), with Aux1 = 1 and, when moments are refined, the interpolated moment in Value. A
// conjunction of a body with its own midpoint (equal chart kinds, the third body one of the pair) never
// holds.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

// The evaluation of one request. Does not hold for a coordinate other than 0, 1, 2 and 5, another find
// mode, or an empty value at a moment the mode samples. Natal bodies move with the chart records when
// both chart kinds are natal or the context says natal bodies move.
bool EvaluateMidpoint(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2);

// The driver case: one request per pair i of M1, j of M2 that BodyPairSelected (mode 0) admits, third
// body b of M5 and aspect kind k of M3 (1 .. the aspect rows in use), slots ascending. With equal chart
// kinds b = i and b = j are skipped; with the faster-only flag (M9) a third body whose period exceeds
// the period of i or of j (BodyCycleInfo) is skipped.
void MidpointRequests(DriverCall& Call);

} // namespace qv
