// The zigzag turning points of 10^6 bars: the list built from the high/low zigzag against the
// zigzag alone (loads included in both), on a random walk and on a history of long flat stretches
// (where a bar-by-bar search for the next changed value would cost the square of a stretch), and
// the zigzag dialog's whole preview.
#include "core/time/julian_time.hpp"
#include "models/common/zigzag/zigzag_preview.hpp"
#include "models/marketstat/zigzag/turn_points.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr int Bars = 1000000;

std::unique_ptr<qv::TTime_Set> MakeHistory(bool Flat)
{
    auto s = std::make_unique<qv::TTime_Set>(Bars + 10, qv::OneDayJC);
    std::mt19937_64 random(2027);
    std::normal_distribution<double> step(0, 0.01);
    double level = 100;
    for (int i = 1; i <= Bars; ++i) {
        // Flat: a new level every 20,000 bars, alternating up and down by 10 %.
        if (Flat)
            level = (i / 20000) % 2 == 0 ? 100 : 110;
        else
            level *= std::exp(step(random));
        auto* b = s->NewBar();
        b->Time = 1 + i * qv::OneDayJC;
        b->Values.fill(1e10);
        for (int k = 0; k < 4; ++k)
            b->Values[static_cast<std::size_t>(k)] = level;
    }
    s->CalcTimeBounds();
    return s;
}

const qv::TTime_Set& History(bool Flat)
{
    static const auto walk = MakeHistory(false);
    static const auto flat = MakeHistory(true);
    return Flat ? *flat : *walk;
}

void Load(const qv::TTime_Set& S, int Kind, qv::TTempArray& A)
{
    A.SetCount(S.Count());
    A.Fill(1e10);
    A.LoadField(S, Kind);
}

void BM_ZigzagAlone(benchmark::State& state)
{
    const qv::TTime_Set& s = History(state.range(0) != 0);
    for (auto _ : state) {
        qv::TTempArray times, high, low, close, z, w1, w2;
        times.LoadBarTimes(s);
        Load(s, 1, high);
        Load(s, 2, low);
        Load(s, 3, close);
        close.ZigzagHighLow(z, low, high, times, w1, w2, 0, 5, 0, 100, false, nullptr);
        benchmark::DoNotOptimize(z[Bars / 2]);
    }
}

void BM_BuildFromZigzag(benchmark::State& state)
{
    const qv::TTime_Set& s = History(state.range(0) != 0);
    qv::TTurnPoint_Info_List l;
    for (auto _ : state) {
        l.BuildFromZigzag(s, -1, nullptr, false, 100, 0, 5);
        benchmark::DoNotOptimize(l.Count());
    }
    state.counters["turning_points"] = l.Count();
}

void BM_CalcPreview(benchmark::State& state)
{
    const qv::TTime_Set& s = History(state.range(0) != 0);
    qv::ZigzagPreviewSettings z;
    z.CriticalChange = 5;
    z.Mode = static_cast<int>(state.range(1));
    qv::ZigzagPreviewResult r;
    for (auto _ : state) {
        qv::CalcPreview(s, z, r);
        benchmark::DoNotOptimize(r.Turnings);
    }
}

} // namespace

BENCHMARK(BM_ZigzagAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFromZigzag)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcPreview)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMillisecond);
