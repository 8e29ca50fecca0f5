// The events page view at 1920 x 1080 into an image: 1,000,000 grid bars, 1,000,000 daily price bars,
// a model of ten events, each in a strip of its own, and the summary row over the price chart, in the
// three styles (plain bars, coloured bars, diagrams) with the whole grid in view and with its middle
// half, against the main chart's frame of the same history without curves.
#include "app/eventsmodel/events_page_painter.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/mainchart/main_chart.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "offscreen_application.hpp"
#include "random_price_history.hpp"

#include <QGuiApplication>
#include <QImage>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr int Bars = 1'000'000;
constexpr int Events = 10;

void EnsureApplication()
{
    bench::EnsureOffscreenApplication<QGuiApplication>("bench_events_page");
}

struct Model
{
    std::unique_ptr<qv::TFindDynamic> Series;
    qv::TEventsList List;
};

// Marks: every other event instantaneous, on at one bar in 40 + 7c, an occurrence with its text at
// each of them.
Model MakeModel(bool Marks)
{
    {
        Model out;
        qv::BarCapacity = Bars;
        qv::GlobalBarCount = 0;
        out.Series = std::make_unique<qv::TFindDynamic>();
        qv::TFindDynamic& f = *out.Series;
        bench::FillHistory(f.TimeSet, Bars, false);
        auto& s = f.TimeSet;
        s.Loaded = 1;
        s.CalcTimeBounds();
        s.CalcRanges();
        s.BuildTimeList(s.LastTime);
        f.TMin = s.FirstTime;
        f.TMax = s.LastTime;
        qv::GlobalBarCount = Bars;
        f.TableComputed = true;
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> value(-1, 1);
        for (int c = 0; c < Events; ++c) {
            qv::TEventDef d;
            d._T = c % 3 == 2 ? 2 : 0; // graded values for the diagram styles
            const bool instant = Marks && c % 2 == 1;
            d._CM = instant ? 1 : 0;
            out.List.AddEvent(d, true);
            for (int curve : {c, qv::FormulaResultCurve}) {
                qv::TEventsWeightArray& w = f.Curves[static_cast<std::size_t>(curve)];
                w.SetSize(Bars);
                w.Definition = d;
                const int run = 20 + 13 * c, every = 40 + 7 * c;
                for (int i = 1; i <= Bars; ++i) {
                    if (!instant) {
                        w.Values[static_cast<std::size_t>(i)] = (i / run) % 3 == 0 ? 0.0f : value(rng);
                        continue;
                    }
                    const bool on = i % every == 0;
                    w.Values[static_cast<std::size_t>(i)] = on ? 1.0f : 0.0f;
                    if (on)
                        w.Items.Add("L" + std::to_string(c + 1), 0,
                                    f.TMin + (f.TMax - f.TMin) * (i - 1) / (Bars - 1), 0, i, 0);
                }
                w.UpdateRange();
            }
        }
        return out;
    }
}

Model& TheModel(bool Marks)
{
    static Model lasting = MakeModel(false);
    if (!Marks) return lasting;
    static Model marks = MakeModel(true);
    return marks;
}

// Page 0: the events page with ten strips in style Style (DiagramStyle), the whole grid in view
// (Part 0) or its middle half (Part 1); page 1: the main chart's frame of the same history, no curves.
void BM_EventsPage(benchmark::State& state)
{
    EnsureApplication();
    Model& m = TheModel(state.range(3) != 0);
    qv::TFindDynamic& fd = *m.Series;
    qv::TPredictorProfile profile(&fd);
    profile.LBC = fd.TMin + 0.85 * (fd.TMax - fd.TMin);
    profile.TestBorder = fd.TMin + 0.9 * (fd.TMax - fd.TMin);
    std::array<std::string, 302> captions{};
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        if (state.range(0) == 0) {
            qv::DiagramStyle = static_cast<std::uint8_t>(state.range(1));
            const bool part = state.range(2) != 0;
            const int first = part ? Bars / 4 : 1, last = part ? Bars / 4 * 3 : Bars;
            qv::TEventsPageView view;
            view.FindDynamic = &fd;
            view.EventsList = &m.List;
            view.Profile = &profile;
            view.ViewTMin = fd.TMin + (fd.TMax - fd.TMin) * (first - 1) / (Bars - 1);
            view.ViewTMax = fd.TMin + (fd.TMax - fd.TMin) * (last - 1) / (Bars - 1);
            view.ViewFirstIdx = first;
            view.ViewLastIdx = last;
            view.EventsCalculated = 1;
            view.EventsViewMode = 2;
            view.EventCaptions = &captions;
            view.ItemIndex = 0;
            view.MarkEvents = state.range(4) != 0;
            qv::DrawEventsPage(canvas, {0, 0, 1920, 1080}, false, view);
        } else {
            qv::TMainChartView view;
            view.FindDynamic = &fd;
            view.Profile = &profile;
            view.ViewTMin = fd.TMin;
            view.ViewTMax = fd.TMax;
            view.ViewFirstIdx = 1;
            view.ViewLastIdx = Bars;
            qv::TMainChart chart(view);
            chart.DrawMainChart(canvas, {0, 0, 1920, 1080});
        }
        benchmark::DoNotOptimize(image.bits());
    }
    qv::DiagramStyle = 0;
}

// The model's selected curve (the first event's) across the main chart's price panel as plain bars
// (Mode 0), coloured bars (1) or a diagram (2), with the curve's bars placed evenly (Axis 0) or at the
// price-bar positions of their moments (Axis 1).
void BM_EventsModelCurve(benchmark::State& state)
{
    EnsureApplication();
    Model& m = TheModel(false);
    qv::TFindDynamic& fd = *m.Series;
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        qv::TEventsPageView view;
        view.FindDynamic = &fd;
        view.EventsList = &m.List;
        view.AxisMode = static_cast<int>(state.range(0));
        view.Colored = state.range(1) == 1;
        view.AsDiagram = state.range(1) == 2;
        view.ViewTMin = fd.TMin;
        view.ViewTMax = fd.TMax;
        view.ViewFirstIdx = 1;
        view.ViewLastIdx = Bars;
        view.ViewFirstBar = 1;
        view.ViewLastBar = fd.TimeSet.Count();
        view.EventsCalculated = 1;
        view.ItemIndex = 0;
        qv::DrawEventsModelCurve(canvas, {0, 0, 1920, 800}, view);
        benchmark::DoNotOptimize(image.bits());
    }
    qv::DiagramStyle = 0;
}

} // namespace

BENCHMARK(BM_EventsModelCurve)
    ->ArgNames({"Axis", "Mode"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_EventsPage)
    ->ArgNames({"Page", "Style", "Part", "Marks", "Labels"})
    ->ArgsProduct({{0}, {0, 1, 2}, {0, 1}, {0}, {0}})
    ->ArgsProduct({{0}, {0}, {0, 1}, {1}, {0, 1}})
    ->Args({1, 0, 0, 0, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
