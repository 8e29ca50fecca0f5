// The back-testing results viewer on a large scenario: 50 model definitions x 5 outputs x 1,000 LBC
// steps x 10 criteria, every step record filled. Reported: the opening of the window (the showing
// builds the tables, the ranking page and the variance tab) and the full report of the scenario.
#include "core/time/julian_time.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/ui/btresults/bt_view_window.hpp"
#include "offscreen_application.hpp"
#include "prices/series/time_set.hpp"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

using namespace qv;

// Steps counts the moves after the starting position, so the loops over it run from 0 to Steps
// inclusive and each series has 1,001 entries.
constexpr int Models = 50, Outputs = 5, Steps = 1000, Criteria = 10;

// History is declared before Info, so it is built first and destroyed last, outliving the outputs
// constructed from it.
struct World
{
    std::unique_ptr<TTime_Set> History = std::make_unique<TTime_Set>(100000, OneDayJC);
    TBack_Testing_Info Info;

    World()
    {
        for (int i = 1; i <= 20; ++i) {
            auto* bar = History->NewBar();
            // Daily bars from 1 to 20 January 2020. Only the first four values get a price (bar 8
            // gets 100 + 8 % 7 = 101); the rest stay empty.
            bar->Time = JulianCenturies1900(2020, 1, i, 0);
            bar->Values.fill(EmptyValue);
            for (int v = 0; v < 4; ++v)
                bar->Values[static_cast<std::size_t>(v)] = 100.0 + i % 7;
        }
        for (int i = 0; i < Models; ++i) {
            TBT_Model_Info m;
            m.Name = "model" + std::to_string(i) + ".nn3";
            m.IntervalKind = 1;
            m.Bars = 300;
            m.TrainLength = 100;
            m.Hidden = 8 + i;
            Info.Models.push_back(m);
        }
        for (int j = 0; j < Outputs; ++j) {
            TOutputDefinition d;
            d.Indicator.ValueKind = 3;
            d.FullName = d.ShortName = "Output " + std::to_string(j);
            Info.Outputs.push_back(std::make_unique<TStockEventStruct>(*History, d, History->Count()));
        }
        for (int m = 0; m < Criteria; ++m) {
            TBT_Test_Info t;
            t.Kind = m;
            t.Horizon = 10;
            Info.Criteria.push_back(t);
        }
        Info.IncrementLBCTimes = Steps;
        // Must follow the lists and the step count above and precede the indexed writes below,
        // which add no elements themselves.
        Info.AllocateResults();
        unsigned seed = 12345;
        // A congruential generator with a fixed seed, so every run shows the same scenario. The
        // unsigned product wraps modulo 2^32, and the shift drops the weak low bits. The result
        // lies in -1..1 in steps of 0.001; the first call gives 1500 / 1000 - 1 = 0.5.
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<double>((seed >> 8) % 2001) / 1000.0 - 1.0;
        };
        for (int l = 0; l <= Steps; ++l) {
            // Three steps a day: step 3 falls on 2 January, and step 1,000 is 333 days and 8 hours
            // after the start.
            Info.StepMoments[static_cast<std::size_t>(l)] =
                JulianCenturies1900(2020, 1, 1, 0) + l * OneDayJC / 3;
            Info.StepTexts[static_cast<std::size_t>(l)] = "step " + std::to_string(l);
            Info.StepCloses[static_cast<std::size_t>(l)] = 100.0 + l % 13;
        }
        for (int i = 0; i < Models; ++i)
            for (int j = 0; j < Outputs; ++j)
                for (int k = 0; k < 2; ++k)
                    for (int l = 0; l <= Steps; ++l)
                        for (int m = 0; m < Criteria; ++m) {
                            const double r = next();
                            // One draw per record, shaped by criterion: 0 and 9 keep it as it is.
                            // With r = 0.5, criteria 1, 3 and 5 get 100, criteria 2, 4, 7 and 8
                            // get 75 on a 0..100 scale, and 6 gets 1; r = 0 gives 6 the value -1.
                            double v = r;
                            if (m == 1 || m == 3 || m == 5)
                                v = r > 0.3 ? 100 : (r > 0 ? 10 : (r > -0.3 ? -10 : -100));
                            if (m == 2 || m == 4 || m == 7 || m == 8) v = 50 + 50 * r;
                            if (m == 6) v = r > 0 ? 1 : -1;
                            Info.Values(i, j, k, l, m) = {v, 0.1};
                            Info.SpareValues(i, j, k, l, m) = {100 + r, EmptyValue};
                        }
        std::int32_t n = 0;
        // Runs last, once every record is filled; the count returned in n is not used here.
        Info.ScoreResults(nullptr, n, nullptr);
    }
};

World& TheWorld()
{
    // The pages the viewer writes go to a program folder of the benchmark's own.
    static const std::filesystem::path home = std::filesystem::temp_directory_path() / "bench_bt_viewer_home";
    std::filesystem::create_directories(home / "Reports");
    qputenv("QUORVANE_HOME", home.string().c_str());
    // Built on the first call only, after the environment variable is set; both benchmarks share
    // it.
    static World world;
    return world;
}

void BM_OpenViewer(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QApplication>("bench_bt_viewer");
    World& w = TheWorld();
    for (auto _ : state) {
        TWWQV_NN_BT_View view(&w.Info, nullptr);
        view.show();
        // Handles the events queued by the showing inside the timed loop. The window's destruction
        // is timed too, as it lives for one iteration.
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.DetailedGrid().RowCount);
    }
}
BENCHMARK(BM_OpenViewer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FullReport(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QApplication>("bench_bt_viewer");
    World& w = TheWorld();
    // Opened once outside the loop, so only the report writing is timed; each iteration writes to
    // the same path.
    TWWQV_NN_BT_View view(&w.Info, nullptr);
    view.show();
    const std::string file = (std::filesystem::temp_directory_path() / "bench_bt_viewer_report.htm").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(view.WriteFullReport(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_FullReport)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
