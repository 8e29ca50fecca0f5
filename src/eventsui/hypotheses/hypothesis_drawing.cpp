/*
 * Paints one hypothesis of the list, and the info chart, straight onto a canvas, keeping nothing
 * between calls. DrawHypothesisRow lays down background, glyph and text, takes the box positions
 * from HypothesisRowLayoutOf and hands the first box to PaintHypothesisStatistic, which gets its
 * colours from RatioClassOf. Pen, brush and font are state of the canvas and carry over from one
 * step to the next, so the order of the settings matters. DrawInfoChart stands apart and works
 * only from the data passed to it.
 */
#include "eventsui/hypotheses/hypothesis_drawing.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/pixel_mapping.hpp"

#include <algorithm>
#include <cstdio>

namespace qv {

using namespace platform;

// The exact tests must come before the ranges that would swallow them: 0 would otherwise count as
// below 0.5, and 1 as below 2. A ratio of 0.5 falls in the "< 1" class and a ratio of 2 in the
// last one.
RatioClassColours RatioClassOf(double Ratio)
{
    if (Ratio == 0) return {clWhite, 0xC0C0C0, clBlack};
    if (Ratio < 0.5) return {0x800000, 0x7FFFCE, clBlack};
    if (Ratio == 1) return {0xC0C0C0, 0xC0C08E, clBlack};
    if (Ratio < 1) return {0xFF0000, 0xFEFFCE, clBlack};
    if (Ratio < 2) return {0x0000FF, 0x0000CD, 0x00FFFF};
    return {0x800080, 0x80004E, clWhite};
}

void PaintHypothesisStatistic(const THypothesisItem& Item, Canvas& Canvas, const TRect& Rect, int State)
{
    Canvas.pen = Pen{};
    Canvas.pen.Color = clBlack;
    Canvas.brush = Brush{};
    Canvas.brush.Color = clWhite;
    Canvas.Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    const int inner = Rect.Right - Rect.Left - 2;
    const RatioClassColours colours = RatioClassOf(Item.Ratio);
    // The box spans ratios 0 to 2. With 158 pixels inside the frame, ratio 0.5 gives 39 pixels,
    // and ratio 3 is capped at the full 158.
    const int width = static_cast<int>(inner * std::min(Item.Ratio / 2, 1.0));
    if (width > 0) {
        Canvas.brush.Color = State == 0 ? colours.Normal : colours.Selected;
        Canvas.FillRect(Rect.Left + 1, Rect.Top + 1, Rect.Left + 1 + width, Rect.Bottom - 1);
    }
    Canvas.pen.Color = clGreen;
    // On the bar's scale ratio 1 is the middle, so 1 - Band and 1 + Band are halved. A Band of 0.3
    // puts the lines at 35 % and 65 % of the width; the clamps keep them in the box when Band
    // exceeds 1.
    for (const double f : {std::max((1 - Item.Band) / 2, 0.0), std::min((1 + Item.Band) / 2, 1.0)}) {
        const int x = Rect.Left + 1 + static_cast<int>(inner * f);
        Canvas.MoveTo(x, Rect.Top + 1);
        Canvas.LineTo(x, Rect.Bottom - 1);
    }
    char text[300];
    std::snprintf(text, sizeof text, "%s (%d)", RatioPercentText(Item.Ratio).c_str(), Item.Inside);
    // Only the first 12 characters are shown, so a long count can lose its last digits and the
    // closing bracket.
    const std::string shown = std::string(text).substr(0, 12);
    Canvas.font.Name = HypothesisPlainFontName;
    Canvas.font.Color = colours.Text;
    Canvas.brush.Style = BrushStyle::Clear;
    Canvas.TextOut((Rect.Left + Rect.Right - Canvas.TextWidth(shown)) / 2,
                   (Rect.Top + Rect.Bottom - Canvas.TextHeight(shown)) / 2, shown);
    Canvas.brush.Style = BrushStyle::Solid;
}

HypothesisRowLayout HypothesisRowLayoutOf(const TRect& Row)
{
    const int h = Row.Bottom - Row.Top;
    // A row from 0 to 800 puts the boxes at 470..630 and 634..678, with the square from 682. Below
    // a width of 530 the 200 pixels kept for the text win, and the boxes keep their size even if
    // they pass the row's right edge.
    const int left = std::max(Row.Left + 200, Row.Right - 330);
    HypothesisRowLayout l;
    l.Statistic = {left, Row.Top + 2, left + 160, Row.Bottom - 2};
    l.Stat = {l.Statistic.Right + 4, Row.Top + 2, l.Statistic.Right + 48, Row.Bottom - 2};
    l.Special = {l.Stat.Right + 4, Row.Top, l.Stat.Right + 4 + h, Row.Bottom};
    return l;
}

void DrawHypothesisRow(Canvas& Canvas, const TRect& Row, const THypothesisItem& Item,
                       const std::string& EventText, bool Selected, bool Tested)
{
    Canvas.pen = Pen{};
    Canvas.brush = Brush{};
    Canvas.brush.Color = Selected ? 0xC0C0C0 : clWhite;
    Canvas.FillRect(Row.Left, Row.Top, Row.Right, Row.Bottom);
    Canvas.font.Name = "OrvuFont";
    Canvas.font.Color = clBlack;
    // Measured once in the row's text font and used again for the count after the special square,
    // which is drawn in another font.
    const int y = (Row.Top + Row.Bottom - Canvas.TextHeight("Y")) / 2;
    Canvas.brush.Style = BrushStyle::Clear;
    const std::string glyph(1, static_cast<char>(Item.Marked ? MarkedGlyph : UnmarkedGlyph));
    Canvas.font.Color = Item.Marked ? 0x0000FF : 0xFF0000;
    Canvas.TextOut(Row.Left + 2, y, glyph);
    const int textLeft = Row.Left + 4 + Canvas.TextWidth(glyph) + 4;
    Canvas.font.Color = clBlack;
    Canvas.TextOut(textLeft, y, EventText);
    Canvas.brush.Style = BrushStyle::Solid;
    // An untested item ends here, before its ratio, band or flags are read.
    if (!Tested) return;

    const HypothesisRowLayout l = HypothesisRowLayoutOf(Row);
    PaintHypothesisStatistic(Item, Canvas, l.Statistic, Selected ? 1 : 0);
    if (Item.Flags & HypothesisSignificant) {
        Canvas.pen = Pen{};
        Canvas.brush = Brush{};
        Canvas.brush.Color = Item.Ratio > 1 + Item.Band ? 0x0000FF : 0xFF0000;
        Canvas.Rectangle(l.Stat.Left, l.Stat.Top, l.Stat.Right, l.Stat.Bottom);
        Canvas.font.Name = HypothesisPlainFontName;
        Canvas.font.Color = clBlack;
        Canvas.font.SetHeight(std::max(Row.Bottom - Row.Top - 9, 1));
        Canvas.brush.Style = BrushStyle::Clear;
        Canvas.TextOut((l.Stat.Left + l.Stat.Right - Canvas.TextWidth("Stat")) / 2,
                       (l.Stat.Top + l.Stat.Bottom - Canvas.TextHeight("Stat")) / 2, "Stat");
        // Drops the reduced height. The count text below and the next row set only name and
        // colour, so they would inherit it.
        Canvas.font = Font{};
        Canvas.brush.Style = BrushStyle::Solid;
    }
    if (Item.Flags & HypothesisSpecial) {
        const TRect& s = l.Special;
        Canvas.pen = Pen{};
        Canvas.pen.Color = 0x00FFFF;
        Canvas.brush = Brush{};
        Canvas.brush.Color = 0xFF0000;
        Canvas.Rectangle(s.Left, s.Top, s.Right, s.Bottom);
        Canvas.Rectangle(s.Left + 6, s.Top + 6, s.Right - 6, s.Bottom - 6);
        const int cx = (s.Left + s.Right) / 2, cy = (s.Top + s.Bottom) / 2;
        Canvas.MoveTo(cx, s.Top);
        Canvas.LineTo(cx, s.Bottom);
        Canvas.MoveTo(s.Left, cy);
        Canvas.LineTo(s.Right, cy);
        char text[40];
        std::snprintf(text, sizeof text, "%d/%d", Item.Inside, Item.Total);
        Canvas.font.Name = HypothesisPlainFontName;
        Canvas.font.Color = clBlack;
        Canvas.brush.Style = BrushStyle::Clear;
        Canvas.TextOut(s.Right + 4, y, text);
        Canvas.brush.Style = BrushStyle::Solid;
    }
}

void DrawInfoChart(Canvas& Canvas, const TRect& Rect, const InfoChartData& Data)
{
    Canvas.pen = Pen{};
    Canvas.brush = Brush{};
    Canvas.brush.Color = clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    if (Data.Interval) {
        if (Data.N < 1) return;
        Canvas.brush.Color = InfoRunColour;
        for (const auto& [first, after] : Data.Runs) {
            const int x1 = ValueToPixel(Rect.Left, Rect.Right, 1, Data.N, first);
            // The end is held to bar N, and a run that shrinks to nothing still gets one pixel, so
            // short runs in a long series stay visible.
            const int x2 = ValueToPixel(Rect.Left, Rect.Right, 1, Data.N, std::min(after, Data.N));
            Canvas.FillRect(x1, Rect.Top, std::max(x2, x1 + 1), Rect.Bottom);
        }
        return;
    }
    // Written as a negation so that equal, reversed and NaN limits all stop here, before anything
    // is scaled by the range.
    if (!(Data.TMax > Data.TMin)) return;
    auto line = [&](std::size_t k, TColor colour, int width) {
        const double t = Data.Moments[k];
        if (t == EmptyValue) return;
        const int x = ValueToPixel(Rect.Left, Rect.Right, Data.TMin, Data.TMax, t);
        if (x < Rect.Left || x >= Rect.Right) return;
        Canvas.pen.Color = colour;
        Canvas.pen.Width = width;
        Canvas.MoveTo(x, Rect.Top);
        Canvas.LineTo(x, Rect.Bottom);
    };
    // A moment with no entry in Inside is drawn as outside, so Inside may be shorter than Moments.
    for (std::size_t k = 0; k < Data.Moments.size(); ++k)
        line(k, k < Data.Inside.size() && Data.Inside[k] ? 0x0000FF : 0xFF0000, 1);
    // Drawn after the others so the black line lies over the coloured one. A Selected of -1 or
    // past the end draws nothing.
    if (Data.Selected >= 0 && static_cast<std::size_t>(Data.Selected) < Data.Moments.size())
        line(static_cast<std::size_t>(Data.Selected), clBlack, 2);
    Canvas.pen = Pen{};
}

} // namespace qv
