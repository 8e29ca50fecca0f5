// The FAM window's periodogram over 49,999 daily bars (the largest history it is computed for): 400
// periods from 5 bars to a third of the span (held to 0.5 s on 8 cores), the periods in parts.
#include "core/base/empty_value.hpp"
#include "models/astromodels/fam/fam_model.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int Bars = 49999;

struct Series
{
    std::vector<double> Moments{qv::EmptyValue}, Closes{qv::EmptyValue};
    Series()
    {
        for (int i = 1; i <= Bars; ++i) {
            Moments.push_back(36525.0 + i);
            Closes.push_back(100 + 10 * std::sin(i / 4.7) + 5 * std::sin(i / 29.5));
        }
    }
};

const Series& Data()
{
    static const Series s;
    return s;
}

void BM_FamPeriodogram(benchmark::State& state)
{
    const Series& s = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::FamPeriodogram(s.Moments, s.Closes, Bars, 5, Bars / 3.0));
    state.SetItemsProcessed(state.iterations() * Bars * qv::FamPeriodogramSize);
}
BENCHMARK(BM_FamPeriodogram)->Unit(benchmark::kMillisecond);

} // namespace
