// The "Dozaz Avivar" back-testing run: 5,000 daily bars, the default scenario with a sample of 64 LBCs
// and one target, in one part and in 8 parts (the result lines must be identical); the counter gives
// projection lines per second.
#include "models/spectrum/turbomodel/turbo_backtest.hpp"

#include "core/random/random.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace {

// Times whole back-testing runs over one synthetic history and turns the results into text, so
// that runs with different part counts can be compared. The history is built at first use and
// shared by the runs. A mismatch shows only as the counter "identical" at 0; the benchmark still
// finishes.
constexpr double Day = 1.0 / 36525.0;

const qv::TTime_Set& History()
{
    static const std::unique_ptr<qv::TTime_Set> h = [] {
        auto s = std::make_unique<qv::TTime_Set>(6000, Day);
        for (int b = 1; b <= 5000; ++b) {
            auto* bar = s->NewBar();
            bar->Time = 1.0 + b * Day;
            bar->Values.fill(1e10);
            const double c = 1000 + 50 * std::sin(2 * std::numbers::pi * b / 40) +
                             30 * std::sin(2 * std::numbers::pi * b / 170) + 0.02 * b;
            // The first four values get the same price, so a bar has no range; the others keep
            // 1e10.
            for (int k = 0; k < 4; ++k)
                bar->Values[static_cast<std::size_t>(k)] = c;
        }
        s->CalcTimeBounds();
        s->BuildTimeList(s->Bar(5000)->Time);
        return s;
    }();
    return *h;
}

std::string Lines(const std::vector<std::unique_ptr<qv::TBT_Info>>& Results)
{
    std::string all;
    for (const auto& r : Results)
        all += r->ToText() + "\n";
    return all;
}

void BM_BackTest(benchmark::State& state)
{
    qv::TTurboBackTestScenario s;
    s.SampleSize = 64;
    auto& h = const_cast<qv::TTime_Set&>(History());
    std::vector<std::unique_ptr<qv::TBT_Info>> results;
    long long lines = 0;
    for (auto _ : state) {
        // The same seed before each run gives both part counts the same random sequence; otherwise
        // their texts could differ for that reason alone.
        qv::SetRandSeed(2027);
        lines = 0;
        qv::RunTurboBackTest(h, s, results, static_cast<int>(state.range(0)),
                             [&](const qv::TTurboBackTestProgress& P) {
                                 lines = P.LinesDone;
                                 return true;
                             });
    }
    // Static, so it outlives the call: the first run fills it and is compared with itself, the
    // next one with that text.
    static std::string first;
    const std::string text = Lines(results);
    if (first.empty()) first = text;
    state.counters["identical"] = text == first ? 1 : 0;
    // The count is the last iteration's, while the rate divides by the time of all iterations, so
    // the figure relies on Iterations(1).
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BackTest)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
