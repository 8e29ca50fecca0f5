// The planetary figures' repaints into a 1920 x 1080 image over 1,000,000 five-minute price bars
// (1950 to 1984), the planetary-time object reading a metrics file of ten bodies whose angles
// grow at their own rates with a slow wobble:
// - equidistant lines of the Sun (anchors ten days apart, MaxLines 300) over views of 1 and 50 years;
// - 600 time-interval bars over the whole history (also with the bars changed before every frame);
// - the multi-planetary fan of ten bodies, H = 10 (190 lines), over the last 2,000 bars and over all;
// - a planetary chart slice of the Moon over 30 years of daily bars (its returns searched over 1500
//   turns either way), three slices in rows;
// - "2D Time-Price equidistant cycles" of the Sun with 4 radii over all 1,000,000 bars in view.
// Each figure is painted as the chart paints it: the background pass, then the foreground pass.
#include "astro/planetarytime/planetary_metric.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/families/figure_painting.hpp"
#include "chart/figures/primitive.hpp"
#include "core/lists/byte_set.hpp"
#include "offscreen_application.hpp"
#include "random_price_history.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

constexpr int Bars = 1'000'000;
constexpr double Day = qv::OneDayJC;

qv::TTime_Set& History()
{
    static std::unique_ptr<qv::TTime_Set> s = [] {
        auto h = bench::History(Bars, true);
        h->Loaded = 1;
        h->CalcTimeBounds();
        h->CalcRanges();
        h->BuildBarTimes(h->Bar(h->Count())->Time);
        return h;
    }();
    return *s;
}

// Degrees a metrics step (half a day) of the ten bodies, roughly their mean motions.
constexpr double Rates[10] = {0.5, 6.6, 0.7, 0.6, 0.26, 0.04, 0.017, 0.006, 0.003, 0.002};

// The folder of the metrics file, removed at the end of the run (the object reads it as it goes).
struct TMetricsFolder
{
    std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("bench_planetary_figures_" + std::to_string(getpid()));
    TMetricsFolder() { std::filesystem::create_directories(Path); }
    ~TMetricsFolder() { std::filesystem::remove_all(Path); }
};

qv::TPlanetary_T& Planetary()
{
    static TMetricsFolder metrics;
    static std::unique_ptr<qv::TPlanetary_T> time = [] {
        const std::filesystem::path& folder = metrics.Path;
        std::string data(10 * qv::MetricRecordSize, '\0');
        for (int b = 0; b < 10; ++b) {
            qv::TPlanetaryMetric m;
            m.Body1 = m.Body2 = b;
            m.Kind = 0;
            m.PeriodDays = 365.25;
            m.Angle[0] = 0;
            for (int k = 1; k < qv::MetricAngleCount; ++k)
                m.Angle[static_cast<std::size_t>(k)] =
                    Rates[b] * (k - 1) + 3 * std::sin(0.01 * (b + 1) * (k - 1));
            qv::EncodePlanetaryMetric(m, reinterpret_cast<std::uint8_t*>(data.data()) +
                                             static_cast<std::size_t>(b) * qv::MetricRecordSize);
        }
        std::ofstream(folder / "Metrics_qv_v7.dat", std::ios::binary)
            .write(data.data(), static_cast<std::streamsize>(data.size()));
        return std::make_unique<qv::TPlanetary_T>(folder);
    }();
    return *time;
}

struct TFrame
{
    QImage image{1920, 1080, QImage::Format_RGB32};
    double PriceLow = 0, PriceHigh = 0;
    TFrame() { History().GetPriceRange(PriceLow, PriceHigh); }
    qv::TFigurePaint Paint(platform::Canvas& C, double From, double To, int Pass) const
    {
        qv::TFigurePaint p;
        p.Canvas = &C;
        p.ChartRect = {0, 0, 1920, 1080};
        p.PriceLow = PriceLow;
        p.PriceHigh = PriceHigh;
        p.TimeFrom = From;
        p.TimeTo = To;
        p.Pass = Pass;
        p.EditMode = true;
        p.Complete = true;
        return p;
    }
};

template <typename Draw>
void Repaint(benchmark::State& state, qv::TPrimitive& F, double From, double To, Draw&& draw)
{
    TFrame frame;
    qv::TPlanetary_T& time = Planetary();
    for (auto _ : state) {
        frame.image.fill(Qt::white);
        platform::Canvas canvas(&frame.image);
        for (int pass : {0, 1})
            draw(F, frame.Paint(canvas, From, To, pass), &time);
        benchmark::DoNotOptimize(frame.image.bits());
    }
    long ink = 0;
    for (int y = 0; y < frame.image.height(); ++y)
        for (int x = 0; x < frame.image.width(); ++x)
            if (frame.image.pixel(x, y) != qRgb(255, 255, 255)) ++ink;
    state.counters["ink"] = static_cast<double>(ink); // pixels drawn
}

void BM_EquidistantLines(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_planetary_figures");
    qv::TTime_Set& s = History();
    const double last = s.Bar(s.Count())->Time,
                 from = last - static_cast<double>(state.range(0)) * 365.25 * Day;
    auto f = qv::TPrimitive::Create(13, 0, s, 0);
    f->Pl_Time_Lines_Obj1 = f->Pl_Time_Lines_Obj2 = 0;
    f->Pl_Time_Lines_Zod = 0;
    f->Pl_Time_Lines_MaxLines1 = 300;
    f->t_min = last - 200 * Day;
    f->t_max = f->t_min + 10 * Day;
    f->price_min = f->price_max = s.Bar(s.Count())->Values[3];
    f->ClickProceessed = f->ClickCount;
    Repaint(state, *f, from, last, qv::DrawPlanetaryLines);
    state.counters["lines"] = static_cast<double>(f->Line_Times.size());
}

void BM_IntervalBars(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_planetary_figures");
    qv::TTime_Set& s = History();
    const double first = s.Bar(1)->Time, last = s.Bar(s.Count())->Time;
    auto f = qv::TPrimitive::Create(13, 0, s, 101);
    f->Cycle_Kind = 101;
    f->Pl_Time_Lines_MaxLines1 = 300; // 601 boundaries
    f->t_min = (first + last) / 2;
    f->t_max = f->t_min + (last - first) / 600;
    f->price_min = f->price_max = s.Bar(s.Count() / 2)->Values[3];
    f->ClickProceessed = f->ClickCount;
    // Arg 1: the bars changed before every frame (as after a new bar), so the window statistics'
    // block summaries are made again.
    const bool changed = state.range(0) == 1;
    Repaint(state, *f, first, last, [&](qv::TPrimitive& F, const qv::TFigurePaint& P, qv::TPlanetary_T* T) {
        if (changed && P.Pass == 0) s.BarsChanged();
        qv::DrawPlanetaryBars(F, P, T);
    });
    state.counters["boundaries"] = static_cast<double>(f->Line_Times.size());
}

void BM_MultiPlanetaryFan(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_planetary_figures");
    qv::TTime_Set& s = History();
    const int inView = static_cast<int>(state.range(0));
    const int firstBar = s.Count() - inView + 1;
    const double from = s.Bar(firstBar)->Time, last = s.Bar(s.Count())->Time;
    auto f = qv::TPrimitive::Create(22, 0, s, 0);
    f->PlLines_Obj = qv::MakeByteSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    f->PlLines_H = 10;
    f->PlLines_Zod = 0;
    f->PlLines_Scale = 5;       // a tenth of price a degree
    f->t_min = from - 10 * Day; // point 1 apart from point 2, the fan from point 2 on
    f->t_max = from;
    f->price_min = f->price_max = s.Bar(firstBar)->Values[3];
    f->ClickProceessed = f->ClickCount;
    Repaint(state, *f, from, last, qv::DrawPlanetaryFans);
}

qv::TTime_Set& DailyHistory()
{
    static std::unique_ptr<qv::TTime_Set> s = [] {
        auto h = bench::History(30 * 261, false); // 30 years of weekdays
        h->Loaded = 1;
        h->CalcTimeBounds();
        h->CalcRanges();
        h->BuildBarTimes(h->Bar(h->Count())->Time);
        return h;
    }();
    return *s;
}

void BM_MoonSlice(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_planetary_figures");
    qv::TTime_Set& s = DailyHistory();
    const double last = s.Bar(s.Count())->Time;
    auto f = qv::TPrimitive::Create(21, 0, s, 0);
    f->Pl_Time_Lines_Obj1 = f->Pl_Time_Lines_Obj2 = 1;
    f->Pl_Adjusted_Chart_Amount = 3;
    f->t_min = last - 30 * Day;
    f->t_max = last;
    f->price_min = f->price_max = s.Bar(s.Count())->Values[3];
    f->ClickProceessed = f->ClickCount;
    TFrame frame;
    s.GetPriceRange(frame.PriceLow, frame.PriceHigh);
    qv::TPlanetary_T& time = Planetary();
    for (auto _ : state) {
        frame.image.fill(Qt::white);
        platform::Canvas canvas(&frame.image);
        for (int pass : {0, 1})
            qv::DrawPlanetarySliceFigure(*f, frame.Paint(canvas, last - 365 * Day, last + 30 * Day, pass),
                                         &time);
    }
    state.counters["returns"] = static_cast<double>(f->Line_Times.size());
}

void BM_EquidistantCycles(benchmark::State& state)
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_planetary_figures");
    qv::TTime_Set& s = History();
    const double first = s.Bar(1)->Time, last = s.Bar(s.Count())->Time;
    auto f = qv::TPrimitive::Create(23, 0, s, 21);
    f->Counter_Obj = f->Counter_Obj2 = 0;
    f->Counter_Vew_Harmonics = "30 60 90 120";
    f->Counter_Scale = 0.05;
    f->t_max = (first + last) / 2;
    f->price_max = s.Bar(s.Count() / 2)->Values[3];
    f->t_min = f->t_max;
    f->price_min = f->price_max;
    f->ClickProceessed = f->ClickCount;
    Repaint(state, *f, first, last, [](qv::TPrimitive& F, const qv::TFigurePaint& P, qv::TPlanetary_T* T) {
        qv::DrawMeasuringFigure(F, P, T);
    });
}

} // namespace

// A Moon slice over 30 years within the 16 ms frame.
BENCHMARK(BM_MoonSlice)->Unit(benchmark::kMillisecond);
// Within 33 ms.
BENCHMARK(BM_EquidistantCycles)->Unit(benchmark::kMillisecond);
// Years in view; each repaint within the 16 ms frame.
BENCHMARK(BM_EquidistantLines)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);
// Within the 16 ms frame.
BENCHMARK(BM_IntervalBars)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Bars in view: 2,000 within the 16 ms frame, all 1,000,000 within 100 ms.
BENCHMARK(BM_MultiPlanetaryFan)->Arg(2000)->Arg(Bars)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
