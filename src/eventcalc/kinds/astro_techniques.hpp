#pragma once
// Astro technique events (kind 46, "Astro Techniques"): a body of one chart kind in an aspect to a body
// of another, for instance transiting planets against a progressed or directed chart. A side's chart
// kind is 0 for the natal chart (ChartCur, which does not move) or the 1-based index of a kind of the
// program-wide chart-kind list (eventcalc/chartkinds/chart_kind_list.hpp), whose positions now and one
// step later the driver case computes at every bar. Coordinates: 0 geocentric longitude, 1
// heliocentric longitude, 2 geocentric latitude, 3 declination, 4 heliocentric latitude.
//
// State mode ("Aspects is in orb") holds while the aspect lies within the orb, with the orb figure's
// strength in Aux1 and the signed deviation (AspectOrbSigned) in Aux2, and may keep only applying or
// only separating aspects (equal deviations count as separating). Moment mode ("Culmination") holds in
// the step in which the aspect becomes exact, with Aux1 = Aux2 = 1 and, when moments are refined, the
// moment of exactness in Value.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

// The evaluation of one request. Does not hold without a program-wide list, for a chart kind that the
// list does not hold, for a coordinate above 4, an empty value, an aspect not found within the orb,
// a fault of the orb figure, or a strength of 0.
bool EvaluateChartAspect(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                         long double& Aux2);

// The driver case. Without a program-wide list nothing. Otherwise it sets the list's Use flags (only
// the definition's chart kinds on) and their masks (the chosen bodies plus the Sun and Mercury to
// Pluto), computes the kinds in use at the bar (and one bar step later in moment mode or with an
// applying/separating choice) for ChartCur at the place of the price data, and submits one request per
// first body, second body and aspect kind 1..100 of the sets, after the natal-aspect choice (1: the
// natal chart holds the aspect, 2: it does not, 3: not the same body on both sides). The list is left
// so: its Use flags, masks and positions are those of the last bar.
void ChartAspectRequests(DriverCall& Call);

} // namespace qv
