// Cycle and gravitation events valued at every bar of the 100,000 hourly bars: kind 30 subtype 8, the
// Moon's tide, which on intraday bars is the gravity gradient at New York (one request a bar).
#include "event_series_hourly.hpp"

namespace {

using namespace qv;
using namespace hourlybench;

void BM_Kind30MoonTideHourly(benchmark::State& state)
{
    TEventDef d;
    d._T = EventKind::NumericSeries;
    d.NumericSeries.NEV1 = 8;
    d.NumericSeries.NEV8 = SlotMoon;
    RunSeries(state, d, 1);
}
BENCHMARK(BM_Kind30MoonTideHourly)->Unit(benchmark::kMillisecond);

} // namespace
