// The chart computation's two sources in one run:
//   (a) the ten bodies Sun..Pluto by the program's own theories against the same ten by swe_calc
//       (geocentric, default flags, one call a body, as the binding makes them);
//   (b) full charts (all 40 slots with houses, eclipses left out, see below) per second on the own
//       theories and on the Swiss Ephemeris (option 2).
// Moments step through 1900-2100 so that no cache of the library sees the same moment twice.
// The eclipse slots 15 and 16 are left out of (b): their search length (up to 5000 lunations for a
// place) measures the search, not the sources; BM_FullChartWithEclipses shows it apart.
#include "astro/chart/body_positions.hpp"
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/program_settings.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"

#include <benchmark/benchmark.h>
#include <swephexp.h>

namespace {

constexpr double kT0 = 0.0, kSpan = 2.0; // 1900..2100

double NextT(double& phase)
{
    phase += 0.0123456789;
    if (phase >= 1) phase -= 1;
    return kT0 + kSpan * phase;
}

void BM_TenBodiesOwnTheories(benchmark::State& state)
{
    qv::ChartOptions = qv::TChartOptions{};
    double phase = 0, sink = 0;
    for (auto _ : state) {
        double T = NextT(phase);
        qv::SunPlace s = qv::SunPosition(T);
        qv::MoonPlace m = qv::MoonPosition(T);
        sink += s.Lon + m.Lon;
        for (int p = 2; p <= 9; ++p)
            sink += qv::PlanetSeriesDispatch(p, T).Lon;
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_TenBodiesOwnTheories);

void BM_TenBodiesSwissEphemeris(benchmark::State& state)
{
    swe_set_ephe_path(const_cast<char*>(QUORVANE_SWE_DEFAULT_PATH));
    double phase = 0, sink = 0;
    char err[AS_MAXCH];
    double x[6];
    for (auto _ : state) {
        double T = NextT(phase);
        double jd = T * 36525 + 2415020;
        double te = jd + (qv::ApplyDeltaT(T) - T) * 36525;
        for (int body = SE_SUN; body <= SE_PLUTO; ++body) {
            swe_calc(te, body, 0, x, err);
            sink += x[0];
        }
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_TenBodiesSwissEphemeris);

void FullChart(benchmark::State& state, bool swiss, bool eclipses)
{
    qv::ChartOptions = qv::TChartOptions{};
    qv::ChartOptions.Swiss_Ephem_Loaded = swiss;
    qv::ChartOptions.Use_Swiss_Ephem_Status = swiss ? 2 : 0;
    qv::HouseSystemSetting = 1;
    qv::TChartRecord c;
    c.Latitude = qv::DecimalToDms(40.7);
    c.Longitude = qv::DecimalToDms(-74.0);
    c.BodyOn.fill(1);
    if (!eclipses) c.BodyOn[qv::SlotEclipse] = c.BodyOn[qv::SlotEclipseNext] = 0;
    double phase = 0, sink = 0;
    for (auto _ : state) {
        c.T = NextT(phase);
        qv::ChartCompute(c, 1);
        sink += c.Lon[qv::SlotAsc];
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
    qv::ChartOptions = qv::TChartOptions{};
}

void BM_FullChartOwnTheories(benchmark::State& state)
{
    FullChart(state, false, false);
}
void BM_FullChartSwissEphemeris(benchmark::State& state)
{
    FullChart(state, true, false);
}
void BM_FullChartWithEclipsesOwnTheories(benchmark::State& state)
{
    FullChart(state, false, true);
}
BENCHMARK(BM_FullChartOwnTheories);
BENCHMARK(BM_FullChartSwissEphemeris);
BENCHMARK(BM_FullChartWithEclipsesOwnTheories);

} // namespace
