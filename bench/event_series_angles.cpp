// Angle events (kind 8) and midpoint events (kind 3) valued at every bar of a history of 100,000 hourly
// bars through the series driver (nothing filed):
//   - kind 8 as the floating-angle models define their terms: two transit sets of the 10 bodies Sun to
//     Pluto, one angle (90) in orb 1, in orb; the pair rule gives 55 requests a bar (45 pairs and each
//     body against itself);
//   - kind 3 with the pair sets Sun to Pluto (10 x 10, 45 pairs taken once), the 10 natal bodies Sun to
//     Pluto as third bodies and the aspects 1..5 in orb 3, in orb: 2,250 requests a bar.
// Counters give the time per bar and per request.
#include "event_series_hourly.hpp"

namespace {

using namespace qv;
using namespace hourlybench;

TEventDef FamAngle()
{
    TEventDef d;
    d._T = EventKind::Angle;
    d._CM = 0;
    TAngleParams& a = d.Angle;
    a.AN1 = a.AN3 = 1;
    a.AN2 = a.AN4 = ByteSetRange(0, kBodies - 1);
    a.AN5 = 90;
    a.AN6 = 1;
    a.AN61 = 0;
    a.AN7 = 0;
    return d;
}

TEventDef MidpointsAspected()
{
    TEventDef d;
    d._T = EventKind::Midpoint;
    d._CM = 0;
    TMidpointParams& m = d.Midpoint;
    m.M0 = 1;
    m.M1 = m.M2 = ByteSetRange(0, kBodies - 1);
    m.M3 = ByteSetRange(1, 5);
    m.M4 = 0;
    m.M5 = ByteSetRange(0, kBodies - 1);
    m.M6 = 3;
    m.M7 = 0;
    m.M8 = 1;
    return d;
}

TChartRecord NatalSunToPluto()
{
    TChartRecord c;
    c.T = 0.5;
    for (int body = 0; body < kBodies; ++body) {
        c.BodyOn[static_cast<std::size_t>(body)] = 1;
        c.Lon[static_cast<std::size_t>(body)] = AngleMod(360, 37.0 * body + 11);
    }
    return c;
}

void BM_Kind8FamAngle10x10(benchmark::State& state)
{
    RunSeries(state, FamAngle(), kBodies * (kBodies + 1) / 2);
}
BENCHMARK(BM_Kind8FamAngle10x10)->Unit(benchmark::kMillisecond);

void BM_Kind3Midpoints45x10x5(benchmark::State& state)
{
    RunSeries(state, MidpointsAspected(), kBodies * (kBodies - 1) / 2 * kBodies * 5, NatalSunToPluto());
}
BENCHMARK(BM_Kind3Midpoints45x10x5)->Unit(benchmark::kMillisecond);

} // namespace
