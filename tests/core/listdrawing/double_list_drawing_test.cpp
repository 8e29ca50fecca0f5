#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/lists/single_list.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using painttest::Picture;
using qv::TOrvuDoubleList;
using qv::TRect;

TOrvuDoubleList ListOf(std::initializer_list<double> values)
{
    TOrvuDoubleList l;
    for (double v : values)
        l.Add(v);
    return l;
}

std::vector<double> ItemsOf(const TOrvuDoubleList& l)
{
    return l.Items();
}

TEST(DoubleListDraw, AutoscaledPolylineSpansTheRectangle)
{
    // 0, 10, 5 over 0..100 x 0..100: points (0, 100), (50, 0), (100, 50).
    const TOrvuDoubleList l = ListOf({0, 10, 5});
    Picture p(101, 101);
    qv::Draw(l, p.c(), TRect{0, 0, 100, 100});
    p.Finish();
    EXPECT_FALSE(p.IsWhite(25, 50)); // on the first segment
    EXPECT_FALSE(p.IsWhite(75, 25)); // on the second
    EXPECT_TRUE(p.IsWhite(25, 20));
}

TEST(DoubleListDraw, FlatListsAndGapsDrawNothing)
{
    Picture p(101, 101);
    qv::Draw(ListOf({3, 3, 3}), p.c(), TRect{0, 0, 100, 100});
    qv::DrawScaled(ListOf({1, 2}), p.c(), TRect{0, 0, 100, 100}, 5, 5);
    qv::DrawRangeScaled(TOrvuDoubleList(), p.c(), TRect{0, 0, 100, 100}, 0, 5, 0, 1);
    // Empty items break the line: 1, empty, 3 has no segment.
    qv::Draw(ListOf({1, 1e10, 3}), p.c(), TRect{0, 0, 100, 100});
    p.Finish();
    EXPECT_EQ(p.Ink({0, 0, 101, 101}), 0);
}

TEST(DoubleListDraw, RangeIsAutoscaledOverItself)
{
    // Items 1..2 of (100, 0, 10, -50): the range 0..10 spans the height and the width.
    const TOrvuDoubleList l = ListOf({100, 0, 10, -50});
    Picture p(101, 101);
    qv::DrawRange(l, p.c(), TRect{0, 0, 100, 100}, 1, 2);
    p.Finish();
    EXPECT_FALSE(p.IsWhite(50, 50));
    EXPECT_FALSE(p.IsWhite(1, 99));
}

TEST(DoubleListDraw, SkipValueIsPassedOverNotAGap)
{
    // 0, 7, 10 with Skip 7: one line from (0, 100) to (100, 0) through the middle.
    Picture p(101, 101);
    qv::DrawRangeSkipValue(ListOf({0, 7, 10}), p.c(), TRect{0, 0, 100, 100}, 0, 2, 7);
    p.Finish();
    EXPECT_FALSE(p.IsWhite(50, 50));
    EXPECT_FALSE(p.IsWhite(80, 20));
}

TEST(DoubleListDraw, DenseListDrawsTheSameColumnsAsSegments)
{
    // 1000 items over 50 columns: each column gets its full vertical run.
    TOrvuDoubleList l;
    for (int i = 0; i < 1000; ++i)
        l.Add(i % 2 == 0 ? 0.0 : 10.0);
    Picture p(51, 101);
    qv::Draw(l, p.c(), TRect{0, 0, 50, 100});
    p.Finish();
    for (int x : {0, 10, 25, 49}) {
        EXPECT_FALSE(p.IsWhite(x, 1)) << x;
        EXPECT_FALSE(p.IsWhite(x, 50)) << x;
        EXPECT_FALSE(p.IsWhite(x, 99)) << x;
    }
}

TEST(DoubleListDraw, OverXDoesNotJoinAWrapAround)
{
    // X values 340, 350, 10, 20 with MaxJump 180: 350 -> 10 is not connected.
    const TOrvuDoubleList y = ListOf({0, 10, 0, 10});
    const TOrvuDoubleList x = ListOf({340, 350, 10, 20});
    Picture p(361, 101);
    qv::DrawOverX(y, p.c(), TRect{0, 0, 360, 100}, 0, 360, x, 180);
    p.Finish();
    EXPECT_FALSE(p.IsWhite(345, 50));
    EXPECT_FALSE(p.IsWhite(15, 50));
    EXPECT_EQ(p.Ink({30, 0, 330, 101}), 0);
}

TEST(DoubleListDraw, SignRuleTable)
{
    const platform::TColor neg = platform::clRed, pos = platform::clBlue;
    struct Case
    {
        double a, b;
        platform::TColor expected;
    };
    for (Case k : {Case{1, 2, pos}, Case{-1, -2, neg}, Case{-1, 3, pos}, Case{-3, 1, neg}, Case{-2, 2, pos},
                   Case{2, -2, neg}, Case{0, -1, neg}, Case{0, 0, pos}}) {
        EXPECT_EQ(qv::SignColorOf(k.a, k.b, neg, pos), k.expected) << k.a << " " << k.b;
    }
}

TEST(DoubleListDraw, SignColoredSegments)
{
    Picture p(101, 101);
    qv::DrawSignColored(ListOf({-1, 3, -3, 1}), p.c(), TRect{0, 0, 99, 100}, platform::clRed,
                        platform::clBlue);
    EXPECT_EQ(p.c().pen.Color, platform::clRed); // the last segment's colour
    p.Finish();
    // Segment 1 (-1 -> 3) is blue, segment 2 (3 -> -3) red by the tie rule (b), segment 3 (-3 -> 1) red.
    EXPECT_GT(p.CountColor({0, 0, 30, 101}, platform::clBlue), 10);
    EXPECT_EQ(p.CountColor({0, 0, 30, 101}, platform::clRed), 0);
    EXPECT_GT(p.CountColor({70, 0, 101, 101}, platform::clRed), 10);
}

TEST(DoubleListDraw, ColorStripsOfAnEqualListUseTheFullColour)
{
    Picture p(100, 20);
    p.c().pen.Width = 4;
    p.c().pen.Color = platform::clGreen;
    qv::DrawColorStripAll(ListOf({5, 5, 5}), p.c(), TRect{0, 0, 100, 20}, platform::clRed, platform::clBlue,
                          platform::clWhite);
    EXPECT_EQ(p.c().pen.Width, 4);
    EXPECT_EQ(p.c().pen.Color, platform::clGreen);
    p.Finish();
    EXPECT_EQ(p.At(10, 10), platform::clBlue);
    EXPECT_EQ(p.At(90, 10), platform::clBlue);
}

TEST(DoubleListDraw, ColorStripsBySignOfTheMean)
{
    // Means 1 (half way to the maximum 2) and -1 (a quarter of the way to |minimum| 4).
    Picture p(100, 20);
    qv::DrawColorStripAll(ListOf({0, 2, -4}), p.c(), TRect{0, 0, 100, 20}, platform::clRed, platform::clBlue,
                          platform::clBlack);
    p.Finish();
    EXPECT_EQ(p.At(20, 10), qv::InterpolateColor(platform::clBlack, platform::clBlue, 0, 2, 1));
    EXPECT_EQ(p.At(80, 10), qv::InterpolateColor(platform::clBlack, platform::clRed, 0, 4, 1));
}

TEST(DoubleListDraw, HistogramCountsIgnoreTheLastItem)
{
    TOrvuDoubleList out;
    qv::HistogramCounts(ListOf({0, 5, 10, 10}), 3, out, 0, 10);
    EXPECT_EQ(ItemsOf(out), (std::vector<double>{1, 1, 1}));
    qv::CumulativeHistogramCounts(ListOf({0, 5, 10, 10}), 3, out, 0, 10);
    EXPECT_EQ(ItemsOf(out), (std::vector<double>{1, 2, 3}));

    Picture p(101, 101);
    TOrvuDoubleList drawn;
    qv::DrawHistogram(ListOf({0, 0, 5, 10, 1e10, 20, 1}), p.c(), TRect{0, 0, 100, 100}, 3, 0, 10, &drawn);
    EXPECT_EQ(ItemsOf(drawn), (std::vector<double>{2, 1, 1, 0}));
    p.Finish();
    EXPECT_FALSE(p.IsWhite(0, 0)); // bin 0 at the top (the largest)
    EXPECT_FALSE(p.IsWhite(75, 50));

    TOrvuDoubleList untouched = ListOf({7});
    qv::HistogramCounts(ListOf({1, 2}), 0, untouched, 0, 10);
    qv::HistogramCounts(ListOf({1, 2}), -5, untouched, 0, 10);
    qv::HistogramCounts(ListOf({1, 2}), 3, untouched, 10, 10);
    EXPECT_EQ(ItemsOf(untouched), (std::vector<double>{7}));
}

TEST(DoubleListDraw, ASingleListsHistogramIsTheDoubleListsOne)
{
    const std::initializer_list<double> values = {0, 0, 5, 10, 1e10, 20, 1};
    qv::TOrvuSingleList single;
    for (double v : values)
        single.Add(v);
    Picture a(101, 101), b(101, 101);
    TOrvuDoubleList fromSingle, fromDouble;
    qv::DrawHistogram(single, a.c(), TRect{0, 0, 100, 100}, 3, 0, 10, &fromSingle);
    qv::DrawHistogram(ListOf(values), b.c(), TRect{0, 0, 100, 100}, 3, 0, 10, &fromDouble);
    EXPECT_EQ(ItemsOf(fromSingle), (std::vector<double>{2, 1, 1, 0})) << "the last value is not counted";
    EXPECT_EQ(ItemsOf(fromSingle), ItemsOf(fromDouble));
    a.Finish();
    b.Finish();
    EXPECT_EQ(a.IsWhite(75, 50), b.IsWhite(75, 50));
    EXPECT_FALSE(a.IsWhite(0, 0));
}

TEST(DoubleListDraw, CountingHelpers)
{
    const TOrvuDoubleList l = ListOf({1, 2, 3, 4, 1e10});
    EXPECT_EQ(qv::CountBetween(l, 2, 4), 3);
    EXPECT_EQ(qv::CountBetween(l, 4, 2), 3);
    // Weights: 2 and 4 at the ends 0.5 each, 3 in the middle 1.
    EXPECT_DOUBLE_EQ(qv::TriangularWeightBetween(l, 2, 4), 2.0);
}

TEST(DoubleListDraw, DensityModesAndOutput)
{
    // Values 0..9 (the last not counted) over [0, 10], 2 divisions of 2 points: w = 5, d = 1.25.
    TOrvuDoubleList l;
    for (int i = 0; i < 10; ++i)
        l.Add(i);
    TOrvuDoubleList out;
    qv::DrawDensity(l, nullptr, TRect{0, 0, 100, 100}, 2, 2, 0, 10, 0, &out);
    EXPECT_EQ(ItemsOf(out), (std::vector<double>{6, 5, 5, 5})); // [0,5], [1.25,6.25], [2.5,7.5], [3.75,8.75]
    qv::DrawDensity(l, nullptr, TRect{0, 0, 100, 100}, 2, 2, 0, 10, 7, &out);
    EXPECT_EQ(ItemsOf(out), (std::vector<double>{0, 0, 0, 0}));
    qv::DrawDensity(l, nullptr, TRect{0, 0, 100, 100}, 2, 2, 0, 10, 1, &out);
    EXPECT_DOUBLE_EQ(out.GetItem(0), 0.5 + 0.7 + 0.9 + 0.9 + 0.7 + 0.5);

    Picture p(101, 101);
    qv::DrawDensity(l, &p.c(), TRect{0, 0, 100, 100}, 2, 2, 0, 10, 0, nullptr);
    p.Finish();
    EXPECT_FALSE(p.IsWhite(0, 0));
    EXPECT_FALSE(p.IsWhite(50, 17)); // 5 of 6: y = 100 - 83
}

} // namespace

namespace {

TEST(DoubleListDraw, BarsRiseAndFallFromZeroOnTheirRamps)
{
    // -5 and 10: the range holds 0, so the bars start at 0; the rising bar ends in C1's direction,
    // the falling one in C2's.
    Picture p(101, 101);
    qv::DrawBars(ListOf({10, -5}), p.c(), TRect{0, 0, 100, 100}, 0, 1, platform::clBlue, platform::clRed,
                 platform::clWhite);
    p.Finish();
    const int zero = qv::ValueToPixel(100, 0, -5, 10, 0);
    // The rising bar (x = 0) near its top is bluish, the falling bar (x = 100) near its bottom reddish.
    const QColor top = p.image.pixelColor(1, 3);
    EXPECT_GT(top.blue(), top.red());
    const QColor bottom = p.image.pixelColor(99, 97);
    EXPECT_GT(bottom.red(), bottom.blue());
    EXPECT_TRUE(p.IsWhite(1, zero + 5));
    EXPECT_TRUE(p.IsWhite(99, zero - 5));

    Picture flat(50, 50);
    qv::DrawBars(ListOf({3, 3}), flat.c(), TRect{0, 0, 50, 50}, 0, 1, platform::clBlue, platform::clRed,
                 platform::clWhite);
    flat.Finish();
    EXPECT_EQ(flat.Ink({0, 0, 50, 50}), 0);
}

} // namespace

namespace {

TEST(DoubleListDraw, MergedColumnsCoverThePixelsOfThePlainSegments)
{
    // 600 values over 60 columns, drawn merged and segment by segment. Every pixel of the plain
    // drawing is drawn; the runs may add the end pixel of a column (the point a segment leaves out
    // as its end and the next one starts from).
    TOrvuDoubleList l;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 600; ++i) {
        seed = seed * 1103515245u + 12345u;
        l.Add(i % 97 == 50 ? 1e10 : static_cast<double>((seed >> 16) % 1000));
    }
    double mn = 0, mx = 0;
    l.MinMax(mn, mx);
    const TRect r{0, 0, 60, 80};
    Picture merged(62, 82), plain(62, 82);
    qv::Draw(l, merged.c(), r);
    for (int i = 0; i + 1 < l.Count(); ++i) {
        const double a = l.GetItem(i), b = l.GetItem(i + 1);
        if (a == 1e10 || b == 1e10) continue;
        plain.c().MoveTo(qv::ValueToPixel(0, 60, 0, 599, i), qv::ValueToPixel(80, 0, mn, mx, a));
        plain.c().LineTo(qv::ValueToPixel(0, 60, 0, 599, i + 1), qv::ValueToPixel(80, 0, mn, mx, b));
    }
    merged.Finish();
    plain.Finish();
    int missing = 0, stray = 0;
    for (int y = 0; y < 82; ++y)
        for (int x = 0; x < 60; ++x) {
            if (merged.IsWhite(x, y) == plain.IsWhite(x, y)) continue;
            if (merged.IsWhite(x, y))
                ++missing;
            else if (plain.IsWhite(x, y - 1) && plain.IsWhite(x, y + 1))
                ++stray;
        }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(stray, 0);
}

TEST(DoubleListDraw, AColumnEndingAtAGapKeepsAPointItVisitedBefore)
{
    // Column 1 holds the values 5, 0, 5 and a gap follows: the plain segments set the pixel of 5
    // (the start of the first of them), so the merged run must set it too.
    const TOrvuDoubleList l = ListOf({0, 10, 5, 0, 5, 1e10, 3});
    Picture p(4, 102);
    qv::Draw(l, p.c(), TRect{0, 0, 2, 100});
    p.Finish();
    ASSERT_EQ(qv::ValueToPixel(0, 2, 0, 6, 2), 1);
    ASSERT_EQ(qv::ValueToPixel(0, 2, 0, 6, 4), 1);
    for (int y = 50; y <= 100; ++y)
        EXPECT_FALSE(p.IsWhite(1, y)) << y;
    EXPECT_TRUE(p.IsWhite(1, 49));
}

} // namespace
