#pragma once
// TDistribution: a curve over a value range built from weighted points. Callers add (position, value)
// pairs into one of 1501 accumulation bins or spread them over the neighbouring bins with a Gaussian
// weight, re-bin the accumulation at a chosen accuracy, read the curve back at any position, measure
// its shape and paint it as a bar diagram or a line with axes. The composite models turn an
// astronomical quantity into a response curve with it; the efficiency tests draw distributions of
// their statistics.
//
// Calling order: SetRange, any number of AddValue or AddSmoothed, Rebin (repeatable at another
// accuracy), then optionally EqualizeEnds and SetScaleLimits, then ValueAt, BinStatistic,
// AnyAbsAtLeast and the painters. Empty bins hold 1e10 throughout. All storage is inside the object:
// nothing is allocated while values are added, apart from the kernel weights of a new half-width.
#include "core/base/empty_value.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TOrvuDoubleList;

class TDistribution
{
public:
    static constexpr int LastBin = 1500; // bins 0..1500
    static constexpr int BinCount = LastBin + 1;

    // Colours 4805714 (Color1 and Color3), red (Color2) and blue (Color4), 24 gradient steps, no
    // caption, the background cleared before painting.
    TDistribution();

    // Each argument other than -1 replaces Color1..Color4.
    void SetColors(std::int64_t C1, std::int64_t C2, std::int64_t C3, std::int64_t C4);
    void SetGradientSteps(std::int32_t N) { GradientSteps = N; }
    // Caption := the first 5 characters.
    void SetLabel(std::string_view Text);

    // Stores the range and begins a new accumulation: every Sum empty, every Weight 0.
    void SetRange(double Lo, double Hi);
    double RangeLow() const { return Low; }
    double RangeHigh() const { return High; }

    // Bin Round(1500 (X - Low) / (High - Low)) (0 when High = Low): an empty Sum becomes 0, Sum +=
    // Value, Weight += 1. False, with nothing changed, when the bin lies outside 0..1500.
    bool AddValue(double X, double Value);
    // Value spread over the bins a..b of X - Orb and X + Orb by the mapping trunc(1501 (x - Low) /
    // (High - Low)), with the weight exp(-((k - c) 2.7 / (b - c))^2) around the bin c of X. With Wrap
    // a bin beyond either end re-enters at the other (at most 100 turns); without it such bins are
    // left out. Nothing happens when b < a or b = c (an orb narrower than one bin adds nothing).
    // The weights come from a table per half-width b - c, made at its first use: the same numbers
    // as one exp per bin.
    void AddSmoothed(bool Wrap, double X, double Orb, double Value);
    // Many points at once: point p is added Times times in a row, as that many AddSmoothed calls
    // would, and the points in their order; the bins are split into Parts ranges filled side by side
    // (core/parallel), each bin receiving its additions in that same order, so the sums are those of
    // the calls one by one, bit for bit.
    struct SmoothedPoint
    {
        double X = 0;
        double Value = 0;
        int Times = 1;
    };
    void AddSmoothedPoints(bool Wrap, double Orb, std::span<const SmoothedPoint> Points, int Parts);

    // The result bins 0..ResultCount of s = Round(10 Accuracy) accumulation bins each (at least 1),
    // ResultCount = 1500 div s: the sums of the non-empty bins, or with Average their weighted means
    // (a bin of weight 0 keeps its sum). ScaleMin and ScaleMax become the smallest and largest result
    // (+1e20 and -1e20 without any); a flat positive curve gets the scale 0..value.
    void Rebin(bool Average, double Accuracy);

    // The result bin of X, trunc((ResultCount + 1) (X - Low) / (High - Low)) limited to the result
    // bins; 1e10 when Mask is given and its item for that bin is empty.
    double ValueAt(const TOrvuDoubleList* Mask, double X) const;

    // Each argument that is not 1e10 replaces ScaleMin or ScaleMax.
    void SetScaleLimits(double Min, double Max);
    // Adds L + (F - L) r / ResultCount to every non-empty result bin r (F and L the first and last
    // non-empty results), so that a curve over a cyclic quantity closes; the scale is measured again.
    void EqualizeEnds();
    // True when some non-empty result bin has |value| >= Threshold.
    bool AnyAbsAtLeast(double Threshold) const;
    // The shape entropy of the non-empty result bins (their absolute values unless the scale lies
    // wholly at or above 0): 0 for a single peak, more negative for a flatter curve, 1e10 for a flat
    // one or none.
    double BinStatistic() const;

    // --- painting (the plot area goes to PlotRect; nothing more when ScaleMin = ScaleMax) ---
    // Gradient bars from the base level (0 when the scale crosses 0, else ScaleMin), the position axis
    // (the zodiac scale with Zodiac, ZodiacParam choosing signs or houses; otherwise the value scale
    // over Divisions = 3 or 4 coloured blocks) and the value axis in the slice AxisTop..AxisBottom
    // (per cent) of the left band; the bars and the base line keep to the same slice of the plot
    // area (0..100: all of it). Clear fills the rectangle white first when ClearBackground is set.
    void Paint(platform::Canvas& Canvas, const TRect& Rect, bool Zodiac, bool Clear, double AxisTop,
               double AxisBottom, int ZodiacParam, int Divisions);
    // The bars alone; a bin below Threshold in magnitude at half intensity.
    void PaintThresholdBars(platform::Canvas& Canvas, const TRect& Rect, double Threshold);
    // The curve with the canvas pen: from the left edge of each bin at its value to the left edge of
    // the next (an empty bin at the base level), in the slice TopPct..BottomPct of the plot area.
    void PaintLine(platform::Canvas& Canvas, const TRect& Rect, double TopPct = 0, double BottomPct = 100);
    // The curve red where a bin is positive and blue elsewhere, the base line, both axes and, with
    // the zodiac axis, light grey lines at its ticks.
    void PaintSignedLine(platform::Canvas& Canvas, const TRect& Rect, bool Zodiac, bool Clear, double AxisTop,
                         double AxisBottom, int ZodiacParam, int Divisions);
    // The base line and both axes only.
    void PaintAxes(platform::Canvas& Canvas, const TRect& Rect, bool Zodiac, bool Clear, double AxisTop,
                   double AxisBottom, int ZodiacParam);

    std::array<double, BinCount> Weight{};
    std::array<double, BinCount> ResultWeight{};
    double Low = 0;
    double High = 0;
    std::int32_t ResultCount = 0;
    std::array<double, BinCount> Sum{};
    std::array<double, BinCount> Result{};
    double ScaleMin = 0;
    double ScaleMax = 0;
    TRect PlotRect;
    std::string Caption; // at most 5 characters
    bool ClearBackground = true;
    platform::TColor Color1 = 4805714;
    platform::TColor Color2 = 255;
    platform::TColor Color3 = 4805714;
    platform::TColor Color4 = 16711680;
    std::int32_t GradientSteps = 24;

private:
    friend void PaintCurves(platform::Canvas& Canvas, const TRect& Rect, double TopPct, double BottomPct,
                            std::span<TDistribution* const> Curves, std::span<const platform::TColor> Colors);
    // The kernel weights of distances 0..Distance for the half-width (in bins).
    const double* KernelWeights(double HalfWidth, std::int64_t Distance);
    std::array<std::vector<double>, 2> kernel_;
    std::array<double, 2> kernelHalfWidth_{-1, -1};
    std::size_t kernelNext_ = 0;
    void MeasureScale();
    double BaseLevel() const;
    // Bin r's left pixel column in the plot area, and a value's pixel row.
    int BinX(const TRect& Plot, int r) const;
    int ValueY(const TRect& Plot, double V) const;
    void DrawBars(platform::Canvas& Canvas, const TRect& Plot, double Threshold);
    void DrawCurve(platform::Canvas& Canvas, const TRect& Plot, bool Signed);
    // The base line, the rotated caption font, the position axis (with its coloured blocks when
    // Blocks) and the value axis; the zodiac ticks when Grid.
    void DrawAxes(platform::Canvas& Canvas, const TRect& Rect, bool Zodiac, double AxisTop, double AxisBottom,
                  int ZodiacParam, int Divisions, bool Grid);
};

// The diagram's layout inside a rectangle taken as a 0..100 frame in both directions.
// The plot: x 12..97, y 3..80.
TRect PlotArea(const TRect& Rect);
// The position axis: x 12..97, y 80..100.
TRect BottomBand(const TRect& Rect);
// The value axis: the slice TopPct..BottomPct (per cent of its height) of the band x 0..12, y 3..80.
TRect LeftBand(const TRect& Rect, double TopPct, double BottomPct);
// The plot area from TopPct (per cent of its height) down.
TRect PlotAreaBelow(const TRect& Rect, double TopPct);
// The slice TopPct..BottomPct (per cent of its height) of the plot area: where the painters draw
// when a diagram shares the plot with strips below it.
TRect PlotBand(const TRect& Rect, double TopPct, double BottomPct);

// Many distributions' curves on one plot (the zone curves of a diagram), each as PaintLine draws it
// with the colour of its entry, in their order: the same pixels as PaintLine one after the other,
// the curves' rows worked out side by side (core/parallel) and drawn in order. Each distribution's
// PlotRect becomes the plot of Rect.
void PaintCurves(platform::Canvas& Canvas, const TRect& Rect, double TopPct, double BottomPct,
                 std::span<TDistribution* const> Curves, std::span<const platform::TColor> Colors);

// A bar chart of Values[0..Count] (at most 40 entries; empty values left out), scaled between their
// smallest (0 with FromZero) and largest value, each column labelled below with its entry of Labels
// in the symbol font and drawn as a green-to-yellow gradient bar.
void PaintGlyphBars(platform::Canvas& Canvas, const TRect& Rect, std::span<const double> Values,
                    std::span<const std::string> Labels, int Count, bool FromZero);

} // namespace qv
