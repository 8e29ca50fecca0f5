#include "core/drawing/price_scale.hpp"
#include "core/drawing/scale_numbers.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using painttest::Picture;
using qv::TRect;

TEST(ScaleNumbers, GeneralAndScientificForms)
{
    struct Case
    {
        double v;
        const char* general;
    };
    for (Case k : {Case{0, "0"}, Case{0.5, "0.5"}, Case{1, "1"}, Case{-2.25, "-2.25"}, Case{0.1 * 3, "0.3"},
                   Case{123456789012345.0, "123456789012345"}, Case{0.00001, "0.00001"}, Case{1e15, "1E15"},
                   Case{1e-6, "1E-6"}}) {
        EXPECT_EQ(qv::GeneralNumberText(k.v), k.general) << k.v;
    }
    EXPECT_EQ(qv::ScientificOneDigitText(200000), "2E+005");
    EXPECT_EQ(qv::ScientificOneDigitText(-300000), "-3E+005");
    EXPECT_EQ(qv::ScientificOneDigitText(3e-7), "3E-007");
}

// The rows of the ticks of a price scale: dark pixels in the tick column.
std::vector<int> TickRows(const Picture& p, int x, int height)
{
    std::vector<int> rows;
    for (int y = 0; y < height; ++y)
        if (!p.IsWhite(x, y)) rows.push_back(y);
    return rows;
}

TEST(DrawPriceScale, MillionsGetTheLetterMAndHalfSteps)
{
    // 0 .. 1,200,000 on a rectangle 300 high: h = 20, labels "0 M", "0.5 M", "1 M".
    const TRect r{0, 0, 100, 300};
    Picture scale(100, 320);
    scale.c().font.Name = "DejaVu Sans";
    qv::DrawPriceScale(scale.c(), r, 0, 0, 1200000, "");
    const platform::Font labelFont = scale.c().font;
    scale.Finish();
    EXPECT_EQ(labelFont.Size(), 10);

    // Ticks from x = 1 to 1 + 15 at the rows of 0, 0.5 and 1 on 0..1.2.
    const std::vector<int> rows{qv::ValueToPixel(300, 0, 0, 1.2, 1.0), qv::ValueToPixel(300, 0, 0, 1.2, 0.5),
                                qv::ValueToPixel(300, 0, 0, 1.2, 0.0)};
    EXPECT_EQ(TickRows(scale, 10, 320), rows);
    EXPECT_FALSE(scale.IsWhite(1, 150)); // the axis line at Left + 1

    // The labels, drawn again by hand at their places, give the same pixels.
    Picture expected(100, 320);
    expected.c().font = labelFont;
    expected.c().brush.Style = platform::BrushStyle::Clear;
    const char* labels[] = {"1 M", "0.5 M", "0 M"};
    for (int i = 0; i < 3; ++i)
        expected.c().TextOut(21, rows[i] - 10, labels[i]);
    expected.Finish();
    EXPECT_TRUE(painttest::SameRegion(scale.image, expected.image, {21, 0, 100, 320}));
    EXPECT_GT(scale.Ink({21, 0, 100, 320}), 50);
}

TEST(DrawPriceScale, GivenSuffixKeepsTheValues)
{
    const TRect r{0, 0, 120, 300};
    Picture scale(120, 320);
    qv::DrawPriceScale(scale.c(), r, 1, 0, 1200000, "$");
    const platform::Font labelFont = scale.c().font;
    scale.Finish();
    // The right side: axis at Right - 1; a tick every 100000 from 0 to 1100000.
    EXPECT_FALSE(scale.IsWhite(119, 10));
    EXPECT_EQ(TickRows(scale, 110, 320).size(), 12u);
    Picture expected(120, 320);
    expected.c().font = labelFont;
    expected.c().brush.Style = platform::BrushStyle::Clear;
    for (int i = 0; i < 12; ++i) {
        const std::string label = qv::GeneralNumberText(i * 100000.0) + "$";
        const int w = expected.c().TextWidth(label);
        expected.c().TextOut(120 - w - 20 - 1, qv::ValueToPixel(300, 0, 0, 1200000, i * 100000.0) - 10,
                             label);
    }
    expected.Finish();
    EXPECT_TRUE(painttest::SameRegion(scale.image, expected.image, {0, 0, 99, 320}));
    EXPECT_GT(scale.Ink({0, 0, 99, 320}), 100);
}

TEST(DrawPriceScale, EmptyAndReversedRanges)
{
    Picture flat(60, 300);
    qv::DrawPriceScale(flat.c(), TRect{0, 0, 60, 300}, 0, 5, 5, "");
    flat.Finish();
    EXPECT_EQ(flat.Ink({0, 0, 60, 300}), 0);

    Picture reversed(60, 300);
    qv::DrawPriceScale(reversed.c(), TRect{0, 0, 60, 300}, 0, 10, 5, "");
    reversed.Finish();
    EXPECT_EQ(reversed.Ink({0, 0, 60, 300}), reversed.Ink({1, 0, 2, 300})); // only the axis line
    EXPECT_GT(reversed.Ink({1, 0, 2, 300}), 250);

    Picture badSide(60, 300);
    qv::DrawPriceScale(badSide.c(), TRect{0, 0, 60, 300}, 2, 0, 10, "");
    badSide.Finish();
    EXPECT_EQ(badSide.Ink({0, 0, 60, 300}), 0);
}

TEST(DrawPriceScale, HalfOpenRangeAndTheSmallFont)
{
    // 0..10 exactly: F = 1, ticks 0..9 but not 10; a rectangle 60 high gives h = 4 and font height 9.
    Picture p(200, 61);
    qv::DrawPriceScale(p.c(), TRect{0, 0, 200, 60}, 0, 0, 10, "");
    EXPECT_EQ(p.c().font.Size(), 7); // 9 pixels
    p.Finish();
    EXPECT_EQ(TickRows(p, 2, 61).size(), 10u);
    EXPECT_TRUE(p.IsWhite(2, 0)); // no tick at VMax
}

// The groups of inked rows in a band of columns: a label per group when labels stand apart.
std::vector<std::pair<int, int>> InkedRowGroups(const Picture& p, int Left, int Right, int Height)
{
    std::vector<std::pair<int, int>> groups;
    bool inGroup = false;
    for (int y = 0; y < Height; ++y) {
        const bool inked = p.Ink({Left, y, Right, y + 1}) > 0;
        if (inked && !inGroup) groups.push_back({y, y});
        if (inked) groups.back().second = y;
        inGroup = inked;
    }
    return groups;
}

TEST(DrawPriceScale, LabelsReadAcrossAndLeaveOutWhatWouldOverlap)
{
    struct Case
    {
        const char* what;
        TRect rect;
        double lo, hi;
        int escapement;
    };
    for (const Case c : {Case{"a turned caller's font", {0, 0, 60, 300}, -85, 55, 900},
                         Case{"ticks closer than a label's height", {0, 0, 200, 60}, 0, 10, 0}}) {
        SCOPED_TRACE(c.what);
        const int height = c.rect.Bottom;
        Picture p(c.rect.Right, height + 1);
        p.c().font.Name = "DejaVu Sans";
        p.c().font.Escapement = c.escapement;
        qv::DrawPriceScale(p.c(), c.rect, 0, c.lo, c.hi, "");
        const int textHeight = p.c().TextHeight("0");
        EXPECT_EQ(p.c().font.Escapement, 0);
        p.Finish();
        const int h = height / 15;
        const auto labels = InkedRowGroups(p, h + 1, c.rect.Right, height + 1);
        ASSERT_GE(labels.size(), 3u);
        for (const auto& [top, bottom] : labels)
            EXPECT_LT(bottom - top, textHeight) << top << ".." << bottom; // one line of text each
        // The ticks all stay.
        EXPECT_GE(TickRows(p, 2, height + 1).size(), labels.size());
    }
    // 0..10 over 60 pixels: ten ticks 6 pixels apart, but fewer labels than ticks.
    Picture crowded(200, 61);
    qv::DrawPriceScale(crowded.c(), TRect{0, 0, 200, 60}, 0, 0, 10, "");
    crowded.Finish();
    EXPECT_EQ(TickRows(crowded, 2, 61).size(), 10u);
    EXPECT_LT(InkedRowGroups(crowded, 5, 200, 61).size(), 10u);
}

TEST(DrawValueScale, TicksAlongTheBottomAndUprightLabels)
{
    // 0..100 over 400 x 120: major step 10 (ten labels, 100 excluded), minor ticks every 1 is too
    // dense (hi2 - lo2 >= 50), so only the majors.
    const TRect r{0, 0, 400, 120};
    Picture p(400, 120);
    p.c().font.Color = platform::clRed;
    const platform::Font before = p.c().font;
    qv::DrawValueScale(p.c(), r, "", 0, 100, 1);
    EXPECT_EQ(p.c().font.Color, platform::clBlack);
    EXPECT_EQ(p.c().font.Escapement, 0);
    EXPECT_EQ(p.c().font.Size(), before.Size());
    p.Finish();
    EXPECT_FALSE(p.IsWhite(200, 120 - 1 + 0) && p.IsWhite(200, 119)); // axis line at Bottom
    // t = min(400 / 12, 120 / 3) = 33: major ticks 24 pixels long rising from the bottom.
    for (int v = 0; v < 100; v += 10) {
        const int x = qv::ValueToPixel(0, 400, 0, 100, v);
        EXPECT_FALSE(p.IsWhite(x, 100)) << v;
    }
    EXPECT_TRUE(p.IsWhite(qv::ValueToPixel(0, 400, 0, 100, 5), 100));
    // Labels stand upright: their ink is taller than wide.
    const TRect box = p.InkBox(
        {qv::ValueToPixel(0, 400, 0, 100, 50) - 20, 0, qv::ValueToPixel(0, 400, 0, 100, 50) - 1, 96});
    EXPECT_GT(box.Bottom - box.Top, box.Right - box.Left);
}

TEST(DrawValueScale, MinorTicksWhenThereIsRoom)
{
    // 0..4 over 1000 x 90: t = 30, shrunk to 28 for the low rectangle; majors every 1 (21 long),
    // minors every 0.1 (9 long) since 1000 > 5 t 4; over 500 pixels there is no room for them.
    Picture p(1000, 90);
    qv::DrawValueScale(p.c(), TRect{0, 0, 1000, 90}, "", 0, 4, 0);
    p.Finish();
    const int xMinor = qv::ValueToPixel(0, 1000, 0, 4, 0.3);
    EXPECT_FALSE(p.IsWhite(xMinor, 5));
    EXPECT_TRUE(p.IsWhite(xMinor, 15));
    EXPECT_FALSE(p.IsWhite(qv::ValueToPixel(0, 1000, 0, 4, 1), 18));
    Picture narrow(500, 90);
    qv::DrawValueScale(narrow.c(), TRect{0, 0, 500, 90}, "", 0, 4, 0);
    narrow.Finish();
    EXPECT_TRUE(narrow.IsWhite(qv::ValueToPixel(0, 500, 0, 4, 0.3), 5));
}

TEST(DrawPriceScale, LinesSetTheirStartPixelAndLeaveTheirEndPixelOut)
{
    // The component library's rule, also for lines running up or to the left: the axis from
    // (Left + 1, Bottom) up to (Left + 1, Top), ticks from the axis inwards (15 long for h = 20).
    Picture left(120, 320);
    qv::DrawPriceScale(left.c(), TRect{0, 0, 120, 300}, 0, 0, 10, "");
    left.Finish();
    EXPECT_TRUE(left.IsWhite(1, 0));
    EXPECT_FALSE(left.IsWhite(1, 1));
    const int y5 = qv::ValueToPixel(300, 0, 0, 10, 5.0);
    EXPECT_FALSE(left.IsWhite(15, y5));
    EXPECT_TRUE(left.IsWhite(16, y5));

    Picture right(120, 320);
    qv::DrawPriceScale(right.c(), TRect{0, 0, 120, 300}, 1, 0, 10, "");
    right.Finish();
    EXPECT_TRUE(right.IsWhite(119, 0));
    EXPECT_FALSE(right.IsWhite(119, 1));
    EXPECT_FALSE(right.IsWhite(105, y5)); // tick from (119, y) to (104, y): 104 is its end point
    EXPECT_TRUE(right.IsWhite(104, y5));
}

TEST(DrawPriceScale, LowRectangleKeepsItsTinyLabelHeight)
{
    // 30 pixels high: h = 2, and the font height stays 2 (the rectangle is not above 45 pixels).
    Picture p(400, 31);
    qv::DrawPriceScale(p.c(), TRect{0, 0, 400, 30}, 0, 0, 10, "");
    Picture probe(10, 10);
    probe.c().font.SetHeight(2);
    EXPECT_EQ(p.c().font.Size(), probe.c().font.Size());
}

} // namespace
