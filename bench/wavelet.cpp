// The wavelet diagram: the grid of 100 period rows over 20,000 bars on one part and on 8 parts (the
// grids are the same), and the painting of that grid 1,000 pixels wide (one fill per visible pixel
// run, within a 16 ms frame).
#include "models/spectrum/wavelet/wavelet_grid.hpp"
#include "models/spectrum/wavelet/wavelet_painter.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <random>

namespace {

qv::TWaveletGrid Grid(int Parts)
{
    std::mt19937 rng(2026);
    std::normal_distribution<double> step(0, 1);
    qv::TWaveletGrid g;
    double walk = 100;
    for (int k = 0; k < 20000; ++k) {
        walk += step(rng);
        g.TargetData.Add(walk + 5 * std::sin(2 * std::numbers::pi * k / 40));
    }
    g.TargetKind = qv::WaveletTargetBars;
    g.TimeFrom = 1;
    g.TimeTo = 20000;
    g.PeriodMin = 10;
    g.PeriodMax = 400;
    g.RowCount = 100;
    g.Parts = Parts;
    return g;
}

void BM_WaveletGrid(benchmark::State& state)
{
    qv::TWaveletGrid g = Grid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        g.Calculate();
        benchmark::DoNotOptimize(g.Amplitude(10000, 50));
    }
    state.SetLabel("100 rows x 20,000 bars");
}
BENCHMARK(BM_WaveletGrid)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WaveletPaint(benchmark::State& state)
{
    // The period scale's labels need the application's fonts.
    static int argc = 1;
    static char name[] = "bench_wavelet";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) static QGuiApplication app(argc, argv);
    qv::TWaveletGrid g = Grid(0);
    g.Calculate();
    QImage image(1370, 600, QImage::Format_RGB32); // a plot 1,000 pixels wide
    qv::TOrvuDoubleAndDoubleList spectrum;
    qv::WaveletPaintOptions o;
    for (auto _ : state) {
        platform::Canvas canvas(&image);
        qv::PaintWaveletDiagram(canvas, image.width(), image.height(), g, spectrum, o);
    }
    state.SetLabel("20,000 x 100 cells, 1,000 pixels wide");
}
BENCHMARK(BM_WaveletPaint)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

void BM_WaveletShownRange(benchmark::State& state)
{
    qv::TWaveletGrid g = Grid(0);
    g.Calculate();
    for (auto _ : state) {
        double lo = 0, hi = 0;
        qv::WaveletShownRange(g, false, 120, lo, hi);
        benchmark::DoNotOptimize(lo + hi);
    }
}
BENCHMARK(BM_WaveletShownRange)->Unit(benchmark::kMillisecond);

} // namespace
