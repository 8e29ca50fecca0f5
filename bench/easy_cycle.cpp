// "Duvo Duzod" with ten cycles (a trend line, harmonic, triangle and fitted waves): the composite at
// 1,920 pixel columns plus the price-scale widening over 1,001 samples (what one painting of the main
// chart asks, target under 2 ms), and the strategy curve over 10^6 astro bars (target under 100 ms).
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/marketstat/easycycle/easy_cycle_model.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

// Times two uses of one model of ten cycles, which TenCycles builds afresh for each benchmark
// outside the timed loop. The first sums the composite over a 400-day window and then widens the
// price scale of a small history; the second works out a whole curve over a long series. Moments
// are in Julian centuries, so Day is one day in that unit.
constexpr double Day = 1.0 / 36525.0;
constexpr double T0 = 1.2;

qv::TEasyCycleModel TenCycles()
{
    qv::TEasyCycleModel m;
    m.Append(qv::TSingleCycle::CreateLine(qv::CycleTimeScale, T0, T0 + 100 * Day, 100, 110));
    // Periods grow by 11 days from 7, so k = 4 gives 7 + 44 = 51 days, with levels 91 and 109.
    for (int k = 0; k < 5; ++k)
        m.Append(qv::TSingleCycle::CreateHarmonic(qv::CycleTimeScale, T0, T0 + (7 + 11 * k) * Day, 95 - k,
                                                  105 + k, 1.0));
    for (int k = 0; k < 2; ++k)
        m.Append(qv::TSingleCycle::CreateTriangle(qv::CycleTimeScale, T0, T0 + (13 + 17 * k) * Day, 98, 102));
    for (int k = 0; k < 2; ++k) {
        qv::TSingleCycle f;
        f.Kind = qv::CycleFitted;
        f.Scale = qv::CycleTimeScale;
        // A bare number, 19 and then 42, without the Day factor that the moments above carry.
        f.Period = 19 + 23 * k;
        f.Enabled = true;
        f.SinCoef = 1.5;
        f.CosCoef = -0.5;
        f.Offset = 100;
        m.Append(f);
    }
    return m;
}

void BM_CompositeAndWidening(benchmark::State& state)
{
    const qv::TEasyCycleModel m = TenCycles();
    qv::TTime_Set history(1000, Day);
    for (int i = 0; i < 200; ++i) {
        auto* b = history.NewBar();
        b->Time = T0 + i * Day;
        b->Values.fill(1e10);
        for (int s = 0; s < 4; ++s)
            b->Values[static_cast<std::size_t>(s)] = 100 + std::sin(i * 0.1);
    }
    history.CalcTimeBounds();
    history.SlotNames[3] = "Close";
    history.SlotStyle[3] = 1;
    // Twice the span of the 200 daily bars, so the right half of the window lies past the last
    // bar.
    const double from = T0, to = T0 + 400 * Day;
    for (auto _ : state) {
        double sum = 0;
        for (int x = 0; x <= 1920; ++x)
            sum += m.Composite(from + (to - from) * x / 1920.0, qv::CycleTimeScale);
        // Put back on each pass, or the widening would start from the range the previous pass
        // left.
        history.VisibleMin[3] = 120;
        history.VisibleMax[3] = 150;
        benchmark::DoNotOptimize(m.ExtendChartScale(history, qv::CycleTimeScale, from, to));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CompositeAndWidening)->Unit(benchmark::kMillisecond);

void BM_StrategyCurve(benchmark::State& state)
{
    const qv::TEasyCycleModel m = TenCycles();
    qv::GlobalBarCount = 0;
    auto series = std::make_unique<qv::TFindDynamic>();
    series->TMin = T0;
    // One million hours, about 41,667 days or 1.14 centuries.
    series->TMax = T0 + 1000000 * Day / 24;
    series->Allocate(1000000, 0);
    for (auto _ : state) {
        std::vector<float> curve = m.StrategyCurve(*series);
        benchmark::DoNotOptimize(curve.data());
    }
}
BENCHMARK(BM_StrategyCurve)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so it must stay outside the unnamed namespace.
BENCHMARK_MAIN();
