// The main chart at 1920 x 1080 into an image over 1,000,000 daily price bars with 0, 20 and 200
// chart figures: trend lines prolonged both ways, mirrored channels, Fibonacci retracements with
// their price labels and Gann fans mirrored in time and price, in turn. The figures drawn
// by the program's own painter (InstallChartFigureServices). Then single figures that cover the
// whole chart by themselves.
#include "app/mainchart/main_chart.hpp"
#include "chart/figures/primitive.hpp"
#include "chart/ui/chart_figure_services.hpp"
#include "core/settings/program_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "main_chart_series.hpp"
#include "offscreen_application.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int Bars = 1'000'000;

qv::TFindDynamic& Series()
{
    static std::unique_ptr<qv::TFindDynamic> fd = bench::MainChartSeries(Bars);
    return *fd;
}

// N figures of the four families in turn, their points spread over the whole chart.
void PlaceFigures(qv::TFindDynamic& fd, int N)
{
    qv::TTime_Set& s = fd.TimeSet;
    s.Figures.clear();
    std::mt19937 rng(11);
    double lo = 0, hi = 0;
    s.GetPriceRange(lo, hi);
    std::uniform_real_distribution<double> t(fd.TMin, fd.TMax), p(lo, hi);
    for (int i = 0; i < N; ++i) {
        static const int kinds[] = {0, 6, 2, 8};
        auto f = qv::TPrimitive::Create(kinds[i % 4], 0, s, 0);
        f->t_min = t(rng);
        f->price_min = p(rng);
        f->t_max = f->t_min + (fd.TMax - fd.TMin) * 0.05;
        f->price_max = p(rng);
        f->t_grid = t(rng);
        f->price_grid = p(rng);
        f->ClickProceessed = f->ClickCount;
        f->Trend_Line_Prolong = 0;
        f->Parallel_Line_Prolong = 0;
        f->Parallel_Line_Mirrored = true;
        f->Fib_Digits = true;
        f->Gan_Fan_Mirrored = true;
        f->Gan_Fan_Price_Mirror = true;
        if (f->Kind == 2) f->price_grid = qv::EmptyValue;
        s.Figures.push_back(std::move(f));
    }
}

void BM_ChartFigures(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_chart_figures");
    qv::InstallChartFigureServices();
    qv::TFindDynamic& fd = Series();
    PlaceFigures(fd, static_cast<int>(state.range(0)));
    qv::TPredictorProfile profile(&fd);
    profile.LBC = fd.TMin + 0.85 * (fd.TMax - fd.TMin);
    profile.TestBorder = fd.TMin + 0.9 * (fd.TMax - fd.TMin);
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        qv::TMainChartView view;
        view.FindDynamic = &fd;
        view.Profile = &profile;
        view.ViewTMin = fd.TMin;
        view.ViewTMax = fd.TMax;
        view.ViewFirstIdx = 1;
        view.ViewLastIdx = Bars;
        view.FigureEditing = true;
        qv::TMainChart chart(view);
        chart.DrawMainChart(canvas, {0, 0, 1920, 1080});
        benchmark::DoNotOptimize(image.bits());
    }
    // QUORVANE_BENCH_DUMP=<folder>: the last frame as chart_figures_<N>.png, to compare builds.
    if (const char* dump = std::getenv("QUORVANE_BENCH_DUMP"))
        image.save(QString::fromLocal8Bit(dump) + "/chart_figures_" + QString::number(state.range(0)) +
                   ".png");
    fd.TimeSet.Figures.clear();
}

// One Gann square as a new figure draws it (the inscribed circle), repeated 1000 cells to each side,
// its cells 50 pixels wide and high, over a 1920 x 1080 chart.
void BM_GannSquare(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_chart_figures");
    auto f = qv::TPrimitive::Create(14, 0, Series().TimeSet, 0);
    f->t_min = 935;
    f->t_max = 985;
    f->price_min = 515;
    f->price_max = 565;
    f->ClickProceessed = f->ClickCount;
    f->Gann_Sq_Prolong = 1000;
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        f->Draw(canvas, {0, 0, 1920, 1080}, {}, 0, 1080, 0, 1920, 0, true, 1, 0);
        benchmark::DoNotOptimize(image.bits());
    }
}

// Twenty harmonic waves with their second and third overtones over every column of a 1920 x 1080
// chart, in the three passes of a frame (both background passes draw the curves); the overtones
// solid (0) or dashed as a new figure draws them (1).
void BM_Waves(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_chart_figures");
    std::vector<std::unique_ptr<qv::TPrimitive>> waves;
    for (int i = 0; i < 20; ++i) {
        auto f = qv::TPrimitive::Create(11, 0, Series().TimeSet, 0);
        f->t_min = 10 + 7 * i;
        f->t_max = f->t_min + 40 + 5 * i;
        f->price_min = 100 + 20 * i;
        f->price_max = 500 + 25 * i;
        f->ClickProceessed = f->ClickCount;
        f->Cycle_Prolong_Back = f->Cycle_Prolong_Ahead = 1000;
        f->Cycle_Overtones = qv::TByteSet{}.set(2).set(3);
        if (state.range(0) == 0) f->Parallel_Line_Line.PenStyle = 0;
        waves.push_back(std::move(f));
    }
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        for (const int pass : {0, 3, 1})
            for (auto& f : waves)
                f->Draw(canvas, {0, 0, 1920, 1080}, {}, 0, 1080, 0, 1920, 0, false, pass, 0);
        benchmark::DoNotOptimize(image.bits());
    }
}

} // namespace

// One frame is 16 ms.
BENCHMARK(BM_GannSquare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Waves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The number of figures; 20 add at most 15 % to the frame without figures, 200 at most 100 %.
BENCHMARK(BM_ChartFigures)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
