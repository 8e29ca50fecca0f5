#pragma once
// The hypothesis test: do an event's occurrences fall into the selected intervals of the astro
// series object more often than chance? With M bars of 1..N inside the intervals and P the bar of the
// last price, f = M / P is the share expected by chance; a hypothesis' Ratio is its share inside over
// f, its Band the half-width 1.5 sqrt(Expected) / Total / f of the chance band around 1.
//
// Kept as it has always been: a Ratio of 0 (never inside) reads as 1.0, and interval events are
// evaluated with a time-zone offset of 0.
#include "events/hypotheses/hypothesis_list.hpp"

namespace qv {

class TFindDynamic;
class TSingleEventsList;

// The bars 1..N of the series that lie in its selected intervals (M).
int MarkedBarCount(const TFindDynamic& Series);
// The bar of the price history's last moment on the grid (P, and the bar limit L of a test); 0
// without a price history or when that moment lies outside the grid.
int PriceBarCount(const TFindDynamic& Series);

// Whether an interval event holds at bar i of the series, evaluated as the test does (the event's
// lag applies, no price events, a time-zone offset of 0).
bool HypothesisHoldsAtBar(const TFindDynamic& Series, const TEventDef& Event, int i);

// Ratio, Expected, Band and Flags of the item from its counts. A zero Total, a zero M or a zero P
// gives Ratio 1.0 and Band 0, and such a hypothesis is never significant. "Stat" needs the ratio
// outside 1 +- Band and more than 120 inside; the special flag a share inside of at least
// max(f, 0.75) and more than 3 inside.
void SetHypothesisFigures(THypothesisItem& Item, int Total, int Inside, int MarkedBars, int PriceBars);

// Tests one hypothesis of the list on the list's series: an interval event (`_CM` 0) is evaluated at
// bars 1 .. BarLimit and counts each bar where it holds; an instant event (`_CM` 1) counts its
// occurrences (computed into WorkList over the whole grid) whose moment is not empty and not later
// than the moment of bar BarLimit. Other `_CM` values count nothing. Then SetHypothesisFigures.
// Parts: the parts of an instant event's pass over the grid (0: as many as the threads allow).
void TestHypothesis(const THypothesisList& List, THypothesisItem& Item, int MarkedBars, int PriceBars,
                    TSingleEventsList& WorkList, int BarLimit, int Parts = 0);

// Tests the items First..Last of the list, each as TestHypothesis, in Parts parts (core/parallel; 0:
// as many as the threads allow), each part with a work list of its own and every pass inside an item
// on one thread: the figures are those of testing one item after the other. A list holding an event
// whose evaluations may not run side by side (EvaluatesInParts) is tested in one part.
void TestHypotheses(THypothesisList& List, int First, int Last, int MarkedBars, int PriceBars, int BarLimit,
                    int Parts = 0);

} // namespace qv
