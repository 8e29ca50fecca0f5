#pragma once
// The event evaluator: the value of one event request at one moment, the single entry point of the 52
// event kinds. It keeps no state between calls, allocates nothing and reads the records in place.
//
// The frame: Aux1..Aux4 := 0; Output := the request with Value empty; the kind's evaluation (through
// the table) may then set the result, Output's Value and Params, Aux1 and Aux2. A kind above 51 or
// without an evaluation answers false with Output and the auxiliary outputs as set. A result that is
// not a number (Aux1, Aux2 or Value infinite or NaN) is an arithmetic fault of the kind: the request
// does not hold, and Output and the auxiliary outputs are put back as for a kind without evaluation, so
// no such value reaches a count or a sum.
#include "eventcalc/evaluator/kind_evaluations.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"

namespace qv {

// The frame over In (In.Request is the request). Output may be the record In.Request refers to.
bool EvaluateRequest(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2,
                     long double& Aux3, long double& Aux4,
                     const KindEvaluationTable& Evaluations = KindEvaluations());

// The evaluator with its arguments one by one: the request (a copy, so Output may be the caller's
// request variable), the transit records of moments A, B, C, D, the natal records of the same moments,
// the outputs, the time bases (BarT and BarStepDays of the transit side, ChartT and ChartStepDays of
// the natal side), the zone offset in hours at BarT, whether to refine moments, whether natal bodies
// move, the place of the price data (decimal degrees, east positive) and the price source or nil.
bool EvaluateEvent(TSimpleEvent Request, const TBarPositions& PrevBar, const TBarPositions& CurBar,
                   const TBarPositions& NextBar, const TBarPositions& NextBar2, const TChartRecord& ChartPrev,
                   const TChartRecord& ChartCur, const TChartRecord& ChartNext,
                   const TChartRecord& ChartNext2, TSimpleEvent& Output, long double& Aux1, long double& Aux2,
                   long double& Aux3, long double& Aux4, double BarStepDays, double ChartStepDays,
                   double BarT, double ChartT, double TzOffset, bool RefineMoment, bool NatalMotion,
                   double Latitude, double Longitude, TPrice_Ev_Abstract* PriceSource);

} // namespace qv
