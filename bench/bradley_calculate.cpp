// The Bradley model over 100,000 daily bars with 200 aspect events (transit pairs of the Sun .. Pluto,
// aspects 1..5, orb 3, in five terms): the whole calculation in 1 part and in 8, and the redrawing
// after a weight change (the term series from the stored occurrences, then the lines).
#include "eventcalc/series/find_dynamic.hpp"
#include "mean_motion_series.hpp"
#include "models/astromodels/bradley/bradley_model.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qv;

constexpr int kBars = 100000;
constexpr int kEvents = 200;

// Built on first use and kept to the end of the program, because each model holds a pointer to it.
TFindDynamic& Series()
{
    static std::unique_ptr<TFindDynamic> series = bench::MeanMotionSeries(kBars);
    return *series;
}

// Each call returns a separate model, so weights changed by one benchmark do not reach another.
std::unique_ptr<TBradleyTEvList> Model()
{
    auto m = std::make_unique<TBradleyTEvList>(&Series());
    m->TermCount = 5;
    m->ResetGroups();
    int made = 0;
    // Each pair is taken once, with first below second. The 45 pairs by five aspects would give
    // 225 events, so the test of made in all three loops ends the list at 200, after 40 pairs, the
    // last being 6 with 7.
    for (int first = 0; first < 10 && made < kEvents; ++first)
        for (int second = first + 1; second < 10 && made < kEvents; ++second)
            for (int aspect = 1; aspect <= 5 && made < kEvents; ++aspect, ++made) {
                TEventDef d;
                d._T = EventKind::Aspect;
                d._CM = 0;
                // Aspects also run in fives, so term 0 gets the 40 events of aspect 1, term 1
                // those of aspect 2, and so on.
                d.GrInd = made % 5;
                d.Aspect.A0 = 1;
                d.Aspect.A3 = 1;
                d.Aspect.A1.set(static_cast<std::size_t>(first));
                d.Aspect.A4.set(static_cast<std::size_t>(second));
                d.Aspect.A2.set(static_cast<std::size_t>(aspect));
                d.Aspect.A6 = 3;
                d.Aspect.A9 = 1;
                m->Events.AddEvent(d, "", 1.0, 1e10, 1e10, DefaultItemSharpness);
            }
    for (int t = 0; t < 5; ++t)
        m->Weights.SetItem(t, 1.0 + t);
    return m;
}

void BM_Calculate(benchmark::State& state)
{
    auto model = Model();
    for (auto _ : state) {
        model->Calculate(nullptr, nullptr, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(model->Computed);
    }
    state.SetItemsProcessed(state.iterations() * kBars);
}
// Wall time is used because work done in other threads does not show in the calling thread's CPU
// time.
BENCHMARK(BM_Calculate)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_RecalcAndBuildLines(benchmark::State& state)
{
    auto model = Model();
    // This untimed calculation stores the occurrences that RecalcFromOccurrences reads in the
    // loop.
    model->Calculate(nullptr, nullptr, 8);
    double w = 1;
    for (auto _ : state) {
        // The weight grows by 0.5 on every pass (1.5, 2.0, 2.5), so each redraw follows a real
        // change. The term series must be redone before the lines, which are drawn from them.
        model->Events.ItemPtr(3)->Weight = (w += 0.5);
        model->RecalcFromOccurrences();
        model->BuildLines(0, false, -1);
        benchmark::DoNotOptimize(model->Barometer.GetItem(kBars));
    }
}
BENCHMARK(BM_RecalcAndBuildLines)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
