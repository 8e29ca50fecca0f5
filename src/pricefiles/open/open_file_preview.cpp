/*
 * Paints the loaded series with its forecast span and turns mouse columns back into moments of
 * time. Painting splits the area with PreviewRects, then lays ground, time axis, bars, Close curve
 * and kind text over each other in that order. A drag goes through PreviewMomentAt twice and ends
 * in CutPreviewInterval, which cuts the series and narrows the caller's range. Painting and
 * cutting must be given the same width and range, or the columns no longer match the picture.
 */
#include "pricefiles/open/open_file_preview.hpp"

#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/series_time_axis.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// The painters' time limit that draws every bar.
constexpr double NoTimeLimit = 10000.0;

} // namespace

namespace qv {

TPreviewRects PreviewRects(int Width, int Height)
{
    TPreviewRects r;
    r.Client = TRect{0, 0, Width, Height};
    const TRect frame{0, 0, 100, 100};
    MapRect(frame, TRect{0, 0, 100, 60}, r.Client, r.ChartRect);
    MapRect(frame, TRect{0, 60, 100, 100}, r.Client, r.AxisRect);
    // For a 200 x 100 area the chart maps to rows 0 to 60 and the axis to 60 to 100; the chart
    // then ends at 59, so the two do not share an edge.
    r.ChartRect.Bottom -= 1;
    return r;
}

void PaintOpenFilePreview(platform::Canvas& Canvas, int Width, int Height, const TTime_Set* Series,
                          const TCalcRange& Range, const std::string& DataKind)
{
    try {
        const TPreviewRects r = PreviewRects(Width, Height);
        Canvas.brush = platform::Brush{PreviewBackground, platform::BrushStyle::Solid};
        Canvas.FillRect(r.Client.Left, r.Client.Top, r.Client.Right, r.Client.Bottom);
        // The ground is already painted here, so a missing or empty series still clears the old
        // picture.
        if (!Series || Series->Count() == 0) return;
        Canvas.pen = platform::Pen{};
        const TChartLook look = ProgramChartLook();
        DrawTimeScale(*Series, Canvas, r.AxisRect, Range.Begin, Range.End, nullptr, {}, look);
        PaintBarsFullScale(*Series, Canvas, r.ChartRect, static_cast<platform::TColor>(Series->SlotColor[3]),
                           static_cast<platform::TColor>(Series->SlotColor2[3]), Range.Begin, Range.End, 0,
                           look);
        // 49,999 bars still get the curve, 50,000 do not. Slot 3 is the Close, the one slot
        // selected, so the other table entries can stay zero.
        if (Series->Count() < PreviewCloseCurveLimit) {
            TSlotTable<std::int32_t> colors{}, attrs{};
            colors[3] = static_cast<std::int32_t>(PreviewCloseColor);
            PaintSelectedSlots(*Series, Canvas, r.ChartRect, MakeByteSet({3}), colors, attrs, SlotPolyline,
                               Range.Begin, Range.End, 0, NoTimeLimit);
        }
        Canvas.font = platform::Font{};
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(9);
        Canvas.font.Bold = true;
        Canvas.font.Italic = true;
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Canvas.TextOut(1, 1, DataKind);
    } catch (const std::exception&) {
        // A fault while painting leaves the picture as far as it came.
    }
}

double PreviewMomentAt(int X, int Width, const TCalcRange& Range)
{
    return static_cast<double>(LinearInterp(Range.Begin, Range.End, 0, Width, X));
}

bool CutPreviewInterval(TTime_Set& Series, TCalcRange& Range, int AnchorX, int X, int Width)
{
    if (Series.Count() == 0) return false;
    double t0 = PreviewMomentAt(AnchorX, Width, Range);
    double t1 = PreviewMomentAt(X, Width, Range);
    // A drag to the left gives the later moment first; the limits below need them in order.
    if (t0 > t1) std::swap(t0, t1);
    // The picture runs on into the forecast horizon, so a drag can end after the last bar.
    t1 = std::min(t1, SeriesLastTime(Series));
    t0 = std::max(t0, SeriesFirstTime(Series));
    Series.ExtractTimeRange(t0, t1);
    Range = TCalcRange{t0, t1};
    return true;
}

} // namespace qv
