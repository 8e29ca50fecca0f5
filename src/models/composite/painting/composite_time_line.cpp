// The time line of the composite window's current term and the strip of its visible window.
#include "app/lbc/predictor_profile.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/composite_calculation.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/composite_painting.hpp"
#include "prices/chart/slot_curves.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using platform::RGBColor;
using platform::TColor;

// The percent grid Part maps from; its edges are 1 and 100, not 0 and 100.
constexpr TRect Frame{1, 1, 100, 100};

// Cuts the band between two percentages of Rect's height. Left and Right are copied back from Rect
// after the mapping, so that a bar keeps the same X here as in the tints and in TimeLineBarAt,
// which map over the full Rect.
TRect Part(const TRect& Rect, int TopPct, int BottomPct)
{
    TRect r;
    MapRect(Frame, TRect{1, TopPct, 100, BottomPct}, Rect, r);
    r.Left = Rect.Left;
    r.Right = Rect.Right;
    return r;
}

// Keeps the red and green bytes of the setting and forces blue to 255, so 0x204060 becomes
// 0xFF4060.
TColor TrainingTint()
{
    return (QV_LearningColor & 0x00FFFF) | 0xFF0000; // blue 255
}

// The counterpart of TrainingTint: blue and green are kept and red is forced to 255, so 0x204060
// becomes 0x2040FF.
TColor ForecastTint()
{
    return (QV_TestingColor & 0xFFFF00) | 0x0000FF; // red 255
}

void Fill(platform::Canvas& Canvas, int Left, int Top, int Right, int Bottom, TColor Color)
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = Color;
    Canvas.FillRect(Left, Top, Right, Bottom);
}

} // namespace

void PaintLBCZones(platform::Canvas& Canvas, const TRect& Rect, const TPredictorProfile* Profile,
                   double FirstT, double LastT)
{
    const double lbc = Profile ? Profile->GetLBC() : EmptyValue;
    // A null Profile also leaves here, because it was turned into EmptyValue above; the call
    // through Profile at the end relies on that.
    if (IsEmptyValue(lbc)) return;
    if (lbc >= FirstT && lbc <= LastT) {
        // Both fills share x as their common edge, which leaves neither a gap nor an overlap
        // between the tints.
        const int x = ValueToPixel(Rect.Left, Rect.Right, FirstT, LastT, lbc);
        Fill(Canvas, Rect.Left, Rect.Top, x, Rect.Bottom, TrainingTint());
        Fill(Canvas, x, Rect.Top, Rect.Right, Rect.Bottom, ForecastTint());
    } else if (lbc < FirstT) {
        Fill(Canvas, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, ForecastTint());
    } else {
        Fill(Canvas, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, TrainingTint());
    }
    // Drawn after the tints, since their solid fills would cover it.
    Profile->DrawVerifyingZone(Canvas, Rect, FirstT, LastT);
}

// The caller must keep A..B inside the bounds of both arrays and pass First below Last and Min
// below Max, because nothing is checked here. An A above B draws nothing.
void DrawTradeMarks(platform::Canvas& Canvas, const TRect& Curve, const TDArray& Signals,
                    const TDArray& Values, int A, int B, int First, int Last, double Min, double Max)
{
    for (int i = A; i <= B; ++i) {
        const double s = Signals.GetValue(i);
        const double v = Values.GetValue(i);
        if (s == 0 || IsEmptyValue(s) || IsEmptyValue(v)) continue;
        const int x = ValueToPixel(Curve.Left, Curve.Right, First, Last, i);
        // Bottom is passed before Top because canvas rows grow downwards: Min lands on the bottom
        // row and Max on the top one.
        const int y = ValueToPixel(Curve.Bottom, Curve.Top, Min, Max, v);
        if (s < 0) {
            Canvas.pen.Color = RGBColor(0, 117, 0);
            Canvas.brush.Color = RGBColor(0, 255, 0);
            // With the point at y = 50 the base lies at 48 and the tip at 39; the sell triangle
            // mirrors it with its base at 51 and its tip at 60.
            Canvas.Polygon({QPoint(x - 5, y - 2), QPoint(x + 5, y - 2), QPoint(x, y - 11)});
        } else {
            Canvas.pen.Color = RGBColor(90, 0, 0);
            Canvas.brush.Color = RGBColor(255, 45, 47);
            Canvas.Polygon({QPoint(x - 5, y + 1), QPoint(x + 5, y + 1), QPoint(x, y + 10)});
        }
    }
    Canvas.brush.Color = platform::clWhite;
}

// Inverts the bar-to-pixel mapping of the drawing: with bars 1..101 over pixels 0..200, X = 50
// gives bar 26. A rectangle without width gives the first bar instead of dividing by zero.
int TimeLineBarAt(const CompositePaintView& View, const TRect& Rect, int X)
{
    if (Rect.Right == Rect.Left) return View.ViewFirstBar;
    return ValueToPixel(View.ViewFirstBar, View.ViewLastBar, Rect.Left, Rect.Right, X);
}

// Interpolates the time directly without rounding to a bar, so the moment may lie between two
// bars.
double TimeLineMomentAt(const CompositePaintView& View, const TRect& Rect, int X)
{
    if (Rect.Right == Rect.Left) return View.ViewFirstT;
    return static_cast<double>(LinearInterp(View.ViewFirstT, View.ViewLastT, Rect.Left, Rect.Right, X));
}

void PaintCompositeTimeLine(platform::Canvas& Canvas, const TRect& Rect, const CompositePaintView& View,
                            bool WithLBCZones)
{
    if (!View.Calc || !View.Series) return;
    const TCompositeCalculation& calc = *View.Calc;
    const TFindDynamic& series = *View.Series;
    const int first = View.ViewFirstBar, last = View.ViewLastBar;
    // A single bar has no width to scale over; the view's default range 1..0 leaves here too.
    if (last <= first) return;

    // The curve area and the scale area.
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    const TRect curve = Part(Rect, 7, 68);
    const TRect scale = Part(Rect, 68, 100);

    // The training and forecast tints, split at the LBC, and the verifying zone.
    if (WithLBCZones) PaintLBCZones(Canvas, Rect, View.Profile, View.ViewFirstT, View.ViewLastT);

    // The term curve, per pixel column, on its own range over the visible bars.
    TCurveBlocks ownBlocks;
    // Blocks supplied by the view must have been built for this same TermCurve. The local set is
    // declared outside the branch so that the pointer stays valid through the drawing.
    const TCurveBlocks* blocks = View.TermBlocks;
    if (!blocks) {
        ownBlocks.Build(calc.TermCurve);
        blocks = &ownBlocks;
    }
    double lo = 0, hi = 0;
    // False for a range without values and for a flat curve; the trade marks are then skipped, as
    // their vertical scale would have no height.
    const bool ranged = blocks->RangeMinMax(calc.TermCurve, first, last, lo, hi) && hi > lo;
    Canvas.pen.Width = View.LineWidth;
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Style = platform::PenStyle::Solid;
    DrawCompositeCurve(Canvas, curve, calc.TermCurve, *blocks, first, last);
    Canvas.pen.Width = 1;

    // The trade marks above (buy) and below (sell) the curve.
    if (View.BuySell && View.TradeSignals && ranged) {
        const TDArray& marks = *View.TradeSignals;
        // Clips to the traded bars, the signal array and the visible bars together: trades
        // 50..400, signals 1..300 and a view of 120..360 leave 120..300.
        DrawTradeMarks(Canvas, curve, marks, calc.TermCurve, std::max({View.TradeFirstBar, marks.Lo, first}),
                       std::min({View.TradeLastBar, marks.Hi, last}), first, last, lo, hi);
    }

    // The price.
    Canvas.font.Color = platform::clBlack;
    // The price and the time scale use the series' own times of the edge bars, while the tints use
    // ViewFirstT and ViewLastT; both pairs must name the same moments or the LBC edge shifts
    // against the scale.
    const double t1 = series.TOfIndex(first), t2 = series.TOfIndex(last);
    auto& timeSet = const_cast<TTime_Set&>(series.TimeSet); // the per-block ranges are a cache
    if (View.DrawIndex && timeSet.Count() > 0) {
        timeSet.CalcRangesInPeriod(true, t1, t2, 10000.0);
        Canvas.pen.Width = View.LineWidth;
        PaintSlotLine(timeSet, Canvas, curve, 3, View.IndexColor, View.IndexColor, 1, t1, t2, 0, -1, 10000.0);
        Canvas.pen.Width = 1;
    }

    // The target on its own range over the visible bars, joined across its gaps.
    if (View.DrawTarget) {
        TCurveBlocks ownTargetBlocks;
        const TCurveBlocks* targetBlocks = View.TargetBlocks;
        if (!targetBlocks) {
            ownTargetBlocks.Build(calc.TargetSeries);
            targetBlocks = &ownTargetBlocks;
        }
        Canvas.pen.Width = View.LineWidth;
        Canvas.pen.Color = View.TargetColor;
        DrawCompositeCurve(Canvas, curve, calc.TargetSeries, *targetBlocks, first, last, 0, true);
        Canvas.pen.Width = 1;
    }

    // The time scale and the level mark.
    Canvas.brush.Style = platform::BrushStyle::Solid;
    // PaintLBCZones leaves its tint in the brush, and the trade marks that put white back may have
    // been skipped, so white is set again for the scale.
    Canvas.brush.Color = platform::clWhite;
    series.DrawTimeScale(Canvas, scale, t1, t2);
    // The rectangle reaches down to Rect.Bottom, so it takes in the time scale as well as the
    // curve area.
    DrawLevelMarkLine(series, Canvas, TRect{curve.Left, curve.Top, curve.Right, Rect.Bottom}, first, last);
    Canvas.pen.Color = platform::clBlack;
}

void PaintVisibleWindowBand(platform::Canvas& Canvas, const TRect& Rect, const CompositePaintView& View)
{
    if (!View.Series) return;
    FillValueBand(Canvas, Rect, View.ViewFirstT, View.ViewLastT, View.Series->TMin, View.Series->TMax);
}

} // namespace qv
