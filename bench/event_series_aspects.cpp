// Aspect events (kind 2) over a 100,000-bar hourly history: transit Sun..Pluto against natal
// Sun..Pluto, aspects 1..5, orb 3, in orb, 500 requests a bar. Runs: the whole series (items are bars;
// the counter "per_request" is the time per request), the same with every body refused by the
// pre-check (natal bodies not computed), and the same filing its hits into one list for the whole
// series (AddUnique).
#include "core/geometry/angles.hpp"
#include "eventcalc/series/event_series.hpp"
#include "events/lists/single_events_list.hpp"
#include "mean_motion_bars.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace qv;

constexpr int kBars = 100000;
constexpr int kRequestsPerBar = 10 * 10 * 5;
constexpr double kStepDays = 1.0 / 24;

// Bars 0 .. N + 2, an hour apart from 2000.
const std::vector<TBarPositions>& Bars()
{
    static const std::vector<TBarPositions> bars = bench::MeanMotionBars(kStepDays, kBars, false);
    return bars;
}

TChartRecord Natal(bool Computed)
{
    TChartRecord c;
    c.T = 0.5;
    for (int body = 0; body < 10; ++body) {
        c.BodyOn[static_cast<std::size_t>(body)] = Computed ? 1 : 0;
        c.Lon[static_cast<std::size_t>(body)] = AngleMod(360, 37.0 * body + 11);
        c.Lat[static_cast<std::size_t>(body)] = 0;
    }
    return c;
}

TEventDef Definition()
{
    TEventDef d;
    d._T = EventKind::Aspect;
    d._CM = 0;
    TAspectParams& a = d.Aspect;
    a.A0 = 1;
    a.A3 = 0;
    for (int body = 0; body < 10; ++body) {
        a.A1.set(static_cast<std::size_t>(body));
        a.A4.set(static_cast<std::size_t>(body));
    }
    for (int k = 1; k <= 5; ++k)
        a.A2.set(static_cast<std::size_t>(k));
    a.A6 = 3;
    a.V7 = 0;
    a.A9 = 1;
    return d;
}

void RunSeries(benchmark::State& state, bool NatalComputed, bool File)
{
    const std::vector<TBarPositions>& bars = Bars();
    const TChartRecord natal = Natal(NatalComputed);
    const TEventDef d = Definition();
    long hits = 0;
    long double count = 0;
    int listed = 0;
    for (auto _ : state) {
        TSingleEventsList found;
        for (int i = 1; i <= kBars; ++i) {
            const EvaluationContext c{bars[i - 1], bars[i], bars[i + 1], bars[i + 2], natal,     natal,
                                      natal,       natal,   kStepDays,   1.0,         bars[i].T, natal.T,
                                      -5,          true,    false,       40.7,        -74.0,     nullptr};
            SeriesResult r;
            hits += EvaluateEventSeries(d, c, File ? &found : nullptr, r);
            count += r.Count;
        }
        listed = found.Count();
    }
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(count);
    state.SetItemsProcessed(state.iterations() * kBars);
    state.counters["per_request"] =
        benchmark::Counter(static_cast<double>(kBars) * kRequestsPerBar,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["hits_per_bar"] =
        static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kBars);
    state.counters["listed"] = listed;
}

void BM_AspectSeries(benchmark::State& state)
{
    RunSeries(state, true, false);
}
BENCHMARK(BM_AspectSeries)->Unit(benchmark::kMillisecond);

void BM_AspectSeriesAllRefused(benchmark::State& state)
{
    RunSeries(state, false, false);
}
BENCHMARK(BM_AspectSeriesAllRefused)->Unit(benchmark::kMillisecond);

void BM_AspectSeriesFiled(benchmark::State& state)
{
    RunSeries(state, true, true);
}
BENCHMARK(BM_AspectSeriesFiled)->Unit(benchmark::kMillisecond);

} // namespace
