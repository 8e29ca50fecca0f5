// Sign and house, motion and position events valued at every bar of a history of 100,000 hourly bars
// through the series driver (requests built, pre-checked, evaluated, nothing filed): kind 0 ingresses
// of 10 bodies into any of the 12 signs (10 requests a bar), kind 1 motion classes of the 10 bodies
// (10 requests), kind 4 zones of 10 bodies in each of the 12 signs (120 requests). Counters give the
// time per bar and per request.
#include "event_series_hourly.hpp"

namespace {

using namespace qv;
using namespace hourlybench;

TEventDef ZodiacIngresses()
{
    TEventDef d;
    d._T = EventKind::ZodiacPosition;
    d._CM = 1;
    d.ZodiacPosition.P0 = 1;
    d.ZodiacPosition.P1 = ByteSetRange(0, kBodies - 1);
    d.ZodiacPosition.P3 = ByteSetRange(1, 12);
    return d;
}

TEventDef Retrograde()
{
    TEventDef d;
    d._T = EventKind::Motion;
    d.Motion.V0 = 1;
    d.Motion.V1 = ByteSetRange(0, kBodies - 1);
    d.Motion.V4 = MakeSmallSet({1});
    return d;
}

TEventDef ZonesInEverySign()
{
    TEventDef d;
    d._T = EventKind::PositionRange;
    d.PositionRange.C0 = 1;
    d.PositionRange.C1 = ByteSetRange(0, kBodies - 1);
    d.PositionRange.C2 = ByteSetRange(1, 12);
    d.PositionRange.C4 = 10;
    d.PositionRange.C5 = 20;
    return d;
}

void BM_Kind0Ingresses10x12(benchmark::State& state)
{
    RunSeries(state, ZodiacIngresses(), kBodies);
}
BENCHMARK(BM_Kind0Ingresses10x12)->Unit(benchmark::kMillisecond);

void BM_Kind1Motion10(benchmark::State& state)
{
    RunSeries(state, Retrograde(), kBodies);
}
BENCHMARK(BM_Kind1Motion10)->Unit(benchmark::kMillisecond);

void BM_Kind4Zones10x12(benchmark::State& state)
{
    RunSeries(state, ZonesInEverySign(), kBodies * 12);
}
BENCHMARK(BM_Kind4Zones10x12)->Unit(benchmark::kMillisecond);

} // namespace
