#include "core/drawing/text_placement.hpp"
#include "core/drawing/zodiac_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/lists/integer_list.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using painttest::Picture;
using qv::TRect;

std::vector<int> Values(const qv::TOrvuIntegerList& l)
{
    std::vector<int> v;
    for (int i = 0; i < l.Count(); ++i)
        v.push_back(l.GetItem(i));
    return v;
}

// Pixels near a colour (antialiased glyph edges are left out).
int CountNear(const Picture& p, const TRect& r, int red, int green, int blue)
{
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const QColor c = p.image.pixelColor(x, y);
            if (std::abs(c.red() - red) < 40 && std::abs(c.green() - green) < 40 &&
                std::abs(c.blue() - blue) < 40)
                ++n;
        }
    return n;
}

// The sign records as the scales start with them: colours by element, dark red for fire, black for
// earth, navy for air, green for water.
void ElementColours()
{
    qv::ResetGlyphRecords();
}

TEST(SignLabelStep, StepsBySignsInView)
{
    EXPECT_EQ(qv::SignLabelStep(12, 0, 360, 30), 1);
    EXPECT_EQ(qv::SignLabelStep(12, 0, 720, 30), 2);
    EXPECT_EQ(qv::SignLabelStep(12, 0, 1000, 30), 3);
    EXPECT_EQ(qv::SignLabelStep(12, 0, 2160, 30), 6);
    EXPECT_EQ(qv::SignLabelStep(12, 0, 4320, 30), 12);
    EXPECT_EQ(qv::SignLabelStep(12, 0, 5000, 30), 24);
}

TEST(DrawZodiacScale, OneTurnLabelsThirteenBoundariesWithSignGlyphs)
{
    ElementColours();
    const TRect r{20, 0, 740, 100}; // u = 5
    Picture p(760, 110);
    qv::TOrvuIntegerList xs;
    xs.Add(99); // cleared first
    qv::DrawZodiacScale(p.c(), r, "not drawn", 0, 360, &xs, 0, 0);
    EXPECT_EQ(p.c().font.Color, platform::clBlack);
    p.Finish();
    std::vector<int> expected;
    for (int j = 0; j <= 12; ++j)
        expected.push_back(qv::ValueToPixel(20, 740, 0, 360, 30.0 * j));
    ASSERT_EQ(Values(xs), expected);
    for (int j = 0; j <= 12; ++j) {
        const int x = expected[j];
        EXPECT_FALSE(p.IsWhite(x, 10)) << j;                  // the label tick, 3 u long
        EXPECT_GT(p.Ink({x - 12, 15, x + 13, 100}), 15) << j; // its glyph below it
    }
    // No 10-degree ticks over a whole turn.
    for (double l : {10.0, 20.0, 100.0, 350.0})
        EXPECT_TRUE(p.IsWhite(qv::ValueToPixel(20, 740, 0, 360, l), 2)) << l;
    // Colours by element: Aries (both ends) dark red, Gemini navy, Cancer green.
    EXPECT_GT(CountNear(p, {expected[0] - 12, 15, expected[0] + 13, 100}, 145, 0, 0), 5);
    EXPECT_GT(CountNear(p, {expected[12] - 12, 15, expected[12] + 13, 100}, 145, 0, 0), 5);
    EXPECT_GT(CountNear(p, {expected[2] - 12, 15, expected[2] + 13, 100}, 0, 0, 128), 5);
    EXPECT_GT(CountNear(p, {expected[3] - 12, 15, expected[3] + 13, 100}, 0, 128, 0), 5);
    EXPECT_EQ(CountNear(p, {expected[2] - 12, 15, expected[2] + 13, 100}, 145, 0, 0), 0);
    qv::ResetGlyphRecords();
}

TEST(DrawZodiacScale, GlyphsFollowTheEditedRecords)
{
    qv::ResetGlyphRecords();
    qv::SignGlyphRecords[1].Color = platform::clRed;
    Picture p(760, 110);
    qv::DrawZodiacScale(p.c(), TRect{20, 0, 740, 100}, "", 0, 360, nullptr, 0, 0);
    p.Finish();
    qv::ResetGlyphRecords();
    const int x = qv::ValueToPixel(20, 740, 0, 360, 30);
    EXPECT_GT(CountNear(p, {x - 12, 15, x + 13, 100}, 255, 0, 0), 5);
}

TEST(DrawZodiacScale, TwoTurnsLabelEverySecondBoundaryWithoutPlainTicks)
{
    qv::ResetGlyphRecords();
    Picture p(760, 110);
    qv::TOrvuIntegerList xs;
    qv::DrawZodiacScale(p.c(), TRect{20, 0, 740, 100}, "", 0, 720, &xs, 0, 0);
    p.Finish();
    ASSERT_EQ(xs.Count(), 13);
    EXPECT_EQ(xs.GetItem(1), qv::ValueToPixel(20, 740, 0, 720, 60));
    EXPECT_TRUE(p.IsWhite(qv::ValueToPixel(20, 740, 0, 720, 30), 2));
}

TEST(DrawZodiacScale, NarrowRangeAddsTenDegreeTicks)
{
    qv::ResetGlyphRecords();
    Picture p(760, 110);
    qv::TOrvuIntegerList xs;
    qv::DrawZodiacScale(p.c(), TRect{20, 0, 740, 100}, "", 0, 100, &xs, 0, 1);
    p.Finish();
    ASSERT_EQ(xs.Count(), 4);
    for (double l : {10.0, 20.0, 40.0, 50.0, 70.0, 80.0, 100.0}) {
        const int x = qv::ValueToPixel(20, 740, 0, 100, l);
        EXPECT_FALSE(p.IsWhite(x, 2)) << l; // hanging from the top edge even with Side 1
        EXPECT_TRUE(p.IsWhite(x, 6)) << l;
    }
    EXPECT_TRUE(p.IsWhite(qv::ValueToPixel(20, 740, 0, 100, 5), 2)); // no 5-degree ticks above 60 degrees
    // Side 1: the label ticks rise from the bottom edge and the glyphs stand above them.
    const int x30 = qv::ValueToPixel(20, 740, 0, 100, 30);
    EXPECT_FALSE(p.IsWhite(x30, 92));
    EXPECT_GT(p.Ink({x30 - 12, 40, x30 + 13, 85}), 15);
}

TEST(DrawZodiacScale, TinyRangeFallsBackToTheValueScale)
{
    qv::ResetGlyphRecords();
    Picture p(760, 110);
    qv::TOrvuIntegerList xs;
    qv::DrawZodiacScale(p.c(), TRect{20, 0, 740, 100}, "", 12.5, 14.5, &xs, 0, 0);
    p.Finish();
    EXPECT_EQ(xs.Count(), 0);
    // The value scale's ticks: every 0.5 degree from 12.5, t = 33, 24 pixels long.
    const int x13 = qv::ValueToPixel(20, 740, 12.5, 14.5, 13);
    EXPECT_FALSE(p.IsWhite(x13, 20));
}

TEST(DrawZodiacScale, HouseGlyphsAndEmptyLabels)
{
    qv::ResetGlyphRecords();
    Picture houses(760, 110), none(760, 110);
    qv::TOrvuIntegerList xs;
    qv::DrawZodiacScale(houses.c(), TRect{20, 0, 740, 100}, "", 0, 360, &xs, 1, 0);
    EXPECT_EQ(xs.Count(), 13);
    qv::DrawZodiacScale(none.c(), TRect{20, 0, 740, 100}, "", 0, 360, &xs, 7, 0);
    EXPECT_EQ(xs.Count(), 13);
    houses.Finish();
    none.Finish();
    const int x = qv::ValueToPixel(20, 740, 0, 360, 90);
    EXPECT_GT(houses.Ink({x - 12, 16, x + 13, 100}), 10);
    EXPECT_EQ(none.Ink({x - 12, 16, x + 13, 100}), 0);
}

TEST(DrawZodiacScaleVertical, GlyphsAndDegreesWithinTheSign)
{
    qv::ResetGlyphRecords();
    const TRect r{0, 0, 200, 150}; // u = 10, h = 10
    Picture p(200, 151);
    qv::TOrvuIntegerList ys;
    qv::DrawZodiacScaleVertical(p.c(), r, 0, 50, &ys);
    p.Finish();
    EXPECT_EQ(Values(ys), (std::vector<int>{150, qv::ValueToPixel(150, 0, 0, 50, 30)}));
    // Ticks at every 5 degrees.
    for (int l = 0; l <= 50; l += 5)
        EXPECT_FALSE(p.IsWhite(195, qv::ValueToPixel(150, 0, 0, 50, l))) << l;
    // The numbers of 35..50 written by hand at their places give the same pixels: 5, 10, 15, 20.
    Picture expected(200, 151);
    expected.c().font.Name = qv::LabelFontName;
    expected.c().font.SetHeight(13);
    expected.c().brush.Style = platform::BrushStyle::Clear;
    for (int l : {35, 40, 45, 50}) {
        const std::string text = std::to_string(l % 30);
        expected.c().TextOut(199 - 10 - expected.c().TextWidth(text), qv::ValueToPixel(150, 0, 0, 50, l) - 5,
                             text);
    }
    expected.Finish();
    EXPECT_TRUE(painttest::SameRegion(p.image, expected.image, {0, 0, 188, 52}));
    EXPECT_GT(p.Ink({0, 0, 188, 52}), 30);
}

TEST(DrawZodiacScaleVertical, TinyRangeFallsBackToThePriceScale)
{
    Picture p(200, 151);
    qv::TOrvuIntegerList ys;
    qv::DrawZodiacScaleVertical(p.c(), TRect{0, 0, 200, 150}, 12.5, 14.5, &ys);
    p.Finish();
    EXPECT_EQ(ys.Count(), 0);
    EXPECT_GT(p.Ink({0, 0, 190, 150}), 20); // the price scale's labels
}

TEST(DrawZodiacScale, HugeRangesStayQuick)
{
    Picture p(200, 100);
    qv::TOrvuIntegerList xs;
    qv::DrawZodiacScale(p.c(), TRect{0, 0, 200, 100}, "", -1e300, 1e300, &xs, 0, 0);
    qv::DrawZodiacScaleVertical(p.c(), TRect{0, 0, 200, 100}, 0, 1e12, &xs);
    EXPECT_EQ(xs.Count(), 0);
}

TEST(DrawZodiacScaleVertical, AxisAndTicksLeaveTheirEndPixelOut)
{
    // The axis runs up from (Right - 1, Bottom) to (Right - 1, Top); ticks run left from the axis,
    // u = 5 long. 0..47 degrees puts no mark on the top row.
    Picture p(101, 301);
    qv::DrawZodiacScaleVertical(p.c(), TRect{0, 0, 100, 300}, 0, 47, nullptr);
    p.Finish();
    EXPECT_TRUE(p.IsWhite(99, 0));
    EXPECT_FALSE(p.IsWhite(99, 1));
    const int y30 = qv::ValueToPixel(300, 0, 0, 47, 30.0);
    EXPECT_FALSE(p.IsWhite(95, y30));
    EXPECT_TRUE(p.IsWhite(94, y30));
}

} // namespace
