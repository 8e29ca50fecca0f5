// The Bradley weight fit over 100,000 daily bars with 200 aspect events (transit pairs of the Sun ..
// Pluto, aspects 1..5, orb 3, in five terms): 1,000,000 training steps without reports, and one report
// (the term series from the stored occurrences, the lines and the two correlations).
#include "models/astromodels/bradley/bradley_optimise.hpp"

#include "eventcalc/series/find_dynamic.hpp"
#include "mean_motion_series.hpp"
#include "models/astromodels/bradley/bradley_model.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

using namespace qv;

constexpr int kBars = 100000;
constexpr int kEvents = 200;

// The model below keeps a pointer to this series, so it has to stay alive as long as the model
// does.
TFindDynamic& Series()
{
    static std::unique_ptr<TFindDynamic> series = bench::MeanMotionSeries(kBars);
    return *series;
}

// The computed model, made once: the fit never evaluates the events again.
TBradleyTEvList& Model()
{
    // Both benchmarks share this one model, so weights changed by training are still in place when
    // the report runs.
    static std::unique_ptr<TBradleyTEvList> model = [] {
        auto m = std::make_unique<TBradleyTEvList>(&Series());
        m->TermCount = 5;
        m->ResetGroups();
        int made = 0;
        for (int first = 0; first < 10 && made < kEvents; ++first)
            for (int second = first + 1; second < 10 && made < kEvents; ++second)
                for (int aspect = 1; aspect <= 5 && made < kEvents; ++aspect, ++made) {
                    TEventDef d;
                    d._T = EventKind::Aspect;
                    // With five aspects to a pair, this puts all 40 events of one aspect in the
                    // same term.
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
        // Calculate stores the occurrences that later reports start from, and the lines follow
        // from its term series. Fit() reaches this before any timed loop, so the cost stays out of
        // both results.
        m->Calculate(nullptr, nullptr, 8);
        m->BuildLines(0, false, -1);
        return m;
    }();
    return *model;
}

std::unique_ptr<TBradleyOptimiser> Fit()
{
    auto fit = std::make_unique<TBradleyOptimiser>(Model());
    // Bars count from 1, so the target has one element more than there are bars and element 0
    // keeps the fill value.
    fit->Target.assign(kBars + 1, 1e10);
    // The target is a smooth wave with a period of 2 pi x 40, about 251 bars, or some 398 cycles
    // over the series.
    for (int i = 1; i <= kBars; ++i)
        fit->Target[static_cast<std::size_t>(i)] = std::sin(i / 40.0);
    // The range covers bars 1 to 90,000; the last tenth of the series lies beyond it.
    fit->Range = {1, kBars * 9 / 10, kBars * 9 / 10};
    // A fixed state makes each new fit start from the same point of the random sequence, so runs
    // can be compared.
    fit->RandState = 4321;
    return fit;
}

void BM_TrainingSteps(benchmark::State& state)
{
    auto fit = Fit();
    for (auto _ : state) {
        // Nothing is reset between iterations: the second million steps go on from where the first
        // ended. Items are steps, so the reported rate is training steps per second.
        for (int s = 0; s < 1'000'000; ++s)
            fit->TrainingStep();
        benchmark::DoNotOptimize(Model().Events.Item(0).Weight);
    }
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_TrainingSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_Report(benchmark::State& state)
{
    auto fit = Fit();
    for (auto _ : state) {
        // The order matters: term series from the present weights, then the lines from the series,
        // then the correlations from the lines. No training happens in this loop, so every pass
        // repeats the same work.
        Model().RecalcFromOccurrences();
        Model().BuildLines(0, false, -1);
        fit->UpdateCorrelations();
        benchmark::DoNotOptimize(fit->LastOptimise);
    }
}
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
