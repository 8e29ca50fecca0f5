// Sign and house, motion and position events valued at every bar of a history of 100,000 hourly bars
// through the series driver (requests built, pre-checked, evaluated, nothing filed): kind 0 ingresses
// of 10 bodies into any of the 12 signs (10 requests a bar), kind 1 motion classes of the 10 bodies
// (10 requests), kind 4 zones of 10 bodies in each of the 12 signs (120 requests). Counters give the
// time per bar and per request.
#include "core/geometry/angles.hpp"
#include "core/lists/real48.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/event_series.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace qv;

constexpr int kBars = 100000;
constexpr int kBodies = 10;
constexpr double kHour = 1.0 / 24;

// Bars 0 .. N + 2 an hour apart from 2000: the Sun, the Moon and the planets at their mean daily
// motions, Mercury to Pluto swinging back and forth so that they station and turn retrograde.
const std::vector<TBarPositions>& Bars()
{
    static const std::vector<TBarPositions> bars = [] {
        const double daily[kBodies] = {0.9856, 13.176, 1.383,  1.2,   0.524,
                                       0.083,  0.0335, 0.0117, 0.006, 0.004};
        std::vector<TBarPositions> v(kBars + 3);
        for (int i = 0; i < kBars + 3; ++i) {
            TBarPositions& b = v[static_cast<std::size_t>(i)];
            ClearBarPositions(b);
            const double days = i * kHour;
            ChartSetObliquity(b, 1.0 + days * OneDayT);
            for (int s = 0; s < kBodies; ++s) {
                const double swing = s >= 2 ? 3.0 * std::sin(days / (20.0 + 7 * s)) : 0;
                b.Lon[static_cast<std::size_t>(s)] =
                    DoubleToReal48(AngleMod(360, 37.0 * s + days * daily[s] + swing));
            }
        }
        return v;
    }();
    return bars;
}

TEventDef ZodiacIngresses()
{
    TEventDef d;
    d._T = EventKind::ZodiacPosition;
    d._CM = 1;
    d.ZodiacPosition.P0 = 1;
    d.ZodiacPosition.P1 = ByteSetRange(0, kBodies - 1);
    d.ZodiacPosition.P3 = ByteSetRange(1, 12);
    return d;
}

TEventDef Retrograde()
{
    TEventDef d;
    d._T = EventKind::Motion;
    d.Motion.V0 = 1;
    d.Motion.V1 = ByteSetRange(0, kBodies - 1);
    d.Motion.V4 = MakeSmallSet({1});
    return d;
}

TEventDef ZonesInEverySign()
{
    TEventDef d;
    d._T = EventKind::PositionRange;
    d.PositionRange.C0 = 1;
    d.PositionRange.C1 = ByteSetRange(0, kBodies - 1);
    d.PositionRange.C2 = ByteSetRange(1, 12);
    d.PositionRange.C4 = 10;
    d.PositionRange.C5 = 20;
    return d;
}

void RunSeries(benchmark::State& state, const TEventDef& d, int RequestsPerBar)
{
    const std::vector<TBarPositions>& bars = Bars();
    const TChartRecord natal;
    long hits = 0;
    for (auto _ : state) {
        for (int i = 1; i <= kBars; ++i) {
            const EvaluationContext c{bars[i - 1], bars[i], bars[i + 1], bars[i + 2], natal,     natal,
                                      natal,       natal,   kHour,       1.0,         bars[i].T, natal.T,
                                      -5,          true,    false,       40.7,        -74.0,     nullptr};
            SeriesResult r;
            hits += EvaluateEventSeries(d, c, nullptr, r);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits_per_bar"] =
        static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kBars);
    state.counters["s_per_bar"] = benchmark::Counter(kBars, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
    state.counters["s_per_request"] =
        benchmark::Counter(static_cast<double>(kBars) * RequestsPerBar,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Kind0Ingresses10x12(benchmark::State& state)
{
    RunSeries(state, ZodiacIngresses(), kBodies);
}
BENCHMARK(BM_Kind0Ingresses10x12)->Unit(benchmark::kMillisecond);

void BM_Kind1Motion10(benchmark::State& state)
{
    RunSeries(state, Retrograde(), kBodies);
}
BENCHMARK(BM_Kind1Motion10)->Unit(benchmark::kMillisecond);

void BM_Kind4Zones10x12(benchmark::State& state)
{
    RunSeries(state, ZonesInEverySign(), kBodies * 12);
}
BENCHMARK(BM_Kind4Zones10x12)->Unit(benchmark::kMillisecond);

} // namespace
