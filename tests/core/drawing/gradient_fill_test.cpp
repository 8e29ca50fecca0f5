// Gradient bars in blocks of ramp colours.
#include "core/drawing/gradient_fill.hpp"
#include "support/paint_test_support.hpp"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

using platform::TColor;

// A white 40 x 20 image with a canvas to draw on. Do all the drawing before the first At or Ink,
// because both destroy the canvas and leave the pointer null.
struct Image
{
    QImage image{40, 20, QImage::Format_RGB32};
    // Declared after the image so that it is destroyed first, as the canvas paints on that image.
    std::unique_ptr<platform::Canvas> canvas;
    Image()
    {
        painttest::EnsureGuiApp();
        image.fill(Qt::white);
        canvas = std::make_unique<platform::Canvas>(&image);
    }
    TColor At(int x, int y)
    {
        // Ends the painting before the pixels are read. A repeated call finds the pointer already
        // null and does nothing, so At can be called several times in a row.
        canvas.reset();
        return platform::FromQColor(image.pixelColor(x, y));
    }
    int Ink()
    {
        canvas.reset();
        int n = 0;
        // Counts each pixel that is not pure white, so even a faint trace of colour would show up
        // in the empty cases.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
        return n;
    }
};

TEST(FillRectGradient, AFullNarrowBarUsesAShortRamp)
{
    Image img;
    // 10 pixels wide, 100 steps asked: a ramp of 10 steps, 11 one-pixel blocks (the length runs
    // over width + 1).
    qv::FillRectGradient(*img.canvas, qv::TRect{0, 0, 10, 5}, platform::clBlue, platform::clRed, 100, 0, 1, 1,
                         0);
    std::set<TColor> colors;
    QImage& image = img.image;
    img.canvas.reset();
    // The loop includes column 10, one past the rectangle's width, because the bar is 11 pixels
    // long. Eleven different colours mean that each column has its own ramp entry.
    for (int x = 0; x <= 10; ++x)
        colors.insert(platform::FromQColor(image.pixelColor(x, 2)));
    EXPECT_EQ(colors.size(), 11u);
    EXPECT_EQ(platform::FromQColor(image.pixelColor(0, 2)), platform::clBlue);
    EXPECT_EQ(platform::FromQColor(image.pixelColor(10, 2)), platform::clRed);
    EXPECT_EQ(platform::FromQColor(image.pixelColor(11, 2)), platform::clWhite);
    EXPECT_EQ(platform::FromQColor(image.pixelColor(5, 5)), platform::clWhite) << "full height only";
}

TEST(FillRectGradient, EmptyBarsAndRefusedArguments)
{
    // One refused or empty call: the value range, the value X to show and the direction, 0 from
    // the left or 1 from the right.
    struct Case
    {
        double low, high, x;
        int direction;
    };
    const Case cases[] = {
        {0, 1, 0, 0},  // X = Low: one empty block
        {1, 1, 1, 0},  // Low = High
        {0, 1, 1, 2},  // no such direction
        {0, 1, 1, 1},  // growing from the right, Low and High exchanged: X = High is empty
        {0, 1, -5, 0}, // below Low
    };
    for (const Case& c : cases) {
        // A fresh image for each case, since Ink ends the canvas and ink from one case must not
        // count in the next.
        Image img;
        qv::FillRectGradient(*img.canvas, qv::TRect{0, 0, 30, 10}, platform::clBlue, platform::clRed, 10,
                             c.low, c.high, c.x, c.direction);
        EXPECT_EQ(img.Ink(), 0) << c.x << " " << c.direction;
    }
}

TEST(FillRectGradient, GrowingFromTheRight)
{
    Image img;
    qv::FillRectGradient(*img.canvas, qv::TRect{0, 0, 30, 10}, platform::clBlue, platform::clRed, 10, 0, 1,
                         0.5, 1);
    EXPECT_EQ(img.At(29, 5), platform::clBlue) << "the first block at the right edge";
    // Half of the bar is filled, so its edge lies near column 15. Columns 14 and 16 test both
    // sides of it without depending on the exact rounding.
    EXPECT_EQ(img.At(14, 5), platform::clWhite);
    EXPECT_NE(img.At(16, 5), platform::clWhite);
}

TEST(FillRectGradient, BeyondHighStaysOnTheRamp)
{
    Image img;
    qv::FillRectGradient(*img.canvas, qv::TRect{0, 0, 30, 10}, platform::clBlue, platform::clRed, 5, 0, 1, 3,
                         0);
    // Three times High: 93 pixels in blocks of 15, the colours never beyond the ramp's end.
    EXPECT_EQ(img.At(0, 5), platform::clBlue);
    // Five steps make six ramp entries, and 93 / 6 gives blocks of 15 whole pixels. Columns 0 to
    // 14 are the first block and column 15 starts the second.
    EXPECT_EQ(img.At(14, 5), platform::clBlue);
    EXPECT_NE(img.At(15, 5), platform::clBlue);
}

TEST(FillRectGradientVertical, GrowsUpOrDownWithHalfTheHeightInSteps)
{
    Image up;
    // Direction 0 grows upwards from the bottom. The 100 steps asked for are cut to half the
    // height, 10 / 2 = 5, and a full bar still reaches the last colour in row 0.
    qv::FillRectGradientVertical(*up.canvas, qv::TRect{0, 0, 10, 10}, platform::clBlue, platform::clRed, 100,
                                 0, 1, 1, 0);
    EXPECT_EQ(up.At(5, 9), platform::clBlue);
    EXPECT_EQ(up.At(5, 0), platform::clRed) << "ramp of 5 steps, its end at the top";
    EXPECT_EQ(up.At(15, 5), platform::clWhite);

    Image down;
    // Direction 1 starts at the top edge. With X halfway, the fill ends near row 5, so row 6 is
    // still white.
    qv::FillRectGradientVertical(*down.canvas, qv::TRect{0, 0, 10, 10}, platform::clBlue, platform::clRed,
                                 100, 0, 1, 0.5, 1);
    EXPECT_EQ(down.At(5, 0), platform::clBlue);
    EXPECT_EQ(down.At(5, 6), platform::clWhite);

    Image none;
    // Low, High and X are all 2, a range without extent, which must draw nothing.
    qv::FillRectGradientVertical(*none.canvas, qv::TRect{0, 0, 10, 10}, platform::clBlue, platform::clRed, 10,
                                 2, 2, 2, 0);
    EXPECT_EQ(none.Ink(), 0);
}

} // namespace
