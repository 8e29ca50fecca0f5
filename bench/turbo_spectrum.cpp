// The turbo-cycle spectrum (501 periods from 12 to 750 bars, window 6 periods, last-period weight 2)
// over 3,000 bars on one part and on eight, against the plain sine and cosine sums the same periods
// and windows need (no smoothing, no peaks).
#include "models/spectrum/turbo/turbo_spectrum.hpp"

#include "core/base/astro_math.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/temp_array.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

// Times the spectrum engine and, as a yardstick, a bare double loop of sine and cosine sums over
// the same noisy two-cycle series. Both take the step count, window and last-period weight from
// these constants, so a change here keeps them comparable; the period limits 12 and 750 are
// written out in each. Series and engine are prepared before the timed loops.
constexpr int kBars = 3000;
constexpr int kSteps = 500;
constexpr double kWindow = 6, kLastWeight = 2;

qv::TTempArray Series()
{
    // The fixed seed gives both benchmarks the same noise.
    std::mt19937 rng(2026);
    std::normal_distribution<double> noise(0, 0.3);
    qv::TTempArray s(kBars);
    for (int j = 1; j <= kBars; ++j)
        s[j] = std::sin(j * 2 * 3.141592653589793 / 40) + 0.5 * std::sin(j * 2 * 3.141592653589793 / 230) +
               noise(rng);
    return s;
}

qv::TTurboSpectrum Engine()
{
    std::vector<double> t;
    // The times start at index 0 while the series starts at 1: t[0] belongs to bar 1.
    for (int j = 1; j <= kBars; ++j)
        t.push_back(j * qv::OneDayJC);
    return qv::TTurboSpectrum(t, kBars, qv::OneDayJC, qv::TurboSettings{});
}

void BM_TurboSpectrum(benchmark::State& state)
{
    const auto s = Series();
    auto e = Engine();
    for (auto _ : state) {
        e.CalcSpectrum(kBars, s, kSteps, 750, 12, kLastWeight, kWindow, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(e.Peaks.Count());
    }
    state.SetLabel(std::to_string(state.range(0)) + " parts");
}
BENCHMARK(BM_TurboSpectrum)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sums alone: the same periods, windows and angles.
void BM_PlainSums(benchmark::State& state)
{
    const auto s = Series();
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i <= kSteps; ++i) {
            const double P = qv::InterpolateLog(12, 750, 0, kSteps, i);
            double S = 0, C = 0;
            int n = 0;
            auto add = [&](int From, double W) {
                // The start is clamped to bar 1: at period 750 the window would begin at 3000 -
                // 4500 = -1500.
                for (int j = std::max(From, 1); j <= kBars; ++j) {
                    const double a = qv::AngleMod(360, j * 360.0 / P);
                    S += W * s[j] * qv::SinDeg(a);
                    C += W * s[j] * qv::CosDeg(a);
                    ++n;
                }
            };
            add(kBars - static_cast<int>(std::nearbyint(P * kWindow)), 1);
            // The last period is summed again on top of the first pass, so its bars weigh 1 + 2 =
            // 3 in total and n counts them twice. At period 12 that makes 73 + 13 = 86 terms, both
            // ends included.
            add(kBars - static_cast<int>(std::nearbyint(P)), kLastWeight);
            total += std::hypot(S / n, C / n);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PlainSums)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
