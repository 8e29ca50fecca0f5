// The pixels of a one-pixel line along a row, worked out without drawing it: written as fills they
// give the picture of the line drawn by LineTo, for every pen style, both directions, ends beyond
// the picture and a clipped painter; pens and rows it cannot tell are refused.
#include "platform/canvas/row_line_pixels.hpp"
#include "support/paint_test_support.hpp"

#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct LineCase
{
    PenStyle Style;
    int X1, X2, Y;
    bool Clip; // the painter clipped to columns 7..150, rows 2..37
};

} // namespace

TEST(RowLinePixels, WrittenAsFillsTheyAreTheLineLineToDraws)
{
    const PenStyle styles[] = {PenStyle::Solid,   PenStyle::Dash,       PenStyle::Dot,
                               PenStyle::DashDot, PenStyle::DashDotDot, PenStyle::InsideFrame};
    std::vector<LineCase> cases;
    for (const PenStyle s : styles)
        for (const bool clip : {false, true}) {
            cases.push_back({s, 0, 160, 5, clip});   // the whole row
            cases.push_back({s, 3, 117, 30, clip});  // inside
            cases.push_back({s, 117, 3, 12, clip});  // right to left
            cases.push_back({s, -25, 140, 0, clip}); // from beyond the left edge
            cases.push_back({s, 40, 400, 39, clip}); // to beyond the right edge
            cases.push_back({s, 9, 10, 20, clip});   // one pixel
            cases.push_back({s, 10, 10, 20, clip});  // none
        }
    for (const LineCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(k.Style) << " " << k.X1 << ".."
                                        << k.X2 << " row " << k.Y << " clip " << k.Clip);
        const auto clipped = [&](painttest::Picture& p) {
            if (k.Clip) p.c().Painter().setClipRect(QRect(7, 2, 144, 36));
        };
        painttest::Picture drawn(160, 40), filled(160, 40);
        clipped(drawn);
        clipped(filled);
        for (painttest::Picture* p : {&drawn, &filled}) {
            p->c().pen = Pen{RGBColor(0, 128, 128)};
            p->c().pen.Style = k.Style;
        }
        drawn.c().MoveTo(k.X1, k.Y);
        drawn.c().LineTo(k.X2, k.Y);
        std::vector<Canvas::ColourFill> pixels;
        const bool known = RowLinePixels(filled.c(), k.X1, k.X2, k.Y, pixels);
        if (k.Clip && (k.Y < 2 || k.Y > 37)) {
            EXPECT_FALSE(known);
            EXPECT_TRUE(pixels.empty());
            continue;
        }
        ASSERT_TRUE(known);
        for (const Canvas::ColourFill& f : pixels) {
            EXPECT_EQ(f.Right, f.Left + 1);
            EXPECT_EQ(f.Top, k.Y);
            EXPECT_EQ(f.Bottom, k.Y + 1);
        }
        filled.c().LinePixels(pixels);
        EXPECT_EQ(drawn.Finish(), filled.Finish());
    }
}

TEST(RowLinePixels, PensAndPaintersItCannotTellAreRefused)
{
    const auto known = [](const Pen& pen, bool printerLike) {
        painttest::Picture p(50, 20);
        if (printerLike) p.c().Painter().setOpacity(0.5); // no longer plain pixels
        p.c().pen = pen;
        std::vector<Canvas::ColourFill> pixels;
        const bool ok = RowLinePixels(p.c(), 0, 40, 10, pixels);
        EXPECT_EQ(pixels.empty(), !ok);
        return ok;
    };
    Pen plain{clRed};
    plain.Style = PenStyle::DashDot;
    EXPECT_TRUE(known(plain, false));
    EXPECT_FALSE(known(plain, true));
    Pen wide = plain;
    wide.Width = 2;
    EXPECT_FALSE(known(wide, false));
    Pen xored = plain;
    xored.Mode = PenMode::Xor;
    EXPECT_FALSE(known(xored, false));
    Pen clear = plain;
    clear.Style = PenStyle::Clear;
    EXPECT_FALSE(known(clear, false));
    // A row outside the picture.
    painttest::Picture p(50, 20);
    p.c().pen = plain;
    std::vector<Canvas::ColourFill> pixels;
    EXPECT_FALSE(RowLinePixels(p.c(), 0, 40, 20, pixels));
    EXPECT_FALSE(RowLinePixels(p.c(), 0, 40, -1, pixels));
}
