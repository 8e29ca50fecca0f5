// The first composite version's composite diagram and its bands.
#include "models/composite/version1/painting/composite_diagram1.hpp"

#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "eventcalc/decorations/chart_decorations.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/curve_drawing.hpp"
#include "models/composite/painting/composite_painting.hpp"
#include "models/composite/version1/term_calculation.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/visible_ranges_keeper.hpp"

#include <algorithm>

namespace qv::composite1 {

namespace {

TRect Part(const TRect& R, int TopPct, int BottomPct)
{
    const int h = R.Bottom - R.Top;
    return TRect{R.Left, R.Top + h * TopPct / 100, R.Right, R.Top + h * BottomPct / 100};
}

} // namespace

CompositeDiagramLayout1 PaintCompositeDiagram1(const CompositeDiagramState& State, platform::Canvas& Canvas,
                                               const TRect& Rect)
{
    CompositeDiagramLayout1 out;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    out.MainArea = Part(Rect, 7, 68);
    out.ScaleArea = Part(Rect, 68, 100);
    if (!State.Calc || !State.Series) return out;
    const TermCalculation& c = *State.Calc;
    const TRect& main = out.MainArea;
    const int first = State.ViewFirstBar, last = State.ViewLastBar;
    if (last <= first) return out;
    PaintLBCZones(Canvas, main, State.Profile, State.ViewFirstT, State.ViewLastT);

    // The term curve.
    const TDArray& curve = c.TermCurve;
    TCurveBlocks ownTerm, ownTarget;
    const TCurveBlocks* termBlocks = State.TermBlocks;
    if (!termBlocks) {
        ownTerm.Build(curve);
        termBlocks = &ownTerm;
    }
    double cMin = 0, cMax = 0;
    termBlocks->RangeMinMax(curve, first, last, cMin, cMax);
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Width = State.LineWidth;
    DrawCompositeCurve(Canvas, main, curve, *termBlocks, first, last);
    Canvas.pen.Width = 1;

    // The buy/sell arrows of the signal interval.
    if (State.ShowBuySell && c.TradeSignals.Hi >= 1) {
        const auto xOf = [&](int b) { return ValueToPixel(main.Left, main.Right, first, last, b); };
        const int a = std::max(State.SignalFirst, c.TradeSignals.Lo),
                  b = std::min(State.SignalLast, c.TradeSignals.Hi);
        int count = 0;
        for (int i = a; i <= b; ++i) {
            const double s = c.TradeSignals.GetValue(i);
            const int x = xOf(i);
            if (s != 0 && !IsEmptyValue(s) && x >= main.Left && x <= main.Right) ++count;
        }
        out.Bold = count > 0 && (main.Right - main.Left) / count > 20;
        const int d = (main.Bottom - main.Top) / 5;
        for (int i = a; i <= b && count > 0; ++i) {
            const double s = c.TradeSignals.GetValue(i), v = curve.GetValue(i);
            const int x = xOf(i);
            if (s == 0 || IsEmptyValue(s) || IsEmptyValue(v) || x < main.Left || x > main.Right) continue;
            const int y = ValueToPixel(main.Bottom, main.Top, cMin, cMax, v);
            Canvas.pen.Width = 3;
            Canvas.pen.Color = platform::clYellow;
            Canvas.brush.Style = platform::BrushStyle::Clear;
            Canvas.Ellipse(x - 2, y - 2, x + 3, y + 3);
            Canvas.brush.Style = platform::BrushStyle::Solid;
            Canvas.pen.Color = s < 0 ? platform::clBlue : platform::clRed;
            const int y2 = s < 0 ? y - d : y + d;
            if (out.Bold)
                DrawArrowBold(Canvas, x, y, x, y2, 0.7);
            else
                DrawArrow(Canvas, x, y, x, y2, 0.7, 12.0);
            ++out.Signals;
        }
        Canvas.pen.Width = 1;
    }

    // The analysed index and the target function.
    if (State.DrawIndex) {
        TTime_Set& history = const_cast<TFindDynamic&>(*State.Series).TimeSet;
        TVisibleRangesKeeper keep(history);
        history.CalcRangesInPeriod(false, State.ViewFirstT, State.ViewLastT, 10000.0);
        PaintSlotLine(history, Canvas, main, std::clamp(State.IndexSlot, 0, 15), platform::clRed, 0,
                      SlotPolyline, State.ViewFirstT, State.ViewLastT, 0, State.LineWidth, 10000.0);
    }
    if (State.DrawTarget) {
        const TCurveBlocks* targetBlocks = State.TargetBlocks;
        if (!targetBlocks) {
            ownTarget.Build(c.IndexSeries);
            targetBlocks = &ownTarget;
        }
        Canvas.pen.Color = platform::clBlue;
        Canvas.pen.Width = State.LineWidth;
        DrawCompositeCurve(Canvas, main, c.IndexSeries, *targetBlocks, first, last, 0, true);
        Canvas.pen.Width = 1;
    }

    // The time scale and the level mark.
    State.Series->DrawTimeScale(Canvas, out.ScaleArea, State.ViewFirstT, State.ViewLastT);
    DrawLevelMarkLine(*State.Series, Canvas, main, first, last);
    return out;
}

void PaintCaptionBand(const std::string& TradeStatsText, platform::Canvas& Canvas, const TRect& Rect)
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::RGBColor(240, 240, 240);
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    Canvas.font.SetHeight(std::max(Rect.Bottom - Rect.Top - 2, 1));
    Canvas.brush.Style = platform::BrushStyle::Clear;
    TextOutWithCodes(Canvas, Rect.Left + 2, Rect.Top + 1, TradeStatsText);
    Canvas.brush.Style = platform::BrushStyle::Solid;
}

void PaintScrollBand(const CompositeDiagramState& State, platform::Canvas& Canvas, const TRect& Rect)
{
    if (!State.Series) return;
    FillValueBand(Canvas, Rect, State.ViewFirstT, State.ViewLastT, State.Series->TMin, State.Series->TMax);
}

} // namespace qv::composite1
