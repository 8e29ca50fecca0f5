// The two one-time builds that make long astro series fast, and what they buy:
//   the metrics file (108,000 half-day steps, 104 records) built and loaded;
//   the fast ephemeris of 1950-2030 (two files of 58,441 records) built and loaded;
//   fast charts against full charts at 100,000 moments of 1950-2030, and the worst differences
//   between them (counters in arc seconds).
// The files are written under the build folder (bench_data); the builds run once each.
#include "astro/chart/chart_compute.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "random_moments.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <sys/resource.h>

#ifndef QUORVANE_BENCH_DATA
// The fallback is a relative path, so without the build's own definition the files land under
// whatever directory the program is started from.
#define QUORVANE_BENCH_DATA "bench_data"
#endif

namespace {

const std::filesystem::path kFolder = QUORVANE_BENCH_DATA;
const std::filesystem::path kBase = kFolder / qv::FastEphemerisBaseFileName;
constexpr double kLon = -74.0, kLat = 40.7; // New York, decimal degrees

// ru_maxrss is in kilobytes on Linux, hence the division by 1024. It is the peak of the whole
// process and never falls, so a figure read after one build also covers whatever ran before it.
double MaxRssMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The moments of the benchmark list mapped onto 1950-2030.
double FastMoment(std::size_t i)
{
    static const double start = qv::JulianCenturies1900(1950, 1, 1, 0),
                        end = qv::JulianCenturies1900(2030, 1, 1, 0);
    // The list's moments are centuries since 1900, from 0 to 2, so half of one is a fraction of
    // the span. The scaling keeps the result between 0.001 and 0.998 of 1950-2030, about 29 days
    // after the start and 58 days before the end, away from the edges of the files. A moment of
    // 1.0 gives 0.4995, late in 1989. The index wraps, so callers may count upwards without limit.
    return start + (end - start) * (0.001 + 0.997 * bench::RandomMoments()[i % bench::kMoments] / 2);
}

// Benchmarks run in the order of their registration, so this build comes before the ones that read
// its file. A filtered run that leaves it out needs the file from an earlier run.
void BM_BuildMetricsFile(benchmark::State& state)
{
    std::filesystem::create_directories(kFolder);
    qv::TPlanetary_T pt(kFolder);
    for (auto _ : state)
        if (!pt.BuildMetricsFile(0, 0, 0, qv::ProgramChartComputeOptions(), qv::WorkMonitor{}))
            state.SkipWithError("build failed");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(kFolder / "Metrics_qv_v7.dat"));
    state.counters["max_rss_MB"] = MaxRssMegabytes();
}
BENCHMARK(BM_BuildMetricsFile)->Iterations(1)->Unit(benchmark::kSecond);

void BM_LoadMetricsFile(benchmark::State& state)
{
    for (auto _ : state) {
        // A new object for each iteration makes every pass load the file again instead of finding
        // it already in memory.
        qv::TPlanetary_T pt(kFolder);
        if (!pt.Initialize(0, 0, 0)) state.SkipWithError("no metrics file");
        benchmark::DoNotOptimize(pt.MetricCount());
    }
    // The size is a literal here, while the build reports the real file size as its "bytes"
    // counter. The two must be kept equal when the file's layout changes, or the throughput is
    // wrong.
    state.SetBytesProcessed(state.iterations() * 89860680LL);
}
BENCHMARK(BM_LoadMetricsFile)->Unit(benchmark::kMillisecond);

void BM_PairAngle(benchmark::State& state)
{
    qv::TPlanetary_T pt(kFolder);
    // Loading happens once, before the timed loop. The sum passed to DoNotOptimize after the loop
    // keeps the calls from being dropped as unused.
    pt.Initialize(0, 0, 0);
    std::size_t i = 0;
    double sink = 0;
    for (auto _ : state)
        sink += pt.PairAngle(0, 1, 0, 0, FastMoment(i++), 0);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_PairAngle);

void BM_BuildFastEphemeris(benchmark::State& state)
{
    std::filesystem::create_directories(kFolder);
    for (auto _ : state)
        if (!qv::BuildFastEphemeris(kBase, 1950, 2030, 12, qv::ProgramChartComputeOptions(),
                                    qv::WorkMonitor{}))
            state.SkipWithError("build failed");
    // With a 12-hour step the count is 29,220 days x 2 + 1 = 58,441, both ends included. The years
    // and the step must match those given to the build above.
    state.counters["records"] = qv::FastEphemerisRecordCount(1950, 2030, 12);
    state.counters["max_rss_MB"] = MaxRssMegabytes();
}
BENCHMARK(BM_BuildFastEphemeris)->Iterations(1)->Unit(benchmark::kSecond);

void BM_LoadFastEphemeris(benchmark::State& state)
{
    for (auto _ : state) {
        // Variants 0 and 1 are the two files of one build. Both objects are new in each iteration,
        // so their allocation and release are timed as well.
        qv::TCompactEphem a, b;
        if (!a.LoadFiles(kBase, 0) || !b.LoadFiles(kBase, 1)) state.SkipWithError("no fast ephemeris");
        benchmark::DoNotOptimize(a.Count + b.Count);
    }
    // Two files of 58,441 records at 564 bytes make 65,921,448 bytes an iteration. The figure
    // holds only for the years, step and record size of the present build.
    state.SetBytesProcessed(state.iterations() * 2 * 58441LL * 564);
}
BENCHMARK(BM_LoadFastEphemeris)->Unit(benchmark::kMillisecond);

// Loaded on the first call and kept for the rest of the program, so the files must exist by then.
// The variant follows Use_V_Light as it stands at that call; a later change of the option has no
// effect here.
const qv::TCompactEphem& Ephemeris()
{
    static qv::TCompactEphem e = [] {
        qv::TCompactEphem x;
        x.LoadFiles(kBase, qv::ChartOptions.Use_V_Light ? 1 : 0);
        return x;
    }();
    return e;
}

// The full chart the fast chart stands in for: slots 0..14 and the nodes, and with Full the
// houses, points and lots.
qv::TChartRecord FullChartRecord(bool full)
{
    qv::TChartRecord c;
    // The flags are cleared first so that only the slots chosen below are on, whatever a new
    // record starts with. Otherwise the full chart could be timed on bodies the comparison does
    // not mean to include.
    c.BodyOn.fill(0);
    for (int s = 0; s < 15; ++s)
        c.BodyOn[static_cast<std::size_t>(s)] = 1;
    for (int s = 30; s <= 34; ++s)
        c.BodyOn[static_cast<std::size_t>(s)] = 1;
    if (full)
        for (int s : {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 35, 36, 38, 39})
            c.BodyOn[static_cast<std::size_t>(s)] = 1;
    // The record takes its place in degrees, minutes and seconds, while FastChartAt is given the
    // same constants as decimal degrees.
    c.Latitude = qv::DecimalToDms(kLat);
    c.Longitude = qv::DecimalToDms(kLon);
    return c;
}

void FastChart(benchmark::State& state, bool full)
{
    // Fetched before the loop, so that the first call's file loading is not counted as chart time.
    const qv::TCompactEphem& e = Ephemeris();
    const qv::ChartComputeOptions o = qv::ProgramChartComputeOptions();
    qv::TCompactChart chart;
    std::size_t i = 0;
    for (auto _ : state)
        if (!e.FastChartAt(full, false, kLon, kLat, FastMoment(i++), chart, o))
            state.SkipWithError("refused");
    state.SetItemsProcessed(state.iterations());
}
void BM_FastChartAt(benchmark::State& state)
{
    FastChart(state, false);
}
void BM_FastChartAtFull(benchmark::State& state)
{
    FastChart(state, true);
}
BENCHMARK(BM_FastChartAt);
BENCHMARK(BM_FastChartAtFull);

void FullChart(benchmark::State& state, bool full)
{
    const qv::ChartComputeOptions o = qv::ProgramChartComputeOptions();
    // One record serves all iterations and only its T changes, which keeps the slot and place
    // setup out of the timing.
    qv::TChartRecord c = FullChartRecord(full);
    std::size_t i = 0;
    for (auto _ : state) {
        c.T = FastMoment(i++);
        if (!qv::ChartCompute(c, 1, o)) state.SkipWithError("refused");
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_FullChart(benchmark::State& state)
{
    FullChart(state, false);
}
void BM_FullChartWithHouses(benchmark::State& state)
{
    FullChart(state, true);
}
BENCHMARK(BM_FullChart);
BENCHMARK(BM_FullChartWithHouses);

// Worst differences of the fast chart from the full chart at the 100,000 moments, arc seconds:
// longitudes of slots 0..14, and the Moon's latitude and distance (the latter in km).
void BM_FastChartAccuracy(benchmark::State& state)
{
    const qv::TCompactEphem& e = Ephemeris();
    const qv::ChartComputeOptions o = qv::ProgramChartComputeOptions();
    double worst[15] = {}, moonLat = 0, moonDist = 0, cusp = 0;
    // One iteration walks the whole list, so the result of interest is the counters; the time
    // covers both kinds of chart together.
    for (auto _ : state) {
        for (std::size_t i = 0; i < bench::kMoments; ++i) {
            const double T = FastMoment(i);
            qv::TCompactChart fast;
            qv::TChartRecord full = FullChartRecord(true);
            full.T = T;
            // A moment that either side refuses is left out of every maximum.
            if (!e.FastChartAt(true, false, kLon, kLat, T, fast, o) || !qv::ChartCompute(full, 1, o))
                continue;
            for (std::size_t s = 0; s < 15; ++s) {
                const double f = qv::Real48ToDouble(fast.Lon[s]);
                // An empty value marks a missing longitude, and comparing it as an angle would
                // swamp the real maximum.
                if (qv::IsEmptyValue(f) || qv::IsEmptyValue(full.Lon[s])) continue;
                // The difference is taken on the circle: 359.9999 against 0.0001 degrees is 0.0002
                // degrees, or 0.72 arc seconds, where plain subtraction would give almost 360
                // degrees.
                worst[s] = std::max(worst[s], std::fabs(qv::SignedAngleDifference(f, full.Lon[s])) * 3600);
            }
            moonLat = std::max(moonLat, std::fabs(fast.Lat[1] - full.Lat[1]) * 3600);
            // Distances are in astronomical units and the factor is the kilometres in one, so a
            // difference of 0.00000001 shows as about 1.5 km.
            moonDist = std::max(moonDist, std::fabs(fast.Extra1[1] - full.Dist[1]) * 149597870.7);
            cusp = std::max(
                cusp,
                std::fabs(qv::SignedAngleDifference(qv::Real48ToDouble(fast.Lon[18]), full.Lon[18])) * 3600);
        }
    }
    for (int s = 0; s < 15; ++s)
        state.counters["lon" + std::to_string(s)] = worst[s];
    state.counters["moon_lat"] = moonLat;
    state.counters["moon_dist_km"] = moonDist;
    state.counters["asc"] = cusp;
}
BENCHMARK(BM_FastChartAccuracy)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
