/*
 * Checks how period ticks are collected at logarithmic positions and how they are drawn along a
 * horizontal or a vertical axis. CollectPeriodTicks fills a list with texts and pixel values,
 * which some tests read directly without painting. Others hand a list built by hand to the drawing
 * functions, or draw a whole axis and look at single pixels and inked areas. The label angle is a
 * global setting, so tests that change it take a guard first.
 */
#include "core/drawing/period_axis.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/settings/view_settings.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>

namespace {

using painttest::Picture;
using qv::TRect;

// Keeps the order of the list, which the tests compare too: ticks come in table order, not sorted
// by period, as in "10d", "7d", "5d".
std::vector<std::string> Texts(const qv::TOrvuDoubleAndStringList& items)
{
    std::vector<std::string> t;
    for (int i = 0; i < items.Count(); ++i)
        t.push_back(items.GetItem(i).Text);
    return t;
}

TEST(PeriodAxis, OneToFourHundredDaysLabelsInTableOrder)
{
    qv::TOrvuDoubleAndStringList items;
    qv::CollectPeriodTicks(items, TRect{0, 0, 800, 100}, 0, 1, 400, "", false);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"1d", "10d", "7d", "5d", "15d", "20d", "30d", "50d",
                                                      "100d", "200d", "1y"}));
    EXPECT_EQ(items.GetItem(0).Value, 0);
    // A tick's value is already a pixel: ln 10 / ln 400 is about 0.384, and 0.384 of 800 pixels
    // puts the 10-day tick near column 307.
    EXPECT_EQ(items.GetItem(1).Value, qv::ValueToPixel(0, 800, 0, 1, std::log(10.0) / std::log(400.0)));
}

TEST(PeriodAxis, DrawsEachLabelledTickAndItsSlantedLabel)
{
    // The guard must come before the assignment, so that it sees the setting as it was.
    testsupport::SettingGuard<std::int32_t> angle(qv::AxisLabelAngle);
    qv::AxisLabelAngle = 540;
    Picture p(800, 100);
    qv::DrawPeriodAxis(p.c(), TRect{0, 0, 800, 100}, 0, 1, 400, "");
    p.Finish();
    // t = min(80, 100 / 5) = 20: ticks 15 long; the axis line along the top.
    EXPECT_FALSE(p.IsWhite(400, 0));
    // Row 12 is within the 15-pixel ticks and row 16 just past them. 365.24219879 days is the
    // period behind the "1y" tick.
    for (double days : {10.0, 100.0, 200.0, 365.24219879}) {
        const int x = qv::ValueToPixel(0, 800, 0, 1, std::log(days) / std::log(400.0));
        EXPECT_FALSE(p.IsWhite(x, 12)) << days;
        EXPECT_TRUE(p.IsWhite(x, 16)) << days;
    }
    // Labels hang below the ticks, left of them (the slant ends next to the tick).
    const int x1y = qv::ValueToPixel(0, 800, 0, 1, std::log(365.24219879) / std::log(400.0));
    EXPECT_GT(p.Ink({x1y - 40, 16, x1y, 100}), 10);
    // Nothing may be inked to the right of the last tick. The area starts at row 1 to leave out
    // the axis line in row 0.
    EXPECT_EQ(p.Ink({x1y + 10, 1, 800, 100}), 0);
}

TEST(PeriodAxis, CapsAtTwentyFiveItemsAndLabelsTheFirstEleven)
{
    qv::TOrvuDoubleAndStringList items;
    // A range this wide has more ticks than the list may hold, so collecting stops at 25. Items 0
    // to 10 have labels and 11 to 24 a single blank, which still gives a tick.
    qv::CollectPeriodTicks(items, TRect{0, 0, 800, 100}, 0, 1.0 / 2000, 40000, "", false);
    ASSERT_EQ(items.Count(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(items.GetItem(i).Text == " ", i >= 11) << i;
    EXPECT_EQ(items.IndexOfText("*"), -1);

    qv::TOrvuDoubleAndStringList marked;
    // 17 items, below the cap: eleven labels, two blanks, then the "*" marks at the end. The full
    // list above has no such mark.
    qv::CollectPeriodTicks(marked, TRect{0, 0, 800, 100}, 0, 1000, 20000, "", false);
    EXPECT_EQ(Texts(marked), (std::vector<std::string>{"10y", "20y", "30y", "50y", "5y", "3y", "4y", "6y",
                                                       "7y", "8y", "9y", " ", " ", "*", "*", "*", "*"}));
}

TEST(PeriodAxis, NumbersWithSuffixAndTheLongerVerticalList)
{
    qv::TOrvuDoubleAndStringList items;
    // Kind 1 labels plain numbers followed by the suffix. The horizontal list begins at 1 even
    // though the range starts at 0.1.
    qv::CollectPeriodTicks(items, TRect{0, 0, 800, 100}, 1, 0.1, 20000, "b", false);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"1b", "3b", "5b", "10b", "15b", "20b", "30b", "50b",
                                                      "100b", "200b", "500b", " ", " ", " ", " "}));
    qv::TOrvuDoubleAndStringList vertical;
    // The vertical list also has entries below 1, so the range 0.1 to 1 gives three ticks, both
    // limits included.
    qv::CollectPeriodTicks(vertical, TRect{0, 0, 800, 100}, 1, 0.1, 1, "", true);
    EXPECT_EQ(Texts(vertical), (std::vector<std::string>{"0.1", "0.5", "1"}));
    qv::TOrvuDoubleAndStringList none;
    // A kind other than 0 and 1 leaves the list empty.
    qv::CollectPeriodTicks(none, TRect{0, 0, 800, 100}, 2, 0.1, 1, "", true);
    EXPECT_EQ(none.Count(), 0);
}

TEST(DrawTickLabels, PeriodAtTheRightEndIsNotDrawnAndMarksAreTriangles)
{
    qv::TOrvuDoubleAndStringList items;
    // The range 0 to 400 is drawn over 400 pixels, so each item's value is also its column. The
    // third item lies exactly on the right edge.
    items.Add("*", 0, 100, 0, 0, 0);
    items.Add("-", 0, 200, 0, 0, 0);
    items.Add("end", 0, 400, 0, 0, 0);
    Picture p(400, 100);
    qv::DrawTickLabels(p.c(), TRect{0, 0, 400, 100}, items, 0, 400);
    p.Finish();
    // The "*" mark is painted in two colours: yellow in row 3 and red in row 1, just below the
    // axis line.
    EXPECT_EQ(p.At(100, 3), platform::clYellow);
    EXPECT_EQ(p.At(100, 1), platform::clRed);
    // The "-" tick is half the length of a labelled one: t = min(40, 100 / 5) = 20 gives 10.
    EXPECT_FALSE(p.IsWhite(200, 7));
    EXPECT_TRUE(p.IsWhite(200, 11));
    EXPECT_EQ(p.Ink({300, 1, 400, 100}), 0);
}

TEST(DrawTickLabels, HorizontalLabelsEndAtTheTick)
{
    testsupport::SettingGuard<std::int32_t> angle(qv::AxisLabelAngle);
    qv::AxisLabelAngle = 0;
    qv::TOrvuDoubleAndStringList items;
    items.Add("Label", 0, 200, 0, 0, 0);
    Picture p(400, 100);
    qv::DrawTickLabels(p.c(), TRect{0, 0, 400, 100}, items, 0, 400);
    p.Finish();
    // h0 = Round(10 * 0.85) = 8; the label hangs 16 pixels below the axis and ends h0 left of the tick.
    // The label is written at x - w: it ends at the tick.
    const TRect box = p.InkBox({0, 1, 199, 100});
    EXPECT_GE(box.Top, 16);
    EXPECT_LE(box.Right, 201);
    // A label that stopped h0 = 8 pixels short of the tick at 200 would end at 192, so ink beyond
    // that shows that it reaches up to the tick.
    EXPECT_GT(box.Right, 192);
}

TEST(DrawTickLabelsVertical, LabelsRightAlignedBesideTheirTicks)
{
    Picture p(200, 400);
    qv::DrawPeriodAxisVertical(p.c(), TRect{0, 0, 200, 400}, 1, 1, 1000, "");
    p.Finish();
    // 1, 3, 5, ... 500 at y mapped from the log position; "1" at the bottom is on Rect.Bottom.
    const int y10 =
        qv::ValueToPixel(400, 0, 0, 200, qv::ValueToPixel(0, 200, 0, 1, std::log(10.0) / std::log(1000.0)));
    // The log position is first mapped to 0..200 and then turned upside down onto 400 rows. For 10
    // of 1000 it is one third, about 67 of 200, which lands near row 266.
    EXPECT_FALSE(p.IsWhite(198, y10));
    EXPECT_GT(p.Ink({100, y10 - 12, 190, y10 + 12}), 5);
    // The labels stay in the right half, beside their ticks. Row 0 is left out of the check.
    EXPECT_EQ(p.Ink({0, 1, 100, 400}), 0);
}

TEST(DrawTickLabelsVertical, TicksRunLeftAndLeaveTheirEndPixelOut)
{
    // Ticks from (Right, y) to (Right - 3, y) for unlabelled items and to (Right - tw, y) for labels.
    qv::TOrvuDoubleAndStringList items;
    items.Add(" ", 0, 50, 0, 0, 0);
    // The picture is 10 pixels wider than the rectangle so that column 200, where the ticks start,
    // can be read.
    Picture p(210, 200);
    qv::DrawTickLabelsVertical(p.c(), TRect{0, 0, 200, 200}, items, 0, 100);
    p.Finish();
    const int y = qv::ValueToPixel(200, 0, 0, 100, 50.0);
    // The tick runs from 200 to 197 and sets 200, 199 and 198; its end pixel 197 stays white.
    for (int x : {198, 199, 200})
        EXPECT_FALSE(p.IsWhite(x, y)) << x;
    EXPECT_TRUE(p.IsWhite(197, y));
}

} // namespace
