#pragma once
// An evaluations table for tests of the series driver and of the kinds' driver cases: every entry
// records what it is handed and answers as the test scripts it (false when unscripted). One recorder
// is current at a time; it is the one its table's entries report to.
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "eventcalc/frame/kind_evaluation.hpp"

#include <functional>
#include <vector>

namespace evaltest {

struct SeenRequest
{
    qv::TSimpleEvent Request;
    const qv::TBarPositions* CurBar = nullptr; // the record the evaluation read as moment B
    const qv::TChartRecord* ChartCur = nullptr;
    qv::TPrice_Ev_Abstract* PriceSource = nullptr;
    double BarT = 0;
};

class RecordingEvaluations
{
public:
    using Answer = std::function<bool(const qv::EvaluationInputs& In, qv::TSimpleEvent& Output,
                                      long double& Aux1, long double& Aux2)>;

    // Every kind recorded; with Only set, only that kind, the others keeping the program's entries.
    RecordingEvaluations();
    explicit RecordingEvaluations(int Only);
    ~RecordingEvaluations();
    RecordingEvaluations(const RecordingEvaluations&) = delete;
    RecordingEvaluations& operator=(const RecordingEvaluations&) = delete;

    const qv::KindEvaluationTable& Table() const { return table_; }

    Answer Answers;                // how every recorded call answers
    std::vector<SeenRequest> Seen; // in call order

private:
    static bool Record(const qv::EvaluationInputs& In, qv::TSimpleEvent& Output, long double& Aux1,
                       long double& Aux2);

    qv::KindEvaluationTable table_;
    RecordingEvaluations* previous_;
};

} // namespace evaltest
