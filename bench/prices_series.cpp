// The price series at scale: quote lines read into bars and sorted (100,000 against 1,000,000 lines:
// the time per line should stay the same), the memory a bar takes, and GetValue of every value kind
// over 1,000,000 bars.
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Daily lines "M/D/YYYY O H L C V" from 1900 on, a tenth of them swapped with a near neighbour, so
// that the sort has work to do.
std::vector<std::string> Lines(int n)
{
    // The fixed seed gives the same lines for the same n on every run.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> move(-1, 1);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(n));
    double c = 100;
    for (int i = 0; i < n; ++i) {
        int y = 0, m = 0, d = 0;
        double hour = 0, packed = 0;
        // The date comes from the day number i, so i = 0 is 1 January 1900; hour and packed are
        // filled only because the call demands them.
        qv::CalendarFromJulian(y, m, d, qv::JulianCenturies1900(1900, 1, 1, 0) + i * qv::OneDayJC, hour,
                               packed);
        c += move(rng);
        lines.push_back(std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y) + " " +
                        std::to_string(c) + " " + std::to_string(c + 1) + " " + std::to_string(c - 1) + " " +
                        std::to_string(c + 0.5) + " 1000");
    }
    std::uniform_int_distribution<int> near(1, 20);
    // The bound keeps the farthest partner, i + 20, inside the list. With n = 100 the last i is
    // 70, and with 20 lines or fewer nothing is swapped.
    for (int i = 0; i + 20 < n; i += 10)
        std::swap(lines[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i + near(rng))]);
    return lines;
}

void BM_AddAndSortQuoteLines(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // Made before the timed loop, so that writing the text does not count as reading it.
    const auto lines = Lines(n);
    const qv::TQuoteLineLayout layout{5, 0, 0, false};
    const qv::TColumnMap columns{1, 2, 3, 4, 5, 0, 0};
    double bytesPerBar = 0;
    for (auto _ : state) {
        // Taken before the series exists and compared while it is still alive, so the difference
        // leaves out the quote lines, which were allocated earlier.
        const std::size_t before = mallinfo2().uordblks;
        qv::TTime_Set series(n, qv::OneDayJC);
        for (const auto& line : lines) {
            qv::TSingle_Time_Set* bar = series.NewBar();
            bar->LoadFromQuoteLine(series, line, columns, layout, 9.5, 0);
        }
        // Bars are added in the order of the lines, so the swapped ones stand out of time order
        // until this call, whose cost is part of the time per line.
        series.SortByTime();
        bytesPerBar = static_cast<double>(mallinfo2().uordblks - before) / n;
        benchmark::DoNotOptimize(series.Bar(n));
    }
    state.counters["bytes_per_bar"] = bytesPerBar;
    // The total of lines over all iterations is given here because the flags do not multiply by
    // them. Two passes of 1,000,000 lines in one second come out as 5e-7 seconds, or 500 ns a
    // line.
    state.counters["ns_per_line"] =
        benchmark::Counter(static_cast<double>(n) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddAndSortQuoteLines)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_GetValueEveryKind(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    qv::TTime_Set series(n, qv::OneDayJC);
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> derived(-50, 50);
    double c = 100;
    for (int i = 0; i < n; ++i) {
        qv::TSingle_Time_Set* b = series.NewBar();
        // Times rise by a day per bar, so this series needs no sort.
        b->Time = 1.0 + i * qv::OneDayJC;
        c += derived(rng) * 0.02;
        b->Values.fill(qv::EmptyValue);
        b->Values = {c - 0.2, c + 1, c - 1, c, 1000.0 + i % 17, 500, 50};
        // A chained assignment spends one draw, so its fields share a number within the bar; the
        // loops below draw afresh for each element.
        b->TrVolatility = b->VolumeRatio = b->Adx = derived(rng);
        for (auto* group : {&b->StochD, &b->StochSlowD, &b->PlusDI, &b->MinusDI})
            for (float& v : *group)
                v = derived(rng);
        for (float& v : b->CloseEma)
            v = static_cast<float>(c + derived(rng) * 0.01);
        b->RelVolume = b->RelOpenInt = b->PayoffIndex = b->MacdHistPct = b->Volatility = derived(rng);
    }
    for (auto _ : state) {
        double sum = 0;
        for (int i = 1; i <= n; ++i) {
            const qv::TSingle_Time_Set& b = *series.Bar(i);
            for (int kind = 0; kind <= 110; ++kind) {
                const double v = b.GetValue(kind);
                // An empty value stays out of the sum, yet its call is still timed and counted.
                if (v != qv::EmptyValue) sum += v;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    // 111 is the number of kinds from 0 to 110 and must change with the loop's bound. One pass
    // over 1,000,000 bars makes 111,000,000 calls, so 1.11 seconds would mean 10 ns each.
    state.counters["ns_per_value"] =
        benchmark::Counter(static_cast<double>(n) * 111 * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetValueEveryKind)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
