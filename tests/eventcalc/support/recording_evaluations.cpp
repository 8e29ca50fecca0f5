/*
 * Fills an evaluations table with one static function, which logs each call to the recorder that
 * gCurrent names and answers from its script.
 */
#include "eventcalc/support/recording_evaluations.hpp"

#include "eventcalc/evaluator/kind_evaluations.hpp"

namespace evaltest {

namespace {
RecordingEvaluations* gCurrent = nullptr;
}

RecordingEvaluations::RecordingEvaluations() : previous_(gCurrent)
{
    table_.fill(&Record);
    gCurrent = this;
}

RecordingEvaluations::RecordingEvaluations(int Only) : table_(qv::KindEvaluations()), previous_(gCurrent)
{
    if (Only >= 0 && Only < qv::EventKindCount) table_[static_cast<std::size_t>(Only)] = &Record;
    gCurrent = this;
}

RecordingEvaluations::~RecordingEvaluations()
{
    // Puts back the recorder found at construction, so nested recorders must end in reverse order.
    gCurrent = previous_;
}

bool RecordingEvaluations::Record(const qv::EvaluationInputs& In, qv::TSimpleEvent& Output, long double& Aux1,
                                  long double& Aux2)
{
    RecordingEvaluations& self = *gCurrent;
    // Bar and chart are kept as pointers, so they must outlive their use through Seen.
    self.Seen.push_back({In.Request, &In.CurBar, &In.ChartCur, In.PriceSource, In.BarT});
    return self.Answers ? self.Answers(In, Output, Aux1, Aux2) : false;
}

} // namespace evaltest
