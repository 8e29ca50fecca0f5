// The intermarket analysis of 10 instruments of 10^6 items against a history of 10^6 bars, W 250,
// maximum lag 300: the alignment of the instruments to the bars (done when they are added) and the
// whole Calculate (oscillators, lag scans in 8 parts, best lags). Each is to stay within 1 s on 8 cores.
#include "models/similarity/intermarket/intermarket.hpp"

#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qv;

constexpr int Bars = 1'000'000;
constexpr int Instruments = 10;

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

TTime_Set& History()
{
    static std::unique_ptr<TTime_Set> history = [] {
        BarCapacity = Bars + 10;
        auto h = std::make_unique<TTime_Set>(Bars + 10, OneDayJC / 24);
        const std::vector<double> v = Walk(Bars, 9);
        for (int i = 0; i < Bars; ++i) {
            auto* b = h->NewBar();
            b->Time = i * OneDayJC / 24;
            b->Values.fill(v[static_cast<std::size_t>(i)]);
        }
        h->CalcTimeBounds();
        h->BuildTimeList(h->Bar(Bars)->Time + 30 * OneDayJC);
        return h;
    }();
    return *history;
}

std::vector<std::unique_ptr<TSmallTickArray1>>& Added()
{
    static std::vector<std::unique_ptr<TSmallTickArray1>> added = [] {
        std::vector<std::unique_ptr<TSmallTickArray1>> a;
        for (int k = 0; k < Instruments; ++k) {
            auto t = std::make_unique<TSmallTickArray1>();
            const std::vector<double> v = Walk(Bars, 100 + k);
            // Items a fraction of an hour off the bars.
            for (int i = 0; i < Bars; ++i)
                t->Items.push_back({(i + 0.1 * k) * OneDayJC / 24, v[static_cast<std::size_t>(i)]});
            t->Count = Bars;
            a.push_back(std::move(t));
        }
        return a;
    }();
    return added;
}

void BM_AlignTenInstruments(benchmark::State& state)
{
    TTime_Set& h = History();
    auto& added = Added();
    for (auto _ : state)
        for (auto& t : added)
            t->AlignToMainHistory(h);
}
BENCHMARK(BM_AlignTenInstruments)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CalculateTenInstruments(benchmark::State& state)
{
    TTime_Set& h = History();
    std::vector<TSmallTickArray1*> list;
    for (auto& t : Added()) {
        if (t->BarIndex.Count() == 0) t->AlignToMainHistory(h);
        list.push_back(t.get());
    }
    TIntermarketSettings s;
    s.W = 250;
    s.MaxLag = 300;
    s.Parts = 8;
    s.Oscillator = state.range(0) == 1;
    for (auto _ : state)
        CalculateIntermarket(list, h, s);
}
BENCHMARK(BM_CalculateTenInstruments)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
