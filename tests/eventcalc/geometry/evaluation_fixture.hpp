#pragma once
// Four per-bar records and four chart records, all empty, and the inputs of one evaluation over them.
#include "core/chart/chart_record.hpp"
#include "core/chart/positions48.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "events/evaluation/bar_positions.hpp"
#include "events/evaluation/simple_event.hpp"

#include <array>

namespace evaltest {

struct EvaluationFixture
{
    qv::TSimpleEvent request;
    std::array<qv::TBarPositions, 4> bars;
    std::array<qv::TChartRecord, 4> charts;

    EvaluationFixture()
    {
        for (qv::TBarPositions& b : bars)
            qv::ClearPositions48(b);
    }

    qv::EvaluationInputs Inputs() const
    {
        return qv::EvaluationInputs{request,   bars[0],   bars[1],   bars[2],  bars[3],
                                    charts[0], charts[1], charts[2], charts[3]};
    }
};

} // namespace evaltest
