// "Dozaz Avivar": the recalculation of a window (steps 0 and 1: the spectrum before the LBC, the
// choice of five cycles and their projection with 12 overtones over the whole bar-time axis) on
// 100,000 daily bars; target under 200 ms on one core. The spectrum runs in one part here.
#include "models/spectrum/turbo/turbo_spectrum.hpp"
#include "models/spectrum/turbomodel/turbo_cycles_model.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double Day = 1.0 / 36525.0;
constexpr int Bars = 100000;

std::unique_ptr<qv::TTime_Set> History()
{
    auto h = std::make_unique<qv::TTime_Set>(Bars + 10, Day);
    for (int b = 1; b <= Bars; ++b) {
        auto* bar = h->NewBar();
        bar->Time = 1.0 + b * Day;
        bar->Values.fill(1e10);
        const double c = 1000 + 50 * std::sin(2 * std::numbers::pi * b / 40) +
                         30 * std::sin(2 * std::numbers::pi * b / 100) +
                         20 * std::sin(2 * std::numbers::pi * b / 250);
        for (int s = 0; s < 4; ++s)
            bar->Values[static_cast<std::size_t>(s)] = c;
    }
    h->CalcTimeBounds();
    h->BuildTimeList(h->Bar(Bars)->Time + 500 * Day);
    return h;
}

void BM_Recalculate(benchmark::State& state)
{
    auto h = History();
    qv::TTurboCyclesModel m;
    m.RebuildTargets(*h);
    qv::TTurboCyclesSettings s; // five cycles, 12 overtones
    for (auto _ : state) {
        m.Recalculate(*h, Bars - 200, qv::TurboStepSpectrum | qv::TurboStepCycles, s);
        benchmark::DoNotOptimize(m.ProjectionCurve.Count());
    }
    state.counters["cycles"] = static_cast<double>(m.DominantCycles.size());
}
BENCHMARK(BM_Recalculate)->Unit(benchmark::kMillisecond);

// The two steps apart: where the time goes.
void BM_Step(benchmark::State& state)
{
    auto h = History();
    qv::TTurboCyclesModel m;
    m.RebuildTargets(*h);
    qv::TTurboCyclesSettings s;
    m.Recalculate(*h, Bars - 200, qv::TurboStepSpectrum | qv::TurboStepCycles, s);
    const unsigned step = state.range(0) == 0 ? qv::TurboStepSpectrum : qv::TurboStepCycles;
    for (auto _ : state) {
        m.Recalculate(*h, Bars - 200, step, s);
        benchmark::DoNotOptimize(m.ProjectionCurve.Count());
    }
}
BENCHMARK(BM_Step)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
