// The chart computation's two sources in one run, at 100,000 distinct random moments of 1900..2100
// (one seed; every benchmark walks the same list), so that no cache of the library sees a moment
// twice and the file segments it reads change as they would over many charts:
//   (a) the ten bodies Sun..Pluto by the program's own theories (geocentric reduction included, the
//       planets' daily motion with them, and without it) against the same ten by swe_calc from the
//       data files with speeds (SEFLG_SWIEPH | SEFLG_SPEED), one call a body;
//   (b) full charts of every slot, eclipses included, on the own theories and on the Swiss
//       Ephemeris (option 2), and the same without the two eclipse slots (Bytes and Bytes2: a hash
//       of the charts of the first 1,000 moments, the same from two builds when their charts are);
//   (c) 100,000 own-theory charts of every slot on one thread and on all cores.
#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_compute.hpp"
#include "core/text/dms.hpp"
#include "random_moments.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <swephexp.h>
#include <thread>
#include <vector>

namespace {

using bench::kMoments;

const std::vector<double>& Moments()
{
    return bench::RandomMoments();
}

// With the planets' motion over one day (the counterpart of the library's speeds), or the places
// alone as the chart computation takes them (state.range(0) = 0).
void BM_TenBodiesOwnTheories(benchmark::State& state)
{
    const bool dailyMotion = state.range(0) != 0;
    const qv::TChartOptions options;
    const std::vector<double>& moments = Moments();
    std::size_t k = 0;
    double sink = 0;
    for (auto _ : state) {
        const double T = moments[k++ % kMoments];
        const qv::SunPlace s = qv::SunPosition(T, options);
        const qv::MoonPlace m = qv::MoonPosition(T, options, &s);
        sink += s.Lon + m.Lon;
        for (int p = 2; p <= 9; ++p)
            sink += qv::PlanetSeriesDispatch(p, T, options, &s, dailyMotion).Lon;
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_TenBodiesOwnTheories)->Arg(1)->Arg(0);

void BM_TenBodiesSwissEphemeris(benchmark::State& state)
{
    swe_set_ephe_path(const_cast<char*>(QUORVANE_SWE_DEFAULT_PATH));
    const std::vector<double>& moments = Moments();
    std::size_t k = 0;
    double sink = 0;
    char err[AS_MAXCH];
    double x[6];
    for (auto _ : state) {
        const double jd = moments[k++ % kMoments] * 36525 + 2415020;
        const double te = jd + swe_deltat_ex(jd, SEFLG_SWIEPH, nullptr);
        for (int body = SE_SUN; body <= SE_PLUTO; ++body) {
            if (swe_calc(te, body, SEFLG_SWIEPH | SEFLG_SPEED, x, err) < 0) state.SkipWithError(err);
            sink += x[0];
        }
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_TenBodiesSwissEphemeris);

qv::ChartComputeOptions ChartOptionsFor(bool swiss)
{
    qv::ChartComputeOptions o;
    o.Chart.Swiss_Ephem_Loaded = swiss;
    o.Chart.Use_Swiss_Ephem_Status = swiss ? 2 : 0;
    o.Houses.System = 1; // Placidus
    o.Houses.HighLatitude = 2;
    return o;
}

qv::TChartRecord NewYorkChart(bool eclipses)
{
    qv::TChartRecord c;
    c.Latitude = qv::DecimalToDms(40.7);
    c.Longitude = qv::DecimalToDms(-74.0);
    c.BodyOn.fill(1);
    if (!eclipses) c.BodyOn[qv::SlotEclipse] = c.BodyOn[qv::SlotEclipseNext] = 0;
    return c;
}

void FullChart(benchmark::State& state, bool swiss, bool eclipses)
{
    const qv::ChartComputeOptions options = ChartOptionsFor(swiss);
    qv::TChartRecord c = NewYorkChart(eclipses);
    const std::vector<double>& moments = Moments();
    std::size_t k = 0;
    double sink = 0;
    for (auto _ : state) {
        c.T = moments[k++ % kMoments];
        if (!qv::ChartCompute(c, 1, options)) state.SkipWithError("chart refused");
        sink += c.Lon[qv::SlotAsc];
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
    // The charts of the first 1,000 moments to the byte: a hash of every table a chart fills, its
    // eclipses and its date (ten decimal digits of it in two counters, to compare runs of two builds).
    std::uint64_t h = 1469598103934665603ULL;
    auto add = [&](const auto& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t b = 0; b < sizeof v; ++b)
            h = (h ^ p[b]) * 1099511628211ULL;
    };
    for (std::size_t i = 0; i < 1000; ++i) {
        c.T = moments[i];
        qv::ChartCompute(c, 1, options);
        add(c.Lon), add(c.HelioLon), add(c.SidLon), add(c.DracLon), add(c.DecLon), add(c.Dec), add(c.Lat);
        add(c.RA), add(c.Dist), add(c.HelioLat), add(c.Radius), add(c.MundanePos), add(c.Altitude);
        add(c.Phase), add(c.TopoMoonLon), add(c.TopoMoonLat), add(c.EclipsePrevT), add(c.EclipseNextT);
        add(c.Year), add(c.Month), add(c.Day), add(c.Time);
    }
    state.counters["Bytes"] = static_cast<double>(h % 100000);
    state.counters["Bytes2"] = static_cast<double>(h / 100000 % 100000);
}

void BM_FullChartOwnTheories(benchmark::State& state)
{
    FullChart(state, false, true);
}
void BM_FullChartSwissEphemeris(benchmark::State& state)
{
    FullChart(state, true, true);
}
void BM_FullChartNoEclipsesOwnTheories(benchmark::State& state)
{
    FullChart(state, false, false);
}
void BM_FullChartNoEclipsesSwissEphemeris(benchmark::State& state)
{
    FullChart(state, true, false);
}
BENCHMARK(BM_FullChartOwnTheories);
BENCHMARK(BM_FullChartSwissEphemeris);
BENCHMARK(BM_FullChartNoEclipsesOwnTheories);
BENCHMARK(BM_FullChartNoEclipsesSwissEphemeris);

// All 100,000 moments as own-theory charts of every slot, split over state.range(0) threads.
void BM_HundredThousandCharts(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const qv::ChartComputeOptions options = ChartOptionsFor(false);
    const std::vector<double>& moments = Moments();
    for (auto _ : state) {
        std::vector<std::thread> pool;
        std::vector<double> sinks(static_cast<std::size_t>(threads));
        for (int w = 0; w < threads; ++w) {
            pool.emplace_back([&, w] {
                qv::TChartRecord c = NewYorkChart(true);
                for (std::size_t i = static_cast<std::size_t>(w); i < kMoments;
                     i += static_cast<std::size_t>(threads)) {
                    c.T = moments[i];
                    qv::ChartCompute(c, 1, options);
                    sinks[static_cast<std::size_t>(w)] += c.Lon[qv::SlotAsc];
                }
            });
        }
        for (std::thread& t : pool)
            t.join();
        benchmark::DoNotOptimize(sinks);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kMoments));
}
BENCHMARK(BM_HundredThousandCharts)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
