#include "core/drawing/line_style.hpp"
#include "core/geometry/rect_text.hpp"
#include "platform/canvas/canvas.hpp"
#include "support/paint_test_support.hpp"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using platform::RGBColor;

TEST(LinePalette, CellsAndNearestCell)
{
    EXPECT_EQ(qv::PaletteCellNumberColor(0), RGBColor(0, 0, 0));
    EXPECT_EQ(qv::PaletteCellNumberColor(63), RGBColor(255, 255, 255));
    EXPECT_EQ(qv::PaletteCellNumberColor(16 * 2 + 4 * 1 + 3), RGBColor(85, 170, 255)); // g 2, r 1, b 3
    EXPECT_EQ(qv::NearestPaletteCell(RGBColor(100, 100, 100)), 21);
    EXPECT_EQ(qv::PaletteCellNumberColor(21), RGBColor(85, 85, 85));
    for (int n = 0; n < 64; ++n)
        EXPECT_EQ(qv::NearestPaletteCell(qv::PaletteCellNumberColor(n)), n);
    EXPECT_EQ(qv::PaletteCellColor(5, 2, 7), qv::PaletteCellNumberColor(21));
    EXPECT_EQ(qv::PaletteCellColor(8, 0, 7), 7u);
    EXPECT_EQ(qv::PaletteCellColor(0, -1, 7), 7u);
}

TEST(LineStyleText, FourFieldsJoinedByCodeOneAndBadWordsKeepTheirField)
{
    const qv::TLineStyleRec style{255, -16777216, 3, 2};
    EXPECT_EQ(qv::RectToStr(style), "255\x01-16777216\x01"
                                    "3\x01"
                                    "2");
    qv::TLineStyleRec back{1, 1, 1, 1};
    qv::StrToRect(qv::RectToStr(style), back);
    EXPECT_EQ(qv::RectToStr(back), qv::RectToStr(style));

    struct Case
    {
        std::string text;
        qv::TLineStyleRec expected;
    };
    const qv::TLineStyleRec old{7, 8, 1, 4};
    const Case cases[] = {
        {"", old}, // nothing parses
        {"9\x01"
         "10",
         {9, 10, 1, 4}}, // two words change two fields
        {"x\x01"
         "10\x01"
         "2\x01"
         "5",
         {7, 10, 2, 5}}, // a word that is no number
        {"1\x01\x01"
         "3\x01"
         "4\x01"
         "99",
         {1, 8, 3, 4}}, // an empty word; a fifth word is ignored
        {"4294967296\x01 12 \x01"
         "2.5\x01"
         "3",
         {7, 12, 1, 3}}, // out of range, blanks, no integer
    };
    for (const auto& c : cases) {
        qv::TLineStyleRec r = old;
        qv::StrToRect(c.text, r);
        EXPECT_EQ(qv::RectToStr(r), qv::RectToStr(c.expected)) << c.text;
    }
}

TEST(LineStyleText, TheFormOfARectangle)
{
    EXPECT_EQ(qv::RectToStr(qv::TLineStyleRec{-5, 10, 3, 2}), qv::RectToStr(qv::TRect{-5, 10, 3, 2}));
}

TEST(CanvasStyle, SavedAndRestored)
{
    painttest::Picture p(10, 10);
    platform::Canvas& c = p.c();
    c.pen.Color = platform::clRed;
    c.brush.Color = platform::clBlue;
    c.pen.Style = platform::PenStyle::Clear;
    c.pen.Width = 3;
    qv::TLineStyleRec saved;
    qv::SaveCanvasStyle(saved, c);
    EXPECT_EQ(saved.Color, static_cast<std::int32_t>(platform::clRed));
    EXPECT_EQ(saved.Background, static_cast<std::int32_t>(platform::clBlue));
    EXPECT_EQ(saved.PenStyle, 5);
    EXPECT_EQ(saved.Thickness, 3);
    c.pen.Color = platform::clBlack;
    c.pen.Style = platform::PenStyle::Dot;
    c.pen.Width = 1;
    c.brush.Color = platform::clWhite;
    qv::RestoreCanvasStyle(saved, c);
    EXPECT_EQ(c.pen.Color, platform::clRed);
    EXPECT_EQ(c.brush.Color, platform::clBlue);
    EXPECT_EQ(c.pen.Style, platform::PenStyle::Clear);
    EXPECT_EQ(c.pen.Width, 3);
    p.Finish();
}

TEST(StyledLine, ClippedDrawing)
{
    painttest::EnsureGuiApp();
    QImage img(100, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        platform::Canvas canvas(&img);
        qv::TLineStyleRec style{static_cast<std::int32_t>(platform::clRed), 0, 0, 1};
        EXPECT_FALSE(qv::DrawStyledLine(canvas, {0, 0, 50, 40}, style, "", 60, 10, 90, 10));
        EXPECT_TRUE(qv::DrawStyledLine(canvas, {0, 0, 50, 40}, style, "", -20, 10, 90, 10));
        EXPECT_EQ(canvas.pen.Color, platform::clBlack); // restored
    }
    EXPECT_EQ(img.pixelColor(25, 10), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(70, 10), QColor(Qt::white)); // clipped at the rectangle
}

} // namespace
