/*
 * Draws small pictures through Canvas and reads them back, checking single pixels, counts of inked
 * pixels or, for text, the whole image against one painted directly with QPainter. Images start
 * from a known ground colour, so a pixel that still has it proves nothing was drawn there. Inner
 * blocks end the Canvas before the picture or the printed file is examined. The shape tests share
 * one rule: the right and bottom edges, and the end point of a line, are left out. The symbol
 * glyph tests need no canvas and check the text chosen for each byte code.
 */
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "support/window_test_support.hpp"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace platform;

// Format_RGB32 has no transparency, so a colour read back can be compared exactly with the one
// drawn.
QImage White(int w = 80, int h = 60)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory; without the fill, the checks for untouched white
    // pixels would mean nothing.
    image.fill(Qt::white);
    return image;
}

// Converts to TColor so that a pixel compares directly with the cl constants, whose byte order
// differs from Qt's.
TColor At(const QImage& image, int x, int y)
{
    return FromQColor(image.pixelColor(x, y));
}

TEST(CanvasTest, ColoursAreBlueGreenRed)
{
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(RGBColor(40, 161, 255)), QColor(40, 161, 255));
    // 142 is 0x8E and blue sits in the third byte, hence 0x8E0000; red would be the lowest byte.
    EXPECT_EQ(FromQColor(QColor(0, 0, 142)), 0x8E0000u);
}

TEST(CanvasTest, RectanglesLeaveOutTheirRightAndBottomEdges)
{
    QImage image = White();
    {
        Canvas c(&image);
        c.brush.Color = clYellow;
        c.pen.Color = clBlue;
        // Covers columns 10 to 19 and rows 10 to 14. The outline takes the outermost of these
        // pixels and the brush the 8 by 3 inside, so (15, 12) is yellow.
        c.Rectangle(10, 10, 20, 15);
        c.brush.Color = clLime;
        // FillRect uses the brush alone and covers columns and rows 30 and 31, with no blue
        // outline.
        c.FillRect(30, 30, 32, 32);
    }
    EXPECT_EQ(At(image, 10, 10), clBlue); // the outline
    EXPECT_EQ(At(image, 19, 14), clBlue);
    EXPECT_EQ(At(image, 20, 14), clWhite); // Right excluded
    EXPECT_EQ(At(image, 19, 15), clWhite); // Bottom excluded
    EXPECT_EQ(At(image, 15, 12), clYellow);
    EXPECT_EQ(At(image, 31, 31), clLime);
    EXPECT_EQ(At(image, 32, 31), clWhite);
}

TEST(CanvasTest, ArcsRunCounterClockwiseAndTheClipRectangleLimitsDrawing)
{
    QImage image = White(100, 100);
    {
        Canvas c(&image);
        c.pen.Color = clRed;
        c.brush.Color = clYellow;
        // The upper half of the circle about (50, 50): from the ray to the right to the ray to the left.
        c.Arc(20, 20, 81, 81, 90, 50, 10, 50);
    }
    // Rows from 48 down count as lower, so the two ends of the arc, which come down to the
    // centre's height at row 50, add a few pixels there. An arc run clockwise would put nearly all
    // its red in the lower count.
    int upper = 0, lower = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (At(image, x, y) == clRed) ++(y < 48 ? upper : lower);
    EXPECT_GT(upper, 50);
    EXPECT_LT(lower, 6) << "only around the two ends";
    EXPECT_EQ(At(image, 50, 50), clWhite) << "the pen only";
    // Both rays the same way: the whole ellipse.
    QImage whole = White(100, 100);
    {
        Canvas c(&whole);
        c.pen.Color = clBlue;
        // The box corners are also given in reverse order here, which must not change the ellipse.
        c.Arc(81, 81, 20, 20, 90, 50, 90, 50);
    }
    // Columns 45 to 55 cross the ellipse near its highest and lowest points. An empty arc would
    // leave both counts at zero, a half one of them.
    int top = 0, bottom = 0;
    for (int x = 45; x <= 55; ++x)
        for (int y = 0; y < 100; ++y)
            if (At(whole, x, y) == clBlue) ++(y < 50 ? top : bottom);
    EXPECT_GT(top, 0);
    EXPECT_GT(bottom, 0);
    // The clip rectangle, set and cleared.
    QImage clipped = White(100, 100);
    {
        Canvas c(&clipped);
        // The clip's right and bottom are excluded as well: columns and rows 10 to 49 can be
        // painted, so (49, 49) turns lime and (50, 49) stays white.
        c.SetClipRect({10, 10, 50, 50});
        c.brush.Color = clLime;
        c.FillRect(0, 0, 100, 100);
        c.ClearClipRect();
        c.brush.Color = clBlue;
        // This square lies wholly outside the earlier clip, so it shows only if ClearClipRect
        // really lifted the limit.
        c.FillRect(90, 90, 100, 100);
    }
    EXPECT_EQ(At(clipped, 10, 10), clLime);
    EXPECT_EQ(At(clipped, 49, 49), clLime);
    EXPECT_EQ(At(clipped, 50, 49), clWhite);
    EXPECT_EQ(At(clipped, 9, 20), clWhite);
    EXPECT_EQ(At(clipped, 95, 95), clBlue);
}

TEST(CanvasTest, EllipsesKeepToTheirBoxAndFlatBoxesDrawALine)
{
    QImage image = White(100, 100);
    {
        Canvas c(&image);
        c.pen.Color = clBlue;
        c.brush.Color = clYellow;
        c.Ellipse(60, 50, 20, 10); // corners in either order
        // The box has equal left and right, so there is no width to curve in; what remains is
        // column 70 from row 20 to row 40, row 41 being excluded.
        c.Arc(70, 20, 70, 41, 70, 20, 70, 20);
        // Columns 80 to 90 of row 60: with the bottom edge excluded, a height of 1 leaves a single
        // row.
        c.Ellipse(80, 60, 91, 61);
    }
    // The extremes start inside out, so the first blue pixel replaces them. The scan stops at
    // column 64 to keep the flat shapes at columns 70 and 80 out of the measurement.
    int left = 100, right = 0, top = 100, bottom = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 65; ++x)
            if (At(image, x, y) == clBlue) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ(left, 20);
    EXPECT_EQ(right, 59) << "the right edge excluded";
    EXPECT_EQ(top, 10);
    EXPECT_EQ(bottom, 49) << "the bottom edge excluded";
    EXPECT_EQ(At(image, 40, 30), clYellow);
    for (int y = 20; y <= 40; ++y)
        EXPECT_EQ(At(image, 70, y), clBlue) << "a zero-width box is its line, " << y;
    EXPECT_EQ(At(image, 70, 41), clWhite);
    EXPECT_EQ(At(image, 71, 30), clWhite);
    EXPECT_EQ(At(image, 90, 60), clBlue) << "a box one pixel high";
    EXPECT_EQ(At(image, 91, 60), clWhite);
}

TEST(CanvasTest, LinesLeaveOutTheirEndPointAndPenModesInvert)
{
    QImage image = White();
    {
        Canvas c(&image);
        c.pen.Color = clBlack;
        c.MoveTo(5, 5);
        c.LineTo(15, 5);
        // The pen position moves to the end point although that pixel is not drawn, so a following
        // LineTo would begin by drawing it.
        EXPECT_EQ(c.PenPos(), QPoint(15, 5));
        c.pen.Mode = PenMode::Not;
        c.MoveTo(10, 5);
        // Sets rows 5 to 7 of column 10. The Not mode takes its result from the picture, not from
        // the pen colour: black turns white and white turns black.
        c.LineTo(10, 8); // crosses the black line at (10, 5): inverted to white
        c.pen.Mode = PenMode::Copy;
        c.pen.Style = PenStyle::Clear;
        c.MoveTo(0, 20);
        c.LineTo(20, 20);
    }
    EXPECT_EQ(At(image, 5, 5), clBlack);
    EXPECT_EQ(At(image, 14, 5), clBlack);
    EXPECT_EQ(At(image, 15, 5), clWhite);
    EXPECT_EQ(At(image, 10, 5), clWhite);
    EXPECT_EQ(At(image, 10, 6), clBlack); // white inverted
    EXPECT_EQ(At(image, 5, 20), clWhite); // a clear pen draws nothing
}

// A rectangle in the mask mode ANDs its interior (and outline) with what is there.
TEST(CanvasTest, TheMaskModeAndsTheRectangleWithThePicture)
{
    QImage image = White();
    {
        Canvas c(&image);
        // With no outline, the pixels checked below come from the brush alone.
        c.pen.Style = PenStyle::Clear;
        c.brush.Color = clYellow; // red and green
        c.FillRect(0, 0, 20, 10);
        c.pen.Mode = PenMode::Mask;
        c.brush.Color = RGBColor(0xFF, 0x80, 0xFF);
        // Columns 10 to 19 lie over yellow and 20 to 29 over white. The mask halves only green:
        // (FF, FF, 00) becomes (FF, 80, 00), and white becomes the mask colour itself.
        c.Rectangle(10, 0, 30, 10);
    }
    EXPECT_EQ(At(image, 5, 5), clYellow);                    // untouched
    EXPECT_EQ(At(image, 15, 5), RGBColor(0xFF, 0x80, 0));    // yellow AND the mask
    EXPECT_EQ(At(image, 25, 5), RGBColor(0xFF, 0x80, 0xFF)); // white AND the mask
    EXPECT_EQ(At(image, 30, 5), clWhite);                    // the right edge is left out
}

TEST(CanvasTest, TextOfTheSymbolFontShowsAstrologicalCharacters)
{
    QImage image = White(120, 60);
    Canvas c(&image);
    c.font.Name = "orvufont";
    c.font.SetSize(14);
    // The font name decides what these bytes mean: 0x5B (91) and 0xA5 (165) are the Sun and Aries
    // in the symbol font, but a bracket and the yen sign in Arial. The name is matched without
    // regard to case.
    const std::string sunAndAries = "\x5B\xA5";
    EXPECT_EQ(c.DisplayText(sunAndAries), QString::fromUtf8("\u2609\u2648"));
    c.font.Name = "Arial";
    EXPECT_EQ(c.DisplayText(sunAndAries), QString::fromUtf8("[\u00A5"));
    c.font.Name = "OrvuFont";
    c.font.Color = clRed;
    c.brush.Style = BrushStyle::Clear;
    c.TextOut(4, 4, sunAndAries);
    const int w = c.TextWidth(sunAndAries);
    EXPECT_GT(w, 10);
    EXPECT_GT(c.TextHeight(sunAndAries), 10);
    // Counts only strongly red pixels; the white ground fails the green limit, as do the palest
    // edge pixels of the glyphs.
    int red = 0;
    for (int y = 4; y < 4 + c.TextHeight(sunAndAries); ++y)
        for (int x = 4; x < 4 + w; ++x)
            if (image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 100) ++red;
    EXPECT_GT(red, 20);
    // Five pixels past the measured width the row is still white, so TextWidth does not fall short
    // of the ink there.
    EXPECT_EQ(At(image, 4 + w + 5, 10), clWhite);
}

TEST(CanvasTest, EscapementTurnsTheTextCounterClockwise)
{
    QImage image = White(100, 100);
    {
        Canvas c(&image);
        c.font.SetSize(12);
        // Escapement is in tenths of a degree, so 900 is a quarter turn.
        c.font.Escapement = 900;
        c.TextOut(50, 90, "HHHHHH");
    }
    // Turned by 90 degrees the text runs upwards from (50, 90), its cell to the right of the start
    // point (the glyphs' tops face left): ink there, none left of the start or below it.
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_GT(testsupport::PixelsUnlike(image, QRect(50, 30, 20, 60), white), 20);
    // Covers columns 0 to 48; column 49, right beside the start point, is left unchecked, as are
    // rows 90 and 91 in the check below.
    EXPECT_EQ(testsupport::PixelsUnlike(image, QRect(0, 0, 49, 100), white), 0);
    EXPECT_EQ(testsupport::PixelsUnlike(image, QRect(0, 92, 100, 8), white), 0);
}

// A text keeps the pixels of the painter's own drawText: in any font, colour and brush, over any
// background, the first time and every time after (the laid-out text is kept between calls).
TEST(CanvasTest, TextsHaveThePixelsOfThePaintersDrawText)
{
    // Text holds single-byte characters, such as 0xE4, which the expected side reads as Latin-1.
    // Opaque chooses between a solid and a clear brush.
    struct Case
    {
        const char* Text;
        const char* Family;
        int Size;
        bool Bold, Italic;
        bool Opaque;
    };
    const Case cases[] = {{"Ex: 161.8% 1234.50", "Arial", 8, false, false, false},
                          {"38.2% 1000.25", "Arial", 8, true, false, false},
                          {"AVWa Ty fi ffl", "Times New Roman", 11, false, true, true},
                          {"T\xe4st \xa9 -12,5", "Courier New", 9, true, true, true},
                          {"Yi", "Arial", 14, false, false, false}};
    for (const Case& k : cases) {
        // A ground that is neither white nor the brush's yellow makes a wrongly filled or wrongly
        // blended background visible.
        const QRgb ground = qRgb(200, 230, 180);
        QImage drawn(160, 60, QImage::Format_RGB32), expected(160, 60, QImage::Format_RGB32);
        drawn.fill(ground);
        expected.fill(ground);
        Font font;
        font.Name = k.Family;
        font.SetSize(k.Size);
        font.Bold = k.Bold;
        font.Italic = k.Italic;
        // Over each other, and the last two cut by a clip rectangle.
        const std::vector<std::pair<QPoint, TColor>> places{{{3, 2}, clRed},   {{40, 25}, clBlue},
                                                            {{7, 30}, clRed},  {{5, 4}, clBlue},
                                                            {{-6, 40}, clRed}, {{30, 44}, clBlue}};
        const QRect clip(0, 42, 60, 10);
        {
            Canvas c(&drawn);
            c.font = font;
            c.brush.Style = k.Opaque ? BrushStyle::Solid : BrushStyle::Clear;
            c.brush.Color = clYellow;
            for (std::size_t i = 0; i < places.size(); ++i) {
                // QRect's right() is the last column inside, 0 + 60 - 1 = 59, while SetClipRect
                // excludes its right edge; adding 1 gives 60, and likewise 52 for the bottom.
                if (i == 4) c.SetClipRect({clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1});
                c.font.Color = places[i].second;
                c.TextOut(places[i].first.x(), places[i].first.y(), k.Text);
            }
        }
        {
            QPainter p(&expected);
            const QFont f = ToQFont(font);
            const QFontMetrics m(f);
            const QString text = QString::fromLatin1(k.Text);
            for (std::size_t i = 0; i < places.size(); ++i) {
                const auto& [at, colour] = places[i];
                // Set before save(), so the restore() at the end of this pass keeps the clip for
                // the last text, and before translate(), so it is in picture coordinates.
                if (i == 4) p.setClipRect(clip);
                p.save();
                p.setFont(f);
                p.translate(at);
                // A solid brush fills the text's cell, its advance width by the font's height,
                // before the glyphs go on top.
                if (k.Opaque)
                    p.fillRect(QRect(0, 0, m.horizontalAdvance(text), m.height()), ToQColor(clYellow));
                p.setPen(ToQColor(colour));
                // drawText takes the baseline, TextOut the top of the cell, so the ascent makes up
                // the difference.
                p.drawText(QPoint(0, m.ascent()), text);
                p.restore();
            }
        }
        EXPECT_TRUE(drawn == expected) << k.Text;
        // Two blank pictures would also be equal; this makes sure that text was really drawn.
        EXPECT_GT(testsupport::PixelsUnlike(drawn, QRect(0, 0, 160, 60), ground), 30) << k.Text;
    }
}

// Many texts at once put their ink where TextOut puts each of them.
TEST(CanvasTest, ManyTextsAtOnceInkWhereEachAloneWould)
{
    const std::vector<Canvas::PlacedText> texts = {{5, 5, "12345"}, {5, 40, "-678"}, {80, 5, "90/12"}};
    QImage alone = White(160, 70), together = White(160, 70);
    {
        Canvas c(&alone);
        c.font.SetSize(11);
        c.brush.Style = BrushStyle::Clear;
        for (const Canvas::PlacedText& t : texts)
            c.TextOut(t.X, t.Y, t.Text);
    }
    {
        Canvas c(&together);
        c.font.SetSize(11);
        c.TextOutMany(texts);
    }
    const QRgb white = qRgb(255, 255, 255);
    // Each rectangle encloses the place of one text, so a text put elsewhere loses its ink count
    // here.
    for (const QRect& r : {QRect(5, 5, 60, 18), QRect(5, 40, 60, 18), QRect(80, 5, 60, 18)}) {
        const int a = testsupport::PixelsUnlike(alone, r, white),
                  b = testsupport::PixelsUnlike(together, r, white);
        EXPECT_GT(b, 20);
        // Amounts of ink are compared, not pixels, so the edges may differ a little: for 100
        // pixels alone, up to 22 either way.
        EXPECT_NEAR(b, a, a / 5 + 2);
    }
    // Rows 25 to 36 lie between the upper and lower texts and must stay empty.
    EXPECT_EQ(testsupport::PixelsUnlike(together, QRect(0, 25, 160, 12), white), 0);
}

TEST(CanvasTest, PaintsOnAPrinterAlike)
{
    const std::string file = (std::filesystem::temp_directory_path() / "quorvane_canvas_test.pdf").string();
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        // Declared after the printer, so it is destroyed first and painting ends while the printer
        // still exists. The file's size is read only after both are gone.
        Canvas c(&printer);
        EXPECT_GT(c.PixelsPerInch(), 96);
        c.font.SetSize(12);
        const int width = c.TextWidth("Report");
        // At 1200 pixels per inch, for example, 12 points are 200 pixels; six letters must be
        // wider than that one font size.
        EXPECT_GT(width, 12 * c.PixelsPerInch() / 72); // the points scale to the printer's resolution
        c.TextOut(100, 100, "Report");
        c.Rectangle(100, 300, 1000, 600);
        EXPECT_EQ(c.Pixel(0, 0), clWhite); // no pixels to read on a printer
    }
    EXPECT_GT(std::filesystem::file_size(file), 500u);
    std::filesystem::remove(file);
}

TEST(SymbolGlyphsTest, TheTableCoversBodiesSignsAndAspectsAndFallsBackToNames)
{
    // The letter and digit rows expect codes without a symbol to come through as themselves.
    struct Case
    {
        unsigned char code;
        const char* utf8;
    } cases[] = {{91, "\u2609"},  {95, "\u263D"},  {119, "\u2647"}, {165, "\u2648"}, {198, "\u2653"},
                 {201, "\u260C"}, {210, "\u260D"}, {'A', "A"},      {'7', "7"}};
    for (const Case& c : cases)
        EXPECT_EQ(SymbolGlyphText(c.code), QString::fromUtf8(c.utf8)) << int(c.code);
    EXPECT_EQ(SymbolGlyphText(132), "Asc");
    EXPECT_EQ(SymbolGlyphText(222), "22.5") << "the 22.5 degree aspect";

    // Every character of the table is one DejaVu Sans draws: no code shows an empty box, and none
    // that has a glyph falls back to its short name.
    QFont font(kSymbolDrawingFamily);
    const QFontMetrics metrics(font);
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 0; code < 256; ++code) {
        const SymbolGlyph g = SymbolGlyphOf(static_cast<unsigned char>(code));
        const QString text = SymbolGlyphText(static_cast<unsigned char>(code), &metrics);
        EXPECT_FALSE(text.isEmpty()) << code;
        // A null text marks a code without a glyph in the table; for those only a non-empty result
        // is required.
        if (g.text) {
            EXPECT_EQ(text, QString::fromUtf8(g.text)) << code << " falls back to " << text.toStdString();
            EXPECT_EQ(SymbolGlyphText(static_cast<unsigned char>(code)), text) << code;
        }
    }
}

TEST(SymbolGlyphsTest, EveryAspectShowsAGlyphNotItsAngle)
{
    QFont font(kSymbolDrawingFamily);
    const QFontMetrics metrics(font);
    // Conjunction, sextile, square, trine, opposition, semi-sextile, quincunx, semi-square,
    // sesquiquadrate.
    for (const unsigned char code : {201, 204, 205, 207, 210, 211, 213, 215, 216}) {
        const QString text = SymbolGlyphText(code, &metrics);
        // An empty text would pass the digit loop below without a single check.
        ASSERT_FALSE(text.isEmpty()) << int(code);
        for (const QChar c : text)
            EXPECT_FALSE(c.isDigit()) << int(code) << " shows " << text.toStdString();
    }
}

} // namespace

namespace {

// The pixels a one-pixel horizontal or vertical LineTo sets, in either direction: every pixel from the
// start point up to the end point, the end point left out.
TEST(CanvasTest, StraightLineToLeavesOutOnlyTheEndPointInEveryDirection)
{
    // The clear list names the end point and also the pixel just before the start, so a line that
    // begins too early fails too.
    struct Case
    {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> drawn, clear;
    };
    // The reversed cases matter because swapping the ends is not enough: from 4 to 1 the pixels
    // are 4, 3 and 2, while a swapped line would draw 1 and miss 4.
    const Case cases[] = {
        {1, 5, 4, 5, {{1, 5}, {2, 5}, {3, 5}}, {{0, 5}, {4, 5}}},
        {4, 5, 1, 5, {{4, 5}, {3, 5}, {2, 5}}, {{1, 5}, {5, 5}}},
        {5, 30, 5, 38, {{5, 30}, {5, 34}, {5, 37}}, {{5, 38}, {5, 29}}},
        {5, 38, 5, 30, {{5, 38}, {5, 34}, {5, 31}}, {{5, 30}, {5, 39}}},
    };
    for (const Case& k : cases) {
        // A fresh picture for each case, since the two horizontal lines share row 5 and would hide
        // each other's gaps.
        QImage image = White();
        {
            platform::Canvas c(&image);
            c.pen.Color = platform::clBlack;
            c.MoveTo(k.x1, k.y1);
            c.LineTo(k.x2, k.y2);
        }
        for (auto [x, y] : k.drawn)
            EXPECT_EQ(At(image, x, y), platform::clBlack) << k.x1 << "," << k.y1 << " -> " << x << "," << y;
        for (auto [x, y] : k.clear)
            EXPECT_EQ(At(image, x, y), platform::clWhite) << k.x1 << "," << k.y1 << " -> " << x << "," << y;
    }
}

} // namespace
