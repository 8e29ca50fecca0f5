// The main chart at 1920 x 1080 into an image over 1,000,000 daily price bars with 0, 20 and 200
// chart figures: trend lines prolonged both ways, mirrored channels, Fibonacci retracements with
// their price labels and Gann fans mirrored in time and price, in turn. The figures drawn
// by the program's own painter (InstallChartFigureServices). Then single figures that cover the
// whole chart by themselves. Then every figure kind and sub-kind over a few years of the same bars,
// complete, grabbed (the information box) and on the bar axis.
#include "app/mainchart/main_chart.hpp"
#include "chart/figures/primitive.hpp"
#include "chart/ui/chart_figure_services.hpp"
#include "core/settings/settings_file.hpp"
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
#include <utility>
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
        if (f->Kind == qv::TFigureKind::Fibonacci) f->price_grid = qv::EmptyValue;
        s.Figures.push_back(std::move(f));
    }
}

// The chart's view of the moments From..To (grid indices 1..Last) with the figures being edited.
qv::TMainChartView EditingView(qv::TFindDynamic& fd, const qv::TPredictorProfile& profile, double From,
                               double To, int Last)
{
    qv::TMainChartView view;
    view.FindDynamic = &fd;
    view.Profile = &profile;
    view.ViewTMin = From;
    view.ViewTMax = To;
    view.ViewFirstIdx = 1;
    view.ViewLastIdx = Last;
    view.FigureEditing = true;
    return view;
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
        qv::TMainChartView view = EditingView(fd, profile, fd.TMin, fd.TMax, Bars);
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

// The kinds and their sub-kinds: every figure the chart can hold.
std::vector<std::pair<int, int>> EveryKind()
{
    std::vector<std::pair<int, int>> kinds;
    const auto add = [&kinds](int Kind, std::initializer_list<int> Subs) {
        for (const int s : Subs)
            kinds.emplace_back(Kind, s);
    };
    add(0, {0});
    add(1, {0});
    add(2, {0, 1, 2});
    for (const int k : {3, 4, 5, 6})
        add(k, {0});
    add(7, {0, 1});
    add(8, {0});
    add(9, {0, 1});
    add(10, {0, 1, 2, 3, 4, 5, 6, 7});
    add(11, {0, 1, 2, 3, 4, 5, 6, 7});
    add(12, {0});
    add(13, {0, 1, 2, 3, 100, 101, 102, 103});
    for (const int k : {14, 15})
        add(k, {0});
    add(16, {0, 1, 2});
    for (const int k : {17, 18, 19, 20, 21})
        add(k, {0});
    add(22, {0, 1});
    for (int s = 0; s <= 22; ++s)
        add(23, {s});
    for (const int k : {24, 25, 26, 27, 100})
        add(k, {0});
    return kinds;
}

// Every kind drawn alone on a chart of 1,500 bars, in edit mode: complete on the time axis (0), with
// its first point grabbed (1), and as a bar figure on the bar axis (2); the view's first 1,500 bars.
void BM_EveryFigureKind(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_chart_figures");
    qv::InstallChartFigureServices();
    qv::TFindDynamic& fd = Series();
    qv::TTime_Set& s = fd.TimeSet;
    constexpr int Shown = 1500;
    const double t0 = s.Bar(1)->Time, t1 = s.Bar(Shown)->Time;
    double lo = 1e300, hi = -1e300;
    for (int i = 1; i <= Shown; ++i) {
        lo = std::min(lo, s.Bar(i)->Values[2]);
        hi = std::max(hi, s.Bar(i)->Values[1]);
    }
    qv::TPredictorProfile profile(&fd);
    profile.LBC = t0 + 0.85 * (t1 - t0);
    profile.TestBorder = t0 + 0.9 * (t1 - t0);
    const int variant = static_cast<int>(state.range(0));
    const bool bars = variant == 2;
    const double fractions[5][2] = {{0.3, 0.4}, {0.5, 0.7}, {0.6, 0.5}, {0.7, 0.6}, {0.8, 0.45}};
    QImage image(1200, 800, QImage::Format_RGB32);
    const std::vector<std::pair<int, int>> kinds = EveryKind();
    // With a dump, each figure's section as written after its picture, and as a figure made as the
    // worksheet reader makes one writes it again after reading it.
    const char* dump = std::getenv("QUORVANE_BENCH_DUMP");
    const QString prefix = dump ? QString::fromLocal8Bit(dump) + "/every_kind_" : QString();
    std::unique_ptr<qv::TSpecIniFile> written, reread;
    if (dump) {
        const std::string v = std::to_string(variant);
        written =
            std::make_unique<qv::TSpecIniFile>((prefix + QString::fromStdString(v + ".ini")).toStdString());
        reread = std::make_unique<qv::TSpecIniFile>(
            (prefix + QString::fromStdString(v + "_reread.ini")).toStdString());
    }
    for (auto _ : state) {
        for (const auto& [kind, sub] : kinds) {
            s.Figures.clear();
            auto f = qv::TPrimitive::Create(kind, bars ? 1 : 0, s, sub);
            for (int n = 1; n <= 5; ++n) {
                const double ft = fractions[n - 1][0], fp = fractions[n - 1][1];
                *f->PointTime(n) = bars ? 1 + ft * (Shown - 1) : t0 + ft * (t1 - t0);
                *f->PointPrice(n) = lo + fp * (hi - lo);
            }
            f->ClickProceessed = f->ClickCount;
            if (variant == 1) {
                f->Drag_Price = &f->price_min;
                f->Drag_Time = &f->t_min;
            }
            s.Figures.push_back(std::move(f));
            image.fill(Qt::white);
            platform::Canvas canvas(&image);
            qv::TMainChartView view = EditingView(fd, profile, t0, t1, Shown);
            view.AxisMode = bars ? 1 : 0;
            view.ViewFirstBar = 1;
            view.ViewLastBar = Shown;
            qv::TMainChart chart(view);
            chart.DrawMainChart(canvas, {0, 0, 1200, 800});
            benchmark::DoNotOptimize(image.bits());
            // QUORVANE_BENCH_DUMP=<folder>: each picture as every_kind_<kind>_<sub>_<variant>.png.
            if (!dump) continue;
            const std::string name = std::to_string(kind) + "_" + std::to_string(sub);
            image.save(prefix + QString::fromStdString(name + "_" + std::to_string(variant) + ".png"));
            s.Figures.front()->SaveToIni(*written, name);
            auto back = qv::TPrimitive::Create(0, 0, s, 0);
            back->LoadFromIni(*written, name, true);
            back->SaveToIni(*reread, name);
        }
    }
    if (written) written->UpdateFile();
    if (reread) reread->UpdateFile();
    s.Figures.clear();
}

} // namespace

// One frame is 16 ms.
BENCHMARK(BM_GannSquare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Waves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The number of figures; 20 add at most 15 % to the frame without figures, 200 at most 100 %.
BENCHMARK(BM_ChartFigures)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryFigureKind)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
