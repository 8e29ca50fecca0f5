// The Moon's void of course (kind 15) and its last aspect before it leaves its sign (kind 25) valued at
// every bar of the 100,000 hourly bars, with the bodies and aspects their definitions read by default
// (the Sun and Mercury .. Pluto; conjunction, sextile, square, trine, opposition): one request a bar.
#include "event_series_hourly.hpp"

namespace {

using namespace qv;
using namespace hourlybench;

const TByteSet kBodies = MakeByteSet({0, 2, 3, 4, 5, 6, 7, 8, 9});

void BM_Kind15VoidOfCourseHourly(benchmark::State& state)
{
    TEventDef d;
    d._T = EventKind::VoidOfCourse;
    d.VoidOfCourse = {1, kBodies, ByteSetRange(1, 5)};
    RunSeries(state, d, 1);
}
BENCHMARK(BM_Kind15VoidOfCourseHourly)->Unit(benchmark::kMillisecond);

void BM_Kind25LastMoonAspectHourly(benchmark::State& state)
{
    TEventDef d;
    d._T = EventKind::MoonFirstLastAspect;
    TMoonFirstLastAspectParams& q = d.MoonFirstLastAspect;
    q.MA1 = 1;
    q.MA2 = 1;
    q.MA3 = kBodies;
    q.MA3A = kBodies;
    q.MA5 = ByteSetRange(1, 5);
    RunSeries(state, d, 1);
}
BENCHMARK(BM_Kind25LastMoonAspectHourly)->Unit(benchmark::kMillisecond);

} // namespace
