/*
 * Turns the visible window of a TWaveletGrid into canvas calls, working from the white background
 * through strip, scale and cells to the lines drawn on top. Cell colours take two passes that
 * share one set of row divisors: the first finds the range of the shown values, the second places
 * each value on it. Both passes run over RunParts and write to separate slots, while every canvas
 * call stays outside the parts. Cells are placed by grid index and lines by time or period, so the
 * grid's index window and its time and period window must describe the same section.
 */
#include "models/spectrum/wavelet/wavelet_painter.hpp"

#include "core/drawing/period_axis.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/time/julian_time.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr platform::TColor Silver = platform::RGBColor(192, 192, 192);

TRect Hundredths(int Width, int Height, int L, int T, int R, int B)
{
    TRect out;
    MapRect(TRect{1, 1, 100, 100}, TRect{L, T, R, B}, TRect{0, 0, Width, Height}, out);
    return out;
}

// Runs of consecutive pixels that show the same grid index: pixel p of Pixels (from the first) shows
// index First + floor((p + 0.5) (Last + 1 - First) / Pixels).
struct Run
{
    int From, To, Index; // pixels From .. To - 1 (counted from the first)
};
// With 10 pixels for indexes 0..3 the runs are pixels 0-1, 2-4, 5-6 and 7-9. With fewer pixels
// than indexes some are skipped: 4 pixels for 0..9 show 1, 3, 6 and 8.
std::vector<Run> PixelRuns(int Pixels, int First, int Last)
{
    std::vector<Run> runs;
    const int n = Last + 1 - First;
    if (Pixels <= 0 || n <= 0) return runs;
    for (int p = 0; p < Pixels; ++p) {
        // Sampling at the pixel's centre keeps the choice symmetric; the minimum holds the index
        // at Last should rounding reach n.
        const int i = First + std::min(n - 1, static_cast<int>(std::floor((p + 0.5) * n / Pixels)));
        // Indexes never decrease with p, so comparing with the last run is enough to find equal
        // neighbours.
        if (!runs.empty() && runs.back().Index == i)
            runs.back().To = p + 1;
        else
            runs.push_back({p, p + 1, i});
    }
    return runs;
}

} // namespace

WaveletLayout WaveletLayoutOf(int Width, int Height)
{
    return {Hundredths(Width, Height, 12, 3, 85, 80), Hundredths(Width, Height, 85, 3, 99, 80),
            Hundredths(Width, Height, 1, 3, 12, 80), Hundredths(Width, Height, 12, 80, 85, 100)};
}

namespace {

// The divisors of the shown values, one per visible row (RowPeriod(r)^(0.005 Emphasis)).
std::vector<double> RowDivisors(const TWaveletGrid& Grid, double Emphasis)
{
    std::vector<double> d;
    for (int r = Grid.ViewFirstRow; r <= Grid.ViewLastRow; ++r) {
        // Emphasis 0 gives divisor 1 and leaves the values alone. Emphasis 120 gives the exponent
        // 0.6, so at period 32 the divisor is 8 and an amplitude of 16 is shown as 2.
        const double w = std::pow(Grid.RowPeriod(r), 0.005 * Emphasis);
        // An unusable divisor becomes 1, which shows that row unscaled instead of spreading
        // infinities or NaN into the range.
        d.push_back(w == 0 || !std::isfinite(w) ? 1 : w);
    }
    return d;
}

// Row r must lie within ViewFirstRow .. ViewLastRow, because Divisors starts at the first visible
// row. The empty value is passed on undivided, so callers can still recognise it.
double Shown(const TWaveletGrid& Grid, bool Phase, const std::vector<double>& Divisors, int c, int r)
{
    const double v = Phase ? Grid.Phase(c, r) : Grid.Amplitude(c, r);
    return IsEmptyValue(v) ? EmptyValue : v / Divisors[static_cast<std::size_t>(r - Grid.ViewFirstRow)];
}

// Lo and Hi over the visible cells, the columns split over parts (minimum and maximum do not depend
// on the order).
void ShownRange(const TWaveletGrid& Grid, bool Phase, const std::vector<double>& Divisors, double& Lo,
                double& Hi)
{
    Lo = 1e42;
    Hi = -1e42;
    const double* data = Grid.GridData(Phase);
    // The loops below read through a raw pointer, so the window is first cut to the allocated
    // grid. The last column and row are inclusive.
    const int c1 = std::max(0, Grid.ViewFirstColumn),
              c2 = std::min(Grid.ViewLastColumn, Grid.AllocatedColumns() - 1);
    const int r1 = std::max(0, Grid.ViewFirstRow), r2 = std::min(Grid.ViewLastRow, Grid.Rows() - 1);
    if (!data || c2 < c1 || r2 < r1) return;
    // Small windows are not worth splitting: 100 columns give one part, 1000 columns at most four.
    const int parts = std::max(1, std::min(ParallelPartsAvailable(), (c2 - c1 + 1) / 256 + 1));
    std::vector<double> lo(static_cast<std::size_t>(parts), 1e42), hi(static_cast<std::size_t>(parts), -1e42);
    const std::size_t stride = Grid.Stride();
    RunParts(parts, [&](int k) {
        // Each part ends where the next begins, so no column is lost or counted twice: 1000
        // columns in 3 parts split at 333 and 666. The product is formed in long long so that it
        // cannot overflow int.
        const int from = c1 + static_cast<int>(static_cast<long long>(c2 - c1 + 1) * k / parts);
        const int to = c1 + static_cast<int>(static_cast<long long>(c2 - c1 + 1) * (k + 1) / parts);
        double l = 1e42, h = -1e42;
        for (int c = from; c < to; ++c) {
            // A column's rows lie next to each other in memory, hence rows in the inner loop.
            const double* column = data + static_cast<std::size_t>(c) * stride;
            for (int r = r1; r <= r2; ++r) {
                const double v = column[r];
                if (IsEmptyValue(v)) continue;
                const double V = v / Divisors[static_cast<std::size_t>(r - Grid.ViewFirstRow)];
                l = std::min(l, V);
                h = std::max(h, V);
            }
        }
        lo[static_cast<std::size_t>(k)] = l;
        hi[static_cast<std::size_t>(k)] = h;
    });
    for (int k = 0; k < parts; ++k) {
        Lo = std::min(Lo, lo[static_cast<std::size_t>(k)]);
        Hi = std::max(Hi, hi[static_cast<std::size_t>(k)]);
    }
}

} // namespace

// Emphasis is the value after EmphasisOf, not the slider position; only then does the range match
// the one the cells are coloured with.
void WaveletShownRange(const TWaveletGrid& Grid, bool Phase, double Emphasis, double& Lo, double& Hi)
{
    ShownRange(Grid, Phase, RowDivisors(Grid, Emphasis), Lo, Hi);
}

void PaintWaveletCells(platform::Canvas& Canvas, const TRect& Plot, const TWaveletGrid& Grid,
                       const WaveletPaintOptions& O)
{
    // The slider runs backwards: position 180 becomes emphasis 300 + 0 - 180 = 120.
    const std::vector<double> divisors = RowDivisors(Grid, TWaveletGrid::EmphasisOf(O.EmphasisPosition));
    double Lo = 0, Hi = 0;
    ShownRange(Grid, O.Phase, divisors, Lo, Hi);
    const std::vector<Run> xs = PixelRuns(Plot.Right - Plot.Left, Grid.ViewFirstColumn, Grid.ViewLastColumn);
    const std::vector<Run> ys = PixelRuns(Plot.Bottom - Plot.Top, Grid.ViewFirstRow, Grid.ViewLastRow);
    // The colours of the pixel runs, each pixel row run into its own line, over parts.
    std::vector<platform::TColor> colours(xs.size() * ys.size());
    // Part j writes only the xs.size() entries starting at j * xs.size(), so the parts need no
    // lock.
    RunParts(static_cast<int>(ys.size()), [&](int j) {
        const Run& y = ys[static_cast<std::size_t>(j)];
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double V = Shown(Grid, O.Phase, divisors, xs[i].Index, y.Index);
            colours[static_cast<std::size_t>(j) * xs.size() + i] =
                IsEmptyValue(V)
                    ? Silver
                    : static_cast<platform::TColor>(TWaveletGrid::ScaleColour(O.Scale, V, Lo, Hi));
        }
    });
    std::vector<platform::Canvas::ColourFill> fills;
    fills.reserve(xs.size() * ys.size());
    for (std::size_t j = 0; j < ys.size(); ++j) {
        // Rows grow upward from the bottom of the plot.
        const int bottom = Plot.Bottom - ys[j].From, top = Plot.Bottom - ys[j].To;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const platform::TColor colour = colours[j * xs.size() + i];
            const int left = Plot.Left + xs[i].From, right = Plot.Left + xs[i].To;
            // The test on i starts a new fill for each row run; without it a fill could be
            // stretched from the row below, and back() would be called on an empty list.
            if (i > 0 && fills.back().Colour == colour)
                fills.back().Right = right; // one fill for a run of equal colours
            else
                fills.push_back({left, top, right, bottom, colour});
        }
    }
    Canvas.FillRects(fills);
}

int WaveletPeriodY(const TWaveletGrid& Grid, const TRect& Plot, double P)
{
    return ValueToPixelLog(Plot.Bottom, Plot.Top, Grid.ViewPeriodMin, Grid.ViewPeriodMax, P);
}

int WaveletTimeX(const TWaveletGrid& Grid, const TRect& Plot, double T)
{
    return ValueToPixel(Plot.Left, Plot.Right, Grid.ViewTimeFrom, Grid.ViewTimeTo, T);
}

void PaintWaveletDiagram(platform::Canvas& Canvas, int Width, int Height, const TWaveletGrid& Grid,
                         const TOrvuDoubleAndDoubleList& SpectrumPairs, const WaveletPaintOptions& O)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(0, 0, Width, Height);
    if (!Grid.Calculated) return;
    const WaveletLayout L = WaveletLayoutOf(Width, Height);
    // Black lines would be lost on the white and black scale, so that one gets red.
    const platform::TColor line = O.Scale == WaveletWhiteBlack ? platform::clRed : platform::clBlack;
    Canvas.pen.Color = line;
    Canvas.pen.Width = 1;
    const auto inView = [&](double P) { return P >= Grid.ViewPeriodMin && P <= Grid.ViewPeriodMax; };
    // The spectrum strip.
    double lo = 1e42, hi = -1e42;
    // Only pairs in view set the range, so the curve is rescaled to the strip's width at each
    // zoom.
    for (int i = 0; i < SpectrumPairs.Count(); ++i) {
        const TDoubleAndDouble& p = SpectrumPairs.GetItem(i);
        if (!inView(p.X)) continue;
        lo = std::min(lo, p.Y);
        hi = std::max(hi, p.Y);
    }
    // A logarithmic axis has no place for period 0.
    if (Grid.ViewPeriodMin != 0)
        for (int i = 0; i + 1 < SpectrumPairs.Count(); ++i) {
            const TDoubleAndDouble &a = SpectrumPairs.GetItem(i), &b = SpectrumPairs.GetItem(i + 1);
            if (!inView(a.X)) continue;
            Canvas.MoveTo(ValueToPixel(L.Strip.Left, L.Strip.Right, lo, hi, a.Y),
                          WaveletPeriodY(Grid, L.Strip, a.X));
            Canvas.LineTo(ValueToPixel(L.Strip.Left, L.Strip.Right, lo, hi, b.Y),
                          WaveletPeriodY(Grid, L.Strip, b.X));
        }
    // The period scale.
    if (Grid.ViewPeriodMin > 0 && Grid.ViewPeriodMax > Grid.ViewPeriodMin) {
        const bool time = Grid.TargetKind == WaveletTargetTime;
        // Time periods are divided by OneDayJC and so labelled in days; bar periods go through
        // unchanged with the suffix " b".
        const double f = time ? 1 / OneDayJC : 1;
        DrawPeriodAxisVertical(Canvas, L.PeriodScale, time ? 0 : 1, Grid.ViewPeriodMin * f,
                               Grid.ViewPeriodMax * f, time ? "" : " b");
    }
    // The cells.
    PaintWaveletCells(Canvas, L.Plot, Grid, O);
    // The axis and the cells were drawn on the same canvas, so the line colour is set again.
    Canvas.pen.Color = line;
    // The extracted cycles.
    if (O.ShowCycles)
        for (double P : O.CyclePeriods)
            if (inView(P)) {
                const int y = WaveletPeriodY(Grid, L.Plot, P);
                // The line spans the whole box. Strip, plot and period scale share top and bottom,
                // so one y fits all three.
                Canvas.MoveTo(0, y);
                Canvas.LineTo(Width, y);
            }
    // The ridges, on the cells' logarithmic period scale.
    if (O.Skeleton) {
        const TOrvuDoubleAndDoubleList& ridges = O.Phase ? Grid.PhaseRidges : Grid.AmplitudeRidges;
        // The time window may run backwards, so its ends are sorted before the comparison.
        const double t1 = std::min(Grid.ViewTimeFrom, Grid.ViewTimeTo),
                     t2 = std::max(Grid.ViewTimeFrom, Grid.ViewTimeTo);
        for (int i = 0; i < ridges.Count(); ++i) {
            const TDoubleAndDouble& p = ridges.GetItem(i);
            if (p.X < t1 || p.X > t2 || !inView(p.Y)) continue;
            // Ridge points are drawn as single dots, not joined.
            Canvas.SetPixel(WaveletTimeX(Grid, L.Plot, p.X), WaveletPeriodY(Grid, L.Plot, p.Y), line);
        }
    }
}

} // namespace qv
