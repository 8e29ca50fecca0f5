// A back-testing scenario on the neural-net window's units: 4 models x 11 steps (S 10), 3,000
// training steps a step, 2,000 daily bars, 50 inputs, 32 hidden units, one output, two criteria.
//   BM_BackTestRun/<parts>: the whole run (target: 8 parts at least 3.5x one part); its counter
//     "results" is a hash of the scenario's ".bt_dat" bytes, the same for any number of parts.
//   BM_BareStep: one unit's new weights, training and scoring of a step, without the run around it
//     (target: a run's step, BM_BackTestRun/1 / 44, at most 1.2x).
//   BM_InputEvaluation/<parts>: one unit's 50 inputs over the 2,000 bars (each model's first step).
#include "app/lbc/predictor_profile.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_record.hpp"
#include "core/geometry/angles.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/random/random.hpp"
#include "eventcalc/frame/evaluation_inputs.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/backtestrun/nn_backtest_unit.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "nn_panel_world.hpp"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace qv;

constexpr int kBars = 2000;

struct World
{
    TFindDynamic series;
    TPredictorProfile profile{&series};
    TNNPanelModel window;
    std::vector<TBarPositions> positions;
    TChartRecord natal;
    TNNBackTestSetup setup;
    TBack_Testing_Info info;
    World()
    {
        bench::NNPanelOverSineDays(series, profile, window, kBars, 1);
        profile.SetLBC(window.TimeAxis.GetItem(kBars - 300));
        const int n = window.TimeAxis.Count();
        positions.resize(static_cast<std::size_t>(n + 3));
        for (int i = 0; i < n + 3; ++i) {
            TBarPositions& b = positions[static_cast<std::size_t>(i)];
            ClearBarPositions(b);
            ChartSetObliquity(b, 1.0 + i * OneDayT);
            b.Lon[SlotSun] = DoubleToReal48(AngleMod(360, i * 0.9856));
        }
        setup.Series = &series;
        setup.Profile = &profile;
        setup.Window = &window;
        setup.Settings.MinOccurrence = 0;
        setup.Events.Contexts = [this](int Bar, const std::function<void(const EvaluationContext&)>& Use) {
            const auto i = static_cast<std::size_t>(Bar) + 1;
            const EvaluationContext c{positions[i - 1],
                                      positions[i],
                                      positions[i + 1],
                                      positions[i + 2],
                                      natal,
                                      natal,
                                      natal,
                                      natal,
                                      1.0,
                                      1.0,
                                      positions[i].T,
                                      natal.T,
                                      0,
                                      false,
                                      false,
                                      40.7,
                                      -74.0,
                                      nullptr};
            Use(c);
        };
        setup.Events.PrepareEvents = [](const TEvList&) {};
        // "Current Model": 50 weekday inputs, read back from the file the run's window writes.
        for (int k = 0; k < 50; ++k) {
            TEventDef d;
            d._T = EventKind::Calendar;
            d.Calendar.DAY1 = 0;
            d.Calendar.DAY2 = MakeByteSet({1 + k % 7, 1 + (k * 3 + 1) % 7});
            window.InputEvents.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
        }
        window.InputEvents.SaveToFile(ProgramPath(ProgramFolder() + "Qv_Inp_1$.SSS").string(), "");
        TOutputDefinition up;
        up.CriticalChange = 0.01;
        up.FullName = "rise";
        info.Outputs.push_back(
            std::make_unique<TStockEventStruct>(series.TimeSet, up, window.TimeAxis.Count()));
        for (int m = 0; m < 4; ++m) {
            TBT_Model_Info model;
            model.Name = CurrentModelName; // inputs evaluated once a model
            model.IntervalKind = 1;
            model.Bars = model.ContinueBars = 500;
            model.TrainLength = model.ContinueLength = 3000;
            model.Hidden = 32;
            info.Models.push_back(model);
        }
        TBT_Test_Info c;
        c.Kind = btCorrelation;
        c.Horizon = 20;
        TBT_Test_Info d = c;
        d.Kind = btCoincidenceClose;
        info.Criteria = {c, d};
        info.IncrementLBCTimes = 10;
        info.IncrementShift = 20;
        info.NormalizeLBC = 0;
        info.GeneralOptions.ResultRedraws = 1;
        setup.Info = &info;
    }
};

World& TheWorld()
{
    static World w;
    return w;
}

// The run's setup, as the window makes it for each run: its units share the inputs' values.
class Host : public TBackTestHost
{
public:
    Host() : setup_(TheWorld().setup) { setup_.SharedInputs = std::make_shared<TNNSharedInputs>(); }
    std::unique_ptr<TBackTestUnit> CreateUnit(int Model, std::uint32_t Seed) override
    {
        return std::make_unique<TNNBackTestUnit>(setup_, Model, Seed);
    }
    std::filesystem::path ReportsFolder() override { return std::filesystem::temp_directory_path(); }

private:
    TNNBackTestSetup setup_;
};

void BM_BackTestRun(benchmark::State& State)
{
    World& w = TheWorld();
    for (auto _ : State) {
        SetRandSeed(7);
        Host host;
        TBackTestRunOptions options;
        options.Parts = static_cast<int>(State.range(0));
        TBackTestRun run(w.info, host, options);
        run.Run(false);
        benchmark::DoNotOptimize(w.info.Values(0, 0, 0, 0, 0));
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "quorvane_bench_backtest" / "run.bt";
    std::string message;
    if (w.info.SaveToFile(file.string(), true, message)) {
        std::ifstream in(std::filesystem::path(file).replace_extension(".bt_dat"), std::ios::binary);
        std::uint32_t hash = 2166136261u; // FNV-1a
        for (char c; in.get(c);)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        State.counters["results"] = hash;
    }
}
BENCHMARK(BM_BackTestRun)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_BareStep(benchmark::State& State)
{
    World& w = TheWorld();
    w.info.AllocateResults();
    TNNBackTestUnit unit(w.setup, 0, 11);
    unit.SetRegime(1, 500, 1e10);
    unit.MoveLBC(unit.LBCIndex(), std::max(0, unit.LBCIndex() - 500));
    unit.LoadInputs(false);
    std::atomic<bool> stop{false};
    unit.EvaluateInputs(stop);
    for (auto _ : State) {
        unit.Randomize();
        unit.Train(3000, stop);
        TBackTestStepScore score;
        unit.Score(w.info, 0, 0, score);
        benchmark::DoNotOptimize(score.Text);
    }
}
BENCHMARK(BM_BareStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// One unit's inputs computed at its LBC (each model's first step).
void BM_InputEvaluation(benchmark::State& State)
{
    World& w = TheWorld();
    TNNBackTestUnit unit(w.setup, 0, 11);
    const int parts = static_cast<int>(State.range(0));
    unit.SetPassParts(parts, parts);
    unit.LoadInputs(false);
    std::atomic<bool> stop{false};
    for (auto _ : State)
        unit.EvaluateInputs(stop);
}
BENCHMARK(BM_InputEvaluation)->Arg(1)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The inputs file goes to a program folder of the benchmark's own.
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "quorvane_bench_backtest";
    std::filesystem::create_directories(home);
    setenv("QUORVANE_HOME", home.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
