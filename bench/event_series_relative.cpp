// Angle-difference and towards/from events valued at every bar of the 100,000 hourly bars: kind 31
// with function 0 ("Value Itself"), the Moon's longitude less the Sun's (one request a bar), and kind 13
// with the ten bodies Sun..Pluto moving towards a square of Jupiter (ten requests a bar).
#include "event_series_hourly.hpp"

namespace {

using namespace qv;
using namespace hourlybench;

TEventDef MoonLessSun()
{
    TEventDef d;
    d._T = EventKind::AngleSeries;
    d.AngleSeries = {1, SlotSun, SlotMoon, 0, 0, 0, 1, 1.0, 0.0};
    return d;
}

TEventDef TowardsJupitersSquare()
{
    TEventDef d;
    d._T = EventKind::TowardsFrom;
    d.TowardsFrom = {0, 1, ByteSetRange(0, kBodies - 1), 1, SlotJupiter, 0, 90, 1};
    return d;
}

void BM_Kind31ValueItself(benchmark::State& state)
{
    RunSeries(state, MoonLessSun(), 1);
}
BENCHMARK(BM_Kind31ValueItself)->Unit(benchmark::kMillisecond);

void BM_Kind13TowardsFrom10(benchmark::State& state)
{
    RunSeries(state, TowardsJupitersSquare(), kBodies);
}
BENCHMARK(BM_Kind13TowardsFrom10)->Unit(benchmark::kMillisecond);

} // namespace
