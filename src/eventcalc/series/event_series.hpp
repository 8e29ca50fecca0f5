#pragma once
// The event series driver: the value of one event definition at one bar. It breaks the definition into
// requests (the kind's case in DriverCases()), pre-checks each (RequestIsComputable), lets the evaluator
// value it and files the hits: state-mode hits once each (AddUnique), moment-mode hits every time (Add),
// with Tag 1, the definition's _COF as Coefficient and, for kinds 2, 26 and 46 in state mode, Aux2 as
// Aux. A full list refuses silently and counting goes on. Its callers step through the bars and call it
// once per bar; it keeps nothing between calls, reads the definition and the records in place and
// allocates nothing besides the copies filed in Found.
#include "eventcalc/evaluator/kind_evaluations.hpp"
#include "eventcalc/frame/driver_case.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "eventcalc/series/driver_cases.hpp"
#include "events/lists/single_events_list.hpp"

namespace qv {

struct SeriesResult
{
    int HitCount = 0;        // requests that held
    long double Count = 0;   // the event's value at the bar: per hit 1.0 or its Aux1, by kind
    long double SumAux1 = 0; // Aux1 and Aux2 summed over the hits of state-mode requests
    long double SumAux2 = 0;
};

// Context: the records of bars i - 1 - L, i - L, i + 1 - L, i + 2 - L (L the definition's _Lag), the
// four natal records, the time bases (BarT the moment of bar i itself), the place and the price source
// (handed on only to the kinds that take it). Found may be nil. Returns Result.HitCount. The tables are
// the program's unless a caller passes its own.
int EvaluateEventSeries(const TEventDef& Definition, const EvaluationContext& Context,
                        TSingleEventsList* Found, SeriesResult& Result,
                        const KindEvaluationTable& Evaluations = KindEvaluations(),
                        const DriverTable& Cases = DriverCases());

// The driver with its arguments one by one; Spare1 and Spare2 are set to 0 and stay 0.
int EvaluateEventSeries(const TEventDef& Definition, const TBarPositions& PrevBar,
                        const TBarPositions& CurBar, const TBarPositions& NextBar,
                        const TBarPositions& NextBar2, const TChartRecord& ChartPrev,
                        const TChartRecord& ChartCur, const TChartRecord& ChartNext,
                        const TChartRecord& ChartNext2, TSingleEventsList* Found, long double& SumAux1,
                        long double& SumAux2, long double& Spare1, long double& Spare2, double BarStepDays,
                        double ChartStepDays, double BarT, double ChartT, double TzOffset, bool RefineMoment,
                        bool NatalMotion, long double& Count, double Latitude, double Longitude,
                        TPrice_Ev_Abstract* PriceSource);

} // namespace qv
