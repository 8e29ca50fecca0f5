// The canvas calls the event curves make by the thousand, on a 1920 x 1080 RGB32 image clipped to
// one rectangle as the curve drawing clips it: one-pixel vertical LineTo (diagram columns), one-pixel
// horizontal LineTo, and one-pixel-wide FillRect slices stacked in a column in alternating colours
// (gradient bars). The pixels stay in a band of 200 rows, as one curve's band keeps them.
// state.range(0) is the length in pixels; items are pixels.
#include "offscreen_application.hpp"
#include "platform/canvas/canvas.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

struct Target
{
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
    platform::Canvas canvas{&image};
    Target() { canvas.Painter().setClipRect(QRect(0, 20, kWidth, kHeight - 40)); }
};

void BM_CanvasVerticalLineTo(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_canvas_lines");
    Target t;
    const int len = static_cast<int>(state.range(0));
    int x = 0;
    for (auto _ : state) {
        const int y = 450 + (x * 37) % 100;
        t.canvas.pen.Color = (x & 1) ? platform::clRed : platform::clNavy;
        t.canvas.MoveTo(x, y);
        t.canvas.LineTo(x, y + ((x & 2) ? len : -len));
        x = (x + 1) % kWidth;
    }
    state.SetItemsProcessed(state.iterations() * len);
}
BENCHMARK(BM_CanvasVerticalLineTo)->Arg(1)->Arg(8)->Arg(100);

void BM_CanvasHorizontalLineTo(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_canvas_lines");
    Target t;
    const int len = static_cast<int>(state.range(0));
    int y = 0;
    for (auto _ : state) {
        t.canvas.MoveTo(100, 400 + y);
        t.canvas.LineTo(100 + len, 400 + y);
        y = (y + 1) % 200;
    }
    state.SetItemsProcessed(state.iterations() * len);
}
BENCHMARK(BM_CanvasHorizontalLineTo)->Arg(8)->Arg(100);

void BM_CanvasNarrowFillRect(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_canvas_lines");
    Target t;
    const int h = static_cast<int>(state.range(0));
    int x = 0, slice = 0;
    const int slices = std::max(1, 200 / h);
    for (auto _ : state) {
        const int y = 400 + slice * h;
        t.canvas.brush.Color =
            (slice & 1) ? platform::RGBColor(40, 161, 255) : platform::RGBColor(255, 136, 133);
        t.canvas.FillRect(x, y, x + 1, y + h);
        if (++slice == slices) {
            slice = 0;
            x = (x + 1) % kWidth;
        }
    }
    state.SetItemsProcessed(state.iterations() * h);
}
BENCHMARK(BM_CanvasNarrowFillRect)->Arg(1)->Arg(8)->Arg(100);

} // namespace
