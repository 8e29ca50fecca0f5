// The series driver over 100,000 hourly bars for two kinds that enumerate several requests: the
// calendar (kind 14) on the weekday page with all seven weekdays, and the sector table of the Moon's
// position (kind 42, Egyptian terms) with ten planets. Items are bars: the time per item is the time
// per bar, all requests of the definition included.
#include "astro/dignity/dignity_sectors.hpp"
#include "event_series_bars.hpp"
#include "eventcalc/series/event_series.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace qv;

constexpr int kBars = 100000;

// Bars 0 .. N + 2, an hour apart from 2000.
const std::vector<TBarPositions>& HourlyBars()
{
    static const std::vector<TBarPositions> bars = bench::MovingBars(kBars, 1.0 / 24);
    return bars;
}

void BM_DriverKind14AllWeekdays(benchmark::State& state)
{
    TEventDef d;
    d._T = EventKind::Calendar;
    d.Calendar.DAY1 = 0;
    d.Calendar.DAY2 = ByteSetRange(1, 7);
    bench::RunSeriesDriver(state, d, HourlyBars(), 1.0 / 24);
}
BENCHMARK(BM_DriverKind14AllWeekdays)->Unit(benchmark::kMillisecond);

void BM_DriverKind42TenPlanets(benchmark::State& state)
{
    TEventDef d;
    d._T = EventKind::SignRulership;
    TSignRulershipParams& p = d.SignRulership;
    p.U_R_1 = 1;
    p.U_R_2 = p.U_R_3 = SlotMoon;
    p.U_R_4 = SchemeEgyptianTerms;
    p.U_R_5 = ByteSetRange(0, 9);
    p.U_R_6 = 0;
    p.U_R_7 = 1;
    bench::RunSeriesDriver(state, d, HourlyBars(), 1.0 / 24);
}
BENCHMARK(BM_DriverKind42TenPlanets)->Unit(benchmark::kMillisecond);

} // namespace
