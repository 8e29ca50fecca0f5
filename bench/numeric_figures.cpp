// The numeric chart figures painted into a 1920 x 1080 image: a Fourier string of 48 harmonics
// fitted over 100,000 daily bars with 2,000 of them in view (a repaint with the kept fit, and a
// repaint after point 1 moved by a bar, which fits again); spirals of 10 and 10,000 turns; an
// advanced support/resistance figure of 100 levels with their labels.
#include "chart/figures/families/figure_painting.hpp"
#include "core/time/julian_time.hpp"
#include "offscreen_application.hpp"
#include "prices/series/time_set.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int Bars = 100'000;
constexpr double Day = qv::OneDayJC;
const double T0 = qv::JulianCenturies1900(1800, 1, 1, 0);

double T(int Bar)
{
    return T0 + (Bar - 1) * Day;
}

qv::TTime_Set& Series()
{
    static std::unique_ptr<qv::TTime_Set> s = [] {
        auto s = std::make_unique<qv::TTime_Set>(Bars, Day);
        s->OwnTimeZone.Periods.clear();
        s->DefaultOffset = 0;
        for (int b = 1; b <= Bars; ++b) {
            auto* bar = s->NewBar();
            bar->Time = T(b);
            bar->Values.fill(qv::EmptyValue);
            const double c = 1000 + 100 * std::sin(b / 37.0) + 40 * std::sin(b / 11.0) + 0.001 * b;
            for (int k = 0; k < 4; ++k)
                bar->Values[static_cast<std::size_t>(k)] = c + k;
        }
        s->Loaded = 1;
        s->CalcRanges();
        s->BuildBarTimes(T(Bars + 100));
        return s;
    }();
    return *s;
}

struct Frame
{
    QImage Image{1920, 1080, QImage::Format_RGB32};
    qv::TRect Chart{0, 0, 1919, 1079};
    Frame() { Image.fill(Qt::white); }
};

// One paint of the figure (the image is filled white once, not on every paint).
void Draw(qv::TPrimitive& F, Frame& Out, double TimeFrom, double TimeTo, double Low, double High)
{
    platform::Canvas canvas(&Out.Image);
    F.Draw(canvas, Out.Chart, {}, Low, High, TimeFrom, TimeTo, 0, true, 1, 0);
}

std::unique_ptr<qv::TPrimitive> FourierString()
{
    auto f = qv::TPrimitive::Create(16, 0, Series(), 0);
    f->Primitive1617_Val1 = 48;
    f->Primitive1617_Val4 = 3;
    f->t_min = T(1);
    f->t_max = T(Bars);
    f->price_min = 900;
    f->price_max = 1100;
    f->ClickProceessed = f->ClickCount;
    return f;
}

void BM_FourierStringRepaint(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_numeric_figures");
    auto f = FourierString();
    Frame frame;
    Draw(*f, frame, T(Bars - 1999), T(Bars), 800, 1200); // the fit, kept
    for (auto _ : state)
        Draw(*f, frame, T(Bars - 1999), T(Bars), 800, 1200);
}
BENCHMARK(BM_FourierStringRepaint)->Unit(benchmark::kMillisecond);

void BM_FourierStringRefit(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_numeric_figures");
    auto f = FourierString();
    Frame frame;
    int shift = 0;
    for (auto _ : state) {
        shift = 1 - shift;
        f->t_min = T(1 + shift); // point 1 moved by a bar: fitted again
        Draw(*f, frame, T(Bars - 1999), T(Bars), 800, 1200);
    }
}
BENCHMARK(BM_FourierStringRefit)->Unit(benchmark::kMillisecond);

void BM_Spiral(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_numeric_figures");
    auto f = qv::TPrimitive::Create(26, 0, Series(), 0);
    f->Spiral_Function = 0;
    f->Spiral_Cycles = static_cast<std::int32_t>(state.range(0));
    // Times and prices as pixels: point 2 forty columns right of the centre, point 3 twenty rows up.
    f->t_min = 960;
    f->price_min = 540;
    f->t_max = 1000;
    f->price_max = 540;
    f->t_grid = 960;
    f->price_grid = 560;
    f->ClickProceessed = f->ClickCount;
    Frame frame;
    for (auto _ : state)
        Draw(*f, frame, 0, 1919, 0, 1079);
}
BENCHMARK(BM_Spiral)->Arg(10)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_AdvancedLevels(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_numeric_figures");
    auto f = qv::TPrimitive::Create(12, 0, Series(), 0);
    std::string list;
    for (int i = 0; i < 100; ++i)
        list += "L+" + std::to_string(i * 2) + (i % 7 == 0 ? ":Red:R" + std::to_string(i) : "") + ";";
    f->Advanced_Lines = list;
    f->t_min = T(Bars - 1500);
    f->t_max = T(Bars - 500);
    f->price_min = 950;
    f->price_max = 1050;
    f->ClickProceessed = f->ClickCount;
    Frame frame;
    for (auto _ : state)
        Draw(*f, frame, T(Bars - 1999), T(Bars), 800, 1200);
}
BENCHMARK(BM_AdvancedLevels)->Unit(benchmark::kMillisecond);

} // namespace
