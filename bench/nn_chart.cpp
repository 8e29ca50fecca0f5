// The neural-net panel's own chart (DrawNNChart) at 1920 x 1080: 24 ticked outputs over 100,000
// displayed daily entries, NN and linear lines, targets, the price bars and "Highlight" 5 around the
// LBC.
//   BM_NNChartColumns: the lines drawn by pixel columns (target: within the 16 ms frame).
//   BM_NNChartForwardColumns: the same by pixel columns with each line written over the ones before
//     it (the picture the held lines, written each pixel once, match).
//   BM_NNChartSegments: the same chart segment by segment (the reference the columns match).
#include "models/neural/panel/nn_chart.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "nn_panel_world.hpp"
#include "offscreen_application.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace qv;

constexpr int kBars = 100000;
constexpr int kOutputs = 24;

struct World
{
    TFindDynamic series;
    TPredictorProfile profile{&series};
    TNNPanelModel panel;
    World()
    {
        bench::NNPanelOverSineDays(series, profile, panel, kBars, 1);
        TTime_Set& s = series.TimeSet;
        s.CalcTimeBounds(); // its bounds, segments and order, as a loaded history has them
        const int n = panel.TimeAxis.Count();
        for (int k = 0; k < kOutputs; ++k) {
            TOutputDefinition d;
            d.OutKind = 2; // a line target
            d.Indicator.Kind = 0;
            d.Indicator.ValueKind = 61;
            d.FullName = "out" + std::to_string(k);
            panel.Outputs.push_back(std::make_unique<TStockEventStruct>(s, d, n));
            panel.Outputs.back()->FullName = d.FullName;
            panel.Outputs.back()->NNLineColor = 0x101010 * (k % 12) + 0x0000C0;
            panel.Outputs.back()->BBLineColor = 0x00A000 + k;
            panel.Outputs.back()->TargetLineColor = 0xA00000 + k;
        }
        panel.Outputs.resize(std::min<int>(kOutputs, NNOutputSlots));
        for (std::size_t k = 0; k < panel.Outputs.size(); ++k) {
            panel.RangeNNLine[k].Clear();
            panel.RangeLinLine[k].Clear();
            for (int i = 0; i < n; ++i) {
                panel.RangeNNLine[k].Add(0.5 + 0.4 * std::sin(i / (3.0 + static_cast<double>(k))));
                panel.RangeLinLine[k].Add(0.5 + 0.3 * std::cos(i / (4.0 + static_cast<double>(k))));
            }
        }
        profile.SetLBC(panel.TimeAxis.GetItem(90000));
        panel.LBCAxisIndex = 90000;
        panel.ViewFirst = 1;
        panel.ViewLast = kBars;
        panel.RangeFirst = 0;
        panel.RangeLast = kBars - 1;
    }
};

// With NN_CHART_DUMP set to a folder, each benchmark's last picture is saved there as a PNG file
// named after it (to compare the pictures of two builds byte for byte).
void DumpPicture(const std::string& name, const QImage& image)
{
    const char* folder = std::getenv("NN_CHART_DUMP");
    if (folder == nullptr || *folder == 0) return;
    image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

World& TheWorld()
{
    static World w;
    return w;
}

void Run(benchmark::State& state, bool bySegment, bool forward = false)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_nn_chart");
    World& w = TheWorld();
    TNNChartOptions o;
    o.ShowPriceChart = true;
    o.ShowLinear = true;
    o.Highlight = 5;
    o.SegmentBySegment = bySegment;
    o.ForwardColumns = forward;
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        platform::Canvas canvas(&image);
        DrawNNChart(w.panel, o, canvas, TRect{0, 0, 1920, 1080}, true);
    }
    DumpPicture(bySegment ? "segments" : forward ? "forward" : "columns", image);
}

void BM_NNChartColumns(benchmark::State& state)
{
    Run(state, false);
}
void BM_NNChartLinesOnly(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_nn_chart");
    World& w = TheWorld();
    TNNChartOptions o;
    o.ShowPriceChart = state.range(0) & 1;
    o.ShowTarget = state.range(0) & 2;
    o.ShowNN = state.range(0) & 4;
    o.ShowLinear = state.range(0) & 8;
    o.Highlight = 5;
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        platform::Canvas canvas(&image);
        DrawNNChart(w.panel, o, canvas, TRect{0, 0, 1920, 1080}, true);
    }
    DumpPicture("lines" + std::to_string(state.range(0)), image);
}
BENCHMARK(BM_NNChartLinesOnly)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
void BM_NNChartForwardColumns(benchmark::State& state)
{
    Run(state, false, true);
}
void BM_NNChartSegments(benchmark::State& state)
{
    Run(state, true);
}

} // namespace

BENCHMARK(BM_NNChartColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NNChartForwardColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NNChartSegments)->Unit(benchmark::kMillisecond);
