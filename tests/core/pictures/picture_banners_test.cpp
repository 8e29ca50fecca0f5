/*
 * Draws a picture header, a caption banner, a logo and a watermark onto one 200 x 100 image and
 * checks single pixels, the body rectangle and the font. The drawings share the image and the
 * canvas, so their order counts. A later check reads pixels and font settings as the calls before
 * it left them.
 */
#include "core/pictures/picture_banners.hpp"
#include "platform/canvas/canvas.hpp"
#include "support/paint_test_support.hpp"

#include <QColor>
#include <QImage>
#include <array>
#include <gtest/gtest.h>

namespace {

TEST(PictureHeader, HeaderAndBody)
{
    painttest::EnsureGuiApp();
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::blue);
    platform::Canvas canvas(&img);
    qv::TRect body;
    qv::DrawPictureHeader(canvas, {0, 0, 200, 100}, "", body);
    EXPECT_EQ((std::array<int, 4>{body.Left, body.Top, body.Right, body.Bottom}),
              (std::array<int, 4>{0, 0, 200, 100}));
    // (199, 99) is the last pixel inside the rectangle, whose right and bottom are exclusive.
    EXPECT_EQ(img.pixelColor(199, 99), QColor(Qt::white));
    qv::DrawPictureHeader(canvas, {0, 0, 200, 100}, "Mars", body);
    EXPECT_EQ(body.Top, canvas.TextHeight("Mars") + 2);
    // Shows that the text height is above zero, so the sum before it means something.
    EXPECT_GT(body.Top, 2);

    qv::DrawCaptionBanner(canvas, {0, 0, 200, 20}, "");
    EXPECT_EQ(img.pixelColor(5, 5), QColor(0, 0, 255));
    qv::DrawOmbrixLogo(canvas, {0, 0, 200, 100}, false, 2);
    EXPECT_EQ(canvas.font.Color, platform::clBlack);
    const QColor topColor = img.pixelColor(0, 0), bottomColor = img.pixelColor(0, 99);
    EXPECT_EQ(topColor, QColor(255, 184, 181));
    EXPECT_NEAR(bottomColor.red(), 200, 2);
    const platform::Font before = canvas.font;
    qv::DrawWatermarkText(canvas, {0, 0, 200, 100});
    EXPECT_EQ(canvas.font.Color, before.Color);
    EXPECT_EQ(canvas.font.Size(), before.Size());
    EXPECT_EQ(canvas.font.Name, "Arial");
}

} // namespace
