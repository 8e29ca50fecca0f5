// The predictable zones of a term split on 300 intervals: BuildPredictableZones over 300 zone
// distributions of 1,501 result bins, its 101 windows as one part and as all the parts there are.
// The masks of the two are compared (Identical).
#include "models/composite/statistics/active_zones.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;

ZoneDistributionList MakeZones()
{
    ZoneDistributionList list;
    for (int z = 0; z < 300; ++z) {
        auto d = std::make_unique<ZoneDistribution>();
        d->Distribution.SetRange(0, 360);
        d->Distribution.ResultCount = TDistribution::LastBin;
        for (int b = 0; b < TDistribution::BinCount; ++b)
            d->Distribution.Result[static_cast<std::size_t>(b)] =
                std::sin(b * 0.01 * (1 + z % 5)) + 0.3 * std::cos(b * 0.05 + z);
        list.push_back(std::move(d));
    }
    return list;
}

const ZoneDistributionList& Zones()
{
    static const ZoneDistributionList zones = MakeZones();
    return zones;
}

void BM_PredictableZones(benchmark::State& state)
{
    const int parts = static_cast<int>(state.range(0));
    const PredictableZoneResult one =
        BuildPredictableZones(Zones(), 300, 1501, 0, 360, ZoneValueStyle::Zodiac, 1);
    bool identical = true;
    for (auto _ : state) {
        PredictableZoneResult r =
            BuildPredictableZones(Zones(), 300, 1501, 0, 360, ZoneValueStyle::Zodiac, parts);
        for (int i = 0; i < r.Mask.Count(); ++i)
            identical = identical && r.Mask.GetItem(i) == one.Mask.GetItem(i);
        benchmark::DoNotOptimize(r);
    }
    state.counters["Identical"] = identical ? 1 : 0;
}
BENCHMARK(BM_PredictableZones)->Arg(1)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
