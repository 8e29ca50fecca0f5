// Texts in fonts of a given character width: the fonts kept for many texts write and measure them as
// the fonts made for each text do, whatever font, width, rotation and order they come in.
#include "platform/canvas/canvas_extras.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

TEST(StretchedFonts, KeptFontsWriteAndMeasureAsFontsMadeForEachText)
{
    struct Text
    {
        std::string Name;
        int Size;
        bool Bold;
        int Escapement, CharWidth;
        BrushStyle Brush;
        const char* Value;
    };
    // Fonts coming back after others, a width of 0 (the face's own), rotated and opaque texts.
    const std::vector<Text> texts = {
        {"Arial", 12, false, 450, 5, BrushStyle::Clear, "1950"},
        {"Arial", 13, true, 450, 6, BrushStyle::Clear, "2000"},
        {"Arial", 12, false, 450, 5, BrushStyle::Clear, "1960"},
        {"Arial", 12, false, 0, 0, BrushStyle::Solid, "Jan.01"},
        {"Courier New", 12, false, 0, 5, BrushStyle::Solid, "12:00 PM"},
        {"Arial", 12, false, 900, 5, BrushStyle::Clear, "1970"},
        {"Arial", 12, true, 450, 5, BrushStyle::Clear, "1980"},
        {"Arial", 13, true, 450, 6, BrushStyle::Clear, "2050"},
    };
    painttest::Picture kept(300, 200), made(300, 200);
    StretchedFonts fonts;
    int y = 10;
    for (const Text& t : texts) {
        SCOPED_TRACE(t.Value);
        for (painttest::Picture* p : {&kept, &made}) {
            Font& f = p->c().font;
            f.Name = t.Name;
            f.SetSize(t.Size);
            f.Bold = t.Bold;
            f.Escapement = t.Escapement;
            f.Color = RGBColor(140, 0, 0);
            p->c().brush.Style = t.Brush;
            p->c().brush.Color = clYellow;
        }
        EXPECT_EQ(fonts.TextWidth(kept.c(), t.Value, t.CharWidth),
                  TextWidthWithCharWidth(made.c(), t.Value, t.CharWidth));
        fonts.TextOut(kept.c(), 40, y, t.Value, t.CharWidth);
        TextOutWithCharWidth(made.c(), 40, y, t.Value, t.CharWidth);
        y += 22;
    }
    EXPECT_GT(kept.Ink(qv::TRect{0, 0, 300, 200}), 200);
    EXPECT_EQ(kept.Finish(), made.Finish());
}
