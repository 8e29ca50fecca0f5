// Sorting and trimming long double lists: the stable sort and the trimmed extremes on 1,000,000
// values, with many equal values, and the linear zigzag search on a flat series (the case where a
// forward scan per candidate would take quadratic time).
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "core/lists/single_list.hpp"

#include <benchmark/benchmark.h>
#include <random>

namespace {

// The generator is seeded with a constant, so every call with the same n gives the same list and
// the benchmarks' times can be compared with each other.
qv::TOrvuDoubleList RandomList(int n)
{
    std::mt19937 rng(42);
    // The bounds are inclusive: 10,000 distinct values, 0.00 to 99.99 after scaling, so a list of
    // 1,000,000 holds each about 100 times.
    std::uniform_int_distribution<int> v(0, 9999); // many ties
    qv::TOrvuDoubleList l;
    for (int i = 0; i < n; ++i)
        l.Add(v(rng) * 0.01);
    return l;
}

void BM_SortAscending(benchmark::State& state)
{
    const auto source = RandomList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Sort works in place, so each iteration needs a fresh unsorted copy; without it, the
        // second pass would time sorting an already sorted list. The copy is made while the clock
        // is stopped.
        state.PauseTiming();
        auto l = source;
        state.ResumeTiming();
        l.Sort(-1);
        benchmark::DoNotOptimize(l.Items().data());
    }
    // Iterations times list length makes the report show values sorted per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortAscending)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SortDescending(benchmark::State& state)
{
    // The same values as in the ascending benchmark, so the two times differ only by the direction
    // of the sort.
    const auto source = RandomList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto l = source;
        state.ResumeTiming();
        l.Sort(1);
        benchmark::DoNotOptimize(l.Items().data());
    }
}
BENCHMARK(BM_SortDescending)->Arg(1000000)->Unit(benchmark::kMillisecond);

// 90 percent kept: 100,000 values trimmed away, 50,000 passes of the repeated form.
void BM_MinMaxTrimmed(benchmark::State& state)
{
    // The list is const, so trimming can't reorder it and each iteration starts from the same
    // unsorted values without a copy.
    const auto l = RandomList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double mn, mx;
        l.MinMaxTrimmed(90, 1 << 30, mn, mx);
        benchmark::DoNotOptimize(mn);
        benchmark::DoNotOptimize(mx);
    }
}
BENCHMARK(BM_MinMaxTrimmed)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SortThenTrim(benchmark::State& state)
{
    const auto source = RandomList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The copy is inside the timed part here, unlike in the sort benchmarks, so the result is
        // the sum of copying, sorting and trimming.
        auto l = source;
        l.Sort(-1);
        double mn, mx;
        l.MinMaxTrimmed(90, 1 << 30, mn, mx);
        benchmark::DoNotOptimize(mn);
    }
}
BENCHMARK(BM_SortThenTrim)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_SingleListTrimmedRange(benchmark::State& state)
{
    const auto d = RandomList(static_cast<int>(state.range(0)));
    qv::TOrvuSingleList l;
    // The single list gets the same values in the same order as the double list, before timing
    // starts.
    for (double v : d.Items())
        l.Add(v);
    for (auto _ : state) {
        double mn, mx;
        l.TrimmedRange(90, 1 << 30, mn, mx);
        benchmark::DoNotOptimize(mn);
    }
}
BENCHMARK(BM_SingleListTrimmedRange)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_TrimmedMeanAbs(benchmark::State& state)
{
    const auto l = RandomList(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(l.TrimmedMeanAbs(90));
}
BENCHMARK(BM_TrimmedMeanAbs)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ZigzagFlat(benchmark::State& state)
{
    qv::TOrvuDoubleList l;
    for (int i = 0; i < state.range(0); ++i)
        l.Add(100.0);
    // One marks list serves all iterations, so storage it has kept from an earlier pass can be
    // reused.
    qv::TOrvuIntegerList marks;
    for (auto _ : state) {
        l.ZigzagTurns(0, l.Count() - 1, marks, 1.0);
        benchmark::DoNotOptimize(marks.Items().data());
    }
}
BENCHMARK(BM_ZigzagFlat)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ZigzagRandomWalk(benchmark::State& state)
{
    std::mt19937 rng(1);
    // Steps have mean 0 and standard deviation 1, so the 5.0 passed below is five times a typical
    // step and turns have to build up over many values.
    std::normal_distribution<double> step(0, 1);
    qv::TOrvuDoubleList l;
    double x = 1000;
    for (int i = 0; i < state.range(0); ++i)
        l.Add(x += step(rng));
    qv::TOrvuIntegerList marks;
    for (auto _ : state) {
        l.ZigzagTurns(0, l.Count() - 1, marks, 5.0);
        benchmark::DoNotOptimize(marks.Items().data());
    }
}
BENCHMARK(BM_ZigzagRandomWalk)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_MostFrequent(benchmark::State& state)
{
    std::mt19937 rng(2);
    // Both ends are included, giving 50,001 possible values; 1,000,000 draws repeat each about 20
    // times, so the winner leads by a small margin.
    std::uniform_int_distribution<int> v(0, 50000);
    qv::TOrvuIntegerList l;
    for (int i = 0; i < state.range(0); ++i)
        l.Add(v(rng));
    for (auto _ : state) {
        int count;
        benchmark::DoNotOptimize(l.MostFrequent(-1, count));
    }
}
BENCHMARK(BM_MostFrequent)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
