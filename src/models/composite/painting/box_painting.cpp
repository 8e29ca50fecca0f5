#include "models/composite/painting/box_painting.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/box/composite_box.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/composite_painting.hpp"

#include <algorithm>

namespace qv::composite {

namespace {

constexpr TRect Frame{1, 1, 100, 100};

TRect Part(const TRect& Rect, int TopPct, int BottomPct)
{
    TRect r;
    MapRect(Frame, TRect{1, TopPct, 100, BottomPct}, Rect, r);
    r.Left = Rect.Left;
    r.Right = Rect.Right;
    return r;
}

// The curve with its blocks (built here when none are given), the pen as set; its range over the
// shown bars in Min..Max, false when it has none.
bool DrawCurve(platform::Canvas& Canvas, const TRect& Curve, const TDArray& Values, const TCurveBlocks* Blocks,
               int First, int Last, bool BridgeGaps, double& Min, double& Max)
{
    TCurveBlocks own;
    if (!Blocks) {
        own.Build(Values);
        Blocks = &own;
    }
    const bool ranged = Blocks->RangeMinMax(Values, First, Last, Min, Max) && Max > Min;
    DrawCompositeCurve(Canvas, Curve, Values, *Blocks, First, Last, 0, BridgeGaps);
    return ranged;
}

} // namespace

TRect SumChartCurveArea(const TRect& Rect)
{
    return Part(Rect, 5, 75);
}

TRect SumChartScaleArea(const TRect& Rect)
{
    return Part(Rect, 75, 100);
}

void PaintSumChart(const TCompositeBox& Box, const SumChartView& View, platform::Canvas& Canvas, const TRect& Rect,
                   bool WithSelection)
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    const TRect curve = SumChartCurveArea(Rect), scale = SumChartScaleArea(Rect);
    PaintLBCZones(Canvas, Rect, Box.Profile, Box.ViewFirstT, Box.ViewLastT);
    const int first = Box.ViewFirstBar, last = Box.ViewLastBar;
    if (!Box.FindDynamic || last <= first) return;
    const TFindDynamic& series = *Box.FindDynamic;
    Canvas.pen.Style = platform::PenStyle::Solid;

    // The analysed index.
    double lo = 0, hi = 0;
    Canvas.pen.Color = platform::clRed;
    Canvas.pen.Width = 1;
    DrawCurve(Canvas, curve, Box.TargetCurve, View.TargetBlocks, first, last, true, lo, hi);

    // The '$' interval.
    const int x1 = std::clamp(ValueToPixel(curve.Left, curve.Right, first, last, Box.TradeFirstBar), curve.Left,
                              curve.Right);
    const int x2 = std::clamp(ValueToPixel(curve.Left, curve.Right, first, last, Box.TradeLastBar), curve.Left,
                              curve.Right);
    if (WithSelection && x1 != x2) {
        Canvas.brush.Color = platform::RGBColor(0, 255, 0);
        Canvas.FillRect(std::min(x1, x2), scale.Top, std::max(x1, x2), scale.Top + 9);
        Canvas.brush.Color = platform::clWhite;
    }

    // The composite, broken at its empty bars.
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 2;
    const bool ranged = DrawCurve(Canvas, curve, Box.CompositeCurve, View.CompositeBlocks, first, last, false, lo, hi);
    Canvas.pen.Width = 1;

    // The buy and sell points on the composite.
    if (View.BuySell && Box.HasTradeSignals && ranged) {
        const TDArray& marks = Box.TradeSignals;
        DrawTradeMarks(Canvas, curve, marks, Box.CompositeCurve, std::max(Box.TradeFirstBar, marks.Lo),
                       std::min(Box.TradeLastBar, marks.Hi), first, last, lo, hi);
    }

    // The term of the current line.
    if (View.Term) {
        double tlo = 0, thi = 0;
        Canvas.pen.Color = platform::clBlue;
        Canvas.pen.Width = 1;
        DrawCurve(Canvas, curve, View.Term->Curve, View.TermBlocks, first, last, true, tlo, thi);
    }

    // The time scale and the level mark.
    Canvas.font.Color = platform::clBlack;
    Canvas.pen.Color = platform::clBlack;
    Canvas.brush.Color = platform::clWhite;
    const double t1 = series.TOfIndex(first), t2 = series.TOfIndex(last);
    auto& timeSet = const_cast<TTime_Set&>(series.TimeSet); // the per-block ranges are a cache
    if (timeSet.Count() > 0) timeSet.CalcRangesInPeriod(true, t1, t2, 10000.0);
    series.DrawTimeScale(Canvas, scale, t1, t2);
    DrawLevelMarkLine(series, Canvas, TRect{curve.Left, curve.Top, curve.Right, Rect.Bottom}, first, last);
    Canvas.pen.Color = platform::clBlack;
}

void UpdateViewMoments(TCompositeBox& Box)
{
    if (!Box.FindDynamic) return;
    Box.ViewFirstT = Box.FindDynamic->TOfIndex(Box.ViewFirstBar);
    Box.ViewLastT = Box.FindDynamic->TOfIndex(Box.ViewLastBar);
}

void ShowWholeRange(TCompositeBox& Box)
{
    Box.ViewFirstBar = 1;
    Box.ViewLastBar = Box.BarCount();
    if (Box.FindDynamic) {
        Box.ViewFirstT = Box.FindDynamic->TMin;
        Box.ViewLastT = Box.FindDynamic->TMax;
    }
}

bool StepBoxView(TCompositeBox& Box, ViewStep Step)
{
    if (!StepViewWindow(Step, Box.ViewFirstBar, Box.ViewLastBar, Box.BarCount(), 5)) return false;
    UpdateViewMoments(Box);
    return true;
}

int SumChartBarAt(const TCompositeBox& Box, const TRect& Rect, int X)
{
    if (Rect.Right == Rect.Left) return Box.ViewFirstBar;
    return ValueToPixel(Box.ViewFirstBar, Box.ViewLastBar, Rect.Left, Rect.Right, X);
}

double SumChartMomentAt(const TCompositeBox& Box, const TRect& Rect, int X)
{
    if (Rect.Right == Rect.Left) return Box.ViewFirstT;
    return static_cast<double>(LinearInterp(Box.ViewFirstT, Box.ViewLastT, Rect.Left, Rect.Right, X));
}

} // namespace qv::composite
