// The similar-period scan over a reference series of 10^6 items with a pattern of order 100 and a
// committee of 25 (K = 75 kept): the price scan in 1 part and in 8, and a whole search (pattern,
// scan, thinning, best line, committee) in price and in oscillator mode on the worker pool.
#include "core/random/random.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "models/similarity/periods/similar_periods.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qv;

constexpr int Items = 1'000'000;
constexpr int Order = 100;

std::vector<double> Walk(int Count, std::uint32_t Seed)
{
    std::vector<double> v;
    double x = 1000;
    for (int i = 0; i < Count; ++i) {
        Seed = Seed * 1664525u + 1013904223u;
        x += (static_cast<double>(Seed >> 8) / 16777216.0 - 0.5) * 2;
        v.push_back(x);
    }
    return v;
}

const TSmallTickArray& Reference()
{
    static const TSmallTickArray reference = [] {
        TSmallTickArray r;
        const std::vector<double> v = Walk(Items, 3);
        for (int i = 0; i < Items; ++i)
            r.Items.push_back({i * OneDayJC / 24, v[static_cast<std::size_t>(i)]});
        r.Count = Items;
        r.Times.resize(Items);
        r.SetClasses(1);
        return r;
    }();
    return reference;
}

// A history whose last bars are the pattern, its times after the reference's.
TTime_Set& History()
{
    static std::unique_ptr<TTime_Set> history = [] {
        BarCapacity = 1000;
        auto h = std::make_unique<TTime_Set>(1000, OneDayJC);
        const std::vector<double> v = Walk(400, 9);
        for (int i = 0; i < 400; ++i) {
            auto* b = h->NewBar();
            b->Time = (Items + 24 * i) * OneDayJC / 24;
            b->Values.fill(v[static_cast<std::size_t>(i)]);
        }
        h->CalcTimeBounds();
        h->BuildTimeList(h->Bar(400)->Time + 400 * OneDayJC);
        return h;
    }();
    return *history;
}

void BM_PriceScan(benchmark::State& state)
{
    const TSmallTickArray& reference = Reference();
    TOrvuDoubleList pattern;
    for (double v : Walk(Order + 1, 17))
        pattern.Add(v);
    TOrvuDoubleAndIntList result;
    for (auto _ : state) {
        SetRandSeed(1);
        ScanPriceCorrelation(reference, 1, pattern, AcceptPositive | AcceptNegative, 75, nullptr, result,
                             1e10, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(result.Count());
    }
}
BENCHMARK(BM_PriceScan)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Search(benchmark::State& state)
{
    TTime_Set& history = History();
    TSimilarityModel model;
    model.Reference = Reference();
    model.ResetLines(history.BarTimes.Count());
    TSimilaritySettings settings;
    settings.Order = Order;
    settings.Committee = 25;
    settings.AntiTrend = true;
    settings.CommitteeView = true;
    settings.Oscillator = state.range(0) == 1;
    for (auto _ : state) {
        SetRandSeed(1);
        benchmark::DoNotOptimize(model.SearchSimilarPeriods(history, settings, 1, -1, 0));
    }
}
BENCHMARK(BM_Search)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
