// The planetary picture's time search over 100 years of half-day samples (73,050): one RecalcTimes with
// 10 back and 10 forward targets (held to 16 ms), and the same with the wave of 4 overtones fitted over
// 36,525 daily bars (held to 50 ms). The picture is 2 x a slow body - a faster one + a fast one / 3 of
// smooth made-up motions, continuous as the planetary-time object gives them.
#include "models/ephemeris/picture/picture_tests.hpp"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace qv;

constexpr double Start = 0.9; // 1990

double Position(int Body, double T)
{
    const double days = (T - Start) * 36525.0;
    switch (Body) {
    case 5:
        return 0.083 * days + 5 * std::sin(days / 200.0);
    case 6:
        return 0.033 * days + 6 * std::sin(days / 190.0);
    case 0:
        return 0.9856 * days + 2 * std::sin(days / 58.0);
    default:
        return 1e10;
    }
}

TPlanetaryPicture& Picture()
{
    static TPlanetaryPicture p = [] {
        TPlanetaryPicture q;
        q.Terms = {{2, 5}, {-1, 6}, {1.0 / 3, 0}};
        std::vector<double> bars;
        for (int i = 0; i < 36525; ++i)
            bars.push_back(Start + i / 36525.0);
        q.BuildSeries(Position, Start, Start + 1.0, bars);
        return q;
    }();
    return p;
}

void BM_RecalcTimes(benchmark::State& state)
{
    TPlanetaryPicture& p = Picture();
    TPictureSettings s;
    for (auto _ : state) {
        p.RecalcTimes(true, Start + 0.5 + 0.002, Start + 0.5, s);
        benchmark::DoNotOptimize(p.Times.size());
    }
    state.counters["Times"] = static_cast<double>(p.Times.size());
    state.counters["Samples"] = static_cast<double>(p.Samples.size());
}
BENCHMARK(BM_RecalcTimes)->Unit(benchmark::kMillisecond);

void BM_RecalcTimesWithWave(benchmark::State& state)
{
    TPlanetaryPicture& p = Picture();
    std::vector<double> oscillator(p.BarValues.size(), 1e10);
    for (std::size_t i = 1; i < oscillator.size(); ++i)
        oscillator[i] = std::sin(static_cast<double>(i) / 30.0);
    TPictureSettings s;
    for (auto _ : state) {
        p.RecalcTimes(true, Start + 0.5 + 0.002, Start + 0.5, s);
        const auto wave = CalcWave(p, oscillator, 4, p.ValueAt(Start + 0.502) - p.ValueAt(Start + 0.5), 1,
                                   static_cast<int>(oscillator.size()) - 1);
        benchmark::DoNotOptimize(wave.size());
    }
}
BENCHMARK(BM_RecalcTimesWithWave)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
