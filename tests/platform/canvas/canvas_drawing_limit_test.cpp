// A canvas with a drawing limit paints one band of a picture that other canvases over the same
// pixels paint the rest of: the bands together must give exactly the picture of one canvas without a
// limit, for every kind of drawing the canvas hands to the painter (sloped lines the painter clips,
// outlines, curves, raster-operation fills, texts whose glyphs cross the band edges), and must write
// nothing outside their own rows.
#include "platform/canvas/canvas.hpp"
#include "support/application.hpp"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// The height divides evenly by 2 and 40 but not by 3 or 7, so bands of unequal height are tested
// too.
constexpr int kW = 240, kH = 160;

// Gives neighbouring pixels different colours, so that a stray write or a raster operation on the
// wrong pixel shows up. Pixel (10, 10), for example, is (114, 18, 76): 370, 530 and 1100 modulo
// 256. The application has to exist before any text is drawn.
QImage Background()
{
    testsupport::Application();
    QImage image(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * y * 11) % 256));
    return image;
}

// Returns an empty string for equal pictures, so a failed comparison prints the place of the first
// wrong pixel, searched row by row. Both pictures must be kW x kH.
std::string FirstDifference(const QImage& got, const QImage& want)
{
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return "first difference at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

using Drawing = std::function<void(Canvas&)>;

// Drawings that reach across any band edge (every one of them crosses several rows).
std::vector<std::pair<std::string, Drawing>> Drawings()
{
    // Sets all four pen values at once, so no style, width or mode is carried over from an earlier
    // step of the drawing.
    const auto pen = [](Canvas& c, TColor color, PenStyle style, int width = 1,
                        PenMode mode = PenMode::Copy) {
        c.pen.Color = color;
        c.pen.Style = style;
        c.pen.Width = width;
        c.pen.Mode = mode;
    };
    // The lambdas copy the pen helper by value, because they are called after this function has
    // returned.
    return {
        {"sloped lines of every style, long and short, some leaving the image",
         [=](Canvas& c) {
             const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot,
                                        PenStyle::DashDotDot};
             int k = 0;
             for (const PenStyle s : styles) {
                 pen(c, RGBColor(200, 10 + 40 * k, 30), s);
                 c.MoveTo(3 + 7 * k, 2);
                 c.LineTo(230 - 9 * k, 157);
                 c.MoveTo(5 + 30 * k, 150);
                 c.LineTo(17 + 30 * k, 9);
                 // Starts left of the image and ends right of it, at x = -40 and x = 300, so both
                 // ends have to be clipped without shifting the dashes between bands.
                 c.MoveTo(-40, 10 + 20 * k);
                 c.LineTo(300, 90 - 13 * k);
                 ++k;
             }
             pen(c, clBlue, PenStyle::Solid, 3);
             c.MoveTo(20, 140);
             c.LineTo(200, 20);
             pen(c, clBlack, PenStyle::Solid, 1, PenMode::Xor);
             c.MoveTo(10, 10);
             c.LineTo(120, 150);
         }},
        {"rectangles: raster-operation insides and outlines",
         [=](Canvas& c) {
             for (int i = 0; i < 12; ++i) {
                 c.pen.Style = PenStyle::Clear;
                 // The pen's mode also governs the inside, although the pen itself is clear. The
                 // result depends on the pixels beneath, so a band has to find the untouched
                 // background there.
                 c.pen.Mode = PenMode::Mask;
                 c.brush.Style = BrushStyle::Solid;
                 c.brush.Color = clYellow;
                 c.Rectangle(10 + 19 * i, 5 + 12 * i, 19 + 19 * i, 14 + 12 * i);
                 // Returns the mode to Copy as well, so that the outline, one pixel outside the
                 // filled box, is drawn plainly.
                 pen(c, clTeal, i % 2 ? PenStyle::Dot : PenStyle::Solid);
                 c.brush.Style = BrushStyle::Clear;
                 c.Rectangle(9 + 19 * i, 4 + 12 * i, 20 + 19 * i, 15 + 12 * i);
             }
             c.brush.Style = BrushStyle::Cross;
             c.brush.Color = clRed;
             pen(c, clNavy, PenStyle::Solid);
             c.Rectangle(150, 20, 230, 140);
             c.brush.Color = clGreen;
             c.FrameRect(30, 40, 90, 120);
             c.DrawFocusRect(35, 45, 85, 115);
         }},
        {"curves and polygons",
         [=](Canvas& c) {
             pen(c, clPurple, PenStyle::Solid);
             c.brush.Style = BrushStyle::Solid;
             c.brush.Color = RGBColor(90, 200, 120);
             c.Ellipse(10, 10, 120, 150);
             c.brush.Style = BrushStyle::Clear;
             pen(c, clRed, PenStyle::Dash);
             c.Arc(60, 5, 235, 155, 230, 80, 60, 80);
             pen(c, clBlack, PenStyle::Solid, 2);
             c.brush.Style = BrushStyle::BDiagonal;
             c.brush.Color = clBlue;
             c.Pie(130, 30, 220, 150, 220, 30, 130, 150);
             c.brush.Style = BrushStyle::Solid;
             c.brush.Color = clAqua;
             pen(c, clMaroon, PenStyle::Solid);
             // The corners reach from row 3 to row 158, so the outline and the filling cross every
             // band edge.
             c.Polygon({{5, 80}, {60, 3}, {120, 100}, {90, 158}, {30, 120}});
             c.RoundRect(150, 60, 235, 150, 20, 30);
         }},
        {"texts across the band edges, in clips",
         [=](Canvas& c) {
             c.font.Name = "Arial";
             // The rows start at -4 and go down by 11 while the size grows from 7 to 20, so the
             // band edges cut the glyphs at different heights and the first text starts above the
             // image.
             for (int i = 0; i < 14; ++i) {
                 c.font.SetSize(7 + i);
                 c.font.Bold = i % 3 == 0;
                 c.font.Color = RGBColor(20 * i, 0, 255 - 15 * i);
                 c.brush.Style = i % 4 == 0 ? BrushStyle::Solid : BrushStyle::Clear;
                 c.brush.Color = clYellow;
                 c.TextOut(5 + 11 * i, 11 * i - 4, "Yg 61.8% 1234.50");
                 c.TextOut(5 + 11 * i, 11 * i - 4, "Yg 61.8% 1234.50"); // twice: kept as a stamp
             }
             c.font.SetSize(9);
             // The angle counts in tenths of a degree: 900 turns the text by 90 degrees, and it
             // then runs upward through many rows.
             c.font.Escapement = 900;
             c.TextOut(120, 150, "Upward 38.2%");
             c.font.Escapement = 0;
             c.font.Underline = true;
             c.TextOut(150, 70, "underlined");
             c.font.Underline = false;
             // The clip and the drawing limit have to work together: a band may paint only where
             // both allow it.
             c.SetClipRect({40, 30, 200, 120});
             c.font.SetSize(16);
             c.TextOut(20, 25, "clipped text Wq");
             pen(c, clGreen, PenStyle::Solid);
             c.MoveTo(0, 0);
             c.LineTo(239, 159);
             // Clearing the clip must leave the drawing limit in force, or the texts that follow
             // would be written into other bands.
             c.ClearClipRect();
             c.brush.Style = BrushStyle::Solid;
             c.TextRect({100, 90, 180, 118}, 95, 85, "rectangle text");
             c.TextOutMany({{10, 60, "many 1"}, {12, 95, "many 2"}});
         }},
        {"one text in fonts that differ in one value each, stamped twice",
         [=](Canvas& c) {
             c.brush.Style = BrushStyle::Clear;
             for (int round = 0; round < 2; ++round)
                 for (int i = 0; i < 5; ++i) {
                     // Each font starts from the default, and fonts 1 to 4 then change one value:
                     // bold, italic, name or size. As the text is the same throughout, a stamp
                     // kept without regard to one of these would show the wrong glyphs.
                     c.font = Font{};
                     c.font.SetSize(10);
                     // The colour changes with the round too, so a stamp kept in the first round
                     // must not bring its old colour into the second.
                     c.font.Color = RGBColor(40 * i, 120, 200 - 30 * round);
                     if (i == 1) c.font.Bold = true;
                     if (i == 2) c.font.Italic = true;
                     if (i == 3) c.font.Name = "Courier New";
                     if (i == 4) c.font.SetSize(11);
                     c.TextOut(4 + 3 * round, 8 + 30 * i + round, "Wg 23.6% 987.25");
                 }
         }},
        {"tall and deep glyphs of every style and size, the symbol font's among them",
         [=](Canvas& c) {
             // Sizes run from 6 to 39. Accents and descenders reach far up and down, so a band
             // that judged the reach of a text too tightly would lose their pixels.
             for (int i = 0; i < 12; ++i) {
                 c.font.Name = i % 4 == 3 ? "OrvuFont" : i % 2 ? "Times New Roman" : "Arial";
                 c.font.SetSize(6 + 3 * i);
                 c.font.Bold = i % 2 == 0;
                 c.font.Italic = i % 3 == 0;
                 c.font.Underline = i % 5 == 1;
                 c.font.StrikeOut = i % 5 == 2;
                 c.font.Color = RGBColor(200 - 15 * i, 20 * i, 90);
                 c.brush.Style = i % 3 == 1 ? BrushStyle::Solid : BrushStyle::Clear;
                 c.brush.Color = clAqua;
                 // Capitals with rings and accents, descenders and brackets (Windows-1252).
                 c.TextOut(3 + 17 * i, 13 * i - 6, i % 4 == 3 ? "ABCQ" : "\xC5\xC9\xD6 gjpq|()[]");
             }
         }},
    };
}

// The picture of one canvas, and the same drawn band by band (each band its own canvas).
TEST(CanvasDrawingLimit, BandsTogetherSetThePixelsOfOneCanvas)
{
    for (const auto& [name, draw] : Drawings()) {
        QImage one = Background();
        QPoint end;
        {
            // The inner block ends the canvas before the picture is compared.
            Canvas c(&one);
            draw(c);
            end = c.PenPos();
        }
        for (const int bands : {2, 3, 7}) {
            QImage banded = Background();
            for (int k = 0; k < bands; ++k) {
                // The bottom of one band is the top of the next, so rounding leaves neither gap
                // nor overlap. Seven bands start at rows 0, 22, 45, 68, 91, 114 and 137, and the
                // last ends at 160.
                const int top = kH * k / bands, bottom = kH * (k + 1) / bands;
                // This image shares the pixels of the banded one and does not own them. It has the
                // full size, so every band draws with the same coordinates.
                QImage view(banded.bits(), kW, kH, banded.bytesPerLine(), banded.format());
                Canvas c(&view);
                c.SetDrawingLimit(QRect(0, top, kW, bottom - top));
                draw(c);
                // The pen must end at the same place in every band, even where the lines missed
                // its rows; otherwise a following LineTo would start from the wrong point.
                EXPECT_EQ(c.PenPos(), end) << name << ", " << bands << " bands";
            }
            EXPECT_EQ(FirstDifference(banded, one), "") << name << ", " << bands << " bands";
        }
    }
}

// The calls recorded once on a canvas and replayed band by band, each band replaying the calls
// that reach its rows: the picture of one canvas, and the recording canvas ends where it does.
TEST(CanvasDrawingLimit, RecordedCallsReplayedInBandsSetThePixelsOfOneCanvas)
{
    for (const auto& [name, draw] : Drawings()) {
        QImage one = Background();
        QPoint end;
        Pen endPen;
        {
            Canvas c(&one);
            draw(c);
            end = c.PenPos();
            endPen = c.pen;
        }
        // Forty bands are only 4 rows high, so most texts and shapes are spread over many replays.
        for (const int bands : {2, 3, 7, 40}) {
            QImage banded = Background();
            Canvas recording(&banded);
            DrawingRecord record;
            recording.StartRecording(&record);
            draw(recording);
            // A null record ends the recording. Only then is it asked whether it is complete.
            recording.StartRecording(nullptr);
            ASSERT_TRUE(record.Complete()) << name;
            EXPECT_TRUE(banded == Background()) << name << ": recording draws nothing";
            // Though nothing is drawn, the recording canvas has to move its pen position and pen
            // along, because code that goes on using it relies on them.
            EXPECT_EQ(recording.PenPos(), end) << name;
            EXPECT_TRUE(recording.pen == endPen) << name;
            for (int k = 0; k < bands; ++k) {
                const int top = kH * k / bands, bottom = kH * (k + 1) / bands;
                QImage view(banded.bits(), kW, kH, banded.bytesPerLine(), banded.format());
                Canvas c(&view);
                c.SetDrawingLimit(QRect(0, top, kW, bottom - top));
                // Replay takes the last row itself, not the one after it: two bands cover 0 .. 79
                // and 80 .. 159.
                record.Replay(c, top, bottom - 1);
            }
            EXPECT_EQ(FirstDifference(banded, one), "") << name << ", " << bands << " replayed bands";
        }
    }
}

// What cannot be recorded (reading pixels, writing them past the canvas) leaves the record
// incomplete; a clip left by the recorded calls is the canvas's after it.
TEST(CanvasDrawingLimit, RecordsThatCannotBeReplayed)
{
    const std::vector<std::pair<std::string, Drawing>> unrecordable{
        {"a pixel read", [](Canvas& c) { (void)c.Pixel(3, 3); }},
        {"direct pixel fills", [](Canvas& c) { (void)c.DirectPixelFills(); }},
        {"the painter", [](Canvas& c) { (void)c.Painter(); }},
        {"colour fills",
         [](Canvas& c) {
             c.FillRects({{1, 1, 5, 5, clRed}});
         }},
        {"an image", [](Canvas& c) { c.Draw(0, 0, QImage(4, 4, QImage::Format_RGB32)); }},
    };
    // Each call gets a fresh canvas and record, so one that spoils its record cannot hide another
    // that does not.
    for (const auto& [name, draw] : unrecordable) {
        QImage image = Background();
        Canvas c(&image);
        DrawingRecord record;
        c.StartRecording(&record);
        draw(c);
        c.StartRecording(nullptr);
        EXPECT_FALSE(record.Complete()) << name;
    }
    QImage image = Background();
    Canvas c(&image);
    DrawingRecord record;
    c.StartRecording(&record);
    c.SetClipRect({10, 20, 50, 60});
    c.StartRecording(nullptr);
    // The painter is asked for after the recording has ended, since asking during it would leave
    // the record incomplete. The right and bottom edges are exclusive: 10 .. 50 and 20 .. 60 make
    // a rectangle 40 wide and 40 high.
    EXPECT_TRUE(c.Painter().hasClipping());
    EXPECT_EQ(c.Painter().clipBoundingRect().toRect(), QRect(10, 20, 40, 40));
}

// Texts stamped in bands, then so many other texts that the kept ones are let go and shaped anew:
// the bands draw them as one canvas does still.
TEST(CanvasDrawingLimit, TextsStampedInBandsAfterTheKeptTextsAreLetGo)
{
    const Drawing labels = [](Canvas& c) {
        c.brush.Style = BrushStyle::Clear;
        for (int i = 0; i < 6; ++i) {
            c.font.SetSize(8 + i);
            c.TextOut(5 + 9 * i, 4 + 25 * i, "Yq 50.0% " + std::to_string(100 + i));
        }
    };
    // Draws the labels in three bands, each with its own canvas over the shared pixels, so that
    // stamps kept by one canvas are used by the next.
    const auto banded = [&] {
        QImage image = Background();
        for (int k = 0; k < 3; ++k) {
            QImage view(image.bits(), kW, kH, image.bytesPerLine(), image.format());
            Canvas c(&view);
            c.SetDrawingLimit(QRect(0, kH * k / 3, kW, kH / 3));
            labels(c);
        }
        return image;
    };
    for (int round = 0; round < 2; ++round) {
        // The first picture is not compared; drawing it only brings the labels among the kept
        // texts.
        QImage first = Background(), one = Background();
        {
            Canvas c(&first);
            labels(c);
        }
        {
            Canvas c(&one);
            labels(c); // the second time: kept as stamps
        }
        EXPECT_EQ(FirstDifference(banded(), one), "") << "round " << round;
        QImage other = Background();
        Canvas c(&other);
        // Every text is different, because a repeated one would take no new place among those
        // kept. The second round then starts with the labels let go.
        for (int i = 0; i < 2100; ++i)
            c.TextOut(0, 0, "other " + std::to_string(i));
    }
}

TEST(CanvasDrawingLimit, NothingIsWrittenOutsideTheLimit)
{
    for (const auto& [name, draw] : Drawings()) {
        QImage image = Background();
        const QImage before = image.copy();
        // The limit covers rows 50 to 86.
        const QRect limit(0, 50, kW, 37);
        {
            Canvas c(&image);
            c.SetDrawingLimit(limit);
            draw(c);
            // A rectangle of height 50 ends at row 49 and misses the limit; one row more touches
            // row 50 and does not.
            EXPECT_TRUE(c.MissesLimit(QRect(0, 0, kW, 50)));
            EXPECT_FALSE(c.MissesLimit(QRect(0, 0, kW, 51)));
        }
        // Without this a canvas that drew nothing at all would pass, as it leaves the rows outside
        // untouched too.
        bool changedInside = false;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool changed = image.pixel(x, y) != before.pixel(x, y);
                if (limit.contains(x, y))
                    changedInside |= changed;
                else
                    ASSERT_FALSE(changed) << name << " at " << x << "," << y;
            }
        EXPECT_TRUE(changedInside) << name;
    }
    QImage image = Background();
    Canvas c(&image);
    EXPECT_FALSE(c.MissesLimit(QRect(0, 0, 1, 1))) << "without a limit nothing is missed";
}

} // namespace
