// The main chart at 1920 x 1080 into an image: 1,000,000 grid bars, 1,000,000 daily price bars and
// ten event curves (plain bars, coloured bars and diagrams) in the main panel, with the curves
// drawn by the curve drawing (crowded pixel columns merged) against the same curves drawn bar by
// bar as their styles are defined.
#include "app/mainchart/main_chart.hpp"

#include "app/strategy/strategy_table.hpp"
#include "core/base/delphi_math.hpp"
#include "core/drawing/gradient_bar_painter.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "main_chart_series.hpp"
#include "offscreen_application.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Bars = 1'000'000;
constexpr int Curves = 10;

void EnsureApplication()
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_main_chart");
}

qv::TFindDynamic& Series()
{
    static std::unique_ptr<qv::TFindDynamic> fd = [] {
        auto f = bench::MainChartSeries(Bars);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> value(-1, 1);
        for (int c = 0; c < Curves; ++c) {
            qv::TEventsWeightArray& curve = f->Curves[static_cast<std::size_t>(c)];
            curve.SetSize(Bars);
            curve.Definition._CM = 0;
            curve.Definition._T = c % 3 == 2 ? 2 : 0; // a graded value for the diagrams
            const int run = 20 + 13 * c;
            for (int i = 1; i <= Bars; ++i)
                curve.Values[static_cast<std::size_t>(i)] = (i / run) % 3 == 0 ? 0.0f : value(rng);
            curve.UpdateRange();
        }
        return f;
    }();
    return *fd;
}

// Curve c bar by bar in the style of its number, as the styles are defined.
void BarByBar(const qv::TEventsWeightArray& c, platform::Canvas& k, const qv::TRect& r, int Style)
{
    const int n = qv::GlobalBarCount;
    const int H = static_cast<int>(qv::Round(0.98 * (r.Bottom - r.Top))), B = r.Bottom;
    auto x = [&](double i) { return qv::ValueToPixel(r.Left, r.Right, 1, n, i); };
    auto on = [](double v) { return v != 0 && v != qv::EmptyValue; };
    const auto& v = c.Values;
    k.pen.Color = platform::clGreen;
    k.brush.Color = platform::clGreen;
    if (Style == 0) {
        for (int i = 1; i < n; ++i) {
            const double a = v[i], b = v[i + 1];
            int x1 = 0, x2 = 0;
            if (on(a) && on(b))
                x1 = x(i), x2 = x(i + 1);
            else if (a != 0 && b == 0)
                x1 = x(i), x2 = x(i + 0.5);
            else if (a == 0 && b != 0)
                x1 = x(i + 0.5), x2 = x(i + 1);
            else
                continue;
            if (x1 == x2) {
                k.MoveTo(x1, B - H);
                k.LineTo(x1, B);
            } else {
                k.Rectangle(x1, B - H, x2, B);
            }
        }
    } else if (Style == 1) {
        double lo = 1e18, hi = -1e18;
        for (int i = 1; i <= n; ++i)
            lo = std::min<double>(lo, v[i]), hi = std::max<double>(hi, v[i]);
        qv::TGradientBarPainter g;
        g.Init(1, n, lo, hi, 0, {r.Left, B - H, r.Right, B}, &k, platform::clGreen, 0xC0C0C0,
               platform::clGreen, 0xC0C0C0, qv::WeightCurveGradientSteps(n));
        for (int i = 1; i < n; ++i) {
            if (on(v[i]) && on(v[i + 1]))
                g.DrawBar(i, 0, v[i], 100);
            else if (v[i] != 0 && v[i + 1] == 0)
                g.DrawBarDirected(i, 1, v[i]);
            else if (v[i] == 0 && v[i + 1] != 0)
                g.DrawBarDirected(i, -1, v[i]);
        }
    } else {
        for (int i = 1; i < n; ++i) {
            if (v[i] == 0 && v[i + 1] == 0) continue;
            k.MoveTo(x(i), qv::ValueToPixel(B, B - H, c.Minimum, c.Maximum, v[i]));
            k.LineTo(x(i + 1), qv::ValueToPixel(B, B - H, c.Minimum, c.Maximum, v[i + 1]));
        }
    }
}

// The events model's place in the main panel: the ten curves in bands of their own.
void InstallCurves(qv::TFindDynamic& fd, bool Merged)
{
    qv::MainChartHooks().DrawEventsModel = [&fd, Merged](platform::Canvas& Canvas, const qv::TRect& R,
                                                         const qv::TMainChartView&) {
        const int h = (R.Bottom - R.Top) / Curves;
        for (int c = 0; c < Curves; ++c) {
            const qv::TRect band{R.Left, R.Top + c * h, R.Right, R.Top + (c + 1) * h};
            const int style = c % 3;
            const auto& curve = fd.Curves[static_cast<std::size_t>(c)];
            if (Merged)
                qv::DrawWeightCurveRange(curve, false, Canvas, band, nullptr, platform::clGreen,
                                         platform::clBlack, platform::clWhite, platform::clBlack, 1, Bars,
                                         fd.TMin, fd.TMax, false, true, style);
            else
                BarByBar(curve, Canvas, band, style);
        }
    };
}

// Twenty strategy curves over every grid bar (a random walk each, one on the price scale), drawn as the
// "Trader's Strategy" window draws its ticked elements on the main chart.
void InstallStrategyCurves(qv::TFindDynamic& fd)
{
    qv::TStrategyTable& table = qv::ProgramStrategyTable();
    if (!table.Element(1)) {
        std::mt19937 rng(9);
        std::normal_distribution<float> step(0, 1);
        for (int k = 1; k <= 20; ++k) {
            std::vector<float> values(static_cast<std::size_t>(Bars));
            float v = 0;
            for (float& x : values)
                x = v += step(rng);
            auto e = qv::TCurveElement::CreateFromCurve(&fd, values, "curve " + std::to_string(k),
                                                        k == 1 ? 3 : -1);
            e->Color = platform::clRed;
            e->Width = 1;
            table.SetElement(k, std::move(e));
        }
    }
    qv::MainChartHooks().ExtendRanges = [](qv::TMainChartView& View) {
        qv::StrategyCurvesRange(*View.FindDynamic, 0, View.ViewTMin, View.ViewTMax);
    };
    qv::MainChartHooks().DrawStrategyCurves = [](platform::Canvas& Canvas, const qv::TRect& Rect, int,
                                                 int First, int Last) {
        for (int slot = 1; slot <= qv::StrategySlotCount; ++slot)
            if (qv::TStrategyElement* e = qv::ProgramStrategyTable().Element(slot))
                e->DrawRange(Canvas, Rect, First, Last, 0);
    };
}

void BM_MainChart(benchmark::State& state)
{
    EnsureApplication();
    qv::TFindDynamic& fd = Series();
    InstallCurves(fd, state.range(0) == 0);
    if (state.range(0) >= 2) qv::MainChartHooks().DrawEventsModel = nullptr;
    if (state.range(0) == 3) InstallStrategyCurves(fd);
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
        qv::TMainChart chart(view);
        chart.DrawMainChart(canvas, {0, 0, 1920, 1080});
        benchmark::DoNotOptimize(image.bits());
    }
    qv::MainChartHooks().DrawEventsModel = nullptr;
    qv::MainChartHooks().ExtendRanges = nullptr;
    qv::MainChartHooks().DrawStrategyCurves = nullptr;
}

} // namespace

// 0: the curve drawing, 1: the curves bar by bar, 2: the frame without the curves, 3: the frame with
// twenty strategy curves (within 1.5 times of 2).
BENCHMARK(BM_MainChart)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
