// Dignity and sign-distance events valued at every bar of a history of 100,000 hourly bars through the
// series driver (requests built, pre-checked, evaluated, nothing filed): kind 24, the 10 bodies'
// exaltation by sign (10 requests a bar), and kind 27, the distance in signs between every pair of the
// 10 bodies for each of the 12 distances (10 x 10 bodies from the bar's positions, a body never paired
// with itself: 1,080 requests a bar). Counters give the time per bar and per request.
#include "event_series_hourly.hpp"

namespace {

using namespace qv;
using namespace hourlybench;

TEventDef ExaltedBodies()
{
    TEventDef d;
    d._T = EventKind::Dignity;
    d.Dignity.PD1 = 1;
    d.Dignity.PD2 = 0;
    d.Dignity.PD3 = 1;
    d.Dignity.PD4 = ByteSetRange(0, kBodies - 1);
    return d;
}

TEventDef SignDistances()
{
    TEventDef d;
    d._T = EventKind::Distance;
    d.Distance.ZA1 = 1;
    d.Distance.ZA2 = ByteSetRange(0, kBodies - 1);
    d.Distance.ZA4 = 1;
    d.Distance.ZA5 = ByteSetRange(0, kBodies - 1);
    d.Distance.ZA7 = 0;
    d.Distance.ZA9 = ByteSetRange(0, 11);
    return d;
}

void BM_Kind24Dignity10(benchmark::State& state)
{
    RunSeries(state, ExaltedBodies(), kBodies);
}
BENCHMARK(BM_Kind24Dignity10)->Unit(benchmark::kMillisecond);

void BM_Kind27SignDistance10x10x12(benchmark::State& state)
{
    RunSeries(state, SignDistances(), kBodies * (kBodies - 1) * 12);
}
BENCHMARK(BM_Kind27SignDistance10x10x12)->Unit(benchmark::kMillisecond);

} // namespace
