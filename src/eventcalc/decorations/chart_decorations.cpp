/*
 * Paints a price scale, a title box and the shared level mark onto a canvas that the caller
 * supplies. The two price scale entry points differ only in the minimum and maximum tables they
 * hand to one common routine. The two level mark functions each turn the mark's moment into a
 * pixel column, one through the time grid and one through the bar-time list, and then share the
 * same line painter. What appears also depends on global settings such as PriceBarsShown,
 * ShowChartHeader and LevelMark. Canvas font, pen and brush settings are mostly left changed, so
 * later drawing should set its own.
 */
#include "eventcalc/decorations/chart_decorations.hpp"

#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/short_text.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <exception>

namespace qv {

namespace {

constexpr int CloseSlot = 3;
// Limit handed to ShortenWithDots for both lines of the title box, which keeps long names from
// widening it.
constexpr int TitleLength = 15;
constexpr platform::TColor TitleBoxColor = platform::RGBColor(255, 255, 174);
constexpr platform::TColor MarkLineColor = platform::RGBColor(192, 192, 192);
constexpr platform::TColor EclipseMarkColor = platform::RGBColor(0, 128, 128);
constexpr int EclipseMarkKind = 1;

void DrawPriceScaleFrom(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Rect,
                        int Position, const TSlotTable<double>& Min, const TSlotTable<double>& Max)
{
    const TTime_Set& s = FindDynamic.TimeSet;
    int slot = -1;
    if (PriceBarsShown) {
        slot = CloseSlot;
    } else {
        // The slot test in the loop condition ends the search at the first named slot, so a lower
        // index wins. With names only in slots 2 and 6, slot 2 sets the scale. With none named,
        // slot stays -1 and nothing is drawn.
        for (int k = 0; k <= 14 && slot < 0; ++k)
            if (!s.SlotNames[static_cast<std::size_t>(k)].empty()) slot = k;
    }
    if (slot < 0) return;
    const double lo = Min[static_cast<std::size_t>(slot)], hi = Max[static_cast<std::size_t>(slot)];
    if (lo == hi) return;
    if (Position != 0 && Position != 1) return;
    Canvas.font.Name = "Arial";
    Canvas.font.Bold = Canvas.font.Italic = Canvas.font.Underline = Canvas.font.StrikeOut = false;
    const platform::BrushStyle brush = Canvas.brush.Style;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Color = platform::clBlack;
    // An exception from the scale drawing is swallowed here, so the brush style is still restored
    // below and the caller can go on painting the chart without a scale.
    try {
        // A column left of the chart has its axis at its right edge, one right of it at its left.
        DrawPriceScale(Canvas, Rect, Position == 0 ? 1 : 0, lo, hi, "");
    } catch (const std::exception&) {
    }
    Canvas.brush.Style = brush;
}

// The level mark's line at x (a mark of kind 1 teal, solid and with an "E" below), then its two
// red circles.
void DrawMarkAt(platform::Canvas& Canvas, const TRect& Rect, int x)
{
    Canvas.pen.Style = platform::PenStyle::Dash;
    Canvas.pen.Width = 1;
    Canvas.pen.Color = MarkLineColor;
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    if (LevelMark.Kind == EclipseMarkKind) {
        Canvas.pen.Style = platform::PenStyle::Solid;
        Canvas.pen.Color = EclipseMarkColor;
        Canvas.MoveTo(x, Rect.Bottom);
        Canvas.LineTo(x, Rect.Top);
        // The letter needs its own font and a clear brush, so both are saved and put back. The
        // width must be measured after the font is set, or the "E" would not be centred on x.
        const platform::Font font = Canvas.font;
        const platform::BrushStyle brush = Canvas.brush.Style;
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(13);
        Canvas.font.Bold = true;
        Canvas.font.Color = platform::clBlack;
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Canvas.TextOut(x - Canvas.TextWidth("E") / 2, Rect.Bottom + 3, "E");
        Canvas.brush.Style = brush;
        Canvas.font = font;
    } else {
        Canvas.MoveTo(x, Rect.Bottom);
        Canvas.LineTo(x, Rect.Top);
    }
    Canvas.pen.Width = 1;
    Canvas.brush.Color = platform::clRed;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    // The circles come after the line so that they cover its ends, and both stay one pixel inside
    // the rectangle. With Top 10 and Bottom 210 they span 11..17 and 203..209.
    Canvas.Ellipse(x - 3, Rect.Bottom - 7, x + 3, Rect.Bottom - 1);
    Canvas.Ellipse(x - 3, Rect.Top + 1, x + 3, Rect.Top + 7);
    Canvas.pen.Style = platform::PenStyle::Solid;
}

} // namespace

void DrawPriceScaleAll(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Rect,
                       int Position)
{
    DrawPriceScaleFrom(FindDynamic, Canvas, Rect, Position, FindDynamic.TimeSet.SlotMin,
                       FindDynamic.TimeSet.SlotMax);
}

// Uses VisibleMin and VisibleMax as they stand, so they must already match the current view when
// this is called.
void DrawPriceScaleInView(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Rect,
                          int Position)
{
    DrawPriceScaleFrom(FindDynamic, Canvas, Rect, Position, FindDynamic.TimeSet.VisibleMin,
                       FindDynamic.TimeSet.VisibleMax);
}

int TitleBoxFontSize(int Height)
{
    platform::Font f;
    f.SetHeight(Height / 39);
    // The height division truncates, so 800 asks for 20 pixels and anything under 39 for 0; the
    // clamp still keeps the result within 7..11 points.
    return std::clamp(f.Size(), 7, 11);
}

void DrawTitleBox(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Rect,
                  bool ShowChartName)
{
    if (!ShowChartHeader) return;
    const std::string first = ShortenWithDots(FindDynamic.TimeSet.SourceName, TitleLength);
    const std::string& chartName = ChartRecords[0].ChartName;
    const bool second = ShowChartName && chartName.rfind("No Name", 0) != 0;
    const std::string secondLine = second ? ShortenWithDots(chartName, TitleLength) : std::string();

    Canvas.font.Name = "Arial";
    Canvas.font.Italic = true;
    Canvas.font.SetSize(TitleBoxFontSize(Rect.Bottom - Rect.Top));
    // Font name, style and size must be set before this, because the box is sized from measured
    // text. The wider line decides: widths of 60 and 90 give max(70, 96) = 96.
    int right = Canvas.TextWidth(first) + 10;
    int bottom = Canvas.TextHeight("YH") + 2;
    if (second) {
        right = std::max(right, Canvas.TextWidth(secondLine) + 6);
        bottom += Canvas.TextHeight("YH");
    }
    Canvas.brush.Color = TitleBoxColor;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.Rectangle(1, 0, right, bottom);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.TextOut(4, 1, first);
    if (second) Canvas.TextOut(4, Canvas.TextHeight(first) + 1, secondLine);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.pen.Style = platform::PenStyle::Solid;
}

void DrawLevelMarkLine(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Rect,
                       int FirstIdx, int LastIdx)
{
    const double v = GetLevelMark(LevelMark);
    if (v == EmptyValue) return;
    const int n = GlobalBarCount;
    const double g0 = FindDynamic.TMin, g1 = FindDynamic.TMax;
    double t1 = g0, t2 = g0;
    // A grid of one bar has no span to interpolate over, so both ends stay at the first moment.
    if (n != 1) {
        t1 = static_cast<double>(LinearInterp(g0, g1, 1, n, FirstIdx));
        t2 = static_cast<double>(LinearInterp(g0, g1, 1, n, LastIdx));
    }
    // Places the mark in proportion between the view's end moments. With a grid over 0..100, 101
    // bars and a view from index 11 to 61, the ends are 10 and 60, and a mark at 35 falls midway.
    const int x = ValueToPixel(Rect.Left, Rect.Right, t1, t2, v);
    if (x < Rect.Left || x > Rect.Right) return;
    DrawMarkAt(Canvas, Rect, x);
}

void DrawLevelMarkLineBars(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Rect,
                           int FirstBar, int LastBar)
{
    const double v = GetLevelMark(LevelMark);
    if (v == EmptyValue) return;
    const int i = FindDynamic.TimeSet.NearestTimeIndex(0, v);
    // The view test is made on the entry index, before any pixel is worked out. The line then
    // stands at the entry's position, not at the exact moment: entry 150 in a view of 100..200
    // falls midway.
    if (i < FirstBar || i > LastBar) return;
    DrawMarkAt(Canvas, Rect, ValueToPixel(Rect.Left, Rect.Right, FirstBar, LastBar, i));
}

} // namespace qv
