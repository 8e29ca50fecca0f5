// One mouse move over the main chart with 1,000,000 grid bars and 1,000,000 daily price bars: the
// tools' state update, the status texts, message 1351 to every window (36, as many as the program
// makes at start), the cross-hair overlay and the two read-out labels; the chart itself is not
// repainted (its invalidation does nothing here).
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/settings/bar_count.hpp"
#include "core/ui/trackingcursor/tracking_cursor.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "offscreen_application.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/tracking_overlay.hpp"
#include "random_price_history.hpp"

#include <QApplication>
#include <QLabel>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int Bars = 1'000'000;

void EnsureApplication()
{
    bench::EnsureOffscreenApplication<QApplication>("bench_chart_mouse");
}

// A window that answers the cursor message.
class Listener : public platform::Form
{
public:
    int Heard = 0;

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override { Heard += message == 1351; }
};

// The window side as the main window does it, without the chart's repaint.
class BenchHost : public qv::TChartMouseHost
{
public:
    explicit BenchHost(QWidget& Chart) : overlay_(&Chart), price_(&Chart), date_(&Chart) {}
    void ShowCursorReadouts(int X, int Y, double Price, const std::string& MomentText, bool) override
    {
        qv::CrossCursorMove(cross_, X, Y, false, false, Rect, overlay_);
        price_.setText(QString::number(Price, 'f', 2));
        price_.move(0, Y);
        date_.setText(QString::fromLatin1(MomentText.c_str()));
        date_.move(X, Rect.Bottom + 1);
    }
    void SetStatusText(int Panel, const std::string& Text) override
    {
        status_[static_cast<std::size_t>(Panel)] = Text;
    }
    std::string StatusText(int Panel) const override { return status_[static_cast<std::size_t>(Panel)]; }

    qv::TRect Rect{};

private:
    platform::TrackingOverlay overlay_;
    qv::CrossCursorState cross_;
    QLabel price_, date_;
    std::array<std::string, 6> status_;
};

void BM_MouseMove(benchmark::State& state)
{
    EnsureApplication();
    qv::BarCapacity = Bars;
    qv::GlobalBarCount = 0;
    auto fd = std::make_unique<qv::TFindDynamic>();
    auto& s = fd->TimeSet;
    bench::FillHistory(s, Bars, false);
    s.Loaded = 1;
    s.CalcTimeBounds();
    s.BuildTimeList(s.LastTime);
    fd->TMin = s.FirstTime;
    fd->TMax = s.LastTime;
    qv::GlobalBarCount = Bars; // the grid; the bar table is not needed by the tools
    fd->TableComputed = true;
    qv::TPredictorProfile profile(fd.get());
    profile.SetLBC(s.Bar(Bars * 9 / 10)->Time);
    qv::TViewedInterval view;
    qv::TIntervalsStack history;
    qv::MaximiseView(view, *fd, history);

    QWidget chart;
    chart.resize(1920, 1080);
    std::vector<std::unique_ptr<Listener>> windows;
    for (int k = 0; k < 36; ++k)
        windows.push_back(std::make_unique<Listener>());
    BenchHost host(chart);
    qv::TChartMouse mouse(host);
    auto& c = mouse.Ctx;
    c.FindDynamic = fd.get();
    c.View = &view;
    c.ViewHistory = &history;
    c.Profile = &profile;
    c.ChartRect = qv::TRect{60, 10, 1860, 1000};
    host.Rect = c.ChartRect;
    c.ViewPriceLo = c.PriceAxisLo = 0;
    c.ViewPriceHi = c.PriceAxisHi = 500;
    c.ChartHeight = 1080;
    int x = 60;
    for (auto _ : state) {
        mouse.MouseMove(0, x, 500);
        x = x >= 1860 ? 60 : x + 1;
    }
    state.counters["heard"] = windows.front()->Heard;
    benchmark::DoNotOptimize(qv::MouseMoment);
}
BENCHMARK(BM_MouseMove)->Unit(benchmark::kMicrosecond);

} // namespace
