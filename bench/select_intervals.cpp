// "Select" of the interval selection over 10,000,000 bar indices: condition 9 ("Trend changes") on
// the values smoothed with a window of 10, then the intervals rebuilt from the mask; and the same
// over 1,000,000 to show that the time grows linearly.
#include "chart/views/select_conditions.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

void BM_SelectTrendChanges(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<double> v(n + 1);
    for (std::size_t k = 1; k <= n; ++k)
        v[k] = 100 + 10 * std::sin(static_cast<double>(k) / 50.0) + std::sin(static_cast<double>(k) * 1.7);
    qv::TFindDynamic fd;
    for (auto _ : state) {
        std::vector<std::uint8_t> mask(n + 1, 0);
        const std::vector<double> smoothed = qv::SmoothSelectValues(v, 10);
        qv::MarkSelectCondition(v, &smoothed, 9, 1, 1, mask);
        // The mask of the intervals: entry b - 1 for bar b.
        fd.SetIntervalsFromMask(std::vector<std::uint8_t>(mask.begin() + 1, mask.end()));
        benchmark::DoNotOptimize(mask.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelectTrendChanges)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
