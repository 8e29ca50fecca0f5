// Every indicator kind over 1,000,000 daily bars (into an array the caller owns), the relative
// strength index at 14 and 1000 bars with running sums against the literal sum of n differences a
// bar, and the price events' preparation with ten value kinds in use.
#include "prices/events/price_events.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"
#include "random_price_history.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Times work derived from one shared price history, which the first case to ask for it builds and
// the later ones reuse. The indicator case turns a kind and a parameter into a descriptor and has
// the engine fill an array. The literal case works out kind 8's figure directly from the closes,
// for comparison. The last case replaces the program-wide set of value kinds before it prepares
// the events, so a case registered after it would run with that set.
constexpr int Bars = 1'000'000;

// The history every case reads: made once, with its derived values.
qv::TTime_Set& History()
{
    // Each case calls this ahead of its timed loop, so the cost of building stays out of the
    // measurements.
    static std::unique_ptr<qv::TTime_Set> s = [] {
        auto h = bench::History(Bars, false);
        h->CheckPriceHistory();
        return h;
    }();
    return *s;
}

qv::TIndicatorDescriptor Descriptor(int Kind, int Parameter)
{
    qv::TIndicatorDescriptor d;
    d.Kind = Kind;
    // Parameter matters to kind 8 alone. Kinds 4 and 6 are registered below but have no case here,
    // so they run on the descriptor's defaults.
    switch (Kind) {
    case 0:
        d.ValueKind = 19;
        break;
    case 1:
        d.MaPeriod = 20, d.MaMethod = 0, d.MaField = 3;
        break;
    case 2:
        d.OscPeriod = 20, d.OscMethod = 1, d.OscField = 3;
        break;
    case 3:
        d.RpoWin1 = 5, d.RpoWin2 = 50, d.RpoWin3 = 50, d.RpoMethod = 1, d.RpoField = 3;
        break;
    case 5:
        d.ZzField = 3, d.ZzPercent = 5, d.ZzPasses = 2, d.ZzMode = 1, d.ZzCurvature = 1;
        break;
    case 7:
        d.VxAlpha = 0.1, d.VxMethod = 0;
        break;
    case 8:
        d.RsiPeriod = Parameter;
        break;
    case 9:
        d.BigThreshold = 1, d.BigUnit = 1;
        break;
    case 10:
        d.AdxPeriod = 14;
        break;
    case 11:
        d.HurstWindow = 50;
        break;
    case 12:
        d.SmField = 3, d.SmPeriod = 10, d.SmLag = 5;
        break;
    default:
        break;
    }
    return d;
}

void BM_Indicator(benchmark::State& state)
{
    qv::TTime_Set& s = History();
    const qv::TIndicatorDescriptor d =
        Descriptor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    qv::TTempArray target;
    for (auto _ : state) {
        qv::CalcIndicator(s, d, &target);
        benchmark::DoNotOptimize(target.Values.data());
    }
    // The inverted rate is in seconds per bar: a pass of 20 ms over 1,000,000 bars gives 2e-8,
    // that is 20 ns.
    state.counters["ns_per_bar"] =
        benchmark::Counter(static_cast<double>(Bars),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Indicator)
    ->ArgNames({"kind", "n"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({5, 0})
    ->Args({6, 0})
    ->Args({7, 0})
    ->Args({8, 14})
    ->Args({8, 1000})
    ->Args({9, 0})
    ->Args({10, 0})
    ->Args({11, 0})
    ->Args({12, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The literal form: n differences summed afresh for every bar.
void BM_LiteralRsi(benchmark::State& state)
{
    qv::TTime_Set& s = History();
    const int n = static_cast<int>(state.range(0));
    std::vector<double> out(Bars + 1);
    for (auto _ : state) {
        for (int i = 1; i <= Bars; ++i) {
            double U = 0, D = 0;
            int count = 0;
            for (int k = 0; k < n; ++k) {
                const int j = i - k;
                // A difference needs bar j - 1, and bars count from 1. Bar 5 thus yields four
                // differences (j = 5, 4, 3, 2) and bar 1 none.
                if (j < 2) break;
                const double d = s.Bar(j)->Close() - s.Bar(j - 1)->Close();
                ++count;
                if (d > 0) U += d;
                if (d < 0) D -= d;
            }
            // More than half the window must be there: with n = 14 that is 8 differences, first
            // reached at bar 9. Without a fall D is 0 and the bar stays empty instead of dividing
            // by zero. U = 6 and D = 2 give 100 - 100 / 4 = 75.
            out[static_cast<std::size_t>(i)] =
                count > n / 2 && D != 0 ? 100 - 100 / (U / D + 1) : qv::EmptyValue;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_LiteralRsi)->Arg(14)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreparePriceEvents(benchmark::State& state)
{
    qv::TTime_Set& s = History();
    qv::PriceKindsInUse = qv::MakeByteSet({0, 1, 2, 3, 4, 19, 21, 61, 62, 83});
    qv::TPrice_Ev_TTime_Set events(s);
    for (auto _ : state)
        events.Prepare(nullptr);
}
BENCHMARK(BM_PreparePriceEvents)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
