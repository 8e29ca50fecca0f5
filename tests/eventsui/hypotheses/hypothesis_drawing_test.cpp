/*
 * Paints the statistic box, the hypothesis row and the info chart into small in-memory pictures
 * and reads single pixels back. Each picture is painted, then closed with Finish, and its pixels
 * are read after that. Expected positions come from the same scale the painting uses, or from
 * HypothesisRowLayoutOf for the row's boxes. Colours keep red in the lowest byte, so 0x0000FF is
 * red and 0xFF0000 is blue.
 */
#include "eventsui/hypotheses/hypothesis_drawing.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using painttest::Picture;

// Flags and counts default to zero, so a case names just the figures that its drawing depends on.
THypothesisItem Figures(double Ratio, double Band, std::uint32_t Flags = 0, int Inside = 0, int Total = 0)
{
    THypothesisItem item;
    item.Ratio = Ratio;
    item.Band = Band;
    item.Flags = Flags;
    item.Inside = Inside;
    item.Total = Total;
    return item;
}

// A box of 202 pixels: 200 inside, so a ratio r fills 100 r pixels from x = 1.
TEST(HypothesisDrawing, StatisticBoxBarByRatioClassWithTheBandLines)
{
    const struct
    {
        double ratio;
        // State 1 expects the state 0 colour minus 0x32, taken as one whole number with borrow
        // across the bytes: 0x800000 becomes 0x7FFFCE and 0x0000FF becomes 0x0000CD.
        int state;
        platform::TColor colour;
    } cases[] = {
        {0.4, 0, 0x800000}, {0.4, 1, 0x7FFFCE}, {1.0, 0, 0xC0C0C0}, {1.0, 1, 0xC0C08E}, {0.7, 0, 0xFF0000},
        {0.7, 1, 0xFEFFCE}, {1.5, 0, 0x0000FF}, {1.5, 1, 0x0000CD}, {2.5, 0, 0x800080}, {2.5, 1, 0x80004E},
    };
    for (const auto& c : cases) {
        Picture p(220, 40);
        PaintHypothesisStatistic(Figures(c.ratio, 0.2), p.c(), {0, 0, 202, 30}, c.state);
        p.Finish();
        // The bar is full at a ratio of 2: 0.4 gives 40 pixels, 1.5 gives 150, and 2.5 is cut to
        // 200, where no white is left to look for on its right.
        const int width = static_cast<int>(200 * std::min(c.ratio / 2, 1.0));
        SCOPED_TRACE(testing::Message() << c.ratio << " state " << c.state);
        EXPECT_EQ(p.At(0, 15), platform::clBlack); // outline
        EXPECT_EQ(p.At(2, 3), c.colour);
        EXPECT_EQ(p.At(width, 3), c.colour);
        if (width < 199) {
            EXPECT_EQ(p.At(width + 2, 3), platform::clWhite);
        }
        // The lines stand at ratios 0.8 and 1.2, so at x = 81 and 121. With a ratio of 1.5 the bar
        // covers both places and they must still be green, so the lines go on top of the bar.
        EXPECT_EQ(p.At(1 + 80, 3), platform::clGreen); // (1 - 0.2) / 2 of 200
        EXPECT_EQ(p.At(1 + 120, 3), platform::clGreen);
    }
    // A ratio of 0 leaves the box white; a band of 3 puts its lines at the box's two ends.
    Picture p(220, 40);
    // Unlimited, the lines would fall at (1 - 3) / 2 and (1 + 3) / 2 of the width, far outside the
    // box. The right one lands on x = 201, the outline's own column.
    PaintHypothesisStatistic(Figures(0, 3), p.c(), {0, 0, 202, 30}, 0);
    p.Finish();
    EXPECT_EQ(p.At(40, 3), platform::clWhite);
    EXPECT_EQ(p.At(1, 3), platform::clGreen);
    EXPECT_EQ(p.At(201, 3), platform::clGreen);
}

TEST(HypothesisDrawing, RowShowsStatBoxAndSpecialSquareOnlyWhenTested)
{
    const TRect row{0, 0, 600, 32};
    const HypothesisRowLayout l = HypothesisRowLayoutOf(row);
    const struct
    {
        THypothesisItem item;
        // False overrules the item: the third case has both flags and full figures, yet expects
        // neither box nor square.
        bool tested;
        platform::TColor stat; // white: no "Stat" box
        bool special;
    } cases[] = {
        {Figures(2.5, 0.15, HypothesisSignificant, 250, 500), true, 0x0000FF, false},
        {Figures(0.5, 0.15, HypothesisSignificant | HypothesisSpecial, 130, 500), true, 0xFF0000, true},
        {Figures(2.5, 0.15, HypothesisSignificant | HypothesisSpecial, 250, 500), false, platform::clWhite,
         false},
    };
    for (const auto& c : cases) {
        Picture p(620, 40);
        DrawHypothesisRow(p.c(), row, c.item, "", false, c.tested);
        p.Finish();
        EXPECT_EQ(p.At(l.Stat.Left + 2, l.Stat.Top + 2), c.stat);
        // The left edge at half height tells a drawn box from an empty place, since an unselected
        // row is white there.
        EXPECT_EQ(p.At(l.Stat.Left, (l.Stat.Top + l.Stat.Bottom) / 2),
                  c.tested && c.stat != platform::clWhite ? platform::clBlack : platform::clWhite);
        EXPECT_EQ(p.At(l.Special.Left + 2, l.Special.Top + 2), c.special ? 0xFF0000 : platform::clWhite);
        // The square is blue inside with a yellow outline; the next check finds yellow inside it
        // too, so the fill alone would not pass.
        EXPECT_EQ(p.At(l.Special.Left, l.Special.Top + 3), c.special ? 0x00FFFF : platform::clWhite);
        EXPECT_EQ(p.At(l.Special.Left + 6, l.Special.Top + 10), c.special ? 0x00FFFF : platform::clWhite);
    }
    // Selected rows are silver; marked rows draw their glyph in red, unmarked in blue.
    for (const std::uint8_t marked : {0, 1}) {
        Picture p(620, 40);
        THypothesisItem item = Figures(1, 0);
        item.Marked = marked;
        DrawHypothesisRow(p.c(), row, item, "", true, false);
        p.Finish();
        EXPECT_EQ(p.At(590, 30), 0xC0C0C0);
        int reddish = 0, bluish = 0; // the glyph's pixels, smoothed at its edges
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 30; ++x) {
                const platform::TColor c = p.At(x, y);
                // Silver has 192 in both red and blue, so the two limits count no background pixel
                // for either side, and half-blended edge pixels may drop out as well.
                if (platform::RedOf(c) > 160 && platform::BlueOf(c) < 90) ++reddish;
                if (platform::BlueOf(c) > 160 && platform::RedOf(c) < 90) ++bluish;
            }
        EXPECT_GT(marked ? reddish : bluish, 0);
        // The other colour must be absent altogether, so a glyph drawn in both colours fails.
        EXPECT_EQ(marked ? bluish : reddish, 0);
    }
}

TEST(HypothesisDrawing, InfoChartRunsAndOccurrences)
{
    {
        // Bars 1..101 over 0..100: bar b at pixel b - 1.
        Picture p(120, 30);
        InfoChartData d;
        d.N = 101;
        // The second run ends at the last bar, so its fill has to reach the chart's last pixel
        // column, 99.
        d.Runs = {{11, 21}, {91, 101}};
        DrawInfoChart(p.c(), {0, 0, 100, 20}, d);
        p.Finish();
        EXPECT_EQ(p.At(10, 5), InfoRunColour);
        EXPECT_EQ(p.At(19, 5), InfoRunColour);
        EXPECT_EQ(p.At(21, 5), platform::clWhite);
        EXPECT_EQ(p.At(99, 5), InfoRunColour);
        EXPECT_EQ(p.At(50, 5), platform::clWhite);
    }
    Picture p(120, 30);
    InfoChartData d;
    d.Interval = false;
    d.TMin = 0;
    d.TMax = 100;
    // Moments and Inside run in parallel. The entry of 1e10 draws nothing but keeps its place, so
    // Selected = 3 means the moment 60, counted from zero.
    d.Moments = {20, 40, 1e10, 60, 150};
    d.Inside = {1, 0, 0, 1, 1};
    d.Selected = 3;
    DrawInfoChart(p.c(), {0, 0, 100, 20}, d);
    p.Finish();
    EXPECT_EQ(p.At(20, 5), 0x0000FF);
    EXPECT_EQ(p.At(40, 5), 0xFF0000);
    EXPECT_EQ(p.At(60, 5), platform::clBlack);              // the selected occurrence
    // One red line over the chart's height of 20 gives the 20 pixels. A line for 150 pulled back
    // to the chart's edge would add to them.
    EXPECT_EQ(p.CountColor({0, 0, 120, 30}, 0x0000FF), 20); // the occurrence at 150 lies outside
}

} // namespace
