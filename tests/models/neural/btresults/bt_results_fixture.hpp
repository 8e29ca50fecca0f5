// Scenarios with results for the tests of the results viewer.
#pragma once

#include "models/neural/backtest/backtest_fixture.hpp"
#include "models/neural/backtest/backtest_info.hpp"

#include <string>
#include <vector>

namespace btrtest {

// M models, one output per name, the criteria kinds, steps 0..S, each step's LBC moment a day apart
// at noon (unless changed), results allocated and empty.
class Scenario
{
public:
    Scenario(const std::vector<std::string>& Models, const std::vector<std::string>& Outputs,
             const std::vector<int>& Kinds, int S)
    {
        for (const std::string& m : Models)
            Info.Models.push_back(bttest::Model(m));
        for (const std::string& o : Outputs)
            history.AddOutput(Info, o);
        for (int k : Kinds)
            Info.Criteria.push_back(bttest::Criterion(k));
        Info.IncrementLBCTimes = S;
        Info.AllocateResults();
        for (int l = 0; l <= S; ++l) {
            Info.StepMoments[static_cast<std::size_t>(l)] = Moment(l, 12.0);
            Info.StepTexts[static_cast<std::size_t>(l)] = "step " + std::to_string(l);
        }
    }
    // Day l of 2020 at the hour.
    static double Moment(int Day, double Hour)
    {
        return seriestest::At(2020, 1, 1) + Day * seriestest::Day + Hour * seriestest::Day / 24.0;
    }
    void Set(int Model, int Output, int Part, int Step, int Criterion, double V, double D = 1e10)
    {
        Info.Values(Model, Output, Part, Step, Criterion) = {V, D};
    }
    void Score()
    {
        std::int32_t n = 0;
        Info.ScoreResults(nullptr, n, nullptr);
    }

    bttest::History history;
    qv::TBack_Testing_Info Info;
};

} // namespace btrtest
