/*
 * Paints the spectrum diagram and its companion pictures, and turns mouse positions back into
 * periods. PaintSpectrumDiagram chooses between a setup page of period limits and the spectrum
 * page, which is built in layers, so a later step covers an earlier one. Horizontal positions come
 * from the visible grid range ViewFirst .. ViewLast of the analysis, either by grid index on a
 * linear scale or by period on a logarithmic one; the two agree where the grid periods grow by a
 * constant factor. The mapping functions read the grid without checking that range, so
 * PaintSpectrumDiagram and ReadoutAtX test it first. The analysis is only read here.
 */
#include "models/spectrum/analyzer/spectrum_diagram.hpp"

#include "core/drawing/period_axis.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/lists/double_list.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "models/spectrum/analyzer/spectrum_analysis.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace qv {

namespace {

// The height of the period axis strip the labels are sized for (a quarter of a 320-pixel diagram).
constexpr int MaxPeriodAxisHeight = 80;

using platform::Canvas;
using platform::TColor;

int Rnd(double x)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // The value must fit an int, as the cast is undefined beyond that.
    return static_cast<int>(std::nearbyint(x));
}

std::string Format(const char* Pattern, double Value)
{
    // Pattern must hold exactly one floating-point conversion. A result longer than 63 characters
    // is cut, but still terminated.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, Pattern, Value);
    return buffer;
}

std::string Duration(double Days)
{
    return DurationToText(1, Days);
}

// The codes of the coded text writer.
const std::string Normal(1, CodeFontColor), Blue(1, CodeBlue), Red(1, CodeRed), Bold(1, CodeBold),
    Underline(1, CodeUnderline), Plain(1, CodePlain);

// Largest non-empty value of List over First .. Last (0 when none is above 0).
double VisibleMax(const TOrvuDoubleList& List, int First, int Last)
{
    // Starting from 0 means negative values never lower the result. The 0 of an empty range
    // reaches DrawCurve as Hi = Lo, which it widens.
    double m = 0;
    for (int i = std::max(0, First); i <= Last && i < List.Count(); ++i) {
        const double v = List.GetItem(i);
        if (!IsEmptyValue(v)) m = std::max(m, v);
    }
    return m;
}

// List over the visible range as a polyline on the scale Lo .. Hi of the curve rectangle; empty
// values break the line.
void DrawCurve(Canvas& Canvas, const TSpectrumAnalysis& A, const TRect& R, const TOrvuDoubleList& List,
               double Lo, double Hi, TColor Color, int Width)
{
    // A flat curve would divide by zero below. With the widened scale it runs along the bottom
    // edge: a constant 5 is drawn on the scale 5 .. 6.
    if (Hi <= Lo) Hi = Lo + 1;
    Canvas.pen.Color = Color;
    Canvas.pen.Width = Width;
    Canvas.pen.Style = platform::PenStyle::Solid;
    bool drawing = false;
    // The list may be shorter than the grid, so its own count ends the loop too. ViewFirst must
    // not be negative here.
    for (int i = A.ViewFirst; i <= A.ViewLast && i < List.Count(); ++i) {
        const double v = List.GetItem(i);
        if (IsEmptyValue(v)) {
            drawing = false;
            continue;
        }
        const int x = GridIndexToX(A, R, i);
        // Pixels grow downwards, so Lo lies on Bottom and Hi on Top. On the scale 0 .. 100 in a
        // rectangle from 10 to 250, the value 25 lands at 250 - 60 = 190.
        const int y = R.Bottom - Rnd((v - Lo) / (Hi - Lo) * (R.Bottom - R.Top));
        // The first value after a gap only moves the pen, so a single value between two empty ones
        // leaves no line.
        if (drawing)
            Canvas.LineTo(x, y);
        else
            Canvas.MoveTo(x, y);
        drawing = true;
    }
    Canvas.pen.Width = 1;
}

// The three target kinds differ in the unit in which PeriodMin and PeriodMax are held: bars,
// metric units or Julian centuries. Each branch converts to what the reader sees and puts the
// limits beside it. The page only states these limits and does not enforce them.
void SetupPage(Canvas& Canvas, const TSpectrumAnalysis& A, const SpectrumDiagramContext& C)
{
    Canvas.font = platform::Font();
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = platform::clBlack;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    int y = 5;
    // Captures y by reference, so each call writes one line and moves down. The height is measured
    // on "Wg", a tall letter and a descender, which keeps the spacing independent of the text.
    const auto line = [&](const std::string& Text) {
        TextOutWithCodes(Canvas, 10, y, Text);
        y += Canvas.TextHeight("Wg") + 3;
    };
    const double S = C.SpanDays;
    line(Underline + "Analyzed interval " + Duration(S) + "  from " + C.FirstTimeText + " to " +
         C.LbcTimeText + Plain + Normal);
    line(SpectralStepText(1, A.GridStepAngle()));
    switch (A.TargetKind) {
    case TargetKindBars:
        line(Normal + "Min Period=" + Blue + Bold + Format("%5.2f", A.PeriodMin) + Plain + Normal +
             " (should be at least " + Red + Bold + "2 bars" + Plain + Normal + ")");
        // Half the bar count lets the longest period fit twice into the data, a third lets it fit
        // three times: 1000 bars give 500.00 and 333.33.
        line(Normal + "Max Period=" + Blue + Bold + Format("%5.2f", A.PeriodMax) + Plain + Normal +
             " (should be no more than " + Red + Bold + Format("%5.2f", C.BarCount * 0.5) + " " + Plain +
             Normal + ", recommended " + Bold + Format("%5.2f", C.BarCount * 0.333333) + Plain + Normal +
             " and less)");
        break;
    case TargetKindMetric:
        // An unknown or zero step must stop here, because the lines below divide by it.
        if (IsEmptyValue(C.MetricStep) || C.MetricStep == 0) {
            line("Metric is unavailable");
            break;
        }
        // MetricStep is units per bar, so dividing by it gives bars and multiplying by BarDays
        // gives days: 90 units at 3 units per bar of one day are 30 days.
        line(Normal + "Min Period=" + Duration(A.PeriodMin * C.BarDays / C.MetricStep) + Normal + "(" + Blue +
             Bold + Format("%5.2f", A.PeriodMin) + C.MetricUnit + Plain + Normal + ") should be at least " +
             Red + Bold + Duration(2 * C.BarDays) + Plain + Normal);
        line(Normal + "Max Period=" + Duration(A.PeriodMax * C.BarDays / C.MetricStep) + Normal + "(" + Blue +
             Bold + Format("%5.2f", A.PeriodMax) + C.MetricUnit + Plain + Normal +
             ") should be no more than " + Red + Bold + Duration(0.5 * S) + Plain + Normal);
        line(" recommended " + Bold + Duration(0.33333333 * S) + Plain + Normal + " and less");
        break;
    default:
        // Time periods are held in Julian centuries, and dividing by OneDayJC gives days: 0.01
        // becomes 365.25.
        line(Normal + "Min Period=" + Blue + Bold + Duration(A.PeriodMin / OneDayJC) + Plain + Normal +
             " (should be at least " + Red + Bold + Duration(2 * C.BarDays) + " = 2 ticks" + Plain + Normal +
             ", recommended " + Bold + Duration(5 * C.BarDays) + Plain + Normal + ")");
        line(Normal + "Max Period=" + Blue + Bold + Duration(A.PeriodMax / OneDayJC) + Plain + Normal +
             " (should be no more than " + Red + Bold + Duration(0.5 * S) + " " + Plain + Normal +
             ", recommended " + Bold + Duration(0.33333333 * S) + Plain + Normal + " and less)");
        break;
    }
    line("To calculate Sectrum press " + Red + Bold + Underline + "Recalculate" + Plain + Normal + " button");
}

// Expects ViewFirst and ViewLast to lie inside PeriodGrid, which the caller has checked. Width
// serves only to align the texts at the right edge.
void SpectrumPage(Canvas& Canvas, int Width, const TSpectrumAnalysis& A, const DiagramGeometry& G,
                  const SpectrumDiagramContext& C)
{
    const TRect& R = G.Curve;
    // 1. The astro harmonic cycles (time target).
    if (A.TargetKind == TargetKindTime) {
        Canvas.pen.Color = platform::clLime;
        Canvas.pen.Width = 1;
        for (const AstroCycle& c : A.AstroCycles) {
            // A cycle longer or shorter than the visible periods maps beyond the rectangle and is
            // skipped; the others become short ticks at the bottom of the curves.
            const int x = PeriodToX(A, R, c.Period);
            if (x < R.Left || x > R.Right) continue;
            Canvas.MoveTo(x, R.Bottom - 1);
            Canvas.LineTo(x, R.Bottom - 8);
        }
    }
    // 2. The fit on its own scale.
    if (C.Fit) {
        // The inverted start values leave lo above hi unless a non-empty value was seen, so an
        // empty fit draws nothing.
        double lo = 1e300, hi = -1e300;
        for (int i = A.ViewFirst; i <= A.ViewLast && i < A.SpectrumFit.Count(); ++i) {
            const double v = A.SpectrumFit.GetItem(i);
            if (IsEmptyValue(v)) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (lo <= hi) DrawCurve(Canvas, A, R, A.SpectrumFit, lo, hi, C.FitColor, 1);
    }
    // 3. - 6.
    const double top = VisibleMax(A.Spectrum, A.ViewFirst, A.ViewLast);
    // The background shares the scale 0 .. top with the spectrum, so their heights can be compared
    // directly. It is left out when the split is on.
    if (!A.SplitOn) DrawCurve(Canvas, A, R, A.BackgroundCurve, 0, top, platform::clBlack, 1);
    DrawCurve(Canvas, A, R, A.Spectrum, 0, top, platform::clRed, A.SplitOn ? 2 : 1);
    // Each split spectrum is scaled to its own visible maximum, so their shapes can be compared
    // but not their heights. The clamp keeps s within the five entries of SplitColors.
    if (A.SplitOn)
        for (int s = 0; s < std::clamp(C.SplitCount, 0, 5); ++s)
            DrawCurve(Canvas, A, R, A.SplitSpectra[static_cast<std::size_t>(s)], 0,
                      VisibleMax(A.SplitSpectra[static_cast<std::size_t>(s)], A.ViewFirst, A.ViewLast),
                      SplitColors[s], 1);
    // 7. The extracted cycles.
    Canvas.font = platform::Font();
    Canvas.font.Name = "OrvuFont";
    Canvas.font.SetSize(8);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    int y = R.Top + 5;
    for (std::size_t i = 0; i < A.CycleTexts.size(); ++i) {
        // One index serves CycleTexts, CycleItems and SelectedCycle, so the lists must keep the
        // same order. If CycleItems is shorter, the remaining cycles get a line but no caption.
        if (C.PointCycles && i < C.CycleItems.size()) {
            std::string text = C.CycleItems[i];
            // Only the first "CYCLE" is cut out, and the length limit applies to what is left.
            if (const auto at = text.find("CYCLE"); at != std::string::npos) text.erase(at, 5);
            if (text.size() > 100) text.resize(100);
            Canvas.TextOut(R.Left + 1, y, text);
            y += Canvas.TextHeight(text);
        }
        const std::string& line = A.CycleTexts[i];
        // The grid index is the number after the last blank, so a text ending in " 120" marks grid
        // point 120. A text without a blank yields -1, which the range test below rejects.
        const auto blank = line.find_last_of(' ');
        const int index = blank == std::string::npos ? -1 : std::atoi(line.c_str() + blank + 1);
        // The caption has already been written at this point, so a cycle outside the view keeps
        // its text and loses only its line.
        if (index < A.ViewFirst || index > A.ViewLast) continue;
        const bool selected = static_cast<int>(i) == C.SelectedCycle;
        Canvas.pen.Color = selected ? platform::clRed : platform::clBlue;
        Canvas.pen.Width = selected ? 2 : 1;
        const int x = GridIndexToX(A, R, index);
        Canvas.MoveTo(x, R.Bottom);
        Canvas.LineTo(x, R.Top);
        Canvas.pen.Width = 1;
    }
    // 8. The critical zone.
    const TRect& S = G.Axis;
    const bool criticalVisible = A.CriticalIndex >= A.ViewFirst && A.CriticalIndex <= A.ViewLast;
    // A critical point left of the view shades nothing, one inside shades the strip up to it, and
    // one to the right shades the whole strip. For the view 100 .. 200 these are, for example, the
    // indices 50, 150 and 300.
    if (C.ExperienceLevel == 1 && A.CriticalIndex >= A.ViewFirst) {
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = CriticalZoneColor;
        const int right = criticalVisible ? GridIndexToX(A, R, A.CriticalIndex) : S.Right;
        // The right edge may be computed in the curve rectangle because both bands have the same
        // left and right sides.
        Canvas.FillRect(S.Left, S.Top, right, S.Bottom);
    }
    // 9. Texts.
    Canvas.font = platform::Font();
    Canvas.font.Name = "Arial";
    Canvas.font.SetHeight(13);
    Canvas.brush.Style = platform::BrushStyle::Clear;
    int ty = 1;
    const std::string step = SpectralStepText(0, A.GridStepAngle());
    // The text is measured first so that it ends 5 pixels from the right edge; ty then stacks the
    // split labels under it.
    Canvas.TextOut(Width - 5 - Canvas.TextWidth(step), ty, step);
    ty += Canvas.TextHeight(step);
    for (std::size_t s = 0; s < A.SplitLabels.size(); ++s) {
        // The modulo starts the five colours again from a sixth label on.
        Canvas.font.Color = SplitColors[s % 5];
        Canvas.TextOut(Width - 3 - Canvas.TextWidth(A.SplitLabels[s]), ty, A.SplitLabels[s]);
        ty += Canvas.TextHeight(A.SplitLabels[s]);
    }
    Canvas.font.Color = platform::clBlack;
    Canvas.font.SetSize(8);
    const std::string metric = A.TargetKind == TargetKindTime   ? std::string("Metric: Universal Time")
                               : A.TargetKind == TargetKindBars ? std::string("Metric: Price Bars")
                                                                : "Metric: " + C.MetricCaption;
    Canvas.TextOut(1, 1, metric);
    // 10. The period axis.
    if (A.ViewFirst >= 0 && A.ViewLast < A.PeriodGrid.Count() && A.ViewLast > A.ViewFirst) {
        double from = A.PeriodGrid.GetItem(A.ViewFirst), to = A.PeriodGrid.GetItem(A.ViewLast);
        // Time periods go to the axis in days; the other kinds keep the unit of the grid.
        if (A.TargetKind == TargetKindTime) {
            from /= OneDayJC;
            to /= OneDayJC;
        }
        // The labels' size follows the strip's height: a tall diagram draws them in the strip of a
        // diagram of about 320 pixels, so that they stay apart and readable.
        TRect labels = S;
        // A height of 320 gives a strip of exactly 80 pixels. At 800 the strip is 200 high and the
        // labels use its top 80.
        labels.Bottom = std::min(S.Bottom, S.Top + MaxPeriodAxisHeight);
        if (from > 0 && to > from)
            DrawPeriodAxis(Canvas, labels, A.TargetKind == TargetKindTime ? 0 : 1, from, to,
                           A.TargetKind == TargetKindMetric ? C.MetricUnit : std::string());
    }
    // 11., 12.
    if (criticalVisible) {
        // Drawn after the shading and the axis so that it stays visible on top, and for every
        // experience level, unlike the shading.
        Canvas.pen.Color = platform::clRed;
        Canvas.pen.Width = 1;
        const int x = GridIndexToX(A, R, A.CriticalIndex);
        Canvas.MoveTo(x, S.Top);
        Canvas.LineTo(x, S.Bottom);
    }
    if (A.ExtractedMark) {
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = platform::clRed;
        Canvas.FillRect(S.Left, S.Bottom - 10, S.Left + 10, S.Bottom);
    }
}

} // namespace

// The curve's bottom and the axis's top come from the same rounded product, so the bands meet
// without a gap or overlap. A 640 x 400 diagram has its curves from 12 to 300 and its axis from
// 300 to 400.
DiagramGeometry DiagramGeometryOf(int Width, int Height)
{
    DiagramGeometry g;
    g.Curve = {0, Rnd(Height * 0.03), Width, Rnd(Height * 0.75)};
    g.Axis = {0, Rnd(Height * 0.75), Width, Height};
    return g;
}

// Places a period by the ratio of logarithms: in a view from 10 to 1000 over 200 pixels, 100 lies
// at pixel 100. The result is not clamped, so callers must test for periods outside the view.
int PeriodToX(const TSpectrumAnalysis& A, const TRect& R, double Period)
{
    const double p0 = A.PeriodGrid.GetItem(A.ViewFirst), p1 = A.PeriodGrid.GetItem(A.ViewLast);
    // The logarithms need positive periods and the division a range wider than zero; anything else
    // falls on the left edge.
    if (p0 <= 0 || p1 <= p0 || Period <= 0) return R.Left;
    return R.Left + Rnd((R.Right - R.Left) * std::log(Period / p0) / std::log(p1 / p0));
}

// Inverse of PeriodToX apart from its rounding: equal pixel steps multiply the period by equal
// factors, so halfway between 10 and 1000 is 100.
double PeriodAtX(const TSpectrumAnalysis& A, const TRect& R, int X)
{
    const double p0 = A.PeriodGrid.GetItem(A.ViewFirst), p1 = A.PeriodGrid.GetItem(A.ViewLast);
    if (R.Right == R.Left || p0 <= 0) return p0;
    return p0 * std::pow(p1 / p0, static_cast<double>(X - R.Left) / (R.Right - R.Left));
}

// Linear in the index: in a view 100 .. 200 over 400 pixels, an X 40 pixels from the left gives
// 110. An X outside the rectangle gives an index outside the view, so the result needs a range
// test before it is used on a list.
int GridIndexAtX(const TSpectrumAnalysis& A, const TRect& R, int X)
{
    if (R.Right == R.Left) return A.ViewFirst;
    return Rnd(A.ViewFirst +
               static_cast<double>(X - R.Left) * (A.ViewLast - A.ViewFirst) / (R.Right - R.Left));
}

int GridIndexToX(const TSpectrumAnalysis& A, const TRect& R, int Index)
{
    if (A.ViewLast == A.ViewFirst) return R.Left;
    // The cast makes both the product and the quotient floating-point, so the product cannot
    // overflow an int and the fraction survives until Rnd.
    return R.Left +
           Rnd(static_cast<double>(Index - A.ViewFirst) * (R.Right - R.Left) / (A.ViewLast - A.ViewFirst));
}

void PaintSpectrumDiagram(Canvas& Canvas, int Width, int Height, const TSpectrumAnalysis& A,
                          const SpectrumDiagramContext& C)
{
    const bool hasSpectrum = A.Spectrum.Count() > 0;
    // The background is filled before any return below, so each early exit leaves a blank diagram
    // and not the remains of the last paint.
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = hasSpectrum ? platform::clWhite : platform::clSilver;
    Canvas.FillRect(0, 0, Width, Height);
    const DiagramGeometry g = DiagramGeometryOf(Width, Height);
    if (A.Computing) return;
    if (!hasSpectrum) {
        if (A.PeriodMax > A.PeriodMin) SetupPage(Canvas, A, C);
        return;
    }
    // The page indexes PeriodGrid with both ends of the view, so a view that does not fit the grid
    // leaves the background alone.
    if (A.PeriodGrid.Count() <= A.ViewLast || A.ViewFirst < 0) return;
    SpectrumPage(Canvas, Width, A, g, C);
}

// Label6 is built up step by step from the period at X, and Label1 is set for the time target
// only. Both stay empty without a spectrum or with a view that does not fit the grid.
PeriodReadout ReadoutAtX(const TSpectrumAnalysis& A, const TRect& R, int X, const SpectrumDiagramContext& C)
{
    PeriodReadout r;
    if (A.Spectrum.Count() == 0 || A.ViewFirst < 0 || A.ViewLast >= A.PeriodGrid.Count()) return r;
    const double P = PeriodAtX(A, R, X);
    switch (A.TargetKind) {
    case TargetKindTime:
        r.Label6 = DurationToText(1, P / OneDayJC);
        r.Label1 = A.NearestAstroCycleName(P / OneDayJC);
        break;
    case TargetKindBars:
        r.Label6 = Format("%7.3f", P);
        break;
    default: {
        std::string text = Format("%7.3f", P) + C.MetricUnit;
        // H is how often the period fits into 360: a period of 120 gives H=3. A zero period is
        // left out because it would divide by zero.
        if (P != 0) text += " H=" + FloatToCompactText(false, 360 / P);
        if (!IsEmptyValue(C.MetricStep) && C.MetricStep != 0)
            text += " (~" + DurationToText(1, P * C.BarDays / C.MetricStep) + ")";
        r.Label6 = text;
        break;
    }
    }
    // While a calculation runs the period is still shown, but the fit is not read.
    if (!A.Computing) {
        const int k = GridIndexAtX(A, R, X);
        // The index is not limited to the view and the fit list may be shorter than the grid, so
        // both bounds are tested before the value is read.
        if (k >= 0 && k < A.SpectrumFit.Count() && !IsEmptyValue(A.SpectrumFit.GetItem(k))) {
            std::string fit = Format("%4.1f", std::abs(A.SpectrumFit.GetItem(k)));
            // The pattern pads to four characters, so 7.5 arrives as " 7.5" and loses its leading
            // blank here.
            fit.erase(0, fit.find_first_not_of(' '));
            r.Label6 += " (fit=" + fit + "%)";
        }
    }
    return r;
}

// Unlike the main diagram this one is linear in the period. The values are spread evenly over the
// width, and the vertical scale runs from the smallest to the largest value, so the bottom edge is
// not necessarily zero.
void PaintActivitySpectrum(Canvas& Canvas, int Width, int Height, double PeriodMinDays, double PeriodMaxDays,
                           const TOrvuDoubleList& ActivitySpectrum, const TOrvuDoubleList& ActivityCycles)
{
    constexpr double Year = 365.24219879;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(0, 0, Width, Height);
    const DiagramGeometry g = DiagramGeometryOf(Width, Height);
    // The switch comes at about 547.9 days: a maximum of 540 is labelled in days, one of 600 as
    // about 1.64 years.
    const bool years = PeriodMaxDays > 1.5 * Year;
    const double k = years ? 1 / Year : 1.0;
    if (PeriodMaxDays > PeriodMinDays)
        DrawValueScale(Canvas, g.Axis, years ? "y" : "d", PeriodMinDays * k, PeriodMaxDays * k, 0);
    double lo = 1e300, hi = -1e300;
    for (double v : ActivitySpectrum.Items())
        if (!IsEmptyValue(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    const TRect& R = g.Curve;
    // At least two values are needed, because the horizontal step divides by the count less one.
    if (lo <= hi && ActivitySpectrum.Count() > 1) {
        if (hi == lo) hi = lo + 1;
        Canvas.pen.Color = platform::clRed;
        bool drawing = false;
        for (int i = 0; i < ActivitySpectrum.Count(); ++i) {
            const double v = ActivitySpectrum.GetItem(i);
            if (IsEmptyValue(v)) {
                drawing = false;
                continue;
            }
            const int x =
                R.Left + Rnd(static_cast<double>(i) * (R.Right - R.Left) / (ActivitySpectrum.Count() - 1));
            const int y = R.Bottom - Rnd((v - lo) / (hi - lo) * (R.Bottom - R.Top));
            if (drawing)
                Canvas.LineTo(x, y);
            else
                Canvas.MoveTo(x, y);
            drawing = true;
        }
    }
    // The cycles are placed by their share of the period range, which must not be zero since it is
    // the divisor.
    if (PeriodMaxDays > PeriodMinDays) {
        Canvas.pen.Color = platform::clTeal;
        for (double p : ActivityCycles.Items()) {
            const int x =
                R.Left + Rnd((p - PeriodMinDays) / (PeriodMaxDays - PeriodMinDays) * (R.Right - R.Left));
            Canvas.MoveTo(x, R.Top);
            Canvas.LineTo(x, R.Bottom);
        }
    }
}

// Traces both sines over a common time t and joins the points, with a margin of 2 pixels around
// the figure.
void DrawCyclePair(Canvas& Canvas, const TRect& R, double P1, double P2)
{
    if (std::abs(P1) < 0.00001 || std::abs(P2) < 0.00001) return;
    const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
    const int radius = std::min((R.Right - R.Left) / 2, (R.Bottom - R.Top) / 2) - 2;
    const double big = std::max(P1, P2), small = std::min(P1, P2);
    // Seven turns of the longer period, divided by the largest power of two up to 1024 that does
    // not exceed the ratio. Periods of 365 and 30 have the ratio 12.17, so the factor is 8 and the
    // end is 2555 / 8 = 319.4. A ratio below 2 keeps all seven turns.
    double end = 7 * big;
    for (int k = 10; k >= 1; --k)
        if (std::ldexp(1.0, k) <= big / small) {
            end /= std::ldexp(1.0, k);
            break;
        }
    // One step is 2 degrees of the shorter cycle. Together with the shortening above this keeps
    // the figure below 2520 steps for ratios under 2048; equal periods take 1260.
    const double step = small / 180;
    // A negative period passes the magnitude test above but gives a negative step, with which t
    // would move away from the end.
    if (step <= 0) return;
    bool first = true;
    for (double t = 0; t <= end; t += step) {
        const int x = cx + Rnd(radius * std::sin(2 * std::numbers::pi * t / P1));
        const int y = cy + Rnd(radius * std::sin(2 * std::numbers::pi * t / P2));
        if (first)
            Canvas.MoveTo(x, y);
        else
            Canvas.LineTo(x, y);
        first = false;
    }
}

void PaintWindowFunction(Canvas& Canvas, int Width, int Height, int WindowKind)
{
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clWhite;
    Canvas.FillRect(0, 0, Width, Height);
    // Leaves 7 % of each dimension as a margin: a 200 x 100 picture has its inner field from (14,
    // 7) to (186, 93).
    const TRect r{Rnd(Width * 0.07), Rnd(Height * 0.07), Rnd(Width * 0.93), Rnd(Height * 0.93)};
    Canvas.brush.Color = platform::RGBColor(226, 224, 223);
    Canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Width = 1;
    Canvas.MoveTo(0, Height - 1);
    Canvas.LineTo(Width, Height - 1);
    Canvas.pen.Color = platform::clRed;
    Canvas.pen.Width = 2;
    for (int k = -20; k <= 20; ++k) {
        const int x = r.Left + Rnd((k + 20) / 40.0 * (r.Right - r.Left));
        // A weight of 1 reaches the top of the inner field and 0 its bottom, while k = 0 lies in
        // the middle of the width.
        const int y = r.Bottom - Rnd(SpectralWindowWeight(WindowKind, k, 20) * (r.Bottom - r.Top));
        if (k == -20)
            Canvas.MoveTo(x, y);
        else
            Canvas.LineTo(x, y);
    }
    // The canvas outlives this call, so the pen goes back to the width of 1.
    Canvas.pen.Width = 1;
}

} // namespace qv
