#pragma once
// The drawing of an events-weight curve into a rectangle of any canvas: an event that lasts as plain
// bars, gradient bars or a diagram line (DiagramStyle), an instantaneous event as marks, signal
// arrows and labelled occurrences, and a value scale beside it. Three variants differ in the bars
// they cover and in how a bar is placed: all bars 1..N evenly, bars First..Last evenly, or the bars
// inside a window of price bars at the price-bar position of their moments. Two overlays paint only
// the bars or marks over the whole height of a rectangle.
//
// Bars and marks occupy the band from B - H to B, H = Round(0.98 (B - T)) of the rectangle R. The
// drawing makes one pass over the covered bars for the value range and one for the drawing and
// allocates nothing per bar: bars, lines and marks that fall into one pixel column are merged into
// what they paint together, so a curve of ten million bars costs about a pass over its values.
#include "core/geometry/rect.hpp"
#include "eventcalc/series/events_weight_array.hpp"
#include "platform/canvas/canvas.hpp"

namespace qv {

class TFindDynamic;

// The gradient steps of the coloured style for Count covered bars: 50 below 700, 27 below 1700, 9
// below 5000, 5 below 15000, else 3.
int WeightCurveGradientSteps(int Count);

// Long curves are worked out in parts at once (the value range, the columns of the coloured bars
// and of the diagram) and then painted in their order, so the pixels never depend on the parts.
// 0 chooses the parts by the covered bars and the threads at hand; a positive number forces that
// many parts (the tests split small curves with it).
inline int CurveDrawingParts = 0;

// ScaleR nullptr: no value scale. Bars 1..N of the program's bar count.
void DrawWeightCurve(const TEventsWeightArray& Curve, bool MarkLabels, platform::Canvas& Canvas,
                     const TRect& R, const TRect* ScaleR, platform::TColor CurveColor,
                     platform::TColor MarkColor, platform::TColor BackColor, platform::TColor FrameColor,
                     bool DrawFrame, bool KeepDiagram);

// Bars First..Last (limited to the curve's bars); occurrences placed by moment over TFirst..TLast.
// StyleOverride -1 takes DiagramStyle; PenWidth -1 keeps the widths of the style.
void DrawWeightCurveRange(const TEventsWeightArray& Curve, bool MarkLabels, platform::Canvas& Canvas,
                          const TRect& R, const TRect* ScaleR, platform::TColor CurveColor,
                          platform::TColor MarkColor, platform::TColor BackColor, platform::TColor FrameColor,
                          int First, int Last, double TFirst, double TLast, bool DrawFrame, bool KeepDiagram,
                          int StyleOverride = -1, int PenWidth = -1);

// The grid bars whose moments fall on entries WFirst..WLast of the price history's bar-time list,
// each at the price-bar position of its moment; occurrences at theirs, the last first, and with
// intraday data only those whose bar-time entry and the next lie in one segment. No arrows, no
// per-bar marks, no scale.
void DrawWeightCurveWindow(const TEventsWeightArray& Curve, bool MarkLabels, const TFindDynamic& FindDynamic,
                           platform::Canvas& Canvas, const TRect& R, platform::TColor CurveColor,
                           platform::TColor MarkColor, platform::TColor BackColor,
                           platform::TColor FrameColor, int WFirst, int WLast, bool DrawFrame,
                           bool KeepDiagram, int StyleOverride = -1, int PenWidth = -1);

// Plain bars (an event that lasts, in BarColor) or per-bar marks (MarkColor) over the full height of
// R, bars 1..N or First..Last evenly spaced.
void DrawWeightMarksOverlay(const TEventsWeightArray& Curve, bool MarkLabels, platform::Canvas& Canvas,
                            const TRect& R, platform::TColor BarColor, platform::TColor MarkColor);
void DrawWeightMarksOverlayRange(const TEventsWeightArray& Curve, bool MarkLabels, platform::Canvas& Canvas,
                                 const TRect& R, platform::TColor BarColor, platform::TColor MarkColor,
                                 int First, int Last);

// The value slot of a history's volume.
inline constexpr int HistoryVolumeSlot = 4;

// The price history of the astro series object over its grid's first and last moments: with the
// volume slot shown and a Volume band, the volume there; the price bars (when PriceBarsShown) and
// the other shown slots across Curve. Nothing without bars.
void PaintHistoryLayers(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Curve,
                        const TRect* Volume);

// A small self-contained panel of the astro series object across R for the analysis windows: R
// filled with Color when Fill; bands in percent of R's height: with the history's volume slot shown,
// curve 0..75 and volume 75..100 (with the time axis curve 0..50, volume 50..75, time 75..100), else
// curve 0..100 (0..75 and time 75..100). With DrawCurve, the formula result curve framed in black on
// Color, silver, without labels or scale. Over the grid's first and last moments: the volume slot in
// its band, the price bars (when PriceBarsShown) and the other shown slots in the curve band; a black
// line along the curve band's bottom; the time axis without grid.
void PaintWeightCurvePanel(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& R,
                           bool Fill, bool DrawCurve, bool WithTimeAxis, platform::TColor Color);

} // namespace qv
