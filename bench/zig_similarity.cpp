// The zigzag similarity search over a million daily bars with 39 variants ("Super detailed"), in one
// part and in eight; the two lists must agree.
#include "models/marketstat/zigsimilarity/zig_similarity.hpp"

#include "random_price_history.hpp"

#include <benchmark/benchmark.h>

using namespace qv;

namespace {

// Compares the search in one or eight parts with a one-part reference over the same history and
// settings. History and reference are each made once, outside the timed loop; a differing list
// marks the benchmark as failed.
TTime_Set& History()
{
    static std::unique_ptr<TTime_Set> h = bench::History(1000000, false);
    return *h;
}

TZigSimilaritySettings Settings()
{
    TZigSimilaritySettings s;
    s.SwingHeight = 5;
    s.DetailItem = 3;
    s.PatternLength = 4;
    s.AxisMode = 0;
    return s;
}

// Equal means the same items in the same order, with Value matched exactly and no tolerance;
// checking the counts first keeps k valid in both lists.
bool SameLists(const TOrvuDoubleAndIntList& a, const TOrvuDoubleAndIntList& b)
{
    if (a.Count() != b.Count()) return false;
    for (int k = 0; k < a.Count(); ++k) {
        const TDoubleAndInt &x = a.GetItem(k), &y = b.GetItem(k);
        if (x.Value != y.Value || x.Int1 != y.Int1 || x.Int2 != y.Int2) return false;
    }
    return true;
}

void BM_ZigSimilarity(benchmark::State& state)
{
    TTime_Set& history = History();
    static TZigSimilaritySearch reference;
    static bool referenced = reference.Calculate(history, Settings(), 1);
    TZigSimilaritySearch search;
    for (auto _ : state)
        benchmark::DoNotOptimize(search.Calculate(history, Settings(), static_cast<int>(state.range(0))));
    // The check comes after the loop, so it adds no measured time and sees the list as the last
    // iteration left it.
    if (!referenced || !SameLists(search.SimilarityResults, reference.SimilarityResults))
        state.SkipWithError("the list differs from the one of one part");
    state.counters["candidates"] = search.SimilarityResults.Count();
}
BENCHMARK(BM_ZigSimilarity)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
