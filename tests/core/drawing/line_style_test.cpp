/*
 * Checks the 64-colour line palette, the text form of a line style, the saving of pen and brush
 * settings, and the drawing and clipping of styled lines. Style records are compared through their
 * RectToStr text, whose exact form is first fixed by a literal, so a change of that form shows up
 * there before the parsing cases mean anything. The drawing test also relies on the canvas being
 * destroyed before the image is read, while the clipping cases work on plain coordinates and need
 * no canvas.
 */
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
    // A cell number is 16 g + 4 r + b with each digit from 0 to 3, and a digit stands for 85 times
    // its value. Here 32 + 4 + 3 = 39 gives red 85, green 170 and blue 255.
    EXPECT_EQ(qv::PaletteCellNumberColor(16 * 2 + 4 * 1 + 3), RGBColor(85, 170, 255)); // g 2, r 1, b 3
    // 100 is nearer to 85 than to 170, so each channel gets digit 1 and the cell is 16 + 4 + 1 =
    // 21.
    EXPECT_EQ(qv::NearestPaletteCell(RGBColor(100, 100, 100)), 21);
    EXPECT_EQ(qv::PaletteCellNumberColor(21), RGBColor(85, 85, 85));
    for (int n = 0; n < 64; ++n)
        EXPECT_EQ(qv::NearestPaletteCell(qv::PaletteCellNumberColor(n)), n);
    // The grid has eight columns: column 5 in row 2 is cell 2 x 8 + 5 = 21. The last argument
    // comes back unchanged when the column or row is off the grid.
    EXPECT_EQ(qv::PaletteCellColor(5, 2, 7), qv::PaletteCellNumberColor(21));
    EXPECT_EQ(qv::PaletteCellColor(8, 0, 7), 7u);
    EXPECT_EQ(qv::PaletteCellColor(0, -1, 7), 7u);
}

TEST(LineStyleText, FourFieldsJoinedByCodeOneAndBadWordsKeepTheirField)
{
    const qv::TLineStyleRec style{255, -16777216, 3, 2};
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows;
    // \x01 directly before 3 would become one other character. The minus sign is no hex digit and
    // needs no split.
    EXPECT_EQ(qv::RectToStr(style), "255\x01-16777216\x01"
                                    "3\x01"
                                    "2");
    // None of the style's four values is 1, so a field that StrToRect failed to write would show.
    qv::TLineStyleRec back{1, 1, 1, 1};
    qv::StrToRect(qv::RectToStr(style), back);
    EXPECT_EQ(qv::RectToStr(back), qv::RectToStr(style));

    struct Case
    {
        std::string text;
        qv::TLineStyleRec expected;
    };
    // The starting values for each case. A field whose word is missing or unusable must still hold
    // its number from here.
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
        // Every case begins with a fresh copy, so fields changed by one text do not carry over to
        // the next.
        qv::TLineStyleRec r = old;
        qv::StrToRect(c.text, r);
        EXPECT_EQ(qv::RectToStr(r), qv::RectToStr(c.expected)) << c.text;
    }
}

TEST(LineStyleText, TheFormOfARectangle)
{
    // The text does not tell a style from a rectangle: the same four numbers in the same order
    // give the same string.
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
    // Each of the four saved settings is changed before the restore, so one that was not put back
    // cannot pass unnoticed.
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
        // The inner scope destroys the canvas, and so ends the painting, before the image's pixels
        // are read.
        platform::Canvas canvas(&img);
        qv::TLineStyleRec style{static_cast<std::int32_t>(platform::clRed), 0, 0, 1};
        // This line starts at x = 60, right of the rectangle's edge at 50, so nothing is drawn and
        // the result is false. The next one runs from -20 to 90 and is cut to the rectangle.
        EXPECT_FALSE(qv::DrawStyledLine(canvas, {0, 0, 50, 40}, style, "", 60, 10, 90, 10));
        EXPECT_TRUE(qv::DrawStyledLine(canvas, {0, 0, 50, 40}, style, "", -20, 10, 90, 10));
        EXPECT_EQ(canvas.pen.Color, platform::clBlack); // restored
    }
    EXPECT_EQ(img.pixelColor(25, 10), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(70, 10), QColor(Qt::white)); // clipped at the rectangle
}

TEST(StyledLine, ClipSegmentCutsAtTheFrameEdges)
{
    struct Case
    {
        int x1, y1, x2, y2;
        bool visible;
        int cx1, cy1, cx2, cy2;
    };
    // Frame 10..110 x 20..70, given with its corners swapped.
    const qv::TRect frame{110, 70, 10, 20};
    // In the slanting case y rises by 1 for every 2 in x: at the left edge x = 10 gives y = 25,
    // and the bottom edge y = 70 is met at x = 100. In the last case the ranges of x and y both
    // overlap the frame's, yet the line meets x = 10 only at y = 75, below the frame.
    const Case cases[] = {
        {-50, 30, 0, 60, false, -50, 30, 0, 60},  // entirely left: untouched
        {0, 40, 200, 40, true, 10, 40, 110, 40},  // crosses left and right
        {60, 0, 60, 100, true, 60, 20, 60, 70},   // crosses top and bottom
        {0, 20, 120, 80, true, 10, 25, 100, 70},  // enters on the left, leaves through the bottom
        {20, 30, 50, 60, true, 20, 30, 50, 60},   // inside
        {10, 20, 110, 70, true, 10, 20, 110, 70}, // corner to corner, on the edges
        {0, 0, 200, 10, false, 10, 0, 110, 5},    // above the frame: cut at the sides only
        {0, 65, 20, 85, false, 10, 75, 15, 70},   // passes the bottom left corner outside
    };
    for (const Case& c : cases) {
        // ClipSegment writes the cut ends back into its arguments, so it gets copies and the case
        // stays as it was for the message.
        int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        const bool visible = qv::ClipSegment(frame, x1, y1, x2, y2);
        EXPECT_EQ(visible, c.visible) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        if (c.visible) {
            EXPECT_EQ(x1, c.cx1);
            EXPECT_EQ(y1, c.cy1);
            EXPECT_EQ(x2, c.cx2);
            EXPECT_EQ(y2, c.cy2);
        }
    }
    // The written-back coordinates are rounded, halves to even: y = 0.5 at the left edge.
    int x1 = 0, y1 = 0, x2 = 20, y2 = 1;
    EXPECT_TRUE(qv::ClipSegment(qv::TRect{10, -5, 30, 5}, x1, y1, x2, y2));
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 0);
}

} // namespace
