/*
 * Runs one event request through the evaluation its kind has in the table and reports whether it
 * holds. EvaluateEvent packs its loose arguments into a context and hands them to EvaluateRequest,
 * which resets the outputs, keeps the request apart from the output record and passes both to
 * Dispatch. Aux3 and Aux4 never reach the kind's evaluation, so they leave here as 0.
 */
#include "eventcalc/evaluator/evaluate_event.hpp"

#include "core/base/empty_value.hpp"

#include <cmath>

namespace qv {

namespace {

// Output as the frame sets it before the dispatch.
void StartOutput(const TSimpleEvent& Request, TSimpleEvent& Output)
{
    Output = Request;
    Output.Value = EmptyValue;
}

bool Finite(long double x)
{
    return std::isfinite(x);
}

bool Dispatch(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2,
              const KindEvaluationTable& Evaluations)
{
    const TSimpleEvent& Request = In.Request;
    // The range test must come before the lookup, since Kind is used directly as the index.
    if (Request.Kind >= Evaluations.size()) return false;
    const KindEvaluation evaluate = Evaluations[Request.Kind];
    if (evaluate == nullptr) return false;
    const bool holds = evaluate(In, Output, Aux1, Aux2);
    // Checked even when the evaluation answered false, because the caller still receives its
    // outputs.
    if (Finite(Aux1) && Finite(Aux2) && std::isfinite(Output.Value)) return holds;
    // An arithmetic fault of the kind: as if it had no evaluation.
    StartOutput(Request, Output);
    Aux1 = Aux2 = 0;
    return false;
}

} // namespace

bool EvaluateRequest(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1, long double& Aux2,
                     long double& Aux3, long double& Aux4, const KindEvaluationTable& Evaluations)
{
    Aux1 = Aux2 = Aux3 = Aux4 = 0;
    if (&Output == &In.Request) {
        // The caller's request is also its output: evaluate a copy.
        const TSimpleEvent request = In.Request;
        // The inputs are rebuilt around the local request; otherwise clearing Output.Value, or an
        // evaluation writing Params, would change the request while it is being read.
        const EvaluationInputs copy(In, request);
        StartOutput(request, Output);
        return Dispatch(copy, Output, Aux1, Aux2, Evaluations);
    }
    StartOutput(In.Request, Output);
    return Dispatch(In, Output, Aux1, Aux2, Evaluations);
}

bool EvaluateEvent(TSimpleEvent Request, const TBarPositions& PrevBar, const TBarPositions& CurBar,
                   const TBarPositions& NextBar, const TBarPositions& NextBar2, const TChartRecord& ChartPrev,
                   const TChartRecord& ChartCur, const TChartRecord& ChartNext,
                   const TChartRecord& ChartNext2, TSimpleEvent& Output, long double& Aux1, long double& Aux2,
                   long double& Aux3, long double& Aux4, double BarStepDays, double ChartStepDays,
                   double BarT, double ChartT, double TzOffset, bool RefineMoment, bool NatalMotion,
                   double Latitude, double Longitude, TPrice_Ev_Abstract* PriceSource)
{
    const EvaluationContext context{PrevBar,  CurBar,    NextBar,    NextBar2,     ChartPrev,
                                    ChartCur, ChartNext, ChartNext2, BarStepDays,  ChartStepDays,
                                    BarT,     ChartT,    TzOffset,   RefineMoment, NatalMotion,
                                    Latitude, Longitude, PriceSource};
    // Request is this function's own copy, so its address differs from Output's and the plain path
    // of EvaluateRequest is taken.
    return EvaluateRequest(EvaluationInputs(context, Request), Output, Aux1, Aux2, Aux3, Aux4);
}

} // namespace qv
