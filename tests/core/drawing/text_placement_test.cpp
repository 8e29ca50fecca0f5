/*
 * Draws text onto small in-memory pictures and judges the result by its pixels: the amount of ink,
 * the box around it and the colours in it. Each test sets the canvas font and brush, makes the
 * call under test, finishes the picture and only then reads pixels. Many expected positions come
 * from the canvas's own text measures, so a measurement has to be made with the same font as the
 * drawing. The canvas font is also an output: some calls must put it back, while others leave the
 * size they chose in it.
 */
#include "core/drawing/text_placement.hpp"
#include "platform/canvas/canvas_extras.hpp"
#include "support/paint_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using painttest::Picture;
using qv::TRect;

// One channel must be strong and both others weak, so white, black and grey never count.
// Half-blended edges drop out too: pure blue mixed evenly with white is about (127, 127, 255), and
// 127 is over the limit of 110.
bool Bluish(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 110 && qGreen(c) < 110;
}
bool Reddish(QRgb c)
{
    return qRed(c) > 150 && qBlue(c) < 110 && qGreen(c) < 110;
}

// Right and Bottom are left out, so two areas that share an edge count no pixel twice. Nothing is
// clipped here: r has to lie inside the image.
int CountIf(const QImage& img, const TRect& r, bool (*pred)(QRgb))
{
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (pred(img.pixel(x, y))) ++n;
    return n;
}

TEST(TextOutWithCodes, CodesSwitchColourAndWeightAndTheFontIsRestored)
{
    Picture p(200, 40);
    platform::Canvas& c = p.c();
    c.font.SetSize(14);
    c.font.Color = platform::clBlack;
    c.brush.Style = platform::BrushStyle::Clear;
    const platform::Font before = c.font;
    const std::string text = std::string("\x01\x15") + "HH" + "\x02" + "H";
    // Where the letters go: each letter one pixel further than its width.
    platform::Font bold = before;
    bold.Bold = true;
    // TextWidth measures with the canvas font, so the bold one is put in for a single measurement.
    // It must be out again before the call, which takes the canvas font as the one to restore.
    c.font = bold;
    const int boldWidth = c.TextWidth("H");
    c.font = before;
    qv::TextOutWithCodes(c, 10, 5, text);
    EXPECT_EQ(c.font.Color, before.Color);
    EXPECT_EQ(c.font.Bold, before.Bold);
    EXPECT_EQ(c.font.Size(), before.Size());
    // Left edge of the third letter, which divides the blue part of the picture from the red part.
    // A bold width of 11 would give 10 + 2 * 12 = 34.
    const int thirdLeft = 10 + 2 * (boldWidth + 1);
    // Measured after the call, so this is the plain width only because the font has been restored.
    const int plainWidth = c.TextWidth("H");
    const QImage& img = p.Finish();

    EXPECT_GT(CountIf(img, {10, 0, thirdLeft, 40}, Bluish), 20);
    EXPECT_EQ(CountIf(img, {10, 0, thirdLeft, 40}, Reddish), 0);
    EXPECT_GT(CountIf(img, {thirdLeft, 0, 200, 40}, Reddish), 10);
    EXPECT_EQ(CountIf(img, {thirdLeft, 0, 200, 40}, Bluish), 0);

    // Weight: the bold blue letter carries more ink than the plain red one.
    Picture plain(200, 40);
    plain.c().font = before;
    plain.c().brush.Style = platform::BrushStyle::Clear;
    plain.c().TextOut(10, 5, "H");
    plain.Finish();
    Picture coded(200, 40);
    coded.c().font = before;
    coded.c().brush.Style = platform::BrushStyle::Clear;
    // H is not a hexadecimal digit, so the escape ends before it. A letter from A to F in its
    // place would be read as part of the code.
    qv::TextOutWithCodes(coded.c(), 10, 5, "\x15H");
    coded.Finish();
    EXPECT_GT(coded.Ink({0, 0, 200, 40}), plain.Ink({0, 0, 200, 40}));
    EXPECT_GE(boldWidth, plainWidth);
}

TEST(TextOutWithCodes, EachRunOfCodesStartsFromTheRememberedFont)
{
    // Bold, a letter, then red: the red run starts again from the plain font, so the last letter is
    // not bold; an ordinary character code (7) is drawn.
    Picture a(200, 40), b(200, 40);
    for (Picture* p : {&a, &b}) {
        p->c().font.SetSize(14);
        p->c().brush.Style = platform::BrushStyle::Clear;
    }
    qv::TextOutWithCodes(a.c(), 10, 5, "\x15H\x02H");
    qv::TextOutWithCodes(b.c(), 10, 5, "\x15H\x02\x15H");
    a.Finish();
    b.Finish();
    // From x = 30 on, the second letter makes the difference: b repeats the bold code after \x02
    // and a does not. Whatever the first letter leaves beyond 30 is the same in both pictures.
    EXPECT_LT(a.Ink({30, 0, 200, 40}), b.Ink({30, 0, 200, 40}));
}

TEST(VerticalText, EscapementRotatesTheTextUpwards)
{
    Picture p(120, 200);
    int width = 0;
    qv::DrawVerticalTextMeasured(p.c(), 60, TRect{0, 20, 120, 180}, "Vertical", "DejaVu Sans", 12, 0, 1,
                                 width);
    const QImage& img = p.Finish();
    (void)img;
    // The width is measured along the text, so on the picture it is the vertical extent; the limit
    // for box.Top below relies on that.
    EXPECT_GT(width, 40);
    // Side 1, VAlign 0: from x = 61 rightwards, rising from Rect.Bottom.
    const TRect box = p.InkBox({0, 0, 120, 200});
    EXPECT_GE(box.Left, 61);
    EXPECT_LE(box.Bottom, 181);
    // Text starting at 180 and rising by its width may not reach higher than this, with one pixel
    // to spare: a width of 60 gives 119.
    EXPECT_GE(box.Top, 180 - width - 1);
    EXPECT_GT(box.Bottom - box.Top, 2 * (box.Right - box.Left)); // taller than wide
}

TEST(VerticalText, AlignmentsAndSides)
{
    struct Case
    {
        int valign, side;
    };
    for (Case k : {Case{1, 0}, Case{2, 0}, Case{2, 1}}) {
        // Names the failing case in the output as two digits, for example 21 for VAlign 2 on side
        // 1.
        SCOPED_TRACE(k.valign * 10 + k.side);
        Picture p(120, 200);
        int w = 0;
        qv::DrawVerticalTextMeasured(p.c(), 60, TRect{0, 20, 120, 180}, "Label", "DejaVu Sans", 12, k.valign,
                                     k.side, w);
        p.Finish();
        const TRect box = p.InkBox({0, 0, 120, 200});
        // Side 0 keeps the ink to the left of x = 60, side 1 to the right of it.
        if (k.side == 0) {
            EXPECT_LE(box.Right, 60);
        } else {
            EXPECT_GE(box.Left, 61);
        }
        if (k.valign == 1) {
            EXPECT_GE(box.Top, 20);
        }
        if (k.valign == 2) {
            // The middle of the rectangle is (20 + 180) / 2 = 100. The tolerance is there because
            // the ink need not fill the measured width evenly.
            EXPECT_NEAR((box.Top + box.Bottom) / 2.0, 100.0, 6.0);
        }
    }
}

TEST(VerticalText, CaptionAtTheLeftEdgeCentredInTheHeight)
{
    Picture p(100, 300);
    p.c().font.SetSize(8);
    qv::DrawVerticalCaption(p.c(), TRect{0, 0, 100, 300}, "Caption", "DejaVu Sans", 14);
    // The size given to the call stays in the font, replacing the 8 set before, while the rotation
    // is taken back so that later text is horizontal.
    EXPECT_EQ(p.c().font.Size(), 14);
    EXPECT_EQ(p.c().font.Escapement, 0);
    p.Finish();
    const TRect box = p.InkBox({0, 0, 100, 300});
    EXPECT_GE(box.Left, 10);
    EXPECT_LT(box.Right, 40);
    // The centre is 157.5 and not 150, because the text is centred between 15 and the bottom edge.
    EXPECT_NEAR((box.Top + box.Bottom) / 2.0, (15 + 300) / 2.0, 6.0);
}

TEST(VerticalText, UnknownAlignmentDrawsNothingButStillMeasures)
{
    Picture p(120, 200);
    int w = 0;
    // Here the alignment 3 is the unknown value, in the next call it is the side 2. Both draw on
    // the same picture, so the single ink check at the end covers both.
    qv::DrawVerticalTextMeasured(p.c(), 60, TRect{0, 20, 120, 180}, "Label", "DejaVu Sans", 12, 3, 0, w);
    qv::DrawVerticalText(p.c(), 60, TRect{0, 20, 120, 180}, "Label", "DejaVu Sans", 12, 0, 2);
    EXPECT_EQ(p.c().font.Escapement, 0);
    p.Finish();
    EXPECT_GT(w, 0);
    EXPECT_EQ(p.Ink({0, 0, 120, 200}), 0);
}

TEST(TextFitsInBox, LinesAndLimits)
{
    Picture p(10, 10);
    platform::Canvas& c = p.c();
    c.font.SetSize(10);
    const int w = c.TextWidth("Longer line");
    const int h = c.TextHeight("x");
    // The limits are inclusive: the widest line may be exactly w and two lines exactly 2 * h. The
    // next two checks take one pixel from each limit in turn, and either is enough to refuse the
    // text.
    EXPECT_TRUE(qv::TextFitsInBox("Longer line&Short", c, w, 2 * h));
    EXPECT_FALSE(qv::TextFitsInBox("Longer line&Short", c, w - 1, 2 * h));
    EXPECT_FALSE(qv::TextFitsInBox("Longer line&Short", c, w, 2 * h - 1));
    EXPECT_TRUE(qv::TextFitsInBox("Longer line&&Short", c, w, 2 * h)); // empty pieces are no lines
    EXPECT_TRUE(qv::TextFitsInBox("", c, 0, 0));
    // Empty text needs 0 by 0, which fits a box of no size but not one of negative width.
    EXPECT_FALSE(qv::TextFitsInBox("", c, -1, 0));
}

TEST(DrawTextFitted, ShrinksUntilTheLinesFitAndCentresThem)
{
    Picture p(200, 80);
    // The corners are given in reverse, so the call has to order them before it can find a width
    // of 200 and a height of 80. The negative limit caps the size at 27 points.
    qv::DrawTextFitted(p.c(), TRect{200, 80, 0, 0}, 0 - 27, "First&&Second", 0);
    // Two lines (the double separator counts once) fitting 197 x 78.
    EXPECT_TRUE(qv::TextFitsInBox("First&&Second", p.c(), 197, 78));
    EXPECT_LE(p.c().font.Size(), 27);
    p.Finish();
    const TRect box = p.InkBox({0, 0, 200, 80});
    EXPECT_GT(box.Right, box.Left);
    EXPECT_NEAR((box.Left + box.Right) / 2.0, 100.0, 8.0);
}

TEST(DrawTextFitted, TextThatNeverFitsIsDrawnAnyway)
{
    Picture p(40, 30);
    // No size makes this text fit a width of 4, so the shrinking has to stop by itself. The ink is
    // sought in the whole picture because the text may run out of its box.
    qv::DrawTextFitted(p.c(), TRect{0, 0, 4, 30}, 0 - 27, "Much too long a text", 0);
    p.Finish();
    EXPECT_GT(p.Ink({0, 0, 40, 30}), 0);
}

TEST(DrawTextFitted, SizeLimitsCapThePixelsOrThePointsAndDoubleSeparatorsMakeTwoLines)
{
    // SizeLimit 0 caps the point size at 0 whenever the font has a size.
    Picture zero(200, 100);
    qv::DrawTextFitted(zero.c(), TRect{0, 0, 200, 100}, 0, "Word", 0);
    EXPECT_EQ(zero.c().font.Size(), 0);

    // A positive SizeLimit caps the tallest character: the height FontHeightForPixels gives for it.
    Picture pixels(200, 100);
    qv::DrawTextFitted(pixels.c(), TRect{0, 0, 200, 100}, 9, "Word", 0);
    Picture probe(10, 10);
    probe.c().font.Name = qv::LabelFontName;
    // The font name is set first, since the height found depends on the font the canvas holds.
    probe.c().font.SetHeight(qv::FontHeightForPixels(9, probe.c()));
    EXPECT_EQ(pixels.c().font.Size(), probe.c().font.Size());

    // Two separators in a row between two words: two lines, one below the other.
    Picture lines(200, 100);
    qv::DrawTextFitted(lines.c(), TRect{0, 0, 200, 100}, -27, "One&&Two", 0);
    lines.Finish();
    // Counts the changes from an empty row to an inked one: empty, ink, ink, empty, ink gives 2.
    // The words suit this because their capitals span the line's full letter height and leave no
    // empty row within it.
    int bands = 0;
    bool inInk = false;
    for (int y = 0; y < 100; ++y) {
        const bool ink = lines.Ink({0, y, 200, y + 1}) > 0;
        if (ink && !inInk) ++bands;
        inInk = ink;
    }
    EXPECT_EQ(bands, 2);
}

TEST(FitFontHeight, DividesUntilTheTextFits)
{
    Picture p(10, 10);
    // The limits are 20 high and 100 wide. The search starts from 300 and divides before its first
    // try, hence 150 as the first height; the result also stays in the canvas font, which the next
    // two checks measure with.
    const int h = qv::FitFontHeight(20, 100, "Label", p.c(), 2);
    EXPECT_LE(p.c().TextWidth("Label"), 100);
    EXPECT_LE(p.c().TextHeight("Label"), 20);
    // The heights run 150, 75, 37, 18, 9, ...: h is one of them and the one before did not fit.
    const std::vector<int> sequence{150, 75, 37, 18, 9, 4, 2, 1};
    const auto at = std::find(sequence.begin(), sequence.end(), h);
    ASSERT_NE(at, sequence.end());
    // The height before h is read below, so h must not be the first in the list.
    ASSERT_NE(at, sequence.begin());
    p.c().font.SetHeight(*(at - 1));
    EXPECT_TRUE(p.c().TextWidth("Label") > 100 || p.c().TextHeight("Label") > 20);
    // A divisor that cannot shrink the height ends after one pass instead of running for ever.
    EXPECT_EQ(qv::FitFontHeight(20, 100, "Label", p.c(), 1), 300);
    EXPECT_EQ(qv::FitFontHeight(20, 100, "Label", p.c(), 0), 300);
}

TEST(FontHeightForPixels, SmallAskGivesOne)
{
    Picture p(10, 10);
    EXPECT_EQ(qv::FontHeightForPixels(1, p.c()), 1);
    EXPECT_EQ(qv::FontHeightForPixels(-1, p.c()), 1);
    const int h = qv::FontHeightForPixels(20, p.c());
    EXPECT_GT(h, 5);
    EXPECT_LE(h, 20);
    // At 96 pixels per inch, 20 pixels are 20 * 72 / 96 = 15 points.
    EXPECT_EQ(p.c().font.Size(), 15); // height 20 set on the way
}

TEST(DrawTextInRect, Alignments)
{
    struct Case
    {
        int align;
        int expectLeftMin, expectLeftMax;
    };
    Picture probe(10, 10);
    probe.c().font.SetSize(10);
    const int w = probe.c().TextWidth("Text");
    // Ranges for the left edge of the ink, with a few pixels for the space around the first
    // letter. For w = 30, alignment 2 ends the text at 189 and allows 158 to 161; alignment 0
    // centres it on 100 and allows 84 to 88.
    for (Case k :
         {Case{1, 10, 13}, Case{2, 189 - w - 1, 189 - w + 2}, Case{0, 100 - w / 2 - 1, 100 - w / 2 + 3}}) {
        SCOPED_TRACE(k.align);
        Picture p(200, 40);
        p.c().font.SetSize(10);
        qv::DrawTextInRect(p.c(), TRect{10, 0, 190, 40}, "Text", k.align);
        p.Finish();
        const TRect box = p.InkBox({0, 0, 200, 40});
        EXPECT_GE(box.Left, k.expectLeftMin);
        EXPECT_LE(box.Left, k.expectLeftMax);
    }
    Picture none(200, 40);
    qv::DrawTextInRect(none.c(), TRect{10, 0, 190, 40}, "Text", 3);
    none.Finish();
    EXPECT_EQ(none.Ink({0, 0, 200, 40}), 0);
}

TEST(DrawFirstFittingText, TakesTheFirstNarrowerAlternative)
{
    Picture probe(10, 10);
    const int longW = probe.c().TextWidth("A long caption");
    Picture p(200, 30);
    // The rectangle is exactly as wide as the first text, and that is not enough: a text must be
    // narrower than the rectangle to be taken.
    qv::DrawFirstFittingText(p.c(), TRect{0, 0, longW, 30}, {"A long caption", "Short"});
    p.Finish();
    const TRect box = p.InkBox({0, 0, 200, 30});
    EXPECT_LT(box.Right - box.Left, longW - 10);

    Picture none(200, 30);
    // When no alternative fits, nothing is drawn, unlike DrawTextFitted, which draws its text
    // regardless.
    qv::DrawFirstFittingText(none.c(), TRect{0, 0, 5, 30}, {"A long caption", "Short"});
    none.Finish();
    EXPECT_EQ(none.Ink({0, 0, 200, 30}), 0);
}

TEST(DrawTextLinesCentered, TallBlockGoesAboveInTheGivenColour)
{
    Picture p(200, 100);
    p.c().font.SetSize(10);
    p.c().font.Color = platform::clBlack;
    const int lh = p.c().TextHeight("x");
    qv::DrawTextLinesCentered(p.c(), TRect{0, 60, 200, 62}, "One&Two", 1, platform::clRed);
    EXPECT_EQ(p.c().font.Color, platform::clBlack);
    p.Finish();
    const TRect box = p.InkBox({0, 0, 200, 100});
    // The rectangle is 2 pixels high, so two lines cannot fit and the block ends at its top edge
    // instead. With a line height of 16 the ink may start no higher than 60 - 32 - 1 = 27.
    EXPECT_GE(box.Top, 60 - 2 * lh - 1);
    EXPECT_LE(box.Bottom, 60);
    EXPECT_GT(CountIf(p.image, {0, 0, 200, 100}, Reddish), 5);
}

} // namespace

namespace {

TEST(LogicalFontWidth, CharacterWidthStretchesTheText)
{
    Picture p(300, 60);
    platform::Canvas& c = p.c();
    c.font.SetHeight(30);
    const int natural = c.TextWidth("Narrow");
    // A character width of 0 leaves the font's natural width, so both measures must agree exactly.
    EXPECT_EQ(platform::TextWidthWithCharWidth(c, "Narrow", 0), natural);
    const int narrow = platform::TextWidthWithCharWidth(c, "Narrow", 7);
    const int wide = platform::TextWidthWithCharWidth(c, "Narrow", 30);
    EXPECT_LT(narrow, natural);
    EXPECT_GT(wide, natural);
    c.brush.Style = platform::BrushStyle::Clear;
    platform::TextOutWithCharWidth(c, 5, 5, "Narrow", 7);
    p.Finish();
    const TRect box = p.InkBox({0, 0, 300, 60});
    // Drawing must use the same narrowed width as measuring. The ink may differ by a few pixels
    // because the measured width includes the space beside the outer letters.
    EXPECT_NEAR(box.Right - box.Left, narrow, 4);
}

} // namespace
