// The 'Efficiency Test' move table over 100,000 daily bars and 2,000 occurrences at N = 10 and
// N = 370, in both offset modes. The counter ns_per_move is the time of one occurrence at one offset
// (with its control moment); the budget is N = 370 under 1 s, its ns_per_move within 2x of N = 10.
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/efficiency/move_table.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace qv;

constexpr int Bars = 100'000;
constexpr int OccurrenceCount = 2'000;

struct History
{
    History()
    {
        GlobalBarCount = 0;
        object = std::make_unique<TFindDynamic>();
        TTime_Set& s = object->TimeSet;
        s.OwnTimeZone.Periods.clear();
        s.DefaultOffset = 0;
        s.BarPeriod = OneDayJC;
        const double t0 = JulianCenturies1900(1800, 1, 1, 0);
        for (int k = 0; k < Bars; ++k) {
            auto* b = s.NewBar();
            b->Time = t0 + k * OneDayJC;
            b->Values.fill(EmptyValue);
            const double close = 100 + 20 * std::sin(k / 37.0) + k * 0.001;
            for (int slot = 0; slot < 4; ++slot)
                b->Values[static_cast<std::size_t>(slot)] = close;
        }
        s.CalcTimeBounds();
        object->TMin = t0;
        object->TMax = t0 + (Bars - 1) * OneDayJC;
        object->Allocate(Bars, 0);
        // Occurrences between bars, spread over the history.
        for (int i = 0; i < OccurrenceCount; ++i)
            occurrences.push_back(t0 + (400 + i * 49.3) * OneDayJC);
    }
    std::unique_ptr<TFindDynamic> object;
    std::vector<double> occurrences;
};

History& Fixture()
{
    static History h;
    return h;
}

void BM_MoveTable(benchmark::State& state)
{
    History& h = Fixture();
    EfficiencySettings s;
    s.N = static_cast<int>(state.range(0));
    s.Mode = state.range(1) == 0 ? OffsetMode::Time : OffsetMode::PriceBars;
    s.TestFrom = h.object->TMin;
    s.TestTo = h.object->TMax;
    s.ControlSeed = 1;
    MoveTable table;
    for (auto _ : state) {
        BuildMoveTable(*h.object, h.occurrences, s, table);
        benchmark::DoNotOptimize(table.AvgChange.data());
    }
    const double moves = static_cast<double>(OccurrenceCount) * (2 * s.N + 1);
    state.counters["ns_per_move"] = benchmark::Counter(moves, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveTable)
    ->Args({10, 0})
    ->Args({370, 0})
    ->Args({10, 1})
    ->Args({370, 1})
    ->Unit(benchmark::kMillisecond);

// The events formula's test: a formula true on 20 % of 1,000,000 hourly bars at N = 50, in both of
// its modes. The counter memory_ratio is the arrays' bytes over flagged bars x (2N + 1) x 6; the
// budget is under 3 s and a ratio within 1.2.
constexpr int FormulaBars = 1'000'000;

struct FormulaHistory
{
    FormulaHistory()
    {
        BarCapacity = FormulaBars;
        GlobalBarCount = 0;
        object = std::make_unique<TFindDynamic>();
        TTime_Set& s = object->TimeSet;
        s.OwnTimeZone.Periods.clear();
        s.DefaultOffset = 0;
        const double hour = OneDayJC / 24;
        s.BarPeriod = hour;
        const double t0 = JulianCenturies1900(1950, 1, 1, 0);
        for (int k = 0; k < FormulaBars; ++k) {
            auto* b = s.NewBar();
            b->Time = t0 + k * hour;
            b->Values.fill(EmptyValue);
            const double close = 100 + 20 * std::sin(k / 37.0) + k * 0.00001;
            for (int slot = 0; slot < 4; ++slot)
                b->Values[static_cast<std::size_t>(slot)] = close;
        }
        s.CalcTimeBounds();
        object->TMin = t0;
        object->TMax = t0 + (FormulaBars - 1) * hour;
        object->Allocate(FormulaBars, 0);
        flags.assign(FormulaBars, 0);
        for (int b = 0; b < FormulaBars; b += 5)
            flags[static_cast<std::size_t>(b)] = 1;
    }
    std::unique_ptr<TFindDynamic> object;
    std::vector<std::uint8_t> flags;
};

void BM_FormulaBars(benchmark::State& state)
{
    static FormulaHistory h;
    EfficiencySettings s;
    s.N = 50;
    s.Mode = state.range(0) == 0 ? OffsetMode::Time : OffsetMode::PriceBars;
    s.Control = false;
    s.Value = MoveValue::Proportional;
    s.FlagsInTestingInterval = false;
    MoveTable table;
    for (auto _ : state) {
        BuildBarMoveTable(*h.object, h.flags, s, table);
        benchmark::DoNotOptimize(table.AvgChange.data());
    }
    const double flagged = table.FlaggedCount;
    double bytes = 0;
    for (const TDArray& a : table.OccurrenceChanges)
        bytes += sizeof(TDArray) + 6.0 * static_cast<double>(a.Count());
    bytes += static_cast<double>(table.ArrayBars.capacity() * sizeof(int));
    state.counters["memory_ratio"] = bytes / (flagged * (2 * s.N + 1) * 6);
}
BENCHMARK(BM_FormulaBars)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
