// The aspects model's "Average longevity" run: 1501 sample moments, two charts each, for the
// geocentric and the heliocentric coordinate, with the object set Sun .. Pluto and the five aspects
// of Ptolemy (the run a press of OK in "Aspects Model" makes).
#include "astro/chart/chart_compute.hpp"
#include "core/random/random.hpp"
#include "events/models/ev_list.hpp"
#include "models/astromodels/generators/aspects_model.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace qv;

void BM_AspectsLongevityBothCoordinates(benchmark::State& state)
{
    AspectsModelSettings settings;
    settings.Objects = ByteSetRange(0, 9);
    settings.AverageLongevity = true;
    settings.Geo = true;
    settings.Helio = true;
    TChartRecord base;
    base.T = 0.5;
    const ChartComputeOptions options = ProgramChartComputeOptions();
    for (auto _ : state) {
        SetRandSeed(1);
        TEvList list;
        list.Clear();
        AddAspectsModelEvents(settings, {0}, base, options, list);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_AspectsLongevityBothCoordinates)->Unit(benchmark::kMillisecond);

} // namespace
