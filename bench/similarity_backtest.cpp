// The similarity back test on a history of 10^5 bars in "Self Similarity" with the default lists
// (orders 10 15 20 30 50 100, forecasts 1 2 5 10 15 20 30 50, committees 3 5 10 15 25): 100 test
// borders scored into the report, against the same borders' searches alone. The whole run is to stay
// within 1.2 times its searches.
#include "models/similarity/periods/similarity_backtest.hpp"

#include "core/random/random.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

using namespace qv;

constexpr int Bars = 100'000;
constexpr int Borders = 100;

// Builds the hourly random walk on the first call and keeps it, so both benchmarks and the model
// work on the same bars.
TTime_Set& History()
{
    static std::unique_ptr<TTime_Set> history = [] {
        BarCapacity = Bars + 10;
        auto h = std::make_unique<TTime_Set>(Bars + 10, OneDayJC / 24);
        std::uint32_t seed = 5;
        double x = 1000;
        for (int i = 0; i < Bars; ++i) {
            // The unsigned product wraps modulo 2^32, and the fixed start value repeats the same
            // walk in each process. The upper 24 bits divided by 2^24 give a fraction in [0, 1),
            // so a step lies in [-1, 1): a fraction of 0.75 moves x by (0.75 - 0.5) * 2 = 0.5.
            seed = seed * 1664525u + 1013904223u;
            x += (static_cast<double>(seed >> 8) / 16777216.0 - 0.5) * 2;
            auto* b = h->NewBar();
            b->Time = i * OneDayJC / 24;
            b->Values.fill(x);
        }
        h->CalcTimeBounds();
        // Bars count from 1, so Bar(Bars) is the last one. The time list must exist before Model()
        // sizes its lines by BarTimes.Count().
        h->BuildTimeList(h->Bar(Bars)->Time + 100 * OneDayJC);
        return h;
    }();
    return *history;
}

TSimilarityBTSettings Test()
{
    TSimilarityBTSettings t;
    t.Orders = ParseBTList("10 15 20 30 50 100");
    t.Forecasts = ParseBTList("1 2 5 10 15 20 30 50");
    t.Committees = ParseBTList("3 5 10 15 25");
    t.Classes = ParseBTClasses("");
    t.Seed = 3;
    return t;
}

TSimilaritySettings Base()
{
    TSimilaritySettings s;
    s.Order = 50;
    s.CommitteeView = true;
    return s;
}

// The report, stopping after Borders tested bars and noting them.
class Report : public TSimilarityBTReport
{
public:
    std::vector<double> Times;
    // The number of noted times is also the stop condition in BreakRequested, so a report serves
    // one run: used again, it would ask to stop at once.
    void BarTested(int, int, double Time) override { Times.push_back(Time); }
    bool BreakRequested() override { return static_cast<int>(Times.size()) >= Borders; }
    void RecomputePoint() override { RecomputeStatistics({}); }
};

TSimilarityModel& Model()
{
    static TSimilarityModel model = [] {
        TSimilarityModel m;
        m.BuildSelfSimilarity(History(), Base());
        m.ResetLines(History().BarTimes.Count());
        return m;
    }();
    return model;
}

// The bars of the borders one run tests.
const std::vector<int>& TestedBars()
{
    // An untimed run finds out which bars get tested, so that the searches alone can be repeated
    // on exactly those borders.
    static const std::vector<int> bars = [] {
        Report r;
        const TSimilarityBTSettings t = Test();
        r.Setup(t.Committees, t.Orders, t.Forecasts);
        RunSimilarityBackTest(History(), Model(), Base(), t, r);
        // The report gives times, the search takes bar numbers. The look-up needs an exactly equal
        // double; at() throws for a time that belongs to no bar.
        std::map<double, int> barOf;
        for (int k = 1; k <= History().Count(); ++k)
            barOf[History().Bar(k)->Time] = k;
        std::vector<int> b;
        for (double time : r.Times)
            b.push_back(barOf.at(time));
        return b;
    }();
    return bars;
}

void BM_BackTestRun(benchmark::State& state)
{
    // Called for its side effect: the history, the model and the trial run are finished before the
    // timed loop starts.
    TestedBars();
    const TSimilarityBTSettings t = Test();
    for (auto _ : state) {
        Report r;
        r.Setup(t.Committees, t.Orders, t.Forecasts);
        const TSimilarityBTOutcome out = RunSimilarityBackTest(History(), Model(), Base(), t, r);
        benchmark::DoNotOptimize(out.Tested);
    }
}
BENCHMARK(BM_BackTestRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BackTestSearchesAlone(benchmark::State& state)
{
    const std::vector<int>& bars = TestedBars();
    const TSimilarityBTSettings t = Test();
    TSimilaritySettings s = Base();
    s.CommitteeView = false;
    // Equals the longest forecast in Test(), 50 bars.
    s.Horizon = 50;
    TSimilarityModel& model = Model();
    for (auto _ : state) {
        // Reseeding with the value of Test().Seed in each iteration makes the iterations start
        // from the same random state.
        SetRandSeed(3);
        // With 100 borders, 5 committees and 6 orders this makes 3,000 searches per iteration.
        for (int b : bars)
            for (int c : t.Committees)
                for (int n : t.Orders) {
                    s.Order = n;
                    s.Committee = c;
                    benchmark::DoNotOptimize(model.SearchSimilarPeriods(History(), s, 1, b, t.LeftShiftDays));
                }
    }
}
BENCHMARK(BM_BackTestSearchesAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
