// The events page view at 1920 x 1080 into an image: 1,000,000 grid bars, 1,000,000 daily price bars,
// a model of ten events, each in a strip of its own, and the summary row over the price chart (the
// whole grid in view), against the main chart's frame of the same history without curves.
#include "app/eventsmodel/events_page_painter.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/mainchart/main_chart.hpp"
#include "core/settings/program_settings.hpp"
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

Model& TheModel()
{
    static Model m = [] {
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
            out.List.AddEvent(d, true);
            for (int curve : {c, qv::FormulaResultCurve}) {
                qv::TEventsWeightArray& w = f.Curves[static_cast<std::size_t>(curve)];
                w.SetSize(Bars);
                w.Definition = d;
                const int run = 20 + 13 * c;
                for (int i = 1; i <= Bars; ++i)
                    w.Values[static_cast<std::size_t>(i)] = (i / run) % 3 == 0 ? 0.0f : value(rng);
                w.UpdateRange();
            }
        }
        return out;
    }();
    return m;
}

// 0: the events page with ten strips; 1: the main chart's frame of the same history, no curves.
void BM_EventsPage(benchmark::State& state)
{
    EnsureApplication();
    Model& m = TheModel();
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
            qv::TEventsPageView view;
            view.FindDynamic = &fd;
            view.EventsList = &m.List;
            view.Profile = &profile;
            view.ViewTMin = fd.TMin;
            view.ViewTMax = fd.TMax;
            view.ViewFirstIdx = 1;
            view.ViewLastIdx = Bars;
            view.EventsCalculated = 1;
            view.EventsViewMode = 2;
            view.EventCaptions = &captions;
            view.ItemIndex = 0;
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
}

} // namespace

BENCHMARK(BM_EventsPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
