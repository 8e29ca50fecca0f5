// The Square of Nine at 100 cycles and font 11 (40,401 cells): the build is to take at most 5 ms, the
// paint of the whole square into an image at most 100 ms, and the look-up of a mouse move (the hit
// test and the point angle) at most a microsecond.
#include "models/similarity/square9/square9.hpp"

#include "models/similarity/ui/square9/square9_window.hpp"
#include "offscreen_application.hpp"
#include "platform/canvas/canvas.hpp"

#include <QApplication>
#include <QImage>
#include <QSpinBox>
#include <benchmark/benchmark.h>

namespace {

using namespace qv;

TSq9Params Params()
{
    TSq9Params p;
    p.Cycles = 100;
    p.Font = 11;
    p.Year = 2024;
    p.Month = 1;
    p.Day = 2;
    return p;
}

int Width = 0, Height = 0;

void CellSize()
{
    if (Width) return;
    bench::EnsureOffscreenApplication<QApplication>("bench_square9");
    QImage probe(4, 4, QImage::Format_RGB32);
    platform::Canvas c(&probe);
    SetSq9CellFont(c, "Arial", 11);
    TSquareOfNine::CellSize(Params(), c, Width, Height);
}

void BM_Build(benchmark::State& state)
{
    CellSize();
    TSquareOfNine s;
    for (auto _ : state) {
        s.Build(Params(), Width, Height);
        benchmark::DoNotOptimize(s.Count);
    }
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

void BM_MouseLookUp(benchmark::State& state)
{
    CellSize();
    TSquareOfNine s;
    s.Build(Params(), Width, Height);
    int x = 0;
    for (auto _ : state) {
        x = (x + 37) % s.W;
        const auto cell = s.HitTest(x, (x * 7) % s.H, s.W, s.H);
        benchmark::DoNotOptimize(cell);
        benchmark::DoNotOptimize(s.PointAngle(x, (x * 7) % s.H));
    }
}
BENCHMARK(BM_MouseLookUp)->Unit(benchmark::kNanosecond);

void BM_Paint(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QApplication>("bench_square9");
    TWWQV_Sq9 window;
    window.SpinEdit2->setValue(100);
    window.SpinEdit1->setValue(11);
    const TSquareOfNine& s = window.Square;
    QImage image(s.W, s.H, QImage::Format_RGB32);
    for (auto _ : state) {
        platform::Canvas canvas(&image);
        window.PaintSquare(canvas, TRect{0, 0, s.W, s.H});
    }
    state.counters["cells"] = s.Count;
}
BENCHMARK(BM_Paint)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
