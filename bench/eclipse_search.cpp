// The solar eclipse search: 1900-2100 with the pre-test against the full computation of every grid
// (the lists compared first), 500 years from 1900 with the pre-test and the columns in parts, and one
// displayed path of the "Highest" quality.
#include "astro/eclipses/eclipse_search.hpp"

#include "core/parallel/parallel_parts.hpp"
#include "core/time/julian_time.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Runs the solar search from 1900 with the pre-test and the parallel parts switched by the caller,
// and times it over 200 and 500 years, beside the computation of a single eclipse path. Both
// 200-year benchmarks first call SameList, which compares their two lists before the timed loop
// starts.
std::vector<qv::TEclipseInfo> Search(int Years, bool PreTest, bool Parallel)
{
    qv::EclipseSearchSettings s;
    s.FromYear = 1900;
    s.SpanYears = Years;
    s.PreTest = PreTest;
    s.Parallel = Parallel;
    return qv::SearchEvents(qv::SearchSolar, 0, s, qv::TChartRecord{}, qv::ProgramChartComputeOptions());
}

// The static flag makes the two searches run once per process, whichever benchmark comes first. A
// difference aborts the whole run, so no time is reported for a pre-test that loses or alters an
// event.
void SameList()
{
    static bool checked = false;
    if (checked) return;
    checked = true;
    if (Search(200, true, true) != Search(200, false, true)) {
        std::fprintf(stderr, "the pre-test changed the list\n");
        std::abort();
    }
}

void BM_Solar200YearsFull(benchmark::State& state)
{
    SameList();
    for (auto _ : state)
        benchmark::DoNotOptimize(Search(200, false, true));
}
BENCHMARK(BM_Solar200YearsFull)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Solar200YearsPreTest(benchmark::State& state)
{
    SameList();
    for (auto _ : state)
        benchmark::DoNotOptimize(Search(200, true, true));
}
BENCHMARK(BM_Solar200YearsPreTest)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Solar500Years(benchmark::State& state)
{
    std::size_t found = 0;
    for (auto _ : state)
        found = Search(500, true, true).size();
    // Counters are set after the loop, from the list size of the last pass.
    state.counters["events"] = static_cast<double>(found);
    state.counters["threads"] = qv::ParallelPartsAvailable();
}
BENCHMARK(BM_Solar500Years)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HighestPath(benchmark::State& state)
{
    for (auto _ : state) {
        // Built inside the loop, so each pass computes a fresh path and the constructor is timed
        // too.
        qv::TEclipsePath path(qv::JulianCenturies1900(2017, 8, 21, 18.4), 1.5, 21, 0, qv::SolarEclipse);
        path.Compute();
        benchmark::DoNotOptimize(path.MaxCoverage);
    }
}
BENCHMARK(BM_HighestPath)->Unit(benchmark::kMillisecond);

} // namespace
