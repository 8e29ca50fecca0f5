/*
 * Paints finished Hurst and phase space results onto a canvas. Each painter wipes its client area,
 * cuts it into percentage rectangles for plot and scales, and maps values to pixels with the
 * ranges held in the result. Pen, brush and font settings stay on the canvas from one step to the
 * next, so the order of the drawing steps matters. The phase plot's rectangle also serves the
 * reverse mapping from a pixel to a data point.
 */
#include "models/marketstat/chaos/chaos_painters.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/drawing/period_axis.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/listdrawing/pair_list_drawing.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_texts.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace qv {

namespace {

using drawing_detail::TransparentTextOut;
using platform::Canvas;
using platform::PenStyle;
using platform::RGBColor;

constexpr platform::TColor kRed = RGBColor(255, 0, 0), kBlue = RGBColor(0, 0, 255),
                           kGray = RGBColor(128, 128, 128), kTeal = RGBColor(0, 128, 128),
                           kSilver = RGBColor(192, 192, 192), kGreen = RGBColor(0, 128, 0),
                           kZone = RGBColor(255, 255, 163);

void Clear(Canvas& C, const TRect& Client)
{
    C.brush.Color = platform::clWhite;
    C.brush.Style = platform::BrushStyle::Solid;
    C.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
}

void SetPen(Canvas& C, platform::TColor Colour, int Width, PenStyle Style = PenStyle::Solid)
{
    C.pen.Color = Colour;
    C.pen.Width = Width;
    C.pen.Style = Style;
}

void VerticalLine(Canvas& C, int X, int Top, int Bottom)
{
    C.MoveTo(X, Bottom);
    C.LineTo(X, Top);
}

// The caller passes the value window, so several curves can share one scale or one curve can have
// its own; the pen must be set beforehand.
void Curve(Canvas& C, const TRect& R, const TOrvuDoubleAndDoubleList& List, double MinX, double MaxX,
           double MinY, double MaxY)
{
    DrawCurveInWindow(List, C, R, MinX, MaxX, MinY, MaxY);
}

// The periodogram's pixel of a period in days over the axis rectangle.
int PeriodToPixel(const TRect& Axis, const HurstResult& R, double P)
{
    // The position is logarithmic: with limits of 10 and 1000 days, a period of 100 days lands in
    // the middle, since log(10) / log(100) is 0.5.
    const double span = std::log(R.PmaxDays / R.PminDays);
    // Equal limits, or limits whose logarithm is not finite, would spoil the division, so the
    // period then goes to the left edge.
    const double t = span == 0 || !std::isfinite(span) ? 0 : std::log(P / R.PminDays) / span;
    return ValueToPixel(Axis.Left, Axis.Right, 0, 1, t);
}

TOrvuDoubleList ListOf(const std::vector<double>& Values, std::size_t From)
{
    TOrvuDoubleList list;
    for (std::size_t i = From; i < Values.size(); ++i)
        list.Add(Values[i]);
    return list;
}

} // namespace

// Coordinates run from 1 to 100, not from 0, so 1, 1, 100, 100 is the whole client area.
// Neighbouring rectangles repeat the shared edge, as 80 does for the bottom of the Hurst diagram
// and the top of its axis.
TRect PercentRect(const TRect& Client, int L, int T, int R, int B)
{
    TRect out;
    MapRect(TRect{1, 1, 100, 100}, TRect{L, T, R, B}, Client, out);
    return out;
}

// Diagram is an output and is set before the early exit, so the caller gets the plot rectangle
// even when no curve can be drawn.
void PaintHurstDiagram(Canvas& C, const TRect& Client, const HurstResult& R, const std::string& Algorithm,
                       bool Bars, TRect& Diagram)
{
    Clear(C, Client);
    Diagram = PercentRect(Client, 20, 3, 97, 80);
    const TRect axis = PercentRect(Client, 20, 80, 97, 100), scale = PercentRect(Client, 1, 3, 20, 80);
    double minX, maxX, minY, maxY;
    R.RsPoints.MinMax(minX, maxX, minY, maxY);
    // Written as a negation so that NaN limits are turned away together with a flat range; the
    // client area then stays blank.
    if (!(maxY > minY)) return;
    SetPen(C, kRed, 3);
    Curve(C, Diagram, R.RsPoints, minX, maxX, minY, maxY);
    // The V curve is stretched over its own range, so its heights cannot be read off the scale on
    // the left, which belongs to RsPoints. The null, lower and upper lines below do use the
    // RsPoints range and can be compared with the red curve.
    double vx0, vx1, vy0, vy1;
    R.VPoints.MinMax(vx0, vx1, vy0, vy1);
    SetPen(C, kBlue, 2);
    Curve(C, Diagram, R.VPoints, vx0, vx1, vy0, vy1);
    SetPen(C, kGray, 1, PenStyle::DashDot);
    Curve(C, Diagram, R.NullPoints, minX, maxX, minY, maxY);
    SetPen(C, kRed, 1);
    Curve(C, Diagram, R.LowerLine, minX, maxX, minY, maxY);
    SetPen(C, kBlue, 1);
    Curve(C, Diagram, R.UpperLine, minX, maxX, minY, maxY);
    SetPen(C, platform::clBlack, 1);
    C.font.Color = platform::clBlack;
    DrawPriceScale(C, scale, 0, minY, maxY, "");
    if (Bars)
        DrawPeriodAxis(C, axis, 1, R.PminBars, R.PmaxBars, "");
    else
        DrawPeriodAxis(C, axis, 0, R.PminDays, R.PmaxDays, "");
    // Without an overall H the whole text block is left out, and the legend further down is then
    // measured and drawn in whatever font the canvas already had.
    if (!IsEmptyValue(R.HAll)) {
        C.font.Name = "Arial";
        C.font.SetSize(9);
        C.font.Bold = true;
        C.font.Color = platform::clBlack;
        const int h = C.TextHeight("HJUYTR");
        TransparentTextOut(C, Client.Left + 1, Client.Top + 1, "H(all)=" + FloatToFixedText(5, 3, R.HAll));
        C.font.Color = kRed;
        if (!IsEmptyValue(R.ChosenPeriodDays))
            TransparentTextOut(C, Client.Left + 1, Client.Top + h + 3,
                               "Period=" + DurationToText(1, R.ChosenPeriodDays) + " (~" +
                                   std::to_string(Round(R.ChosenPeriodBars)) + " bars)");
        TransparentTextOut(C, Client.Left + 1, Client.Top + 2 * h + 2, R.LowerText);
        C.font.Color = kBlue;
        TransparentTextOut(C, Client.Left + 1, Client.Top + 3 * h + 4, R.UpperText);
    }
    // -10000 stands for no break. Other values are used directly as a pixel column, without
    // mapping, so they must belong to the diagram's current size.
    if (R.BreakPixel != -10000) {
        SetPen(C, kRed, 1, PenStyle::DashDot);
        VerticalLine(C, R.BreakPixel, Diagram.Top, Diagram.Bottom);
    }
    const int g = C.TextHeight("YyZz") + 1, y = Client.Bottom - 5 * g;
    C.font.Color = kRed;
    TransparentTextOut(C, Client.Left + 1, y, Algorithm + " diagram");
    C.font.Color = kGray;
    TransparentTextOut(C, Client.Left + 1, y + g, "Null");
    C.font.Color = kBlue;
    TransparentTextOut(C, Client.Left + 1, y + 2 * g, "V Stat.");
    SetPen(C, platform::clBlack, 1);
}

void PaintIndexView(Canvas& C, const TRect& Client, const TTempArray& Index)
{
    Clear(C, Client);
    SetPen(C, kRed, 1);
    // Element 0 is left out: 101 stored values give a curve of 100.
    Draw(ListOf(Index.Values, 1), C, Client);
}

void PaintPeriodogram(Canvas& C, const TRect& Client, const HurstResult& R)
{
    Clear(C, Client);
    if (R.Periodogram.Count() == 0) return;
    SetPen(C, kRed, 1);
    Draw(R.Periodogram, C, PercentRect(Client, 1, 1, 100, 61));
    const TRect axis = PercentRect(Client, 1, 61, 100, 100);
    SetPen(C, platform::clBlack, 1);
    C.font.Color = platform::clBlack;
    DrawPeriodAxis(C, axis, 0, R.PminDays, R.PmaxDays, "");
    if (!IsEmptyValue(R.ChosenPeriodDays)) {
        SetPen(C, kRed, 1, PenStyle::DashDot);
        // The axis and the curve above it have the same left and right edges, so one column marks
        // the period on both.
        VerticalLine(C, PeriodToPixel(axis, R, R.ChosenPeriodDays), Client.Top, Client.Bottom);
        SetPen(C, platform::clBlack, 1);
    }
}

void PaintIndexDistribution(Canvas& C, const TRect& Client, const HurstResult& R)
{
    Clear(C, Client);
    double lo = 0, hi = 0;
    R.Distribution.MinMaxTrimmed(95, 50, lo, hi);
    // With 15 values or fewer there is no histogram and no scale, just the cleared background.
    if (R.Distribution.Count() <= 15) return;
    SetPen(C, kTeal, 1);
    // The histogram and the scale under it take the same trimmed limits, which keeps labels and
    // bars aligned. The divisor gives 40 for 1000 values, and anything below 275 values gets the
    // minimum of 10.
    DrawHistogram(R.Distribution, C, PercentRect(Client, 1, 1, 100, 55),
                  std::max(R.Distribution.Count() / 25, 10), lo, hi, nullptr);
    SetPen(C, platform::clBlack, 1);
    DrawValueScale(C, PercentRect(Client, 1, 55, 100, 97), "", lo, hi, 0);
}

TRect PhasePlotRect(const TRect& Client)
{
    return PercentRect(Client, 15, 2, 98, 85);
}

// Reverses the mapping of the curve and scatter view. Rows grow downwards, so Y is interpolated
// from bottom to top: with a plot from row 200 up to row 0 and values 0 to 10, row 50 gives 7.5.
// It does not fit the distribution view, which moves the plot's left edge.
std::pair<double, double> PhasePointAt(const TRect& Client, const PhaseSpaceResult& R, int X, int Y)
{
    const TRect plot = PhasePlotRect(Client);
    const double x = static_cast<double>(LinearInterp(R.MinX, R.MaxX, plot.Left, plot.Right, X));
    const double y = static_cast<double>(LinearInterp(R.MinY, R.MaxY, plot.Bottom, plot.Top, Y));
    return {x, y};
}

// Table is filled only in the distribution view and only with three points or more; otherwise the
// caller's table keeps its old contents.
void PaintPhaseSpace(Canvas& C, const TRect& Client, const PhaseSpaceResult& R, const PhaseSpaceView& V,
                     PhaseDistribution* Table)
{
    Clear(C, Client);
    if (R.Points.Count() < 3) return;
    TRect plot = PhasePlotRect(Client), bottom = PercentRect(Client, 15, 85, 98, 97);
    const TRect left = PercentRect(Client, 1, 2, 15, 85);
    auto px = [&](double x) { return ValueToPixel(plot.Left, plot.Right, R.MinX, R.MaxX, x); };
    auto py = [&](double y) { return ValueToPixel(plot.Bottom, plot.Top, R.MinY, R.MaxY, y); };
    if (!V.Distribution) {
        // The zone goes down first so that the curve or points lie on top of it. Its corners may
        // come in either order, and the vertical axis is flipped, hence the min and max.
        if (V.Zone.Exists()) {
            const int x1 = px(V.Zone.X1), x2 = px(V.Zone.X2), y1 = py(V.Zone.Y1), y2 = py(V.Zone.Y2);
            C.brush.Color = kZone;
            C.FillRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
        }
        C.brush.Style = platform::BrushStyle::Clear;
        // Scatter matters only in PhaseOnly mode, where it chooses between the gradient curve and
        // red points; the other modes get points regardless.
        if (V.Mode == PhaseOnly && !V.Scatter) {
            SetPen(C, kBlue, 1);
            DrawCurveGradient(R.Points, C, plot, kBlue, kRed, R.MinX, R.MaxX);
        } else if (V.Mode == PhaseOnly) {
            DrawPoints(R.Points, C, plot, static_cast<std::int32_t>(kRed), V.Radius, R.MinX, R.MaxX, R.MinY,
                       R.MaxY);
        } else {
            DrawPoints(R.Points, C, plot, -1, V.Radius, R.MinX, R.MaxX, R.MinY, R.MaxY);
        }
        // The solid style must be back before the highlight, whose circle is filled with yellow.
        C.brush.Style = platform::BrushStyle::Solid;
        SetPen(C, platform::clBlack, 1);
        DrawValueScale(C, bottom, "", R.MinX, R.MaxX, 0);
        DrawPriceScale(C, left, 0, R.MinY, R.MaxY, "");
        if (V.Highlight) {
            const int x = px(V.Highlight->first), y = py(V.Highlight->second);
            C.brush.Color = RGBColor(255, 255, 0);
            SetPen(C, kRed, 1);
            C.Ellipse(x - 4, y - 4, x + 4, y + 4);
        }
        SetPen(C, kSilver, 1);
        // The product is negative only when zero lies strictly inside the range; a range that
        // starts or ends at zero gets no line.
        if (R.MinX * R.MaxX < 0) VerticalLine(C, px(0), plot.Top, plot.Bottom);
        if (R.MinY * R.MaxY < 0) {
            C.MoveTo(plot.Left, py(0));
            C.LineTo(plot.Right, py(0));
        }
        SetPen(C, platform::clBlack, 1);
        if (!V.HighlightText.empty()) {
            C.font.Name = "Arial";
            C.font.SetSize(8);
            C.font.Bold = true;
            C.font.Color = platform::clBlack;
            TransparentTextOut(C, Client.Left + 1, Client.Top + 1, V.HighlightText);
        }
        return;
    }
    // This view has no vertical scale, so the plot takes over that space. The bottom scale moves
    // with it to stay under the columns.
    plot.Left = bottom.Left = Client.Left + 5;
    const PhaseDistribution d = DistributionByX(R, V.Bins);
    const int n = std::max(V.Bins, 1);
    C.font.Name = "Arial";
    C.font.SetSize(7);
    C.font.Bold = false;
    C.font.Color = platform::clWhite;
    // Returns the top row of a bar, not its length. Both signs share MaxCount, so with 40 as the
    // maximum and a plot from row 200 to row 0, a count of 10 starts at row 150.
    auto height = [&](int count) { return ValueToPixel(plot.Bottom, plot.Top, 0, d.MaxCount, count); };
    for (int b = 0; b < n; ++b) {
        const int p = d.Plus[static_cast<std::size_t>(b)], m = d.Minus[static_cast<std::size_t>(b)];
        // Ties, empty bins among them, leave a gap in the chart; this also keeps p + m above zero
        // for the percentages.
        if (p == m) continue;
        // Both edges come from the bin number instead of a rounded width, so each column ends
        // exactly where the next begins.
        const int x0 = ValueToPixel(plot.Left, plot.Right, 0, n, b),
                  x1 = ValueToPixel(plot.Left, plot.Right, 0, n, b + 1);
        const int mid = (x0 + x1) / 2;
        const platform::TColor side = p > m ? kRed : kBlue;
        // A pale tint of the winning side covers the full column first; the two halves then paint
        // over it, leaving it visible above the shorter one.
        C.brush.Color = InterpolateColor(platform::clWhite, side, 0, 1, 0.2);
        C.brush.Style = platform::BrushStyle::Solid;
        C.FillRect(x0, height(std::max(p, m)), x1, plot.Bottom);
        C.brush.Color = InterpolateColor(RGBColor(254, 162, 165), kRed, 0, d.MaxCount, p);
        C.FillRect(x0, height(p), mid, plot.Bottom);
        std::string label = std::to_string(p);
        // Only the larger half carries a share: 30 against 10 adds 75 percent to the label of the
        // 30.
        if (p > m) label += "&" + TrimShort(FloatToFixedText(5, 1, 100.0 * p / (p + m))) + "%";
        DrawTextLinesCentered(C, TRect{x0, height(p), mid, plot.Bottom}, label, 1, platform::clBlack);
        C.brush.Color = InterpolateColor(RGBColor(163, 162, 255), kBlue, 0, d.MaxCount, m);
        C.FillRect(mid, height(m), x1, plot.Bottom);
        label = std::to_string(m);
        if (m > p) label += "&" + TrimShort(FloatToFixedText(5, 1, 100.0 * m / (p + m))) + "%";
        DrawTextLinesCentered(C, TRect{mid, height(m), x1, plot.Bottom}, label, 1, platform::clBlack);
        C.font.Color = platform::clBlack;
        C.brush.Color = kGreen;
        // The frame comes last because the fills would cover it.
        C.FrameRect(x0, height(std::max(p, m)), x1, plot.Bottom);
    }
    C.brush.Color = platform::clWhite;
    SetPen(C, platform::clBlack, 1);
    DrawValueScale(C, bottom, "", R.MinX, R.MaxX, 0);
    if (Table) *Table = d;
}

} // namespace qv
