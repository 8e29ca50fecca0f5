// The "Turning Points Astro Indicator" over 300 events and 100,000 bar-time entries: the evaluation
// into bits in one and in eight parts (checked to give the same bits), with a stand-in test that
// costs about what a light event kind does; and the statistics and the indicator alone, what "OK"
// reruns.
#include "models/marketstat/tpstats/tp_event_stats.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int Events = 300;
constexpr int Entries = 100'000;

bool Holds(int Event, int Entry)
{
    // A slow angle of a body against a fixed point, as an aspect kind tests it.
    const double angle = std::fmod(Entry * (0.05 + Event * 0.003) + Event * 17.0, 360.0);
    const double s = std::sin(angle * 0.0174532925) * std::cos(angle * 0.0087266463);
    return std::fabs(s) < 0.2;
}

void Evaluation(benchmark::State& State)
{
    const int parts = static_cast<int>(State.range(0));
    static const std::vector<qv::TOrvuHugeBits> reference = qv::EvaluateTurnBits(Events, Entries, Holds, 1);
    for (auto _ : State) {
        auto bits = qv::EvaluateTurnBits(Events, Entries, Holds, parts);
        benchmark::DoNotOptimize(bits.data());
        State.PauseTiming();
        for (int i = 0; i < Events; i += 37)
            for (int j = 0; j < Entries; ++j)
                if (bits[i].GetBit(j) != reference[i].GetBit(j)) throw std::runtime_error("bits differ");
        State.ResumeTiming();
    }
}
BENCHMARK(Evaluation)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void StatisticsOnly(benchmark::State& State)
{
    const auto bits = qv::EvaluateTurnBits(Events, Entries, Holds, 0);
    std::vector<double> z(Entries + 2);
    for (int k = 0; k < Entries + 2; ++k)
        z[k] = std::sin(k * 0.37) + std::sin(k * 0.05);
    for (auto _ : State) {
        const auto stats = qv::EventTurnStatistics(bits, z, Entries - 20, 0, 20, 3.0);
        auto curve = qv::TurnIndicator(bits, stats, 0, Entries);
        benchmark::DoNotOptimize(curve.data());
    }
}
BENCHMARK(StatisticsOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
