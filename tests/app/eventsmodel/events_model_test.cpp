// The events model's rules: graded models and the diagram styles, the curve the main chart shows, the
// clipboard and key-chart formulas, the 0..1 scaling, and the events page's layout and rows.
#include "app/eventsmodel/events_model.hpp"
#include "app/eventsmodel/events_page_painter.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/series/events_weight_array.hpp"
#include "events/lists/events_list.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Kind 2 (an aspect): a state over its orb is graded, its instantaneous form is on/off.
qv::TEventDef Aspect(bool Instant)
{
    qv::TEventDef d;
    d._T = 2;
    d._CM = Instant ? 1 : 0;
    return d;
}

TEST(EventsModelRules, GradedModelsDecideTheDiagramStyles)
{
    testsupport::SettingGuard<std::uint8_t> style(qv::DiagramStyle);
    struct Case
    {
        std::vector<bool> Instants;
        std::string Formula;
        bool Graded;
    };
    const std::vector<Case> cases = {
        {{true, true}, "L1+L2", false}, // on/off events only
        {{true, false}, "L1+L2", true}, // one graded event
        {{true, false}, "L1", false},   // the formula is the on/off event L1 alone
        {{false, true}, "L1", true},    // L1 itself graded
        {{}, "L1", false},              // no events
    };
    for (const Case& c : cases) {
        qv::TEventsList list;
        for (bool instant : c.Instants)
            list.AddEvent(Aspect(instant), true);
        EXPECT_EQ(qv::EventsModelHasGradedValues(list, c.Formula), c.Graded) << c.Formula;
        // "as Diagram" gives the diagram styles 2 and 3 ("Colored") only to a graded model.
        qv::TEventsPageView view;
        view.EventsList = &list;
        view.EditorFormula = c.Formula;
        view.AsDiagram = true;
        for (bool colored : {false, true}) {
            view.Colored = colored;
            qv::ApplyEventsDiagramStyle(view);
            EXPECT_EQ(qv::DiagramStyle, (c.Graded ? 2 : 0) + (colored ? 1 : 0)) << c.Formula;
        }
    }
}

TEST(EventsModelRules, MainChartCurveFollowsTheItemBoxExceptForOneEventAlone)
{
    EXPECT_EQ(qv::MainChartEventsCurve(0, 4, "L1+L2"), 301);
    EXPECT_EQ(qv::MainChartEventsCurve(-1, 4, "L1"), 301);
    EXPECT_EQ(qv::MainChartEventsCurve(3, 4, "L1"), 2);
    EXPECT_EQ(qv::MainChartEventsCurve(0, 1, "L1"), 0);
    EXPECT_EQ(qv::MainChartEventsCurve(0, 1, "L1*2"), 301);
}

TEST(EventsModelRules, ClipboardAdoptionFormula)
{
    EXPECT_EQ(qv::ClipboardAdoptionFormula({1, 2, 1}), "L1-L2+L3");
    EXPECT_EQ(qv::ClipboardAdoptionFormula({2, 1}), "-L1+L2");
    EXPECT_EQ(qv::ClipboardAdoptionFormula({0, 3, 7}), "L1");
    EXPECT_EQ(qv::ClipboardAdoptionFormula({}), "L1");
    EXPECT_EQ(qv::ClipboardAdoptionFormula({0, 1}), "L2");
}

TEST(EventsModelRules, KeyChartFormulaGroupsItemsIntoCharts)
{
    int taken = 0;
    EXPECT_EQ(qv::KeyChartFormula({0, 0, 1, 1, 0}, 0, taken),
              "CHART1=+L1+L2;  CHART2=+L3+L4;  CHART3=+L5;    "
              "FILTER(CHART1,1,1000)+FILTER(CHART2,1,1000)+FILTER(CHART3,1,1000)");
    EXPECT_EQ(taken, 5);
    EXPECT_EQ(qv::KeyChartFormula({0, 0, 1, 1, 0}, 1, taken),
              "CHART1=+L1+L2;  CHART2=+L3+L4;  CHART3=+L5;    "
              "FILTER(CHART1,1,1000)*FILTER(CHART2,1,1000)*FILTER(CHART3,1,1000)");
    // 350 items: L1..L299 are taken, the rest ignored.
    const std::string formula = qv::KeyChartFormula(std::vector<std::uint8_t>(350, 4), 0, taken);
    EXPECT_EQ(taken, 299);
    EXPECT_NE(formula.find("+L299;"), std::string::npos);
    EXPECT_EQ(formula.find("L300"), std::string::npos);
}

TEST(EventsModelRules, CurveToUnitScale)
{
    qv::TEventsWeightArray curve;
    curve.SetSize(4);
    auto values = [&](std::vector<float> v) {
        for (std::size_t i = 0; i < v.size(); ++i)
            curve.Values[i + 1] = v[i];
        std::vector<float> out;
        qv::CurveToUnitScale(curve, 4, out);
        return std::vector<float>(out.begin() + 1, out.end());
    };
    const auto E = static_cast<float>(qv::EmptyValue);
    EXPECT_EQ(values({3, 3, 3, 3}), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(values({E, E, E, E}), (std::vector<float>{E, E, E, E}));
    EXPECT_EQ(values({-2, E, 0, 2}), (std::vector<float>{0, E, 0.5f, 1}));
}

TEST(EventsPageLayout, TimeStripAtMost150PixelsAndTheScaleColumnBesideTheArea)
{
    // 1000 x 1000, the time axis 20 % (200 pixels), the scale column 90 thousandths on the left.
    const qv::EventsPageLayout l = qv::LayoutEventsPage({0, 0, 1000, 1000}, 20, 90, 0);
    EXPECT_EQ(l.TimeStrip.Bottom - l.TimeStrip.Top, 150);
    EXPECT_EQ(l.TimeStrip.Bottom, 1000);
    EXPECT_EQ(l.EventsArea.Bottom, l.TimeStrip.Top - 1);
    EXPECT_EQ(l.ScaleColumn.Bottom, l.TimeStrip.Top);
    EXPECT_EQ(l.EventsArea.Left, l.ScaleColumn.Right);
    EXPECT_EQ(l.EventsArea.Right, 1000);
    // On the right and a short strip (10 % of 600 = 60 pixels): kept.
    const qv::EventsPageLayout r = qv::LayoutEventsPage({0, 0, 1000, 600}, 10, 90, 1);
    EXPECT_EQ(r.TimeStrip.Bottom - r.TimeStrip.Top, 60);
    EXPECT_EQ(r.EventsArea.Right, r.ScaleColumn.Left);
    EXPECT_EQ(r.EventsArea.Left, 0);
}

TEST(EventsPageLayout, RowsOfTheSummaryAndTheStrips)
{
    struct Case
    {
        int Events;
        bool AllItems, PriceChart;
        int Summary, Rows;
    };
    for (const Case& c : std::vector<Case>{{4, true, true, 2, 6},
                                           {10, true, true, 6, 16},
                                           {4, false, false, 2, 2},
                                           {10, false, false, 6, 6},
                                           {5, true, false, 3, 8}}) {
        const qv::EventStripRows rows = qv::CountEventStripRows(c.Events, c.AllItems, true, c.PriceChart);
        EXPECT_EQ(rows.SummaryRows, c.Summary) << c.Events;
        EXPECT_EQ(rows.Rows, c.Rows) << c.Events;
    }
    EXPECT_EQ(qv::CountEventStripRows(4, false, false, false).Rows, 0);
}

} // namespace
