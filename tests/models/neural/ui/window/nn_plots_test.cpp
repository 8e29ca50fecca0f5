// The results panel's upper plot and the plots' mouse rules: a release within five bar positions is
// a click, a wider drag becomes the range either way round; the zone read-out; the range marker
// under the price area (the top half with volume, else three quarters) and its two red lines.
#include "../../panel/panel_fixture.hpp"
#include "models/neural/panel/nn_plots.hpp"
#include "prices/series/time_set.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

using namespace qv;
using paneltest::PanelResults;

TEST(NNPlotMouse, AReleaseWithinFiveBarsIsAClickAndAWiderDragTheRange)
{
    struct Case
    {
        int x0, x1;
        bool click;
        int first, last;
    };
    // 1000 pixels over bars 1..201: 5 pixels a bar.
    for (const Case c :
         {Case{100, 125, true, 30, 90}, Case{125, 100, true, 30, 90}, Case{100, 130, false, 21, 27},
          Case{130, 100, false, 21, 27}, Case{0, 1000, false, 1, 201}, Case{-50, 1200, false, 1, 201}}) {
        const TNNPlotRelease r = NNPlotRelease(c.x0, c.x1, 1000, 1, 201, 30, 90, 201);
        EXPECT_EQ(r.Click, c.click) << c.x0 << " " << c.x1;
        EXPECT_EQ(r.ViewFirst, c.first) << c.x0 << " " << c.x1;
        EXPECT_EQ(r.ViewLast, c.last) << c.x0 << " " << c.x1;
    }
    // The lower plot nests a drag in its own range.
    const TNNPlotRelease nested = NNPlotRelease(0, 500, 1000, 30, 90, 30, 90, 201);
    EXPECT_FALSE(nested.Click);
    EXPECT_EQ(nested.ViewFirst, 30);
    EXPECT_EQ(nested.ViewLast, 60);
}

TEST(NNPlotMouse, TheZoneReadOutAndItsTagColour)
{
    platform::TColor tag = 0;
    EXPECT_EQ(NNZoneText(10, 10, 20, tag), "  Training");
    EXPECT_EQ(tag, 0xFF0000u);
    EXPECT_EQ(NNZoneText(15, 10, 20, tag), "  Testing");
    EXPECT_EQ(tag, 0xFFu);
    EXPECT_EQ(NNZoneText(21, 10, 20, tag), " Forecasting");
    EXPECT_EQ(tag, 0xFF00FFu);
    EXPECT_EQ(NNZoneText(21, 10, 1e10, tag), "  Testing") << "no last moment";
}

TEST_F(PanelResults, TheUpperPlotMarksTheRangeUnderThePriceArea)
{
    panel_.ViewFirst = 56;
    panel_.ViewLast = 166;
    for (const bool volume : {true, false}) {
        if (volume)
            series_.TimeSet.ShownSlots.set(4);
        else
            series_.TimeSet.ShownSlots.reset(4);
        painttest::Picture p(440, 200);
        DrawNNOverviewPlot(panel_, p.c(), TRect{0, 0, 440, 200});
        p.Finish();
        const int priceBottom = volume ? 100 : 150;
        // 220 positions over 440 pixels: bar b at (b - 1) 440 / 219, rounded.
        const int x1 = 111, x2 = 332;
        EXPECT_EQ(p.At(x1 + 1, priceBottom + 8), platform::clYellow) << "the band starts yellow";
        EXPECT_NE(p.At(x1 + 1, priceBottom + 20), platform::clYellow);
        EXPECT_FALSE(p.At(x1 - 5, priceBottom + 8) == platform::clYellow);
        EXPECT_FALSE(p.At(x2 + 5, priceBottom + 8) == platform::clYellow);
        EXPECT_GT(p.CountColor(TRect{x1, 0, x1 + 1, 200}, platform::clRed), 40) << volume;
        EXPECT_GT(p.CountColor(TRect{x2, 0, x2 + 1, 200}, platform::clRed), 40) << volume;
    }
}
