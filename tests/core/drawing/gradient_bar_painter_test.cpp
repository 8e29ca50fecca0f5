// Histogram bars of coloured slices.
#include "core/drawing/gradient_bar_painter.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>
#include <set>

using painttest::Picture;
using platform::TColor;

namespace {

// clRed, clBlue and clLime each fill one colour channel, so their pixels are easy to tell apart
// and red AND green comes to black.
constexpr TColor kBlue = platform::clBlue, kRed = platform::clRed, kGreen = platform::clLime;

// A 100 x 200 frame, bar positions 0..10, values 0..10 from the bottom edge.
qv::TGradientBarPainter MakePainter(Picture& picture, int steps, double baseLevel = 0, double valueMin = 0)
{
    qv::TGradientBarPainter p;
    p.Init(0, 10, valueMin, 10, baseLevel, qv::TRect{0, 0, 100, 200}, &picture.c(), kBlue, kRed, kGreen,
           platform::clBlack, steps);
    // Init was given the address of the picture's canvas and DrawBar takes none, so the picture
    // must outlive the returned painter.
    return p;
}

TEST(GradientBarPainter, InitClampsAndRoundsAsTold)
{
    Picture picture(10, 10);
    qv::TGradientBarPainter p;
    // The 100 steps asked for are cut to 73, which makes entry 73 the last of each ramp. The base
    // value 5 equals the lower limit, so BasePixel is the bottom edge, row 100.
    p.Init(0, 10, 5, 5, 5, qv::TRect{0, 0, 25, 100}, &picture.c(), kBlue, kRed, kGreen, kRed, 100);
    EXPECT_EQ(p.ValueMax, 6) << "an empty range becomes one unit";
    EXPECT_EQ(p.Steps, 73);
    EXPECT_EQ(p.BarWidth, 2) << "2.5 rounds to even";
    EXPECT_EQ(p.BasePixel, 100);
    EXPECT_EQ(p.PositiveRamp[0], kBlue);
    EXPECT_EQ(p.PositiveRamp[73], kRed);
    EXPECT_EQ(p.NegativeRamp[73], kRed);

    // The same painter is set up again, so nothing of the first call may remain. One step is
    // raised to 3, 30 pixels over 10 positions give 3 and then 4, and base 5 lies halfway in 0 to
    // 10, at row 50.
    p.Init(0, 10, 0, 10, 5, qv::TRect{0, 0, 30, 100}, &picture.c(), kBlue, kRed, kGreen, kRed, 1);
    EXPECT_EQ(p.Steps, 3);
    EXPECT_EQ(p.BarWidth, 4) << "3 and more grow by one so that neighbours touch";
    EXPECT_EQ(p.BasePixel, 50);

    p.Init(4, 4, 0, 10, 0, qv::TRect{0, 0, 30, 100}, &picture.c(), kBlue, kRed, kGreen, kRed, 5);
    EXPECT_EQ(p.BarWidth, 1) << "a single bar position divides by nothing";
}

TEST(GradientBarPainter, AFullBarHasEveryRampColourFromTheBase)
{
    Picture picture(100, 200);
    auto p = MakePainter(picture, 9);
    p.DrawBar(5, 0, 10, 100);
    picture.Finish();
    // Ten slices of 20 pixels, entry 0 at the base, the last entry at the top edge.
    std::set<TColor> colors;
    // Column 50 is the centre of the bar at position 5 of 0 to 10. Nine steps make ten ramp
    // entries, so all ten must turn up, with no blended colours between slices.
    for (int y = 0; y < 200; ++y)
        colors.insert(picture.At(50, y));
    EXPECT_EQ(colors.size(), 10u);
    EXPECT_EQ(picture.At(50, 199), p.PositiveRamp[0]);
    EXPECT_EQ(picture.At(50, 0), p.PositiveRamp[9]);
    // Rows 181 and 179 lie on either side of the slice border at 180, which pins the slice height
    // of 20 and the upward order.
    EXPECT_EQ(picture.At(50, 181), p.PositiveRamp[0]);
    EXPECT_EQ(picture.At(50, 179), p.PositiveRamp[1]);
    // 1.5 bar widths wide about x = 50 (BarWidth 11, half width 8).
    EXPECT_EQ(picture.InkBox(qv::TRect{0, 0, 100, 200}).Left, 42);
    EXPECT_EQ(picture.InkBox(qv::TRect{0, 0, 100, 200}).Right, 58);
}

TEST(GradientBarPainter, HalfBarsAndBarsAtAPosition)
{
    Picture picture(100, 200);
    auto p = MakePainter(picture, 4);
    p.DrawBar(2, 0, 5, 100);      // half the height
    // Direction -1 paints to the right of the position, so pixels 50 to 57 are inked and 42 to 49
    // stay white.
    p.DrawBarDirected(5, -1, 10); // right half of position 5
    p.DrawBarDirected(7, 0, 10);  // no direction: nothing
    p.DrawBarAt(9, 3);
    picture.Finish();
    // InkBox is asked for a separate strip around each bar, so the bars cannot disturb one
    // another's results. Its Right and Bottom are one past the last inked pixel.
    EXPECT_EQ(picture.InkBox(qv::TRect{10, 0, 30, 200}).Top, 100);
    const qv::TRect half = picture.InkBox(qv::TRect{35, 0, 65, 200});
    EXPECT_EQ(half.Left, 50);
    EXPECT_EQ(half.Right, 58);
    EXPECT_EQ(picture.Ink(qv::TRect{62, 0, 85, 200}), 0);
    // DrawBarAt starts at the position's own pixel, 90, and is not centred on it. Value 3 of 10 is
    // 60 of 200 pixels, so the top is row 140.
    const qv::TRect at = picture.InkBox(qv::TRect{86, 0, 100, 200});
    EXPECT_EQ(at.Left, 90);
    EXPECT_EQ(at.Top, 140);
}

TEST(GradientBarPainter, NothingVisibleForTheBaseValueOrIntensityZero)
{
    Picture picture(100, 200);
    auto p = MakePainter(picture, 9);
    p.DrawBar(3, 0, 0, 100); // Value = BaseLevel: one slice of height 0
    p.DrawBar(6, 0, 10, 0);  // white slices
    picture.Finish();
    EXPECT_EQ(picture.Ink(qv::TRect{0, 0, 100, 200}), 0);
}

TEST(GradientBarPainter, IntensityFadesTowardsWhite)
{
    Picture picture(100, 200);
    auto p = MakePainter(picture, 9);
    p.DrawBar(5, 0, 10, 50);
    picture.Finish();
    // Intensity 50 of 0 to 100 is halfway from white to the ramp colour. Row 199 lies in the slice
    // of entry 0.
    EXPECT_EQ(picture.At(50, 199), qv::InterpolateColor(qv::ColorWhite, p.PositiveRamp[0], 0, 100, 50));
}

TEST(GradientBarPainter, FallingBarsAndValuesBeyondTheFrame)
{
    Picture picture(100, 200);
    auto p = MakePainter(picture, 5, 0, -10); // base in the middle (pixel 100)
    p.DrawBar(2, 0, -10, 100);                // down to the bottom edge
    // Value 20 is 200 pixels above the base. Six slices of 33 start at row 100 and go up, so rows
    // 67 to 99 show entry 0, rows 1 to 33 entry 2, and row 0 is the first row of entry 3.
    p.DrawBar(8, 0, 20, 100);                 // beyond ValueMax: the slices stay on the ramp
    picture.Finish();
    const qv::TRect down = picture.InkBox(qv::TRect{0, 0, 40, 200});
    EXPECT_EQ(down.Top, 100);
    EXPECT_EQ(down.Bottom, 200);
    EXPECT_EQ(picture.At(20, 101), p.NegativeRamp[0]);
    EXPECT_EQ(picture.At(20, 199), p.NegativeRamp[5]);
    EXPECT_EQ(picture.At(80, 99), p.PositiveRamp[0]);
    EXPECT_EQ(picture.At(80, 0), p.PositiveRamp[3]) << "slices of 33 pixels run past the top edge";
}

TEST(GradientBarPainter, ANegativeBaseHangsBarsFromTheTop)
{
    Picture picture(100, 200);
    qv::TGradientBarPainter p;
    p.Init(0, 10, -10, 10, -10, qv::TRect{0, 0, 100, 200}, &picture.c(), kBlue, kRed, kGreen,
           platform::clBlack, 4);
    p.DrawBar(5, 0, 5, 100); // height 200 x (10 - 5) / 20 = 50, from the top
    picture.Finish();
    const qv::TRect box = picture.InkBox(qv::TRect{0, 0, 100, 200});
    EXPECT_EQ(box.Top, 0);
    EXPECT_EQ(box.Bottom, 50);
    // The value 5 is above the base of -10, yet a bar hung from the top takes its colours from
    // NegativeRamp, with entry 0 at the top edge.
    EXPECT_EQ(picture.At(50, 0), p.NegativeRamp[0]);
}

TEST(GradientBarPainter, OtherStylesDarkenOverlappingBars)
{
    Picture picture(100, 200);
    qv::TGradientBarPainter red;
    red.Init(0, 10, 0, 10, 0, qv::TRect{0, 0, 100, 200}, &picture.c(), kRed, kRed, kRed, kRed, 3);
    qv::TGradientBarPainter green = red;
    // The copy is initialised again with its own colours. Each painter has one colour throughout,
    // so the slice a pixel falls in does not matter.
    green.Init(0, 10, 0, 10, 0, qv::TRect{0, 0, 100, 200}, &picture.c(), kGreen, kGreen, kGreen, kGreen, 3);
    red.DrawBar(5, 1, 10, 100);
    green.DrawBar(5, 1, 5, 100);
    picture.Finish();
    // The green bar is half as high and covers rows 100 to 199. Row 150 lies in both bars, row 50
    // in the red one alone.
    EXPECT_EQ(picture.At(50, 150), platform::clBlack) << "red AND green";
    EXPECT_EQ(picture.At(50, 50), kRed);
}

} // namespace
