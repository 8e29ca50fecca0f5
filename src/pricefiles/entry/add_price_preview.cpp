/*
 * Colours the cells of the last-bars list and paints the preview chart of the newest bars.
 * AddPreviewSpan picks the time span, and PaintAddPreview hands that one span to the range
 * calculation and to each painter, so bars, curves and time axis line up. The height is split in
 * quarters between prices, volume and axis.
 */
#include "pricefiles/entry/add_price_preview.hpp"

#include "core/drawing/chart_look.hpp"
#include "core/settings/view_settings.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <array>
#include <exception>

namespace qv {

namespace {

using platform::RGBColor;

constexpr std::array<std::uint32_t, 7> RowColors = {
    RGBColor(210, 209, 209), RGBColor(212, 254, 255), RGBColor(255, 221, 255), RGBColor(255, 255, 199),
    RGBColor(209, 209, 255), RGBColor(255, 221, 220), RGBColor(210, 209, 209)};
constexpr std::array<std::uint32_t, 7> SelectedColors = {
    RGBColor(255, 255, 111), RGBColor(224, 255, 162), RGBColor(255, 210, 162), RGBColor(228, 227, 162),
    RGBColor(199, 163, 255), RGBColor(255, 255, 113), RGBColor(255, 255, 111)};
constexpr double NoTimeLimit = 10000.0;

} // namespace

std::uint32_t LastBarsCellColor(int Row, int Column, int SelectedRow)
{
    // Row 0 is turned away here together with columns outside 0 to 6, so the table index below
    // stays in range and a SelectedRow of 0 selects nothing.
    if (Row == 0 || Column < 0 || Column > 6) return RGBColor(210, 209, 209);
    const auto c = static_cast<std::size_t>(Column);
    return Row == SelectedRow ? SelectedColors[c] : RowColors[c];
}

TAddPreviewSpan AddPreviewSpan(const TAddPriceHistory& History, int ShowLast)
{
    const TTime_Set& s = History.Series;
    TAddPreviewSpan span{History.TMin, History.TMax};
    const int n = ShownBarCount(s, ShowLast);
    if (n < 1) return span;
    // Bars count from 1: with 100 bars and ShowLast 20, n is 20 and the span starts one period
    // before bar 81. With no bar to show, the span stays TMin to TMax.
    span.T1 = std::max(s.Bar(s.Count() - n + 1)->Time - s.BarPeriod, History.TMin);
    span.T2 = std::min(s.Bar(s.Count())->Time + 5 * s.BarPeriod, History.TMax);
    return span;
}

void PaintAddPreview(platform::Canvas& Canvas, int Width, int Height, const TAddPriceHistory& History,
                     int ShowLast)
{
    Canvas.brush = platform::Brush{platform::clWhite, platform::BrushStyle::Solid};
    Canvas.FillRect(0, 0, Width, Height);
    TTime_Set& s = History.Series;
    if (s.Loaded == 0 || s.Count() == 0) return;
    try {
        const TAddPreviewSpan span = AddPreviewSpan(History, ShowLast);
        // Works on the caller's own series, although History is const.
        s.CalcRangesInPeriod(false, span.T1, span.T2, NoTimeLimit);
        const bool volume = s.ShownSlots.test(4);
        // At height 400 with volume, prices take 0 to 200, volume 200 to 300 and the axis 300 to
        // 400; without volume, prices reach down to 300.
        const int priceBottom = volume ? Height / 2 : Height * 3 / 4;
        const int axisTop = Height * 3 / 4;
        const TRect price{0, 0, Width, priceBottom};
        const TChartLook look = ProgramChartLook();
        Canvas.pen = platform::Pen{};
        if (PriceChartViewOption)
            PaintBars(s, Canvas, price, TRect{}, static_cast<platform::TColor>(s.SlotColor[3]),
                      static_cast<platform::TColor>(s.SlotColor2[3]), span.T1, span.T2, 0, NoTimeLimit, look);
        TByteSet others = s.ShownSlots;
        // Volume has its own band below, so it is taken out of this copy of the set; the series'
        // ShownSlots stays as it was.
        others.reset(4);
        PaintSlots(s, Canvas, price, others, s.SlotColor, s.SlotColor2, SlotPolyline, span.T1, span.T2, 0,
                   NoTimeLimit);
        if (volume)
            PaintSlotLine(s, Canvas, TRect{0, priceBottom, Width, axisTop}, 4,
                          static_cast<platform::TColor>(s.SlotColor[4]),
                          static_cast<platform::TColor>(s.SlotColor2[4]), SlotPolyline, span.T1, span.T2, 0,
                          -1, NoTimeLimit);
        Canvas.pen = platform::Pen{platform::clBlack};
        Canvas.MoveTo(0, priceBottom);
        Canvas.LineTo(Width, priceBottom);
        DrawTimeScale(s, Canvas, TRect{0, axisTop, Width, Height}, span.T1, span.T2, nullptr, {}, look);
        // Drawn last, so that it lies over the chart.
        Canvas.pen = platform::Pen{platform::clRed};
        Canvas.MoveTo(Width / 2, 0);
        Canvas.LineTo(Width / 2, Height);
    } catch (const std::exception&) {
        // A fault while painting leaves the picture as far as it came.
    }
}

} // namespace qv
