/*
 * Checks how values are mapped onto pixels, indexes, rectangles, colours and grid cells. The tests
 * pass literal inputs to functions in qv and compare the results with fixed numbers, many of them
 * chosen for rounding, empty ranges and values too large for an integer. RecordingCanvas takes the
 * place of a drawing surface, so DrawGridCell can be judged by the rectangles it asks for. The
 * tests share no state and can run in any order.
 */
#include "core/geometry/pixel_mapping.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(ValueToPixel, LinearMappingRoundedHalvesToEven)
{
    struct Case
    {
        int p1, p2;
        double v1, v2;
        long double x;
        int expected;
    };
    const Case cases[] = {
        {100, 0, 0, 10, 2.5, 75}, // an upward axis: bottom passed as P1
        {0, 100, 0, 10, 2.5, 25},  {0, 100, 0, 10, -5, -50},   {0, 100, 0, 10, 20, 200},
        {0, 1, 0, 2, 1, 0},        {0, 3, 0, 2, 1, 2},         // 0.5 -> 0 and 1.5 -> 2
        {10, 20, 5, 5, 7, 10},                                 // V1 = V2: P1
        {10, 20, 0, 1, 1e300, 10},                             // does not fit an integer: P1
        {10, 20, 0, 1, -3e9, 10},  {10, 20, 0, 1e-320, 1, 10}, // overflows: P1
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::ValueToPixel(c.p1, c.p2, c.v1, c.v2, c.x), c.expected)
            << c.p1 << " " << c.p2 << " " << c.v1 << " " << c.v2 << " " << double(c.x);
    // Neither NaN nor infinity has an integer value, so both give P1.
    EXPECT_EQ(qv::ValueToPixel(10, 20, 0, 1, NAN), 10);
    EXPECT_EQ(qv::ValueToPixel(10, 20, 0, 1, INFINITY), 10);
}

TEST(ValueToIndex, TruncatesClampsAndFallsBackToZero)
{
    struct Case
    {
        int n;
        bool clamp;
        double lo, hi, x;
        int expected;
    };
    // N * (X - Lo) / (Hi - Lo) is cut toward zero, so 10 * 0.55 = 5.5 gives 5. Clamping keeps the
    // index in 0..N-1: X = Hi gives 9 instead of 10, and 1e300 gives 9 where the unclamped call
    // falls back to 0.
    const Case cases[] = {
        {10, true, 0, 1, 1, 9},      {10, false, 0, 1, 1, 10},    {10, true, 0, 1, 0.55, 5},
        {10, true, 0, 1, -0.5, 0},   {10, false, 0, 1, -0.5, -5}, {10, true, 0, 1, 1e300, 9},
        {10, false, 0, 1, 1e300, 0},                         // does not fit an integer: 0
        {10, true, 3, 3, 3, 0},      {10, true, 3, 3, 4, 0}, // Lo = Hi: 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::ValueToIndex(c.n, c.clamp, c.lo, c.hi, c.x), c.expected) << c.n << " " << c.x;
}

TEST(ValueToPixelLog, LogarithmicAxis)
{
    // log 10 / log 100 = 0.5, which is half of the 200 pixels.
    EXPECT_EQ(qv::ValueToPixelLog(0, 200, 1, 100, 10), 100);
    EXPECT_EQ(qv::ValueToPixelLog(200, 0, 1, 100, 10), 100);
    EXPECT_EQ(qv::ValueToPixelLog(0, 200, 1, 100, 100), 200);
    EXPECT_EQ(qv::ValueToPixelLog(50, 200, 1, 100, -1), 0); // X < 0: 0, not P1
    EXPECT_EQ(qv::ValueToPixelLog(50, 200, 1, 0, 10), 50);  // V2 = 0: P1
    EXPECT_EQ(qv::ValueToPixelLog(50, 200, 1, 100, 0), 50); // log 0: P1, no trap
}

TEST(Rectangles, EqualityNormalizingAndMapping)
{
    const qv::TRect r{10, 20, 30, 40};
    EXPECT_TRUE(qv::RectsEqual(r, qv::TRect{10, 20, 30, 40}));
    EXPECT_FALSE(qv::RectsEqual(r, qv::TRect{10, 20, 30, 41}));

    qv::TRect n;
    qv::NormalizeRect(qv::TRect{30, 40, 10, 20}, n);
    EXPECT_TRUE(qv::RectsEqual(n, r));

    // Values 0..100 onto pixels 0..1000 across and, upward, 500..0 down.
    const qv::TRect valueFrame{0, 0, 100, 100};
    // Top is larger than Bottom, which turns the vertical axis over: 20 maps to 500 - 100 = 400
    // and 60 to 500 - 300 = 200. The smaller one is expected as Top, so the result must come out
    // normalized.
    const qv::TRect pixelFrame{0, 500, 1000, 0};
    qv::TRect mapped;
    qv::MapRect(valueFrame, qv::TRect{10, 20, 50, 60}, pixelFrame, mapped);
    EXPECT_TRUE(qv::RectsEqual(mapped, qv::TRect{100, 200, 500, 400}))
        << mapped.Left << " " << mapped.Top << " " << mapped.Right << " " << mapped.Bottom;
}

TEST(InterpolateColor, ChannelByChannelWithWhiteForAnEmptyRange)
{
    const std::uint32_t red = 0x0000FF, blue = 0xFF0000;
    EXPECT_EQ(qv::InterpolateColor(red, blue, 0, 10, 0), red);
    EXPECT_EQ(qv::InterpolateColor(red, blue, 0, 10, 10), blue);
    // Each byte is halved separately: 0x64 to 0x32, 0x40 to 0x20, 0xC8 to 0x64.
    EXPECT_EQ(qv::InterpolateColor(0x000000, 0x6440C8, 0, 1, 0.5), 0x322064u);
    EXPECT_EQ(qv::InterpolateColor(red, blue, 5, 5, 5), qv::ColorWhite);
}

TEST(InterpolateColor4, FourStopsAtLiteralThirds)
{
    const std::uint32_t c1 = 0x000000, c2 = 0x0000FF, c3 = 0x00FF00, c4 = 0xFF0000;
    EXPECT_EQ(qv::InterpolateColor4(c1, c2, c3, c4, 0, 100, 0), c1);
    EXPECT_EQ(qv::InterpolateColor4(c1, c2, c3, c4, 0, 100, 100), c4);
    // The inner stops lie at 0.333 and 0.666 of the range. At 33.2 the blend is 255 * 33.2 / 33.3
    // = 254.2, hence 0xFE below.
    EXPECT_EQ(qv::InterpolateColor4(c1, c2, c3, c4, 0, 100, 33.3), c2);
    EXPECT_EQ(qv::InterpolateColor4(c1, c2, c3, c4, 0, 100, 66.6), c3);
    // Just below the first inner stop: nearly C2, from the C1..C2 blend.
    EXPECT_EQ(qv::InterpolateColor4(c1, c2, c3, c4, 0, 100, 33.2), 0x0000FEu);
    EXPECT_EQ(qv::InterpolateColor4(c1, c2, c3, c4, 7, 7, 7), qv::ColorWhite);
}

struct RecordingCanvas
{
    std::vector<qv::TRect> rectangles;
    void Rectangle(int l, int t, int r, int b) { rectangles.push_back(qv::TRect{l, t, r, b}); }
};

TEST(DrawGridCell, CellsAndGapsAsFractionsOfACell)
{
    // 3 columns with gaps of half a cell in 200 pixels: W = 200 / 4 = 50, gap 25.
    // 2 rows with gaps of half a cell in 125 pixels: H = 125 / 2.5 = 50, gap 25.
    const qv::TRect area{10, 20, 210, 145};
    RecordingCanvas canvas;
    qv::DrawGridCell(area, 3, 2, 0.5, 0.5, 1, 1, canvas);
    qv::DrawGridCell(area, 3, 2, 0.5, 0.5, 3, 2, canvas);
    // Ends the test if a call is missing, because the next lines index the vector.
    ASSERT_EQ(canvas.rectangles.size(), 2u);
    EXPECT_TRUE(qv::RectsEqual(canvas.rectangles[0], qv::TRect{10, 20, 60, 70}));
    // Columns and rows count from 1: column 3 starts at 10 + 2 * (50 + 25) = 160 and row 2 at 20 +
    // 75 = 95.
    EXPECT_TRUE(qv::RectsEqual(canvas.rectangles[1], qv::TRect{160, 95, 210, 145}));
    // Degenerate grids give empty cells rather than faults.
    const qv::TRect none = qv::GridCellRect(area, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(none.Right - none.Left, 0);
}

} // namespace
