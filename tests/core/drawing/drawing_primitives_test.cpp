#include "core/drawing/drawing_primitives.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using painttest::Picture;
using qv::TRect;

TEST(DrawGradientLine, StepsRunFromTheFirstColourToTheSecond)
{
    Picture p(40, 10);
    // Five steps from x = 0 to x = 20: the first lands on the start, then segments of 5 pixels.
    qv::DrawGradientLine(p.c(), QPoint(0, 5), QPoint(20, 5), platform::clBlack, platform::RGBColor(200, 0, 0),
                         5);
    p.Finish();
    EXPECT_EQ(p.At(2, 5), qv::InterpolateColor(platform::clBlack, platform::RGBColor(200, 0, 0), 1, 5, 2));
    EXPECT_EQ(p.At(17, 5), platform::RGBColor(200, 0, 0));
    EXPECT_TRUE(p.IsWhite(21, 5));
}

TEST(DrawGradientLine, NothingForNoStepsAndOneStepStaysAtTheStart)
{
    Picture p(20, 10);
    qv::DrawGradientLine(p.c(), QPoint(0, 5), QPoint(20, 5), platform::clBlack, platform::clRed, 0);
    qv::DrawGradientLine(p.c(), QPoint(0, 5), QPoint(20, 5), platform::clBlack, platform::clRed, 1);
    EXPECT_EQ(p.c().pen.Color, platform::clWhite); // the colour of an empty range
    p.Finish();
    EXPECT_EQ(p.Ink({0, 0, 20, 10}), 0);
}

TEST(PaintContext, MonochromeDeviceKeepsThePenColour)
{
    Picture p(10, 10);
    qv::TPaintContext ctx;
    ctx.Canvas = &p.c();
    qv::PaintContextInit(ctx);
    EXPECT_NE(ctx.ColorCount, 2);
    EXPECT_GT(ctx.AspectX, 0);
    ctx.ColorCount = 2;
    p.c().pen.Color = platform::clGreen;
    qv::PaintSetPen(ctx, platform::PenStyle::Dot, 3, platform::clRed);
    EXPECT_EQ(p.c().pen.Color, platform::clGreen);
    EXPECT_EQ(p.c().pen.Width, 3);
    EXPECT_EQ(p.c().pen.Style, platform::PenStyle::Dot);
    ctx.ColorCount = 256;
    qv::PaintSetPen(ctx, platform::PenStyle::Solid, 1, platform::clRed);
    EXPECT_EQ(p.c().pen.Color, platform::clRed);

    QImage mono(8, 8, QImage::Format_Mono);
    platform::Canvas monoCanvas(&mono);
    qv::TPaintContext monoCtx;
    monoCtx.Canvas = &monoCanvas;
    qv::PaintContextInit(monoCtx);
    EXPECT_EQ(monoCtx.ColorCount, 2);
}

TEST(PaintContext, CircleIsAnOutline)
{
    Picture p(60, 60);
    qv::TPaintContext ctx;
    ctx.Canvas = &p.c();
    qv::PaintContextInit(ctx);
    p.c().brush.Color = platform::clRed;
    qv::PaintLineStyled(ctx, 0, 0, 0, 0, platform::PenStyle::Solid, 1, platform::clBlue);
    qv::PaintCircle(ctx, 30, 30, 20, 10);
    EXPECT_EQ(p.c().brush.Style, platform::BrushStyle::Solid);
    p.Finish();
    EXPECT_TRUE(p.IsWhite(30, 30)); // not filled
    EXPECT_FALSE(p.IsWhite(10, 30) && p.IsWhite(11, 30));
    EXPECT_FALSE(p.IsWhite(30, 20) && p.IsWhite(30, 21));
    EXPECT_TRUE(p.IsWhite(30, 15));
}

TEST(DrawArrow, ZeroShaftWithPixelHeadPointsAtRightAngles)
{
    // The polar angle of the zero vector is pi / 2: strokes at pi / 2 +- 90 degrees, that is to the
    // left and to the right of the point.
    Picture p(40, 40);
    qv::DrawArrow(p.c(), 20, 20, 20, 20, -6, 90);
    p.Finish();
    EXPECT_FALSE(p.IsWhite(16, 20));
    EXPECT_FALSE(p.IsWhite(24, 20));
    EXPECT_TRUE(p.IsWhite(20, 16));
}

TEST(DrawArrow, PixelHeadHasItsLengthWhateverTheShaft)
{
    // Horizontal arrow from (10, 50) to (110, 50): the head point is at x = 105; with 8-pixel strokes
    // at +-90 degrees the strokes end 8 pixels above and below it.
    Picture p(130, 100);
    qv::DrawArrow(p.c(), 10, 50, 110, 50, -8, 90);
    p.Finish();
    EXPECT_FALSE(p.IsWhite(105, 43));
    EXPECT_TRUE(p.IsWhite(105, 41));
    EXPECT_FALSE(p.IsWhite(105, 56));
    EXPECT_TRUE(p.IsWhite(105, 59));
    EXPECT_FALSE(p.IsWhite(10, 50));
    EXPECT_FALSE(p.IsWhite(107, 50));
}

TEST(DrawArrow, FractionalHeadIsAShareOfTheWayToTheHead)
{
    // Way to the head 95 pixels, HeadSize 0.2 gives 19 pixels.
    Picture p(130, 100);
    qv::DrawArrow(p.c(), 10, 50, 110, 50, 0.2, 90);
    p.Finish();
    EXPECT_FALSE(p.IsWhite(105, 32));
    EXPECT_TRUE(p.IsWhite(105, 30));
}

TEST(DrawArrowBold, ShaftIsThreeWideAndPenStaysSo)
{
    Picture p(130, 100);
    qv::DrawArrowBold(p.c(), 10, 50, 110, 50, 0.2);
    EXPECT_EQ(p.c().pen.Width, 3);
    p.Finish();
    EXPECT_FALSE(p.IsWhite(50, 49));
    EXPECT_FALSE(p.IsWhite(50, 51));
}

TEST(FillValueBand, MarksTheStripInEitherOrder)
{
    for (double a : {20.0, 60.0}) {
        SCOPED_TRACE(a);
        Picture p(100, 20);
        qv::FillValueBand(p.c(), TRect{0, 0, 100, 20}, a, 80.0 - a, 0, 100);
        p.Finish();
        EXPECT_EQ(p.At(5, 10), 0xFFB1B1u);
        EXPECT_EQ(p.At(40, 10), platform::clYellow);
        EXPECT_EQ(p.At(20, 10), platform::clRed); // the frame at the left end of the strip
        EXPECT_EQ(p.At(90, 10), 0xFFB1B1u);
    }
}

TEST(FillValueBand, NothingForAnEmptyRangeOrValue)
{
    Picture p(100, 20);
    qv::FillValueBand(p.c(), TRect{0, 0, 100, 20}, 20, 40, 5, 5);
    qv::FillValueBand(p.c(), TRect{0, 0, 100, 20}, 1e10, 40, 0, 100);
    p.Finish();
    EXPECT_EQ(p.Ink({0, 0, 100, 20}), 0);
}

} // namespace
