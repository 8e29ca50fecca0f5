/*
 * Draws four pictures of back-testing results, each starting from a white canvas and placing its
 * parts in rectangles given in percent of the canvas size. Values and step numbers become pixels
 * through ValueToPixel, and a scale below a chart shares its left and right edges so that the two
 * line up. Pen, brush and font are state of the canvas that carries over from one drawing step to
 * the next, so the order of settings and calls matters.
 */
#include "models/neural/btresults/bt_painters.hpp"

#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/double_list_drawing.hpp"
#include "core/text/number_text.hpp"

#include <algorithm>

namespace qv {

using platform::Canvas;

namespace {

// The brush is left solid white, which later steps of a painter inherit unless they set their own.
void WhiteBackground(Canvas& C, int Width, int Height)
{
    C.brush.Style = platform::BrushStyle::Solid;
    C.brush.Color = platform::clWhite;
    C.FillRect(0, 0, Width, Height);
}

// A black one-pixel zero line across Area when Min and Max have opposite signs.
void ZeroLine(Canvas& C, const TRect& Area, double Min, double Max)
{
    // The strict comparison also rules out an empty range, so the mapping below has a non-zero
    // span.
    if (!(Min < 0 && Max > 0)) return;
    C.pen = platform::Pen{};
    // Bottom is paired with Min and Top with Max, since pixel rows grow downwards while values
    // grow upwards.
    const int y = ValueToPixel(Area.Bottom, Area.Top, Min, Max, 0.0);
    C.MoveTo(Area.Left, y);
    C.LineTo(Area.Right, y);
}

void VerticalLine(Canvas& C, int X, int Y1, int Y2)
{
    C.MoveTo(X, Y1);
    C.LineTo(X, Y2);
}

} // namespace

TRect PercentArea(int Width, int Height, int FromX, int ToX, int FromY, int ToY)
{
    // Multiplying before dividing keeps the integer precision: 640 x 200 with 3, 97, 3, 70 gives
    // left 19, top 6, right 620, bottom 140.
    return {Width * FromX / 100, Height * FromY / 100, Width * ToX / 100, Height * ToY / 100};
}

void PaintHourProfile(Canvas& C, int Width, int Height, const std::array<double, 25>& Bins)
{
    WhiteBackground(C, Width, Height);
    const TRect area = PercentArea(Width, Height, 3, 97, 3, 70);
    TOrvuDoubleList list;
    for (double b : Bins)
        list.Add(b);
    double lo = 0.0, hi = 0.0;
    list.MinMax(lo, hi);
    C.pen = platform::Pen{};
    C.pen.Width = 2;
    DrawSignColored(list, C, area, platform::clBlue, platform::clRed);
    // The zero line comes after the bars because it replaces the pen, whose width of 2 the bars
    // need.
    ZeroLine(C, area, lo, hi);
    const TRect scale{area.Left, Height * 70 / 100, area.Right, Height};
    // The 25 bins span 0 to 24, both ends included.
    DrawValueScale(C, scale, "h", 0.0, 24.0, 0);
}

void PaintDistribution(Canvas& C, int Width, int Height, const TBTVarianceResult& V)
{
    // The font is set first because the text height and width measured below depend on it.
    C.font.Name = "Arial";
    C.font.SetSize(8);
    WhiteBackground(C, Width, Height);
    // An empty table leaves a white picture and would otherwise make the mean divide by zero.
    if (V.Table.empty()) return;
    TRect area = PercentArea(Width, Height, 3, 97, 3, 70);
    C.brush.Style = platform::BrushStyle::Clear;
    if (V.Lines.size() >= 3) {
        C.font.Color = platform::clRed;
        C.TextOut(10, 1, V.Lines.front());
        C.font.Color = platform::clBlue;
        C.TextOut(10, 1 + C.TextHeight(V.Lines.back()), V.Lines.back());
    }
    // These 30 pixels are kept for the two text lines even when they are not drawn; the bottom,
    // where the scale starts, does not move.
    area.Top += 30;
    auto x = [&](double P) { return ValueToPixel(area.Left, area.Right, V.Min, V.Max, P); };
    C.pen = platform::Pen{};
    C.pen.Color = platform::clSilver;
    C.pen.Style = platform::PenStyle::Dot;
    VerticalLine(C, x(50.0), area.Top, area.Bottom);
    double sum = 0.0;
    for (const auto& item : V.Table)
        sum += item.first;
    // Each item counts once, by its first member alone.
    const double mean = sum / static_cast<double>(V.Table.size());
    C.pen = platform::Pen{};
    C.pen.Color = platform::clTeal;
    const int xm = x(mean);
    VerticalLine(C, xm, area.Top, area.Bottom);
    const std::string label = FormatFloatText("%6.3f", mean) + "%";
    C.font.Color = platform::clTeal;
    // The label ends at the mean line, so it is shifted left by its own width.
    C.TextOut(xm - C.TextWidth(label), area.Top, label);
    const int middle = (area.Top + area.Bottom) / 2;
    for (const auto& item : V.Table) {
        // An item at exactly 50 is drawn blue. The marks fill the lower half only, leaving the
        // mean and the 50 line visible above them.
        C.pen.Color = item.first > 50 ? platform::clRed : platform::clBlue;
        VerticalLine(C, x(item.first), area.Bottom, middle);
    }
    C.brush.Style = platform::BrushStyle::Solid;
    C.font.Color = platform::clBlack;
    C.pen = platform::Pen{};
    const TRect scale{area.Left, Height * 70 / 100, area.Right, Height};
    DrawValueScale(C, scale, "", V.Min, V.Max, 0);
}

TRect PaintIntervalStrip(Canvas& C, int Width, int Height, const TBTStepRange& Range, int SelectedFirst,
                         int SelectedLast, const TBTTimeScale& TimeScale)
{
    WhiteBackground(C, Width, Height);
    const TRect area = PercentArea(Width, Height, 3, 97, 3, 97);
    // Without a usable range the strip stays white, but its area is still returned.
    if (Range.Found && Range.LastMoment >= Range.FirstMoment) {
        const int x1 = ValueToPixel(area.Left, area.Right, Range.First, Range.Last, SelectedFirst);
        const int x2 = ValueToPixel(area.Left, area.Right, Range.First, Range.Last, SelectedLast);
        C.brush.Color = platform::clYellow;
        // The selection may be given in either order, so the pixels are sorted here.
        C.FillRect(std::min(x1, x2), area.Top, std::max(x1, x2), area.Bottom);
        // White is restored before the caller's time scale draws, so it does not inherit the
        // yellow brush.
        C.brush.Color = platform::clWhite;
        if (TimeScale) TimeScale(C, area, Range.FirstMoment, Range.LastMoment);
    }
    return area;
}

void PaintStepCurve(Canvas& C, int Width, int Height, const TBTStepRange& Range, const TOrvuDoubleList& Curve,
                    const TBTTimeScale& TimeScale)
{
    WhiteBackground(C, Width, Height);
    if (!Range.Found || Range.LastMoment < Range.FirstMoment) return;
    const TRect scale = PercentArea(Width, Height, 3, 97, 70, 97);
    if (TimeScale) TimeScale(C, scale, Range.FirstMoment, Range.LastMoment);
    const TRect area = PercentArea(Width, Height, 3, 97, 3, 70);
    C.pen = platform::Pen{};
    C.pen.Color = platform::clTeal;
    C.pen.Width = 2;
    DrawRange(Curve, C, area, Range.First, Range.Last);
    double lo = 0.0, hi = 0.0;
    if (Curve.Count() > 0) {
        // The step range may reach beyond the curve, so it is limited to existing entries; the
        // limits only decide the zero line.
        Curve.MinMaxInRange(lo, hi, 1e10, std::max(Range.First, 0), std::min(Range.Last, Curve.Count() - 1));
        ZeroLine(C, area, lo, hi);
    }
}

} // namespace qv
