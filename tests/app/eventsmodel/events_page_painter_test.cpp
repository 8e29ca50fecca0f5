// The events page view and the model's curve on the main chart (pixel probes): the LBC background, the
// rows of the summary and the strips, and the curve the main chart shows for one event alone; a long
// model's page worked out in parts against the page in one part.
#include "app/eventsmodel/events_model.hpp"
#include "app/eventsmodel/events_page_painter.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/mainchart/chart_areas.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/lists/events_list.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

using gridtest::Day;
using gridtest::T0;
using platform::TColor;
using testsupport::SettingGuard;

constexpr TColor Silver = 0xC0C0C0;

class EventsPagePainterTest : public ::testing::Test
{
protected:
    SettingGuard<std::uint32_t> learning_{qv::QV_LearningColor};
    SettingGuard<std::uint32_t> testing_{qv::QV_TestingColor};
    SettingGuard<std::uint32_t> result_{qv::ZUR_Result_Color};
    SettingGuard<std::int32_t> position_{qv::Screen_Proportions_Digits_Position};
    SettingGuard<std::uint8_t> style_{qv::DiagramStyle};
    gridtest::Grid g;
    qv::TPredictorProfile profile{&*g};
    qv::TEventsList list;
    std::array<std::string, 302> captions;
    qv::TEventsPageView view;

    // 21 daily bars, the whole grid in view, Events events (kind 30, subtype 0: graded) calculated,
    // their curves 1 on odd bars and 0 on even ones; the formula's curve 0 everywhere.
    void Model(int Events)
    {
        std::vector<double> closes(21, 50.0);
        g.DailyHistory(closes);
        g->TableComputed = true;
        for (int i = 0; i < Events; ++i) {
            qv::TEventDef d;
            d._T = 30;
            list.AddEvent(d, true);
        }
        for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 301}) {
            g->Curves[static_cast<std::size_t>(c)].SetSize(21);
            for (int b = 1; b <= 21; ++b)
                g->Curves[static_cast<std::size_t>(c)].Values[static_cast<std::size_t>(b)] =
                    c == 301 ? 0.0f : static_cast<float>(b % 2);
            g->Curves[static_cast<std::size_t>(c)].UpdateRange();
        }
        view.FindDynamic = &*g;
        view.EventsList = &list;
        view.Profile = &profile;
        view.ViewTMin = T0;
        view.ViewTMax = T0 + 20 * Day;
        view.ViewFirstIdx = 1;
        view.ViewLastIdx = 21;
        view.ViewFirstBar = 1;
        view.ViewLastBar = 21;
        view.EventsCalculated = 1;
        view.EventsViewMode = 2;
        view.EventCaptions = &captions;
        view.EditorFormula = "L1";
        view.ItemIndex = 0;
    }
};

TEST_F(EventsPagePainterTest, LbcAtTheViewsEndFillsTheAreaInTheLearningColour)
{
    qv::QV_LearningColor = 0x11EE11;
    qv::QV_TestingColor = 0xEE1111;
    Model(0);
    profile.SetLBC(view.ViewTMax);
    painttest::Picture p(800, 600);
    qv::DrawEventsPage(p.c(), {0, 0, 800, 600}, false, view);
    p.Finish();
    const qv::TRect a = view.EventsAreaRect;
    EXPECT_EQ(p.CountColor({a.Left, a.Top, a.Right - 2, a.Bottom}, 0xEE1111), 0);
    EXPECT_EQ(p.At(a.Left + 5, a.Top + 5), 0x11EE11u);
    EXPECT_EQ(p.At(a.Right - 5, a.Bottom - 5), 0x11EE11u);
    // Halfway: the testing colour on the right.
    profile.SetLBC(T0 + 10 * Day);
    painttest::Picture q(800, 600);
    qv::DrawEventsPage(q.c(), {0, 0, 800, 600}, false, view);
    q.Finish();
    EXPECT_EQ(q.At(a.Right - 5, a.Top + 5), 0xEE1111u);
    EXPECT_EQ(q.At(a.Left + 5, a.Top + 5), 0x11EE11u);
}

TEST_F(EventsPagePainterTest, FourEventsGiveASummaryOfTwoRowsAndFourStrips)
{
    Model(4);
    painttest::Picture p(800, 600);
    qv::DrawEventsPage(p.c(), {0, 0, 800, 600}, false, view);
    p.Finish();
    const qv::TRect a = view.EventsAreaRect;
    const double h = (a.Bottom - a.Top) / 6.0;
    // A silver line at the top of each strip, rows 2..5; the price chart is the summary row.
    for (int k = 2; k < 6; ++k)
        EXPECT_EQ(p.At(a.Left + 1, static_cast<int>(std::nearbyint(k * h)) + a.Top), Silver) << k;
    EXPECT_EQ(view.ChartRect.Top, a.Top);
    EXPECT_EQ(view.ChartRect.Bottom, static_cast<int>(std::nearbyint(2 * h)) + a.Top);
    // Each strip shows its event's colour (palette: red, blue, green, fuchsia).
    const TColor colours[] = {0x0000FF, 0xFF0000, 0x008000, 0xFF00FF};
    for (int k = 0; k < 4; ++k) {
        const int top = static_cast<int>(std::nearbyint((k + 2) * h)) + a.Top;
        EXPECT_GT(p.CountColor({a.Left, top + 2, a.Right, top + static_cast<int>(h) - 1}, colours[k]), 0)
            << k;
    }
    // Without the strips and the price chart the summary alone fills the area: no strip lines.
    view.AllItems = false;
    view.PriceChart = false;
    painttest::Picture q(800, 600);
    qv::DrawEventsPage(q.c(), {0, 0, 800, 600}, false, view);
    q.Finish();
    EXPECT_EQ(q.CountColor({a.Left, a.Top + 3, a.Left + 1, a.Bottom}, Silver), 0);
}

TEST_F(EventsPagePainterTest, MainChartShowsTheSingleEventsCurveForTheFormulaL1)
{
    qv::ZUR_Result_Color = 0x808000;
    Model(1);
    const qv::TRect r{100, 100, 700, 500};
    painttest::Picture p(800, 600);
    qv::DrawEventsModelCurve(p.c(), r, view);
    p.Finish();
    EXPECT_GT(p.CountColor(r, 0x808000), 0); // curve 0, not the formula's flat curve 301
    // With another formula the main chart shows the formula's curve: flat, so nothing in the colour.
    view.EditorFormula = "L1*1";
    painttest::Picture q(800, 600);
    qv::DrawEventsModelCurve(q.c(), r, view);
    q.Finish();
    EXPECT_EQ(q.CountColor(r, 0x808000), 0);
    // Not calculated: nothing.
    view.EditorFormula = "L1";
    view.EventsCalculated = 0;
    painttest::Picture n(800, 600);
    qv::DrawEventsModelCurve(n.c(), r, view);
    n.Finish();
    EXPECT_EQ(n.Ink(r), 0);
}

// Crowded strips are worked out in parts (the value range, the coloured bars' columns, the diagram's
// columns): the page shows the same pixels in any number of parts, in every style, with the whole grid
// in view and a part of it, with a value scale on either side.
TEST_F(EventsPagePainterTest, LongModelsPageIsTheSameInAnyNumberOfParts)
{
    constexpr int Bars = 40000;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> value(-1, 1);
    std::vector<double> closes(Bars);
    for (int i = 0; i < Bars; ++i)
        closes[static_cast<std::size_t>(i)] = 100 + 20 * std::sin(i / 700.0) + 5 * value(rng);
    g.DailyHistory(closes);
    auto& s = g->TimeSet;
    s.CalcRanges();
    s.BuildTimeList(s.LastTime);
    g->TableComputed = true;
    // Lasting events with and without graded values, one instantaneous event; slow waves with a little
    // noise (narrow columns, so that a seam would show), runs of zeros, some one bar long, and empty
    // values among the values.
    const auto wave = [&](int e, int i) {
        return static_cast<float>(0.8 * std::sin(i / (300.0 + 200 * e) + e) + 0.15 * value(rng));
    };
    const std::uint8_t kinds[] = {2, 0, 30, 0, 2};
    for (int e = 0; e < 5; ++e) {
        qv::TEventDef d;
        d._T = kinds[e];
        d._CM = e == 3 ? 1 : 0;
        list.AddEvent(d, true);
        for (int curve : {e, qv::FormulaResultCurve}) {
            qv::TEventsWeightArray& w = g->Curves[static_cast<std::size_t>(curve)];
            w.SetSize(Bars);
            w.Definition = d;
            const int run = 17 + 11 * e;
            for (int i = 1; i <= Bars; ++i)
                w.Values[static_cast<std::size_t>(i)] = (i / run) % 3 == 0 || i % 97 == 0 ? 0.0f
                                                        : i % 211 == 0 ? static_cast<float>(qv::EmptyValue)
                                                                       : wave(e, i);
            w.UpdateRange();
        }
    }
    view.FindDynamic = &*g;
    view.EventsList = &list;
    view.Profile = &profile;
    view.EventsCalculated = 1;
    view.EventsViewMode = 2;
    view.EventCaptions = &captions;
    view.ItemIndex = 0;
    profile.SetLBC(T0 + 0.8 * (Bars - 1) * Day);
    SettingGuard<int> parts{qv::CurveDrawingParts};
    const auto paint = [&](int First, int Last) {
        view.ViewFirstIdx = view.ViewFirstBar = First;
        view.ViewLastIdx = view.ViewLastBar = Last;
        view.ViewTMin = T0 + (First - 1) * Day;
        view.ViewTMax = T0 + (Last - 1) * Day;
        painttest::Picture p(900, 700);
        qv::DrawEventsPage(p.c(), {0, 0, 900, 700}, false, view);
        return p.Finish();
    };
    for (int style : {0, 1, 2})
        for (int position : {0, 1})
            for (const auto& [first, last] : {std::pair{1, Bars}, std::pair{Bars / 5, Bars / 5 * 3}}) {
                SCOPED_TRACE(testing::Message() << "style " << style << ", scale " << position << ", bars "
                                                << first << ".." << last);
                qv::DiagramStyle = static_cast<std::uint8_t>(style);
                qv::Screen_Proportions_Digits_Position = position;
                qv::CurveDrawingParts = 1;
                const QImage one = paint(first, last);
                // Each strip shows its event's colour: the comparison is not one of empty strips.
                const qv::TRect a = view.EventsAreaRect;
                const double h = (a.Bottom - a.Top) / 8.0;
                for (int e : {0, 1, 2, 4}) {
                    const int top = static_cast<int>(std::nearbyint((e + 3) * h)) + a.Top;
                    const TColor colour = list.Event(e)._C;
                    int n = 0;
                    for (int y = top + 2; y < top + static_cast<int>(h) - 1; ++y)
                        for (int x = a.Left; x < a.Right; ++x)
                            n += platform::FromQColor(one.pixelColor(x, y)) == colour;
                    EXPECT_GT(n, 0) << "strip " << e;
                }
                for (int n : {2, 7}) {
                    qv::CurveDrawingParts = n;
                    EXPECT_TRUE(paint(first, last) == one) << n << " parts";
                }
            }
}

} // namespace
