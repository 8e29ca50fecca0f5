#pragma once
// What the event-kind benchmarks share: a history of 100,000 hourly bars from 2000 and one run of a
// definition over it through the series driver (requests built, pre-checked, evaluated, nothing
// filed), with counters of the hits per bar and the time per bar and per request.
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/event_series.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace hourlybench {

using namespace qv;

inline constexpr int kBars = 100000;
inline constexpr int kBodies = 10;
inline constexpr double kHour = 1.0 / 24;

// Bars 0 .. N + 2 an hour apart from 2000: the Sun, the Moon and the planets at their mean daily
// motions, Mercury to Pluto swinging back and forth so that they station and turn retrograde, with
// geocentric latitudes and distances around their mean values.
inline const std::vector<TBarPositions>& Bars()
{
    static const std::vector<TBarPositions> bars = [] {
        const double daily[kBodies] = {0.9856, 13.176, 1.383,  1.2,   0.524,
                                       0.083,  0.0335, 0.0117, 0.006, 0.004};
        const double meanAU[kBodies] = {1.0, 0.00257, 1.04, 1.14, 1.7, 5.26, 9.57, 19.2, 30.1, 37.9};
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
                b.Lat[static_cast<std::size_t>(s)] =
                    static_cast<float>(s == 0 ? 0 : 2 * std::sin(days / (9.0 + s)));
                b.Extra1[static_cast<std::size_t>(s)] =
                    static_cast<float>(meanAU[s] * (1 + 0.03 * std::sin(days / (11.0 + 3 * s))));
            }
        }
        return v;
    }();
    return bars;
}

// The definition at every bar, with the natal chart given (empty by default).
inline void RunSeries(benchmark::State& state, const TEventDef& d, int RequestsPerBar,
                      const TChartRecord& natal = {})
{
    const std::vector<TBarPositions>& bars = Bars();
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

} // namespace hourlybench
