// A composite curve on the main chart: the pixels of the segment drawing, its own scale over the
// visible range, gaps at empty values, and nothing for a flat curve.
#include "astro/darray/d_array.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "models/composite/curve_drawing.hpp"
#include "support/paint_test_support.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>

namespace {

constexpr double E = qv::EmptyValue;

// A smooth wave, or with Steps one of few levels, so that a pixel column's extremes repeat.
qv::TDArray Wave(int N, bool Steps = false)
{
    qv::TDArray a(1, N);
    for (int i = 1; i <= N; ++i) {
        const double v = std::sin(i * 0.013) * 50 + std::cos(i * 0.0021) * 20;
        a.SetValue(i, Steps ? std::round(v / 10) * 10 : v);
    }
    return a;
}

TEST(CompositeCurveDrawing, TheSegmentsPixelsOverBlocksAndGaps)
{
    for (auto [n, steps] :
         {std::pair{50, false}, {3000, false}, {20000, false}, {200000, false}, {200000, true}}) {
        qv::TDArray a = Wave(n, steps);
        a.SetValue(n / 3, E);
        a.SetValue(n / 3 + 1, E);
        qv::TCurveBlocks blocks;
        blocks.Build(a);
        const qv::TRect r{10, 10, 390, 190};
        const int first = 7, last = n - 5;
        painttest::Picture ours(400, 200), plain(400, 200);
        qv::DrawCompositeCurve(ours.c(), r, a, blocks, first, last);
        a.UpdateMinMaxInRange(first, last);
        a.DrawSegments(plain.c(), r, first, last, a.Min, a.Max);
        ours.Finish();
        plain.Finish();
        int missing = 0, extra = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) {
                if (!plain.IsWhite(x, y) && ours.IsWhite(x, y)) ++missing;
                if (plain.IsWhite(x, y) && !ours.IsWhite(x, y)) ++extra;
            }
        EXPECT_EQ(missing, 0) << n;
        EXPECT_LE(extra, 400) << n; // at most a column's end pixel more
        // The minimum lies on the bottom row, the maximum on the top row.
        EXPECT_GT(ours.Ink({r.Left, r.Bottom, r.Right, r.Bottom + 1}), 0) << n;
        EXPECT_GT(ours.Ink({r.Left, r.Top, r.Right, r.Top + 1}), 0) << n;
    }
}

// Every bar one point of a column polyline, a break at each empty value: the pixels the drawing gives.
void EveryBar(platform::Canvas& C, const qv::TRect& R, const qv::TDArray& A, int First, int Last)
{
    double low = 1e300, high = -1e300;
    for (int i = std::max(First, A.Lo); i <= std::min(Last, A.Hi); ++i)
        if (!qv::IsEmptyValue(A.GetValue(i)))
            low = std::min(low, A.GetValue(i)), high = std::max(high, A.GetValue(i));
    if (!(high > low)) return;
    qv::listdrawing_detail::ColumnPolyline line(C);
    for (int i = std::max(First, A.Lo); i <= std::min(Last, A.Hi); ++i) {
        const double v = A.GetValue(i);
        if (qv::IsEmptyValue(v))
            line.Break();
        else
            line.Point(qv::ValueToPixel(R.Left, R.Right, First, Last, static_cast<long double>(i)),
                       qv::ValueToPixel(R.Bottom, R.Top, low, high, static_cast<long double>(v)));
    }
}

// Spikes: values of an exponential spread, so that a column's extreme stands alone on its row and its
// last value is often the next column's far neighbour.
qv::TDArray Spikes(int N)
{
    qv::TDArray a(1, N);
    std::uint32_t seed = 7;
    for (int i = 1; i <= N; ++i) {
        seed = seed * 1664525u + 1013904223u;
        a.SetValue(i, -std::log((seed >> 8) / 16777216.0 + 1e-9));
    }
    return a;
}

// The same pixels as every bar drawn one by one, whatever the view's bars, the gaps, the repeated
// extremes of a column (a curve of few levels) and lone ones (spikes).
TEST(CompositeCurveDrawing, ThePixelsOfEveryBarDrawnOneByOne)
{
    for (int shape : {0, 1, 2}) {
        const int n = 300000;
        qv::TDArray a = shape == 2 ? Spikes(n) : Wave(n, shape == 1);
        for (int i : {1000, 1001, 77777, 150000})
            a.SetValue(i, E);
        for (int i = 200000; i < 200050; ++i)
            a.SetValue(i, E);
        qv::TCurveBlocks blocks;
        blocks.Build(a);
        const qv::TRect r{10, 10, 390, 190};
        for (auto [first, last] : {std::pair{1, n},
                                   {7, n - 5},
                                   {1003, 250017},
                                   {-20, 4000},
                                   {299000, n + 99},
                                   {123457, 124000},
                                   {1, 40000},
                                   {5001, 33007}}) {
            painttest::Picture ours(400, 200), every(400, 200);
            qv::DrawCompositeCurve(ours.c(), r, a, blocks, first, last);
            EveryBar(every.c(), r, a, first, last);
            EXPECT_TRUE(ours.Finish() == every.Finish()) << first << ".." << last << " shape " << shape;
            EXPECT_GT(ours.Ink(r), 200) << first << ".." << last << " shape " << shape;
        }
    }
}

TEST(CompositeCurveDrawing, JoiningAcrossGapsDrawsThePolylinesPixels)
{
    for (int n : {60, 5000, 150000}) {
        qv::TDArray a = Wave(n);
        for (int i = n / 4; i < n / 4 + n / 10; ++i) // a long gap
            a.SetValue(i, E);
        a.SetValue(n / 2, E);     // a one-bar gap
        a.SetValue(n / 2 + 2, E); // an isolated value between two gaps
        a.SetValue(1, E);
        a.SetValue(3, E); // before the line begins
        qv::TCurveBlocks blocks;
        blocks.Build(a);
        const qv::TRect r{10, 10, 390, 190};
        const int first = 1, last = n;
        painttest::Picture ours(400, 200), plain(400, 200);
        qv::DrawCompositeCurve(ours.c(), r, a, blocks, first, last, 0, true);
        a.UpdateMinMaxInRange(first, last);
        a.DrawPolyline(plain.c(), r, first, last, a.Min, a.Max);
        ours.Finish();
        plain.Finish();
        int missing = 0, extra = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) {
                if (!plain.IsWhite(x, y) && ours.IsWhite(x, y)) ++missing;
                if (plain.IsWhite(x, y) && !ours.IsWhite(x, y)) ++extra;
            }
        EXPECT_EQ(missing, 0) << n;
        EXPECT_LE(extra, 400) << n;
        for (int parts : {1, 5}) {
            painttest::Picture split(400, 200);
            qv::DrawCompositeCurve(split.c(), r, a, blocks, first, last, parts, true);
            EXPECT_TRUE(split.Finish() == ours.image) << n << " in " << parts << " parts";
        }
        // The line runs on across the long gap.
        const int gapX = qv::ValueToPixel(r.Left, r.Right, first, last, n / 4 + n / 20);
        EXPECT_GT(ours.Ink({gapX, r.Top, gapX + 1, r.Bottom + 1}), 0) << n;
    }
}

TEST(CompositeCurveDrawing, PartsDrawTheSamePixels)
{
    for (int n : {900, 40000}) {
        qv::TDArray a = Wave(n);
        for (int i = n / 5; i < n / 5 + 37; ++i)
            a.SetValue(i, E);
        a.SetValue(n / 2, E);
        qv::TCurveBlocks blocks;
        blocks.Build(a);
        const qv::TRect r{0, 0, 300, 150};
        painttest::Picture one(300, 150);
        qv::DrawCompositeCurve(one.c(), r, a, blocks, 1, n, 1);
        const QImage reference = one.Finish();
        for (int parts : {2, 7, 13}) {
            painttest::Picture many(300, 150);
            qv::DrawCompositeCurve(many.c(), r, a, blocks, 1, n, parts);
            EXPECT_TRUE(many.Finish() == reference) << n << " in " << parts << " parts";
        }
    }
}

TEST(CompositeCurveDrawing, TheRangesExtremesFromTheBlocks)
{
    qv::TDArray a = Wave(10000);
    qv::TCurveBlocks blocks;
    blocks.Build(a);
    for (auto [first, last] : {std::pair{1, 10000}, {1025, 2048}, {3, 5000}, {9000, 12000}, {-5, 40}}) {
        double lo = 0, hi = 0;
        ASSERT_TRUE(blocks.RangeMinMax(a, first, last, lo, hi));
        a.UpdateMinMaxInRange(first, last);
        EXPECT_EQ(lo, a.Min) << first;
        EXPECT_EQ(hi, a.Max) << first;
    }
}

TEST(CompositeCurveDrawing, FlatOrEmptyCurvesAreNotDrawn)
{
    qv::TDArray flat(1, 100), empty(1, 100);
    flat.Fill(3);
    empty.Fill(E);
    for (qv::TDArray* a : {&flat, &empty}) {
        qv::TCurveBlocks blocks;
        blocks.Build(*a);
        painttest::Picture p(120, 60);
        qv::DrawCompositeCurve(p.c(), {0, 0, 120, 60}, *a, blocks, 1, 100);
        p.Finish();
        EXPECT_EQ(p.Ink({0, 0, 120, 60}), 0);
    }
}

} // namespace
