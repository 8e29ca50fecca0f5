// The price pattern search on a history of 10^5 hourly bars: L 100, the factors 1, 0.5 and 2, step 1,
// the final forecast. "Find Similar Pattern" is to take at most 0.5 s on 8 cores; "Find similar Year"
// (the Sun at every candidate bar through the program's chart options) at most 1.2 times that.
#include "models/similarity/patterns/price_patterns.hpp"

#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qv;

constexpr int Bars = 100'000;

struct Data
{
    std::unique_ptr<TTime_Set> History;
    TTempArray Target{Bars + 10};
};

Data& History()
{
    static Data data = [] {
        Data d;
        BarCapacity = Bars + 10;
        d.History = std::make_unique<TTime_Set>(Bars + 10, OneDayJC / 24);
        std::uint32_t seed = 5;
        double x = 1000;
        const double t0 = JulianCenturies1900(2000, 1, 3, 0);
        for (int i = 0; i < Bars; ++i) {
            seed = seed * 1664525u + 1013904223u;
            x += (static_cast<double>(seed >> 8) / 16777216.0 - 0.5) * 2;
            auto* b = d.History->NewBar();
            b->Time = t0 + i * OneDayJC / 24;
            b->Values.fill(x);
        }
        d.History->CalcTimeBounds();
        d.History->BuildTimeList(d.History->Bar(Bars)->Time + 100 * OneDayJC);
        d.Target.SetCount(Bars);
        for (int b = 1; b <= Bars; ++b)
            d.Target[b] = d.History->Bar(b)->Close();
        return d;
    }();
    return data;
}

void BM_PatternSearch(benchmark::State& state)
{
    Data& d = History();
    TAnalogSearch search;
    search.History = d.History.get();
    search.Target = &d.Target;
    search.Sky.SunLongitudes = ProgramSunLongitudes;
    TAnalogSettings s;
    s.Factors = {1, 0.5, 2};
    s.Mode = static_cast<TAnalogMode>(state.range(0));
    s.Parts = 8;
    int found = 0;
    for (auto _ : state) {
        TOrvuDoubleAndStringList matches;
        TOrvuDoubleAndDoubleList curve;
        SearchAnalogs(search, s, Bars, matches, curve);
        found = matches.Count();
        benchmark::DoNotOptimize(curve.Count());
    }
    state.counters["matches"] = found;
}
// Arg 0 "Find Similar Pattern", Arg 1 "Find similar Year".
BENCHMARK(BM_PatternSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
