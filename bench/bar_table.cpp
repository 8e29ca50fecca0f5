// The bar table's computation: bars per second over 100 years of daily bars (36,526) and 10^6 hourly
// bars at New York, on the own theories, the Swiss Ephemeris and the fast ephemeris (files built for
// 1900..2120 in a temporary folder before the first run); and the daily table with the eclipses,
// whose counter Skipped is the share of bars whose eclipse search was skipped. The charts are
// computed in one part for every hardware thread (bench/calculate compares the numbers of parts).
// One iteration each: the runs take seconds.
#include "eventcalc/bartable/bar_table.hpp"

#include "astro/chart/chart_options.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace qv;

enum Path { Own = 0, Swiss = 1, Fast = 2 };

ChartComputeOptions OptionsOf(bool swiss)
{
    ChartComputeOptions o = ProgramChartComputeOptions();
    o.Chart.Use_Swiss_Ephem_Status = swiss ? 2 : 0;
    o.Chart.Swiss_Ephem_Loaded = swiss;
    return o;
}

TCompactEphem& FastFiles()
{
    static std::unique_ptr<TCompactEphem> ephem = [] {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("quorvane_bench_bar_table_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const std::filesystem::path base = folder / FastEphemerisBaseFileName;
        auto e = std::make_unique<TCompactEphem>();
        if (BuildFastEphemeris(base, 1900, 2120, 12, OptionsOf(false), WorkMonitor{}))
            e->LoadFiles(base, OptionsOf(false).Chart.Use_V_Light ? 1 : 0); // the variant of the runs
        std::filesystem::remove_all(folder);
        return e;
    }();
    return *ephem;
}

void Run(benchmark::State& state, int N, double StepDays, Path path, bool eclipses)
{
    GlobalBarCount = 0;
    auto series = std::make_unique<TFindDynamic>();
    series->TMin = JulianCenturies1900(1950, 1, 1, 0);
    series->TMax = series->TMin + (N - 1) * StepDays * OneDayJC;
    series->TimeSet.BarPeriod = StepDays * OneDayJC;
    series->Allocate(N, 0);
    series->BodyFlags.fill(0);
    for (int s = 0; s <= 9; ++s)
        series->BodyFlags[static_cast<std::size_t>(s)] = 1;
    series->BodyFlags[SlotNorthNode] = 1;
    if (eclipses) series->BodyFlags[SlotEclipse] = series->BodyFlags[SlotEclipseNext] = 1;

    BarTableSettings settings;
    settings.Options = OptionsOf(path == Swiss);
    if (path == Fast) {
        settings.UseFastEphemeris = true;
        settings.FastEphemeris = &FastFiles();
    }
    TChartRecord work;
    BarTableStatistics stats;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeBarTable(*series, false, false, work, settings, nullptr, &stats));
    state.counters["Bars/s"] =
        benchmark::Counter(static_cast<double>(stats.Bars) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["FastShare"] = stats.Bars ? static_cast<double>(stats.FastBars) / stats.Bars : 0.0;
    if (eclipses)
        state.counters["Skipped"] =
            static_cast<double>(stats.EclipseSkips) / (stats.EclipseSkips + stats.EclipseSearches);
    series.reset();
    GlobalBarCount = 0;
}

void BM_DailyCentury(benchmark::State& state)
{
    Run(state, 36526, 1.0, static_cast<Path>(state.range(0)), false);
}
void BM_HourlyMillion(benchmark::State& state)
{
    Run(state, 1'000'000, 1.0 / 24.0, static_cast<Path>(state.range(0)), false);
}
void BM_DailyCenturyWithEclipses(benchmark::State& state)
{
    Run(state, 36526, 1.0, static_cast<Path>(state.range(0)), true);
}

BENCHMARK(BM_DailyCentury)->Arg(Own)->Arg(Swiss)->Arg(Fast)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HourlyMillion)->Arg(Own)->Arg(Swiss)->Arg(Fast)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailyCenturyWithEclipses)->Arg(Own)->Arg(Swiss)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
