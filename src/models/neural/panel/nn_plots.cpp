/*
 * Paints the overview of the whole history with the displayed range marked on it, and turns mouse
 * releases and moments into a new range or a zone name. The painting goes in layers, so the order
 * of calls decides what stays visible: white ground, zone colours, range marker, volume, bars and
 * curves, then the time scale and the LBC line. Bar positions count from 1 to G, both in the
 * marker and in the range a release gives back. Without a series or without bars the painting ends
 * early with only the background drawn.
 */
#include "models/neural/panel/nn_plots.hpp"

#include "app/lbc/predictor_profile.hpp"
#include "core/drawing/chart_look.hpp"
#include "core/drawing/gradient_fill.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/slot_curves.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace qv {

TNNPlotRelease NNPlotRelease(int X0, int X1, int Width, int BarFrom, int BarTo, int ViewFirst, int ViewLast,
                             int G)
{
    auto barAt = [&](int x) {
        // A plot without width would divide by zero; every x then maps to BarFrom, so the release
        // counts as a click.
        if (Width <= 0) return BarFrom;
        return static_cast<int>(std::lround(BarFrom + static_cast<double>(x) * (BarTo - BarFrom) / Width));
    };
    TNNPlotRelease r;
    r.ViewFirst = ViewFirst;
    r.ViewLast = ViewLast;
    const int b0 = barAt(X0), b1 = barAt(X1);
    // With Width 500 and positions 1..101, x 100 gives 21 and x 120 gives 25: 4 apart, a click.
    // Releasing at x 200 gives 41, so the range becomes 21..41.
    if (std::abs(b1 - b0) > NNClickBars) {
        r.ViewFirst = std::min(b0, b1);
        r.ViewLast = std::max(b0, b1);
    } else {
        r.Click = true;
    }
    // A drag may end outside the plot: x -20 in the same example gives position -3, which is
    // raised to 1. The range kept by a click is clamped as well.
    r.ViewFirst = std::max(1, r.ViewFirst);
    r.ViewLast = std::min(G, r.ViewLast);
    return r;
}

std::string NNZoneText(double T, double LBC, double LastMoment, platform::TColor& Tag)
{
    // The LBC moment itself still counts as training, and this test goes first, so it wins over
    // the forecasting test.
    if (T <= LBC) {
        Tag = 0xFF0000;
        return "  Training";
    }
    if (!IsEmptyValue(LastMoment) && T > LastMoment) {
        Tag = 0xFF00FF;
        return " Forecasting";
    }
    Tag = 0xFF;
    return "  Testing";
}

void DrawNNOverviewPlot(const TNNPanelModel& Model, platform::Canvas& Canvas, const TRect& R)
{
    Canvas.pen = platform::Pen{platform::clBlack};
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    if (Model.FindDynamic == nullptr) return;
    TFindDynamic& fd = *Model.FindDynamic;
    const int h = R.Bottom - R.Top;
    const TRect A{R.Left, R.Top + h * 5 / 100, R.Right, R.Bottom};
    const int G = std::max(1, GlobalBarCount);
    // Bar 1 lies on the left edge and bar G on the right, with G - 1 steps between: for G 101 and
    // 500 pixels, bar 21 is at 100. A single bar would make the divisor zero.
    auto xOfBar = [&](int b, const TRect& r) {
        return G <= 1 ? r.Left
                      : r.Left + static_cast<int>(
                                     std::lround(static_cast<double>(b - 1) * (r.Right - r.Left) / (G - 1)));
    };
    // Without a profile L equals G, so the learning colour covers the full width and the testing
    // zone is skipped.
    const int L = Model.Profile != nullptr ? Model.Profile->CalcLBCIndex() : G;
    Canvas.brush.Color = QV_LearningColor;
    Canvas.FillRect(A.Left, A.Top, xOfBar(L, A), A.Bottom);
    if (L != G) {
        Canvas.brush.Color = QV_TestingColor;
        Canvas.FillRect(xOfBar(L, A), A.Top, xOfBar(G, A), A.Bottom);
    }
    TTime_Set& history = fd.TimeSet;
    if (history.Count() == 0) return;
    // Slot 4 gets its own area. With h 400 the price takes 0..200, volume 200..300 and the time
    // scale 300..400; when slot 4 is hidden the price reaches 300 and V has no height.
    const bool volume = history.ShownSlots.test(4);
    const TRect P{R.Left, R.Top, R.Right, R.Top + h * (volume ? 50 : 75) / 100};
    const TRect V{R.Left, P.Bottom, R.Right, R.Top + h * 75 / 100};
    const TRect S{R.Left, R.Top + h * 75 / 100, R.Right, R.Bottom};
    const double T1 = fd.TMin, T2 = fd.TMax;
    history.CalcRangesInPeriod(true, T1, T2, 10000.0);
    if (Model.Profile != nullptr) Model.Profile->DrawVerifyingZone(Canvas, P, T1, T2);
    // The range marker: a shaded band under the price area and two red dash-dot lines.
    const int x1 = xOfBar(Model.ViewFirst, P), x2 = xOfBar(Model.ViewLast, P);
    FillRectGradient(Canvas, TRect{x1, P.Bottom + 4, x2, P.Bottom + 14}, platform::clYellow, 0xD282FF, 36, 0,
                     1, 1, 0);
    Canvas.pen = platform::Pen{platform::clRed};
    Canvas.pen.Style = platform::PenStyle::DashDot;
    for (const int x : {x1, x2}) {
        Canvas.MoveTo(x, R.Top);
        Canvas.LineTo(x, R.Bottom);
    }
    Canvas.pen = platform::Pen{platform::clBlack};
    if (volume)
        PaintSlotLine(history, Canvas, V, 4, static_cast<platform::TColor>(history.SlotColor[4]),
                      static_cast<platform::TColor>(history.SlotColor2[4]), SlotPolyline, T1, T2, 0, -1,
                      10000.0);
    if (PriceChartViewOption)
        PaintBars(history, Canvas, P, TRect{}, static_cast<platform::TColor>(history.SlotColor[3]),
                  static_cast<platform::TColor>(history.SlotColor2[3]), T1, T2, 0, 10000.0,
                  ProgramChartLook());
    // Slot 4 is already painted in V, so it is taken out here, on a copy that leaves the history's
    // shown slots unchanged.
    TByteSet others = history.ShownSlots;
    others.reset(4);
    PaintSlots(history, Canvas, P, others, history.SlotColor, history.SlotColor2, SlotPolyline, T1, T2, 0,
               10000.0);
    Canvas.pen = platform::Pen{platform::clBlack};
    Canvas.MoveTo(P.Left, P.Bottom);
    Canvas.LineTo(P.Right, P.Bottom);
    fd.DrawTimeScale(Canvas, S, T1, T2);
    if (Model.Profile != nullptr) Model.Profile->DrawLBCLine(Canvas, P, T1, T2);
}

} // namespace qv
