#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/pair_list_drawing.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using painttest::Picture;
using qv::TRect;

bool Dark(QRgb c)
{
    return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
}

// The columns holding dark (text) pixels in the rows of the rectangle.
std::vector<int> DarkColumns(const QImage& img, const TRect& r)
{
    std::vector<int> cols;
    for (int x = r.Left; x < r.Right; ++x)
        for (int y = r.Top; y < r.Bottom; ++y)
            if (Dark(img.pixel(x, y))) {
                cols.push_back(x);
                break;
            }
    return cols;
}

TEST(DrawLabels, BandsSitSideBySideAndTheirTextsStayInside)
{
    // Bands from 0 to 100 over 400 pixels: [0, 25) yellow "Aa", [25, 60) aqua "Bb", [60, ...) lime "Cc".
    qv::TOrvuDoubleAndStringList l;
    l.Add("Aa", platform::clYellow, 0, platform::clBlack, 0, 0);
    l.Add("Bb", platform::clAqua, 25, platform::clBlack, 0, 0);
    l.Add("Cc", platform::clLime, 60, platform::clBlack, 0, 0);
    Picture p(400, 30);
    p.c().font.SetSize(10);
    qv::DrawLabels(l, p.c(), TRect{0, 0, 400, 30}, 0, 100);
    p.Finish();
    EXPECT_EQ(p.At(5, 2), platform::clYellow);
    EXPECT_EQ(p.At(99, 2), platform::clYellow);
    EXPECT_EQ(p.At(100, 2), platform::clAqua);
    EXPECT_EQ(p.At(239, 2), platform::clAqua);
    EXPECT_EQ(p.At(240, 2), platform::clLime);
    EXPECT_EQ(p.At(399, 2), platform::clLime);
    // Each text is centred in its own band and no text crosses into the next one.
    const struct
    {
        int left, right;
    } bands[] = {{0, 100}, {100, 240}, {240, 400}};
    for (auto b : bands) {
        const std::vector<int> cols = DarkColumns(p.image, {b.left, 0, b.right, 30});
        ASSERT_FALSE(cols.empty());
        EXPECT_GT(cols.front(), b.left + 5);
        EXPECT_LT(cols.back(), b.right - 5);
        EXPECT_NEAR((cols.front() + cols.back()) / 2.0, (b.left + b.right) / 2.0, 4.0);
    }
}

TEST(DrawLabels, SingleItemCoversTheWholeWidth)
{
    qv::TOrvuDoubleAndStringList l;
    l.Add("Only", platform::clAqua, 50, platform::clBlack, 0, 0);
    for (double value : {50.0, 100.0, 200.0}) {
        l.GetItem(0).Value = value;
        Picture p(200, 30);
        qv::DrawLabels(l, p.c(), TRect{0, 0, 200, 30}, 0, 100);
        p.Finish();
        if (value < 100) {
            EXPECT_EQ(p.At(150, 2), platform::clAqua);
            EXPECT_TRUE(p.IsWhite(50, 2) || p.At(50, 2) == platform::clAqua);
        } else {
            // Not below To: step 3 does not apply, so the band of step 4 spans all of it.
            EXPECT_EQ(p.At(1, 2), platform::clAqua) << value;
            EXPECT_EQ(p.At(199, 2), platform::clAqua) << value;
        }
    }
}

TEST(DrawLabels, NarrowBandIsFilledWithoutText)
{
    qv::TOrvuDoubleAndStringList l;
    l.Add("First", platform::clYellow, 0, platform::clBlack, 0, 0);
    l.Add("A much too long text", platform::clAqua, 50, platform::clBlack, 0, 0);
    l.Add("Third", platform::clLime, 53, platform::clBlack, 0, 0);
    Picture p(200, 30);
    p.c().font.SetSize(10);
    const int sizeBefore = p.c().font.Size();
    qv::DrawLabels(l, p.c(), TRect{0, 0, 200, 30}, 0, 100);
    EXPECT_EQ(p.c().font.Size(), sizeBefore);
    p.Finish();
    // The band [50, 53) is 6 pixels wide: filled, no text.
    for (int x = 100; x < 106; ++x)
        EXPECT_EQ(p.At(x, 15), platform::clAqua) << x;
}

TEST(DrawLabels, OnlyTheFollowingBandsShrinkTheirText)
{
    // Two bands a little narrower than their text at 10 points: the first band (step 1) keeps the
    // size and so leaves its text out; the second shrinks the font until the text fits.
    Picture probe(10, 10);
    probe.c().font.SetSize(10);
    const int w10 = probe.c().TextWidth("Wide text");
    const int width = static_cast<int>((w10 - 3) / 0.3);
    qv::TOrvuDoubleAndStringList l;
    l.Add("Wide text", platform::clYellow, 0, platform::clBlack, 0, 0);
    l.Add("Wide text", platform::clAqua, 30, platform::clBlack, 0, 0);
    l.Add("", platform::clLime, 60, platform::clBlack, 0, 0);
    Picture p(width + 1, 40);
    p.c().font.SetSize(10);
    qv::DrawLabels(l, p.c(), TRect{0, 0, width, 40}, 0, 100);
    EXPECT_EQ(p.c().font.Size(), 10);
    p.Finish();
    const int x30 = qv::ValueToPixel(0, width, 0, 100, 30.0), x60 = qv::ValueToPixel(0, width, 0, 100, 60.0);
    ASSERT_LT(x30, w10);
    ASSERT_LT(x60 - x30, w10);
    EXPECT_TRUE(DarkColumns(p.image, {0, 0, x30, 40}).empty());
    EXPECT_FALSE(DarkColumns(p.image, {x30, 0, x60, 40}).empty());
}

TEST(DrawLabels, EmptyListPaintsNothing)
{
    qv::TOrvuDoubleAndStringList l;
    Picture p(100, 20);
    qv::DrawLabels(l, p.c(), TRect{0, 0, 100, 20}, 0, 10);
    p.Finish();
    EXPECT_EQ(p.Ink({0, 0, 100, 20}), 0);
}

TEST(PairListDrawing, CurveOverTheXWindowAndItsGradient)
{
    qv::TOrvuDoubleAndDoubleList l;
    l.Add(-5, 100, 0); // outside the window
    l.Add(0, 0, 0);
    l.Add(10, 10, 0);
    Picture p(101, 101);
    qv::DrawCurve(l, p.c(), TRect{0, 0, 100, 100}, 10, 0); // either order
    p.Finish();
    // X from [10, 0]: x = 100 at X = 0; Y from 0..10.
    EXPECT_FALSE(p.IsWhite(50, 50));
    EXPECT_TRUE(p.IsWhite(50, 10));

    Picture g(101, 101);
    qv::DrawCurveGradient(l, g.c(), TRect{0, 0, 100, 100}, platform::clRed, platform::clBlue, 0, 10);
    g.Finish();
    EXPECT_EQ(g.At(50, 50), platform::clBlue); // the segment ending at the last point
}

TEST(PairListDrawing, PointsByTagAndWindow)
{
    qv::TOrvuDoubleAndDoubleList l;
    l.Add(1, 1, platform::clRed);
    l.Add(5, 5, -1); // not drawn
    l.Add(9, 9, platform::clGreen);
    l.Add(20, 5, platform::clBlue); // outside
    Picture p(101, 101);
    p.c().pen.Width = 3;
    qv::DrawPoints(l, p.c(), TRect{0, 0, 100, 100}, -1, 0, 0, 10, 0, 10);
    EXPECT_EQ(p.c().pen.Width, 1);
    p.Finish();
    EXPECT_EQ(p.At(10, 90), platform::clRed);
    EXPECT_EQ(p.At(90, 10), platform::clGreen);
    EXPECT_EQ(p.Ink({0, 0, 101, 101}), 2);
}

TEST(PairListDrawing, IntervalsOverlappingTheWindow)
{
    qv::TOrvuDoubleAndDoubleList l;
    l.Add(20, 40, 0);
    l.Add(90, 70, 0);   // reversed ends
    l.Add(120, 150, 0); // outside
    Picture p(100, 20);
    p.c().brush.Color = platform::clNavy;
    p.c().pen.Color = platform::clRed;
    qv::DrawIntervals(l, p.c(), TRect{100, 20, 0, 0}, 0, 100);
    EXPECT_EQ(p.c().pen.Color, platform::clRed);
    p.Finish();
    // The rectangle is put in order first: 0 at the left.
    EXPECT_EQ(p.At(30, 10), platform::clNavy);
    EXPECT_EQ(p.At(80, 10), platform::clNavy);
    EXPECT_TRUE(p.IsWhite(55, 10));
    EXPECT_TRUE(p.IsWhite(10, 10));
    EXPECT_EQ(p.CountColor({0, 0, 100, 20}, platform::clRed), 0);

    qv::TOrvuDoubleAndDoubleList covering;
    covering.Add(-50, 200, 0); // covers the window: clamped to it
    Picture c(100, 20);
    c.c().brush.Color = platform::clNavy;
    qv::DrawIntervals(covering, c.c(), TRect{0, 0, 100, 20}, 0, 100);
    c.Finish();
    EXPECT_EQ(c.At(1, 10), platform::clNavy);
    EXPECT_EQ(c.At(98, 10), platform::clNavy);

    qv::TOrvuDoubleAndDoubleList one;
    one.Add(10, 100, 0);
    Picture lg(100, 20);
    lg.c().brush.Color = platform::clNavy;
    // On 1..1000 logarithmic, 10..100 is the middle third.
    qv::DrawIntervalsLog(one, lg.c(), TRect{0, 0, 99, 20}, 1, 1000);
    lg.Finish();
    EXPECT_TRUE(lg.IsWhite(30, 10));
    EXPECT_EQ(lg.At(50, 10), platform::clNavy);
    EXPECT_TRUE(lg.IsWhite(70, 10));
}

} // namespace
