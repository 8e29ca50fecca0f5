#pragma once
// The program's table of the 52 kinds' evaluations, the one EvaluateEvent dispatches through.
#include "eventcalc/frame/kind_evaluation.hpp"

namespace qv {

const KindEvaluationTable& KindEvaluations();

} // namespace qv
