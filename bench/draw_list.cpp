// Drawing 1,000,000 values of a double list into an image 2,000 pixels wide: the autoscaled
// polyline (one vertical run per pixel column plus the joins between columns), and for comparison
// the sign-coloured polyline, which sets its pen per segment and so draws every segment.
#include "core/listdrawing/double_list_drawing.hpp"
#include "platform/canvas/canvas.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <clocale>
#include <cmath>

namespace {

void EnsureApp()
{
    static int argc = 1;
    static char arg0[] = "bench";
    static char* argv[] = {arg0, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
    }
}

qv::TOrvuDoubleList Wave(int n)
{
    qv::TOrvuDoubleList l;
    for (int i = 0; i < n; ++i)
        l.Add(std::sin(i * 0.0001) * 100 + std::sin(i * 0.37) * 10 + (i % 1000 == 0 ? 1e10 : 0));
    return l;
}

void BM_DrawMillionPoints(benchmark::State& state)
{
    EnsureApp();
    const qv::TOrvuDoubleList list = Wave(1000000);
    QImage image(2000, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        qv::Draw(list, canvas, qv::TRect{0, 0, 1999, 599});
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_DrawMillionPoints)->Unit(benchmark::kMillisecond);

void BM_DrawMillionPointsSignColored(benchmark::State& state)
{
    EnsureApp();
    const qv::TOrvuDoubleList list = Wave(1000000);
    QImage image(2000, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        qv::DrawSignColored(list, canvas, qv::TRect{0, 0, 1999, 599}, platform::clRed, platform::clBlue);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_DrawMillionPointsSignColored)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
