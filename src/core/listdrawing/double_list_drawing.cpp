/*
 * Turns lists of doubles into lines, colour stripes, bars and distribution curves, and counts
 * values into bins. The public routines settle the index range and the value scale, then mostly
 * hand over to shared helpers: Polyline and SignPolyline for lines, Stripes for the strips,
 * Counters and CurveOf for histograms. The helpers index items unchecked, so a caller's From and
 * To must pass LimitRange first. Routines that fill an output list work out their results before
 * clearing it, so it may be the source list itself.
 */
#include "core/listdrawing/double_list_drawing.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/gradient_bar_painter.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/listdrawing/pixel_mapper.hpp"
#include "core/lists/single_list.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace qv {

using listdrawing_detail::ColumnPolyline;
using listdrawing_detail::PixelMapper;

namespace {

// Histograms and density curves larger than this are refused (a bad count must not exhaust memory).
constexpr long long kMaxBins = 10000000;

// Changes From and To in place. For 10 items, -3..20 becomes 0..9 and 12..15 becomes 9..9, while
// 5..2 stays reversed and gives false.
bool LimitRange(const TOrvuDoubleList& List, int& From, int& To)
{
    // Must come before the clamps: with no items the upper limit would be -1, below the lower one,
    // which std::clamp does not allow.
    if (List.Count() == 0) return false;
    From = std::clamp(From, 0, List.Count() - 1);
    To = std::clamp(To, 0, List.Count() - 1);
    return From <= To;
}

// The polyline of items From..To on the scale Min..Max, positions from [From, To].
void Polyline(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int From, int To,
              double Min, double Max)
{
    // Written as a negation so that a NaN limit is turned down as well as an empty or reversed
    // scale.
    if (!(Min < Max)) return;
    const std::vector<double>& v = List.Items();
    const PixelMapper xOf(Rect.Left, Rect.Right, From, To), yOf(Rect.Bottom, Rect.Top, Min, Max);
    ColumnPolyline line(Canvas);
    for (int i = From; i <= To; ++i) {
        if (IsEmptyValue(v[i])) {
            // An empty item ends the current line, so its neighbours are not joined across the
            // gap: 1, 2, empty, 4 draws 1 to 2 but nothing from 2 to 4.
            line.Break();
            continue;
        }
        line.Point(xOf(i), yOf(v[i]));
    }
}

void SignPolyline(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int From, int To,
                  double Min, double Max, platform::TColor NegativeColor, platform::TColor PositiveColor)
{
    if (!(Min < Max)) return;
    const std::vector<double>& v = List.Items();
    const PixelMapper xOf(Rect.Left, Rect.Right, From, To), yOf(Rect.Bottom, Rect.Top, Min, Max);
    // Each pass draws the pair i, i + 1, so the loop stops one short of To. The segments are drawn
    // singly because the pen colour can change from one to the next.
    for (int i = From; i < To; ++i) {
        const double a = v[i], b = v[i + 1];
        if (IsEmptyValue(a) || IsEmptyValue(b)) continue;
        Canvas.pen.Color = SignColorOf(a, b, NegativeColor, PositiveColor);
        Canvas.MoveTo(xOf(i), yOf(a));
        Canvas.LineTo(xOf(i + 1), yOf(b));
    }
}

// The stripes of items From..To; position(i) gives the x of item i.
template <class Position>
void Stripes(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
             platform::TColor NegativeColor, platform::TColor PositiveColor, int From, int To,
             platform::TColor BaseColor, Position position)
{
    // The colour range comes from the whole list, not from From..To, so a value keeps its colour
    // whichever part of the list is shown.
    double Min = 0, Max = 0;
    List.MinMax(Min, Max);
    // Gives a constant positive list a range to be coloured on: all values 5 yields 0..5.
    if (Max == Min && Max != 0) Min = 0;
    if (!(Min < Max)) return;
    const int width = Canvas.pen.Width;
    const platform::TColor color = Canvas.pen.Color;
    // Stripes that shrink to a single column are drawn with the pen, which must then be one pixel
    // wide. The caller's width and colour are put back after the loop.
    Canvas.pen.Width = 1;
    const std::vector<double>& v = List.Items();
    for (int i = From; i < To; ++i) {
        if (IsEmptyValue(v[i]) || IsEmptyValue(v[i + 1])) continue;
        // The pair 4 and 6 has the mean 5 and is coloured at 5 on the scale 0..Max. A negative
        // mean is coloured by its size on 0..|Min|, so the two signs have separate scales.
        const double m = (v[i] + v[i + 1]) / 2;
        const platform::TColor c =
            m > 0 ? InterpolateColor(BaseColor, PositiveColor, 0, Max, m)
                  : InterpolateColor(BaseColor, NegativeColor, 0, std::abs(Min), std::abs(m));
        int x1 = 0, x2 = 0;
        // A position that cannot be given drops this pair only; the loop goes on.
        if (!position(i, x1) || !position(i + 1, x2)) continue;
        // Both ends in one column would make a rectangle of no width, so a vertical line keeps the
        // stripe visible.
        if (x1 == x2) {
            Canvas.pen.Color = c;
            Canvas.MoveTo(x1, Rect.Top);
            Canvas.LineTo(x1, Rect.Bottom);
        } else {
            Canvas.brush.Color = c;
            Canvas.brush.Style = platform::BrushStyle::Solid;
            // The ends are put in order because X values taken from a list may run from right to
            // left.
            Canvas.FillRect(std::min(x1, x2), Rect.Top, std::max(x1, x2), Rect.Bottom);
        }
    }
    Canvas.pen.Width = width;
    Canvas.pen.Color = color;
}

// Counters 0..N of the items 0..Count-2 that are non-empty and lie in [Lo, Hi]; empty when N < 1.
// (Either list kind: the double list's items or a single list's values as they read.)
template <class List> std::vector<double> Counters(const List& L, int N, double Lo, double Hi)
{
    // An empty result tells callers that the arguments were refused. It differs from a result of
    // all zeros, which means that no value fell in the range.
    if (!(Lo < Hi) || N < 1 || N > kMaxBins) return {};
    std::vector<double> counters(static_cast<std::size_t>(N) + 1, 0.0);
    for (int i = 0; i + 1 < L.Count(); ++i) {
        const double x = L.GetItem(i);
        if (IsEmptyValue(x) || !(Lo <= x && x <= Hi)) continue;
        // Bins are centred on evenly spaced values from Lo to Hi. With Lo 0, Hi 10 and N 11 the
        // spacing is 1: x = 3.2 goes to bin 3, and x = Hi to bin 10, which is N - 1.
        const long long bin = Round((x - Lo) * (N - 1) / (Hi - Lo));
        if (bin >= 0 && bin <= N) counters[static_cast<std::size_t>(bin)] += 1;
    }
    return counters;
}

// The polyline through the first n values, positions from [0, n - 1], heights from [0, largest].
void CurveOf(platform::Canvas& Canvas, const TRect& Rect, const std::vector<double>& values, std::size_t n)
{
    double largest = 0;
    for (std::size_t j = 0; j < n; ++j)
        largest = std::max(largest, values[j]);
    // With nothing above 0 the height scale 0..largest would have no extent, so no curve is drawn.
    if (largest == 0) return;
    ColumnPolyline line(Canvas);
    for (std::size_t j = 0; j < n; ++j)
        line.Point(ValueToPixel(Rect.Left, Rect.Right, 0, static_cast<double>(n) - 1, static_cast<double>(j)),
                   ValueToPixel(Rect.Bottom, Rect.Top, 0, largest, values[j]));
}

// The histogram's curve of either list kind, its counters copied to OutList when given.
template <class List>
void DrawHistogramOf(const List& L, platform::Canvas& Canvas, const TRect& Rect, int N, double Lo, double Hi,
                     TOrvuDoubleList* OutList)
{
    const std::vector<double> counters = Counters(L, N, Lo, Hi);
    if (counters.empty()) return;
    // Only the first N counters form the curve, although the output list below gets the whole
    // vector. When the arguments were refused, the return above leaves that list as it was.
    CurveOf(Canvas, Rect, counters, static_cast<std::size_t>(N));
    if (OutList != nullptr) {
        OutList->Clear();
        for (double c : counters)
            OutList->Add(c);
    }
}

} // namespace

void Draw(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect)
{
    double Min = 0, Max = 0;
    List.MinMax(Min, Max);
    // The count is checked here because this path does not go through LimitRange, and an empty
    // list would give -1 as the last index.
    if (List.Count() > 0) Polyline(List, Canvas, Rect, 0, List.Count() - 1, Min, Max);
}

void DrawScaled(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, double Min,
                double Max)
{
    // Lists drawn with the same Min, Max and rectangle share one scale and can be compared.
    if (List.Count() > 0) Polyline(List, Canvas, Rect, 0, List.Count() - 1, Min, Max);
}

void DrawRange(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int From, int To)
{
    if (!LimitRange(List, From, To)) return;
    double Min = 0, Max = 0;
    // Uses the limits already corrected by LimitRange, so the scale covers exactly the items
    // drawn.
    List.MinMaxInRange(Min, Max, EmptyValue, From, To);
    Polyline(List, Canvas, Rect, From, To, Min, Max);
}

void DrawRangeScaled(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int From,
                     int To, double Min, double Max)
{
    if (!LimitRange(List, From, To)) return;
    Polyline(List, Canvas, Rect, From, To, Min, Max);
}

void DrawRangeSkipValue(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int From,
                        int To, double Skip)
{
    if (!LimitRange(List, From, To)) return;
    const std::vector<double>& v = List.Items();
    // Starting values beyond ordinary data: if no item qualifies, Min stays above Max and the
    // check below returns.
    double Min = 1e300, Max = -1e300;
    for (int i = From; i <= To; ++i) {
        if (IsEmptyValue(v[i]) || v[i] == Skip) continue;
        Min = std::min(Min, v[i]);
        Max = std::max(Max, v[i]);
    }
    if (!(Min < Max)) return;
    const PixelMapper xOf(Rect.Left, Rect.Right, From, To), yOf(Rect.Bottom, Rect.Top, Min, Max);
    ColumnPolyline line(Canvas);
    for (int i = From; i <= To; ++i) {
        // A left-out item does not break the line, unlike in Polyline. With Skip 0 the items 1, 0,
        // 3 give one line from 1 to 3, and the 3 keeps the x of its own index.
        if (IsEmptyValue(v[i]) || v[i] == Skip) continue;
        line.Point(xOf(i), yOf(v[i]));
    }
}

void DrawOverX(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, double X1, double X2,
               const TOrvuDoubleList& XList, double MaxJump)
{
    // Items and X values are paired by index, so the surplus of the longer list is ignored.
    const int n = std::min(List.Count(), XList.Count());
    const std::vector<double>& v = List.Items();
    const std::vector<double>& x = XList.Items();
    double Min = 1e22, Max = -1e22;
    for (int i = 0; i < n; ++i) {
        // Items outside the window do not affect the scale, even when a segment drawn below ends
        // at one of them.
        if (IsEmptyValue(v[i]) || !(X1 < x[i] && x[i] < X2)) continue;
        Min = std::min(Min, v[i]);
        Max = std::max(Max, v[i]);
    }
    if (!(Min < Max)) return;
    const auto inWindow = [&](double X) { return X1 <= X && X <= X2; };
    const PixelMapper xOf(Rect.Left, Rect.Right, X1, X2), yOf(Rect.Bottom, Rect.Top, Min, Max);
    for (int i = 0; i + 1 < n; ++i) {
        if (IsEmptyValue(v[i]) || IsEmptyValue(v[i + 1])) continue;
        // One end inside is enough, so a line runs on towards the rectangle's edge. For the window
        // 0..10, X values -1 and 2 are joined, but -3 and -1 are not.
        if (!inWindow(x[i]) && !inWindow(x[i + 1])) continue;
        // With MaxJump 5, X values 1 and 4 are joined while 1 and 6 are not. The negated test also
        // drops a pair whose distance is NaN.
        if (!(std::abs(x[i + 1] - x[i]) < MaxJump)) continue;
        Canvas.MoveTo(xOf(x[i]), yOf(v[i]));
        Canvas.LineTo(xOf(x[i + 1]), yOf(v[i + 1]));
    }
}

platform::TColor SignColorOf(double a, double b, platform::TColor NegativeColor,
                             platform::TColor PositiveColor)
{
    if (a > 0 && b > 0) return PositiveColor;
    if (a < 0 && b < 0) return NegativeColor;
    // Reached when the signs differ or an end is 0. For -5 and 2 the -5 decides, giving
    // NegativeColor; for -3 and 3 the second end decides, giving PositiveColor, as do two zeros.
    const double decider = std::abs(a) > std::abs(b) ? a : b;
    return decider >= 0 ? PositiveColor : NegativeColor;
}

void DrawSignColored(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                     platform::TColor NegativeColor, platform::TColor PositiveColor)
{
    double Min = 0, Max = 0;
    List.MinMax(Min, Max);
    if (List.Count() > 0)
        SignPolyline(List, Canvas, Rect, 0, List.Count() - 1, Min, Max, NegativeColor, PositiveColor);
}

void DrawSignColoredRange(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                          platform::TColor NegativeColor, platform::TColor PositiveColor, double Min,
                          double Max, int From, int To)
{
    if (!LimitRange(List, From, To)) return;
    // The scale is the caller's and is not taken from the range, so neighbouring ranges can be
    // drawn to the same height.
    SignPolyline(List, Canvas, Rect, From, To, Min, Max, NegativeColor, PositiveColor);
}

void DrawColorStrip(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                    platform::TColor NegativeColor, platform::TColor PositiveColor, int From, int To,
                    platform::TColor BaseColor)
{
    if (!LimitRange(List, From, To)) return;
    // Stripes are spread evenly by index, so each position exists and the callback never refuses
    // one. A range of one item has no pair and draws nothing.
    Stripes(List, Canvas, Rect, NegativeColor, PositiveColor, From, To, BaseColor, [&](int i, int& x) {
        x = ValueToPixel(Rect.Left, Rect.Right, From, To, i);
        return true;
    });
}

void DrawColorStripAll(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                       platform::TColor NegativeColor, platform::TColor PositiveColor,
                       platform::TColor BaseColor)
{
    // For an empty list To becomes -1, which is harmless because LimitRange returns before using
    // it.
    DrawColorStrip(List, Canvas, Rect, NegativeColor, PositiveColor, 0, List.Count() - 1, BaseColor);
}

void DrawColorStripOverX(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                         platform::TColor NegativeColor, platform::TColor PositiveColor, int From, int To,
                         double X1, double X2, const TOrvuDoubleList& XList, platform::TColor BaseColor)
{
    if (!LimitRange(List, From, To)) return;
    // Only the stripe edges come from the X list; the colours still depend on the items alone.
    Stripes(List, Canvas, Rect, NegativeColor, PositiveColor, From, To, BaseColor, [&](int i, int& x) {
        if (i >= XList.Count()) return false; // an X list shorter than the items ends the stripes
        x = ValueToPixel(Rect.Left, Rect.Right, X1, X2, XList.Items()[i]);
        return true;
    });
}

void DrawBars(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int From, int To,
              platform::TColor C1, platform::TColor C2, platform::TColor C3)
{
    if (!LimitRange(List, From, To)) return;
    double Min = 0, Max = 0;
    List.MinMaxInRange(Min, Max, EmptyValue, From, To);
    // Min stays above Max when the range gives no usable value, and equal limits leave the bars no
    // height.
    if (Min > Max || Max == Min) return;
    // The product is 0 or less just when the range touches or spans 0: -2..5 gives base 0, while
    // 2..5 gives 2 and -5..-2 gives -5.
    const double base = Min * Max <= 0 ? 0 : Min;
    try {
        TGradientBarPainter painter;
        painter.Init(From, To, Min, Max, base, Rect, &Canvas, C3, C1, C3, C2, 27);
        const std::vector<double>& v = List.Items();
        for (int i = From; i <= To; ++i)
            if (!IsEmptyValue(v[i])) painter.DrawBar(i, 0, v[i], 100);
    } catch (const std::exception&) {
        // A fault while drawing leaves the bars drawn so far.
    }
}

void DrawHistogram(const TOrvuDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, int N, double Lo,
                   double Hi, TOrvuDoubleList* OutList)
{
    // Both overloads share one template, which reads the list only through Count and GetItem, so
    // the two list kinds are binned alike.
    DrawHistogramOf(List, Canvas, Rect, N, Lo, Hi, OutList);
}

void DrawHistogram(const TOrvuSingleList& List, platform::Canvas& Canvas, const TRect& Rect, int N, double Lo,
                   double Hi, TOrvuDoubleList* OutList)
{
    DrawHistogramOf(List, Canvas, Rect, N, Lo, Hi, OutList);
}

void HistogramCounts(const TOrvuDoubleList& List, int N, TOrvuDoubleList& OutList, double Lo, double Hi)
{
    const std::vector<double> counters = Counters(List, N, Lo, Hi);
    // Refused arguments leave OutList with its former contents rather than emptying it.
    if (counters.empty()) return;
    OutList.Clear();
    for (int j = 0; j < N; ++j)
        OutList.Add(counters[j]);
}

void CumulativeHistogramCounts(const TOrvuDoubleList& List, int N, TOrvuDoubleList& OutList, double Lo,
                               double Hi)
{
    std::vector<double> counters = Counters(List, N, Lo, Hi);
    if (counters.empty()) return;
    // Each counter adds the total already built up to its left, so the order must be ascending: 2,
    // 0, 3 becomes 2, 2, 5.
    for (std::size_t j = 1; j < counters.size(); ++j)
        counters[j] += counters[j - 1];
    OutList.Clear();
    for (int j = 0; j < N; ++j)
        OutList.Add(counters[j]);
}

int CountBetween(const TOrvuDoubleList& List, double A, double B)
{
    int n = 0;
    // The product is 0 at either limit and negative between them, so both ends count and A and B
    // may come in either order. For 1 and 3, x = 2 gives -1 and counts; x = 4 gives 3 and does
    // not.
    for (double x : List.Items())
        if (!IsEmptyValue(x) && (x - A) * (x - B) <= 0) ++n;
    return n;
}

double TriangularWeightBetween(const TOrvuDoubleList& List, double A, double B)
{
    // For A = 0 and B = 4 the middle is 2 and half is 2, so x = 3 lies at distance 1 and weighs
    // 0.75.
    const double middle = (A + B) / 2;
    const double half = std::abs(B - A) / 2;
    double sum = 0;
    for (double x : List.Items())
        if (!IsEmptyValue(x) && (x - A) * (x - B) <= 0)
            sum += static_cast<double>(LinearInterp(1.0L, 0.5L, 0.0L, half, std::abs(x - middle)));
    return sum;
}

void DrawDensity(const TOrvuDoubleList& List, platform::Canvas* Canvas, const TRect& Rect, int Divisions,
                 int PointsPerDivision, double Lo, double Hi, int Mode, TOrvuDoubleList* OutList)
{
    if (!(Lo < Hi) || Divisions <= 0 || PointsPerDivision <= 0) return;
    // Multiplied as long long because the product of two ints may overflow before the limit is
    // checked.
    const long long M = static_cast<long long>(Divisions) * PointsPerDivision;
    if (M > kMaxBins) return;
    // w is the width of a window and d the step between window starts, chosen so that the windows
    // stay within Lo..Hi. With 0..10, 5 divisions and 2 points each, w is 2 and d is 0.8; the
    // tenth window covers 7.2 to 9.2.
    const double w = (Hi - Lo) / Divisions;
    const double d = (Hi - Lo - w) / static_cast<double>(M);
    // Filtered once up front, because every one of the M windows scans this whole list again.
    TOrvuDoubleList collected;
    const std::vector<double>& v = List.Items();
    for (int i = 0; i + 1 < List.Count(); ++i)
        if (!IsEmptyValue(v[i]) && Lo <= v[i] && v[i] <= Hi) collected.Add(v[i]);
    // The zeros stand for any Mode other than 0 and 1: no curve is drawn then, and OutList
    // receives M zeros.
    std::vector<double> points(static_cast<std::size_t>(M), 0.0);
    for (long long j = 0; j < M; ++j) {
        const double a = Lo + static_cast<double>(j) * d;
        if (Mode == 0)
            points[j] = CountBetween(collected, a, a + w);
        else if (Mode == 1)
            points[j] = TriangularWeightBetween(collected, a, a + w);
    }
    if (Canvas != nullptr) CurveOf(*Canvas, Rect, points, points.size());
    if (OutList != nullptr) {
        OutList->Clear();
        for (double p : points)
            OutList->Add(p);
    }
}

} // namespace qv
