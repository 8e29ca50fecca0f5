#pragma once
// The bars the event-series benchmarks walk: N + 3 per-bar records (bars 0 .. N + 2) a fixed step apart
// from 2000, the Sun and the Moon moving at their mean rates; and the series driver run over bars
// 1 .. N for one definition, one item per bar.
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/event_series.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace bench {

inline std::vector<qv::TBarPositions> MovingBars(int N, double StepDays)
{
    std::vector<qv::TBarPositions> v(static_cast<std::size_t>(N + 3));
    for (int i = 0; i < N + 3; ++i) {
        qv::TBarPositions& b = v[static_cast<std::size_t>(i)];
        qv::ClearBarPositions(b);
        qv::ChartSetObliquity(b, 1.0 + i * StepDays * qv::OneDayT);
        b.Lon[qv::SlotSun] = qv::DoubleToReal48(qv::AngleMod(360, i * StepDays * 0.9856));
        b.Lon[qv::SlotMoon] = qv::DoubleToReal48(qv::AngleMod(360, i * StepDays * 13.176));
    }
    return v;
}

// The driver for d at every bar 1 .. Bars.size() - 3, natal chart empty, New York's place and zone.
inline void RunSeriesDriver(benchmark::State& state, const qv::TEventDef& d,
                            const std::vector<qv::TBarPositions>& bars, double StepDays)
{
    const qv::TChartRecord natal;
    const int n = static_cast<int>(bars.size()) - 3;
    long hits = 0;
    for (auto _ : state) {
        for (int i = 1; i <= n; ++i) {
            const qv::EvaluationContext c{bars[i - 1], bars[i], bars[i + 1], bars[i + 2], natal,     natal,
                                          natal,       natal,   StepDays,    1.0,         bars[i].T, natal.T,
                                          -5,          true,    false,       40.7,        -74.0,     nullptr};
            qv::SeriesResult r;
            hits += qv::EvaluateEventSeries(d, c, nullptr, r);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace bench
