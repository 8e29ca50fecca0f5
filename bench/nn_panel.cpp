// The neural-net panel over 100,000 daily bars: a net of 50 inputs (sparse events, continuous values),
// 32 hidden units and 3 outputs.
//   BM_PanelTraining: the panel's training run of 100,000 steps (regime "Use Last %x Price Bars",
//     least-used picks, a recalculation of the displayed range every 1000 steps) against BM_BareSteps,
//     the engine's 100,000
//     training steps on the same bars and targets (target: within 1.25x).
//   BM_CalculateResult/<parts>: the full lines over the 100,000 axis entries (target: 8 parts at least
//     4x one part).
//   BM_LeastUsedPick / BM_RandomPick: 5000 bars, one pick a step (target: within 3x); run their
//     repetitions together (--benchmark_repetitions=5) for a ratio of the medians.
#include "app/lbc/predictor_profile.hpp"
#include "core/random/random.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "nn_panel_world.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using namespace qv;

constexpr int kBars = 100000;
constexpr int kInputs = 50;

struct World
{
    TFindDynamic series;
    TPredictorProfile profile{&series};
    TNNPanelModel panel;
    World()
    {
        bench::NNPanelOverSineDays(series, profile, panel, kBars, 0);
        TTime_Set& s = series.TimeSet;
        TEventDef def;
        for (int i = 0; i < kInputs; ++i)
            panel.InputEvents.AddEvent(def, "input", 1, 1, 0, 1);
        for (int k = 0; k < 3; ++k) {
            TOutputDefinition d;
            d.CriticalChange = 0.01 * (k + 1);
            d.FullName = "out" + std::to_string(k);
            panel.Outputs.push_back(std::make_unique<TStockEventStruct>(s, d, panel.TimeAxis.Count()));
        }
        panel.Inputs = std::make_unique<TInputs>();
        std::uint32_t r = 5;
        for (int i = 0; i < kInputs; ++i) {
            TEvListItem item;
            item.Event._T = i % 2 == 0 ? EventKind::PositionRange : EventKind::ZodiacPosition;
            auto in = std::make_unique<TSimpleInputSSearch>(item, false);
            in->Allocate(kBars);
            for (int b = 0; b < kBars; ++b) {
                const double u = RandomFrom(r);
                if (i % 2 == 0) {
                    if (u < 0.1) in->StoreEvaluation(b, 1, 1.0, 0, 0, 0);
                } else {
                    in->SetValue(b, u);
                }
            }
            panel.Inputs->Add(std::move(in));
        }
        panel.Net->Description.HiddenUnits2 = 32;
        panel.RecreateNet();
        panel.Net->AttachInputs(panel.Inputs.get());
        profile.SetLBC(panel.TimeAxis.GetItem(90000));
        panel.EventsCalculated = true;
        panel.Regime.Kind = 1;
        panel.Regime.LastBars = 5000;
        // The displayed range the panel opens with around this LBC (365 bars each side).
        std::tie(panel.ViewFirst, panel.ViewLast) = NNDisplayRange(profile.GetLBCIndex(), GlobalBarCount);
    }
};

World& TheWorld()
{
    static World w;
    return w;
}

void BM_PanelTraining(benchmark::State& state)
{
    World& w = TheWorld();
    TNNTrainingRun run;
    run.UserStarted = false;
    w.panel.ProgrammaticSteps = 100000;
    for (auto _ : state)
        w.panel.RunTraining(run);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_PanelTraining)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareSteps(benchmark::State& state)
{
    World& w = TheWorld();
    TNeuroNet& net = *w.panel.Net;
    const int L = w.panel.LBCIndex();
    std::vector<double> scales(kInputs, 1.0), targets(3);
    std::vector<std::uint8_t> frozen(kInputs, 0);
    for (auto _ : state) {
        net.ResetSubOptimization();
        for (int step = 0; step < 100000; ++step) {
            const int b = L - Random(5000);
            for (int k = 0; k < 3; ++k)
                targets[static_cast<std::size_t>(k)] =
                    w.panel.Outputs[static_cast<std::size_t>(k)]->ValueAt(b);
            TTrainingStepArgs args;
            args.Bar = b;
            args.Anchor = L;
            args.Frozen = frozen;
            args.Scales = scales;
            args.Targets = targets;
            args.Regime = &w.panel.Regime;
            net.RunTrainingStep(args);
        }
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_BareSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CalculateResult(benchmark::State& state)
{
    World& w = TheWorld();
    TNNPanelSettings settings;
    settings.Parts = static_cast<int>(state.range(0));
    for (auto _ : state)
        w.panel.CalculateResult(settings);
    state.SetItemsProcessed(state.iterations() * w.panel.TimeAxis.Count());
}
BENCHMARK(BM_CalculateResult)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LeastUsedPick(benchmark::State& state)
{
    World& w = TheWorld();
    TNNTrainingRun run;
    const int L = w.panel.LBCIndex();
    w.panel.ResetTrainHits();
    int step = 0;
    for (auto _ : state) {
        const int b = w.panel.PickTrainingBar(L, ++step, 1 << 30, run);
        w.panel.CountHit(b);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_LeastUsedPick)->Iterations(200000);

void BM_RandomPick(benchmark::State& state)
{
    World& w = TheWorld();
    TNNTrainingRun run;
    const int L = w.panel.LBCIndex();
    const std::uint8_t kind = w.panel.Regime.Kind;
    w.panel.Regime.Kind = 0;
    w.panel.TrainStart = L - 5000;
    w.panel.ResetTrainHits();
    int step = 0;
    for (auto _ : state) {
        const int b = w.panel.PickTrainingBar(L, ++step, 1 << 30, run);
        w.panel.CountHit(b);
        benchmark::DoNotOptimize(b);
    }
    w.panel.Regime.Kind = kind;
    w.panel.TrainStart = 0;
}
BENCHMARK(BM_RandomPick)->Iterations(200000);

} // namespace

// Repetitions of the benchmarks run interleaved in a random order unless the command line says
// otherwise: on a shared machine the load changes from second to second, and the two picks' ratio is
// then taken over the same stretches of time rather than one pick's repetitions after the other's.
int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    const bool given = std::any_of(args.begin() + 1, args.end(), [](const char* a) {
        return std::string_view(a).starts_with("--benchmark_enable_random_interleaving");
    });
    if (!given) args.insert(args.begin() + 1, interleaved);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
