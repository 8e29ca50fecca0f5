// The Williams & McWhirter cycle charts: sun rises (type 0) over ten years of hourly bars (87,600
// bars, about 3,650 charts), the calculation of the charts and the map, and the curve of 50 aspect
// events over them in 1 part and in 8 (the first curve, which also makes each chart's neighbouring
// records, and a later one, which reuses them).
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/astromodels/cycles/cycle_history.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qv;

// Ten years of 365 days with 24 bars each.
constexpr int kBars = 87600;
constexpr int kEvents = 50;

// Builds the series on the first call and keeps it to the end of the program, so the models can
// hold its address.
TFindDynamic& Series()
{
    static std::unique_ptr<TFindDynamic> series = [] {
        GlobalBarCount = kBars;
        auto s = std::make_unique<TFindDynamic>();
        s->TMin = JulianCenturies1900(2010, 1, 1, 0);
        // The last bar lies kBars - 1 hours after the first, as 87,600 bars have 87,599 steps
        // between them.
        s->TMax = s->TMin + (kBars - 1) * OneDayJC / 24;
        s->InitOptions(false, false);
        return s;
    }();
    return *series;
}

// Makes a new model with 50 aspect events over pairs of bodies with first < second, so no pair
// comes twice. Each pair gets aspects 1, 3 and 5: sixteen pairs give 48 events, and the
// seventeenth, 1 and 9, gives the last two.
std::unique_ptr<TCir_History> Model()
{
    auto m = std::make_unique<TCir_History>(&Series());
    int made = 0;
    for (int first = 0; first < 10 && made < kEvents; ++first)
        for (int second = first + 1; second < 10 && made < kEvents; ++second)
            for (int aspect = 1; aspect <= 5 && made < kEvents; aspect += 2, ++made) {
                TEventDef d;
                d._T = EventKind::Aspect;
                d._CM = 0;
                d.Aspect.A0 = 1;
                d.Aspect.A3 = 1;
                d.Aspect.A1.set(static_cast<std::size_t>(first));
                d.Aspect.A4.set(static_cast<std::size_t>(second));
                d.Aspect.A2.set(static_cast<std::size_t>(aspect));
                d.Aspect.A6 = 3;
                d.Aspect.A9 = 1;
                // The second value cycles through 1, 2 and 3.
                m->Events.push_back({d, 1.0 + made % 3});
            }
    return m;
}

void BM_Calculate(benchmark::State& state)
{
    auto model = Model();
    // The loop recalculates the same model, with the number of parts set before the first pass.
    model->Parts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        model->Calculate(0, nullptr);
        benchmark::DoNotOptimize(model->Charts.size());
    }
    state.counters["charts"] = static_cast<double>(model->Charts.size());
}
BENCHMARK(BM_Calculate)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstCurve(benchmark::State& state)
{
    auto model = Model();
    // The curve works on the calculated charts, so they are made here, untimed and before Parts is
    // changed.
    model->Calculate(0, nullptr);
    model->Parts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Clearing the flags makes each pass a first curve again; otherwise the second iteration
        // would reuse the neighbouring records and measure the later case.
        for (TCirChart& c : model->Charts)
            c.AroundComputed = false;
        model->CalculateCurve();
        benchmark::DoNotOptimize(model->CurveMaximum);
    }
}
BENCHMARK(BM_FirstCurve)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaterCurve(benchmark::State& state)
{
    auto model = Model();
    model->Calculate(0, nullptr);
    model->Parts = static_cast<int>(state.range(0));
    // This untimed curve makes the neighbouring records, so the loop measures only curves that
    // reuse them.
    model->CalculateCurve();
    for (auto _ : state) {
        model->CalculateCurve();
        benchmark::DoNotOptimize(model->CurveMaximum);
    }
}
BENCHMARK(BM_LaterCurve)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
