// The rest of the aspect family through the series driver (requests built, pre-checked, evaluated,
// nothing filed) on synthetic bars of ten bodies from 2000:
//   - kind 26, asteroids 1..4 x 10 transit bodies x aspects 1..5, culmination, 1,000 daily bars: each
//     asteroid place computed once per driver call against every request computing its own (the
//     counters give the library calls per bar and the hits, the same both ways);
//   - kind 45, groups of 3 and of 4 of the 10 bodies, centre figure, aspects 1..5, orb 1, daily and
//     hourly bars;
//   - kind 47, the Moon against the 9 planets, orb 1, 100,000 hourly bars;
//   - kind 23 without a centre, 4 of 10 bodies in 10 degrees, 100,000 hourly bars, against trying all
//     3,600 centres.
#include "core/binary/real48.hpp"
#include "core/settings/event_options.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/evaluator/kind_evaluations.hpp"
#include "eventcalc/kinds/asteroid_aspects.hpp"
#include "eventcalc/kinds/picture_stellium.hpp"
#include "eventcalc/series/driver_cases.hpp"
#include "eventcalc/series/event_series.hpp"
#include "mean_motion_bars.hpp"

#include <benchmark/benchmark.h>
#include <map>
#include <vector>

namespace {

using namespace qv;

constexpr int kBodies = bench::kMeanMotionBodies;

// Bars 0 .. N + 2 of StepDays from 2000 with latitudes, kept per step and count.
const std::vector<TBarPositions>& Bars(double StepDays, int N)
{
    static std::map<std::pair<double, int>, std::vector<TBarPositions>> made;
    std::vector<TBarPositions>& v = made[{StepDays, N}];
    if (v.empty()) v = bench::MeanMotionBars(StepDays, N, true);
    return v;
}

struct SeriesRun
{
    long hits = 0;
    long double count = 0;
};

SeriesRun RunSeries(const TEventDef& Definition, double StepDays, int N,
                    const DriverTable& Cases = DriverCases())
{
    const std::vector<TBarPositions>& bars = Bars(StepDays, N);
    const TChartRecord natal;
    SeriesRun run;
    for (int i = 1; i <= N; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const EvaluationContext c{bars[k - 1], bars[k], bars[k + 1], bars[k + 2], natal,     natal,
                                  natal,       natal,   StepDays,    1.0,         bars[k].T, natal.T,
                                  -5,          true,    false,       40.7,        -74.0,     nullptr};
        SeriesResult r;
        run.hits += EvaluateEventSeries(Definition, c, nullptr, r, KindEvaluations(), Cases);
        run.count += r.Count;
    }
    return run;
}

void Report(benchmark::State& state, const SeriesRun& Run, int N, double RequestsPerBar)
{
    benchmark::DoNotOptimize(Run.count);
    state.SetItemsProcessed(state.iterations() * N);
    state.counters["per_request"] =
        benchmark::Counter(static_cast<double>(N) * RequestsPerBar,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["hits_per_bar"] = static_cast<double>(Run.hits) / N;
}

// Kind 26.

constexpr int kAsteroidBars = 1000;

void AsteroidSeries(benchmark::State& state, bool Shared)
{
    const bool available = AsteroidsAvailable;
    AsteroidsAvailable = true;
    TEventDef d;
    d._T = EventKind::AsteroidAspect;
    d._CM = 1;
    TAsteroidAspectParams& a = d.AsteroidAspect;
    a.ATA1 = a.ATA4 = 1;
    a.ATA2 = {1, 2, 3, 4};
    a.ATA3 = ByteSetRange(1, 5);
    a.ATA5 = ByteSetRange(0, kBodies - 1);
    a.ATA6 = 4;
    DriverTable cases = DriverCases();
    if (!Shared)
        cases[EventKind::AsteroidAspect].Case = [](DriverCall& Call) { SubmitAsteroidAspects(Call, false); };
    SeriesRun run;
    const std::uint64_t before = AsteroidEphemerisCalls();
    for (auto _ : state)
        run = RunSeries(d, 1.0, kAsteroidBars, cases);
    const double calls = static_cast<double>(AsteroidEphemerisCalls() - before);
    Report(state, run, kAsteroidBars, 4 * kBodies * 5);
    state.counters["library_calls_per_bar"] =
        calls / (static_cast<double>(state.iterations()) * kAsteroidBars);
    state.counters["hits"] = static_cast<double>(run.hits);
    AsteroidsAvailable = available;
}

void BM_AsteroidAspectsShared(benchmark::State& state)
{
    AsteroidSeries(state, true);
}
BENCHMARK(BM_AsteroidAspectsShared)->Unit(benchmark::kMillisecond);

void BM_AsteroidAspectsPerRequest(benchmark::State& state)
{
    AsteroidSeries(state, false);
}
BENCHMARK(BM_AsteroidAspectsPerRequest)->Unit(benchmark::kMillisecond);

// Kind 45: range(0) the group size, range(1) 1 for hourly bars.

void BM_AspectStrength(benchmark::State& state)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    const bool hourly = state.range(1) == 1;
    const int bars = hourly ? 20000 : 2000;
    TEventDef d;
    d._T = EventKind::AspectStrength;
    d._CM = 0;
    TAspectStrengthParams& s = d.AspectStrength;
    s.C_1 = ByteSetRange(0, kBodies - 1);
    s.C_2 = n;
    s.C_3 = ByteSetRange(1, 5);
    s.C_5 = 1;
    SeriesRun run;
    for (auto _ : state)
        run = RunSeries(d, hourly ? 1.0 / 24 : 1.0, bars);
    Report(state, run, bars, n == 3 ? 120 : 210);
}
BENCHMARK(BM_AspectStrength)
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

// Kind 47.

void BM_Occultations(benchmark::State& state)
{
    constexpr int bars = 100000;
    TEventDef d;
    d._T = EventKind::Occultation;
    d._CM = 1;
    d.Occultation.U_1 = MakeByteSet({SlotMoon});
    d.Occultation.U_2 = ByteSetRange(0, kBodies - 1);
    d.Occultation.U_3 = 1;
    SeriesRun run;
    for (auto _ : state)
        run = RunSeries(d, 1.0 / 24, bars);
    Report(state, run, bars, 9);
}
BENCHMARK(BM_Occultations)->Unit(benchmark::kMillisecond);

// Kind 23: the driver's evaluation against the literal loop over the same values.

constexpr int kStelliumBars = 100000;

std::vector<StelliumValues> StelliumSets()
{
    const std::vector<TBarPositions>& bars = Bars(1.0 / 24, kStelliumBars);
    std::vector<StelliumValues> sets(kStelliumBars);
    for (int i = 0; i < kStelliumBars; ++i) {
        StelliumValues& v = sets[static_cast<std::size_t>(i)];
        v.fill(EmptyValue);
        for (int body = 0; body < kBodies; ++body)
            v[static_cast<std::size_t>(body)] =
                Real48ToDouble(bars[static_cast<std::size_t>(i) + 1].Lon[static_cast<std::size_t>(body)]);
    }
    return sets;
}

void BM_StelliumAnywhere(benchmark::State& state)
{
    const bool literal = state.range(0) == 1;
    const std::vector<StelliumValues> sets = StelliumSets();
    const TByteSet bodies = ByteSetRange(0, kBodies - 1);
    long holding = 0;
    for (auto _ : state) {
        holding = 0;
        for (const StelliumValues& v : sets) {
            bool holds = false;
            if (literal) {
                for (int c = 0; c < 3600 && !holds; ++c)
                    holds = StelliumCount(v, bodies, c / 10.0, 10) >= 4;
            } else {
                holds = StelliumAnywhere(v, bodies, 4, 10);
            }
            holding += holds;
        }
    }
    benchmark::DoNotOptimize(holding);
    state.SetItemsProcessed(state.iterations() * kStelliumBars);
    state.counters["holding"] = static_cast<double>(holding);
}
BENCHMARK(BM_StelliumAnywhere)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
