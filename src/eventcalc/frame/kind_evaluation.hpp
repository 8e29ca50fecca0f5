#pragma once
// The evaluation of one event kind and the table of the 52 kinds that the evaluator dispatches
// through (the program's own table is KindEvaluations(), eventcalc/evaluator/kind_evaluations.hpp).
//
// An evaluation receives the request (In.Request) with the records, and Output already set to the
// request with Value empty, Aux1 = Aux2 = 0. It answers whether the request holds (state mode), happens
// between moments B and C (moment mode) or produced its number, and may set Output's Value and Params,
// Aux1 and Aux2; nothing else. An empty value it samples, or an error its kind "raises to the caller",
// makes it answer false unless the kind names another result. A null entry is a kind without an
// evaluation: it answers false.
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "events/definition/event_def.hpp"

#include <array>

namespace qv {

using KindEvaluation = bool (*)(const EvaluationInputs& In, TSimpleEvent& Output, long double& Aux1,
                                long double& Aux2);
using KindEvaluationTable = std::array<KindEvaluation, EventKindCount>;

} // namespace qv
