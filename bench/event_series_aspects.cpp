// Aspect events (kind 2) over a 100,000-bar hourly history: transit Sun..Pluto against natal
// Sun..Pluto, aspects 1..5, orb 3, in orb, 500 requests a bar. Runs: the whole series (items are bars;
// the counter "per_request" is the time per request), the same with every body refused by the
// pre-check (natal bodies not computed), and the same filing its hits into one list for the whole
// series (AddUnique).
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/lists/real48.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/event_series.hpp"
#include "events/lists/single_events_list.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace qv;

constexpr int kBars = 100000;
constexpr int kRequestsPerBar = 10 * 10 * 5;
constexpr double kStepDays = 1.0 / 24;

// Mean geocentric motions in degrees per day and the longitudes at the first bar; Mercury and Venus
// swing about the Sun.
constexpr double kSpeeds[10] = {0.9856, 13.176, 0, 0, 0.524, 0.0831, 0.0335, 0.0117, 0.006, 0.004};
constexpr double kStart[10] = {280, 220, 0, 0, 330, 25, 40, 315, 303, 251};

double LongitudeAt(int Body, double Days)
{
    const double sun = kStart[0] + kSpeeds[0] * Days;
    if (Body == 2) return AngleMod(360, sun + 22 * std::sin(Days * 2 * M_PI / 116));
    if (Body == 3) return AngleMod(360, sun + 40 * std::sin(Days * 2 * M_PI / 584));
    return AngleMod(360, kStart[Body] + kSpeeds[Body] * Days);
}

// Bars 0 .. N + 2, an hour apart from 2000.
const std::vector<TBarPositions>& Bars()
{
    static const std::vector<TBarPositions> bars = [] {
        std::vector<TBarPositions> v(kBars + 3);
        const double first = JulianCenturies1900(2000, 1, 1, 0);
        for (int i = 0; i < kBars + 3; ++i) {
            TBarPositions& b = v[static_cast<std::size_t>(i)];
            ClearBarPositions(b);
            const double days = i * kStepDays;
            ChartSetObliquity(b, first + days * OneDayT);
            for (int body = 0; body < 10; ++body) {
                b.Lon[static_cast<std::size_t>(body)] = DoubleToReal48(LongitudeAt(body, days));
                b.Lat[static_cast<std::size_t>(body)] = 0;
            }
        }
        return v;
    }();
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
