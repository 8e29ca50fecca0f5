/*
 * Turns the counts and price moves of a selected offset range into short texts, a chi-square
 * verdict and a histogram. ComputeChiSquareInfo fills in the value and direction that
 * ChiSquareInfoText then prints, so it has to run first. On the chart side,
 * BuildSelectionDistribution takes one difference per occurrence from SelectionDifferences, sets
 * the range, adds the values and re-bins. DrawHistogram then paints the result bins. An empty
 * price, difference or bin is marked by EmptyValue and has to be tested for before any arithmetic.
 */
#include "eventcalc/efficiency/efficiency_records.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/gradient_bar_painter.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/number_text.hpp"
#include "events/statistics/chi_square.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

std::string BarOffsetText(int Offset, int Style)
{
    const bool shortForm = Style == 1;
    if (Offset == 0) return shortForm ? "Culm." : "Culmination";
    // The sign goes into the word, so -3 gives the number 3 with " before" or " bef.".
    std::string text = IntToShortText(std::abs(Offset));
    if (Offset < 0) return text + (shortForm ? " bef." : " before");
    return text + (shortForm ? " aft." : " after");
}

void ComputeChiSquareInfo(TChiSquareInfo& Info)
{
    const double up = ChiSquareTerm(Info.UpCount, Info.UpExpected);
    const double down = ChiSquareTerm(Info.DownCount, Info.DownExpected);
    Info.ChiSquare = std::max(up, down);
    Info.Direction = up - down >= 0 ? 1 : -1;
    // A large term says only that a count is far from its expectation, not on which side. When the
    // down term wins because there were fewer falls than expected, the verdict turns to up, and
    // the other way round. The else keeps a direction that was just turned from being turned back.
    if (Info.Direction == -1 && Info.DownCount < Info.DownExpected)
        Info.Direction = 1;
    else if (Info.Direction == 1 && Info.UpCount < Info.UpExpected)
        Info.Direction = -1;
}

void ChiSquareInfoText(const TChiSquareInfo& Info, int Style, std::string& Text)
{
    const char* side = Info.Direction == 1 ? " up" : " down";
    if (Style == 0) {
        // The gate adds the down count and its expectation: 14 and 16 reach 30 and print the
        // value, 14 and 15 give "...".
        if (Info.DownCount + Info.DownExpected >= 30)
            Text = "Ch Sq=" + FormatFloatText("%5.2f", Info.ChiSquare) +
                   " (P=" + FormatFloatText("%5.2f", (1 - ChiSquarePValue(Info.ChiSquare)) * 100) + "%)" +
                   side;
        else
            Text = "...";
    } else if (Style == 1) {
        Text = BarOffsetText(Info.FromOffset, 0) + "->" + BarOffsetText(Info.ToOffset, 0) +
               "  chsq=" + FormatFloatText("%5.2f", Info.ChiSquare) + side;
    } else {
        return;
    }
    if (Text.size() > 255) Text.resize(255);
}

void TSpecDistribution::DrawHistogram(platform::Canvas& Canvas, const TRect& Rect)
{
    auto clear = [&] {
        Canvas.pen = platform::Pen{};
        Canvas.brush = platform::Brush{};
        Canvas.Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    };
    clear();
    const TRect frame{0, 0, 100, 100};
    MapRect(frame, TRect{5, 5, 95, 90}, Rect, LastPlot);
    PlotRect = LastPlot;
    const int plotHeight = LastPlot.Bottom - LastPlot.Top;
    // The bars take the upper 65% of the plot and the value scale the rest: a plot 100 pixels high
    // gives 65 to the bars and 35 to the scale.
    const TRect bars{LastPlot.Left, LastPlot.Top, LastPlot.Right,
                     LastPlot.Top + static_cast<int>(Round(plotHeight * 0.65))};
    const TRect scale{LastPlot.Left, bars.Bottom, LastPlot.Right, LastPlot.Bottom};
    double lo = 1e300, hi = -1e300;
    // Result is read from 0 to ResultCount inclusive, so a ResultCount of 9 means ten entries.
    for (int r = 0; r <= ResultCount; ++r) {
        const double v = Result[static_cast<std::size_t>(r)];
        if (v == EmptyValue) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // lo stays above hi when every bin is empty. Equal bins give no height range to scale by.
    // Either way the white area stays, with LastPlot and PlotRect already set.
    if (lo > hi || lo == hi) return;
    // Bars grow from 0 when the bins have both signs, otherwise from the smallest bin: -2..5 has
    // base 0, 3..8 has base 3.
    const double base = lo * hi < 0 ? 0 : lo;
    TGradientBarPainter painter;
    painter.Init(0, ResultCount, lo, hi, base, bars, &Canvas, platform::RGBColor(0, 0, 255),
                 platform::RGBColor(0, 0, 147), platform::RGBColor(255, 0, 0), platform::RGBColor(150, 0, 0),
                 6);
    for (int r = 0; r <= ResultCount; ++r) {
        const double v = Result[static_cast<std::size_t>(r)];
        if (v != EmptyValue) painter.DrawBar(r, 0, v, 100);
    }
    Canvas.brush.Style = platform::BrushStyle::Clear;
    DrawValueScale(Canvas, scale, "%", Low, High, 0);
    const int x0 = ValueToPixel(bars.Left, bars.Right, Low, High, 0.0L);
    Canvas.pen = platform::Pen{};
    Canvas.pen.Color = platform::clBlue;
    Canvas.MoveTo(x0, bars.Bottom);
    Canvas.LineTo(x0, LastPlot.Top);
    Canvas.brush = platform::Brush{};
}

std::vector<float> SelectionDifferences(const std::vector<TDArray>& Changes, int N, int From, int To)
{
    std::vector<float> result;
    result.reserve(Changes.size());
    for (const TDArray& c : Changes) {
        const double atTo = c.GetValue(To);
        double d = EmptyValue;
        // Both selected ends must hold a value; only the bars further back may be empty and are
        // stepped over.
        if (c.GetValue(From) != EmptyValue && atTo != EmptyValue) {
            int b = From;
            double start = c.GetValue(b);
            for (;;) {
                start = c.GetValue(b);
                d = atTo - start;
                // If the moves at From and To are both 5, the difference is 0 and the start steps
                // back; a 4 one bar earlier then gives 1. The walk ends at -N at the latest.
                if ((d != 0 && start != EmptyValue) || b <= -N) break;
                --b;
            }
            if (d == 0 || start == EmptyValue) d = EmptyValue;
        }
        // An occurrence without a difference still gets an entry, so result[i] keeps belonging to
        // Changes[i].
        result.push_back(d == EmptyValue ? static_cast<float>(EmptyValue) : static_cast<float>(d));
    }
    return result;
}

void BuildSelectionDistribution(TSpecDistribution& Distribution, const std::vector<TDArray>& Changes, int N,
                                int From, int To, int OccurrenceCount, double Scale, int Accuracy)
{
    std::vector<float> diffs = SelectionDifferences(Changes, N, From, To);
    const float empty = static_cast<float>(EmptyValue);
    // Empty entries are left unscaled, since a multiplied marker would no longer compare equal to
    // empty and would count as a price move.
    if (Scale != 1.0)
        for (float& d : diffs)
            if (d != empty) d = static_cast<float>(d * Scale);
    double lo = 1e9, hi = -1e9;
    for (float d : diffs) {
        if (d == empty) continue;
        lo = std::min(lo, static_cast<double>(d));
        hi = std::max(hi, static_cast<double>(d));
    }
    // Differences from -2 to 8 give a margin of 1 and the range -3..9. If all are 4 the margin
    // would be 0, so 1.0 is used and the range is 3..5.
    double margin = (hi - lo) / 10;
    if (margin == 0) margin = 1.0;
    Distribution.SetRange(lo - margin, hi + margin);
    for (float d : diffs)
        if (d != empty) Distribution.AddValue(d, 1.0);
    // A positive Accuracy wins over the occurrence count; with 0, 9 occurrences take 36 and 10
    // take 10.
    Distribution.Rebin(false, Accuracy > 0 ? Accuracy : OccurrenceCount < 10 ? 36 : 10);
}

} // namespace qv
