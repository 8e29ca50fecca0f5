// The phenomena over ten years of daily bars: mode 4 "Degrees" for the Sun .. Saturn and mode 1 for
// the ten planets, in 1 part and in 8.
#include "models/astromodels/phenomena/phenomena.hpp"

#include "core/time/julian_time.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace qv;

PhenomenaRange TenYears()
{
    PhenomenaRange r;
    r.T0 = JulianCenturies1900(2010, 1, 1, 0);
    // The ten years 2010 to 2019 hold two leap days (2012 and 2016), so 10 * 365 + 2 = 3652 days
    // put T1 at 1 January 2020.
    r.T1 = r.T0 + 3652 * OneDayJC;
    r.Latitude = 40.7;
    r.Longitude = -74.0;
    return r;
}

void Run(benchmark::State& state, const PhenomenaSettings& Settings)
{
    const PhenomenaRange range = TenYears();
    // Declared outside the timed loop, so every iteration passes the same object and its
    // construction is not measured.
    PhenomenaResult result;
    const ChartComputeOptions options;
    for (auto _ : state) {
        // The last argument is the number of parts, taken from the benchmark's Arg: 1 or 8.
        CalculatePhenomena(Settings, range, options, result, nullptr, nullptr,
                           static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(result.Bodies[0].Count());
    }
}

void BM_Degrees(benchmark::State& state)
{
    PhenomenaSettings s;
    s.Mode = PhenomenaDivisions;
    s.Division = DivisionDegrees;
    s.Chosen = MakeByteSet({0, 1, 2, 3, 4, 5, 6});
    Run(state, s);
}
// Wall time is what shows the gain from 8 parts: the default processor time covers the main thread
// alone and would leave out work done on other threads.
BENCHMARK(BM_Degrees)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Positions(benchmark::State& state)
{
    PhenomenaSettings s;
    s.Mode = PhenomenaPositions;
    s.Chosen = MakeByteSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    Run(state, s);
}
BENCHMARK(BM_Positions)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
