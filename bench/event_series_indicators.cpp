// Astro indicators (kind 43) over 10,000 daily bars of 40 bodies at their own steady rates: the pairs
// of pairs of subtypes 0 (pictures) and 10 (coinciding midpoints) for the first n = 10 or 40 bodies,
// counted on the sorted separations and midpoints as the evaluation does, against the direct loops
// over every pair of pairs on the same longitudes; and the whole evaluation of subtype 0 through the
// series driver. The direct loops with 40 bodies walk the first 200 bars only; compare the time per
// bar (items are bars).
#include "core/lists/byte_set.hpp"
#include "event_series_bars.hpp"
#include "eventcalc/kinds/astro_indicators.hpp"

#include <vector>

namespace {

using namespace qv;

constexpr int kIndicatorBars = 10000;
constexpr int kSlots = 40;

// Working longitudes of the 40 slots at bar i (one day apart), the rates scattered over 0.004 to 13 a
// day.
std::vector<double> LongitudesAt(int i)
{
    std::vector<double> a(kSlots);
    for (int s = 0; s < kSlots; ++s)
        a[static_cast<std::size_t>(s)] =
            AngleMod(360, 37.0 * s + i * (0.004 + 13 * FracPositive(0.6180339887 * s)));
    return a;
}

const std::vector<std::vector<double>>& Longitudes()
{
    static const std::vector<std::vector<double>> v = [] {
        std::vector<std::vector<double>> all;
        for (int i = 0; i < kIndicatorBars; ++i)
            all.push_back(LongitudesAt(i));
        return all;
    }();
    return v;
}

// Args: subtype, n bodies, bars walked.
template <bool Direct> void PairsOfPairs(benchmark::State& state)
{
    const int subtype = static_cast<int>(state.range(0));
    const auto n = static_cast<std::size_t>(state.range(1));
    const int bars = static_cast<int>(state.range(2));
    std::vector<std::vector<double>> bodies;
    for (int i = 0; i < bars; ++i)
        bodies.emplace_back(Longitudes()[static_cast<std::size_t>(i)].begin(),
                            Longitudes()[static_cast<std::size_t>(i)].begin() + static_cast<long>(n));
    std::int64_t matches = 0;
    for (auto _ : state)
        for (const std::vector<double>& a : bodies)
            matches += Direct ? PairOfPairsMatchesDirect(subtype, 1, a) : PairOfPairsMatches(subtype, 1, a);
    benchmark::DoNotOptimize(matches);
    state.counters["matches/bar"] =
        static_cast<double>(matches) / static_cast<double>(state.iterations() * bars);
    state.SetItemsProcessed(state.iterations() * bars);
}

void BM_Kind43PairsOfPairsSorted(benchmark::State& state)
{
    PairsOfPairs<false>(state);
}
BENCHMARK(BM_Kind43PairsOfPairsSorted)
    ->Args({0, 10, kIndicatorBars})
    ->Args({0, 40, kIndicatorBars})
    ->Args({10, 10, kIndicatorBars})
    ->Args({10, 40, kIndicatorBars})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_Kind43PairsOfPairsDirect(benchmark::State& state)
{
    PairsOfPairs<true>(state);
}
BENCHMARK(BM_Kind43PairsOfPairsDirect)
    ->Args({0, 10, kIndicatorBars})
    ->Args({0, 40, 200})
    ->Args({10, 10, kIndicatorBars})
    ->Args({10, 40, 200})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Subtype 0 with the 40 bodies through the series driver, one request a bar.
void BM_Kind43PicturesDriver40(benchmark::State& state)
{
    static const std::vector<TBarPositions> bars = [] {
        std::vector<TBarPositions> v = bench::MovingBars(kIndicatorBars, 1);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::vector<double> a = LongitudesAt(static_cast<int>(i));
            for (int s = 0; s < kSlots; ++s)
                v[i].Lon[static_cast<std::size_t>(s)] = DoubleToReal48(a[static_cast<std::size_t>(s)]);
        }
        return v;
    }();
    TEventDef d;
    d._T = EventKind::CycleIndex;
    d.CycleIndex.I_1 = 0;
    d.CycleIndex.I_2 = 1;
    d.CycleIndex.I_3 = ByteSetRange(0, kSlots - 1);
    d.CycleIndex.I_4 = 1;
    bench::RunSeriesDriver(state, d, bars, 1);
}
BENCHMARK(BM_Kind43PicturesDriver40)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
