// The time axis of a 1920-pixel chart into an image, over spans that choose different scales: the
// main chart's 3,833 years of daily bars (centuries), 40 years (years), two years (months), three
// months (days, with the non-trading marks), four days (hours) and three hours (minutes).
#include "astro/timeaxis/time_axis_drawing.hpp"
#include "core/time/julian_time.hpp"
#include "offscreen_application.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

constexpr double Day = qv::OneDayJC;

double SpanDays(int arg)
{
    switch (arg) {
    case 0:
        return 1.4e6;
    case 1:
        return 40 * 365.25;
    case 2:
        return 2 * 365.25;
    case 3:
        return 90;
    case 4:
        return 4;
    default:
        return 3.0 / 24;
    }
}

void BM_TimeAxis(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_time_axis");
    QImage image(1920, 60, QImage::Format_RGB32);
    const double T1 = qv::JulianCenturies1900(1950, 1, 2, 14.5);
    const double T2 = T1 + SpanDays(static_cast<int>(state.range(0))) * Day;
    const qv::TChartLook look;
    const qv::TRect rect{0, 0, 1920, 60};
    state.SetLabel("scale " + std::to_string(qv::ChooseTimeScale((T2 - T1) * 3 / 1920)));
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        qv::DrawTimeScale(nullptr, canvas, rect, T1, T2, 0, "Arial", nullptr, true, {}, look);
        benchmark::DoNotOptimize(image.bits());
    }
}

} // namespace

// The spans above, in order.
BENCHMARK(BM_TimeAxis)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
