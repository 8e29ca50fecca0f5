// The price chart's painters on 1,000,000 daily bars into a chart 2,000 pixels wide: the bar pass
// (candles; above 50,000 bars in view one bar a pixel column is drawn), and the time axis of 2,000
// columns in continuous time and in the layout by position.
#include "core/drawing/chart_look.hpp"
#include "offscreen_application.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "random_price_history.hpp"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Bars = 1'000'000;
constexpr int Width = 2000;

void EnsureApplication()
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_prices_chart");
}

qv::TTime_Set& History()
{
    static std::unique_ptr<qv::TTime_Set> s = [] {
        auto h = bench::History(Bars, false);
        h->Loaded = 1;
        h->CalcTimeBounds();
        h->CalcRangesInPeriod(false, h->FirstTime, h->LastTime, 10000.0);
        h->BuildTimeList(h->LastTime);
        return h;
    }();
    return *s;
}

void BM_PaintBars(benchmark::State& state)
{
    EnsureApplication();
    qv::TTime_Set& s = History();
    s.BarStyle = static_cast<std::uint8_t>(state.range(0));
    QImage image(Width + 100, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::Canvas canvas(&image);
    const qv::TChartLook look;
    for (auto _ : state)
        qv::PaintBars(s, canvas, {0, 0, Width, 600}, {}, platform::clBlue, 0, s.FirstTime, s.LastTime, 0,
                      10000.0, look);
    state.SetItemsProcessed(state.iterations() * Bars);
}
BENCHMARK(BM_PaintBars)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TimeAxis(benchmark::State& state)
{
    EnsureApplication();
    qv::TTime_Set& s = History();
    QImage image(Width, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::Canvas canvas(&image);
    const qv::TChartLook look;
    const bool byPosition = state.range(0) == 1;
    // The last 2,000 bars (about eight years): months and years in continuous time.
    const int n = s.BarTimes.Count() - 1;
    for (auto _ : state) {
        if (byPosition)
            qv::DrawTimeScaleForBars(s, canvas, {0, 0, Width, 80}, n - 2000, n, nullptr, look);
        else
            qv::DrawTimeScale(s, canvas, {0, 0, Width, 80}, s.BarTimes.GetItem(n - 2000), s.LastTime, nullptr,
                              {}, look);
    }
}
BENCHMARK(BM_TimeAxis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
