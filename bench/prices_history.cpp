// A loaded history made complete at scale: the history check (time bounds, ranges, every derived
// value) and the bar moments with the future slots at 1,000,000 bars with the memory they take, the
// bar search over every bar of an irregular intraday history, and the confirmed zigzag walks on a
// random walk and on a slow rise with small wiggles (where a walk forward from every candidate would
// be quadratic).
#include "core/settings/view_settings.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"
#include "random_price_history.hpp"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <random>

namespace {

constexpr double Day = qv::OneDayJC;
using bench::History;

void BM_CheckPriceHistory(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto s = History(n, false);
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        s->CheckPriceHistory();
        peak = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(s->Bar(n)->CloseEma[8]);
    }
    state.counters["kept_bytes_per_bar"] = static_cast<double>(peak) / n;
}
BENCHMARK(BM_CheckPriceHistory)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BuildTimeListWithFutureSlots(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto s = History(n, false);
    s->CalcTimeBounds();
    const double end = s->LastTime + 1000 * Day; // the forecast area: about 700 trading days
    const std::uint8_t mode = qv::Exclude_Weekends_In_NN;
    qv::Exclude_Weekends_In_NN = 1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        s->BarTimes.Clear();
        s->TimeSegments.Clear();
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        s->BuildTimeList(end);
        bytes = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(s->BarTimes.Count());
    }
    qv::Exclude_Weekends_In_NN = mode;
    state.counters["entries"] = s->BarTimes.Count();
    state.counters["bytes_per_entry"] = static_cast<double>(bytes) / s->BarTimes.Count();
}
BENCHMARK(BM_BuildTimeListWithFutureSlots)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// FindBarByTime and IndexOfTime at a moment between every two bars of an intraday history; Arg 1:
// the first half of the bars a day apart, so that estimates from the first and last moment are far
// off and a walk from them would cross much of the history.
void BM_BarSearchEveryBar(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    auto s = History(n, true, state.range(1) == 1);
    s->CalcTimeBounds();
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 1; i < n; ++i) {
            const double t = (s->Bar(i)->Time + s->Bar(i + 1)->Time) / 2;
            sum += s->FindBarByTime(0, t) + s->IndexOfTime(0, t);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns_per_search"] = benchmark::Counter(
        2.0 * n * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BarSearchEveryBar)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Arg 0: a random walk; Arg 1: a slow rise with wiggles of a tenth of a per cent.
void BM_ConfirmedZigzag(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool rise = state.range(1) == 1;
    qv::TTempArray s(n), low(n), high(n), x(n), z, w, scratch;
    std::mt19937 rng(2);
    std::normal_distribution<double> move(0, 1);
    double v = 1000;
    for (int i = 1; i <= n; ++i) {
        v = rise ? 1000 + i * 1e-4 + (i % 2) * 1.0 : v + move(rng);
        s[i] = v;
        low[i] = v - 0.5;
        high[i] = v + 0.5;
        x[i] = i * Day;
    }
    for (auto _ : state) {
        s.Zigzag(z, 0, 5, 2, 1, x, w, scratch, nullptr);
        s.ZigzagHighLow(z, low, high, x, w, scratch, 2, 5, 1, 50, true, nullptr);
        benchmark::DoNotOptimize(z[n]);
    }
}
BENCHMARK(BM_ConfirmedZigzag)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
