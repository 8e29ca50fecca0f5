// The market profile of a million daily bars with "Bin=" 0.3 %: the whole profile against the sort of
// the closes alone (the profile should stay within three times the sort), and the outward walk as
// the reference on fewer bars (it grows with the closes inside one band).
#include "models/marketstat/marketprofile/market_profile.hpp"

#include "random_price_history.hpp"

#include <benchmark/benchmark.h>

using namespace qv;

namespace {

TTime_Set& History()
{
    static std::unique_ptr<TTime_Set> h = bench::History(1000000, false);
    return *h;
}

void BM_ProfileSortOnly(benchmark::State& state)
{
    TTime_Set& history = History();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProfileWorkList(history, 1000000, TProfileWeight::None));
}

void BM_Profile(benchmark::State& state)
{
    TTime_Set& history = History();
    TMarketProfile p;
    for (auto _ : state) {
        RecalculateProfile(history, 1000000, 0.3, TProfileWeight::None, p);
        benchmark::DoNotOptimize(p.MaxWeight);
    }
    state.counters["pairs"] = static_cast<double>(p.ProfileBins.size());
}

void BM_ProfileWalkReference(benchmark::State& state)
{
    const std::vector<TProfilePair> sorted =
        ProfileWorkList(History(), static_cast<int>(state.range(0)), TProfileWeight::None);
    const std::vector<TProfilePair> fast = ProfileBandSums(sorted, 0.003);
    std::vector<TProfilePair> walked;
    for (auto _ : state) {
        walked = ProfileBandWalk(sorted, 0.003);
        benchmark::DoNotOptimize(walked.data());
    }
    for (std::size_t k = 0; k < walked.size(); ++k)
        if (walked[k].Weight != fast[k].Weight) {
            state.SkipWithError("the band sums differ from the walk");
            break;
        }
}

} // namespace

BENCHMARK(BM_ProfileSortOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Profile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileWalkReference)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
