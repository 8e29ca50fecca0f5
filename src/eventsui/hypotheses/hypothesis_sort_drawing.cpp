/*
 * Draws the ratio histogram and the prediction picture, each starting with a white fill of the
 * rectangle it is given. PaintRatioHistogram places shading, polyline and the line at 1 on one
 * ratio scale over the chart rectangle. DrawPredictionPicture cuts its rectangle into bands by
 * percentage and lets the series object draw itself into them layer by layer, so later layers
 * cover earlier ones.
 */
#include "eventsui/hypotheses/hypothesis_sort_drawing.hpp"

#include "astro/timeaxis/time_axis_drawing.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>

namespace qv {

namespace {

constexpr int Margin = 4;
constexpr platform::TColor Silver = 0xC0C0C0;

void Fill(platform::Canvas& Canvas, platform::TColor Colour, int Left, int Top, int Right, int Bottom)
{
    Canvas.brush = platform::Brush{Colour, platform::BrushStyle::Solid};
    Canvas.FillRect(Left, Top, Right, Bottom);
}

// Top and Bottom are percentages of R's height: in an R from 0 to 400, Band(R, 40, 75) runs from
// 160 to 300 over the full width.
TRect Band(const TRect& R, int Top, int Bottom)
{
    TRect r;
    MapRect(TRect{0, 0, 100, 100}, TRect{0, Top, 100, Bottom}, R, r);
    return r;
}

} // namespace

TRect RatioHistogramChartRect(const TRect& R)
{
    const int width = R.Right - R.Left;
    // Bin 20 is plotted at 20.5, past the chart's right edge. For R 320 wide the chart is 4..300,
    // so that point lies about 7 pixels beyond it, inside the 20 left free.
    return {R.Left + Margin, R.Top + Margin, R.Right - std::max(Margin, width / 16),
            R.Top + (R.Bottom - R.Top) * 80 / 100};
}

void PaintRatioHistogram(platform::Canvas& Canvas, const TRect& R, const TRatioHistogram& Histogram,
                         double UpLevel, double DownLevel)
{
    Fill(Canvas, platform::clWhite, R.Left, R.Top, R.Right, R.Bottom);
    const TRect c = RatioHistogramChartRect(R);
    const auto ratioX = [&c](double Ratio) { return ValueToPixel(c.Left, c.Right, 0, 2, Ratio); };
    // An up level of 2 or more lies at or past the chart's right edge and leaves nothing to shade;
    // likewise a down level of 0 or less below.
    if (UpLevel < 2) Fill(Canvas, HistogramUpShade, ratioX(UpLevel), c.Top, c.Right, c.Bottom);
    if (const int x = ratioX(DownLevel); x > c.Left)
        Fill(Canvas, HistogramDownShade, c.Left, c.Top, x, c.Bottom);

    Canvas.pen = platform::Pen{HistogramLineColour, 2};
    // Twenty bins cover the same width as ratios 0 to 2, so bin 10, plotted at its middle 10.5,
    // stands at ratio 1.05.
    const auto binX = [&c](double Bin) { return ValueToPixel(c.Left, c.Right, 0, 20, Bin); };
    // Bottom is passed before Top because pixels grow downwards: count 0 sits on the lower edge
    // and the largest count on the upper one.
    const auto countY = [&c, &Histogram](int Count) {
        return ValueToPixel(c.Bottom, c.Top, 0, Histogram.Largest, Count);
    };
    for (std::size_t j = 0; j + 1 < Histogram.Counts.size(); ++j) {
        const int a = Histogram.Counts[j], b = Histogram.Counts[j + 1];
        // With every count at 0 this also keeps countY from being called on a scale from 0 to 0.
        if (a == 0 && b == 0) continue;
        Canvas.MoveTo(binX(static_cast<double>(j) + 0.5), countY(a));
        Canvas.LineTo(binX(static_cast<double>(j) + 1.5), countY(b));
    }

    Canvas.pen = platform::Pen{};
    DrawNumberScale(Canvas, {c.Left, c.Bottom + 1, c.Right, R.Bottom - 1}, 0, 2, ProgramChartLook());
    Canvas.pen = platform::Pen{HistogramOneColour, 3};
    Canvas.MoveTo(ratioX(1.0), R.Top);
    Canvas.LineTo(ratioX(1.0), R.Bottom);
}

PredictionPictureBands PredictionPictureBandsOf(const TFindDynamic& FindDynamic, const TRect& R)
{
    const bool volumeShown = FindDynamic.TimeSet.ShownSlots.test(HistoryVolumeSlot);
    // Volume is filled in either way. Without the volume slot it lies inside Upper, which then
    // reaches down to 75 %.
    return {Band(R, 0, volumeShown ? 40 : 75), Band(R, 40, 75), Band(R, 75, 100)};
}

void DrawPredictionPicture(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& R,
                           int Style, int Algorithm)
{
    Fill(Canvas, platform::clWhite, R.Left, R.Top, R.Right, R.Bottom);
    const PredictionPictureBands bands = PredictionPictureBandsOf(FindDynamic, R);
    if (FindDynamic.TimeSet.Count() > 0) {
        // The interval fill goes first because it would cover the prediction and the prices if
        // drawn after them.
        FindDynamic.DrawIntervals(Canvas, bands.Upper, Silver);
        FindDynamic.DrawPrediction(Canvas, bands.Upper, Style, Algorithm);
        PaintHistoryLayers(FindDynamic, Canvas, bands.Upper, &bands.Volume);
    }
    Canvas.pen = platform::Pen{};
    Canvas.MoveTo(bands.Time.Left, bands.Time.Top);
    Canvas.LineTo(bands.Time.Right, bands.Time.Top);
    // The scale has its own condition, so the dividing line above is drawn even when there are no
    // bars.
    if (FindDynamic.BarCount() > 0)
        FindDynamic.DrawTimeScale(Canvas,
                                  {bands.Time.Left, bands.Time.Top + 1, bands.Time.Right, bands.Time.Bottom},
                                  FindDynamic.TMin, FindDynamic.TMax);
}

} // namespace qv
