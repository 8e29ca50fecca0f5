// Chart kinds over 1,000 daily bars (one iteration is one bar, the bars taken in turn), on the
// program's own theories for a natal chart of 1970 in New York, bars from 2000 on:
//   - a secondary progression ("ANALITIC_PROGRESSION", selector 0) of Sun..Pluto;
//   - a solar-return chart (support type 1, no degrees a year: the return chart itself), whose last
//     return is searched again at every bar;
// each at the bar alone (ComputePositions) and with the positions one bar later and the speeds
// (ComputePositionsWithMotion), as the astro technique events ask for them.
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_place.hpp"
#include "core/text/dms.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/chartkinds/chart_kind.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int Bars = 1000;
const std::string SunToPluto = "Scan_Maska=1,1,1,1,1,1,1,1,1,1\n";

qv::TChartRecord NatalChart()
{
    qv::ChartOptions.Use_Swiss_Ephem_Status = 0;
    qv::ChartOptions.Swiss_Ephem_Loaded = false;
    qv::TChartRecord c;
    c.T = qv::JulianCenturies1900(1970, 4, 12, 14.5);
    c.Zone = 0;
    c.Latitude = qv::DecimalToDms(40.7128);
    c.Longitude = qv::DecimalToDms(-74.006);
    c.BodyOn.fill(1);
    qv::ChartCompute(c, 1, qv::ProgramChartComputeOptions());
    return c;
}

void RunKind(benchmark::State& state, const std::string& Keys)
{
    const bool motion = state.range(0) != 0;
    const qv::TChartRecord natal = NatalChart();
    const qv::DateTimePlaceRecord place = qv::ChartPlaceRecord(natal);
    qv::TScan scan(1);
    const qv::TSpecIniFile ini(platform::IniFile::InMemory{}, "[K]\nName=K\n" + Keys + SunToPluto);
    if (!scan.LoadFromIni(ini, "K")) {
        state.SkipWithError("the chart kind was rejected");
        return;
    }
    const double first = qv::JulianCenturies1900(2000, 1, 1, 0);
    int k = 0;
    double sink = 0;
    for (auto _ : state) {
        const double T = first + (k++ % Bars) * qv::OneDayT;
        if (motion)
            scan.ComputePositionsWithMotion(natal, place, T, 1, 0);
        else
            scan.ComputePositions(natal, place, T, 0);
        sink += scan.Positions.Lon[qv::SlotSun];
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}

void BM_SecondaryProgression(benchmark::State& state)
{
    RunKind(state, "Kind=0\nTimeConv=ANALITIC_PROGRESSION\nAdditionalR=0\nAdditionalI=0\nTransitCoordFrom=0\n"
                   "CuspFromObj=-1\n");
}
BENCHMARK(BM_SecondaryProgression)->ArgName("motion")->Arg(0)->Arg(1);

void BM_SolarReturn(benchmark::State& state)
{
    RunKind(state, "SupportChart=1\nKind=1\nDegrPerYear=0\nRefProection=0\n");
}
BENCHMARK(BM_SolarReturn)->ArgName("motion")->Arg(0)->Arg(1);

} // namespace
