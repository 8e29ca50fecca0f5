// The buy/sell editor's grid search: 1,331 tries (RSI confirmation) over 2,000 analysed bars, on one
// part and on eight. Both give the same sorted list (checked every search); reported: the search
// time, the CPU time of all threads and per part, and the serial phases apart.
#include "models/neural/bsssearch/bss_grid_search.hpp"

#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace {

using namespace qv;

constexpr int Bars = 2000;

struct World
{
    std::unique_ptr<TTime_Set> Series = std::make_unique<TTime_Set>(100000, OneDayJC);
    TOrvuDoubleList Axis, Line;
    TBSSAlgorithmRec Base;
    World()
    {
        for (int i = 0; i < Bars; ++i) {
            const double t = JulianCenturies1900(2015, 1, 1, 0) + i * OneDayJC;
            const double c = 100.0 + 10 * std::sin(i / 6.0) + 4 * std::sin(i / 2.3) + (i % 2 ? 1.5 : -1.5);
            auto* bar = Series->NewBar();
            bar->Time = t;
            bar->Values.fill(1e10);
            for (int v = 0; v < 4; ++v)
                bar->Values[static_cast<std::size_t>(v)] = c;
            Axis.Add(t);
            Line.Add(0.5 + 0.04 * std::sin(i / 6.0) + 0.016 * std::sin(i / 2.3));
        }
        Base.ConfirmKind = 2;
        Base.ConfirmPeriod = 7;
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

// The CPU time of every thread of the process so far, in milliseconds.
double ProcessCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

const std::vector<TAlg_Info>& Reference(const TBSS_Proj_Line& Line)
{
    World& w = TheWorld();
    static const std::vector<TAlg_Info> reference =
        RunGridSearch(*w.Series, w.Axis, Line, w.Base, 0, Bars - 1, 1);
    return reference;
}

// Reported besides the time: the CPU time of all threads per search and per part.
void BM_GridSearch(benchmark::State& state)
{
    World& w = TheWorld();
    const TBSS_Proj_Line line(w.Line, "NN: Close");
    const std::vector<TAlg_Info>& reference = Reference(line);
    const int parts = static_cast<int>(state.range(0));
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = ProcessCpuMs();
        const std::vector<TAlg_Info> r = RunGridSearch(*w.Series, w.Axis, line, w.Base, 0, Bars - 1, parts);
        cpu += ProcessCpuMs() - c0;
        if (r.size() != reference.size()) throw std::logic_error("the parts changed the list");
        for (std::size_t i = 0; i < r.size(); ++i)
            if (r[i].Text != reference[i].Text) throw std::logic_error("the parts changed the list");
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["cpu_per_part_ms"] = benchmark::Counter(cpu / parts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GridSearch)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a search does outside its parts: the tries listed, the results gathered and sorted.
void BM_GridSearchSerialPart(benchmark::State& state)
{
    World& w = TheWorld();
    const TBSS_Proj_Line line(w.Line, "NN: Close");
    const std::vector<TAlg_Info>& reference = Reference(line);
    for (auto _ : state) {
        const std::vector<TBSSAlgorithmRec> tries = GridSearchTries(w.Base);
        std::vector<TAlg_Info> results(reference.rbegin(), reference.rend());
        SortGridResults(results, 0);
        benchmark::DoNotOptimize(tries.data());
        benchmark::DoNotOptimize(results.data());
    }
}
BENCHMARK(BM_GridSearchSerialPart)->Unit(benchmark::kMillisecond);

// What every part does once before its tries: its engine and the filter.
void BM_GridSearchPartSetup(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        TBSS engine(*w.Series, w.Axis);
        engine.CalcFilterIndicator(w.Base);
        benchmark::DoNotOptimize(engine.FilterValues.Count());
    }
}
BENCHMARK(BM_GridSearchPartSetup)->Unit(benchmark::kMillisecond);

} // namespace
