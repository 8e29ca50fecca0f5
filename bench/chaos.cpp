// The memory measures of a long history: the Hurst calculation (R/S and DFA with the periodogram)
// of 100,000 bars at 66 % overlap in 1, 8 and all parts, checked against one part; and the phase
// space coloured by the channel exit of every bar (Delta 0.1 %) over 10^6 bars, against walking the
// bars one by one, on a random walk and on a flat history.
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "models/marketstat/chaos/hurst.hpp"
#include "models/marketstat/chaos/phase_space.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>
#include <thread>

namespace {

struct History
{
    qv::TTempArray Closes, Gain;
    std::vector<double> Times;
    int Bars = 0;
};

History RandomWalk(int Bars, bool Flat)
{
    History h;
    h.Bars = Bars;
    h.Closes = qv::TTempArray(Bars);
    h.Gain = qv::TTempArray(Bars);
    h.Times.assign(static_cast<std::size_t>(Bars) + 1, 0.0);
    std::mt19937_64 random(2027);
    std::normal_distribution<double> step(0, 0.002);
    double level = 100;
    for (int i = 1; i <= Bars; ++i) {
        if (!Flat) level *= std::exp(step(random));
        h.Closes[i] = level;
        h.Gain[i] = i == 1 ? 1e10 : std::log(h.Closes[i] / h.Closes[i - 1]);
        h.Times[static_cast<std::size_t>(i)] = 1 + i * qv::OneDayT;
    }
    return h;
}

const History& HurstHistory()
{
    static const History h = RandomWalk(100000, false);
    return h;
}

qv::HurstResult Hurst(qv::HurstAlgorithm Algorithm, int Parts)
{
    const History& h = HurstHistory();
    qv::HurstSettings s;
    s.Algorithm = Algorithm;
    s.Overlap = 2; // "66%"
    s.Parts = Parts;
    qv::HurstResult r;
    qv::CalcHurst(h.Gain, h.Times, h.Bars, s, r);
    return r;
}

bool SameResult(const qv::HurstResult& A, const qv::HurstResult& B)
{
    if (A.RsPoints.Count() != B.RsPoints.Count() || A.HAll != B.HAll) return false;
    for (int i = 0; i < A.RsPoints.Count(); ++i)
        if (A.RsPoints.GetItem(i).Y != B.RsPoints.GetItem(i).Y) return false;
    return A.Periodogram.Items() == B.Periodogram.Items();
}

// range(0): the algorithm (0 R/S, 1 DFA); range(1): the parts.
void BM_Hurst(benchmark::State& state)
{
    const auto algorithm = static_cast<qv::HurstAlgorithm>(state.range(0));
    const int parts = static_cast<int>(state.range(1));
    static qv::HurstResult reference[2];
    qv::HurstResult& one = reference[state.range(0)];
    if (one.RsPoints.Count() == 0) one = Hurst(algorithm, 1);
    for (auto _ : state) {
        const qv::HurstResult r = Hurst(algorithm, parts);
        if (!SameResult(r, one)) state.SkipWithError("the parts give another result");
        benchmark::DoNotOptimize(r.HAll);
    }
}
BENCHMARK(BM_Hurst)
    ->Args({0, 1})
    ->Args({0, 8})
    ->Args({0, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))})
    ->Args({1, 1})
    ->Args({1, 8})
    ->Args({1, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// range(0): 1 for the flat history.
const History& PhaseHistory(bool Flat)
{
    static const History walk = RandomWalk(1000000, false), flat = RandomWalk(1000000, true);
    return Flat ? flat : walk;
}

void BM_PhaseSpaceChannel(benchmark::State& state)
{
    const History& h = PhaseHistory(state.range(0) == 1);
    qv::PhaseSpaceSettings s;
    s.XLag = 0;
    s.XMin = -1e9;
    s.XMax = 1e9;
    s.Mode = qv::PhaseChannel;
    s.Delta = 0.1;
    for (auto _ : state) {
        qv::PhaseSpaceResult r;
        qv::CalcPhaseSpace(h.Closes, h.Closes, h.Closes, h.Bars, s, r);
        benchmark::DoNotOptimize(r.Points.Count());
    }
}
BENCHMARK(BM_PhaseSpaceChannel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same exits by walking the bars (the bar's own search), checked bar by bar against the blocks.
void BM_ChannelExitWalk(benchmark::State& state)
{
    const History& h = PhaseHistory(state.range(0) == 1);
    qv::BarCapacity = qv::MaxBarCapacity;
    qv::TTime_Set series(qv::MaxBarCapacity, qv::OneDayJC);
    for (int i = 1; i <= h.Bars; ++i) {
        qv::TSingle_Time_Set* bar = series.NewBar();
        bar->Values.fill(1e10);
        bar->Time = h.Times[static_cast<std::size_t>(i)];
        bar->Values[3] = h.Closes[i];
    }
    const qv::ChannelExits exits(h.Closes, h.Bars);
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 1; i < h.Bars; ++i) {
            int steps = 0, blockSteps = 0;
            const int r = series.Bar(i)->FirstBreakout(0.1, steps);
            if (r != exits.Exit(i, 0.1, blockSteps) || steps != blockSteps) {
                state.SkipWithError("the block search differs from the walk");
                break;
            }
            sum += r;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ChannelExitWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
