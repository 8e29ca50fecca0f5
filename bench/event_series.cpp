// One event definition valued at every bar of a 100,000-bar history: the series driver (request built,
// pre-checked, evaluated, nothing filed) beside the evaluator's frame alone for the same request, both
// for kind 39 ("Before/After Data"), one request per bar. Items are calls: the time per item is the
// time per call.
#include "eventcalc/series/event_series.hpp"

#include "event_series_bars.hpp"
#include "eventcalc/evaluator/evaluate_event.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace qv;

constexpr int kBars = 100000;

// Bars 0 .. N + 2, a day apart from 2000.
const std::vector<TBarPositions>& Bars()
{
    static const std::vector<TBarPositions> bars = bench::MovingBars(kBars, 1.0);
    return bars;
}

TEventDef Definition()
{
    TEventDef d;
    d._T = EventKind::ImportantPoint;
    return d;
}

void BM_DriverKind39(benchmark::State& state)
{
    bench::RunSeriesDriver(state, Definition(), Bars(), 1.0);
}
BENCHMARK(BM_DriverKind39)->Unit(benchmark::kMillisecond);

void BM_FrameKind39(benchmark::State& state)
{
    const std::vector<TBarPositions>& bars = Bars();
    const TChartRecord natal;
    TSimpleEvent request;
    request.Kind = EventKind::ImportantPoint;
    request.Tag = 1;
    long hits = 0;
    for (auto _ : state) {
        for (int i = 1; i <= kBars; ++i) {
            TSimpleEvent output;
            long double a1, a2, a3, a4;
            hits += EvaluateEvent(request, bars[i - 1], bars[i], bars[i + 1], bars[i + 2], natal, natal,
                                  natal, natal, output, a1, a2, a3, a4, 1.0, 1.0, bars[i].T, natal.T, -5,
                                  true, false, 40.7, -74.0, nullptr);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kBars);
}
BENCHMARK(BM_FrameKind39)->Unit(benchmark::kMillisecond);

} // namespace
