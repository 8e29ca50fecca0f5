#pragma once
// The drawings of the hypothesis sort window: the distribution of the ratios (a histogram of 21 bins
// of 0.1 over a ratio scale 0..2 with the selection levels shaded) and the prediction picture of the
// astro series object (the prediction under the selected intervals, the price history over it and
// the time scale below). Colours are 0x00BBGGRR.
#include "core/geometry/rect.hpp"
#include "events/hypotheses/hypothesis_sort.hpp"
#include "platform/canvas/canvas.hpp"

namespace qv {

class TFindDynamic;

inline constexpr platform::TColor HistogramUpShade = 0xB2AEFF;
inline constexpr platform::TColor HistogramDownShade = 0xFFCBCD;
inline constexpr platform::TColor HistogramLineColour = 0x0000FF;
inline constexpr platform::TColor HistogramOneColour = 0x808080;

// The histogram's chart: the upper 80 % of R inside small margins, with room right of it for bin 20.
TRect RatioHistogramChartRect(const TRect& R);
// White background; right of the up level (when below 2) and left of the down level shaded; the red
// 2-pixel polyline joining bin j at x j + 0.5 (of 0..20 across the chart) and height count j (of 0 ..
// the largest count), a segment left out where both counts are 0; the ratio scale 0..2 below the
// chart; the grey 3-pixel line at ratio 1 over R's full height.
void PaintRatioHistogram(platform::Canvas& Canvas, const TRect& R, const TRatioHistogram& Histogram,
                         double UpLevel, double DownLevel);

struct PredictionPictureBands
{
    TRect Upper;  // intervals, prediction, prices: 0..75 % (0..40 % with the volume slot shown)
    TRect Volume; // 40..75 %
    TRect Time;   // the lower quarter
};
PredictionPictureBands PredictionPictureBandsOf(const TFindDynamic& FindDynamic, const TRect& R);

// White background; with price bars, the selected intervals in silver and the prediction (Style 0
// lines, else coloured bars; Algorithm's base) in the upper band, the volume in its band and the
// price history over the upper band; the black line above the time scale and the time scale of the
// grid's moments (in the series' zone).
void DrawPredictionPicture(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& R,
                           int Style, int Algorithm);

} // namespace qv
