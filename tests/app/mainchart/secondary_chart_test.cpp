// The secondary chart's view buttons, drag and band zoom, its empty chart and its line drawn over
// another rectangle.
#include "app/mainchart/secondary_chart.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using painttest::Picture;

qv::TSecondaryView WholeRange()
{
    qv::TSecondaryView v;
    v.SeriesFirst = 0;
    v.SeriesLast = 100;
    v.Maximise();
    return v;
}

TEST(SecondaryViewTest, ButtonsStayInsideTheLoadedRange)
{
    {
        qv::TSecondaryView v = WholeRange();
        v.Expand(); // both ends clamped: unchanged
        EXPECT_EQ(v.ViewLeft, 0);
        EXPECT_EQ(v.ViewRight, 100);
        v.Narrow(); // 12 % less
        EXPECT_DOUBLE_EQ(v.ViewLeft, 6);
        EXPECT_DOUBLE_EQ(v.ViewRight, 94);
    }
    {
        // The right end 0.03 w before the last moment: it stops there and the view narrows.
        qv::TSecondaryView v = WholeRange();
        v.ViewLeft = 48.5;
        v.ViewRight = 98.5;
        v.ShiftRight();
        EXPECT_DOUBLE_EQ(v.ViewLeft, 51.5);
        EXPECT_DOUBLE_EQ(v.ViewRight, 100);
        // A new end exactly at an end of the range: nothing changes.
        v.ViewLeft = 40;
        v.ViewRight = 94;
        v.Narrow(); // 94 - 3.24 is not an end; 40 + 3.24 neither
        EXPECT_DOUBLE_EQ(v.ViewRight, 94 - 0.06 * 54);
        v.ViewLeft = 47;
        v.ViewRight = 97;
        v.ShiftRight(); // 100 exactly
        EXPECT_DOUBLE_EQ(v.ViewLeft, 47);
        EXPECT_DOUBLE_EQ(v.ViewRight, 97);
    }
}

TEST(SecondaryViewTest, DragAndBand)
{
    qv::TSecondaryView v = WholeRange();
    v.ViewLeft = 20;
    v.ViewRight = 60;
    // Pressed at column 50 of 0..100 (moment 40), dragged to 60: the view moves 4 to the left.
    EXPECT_TRUE(v.DragTo(0, 100, 60, 40, 40));
    EXPECT_DOUBLE_EQ(v.ViewLeft, 16);
    EXPECT_DOUBLE_EQ(v.ViewRight, 56);
    EXPECT_FALSE(v.DragTo(0, 100, 100, 30, 40)); // would begin before the range
    EXPECT_DOUBLE_EQ(v.ViewLeft, 16);

    EXPECT_FALSE(v.BandZoom(0, 100, 30, 34)); // under 5 pixels
    EXPECT_DOUBLE_EQ(v.ViewLeft, 16);
    EXPECT_TRUE(v.BandZoom(0, 100, 75, 25)); // either direction
    EXPECT_DOUBLE_EQ(v.ViewLeft, 26);
    EXPECT_DOUBLE_EQ(v.ViewRight, 46);
}

TEST(SecondaryChartPaintTest, SilverUntilLoadedThenTheLineInItsOwnRange)
{
    gridtest::Grid g;
    g.DailyHistory({1000, 1010, 1005, 1020, 1030});
    auto& s = g->TimeSet;
    s.SlotNames[3] = "Close";
    s.Loaded = 1;
    qv::TSecondaryView v;
    v.SeriesFirst = s.FirstTime;
    v.SeriesLast = s.LastTime;
    v.Maximise();
    {
        Picture p(200, 100);
        qv::PaintSecondaryChart(p.c(), {0, 0, 200, 100}, s, false, v, platform::clRed);
        p.Finish();
        EXPECT_EQ(p.CountColor({0, 0, 200, 100}, 0xC0C0C0), 200 * 100);
    }
    {
        // Over a rectangle of another chart: scaled to its own Close range, whatever that chart shows.
        Picture p(200, 100);
        qv::DrawSecondaryLine(p.c(), {10, 10, 190, 90}, s, s.FirstTime, s.LastTime, platform::clRed);
        p.Finish();
        const qv::TRect box = p.InkBox({0, 0, 200, 100});
        EXPECT_GT(p.CountColor(box, platform::clRed), 100);
        EXPECT_GE(box.Left, 10);
        EXPECT_LE(box.Right, 191);
        EXPECT_GE(box.Top, 10);
        EXPECT_LE(box.Bottom, 91);
    }
}

} // namespace
