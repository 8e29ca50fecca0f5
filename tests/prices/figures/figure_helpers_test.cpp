// The figure helpers: extended and clipped lines drawn into images, the fills, the power curve, and
// the level table's text form.
#include "prices/figures/figure_helpers.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

namespace {

using platform::TColor;

// The fields are the line colour, a second colour, the style and the width: a red line one pixel
// wide.
const qv::TLineStyleRec RedLine{static_cast<std::int32_t>(platform::clRed), 0, 0, 1};

// The modes choose which parts of the line through A and B are kept: 0 runs on at both ends, 1
// from A past B, 2 from far behind A to B, 3 is the segment itself, 4 starts at B and goes on, 5
// comes from far behind and stops at A.
TEST(FigureLines, ExtensionModes)
{
    const QPoint A(100, 50), B(110, 52);
    struct Case
    {
        int mode;
        QPoint p1, p2;
    };
    // The far points lie 500 times the step from A to B, which is (10, 2), away from A: (100 +
    // 5000, 50 + 1000) and (100 - 5000, 50 - 1000). Both are counted from A, also where the line
    // goes on beyond B.
    const Case cases[] = {
        {0, QPoint(-4900, -950), QPoint(5100, 1050)},
        {1, A, QPoint(5100, 1050)},
        {2, QPoint(-4900, -950), B},
        {3, A, B},
        {4, B, QPoint(5100, 1050)},
        {5, QPoint(-4900, -950), A},
    };
    for (const Case& c : cases) {
        QPoint p1, p2;
        ASSERT_TRUE(qv::ExtendSegment(c.mode, A, B, p1, p2));
        EXPECT_EQ(p1, c.p1) << c.mode;
        EXPECT_EQ(p2, c.p2) << c.mode;
    }
    QPoint p1(1, 2), p2(3, 4);
    // An unknown mode returns false and leaves the caller's point as it was.
    EXPECT_FALSE(qv::ExtendSegment(6, A, B, p1, p2));
    EXPECT_EQ(p1, QPoint(1, 2));
}

TEST(FigureLines, ModeThreeIsTheSegmentAndModeOneARayToTheFrame)
{
    // One picture per call, so that the ink of one line cannot hide what another did.
    painttest::Picture segment(200, 100), ray(200, 100), none(200, 100);
    const qv::TRect frame{0, 0, 200, 100};
    EXPECT_TRUE(qv::DrawExtendedLine(segment.c(), frame, RedLine, "", 3, QPoint(20, 50), QPoint(60, 50)));
    EXPECT_TRUE(qv::DrawExtendedLine(ray.c(), frame, RedLine, "", 1, QPoint(20, 50), QPoint(60, 50)));
    EXPECT_FALSE(qv::DrawExtendedLine(none.c(), frame, RedLine, "", 7, QPoint(20, 50), QPoint(60, 50)));
    // Checked after a red line was drawn: the pen must be back at the colour it had before.
    EXPECT_EQ(segment.c().pen.Color, platform::clBlack) << "the canvas style is restored";
    segment.Finish();
    ray.Finish();
    none.Finish();
    EXPECT_EQ(segment.InkBox(frame).Left, 20);
    // The right side of an ink box is exclusive, so the segment covers columns 20 to 59 and its
    // end point is not painted.
    EXPECT_EQ(segment.InkBox(frame).Right, 60);
    EXPECT_EQ(segment.At(40, 50), platform::clRed);
    EXPECT_EQ(ray.InkBox(frame).Left, 20) << "nothing behind A";
    EXPECT_EQ(ray.InkBox(frame).Right, 200) << "on to the frame's edge beyond B";
    EXPECT_EQ(none.Ink(frame), 0);
}

TEST(FigureLines, AcrossTheFrameAndArrows)
{
    painttest::Picture across(200, 100), arrow(200, 100);
    const qv::TRect frame{10, 10, 190, 90};
    qv::DrawLineAcrossFrame(across.c(), frame, RedLine, QPoint(50, 50), QPoint(60, 55));
    // Two equal points give no direction to extend. This goes into the same picture as the line
    // above, so a stray mark outside that line's box would upset the box checked below.
    qv::DrawLineAcrossFrame(across.c(), frame, RedLine, QPoint(50, 50), QPoint(50, 50)); // nothing
    // The end at column 300 lies far outside the frame, whose right side is 190. The head must sit
    // where the line is cut, not at the end asked for.
    qv::DrawArrowLine(arrow.c(), frame, RedLine, QPoint(20, 50), QPoint(300, 50));
    across.Finish();
    arrow.Finish();
    // The line y = 25 + x / 2 from the left edge (10, 30) to the bottom edge (130, 90).
    const qv::TRect box = across.InkBox({0, 0, 200, 100});
    EXPECT_EQ(box.Left, 10);
    EXPECT_EQ(box.Top, 30);
    EXPECT_NEAR(box.Right, 130, 1);
    EXPECT_LE(box.Bottom, 90);
    EXPECT_EQ(across.At(100, 75), platform::clRed) << "on the line through both points";
    // The arrow is clipped at the frame and its head lies inside it, at most 12 pixels long.
    const qv::TRect head = arrow.InkBox({0, 0, 200, 100});
    EXPECT_EQ(head.Left, 20);
    EXPECT_LE(head.Right, 191);
    // A bare horizontal line one pixel wide would be a single row high, so more than 3 rows can
    // only come from the head.
    EXPECT_GT(head.Bottom - head.Top, 3) << "the head's two strokes";
    EXPECT_LT(head.Bottom - head.Top, 14);
}

TEST(FigureFills, BandsAndRectanglesAreClampedToTheFrame)
{
    painttest::Picture p(200, 100);
    const qv::TRect frame{10, 10, 190, 90};
    // Mode 1 carries the band from column 50 to the frame's right side at 190, past the 60 that is
    // given as well.
    qv::FillBandClipped(p.c(), frame, 50, 1, platform::clBlue, 20, 60, 30); // a ray to the right
    // The corners (100, 95) and (0, 70) become columns 0 to 100 and rows 70 to 95, and the frame
    // then cuts them to 10 to 100 and 70 to 90.
    qv::FillRectClipped(p.c(), frame, platform::clGreen, 100, 95, 0, 70);   // corners swapped, clamped
    // Red is used only for the two calls that must paint nothing, so counting red pixels at the
    // end covers both.
    qv::FillBandClipped(p.c(), frame, 50, 9, platform::clRed, 40, 60, 50);  // no such mode
    qv::FillRectClipped(p.c(), frame, platform::clRed, 195, 20, 199, 30);   // outside: empty
    p.Finish();
    // Rows 0 to 35 can hold only the band and rows 60 to 99 only the rectangle, so each box
    // measures one shape.
    EXPECT_EQ(p.InkBox({0, 0, 200, 36}).Left, 50);
    EXPECT_EQ(p.InkBox({0, 0, 200, 36}).Right, 190);
    EXPECT_EQ(p.At(120, 25), platform::clBlue);
    const qv::TRect green = p.InkBox({0, 60, 200, 100});
    EXPECT_EQ(green.Left, 10);
    EXPECT_EQ(green.Right, 100);
    EXPECT_EQ(green.Bottom, 90);
    EXPECT_EQ(p.CountColor({0, 0, 200, 100}, platform::clRed), 0);
}

TEST(FigureCurves, PowerCurveRowsFollowTheSquareOrTheRoot)
{
    // From (0, 100) with value 0 to (100, 50) with value 10: the squared curve passes the middle
    // column (value 5: a quarter of the way) at row 88, the root curve (sqrt 5 / sqrt 10) at row 65.
    painttest::Picture squared(220, 120), root(220, 120);
    // The frame is 20 columns narrower than the picture, which shows whether an extended curve
    // stops at the frame or runs on.
    const qv::TRect frame{0, 0, 200, 120};
    // The first flag extends the curve beyond its second point, the second picks the square;
    // without it the root is drawn.
    qv::DrawPowerCurve(squared.c(), frame, RedLine, false, true, 0, 100, 100, 50, 0, 10);
    qv::DrawPowerCurve(root.c(), frame, RedLine, true, false, 0, 100, 100, 50, 0, 10);
    squared.Finish();
    root.Finish();
    // A box one column wide gives the row of the curve at that column. The exact rows are 87.5 and
    // about 64.6, hence the tolerance of one pixel.
    EXPECT_LE(std::abs(squared.InkBox({50, 0, 51, 120}).Top - 88), 1);
    EXPECT_LE(std::abs(root.InkBox({50, 0, 51, 120}).Top - 65), 1);
    EXPECT_LE(squared.InkBox({0, 0, 220, 120}).Right, 101) << "ends at X2";
    EXPECT_EQ(root.InkBox({0, 0, 220, 120}).Right, 200) << "Extend goes on to the frame's edge";
    EXPECT_LE(std::abs(root.InkBox({199, 0, 200, 120}).Top - 29), 1) << "sqrt 20 / sqrt 10 of the way";
}

TEST(FigureLabels, LevelLabelsAndTheirPlaces)
{
    painttest::Picture p(300, 100);
    const qv::TRect r{10, 10, 290, 60};
    qv::DrawLevelLabel(p.c(), r, 20, "  61.8%  ", platform::clBlue);
    qv::DrawLevelLabel(p.c(), r, 70, "below", platform::clBlue); // below the rectangle: nothing
    qv::DrawLevelLabelAligned(p.c(), r, 0, 1, "right", platform::clGreen, 40);
    p.Finish();
    // The left and right labels are searched for in separate halves of the picture, so neither can
    // widen the other's box.
    const qv::TRect left = p.InkBox({0, 15, 150, 35});
    EXPECT_EQ(left.Left, 10) << "trimmed, at the left edge";
    EXPECT_GE(left.Top, 21) << "one pixel below Y";
    EXPECT_EQ(p.Ink({0, 65, 300, 100}), 0);
    const qv::TRect right = p.InkBox({150, 35, 300, 60});
    EXPECT_LE(right.Right, 290);
    // Two columns of play, since the ink of a letter can end a little before its cell does.
    EXPECT_GE(right.Right, 288);
}

TEST(FigureLabels, MarkerBoxesAndRotatedLabelsOnlyWhereAsked)
{
    painttest::Picture p(200, 100);
    const qv::TRect frame{20, 10, 180, 90};
    qv::DrawMarkerBox(p.c(), frame, 10, 50, 4, platform::clRed, 1, false, true);  // outside: skipped
    // With a half size of 4 a centre at row 88 would reach past the frame's bottom at 90, so the
    // centre moves up to row 82. The column needs no change: 172 + 4 is still inside 180.
    qv::DrawMarkerBox(p.c(), frame, 172, 88, 4, platform::clRed, 1, true, false); // pulled up to 90 - 8
    qv::DrawRotatedLabel(p.c(), {20, 0, 180, 100}, 100, 3, "Arial", "tiny", platform::clBlue,
                         80); // too small
    qv::DrawRotatedLabel(p.c(), {20, 0, 180, 100}, 10, 10, "Arial", "left", platform::clBlue, 80); // outside
    // A size other than the label's 10, so that a size left behind by the drawing would show.
    p.c().font.SetSize(9);
    qv::DrawRotatedLabel(p.c(), {20, 0, 180, 100}, 60, 10, "Arial", " up ", platform::clBlue, 80);
    EXPECT_EQ(p.c().font.Size(), 9) << "the caller's size is kept";
    p.Finish();
    // Columns 0 to 19 would hold both the box around column 10 and the label at column 10 if
    // either had been drawn.
    EXPECT_EQ(p.Ink({0, 0, 20, 100}), 0);
    const qv::TRect box = p.InkBox({150, 30, 200, 100});
    EXPECT_EQ(box.Left, 168) << "columns 168..176 around 172";
    EXPECT_EQ(box.Right, 177);
    EXPECT_EQ(box.Top, 78) << "rows 78..86 around 82";
    EXPECT_EQ(box.Bottom, 87);
    // The upward text ends at row 80 and lies around column 60.
    const qv::TRect text = p.InkBox({20, 0, 150, 100});
    EXPECT_GT(text.Bottom - text.Top, text.Right - text.Left) << "written upward";
    EXPECT_LE(text.Bottom, 81);
    EXPECT_LE(std::abs((text.Left + text.Right) / 2 - 60), 4);
}

// Only values above 100 get the prefix; 100 itself does not. The number keeps one decimal.
TEST(FigureLevels, PercentTexts)
{
    EXPECT_EQ(qv::LevelPercentText(161.8), "Ex: 161.8%");
    EXPECT_EQ(qv::LevelPercentText(61.8), "61.8%");
    EXPECT_EQ(qv::LevelPercentText(100), "100.0%");
    EXPECT_EQ(qv::LevelPercentText(0), "0.0%");
}

// The fields follow different patterns from level to level, so a swapped field or a shifted record
// shows up in the comparison.
TEST(FigureLevels, TheTableReadsBackUnchanged)
{
    qv::TFigureLevels levels;
    for (int i = 0; i < qv::FigureLevelCount; ++i) {
        qv::TFigureLevel& l = levels[static_cast<std::size_t>(i)];
        l.Value = i * 12.5 - 300.25;
        l.Visible = static_cast<std::uint8_t>(i % 2);
        l.PenColor = i * 1021;
        l.BrushColor = 0xFFFFFF - i;
        l.PenWidth = 1 + i % 5;
        l.PenStyle = static_cast<std::uint8_t>(i % 7);
        l.Extra = static_cast<std::uint8_t>(255 - i);
    }
    // 23.6 and 161.8 have no exact binary form, unlike the multiples of 12.5 above. Their text
    // must still read back to the very same double, because the comparison is exact.
    levels[3].Value = 23.6;
    levels[4].Value = 161.8;
    const std::string text = qv::FigureLevelsToText(levels);
    // The mark closes a record instead of standing between two, so there are as many marks as
    // levels.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\x02'), qv::FigureLevelCount);
    qv::TFigureLevels back{};
    qv::TextToFigureLevels(text, back);
    for (int i = 0; i < qv::FigureLevelCount; ++i) {
        const qv::TFigureLevel &a = levels[static_cast<std::size_t>(i)],
                               &b = back[static_cast<std::size_t>(i)];
        EXPECT_EQ(a.Value, b.Value) << i;
        EXPECT_EQ(a.Visible, b.Visible) << i;
        EXPECT_EQ(a.PenColor, b.PenColor) << i;
        EXPECT_EQ(a.BrushColor, b.BrushColor) << i;
        EXPECT_EQ(a.PenWidth, b.PenWidth) << i;
        EXPECT_EQ(a.PenStyle, b.PenStyle) << i;
        EXPECT_EQ(a.Extra, b.Extra) << i;
    }
    // The literal is split after each \x01 because a hex escape takes in all hex digits that
    // follow it: "\x010" would be one character, not a separator and a 0. For level 4 the words
    // are 161.8 with seven decimals, visible 4 % 2 = 0, pen colour 4 * 1021, brush colour 0xFFFFFF
    // - 4, width 1 + 4, style 4 and extra 255 - 4.
    EXPECT_EQ(qv::FigureLevelToText(levels[4]), "161.8000000\x01"
                                                "0\x01"
                                                "4084\x01"
                                                "16777211\x01"
                                                "5\x01"
                                                "4\x01"
                                                "251");
}

TEST(FigureLevels, ADamagedTextKeepsTheRecordsItCannotRead)
{
    qv::TFigureLevels levels{};
    // 7 occurs as no value in the text below, so a level that still shows it was not touched.
    for (auto& l : levels)
        l.Value = 7;
    qv::TFigureLevel good;
    good.Value = 38.2;
    good.Visible = 1;
    good.PenColor = 255;
    const std::string g = qv::FigureLevelToText(good);
    // Record 0 reads; 1 has a word that is no number; 2 is empty; 3 lacks fields; 4 has a visible
    // flag of 5 (the rest is taken); the words after 142 are not used.
    std::string text = g + '\x02' +
                       "38.2\x01"
                       "1\x01"
                       "red\x01"
                       "0\x01"
                       "1\x01"
                       "0\x01"
                       "0" +
                       '\x02' + '\x02' +
                       "38.2\x01"
                       "1" +
                       '\x02' +
                       "50\x01"
                       "5\x01"
                       "255\x01"
                       "0\x01"
                       "2\x01"
                       "0\x01"
                       "0" +
                       '\x02';
    qv::TextToFigureLevels(text, levels);
    EXPECT_EQ(levels[0].Value, 38.2);
    EXPECT_EQ(levels[0].PenColor, 255);
    // The first word of this record, 38.2, could be read, yet the value stays 7: a record with an
    // unreadable word is left out as a whole. The record with too few fields is treated the same
    // way.
    EXPECT_EQ(levels[1].Value, 7);
    EXPECT_EQ(levels[2].Value, 7);
    EXPECT_EQ(levels[3].Value, 7);
    EXPECT_EQ(levels[4].Value, 50);
    EXPECT_EQ(levels[4].Visible, 0) << "5 is no visible flag";
    EXPECT_EQ(levels[4].PenWidth, 2);
    // The text ends after five records, and the levels beyond it keep what they had.
    EXPECT_EQ(levels[5].Value, 7);

    qv::TLineStyleRec style;
    qv::LevelStyleToCanvasStyle(levels[4], style);
    EXPECT_EQ(style.Color, 255);
    EXPECT_EQ(style.Thickness, 2);
    qv::TFigureLevel l;
    // Four different numbers reveal a mixed-up pair. The line style holds the style before the
    // width, while the text form of a level has the width first.
    qv::CanvasStyleToLevelStyle(qv::TLineStyleRec{1, 2, 3, 4}, l);
    EXPECT_EQ(l.PenColor, 1);
    EXPECT_EQ(l.BrushColor, 2);
    EXPECT_EQ(l.PenStyle, 3);
    EXPECT_EQ(l.PenWidth, 4);
}

} // namespace
