#pragma once
// The kinds that read no positions: conditions on the price history at the bar (kinds 34 "Price
// Regress.", 35 "Price Bar Prop.", 37 "Price Itself"), a fixed date (39 "Before/After Data") and a
// fundamental series read by name (48 "Fundamentals"). A hit's Aux1 is its strength; the price kinds
// and kind 48 in moment mode put the moment of the hit into the output's Value.
//
// The price kinds ask the evaluation's price source, positioned at the bar: without one, or when the
// moment falls in no bar (bar number -1), they do not hold.
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

// Kind 34: a condition on a price value kind at the bar less PRICE0. A plain threshold on the value
// itself (mode other than 4, no bin, span 0) of a signed value kind (SignedValueKinds) holds when the
// value changes sign from the bar before (Aux1 1); every other condition is the source's value test
// over the span PRICE2 (Aux1 its result).
bool EvaluatePriceMove(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                       long double& Aux2);

// Kind 35: the bar's proportions at the bar less PRICE1: the range, body and lower-shadow tests of
// the source (a condition not used counts 0, one used that fails stops the event), Aux1 their mean.
// Filters on the local moment (BarT plus the zone offset): the weekday PRICE8 (1 Monday .. 7 Sunday,
// -1 any) and the hour PRICE9 (the hour h holds decimal hours in [h - 1, h), the hour taken to the
// millisecond; 24 also holds 24.0, a moment within half a millisecond of midnight; -1 any).
bool EvaluatePriceBarShape(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                           long double& Aux2);

// Kind 37: the bar's place in a count of period PR_M1 (all bars, PR_M0 0, or the bars of its day, 1):
// Aux1 1 when the remainder is in PR_M2; counting all bars, 0.6, 0.4 and 0.2 one, two and three bars
// away from such a remainder (periods above 2, 3 and 4). A remainder below 0 is never in the set. A
// period below 1 has no count.
bool EvaluatePriceBarPattern(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                             long double& Aux2);

// Kind 39: before (IMPORTANT_T1 0, BarT <= T) or after (1, BarT > T) the moment IMPORTANT_T2; Aux1 1.
bool EvaluateImportantPoint(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                            long double& Aux2);

// Kind 48: the fundamental series F_1 at BarT less F_2 days. State mode (Mode 0) reads the continuous
// series: the value (F_6 0), its natural logarithm (1; a value not above 0 stays as it is) or its rate
// (2), kept inside (F_5 1) or outside (2) the interval [F_3, F_4], ends included. Moment mode (1) reads
// the discrete series in the bar's half-open span [t, t + bar): the first point's value (F_7 0), or
// the rise (1) or fall (2) of that point against the one before, its moment into Value. Holds when
// Aux1 is a number other than 0; never without the program's list of fundamental series.
bool EvaluateFundamental(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                         long double& Aux2);

// Kind 48's driver case: loads the program's fundamental series once, when there are none yet, then
// submits the definition's one request.
void FundamentalRequests(DriverCall& Call);

} // namespace qv
