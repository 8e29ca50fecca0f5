// The naive forecast test: 1,000 samples of a 3,000-bar daily history, orders 2..200 (linear
// regression 2..200, autoregression 1..50), horizon 5.
//   BM_NaiveTest/<parts>: one run (target: 8 parts at least 5x one part).
#include "models/neural/naivetest/naive_test.hpp"

#include "core/time/julian_time.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;

constexpr int kBars = 3000;

struct World
{
    // Ten more than the number of bars added below.
    TTime_Set series{kBars + 10, OneDayJC};
    TBack_Testing_Info scenario;
    TNaiveTestInput in;
    World()
    {
        for (int i = 0; i < kBars; ++i) {
            auto* b = series.NewBar();
            b->Time = i * OneDayJC;
            // Fill first, then overwrite slots 0 to 3; in the reverse order the fill would wipe
            // out the prices. The other slots keep 1e10.
            b->Values.fill(1e10);
            // The amplitudes add up to 27, so prices stay between 73 and 127. The largest i * i is
            // 8,994,001, which fits an int.
            const double c =
                100 + 20 * std::sin(i / 5.0) + 5 * std::sin(i / 17.0) + 2 * std::sin(i * i * 0.37);
            for (int s = 0; s < 4; ++s)
                b->Values[static_cast<std::size_t>(s)] = c;
        }
        scenario.NormalizeLBC = 0;
        scenario.IncrementShift = 1;
        // These pointers refer to members of this same object, so a copied World would still point
        // into the one it came from.
        in.History = &series;
        in.Scenario = &scenario;
        // Bar 1001 counted from 1 is index 1000 counted from 0.
        in.LBCBar = 1001;
        in.Placement.BaseIndex = 1000;
        in.Placement.AxisCount = kBars + 20;
        in.Placement.LastBarIndex = kBars - 1;
        in.Placement.Moment = [](int P) { return P * 1.0; };
        in.Placement.LocalHour = [](int) { return 12.0; };
        // One interval covers every moment on the axis, 0 to 3019.
        in.Placement.FilterIntervals = {{0.0, 1e9}};
    }
};

void BM_NaiveTest(benchmark::State& State)
{
    // Built once and shared by both arguments, outside the timed loop.
    static World w;
    TNaiveTestOptions o;
    o.SampleSize = 1000;
    o.MinOrder = 2;
    o.MaxOrder = 200;
    o.Horizon = 5;
    o.Parts = static_cast<int>(State.range(0));
    for (auto _ : State)
        benchmark::DoNotOptimize(NaiveForecastTest(o, w.in));
}
// Wall time is measured because work done on other threads would be missing from the main thread's
// CPU time.
BENCHMARK(BM_NaiveTest)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
