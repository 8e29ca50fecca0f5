// 'Optimize Risk' of the 'Events Information' window over 100,000 daily bars: N = 100 with 1,000
// occurrences in one part against ParallelPartsAvailable() parts (the budget: at least 4x on 8
// threads, the same Strategies), and N = 370 with 2,000 occurrences in all parts (under 10 s on 8).
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/efficiency/strategy_evaluation.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace qv;

// Times OptimizeOffsets on one synthetic price history that all runs share. The history is built
// on the first call to Fixture, before the timed loop, so its cost stays out of the measurements.
// Each run then spreads its occurrences over that history and searches the offsets from -n to n,
// with the number of parts taken from its arguments.
constexpr int Bars = 100'000;

struct History
{
    History()
    {
        GlobalBarCount = 0;
        object = std::make_unique<TFindDynamic>();
        TTime_Set& s = object->TimeSet;
        s.OwnTimeZone.Periods.clear();
        s.DefaultOffset = 0;
        s.BarPeriod = OneDayJC;
        t0 = JulianCenturies1900(1800, 1, 1, 0);
        for (int k = 0; k < Bars; ++k) {
            auto* b = s.NewBar();
            b->Time = t0 + k * OneDayJC;
            b->Values.fill(EmptyValue);
            // A wave of about 232 bars (2 pi x 37) swinging 20 either way, on a drift that adds
            // about 100 over the whole history.
            const double close = 100 + 20 * std::sin(k / 37.0) + k * 0.001;
            for (int slot = 0; slot < 4; ++slot)
                b->Values[static_cast<std::size_t>(slot)] = close;
        }
        s.CalcTimeBounds();
        object->TMin = t0;
        object->TMax = t0 + (Bars - 1) * OneDayJC;
        object->Allocate(Bars, 0);
    }
    std::vector<TPointInfo> Points(int Count) const
    {
        std::vector<TPointInfo> points;
        // Occurrences start at bar 400 and stop short of the last 400 bars, so an offset of up to
        // 370 bars stays inside the history. With Count = 1000 the spacing is 99.2 bars and the
        // last one falls at 99,500.8; such fractional positions lie between two bars.
        for (int i = 0; i < Count; ++i)
            points.push_back({t0 + (400 + i * (Bars - 800.0) / Count) * OneDayJC});
        return points;
    }
    std::unique_ptr<TFindDynamic> object;
    double t0 = 0;
};

History& Fixture()
{
    static History h;
    return h;
}

// range(0): N; range(1): occurrences; range(2): parts (0: all).
void BM_OptimizeRisk(benchmark::State& state)
{
    History& h = Fixture();
    const int n = static_cast<int>(state.range(0));
    const std::vector<TPointInfo> points = h.Points(static_cast<int>(state.range(1)));
    TradeEvaluationInput in;
    in.PeriodFrom = in.HoldFrom = h.object->TMin;
    in.PeriodTo = in.HoldTo = h.object->TMax;
    for (auto _ : state) {
        OptimizeResult r = OptimizeOffsets(*h.object, points, in, -n, n, OptimizeGoal::Risk, {}, {},
                                           static_cast<int>(state.range(2)));
        benchmark::DoNotOptimize(r.Strategies.data());
    }
    // An argument of 0 is reported as the actual number of parts available.
    state.counters["parts"] =
        state.range(2) == 0 ? ParallelPartsAvailable() : static_cast<double>(state.range(2));
}
BENCHMARK(BM_OptimizeRisk)
    ->Args({100, 1000, 1})
    ->Args({100, 1000, 0})
    ->Args({370, 2000, 8})
    ->Args({370, 2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
