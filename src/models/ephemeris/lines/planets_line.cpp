/*
 * Turns the position of one body, or the difference or motion of two, into price curves over the
 * bars. Calculate fills Values with one continuous scaled curve, then derives Period and the range
 * FirstCopy..LastCopy, so that the same curve repeated at multiples of Period spans the price
 * window. Drawing and hit testing build each copy from Values when asked, through CopyValue, so
 * Calculate has to run first; a Period of 0 means there is nothing to draw. Saving writes the
 * definition, start point and intersections, and loading runs Calculate again to regain the curve.
 */
#include "models/ephemeris/lines/planets_line.hpp"

#include "astro/chart/chart_compute.hpp"
#include "core/ayanamsa/ayanamsa.hpp"
#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_records.hpp"
#include "core/chart/chart_values.hpp"
#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "eventcalc/motion/body_motion.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// Ends each group of a saved line: the definition, the start point, the number of intersections,
// then one group per intersection.
constexpr char GroupEnd = '\x01';
// Limit on LastCopy - FirstCopy, so up to 201 copies are drawn. Calculate reports a wider span as
// an error and Drawable refuses it.
constexpr int MaxDrawnCopySpan = 200;

std::string Upper(std::string S)
{
    for (char& c : S)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return S;
}

std::string Cut(std::string S, std::size_t N)
{
    if (S.size() > N) S.resize(N);
    return S;
}

// The transit value of a coordinate of body B at bar i; 1e10 when the bar has none.
double TransitValue(const TFindDynamic& Owner, int i, int Coordinate, int B)
{
    if (B < 0 || B >= ChartSlotCount) return EmptyValue;
    const TBarAstroRecord& r = Owner.Bar(i);
    const auto b = static_cast<std::size_t>(B);
    // Lon2, Lat and Extra3 are read only for B below ChartBodyCount; the slots above it give empty
    // values for those coordinates.
    const bool single = B < ChartBodyCount;
    switch (Coordinate) {
    case 0:
        return Real48ToDouble(r.Lon[b]);
    case 1:
        return single ? WidenSingle(r.Lon2[b]) : EmptyValue;
    case 2:
        return ChartRightAscension(r, B);
    case 3:
        return ChartDeclination(r, B);
    case 4:
        return single ? WidenSingle(r.Lat[b]) : EmptyValue;
    case 5:
        return single ? WidenSingle(r.Extra3[b]) : EmptyValue;
    case 6: {
        const double lon = Real48ToDouble(r.Lon[b]);
        const double ayanamsa = AyanamsaAt(Owner.TOfIndex(i));
        // The longitude is tested before AngleMod, which would fold an empty 1e10 into an
        // ordinary-looking angle. A longitude of 10 with an ayanamsa of 24 gives -14, which is 346
        // on the circle.
        if (!IsUsableValue(lon) || !IsUsableValue(ayanamsa)) return EmptyValue;
        return AngleMod(360, lon - ayanamsa);
    }
    case 7: {
        const double lon = Real48ToDouble(r.Lon[b]);
        return DeclinationLongitude(ChartDeclination(r, B), lon, 1.0);
    }
    default:
        return EmptyValue;
    }
}

// The natal quantity kind of a coordinate.
constexpr std::array<int, 8> NatalKinds{0, 4, 2, 3, 1, 10, 5, 8};

// Takes the same coordinate numbers as TransitValue, so natal and transit values can be subtracted
// from each other. NatalKinds translates them for ChartValue: coordinate 1 asks for kind 4,
// coordinate 7 for kind 8.
double NatalValue(int Coordinate, int B)
{
    if (B < 0 || B >= ChartSlotCount || Coordinate < 0 || Coordinate > 7) return EmptyValue;
    return ChartValue(ChartRecords[0], NatalKinds[static_cast<std::size_t>(Coordinate)], B);
}

// The BodyMotion source of a coordinate 0..5.
constexpr std::array<std::uint8_t, 6> MotionSources{0, 2, 1, 5, 4, 6};

bool Empty(double v)
{
    return !IsUsableValue(v);
}

} // namespace

// At most one of the two loops runs: the first for positive N, the second for negative N; N = 0
// gives 1. With base 10, N = -1 gives 0.1. The base row is clamped, so a selection out of range
// uses the nearest row.
double NumberBasePower(int N)
{
    const int row = std::clamp(SelectedNumberSystem, 0, static_cast<int>(NumberSystemBases.size()) - 1);
    const double base = NumberSystemBases[static_cast<std::size_t>(row)];
    double r = 1;
    for (int k = 0; k < N; ++k)
        r *= base;
    for (int k = 0; k > N; --k)
        r /= base;
    return r;
}

// The row for index i describes the factor ScaleFactor(i), so the two must change together. An
// index outside 0..8 gives an empty text; CreateCopy relies on this with its -1.
std::string ScaleText(int ScaleIndex)
{
    static const std::array<const char*, 9> texts{"10000\xB0 / 1 $", "1000\xB0/ 1 $",  "100 \xB0/ 1 $",
                                                  "10 \xB0/ 1 $",    "1\xB0 / 1 $",    "1 \xB0/ 10 $",
                                                  "1 \xB0/ 100 $",   "1 \xB0/ 1000 $", "1 \xB0/ 10000 $"};
    if (ScaleIndex < 0 || ScaleIndex > 8) return {};
    return texts[static_cast<std::size_t>(ScaleIndex)];
}

// Index 4 is the factor 1; index 6 gives 100, the row that reads 1 degree to 100 $. The index is
// not limited here.
double ScaleFactor(int ScaleIndex)
{
    return std::pow(10.0, ScaleIndex - 4);
}

std::string BodySymbol(int B)
{
    if (B < 0 || B >= BodyGlyphCount) return {};
    return BodyGlyphs[static_cast<std::size_t>(B)];
}

// ---- the abstract line ----

TLineAbstract::TLineAbstract(TFindDynamic* NewOwner) : Owner(NewOwner)
{
    InUse = true;
}

// Limited by both the owner's bars and its table, so a bar number in 1..BarCount() exists in each.
// Without an Owner it is 0 and loops over the bars do not run.
int TLineAbstract::BarCount() const
{
    if (!Owner) return 0;
    return std::max(0, std::min(Owner->BarCount(), Owner->TableBars()));
}

void TLineAbstract::DrawBetween(platform::Canvas& Canvas, const TRect& Rect, double T1, double T2) const
{
    if (!Owner) return;
    TLinePens pens;
    pens.NormalColour = pens.SelectedColour = Color;
    // A span covering the whole series goes to Draw and not DrawRange, and the two may use
    // different price windows.
    if (T1 <= Owner->TMin && T2 >= Owner->TMax) {
        Draw(Canvas, Rect, pens, 0);
        return;
    }
    const int n = BarCount();
    // The moments are limited to the series before they are turned into bars. Whatever still falls
    // outside 1..n becomes the first or last bar.
    int first = Owner->ScaleIndexOfT(std::max(T1, Owner->TMin));
    int last = Owner->ScaleIndexOfT(std::min(T2, Owner->TMax));
    if (first < 1) first = 1;
    if (last < 1 || last > n) last = n;
    DrawRange(Canvas, Rect, pens, first, last, 0);
}

// ---- the planetary line ----

TPlanetsLine::TPlanetsLine(TFindDynamic* NewOwner) : TLineAbstract(NewOwner), Values(1, BarCount()) {}

void TPlanetsLine::Calculate(const TPlanetsLineDefinition& D, const TStartPoint* Start)
{
    Calculate(D.Chart1, D.Body1, D.PriceLow, D.PriceHigh, D.Chart2, D.Body2, D.Coordinate, D.Derivative,
              D.Harmonic, D.HarmonicMode, D.Scale, D.DensityMode, D.Sign, D.ScaleIndex, Start);
}

// Gathers what the first step of Calculate stored, so passing the result back to Calculate repeats
// the line, apart from its start point.
TPlanetsLineDefinition TPlanetsLine::Definition() const
{
    TPlanetsLineDefinition d;
    d.Chart1 = Chart1, d.Body1 = Body1, d.PriceLow = PriceLow, d.PriceHigh = PriceHigh;
    d.Chart2 = Chart2, d.Body2 = Body2, d.Coordinate = Coordinate, d.Derivative = Derivative;
    d.Harmonic = Harmonic, d.HarmonicMode = HarmonicMode, d.Scale = Scale, d.DensityMode = DensityMode;
    d.Sign = Sign, d.ScaleIndex = ScaleIndex;
    return d;
}

// Writes bar i to Out[i - 1], still in degrees and not yet unwrapped. Calculate must have checked
// Coordinate and Derivative beforehand, because the motion branch indexes MotionSources, which has
// entries for 0..5 only.
void TPlanetsLine::FillRawValues(int N, std::vector<double>& Out) const
{
    // The same body from the same chart twice stands for a single body; subtracting would give a
    // flat 0.
    const bool pair = Body1 != Body2 || Chart1 != Chart2;
    auto c = [&](int b, int chart, int i) {
        // Chart 0 is the natal record and gives the same value at each bar; other numbers read the
        // bar's transit.
        return chart == 0 ? NatalValue(Coordinate, b) : TransitValue(*Owner, i, Coordinate, b);
    };
    Out.resize(static_cast<std::size_t>(N));
    for (int i = 1; i <= N; ++i) {
        double q = EmptyValue;
        if (Derivative == 0) {
            const double v2 = c(Body2, Chart2, i);
            if (!pair) {
                q = v2;
            } else {
                const double v1 = c(Body1, Chart1, i);
                q = Empty(v1) || Empty(v2) ? EmptyValue : v2 - v1;
            }
        } else {
            // The motion of Body2 less that of Body1 (the landed routine gives d(B) - d(A)).
            const std::uint8_t source = MotionSources[static_cast<std::size_t>(Coordinate)];
            // Clamped before narrowing, since 256 would otherwise turn into body 0.
            const auto a = static_cast<std::uint8_t>(std::clamp(Body1, 0, 255));
            const auto b = static_cast<std::uint8_t>(std::clamp(Body2, 0, 255));
            q = Derivative == 1 ? BodyMotion(*Owner, i, source, a, b)
                                : BodyMotionRate(*Owner, i, source, a, b);
        }
        Out[static_cast<std::size_t>(i - 1)] = Empty(q) ? EmptyValue : q;
    }
}

// The numbered steps depend on their order. Unwrapping works in degrees, so it comes before
// scaling; the start point is a price, so it is applied after scaling. The copy range needs the
// final minimum and maximum of Values, and the texts at the end need the copy range.
void TPlanetsLine::Calculate(int NewChart1, int NewBody1, double NewPriceLow, double NewPriceHigh,
                             int NewChart2, int NewBody2, int NewCoordinate, int NewDerivative,
                             int NewHarmonic, std::uint8_t NewHarmonicMode, double NewScale,
                             std::uint8_t NewDensityMode, int NewSign, int NewScaleIndex,
                             const TStartPoint* Start)
{
    // 1.
    ClearIntersections();
    Chart1 = NewChart1, Body1 = NewBody1, PriceLow = NewPriceLow, PriceHigh = NewPriceHigh;
    Chart2 = NewChart2, Body2 = NewBody2, Coordinate = NewCoordinate, Derivative = NewDerivative;
    Harmonic = NewHarmonic, HarmonicMode = NewHarmonicMode, Scale = NewScale, DensityMode = NewDensityMode;
    Sign = NewSign, ScaleIndex = NewScaleIndex;
    const int n = BarCount();
    // Rebuilt only when the bar count has changed; otherwise the old numbers stay until step 7
    // overwrites them.
    if (Values.Lo != 1 || Values.Hi != n) Values = TDArray(1, n);

    // 2. Which quantities are written at all; the others leave Values as it was.
    bool written = false;
    // Decides whether FillRawValues may run. Derivatives stop at coordinate 5, the last entry of
    // MotionSources, and coordinate 7 takes only bodies 0..9. Without an Owner nothing is written.
    if (Owner) {
        if (Derivative == 0)
            written = (Coordinate >= 0 && Coordinate <= 6) ||
                      (Coordinate == 7 && Body1 >= 0 && Body1 < 10 && Body2 >= 0 && Body2 < 10);
        else if (Derivative == 1 || Derivative == 2)
            written = Coordinate >= 0 && Coordinate <= 5;
    }
    // 4. The harmonic factor.
    double f = 0;
    // Harmonic 4 gives 0.25 in mode 0 and 4 in the other modes. Harmonic 0 gives 0 instead of a
    // division by zero.
    if (HarmonicMode == 0)
        f = Harmonic != 0 ? 1.0 / Harmonic : 0.0;
    else
        f = Harmonic;
    // Steps 2-7 run on one buffer of doubles per thread; Values takes the result once.
    thread_local std::vector<double> buffer;
    if (written) {
        FillRawValues(n, buffer);
        // 3.
        for (double& v : buffer)
            if (!Empty(v)) v *= Sign;
        // 5: each value the previous one plus the signed difference; empty values stay empty and the
        // next one goes on from the last value that is not empty.
        bool havePrev = false;
        double prev = 0;
        for (double& v : buffer) {
            if (Empty(v)) continue;
            // Values of 350, 358 and 5 become 350, 358 and 365, so the curve runs on past 0
            // degrees instead of falling by 353. As prev is the unwrapped value, several turns add
            // up.
            if (havePrev) v = prev + SignedAngleDifference(prev, v);
            prev = v;
            havePrev = true;
        }
        // 6.
        for (double& v : buffer)
            if (!Empty(v)) v *= f * Scale;
    }
    // 7.
    if (Start && Start->Bar != -1) {
        // Kept even when the bar lies outside 1..n or is empty there, in which case the curve is
        // not moved. Bar -1 means no start point and leaves the stored one alone.
        StartPoint = *Start;
        if (written && Start->Bar >= 1 && Start->Bar <= n) {
            const double at = buffer[static_cast<std::size_t>(Start->Bar - 1)];
            if (!Empty(at)) {
                // One shift for the whole curve: with a price of 50 wanted where the curve has
                // 36.5, each value rises by 13.5 and the shape stays.
                const double d = Start->Price - at;
                for (double& v : buffer)
                    if (!Empty(v)) v += d;
            }
        }
    }
    if (written)
        for (int i = 1; i <= n; ++i)
            Values.SetValue(i, buffer[static_cast<std::size_t>(i - 1)]);
    // 8.
    Values.UpdateMinMax();
    Shift = 0;
    // 9, 10.
    double period = 0;
    // Distance in price between neighbouring copies. With Scale 1 and f = 4, mode 0 gives 360 and
    // mode 1 gives 90; a further mode divides that by the number base, so base 10 gives 9. A
    // factor of 0 gives period 0, which is caught below.
    if (DensityMode == 0)
        period = 360 * Scale;
    else if (DensityMode == 1)
        period = f != 0 ? 360 * Scale / f : 0;
    else
        period = f != 0 ? 360 * Scale * NumberBasePower(-1) / f : 0;
    // Catches 0 as well as infinity and NaN before the period is used as a divisor.
    bool fault = !(period != 0) || !std::isfinite(period);
    double first = 0, last = 0;
    if (!fault) {
        // With prices 100..1000, Values from 10 to 50 and a period of 360, first is trunc(50 /
        // 360) = 0 and last is trunc(990 / 360) + 1 = 3. The outermost copies may miss the window;
        // CountVisibleCopies sorts them out.
        first = std::trunc((PriceLow - Values.Max - Shift) / period);
        last = std::trunc((PriceHigh - Values.Min - Shift) / period) + 1;
        constexpr double lim = std::numeric_limits<std::int32_t>::max() / 2;
        // Checked while still double, because converting a number outside the int32 range is
        // undefined.
        fault =
            !std::isfinite(first) || !std::isfinite(last) || std::fabs(first) > lim || std::fabs(last) > lim;
    }
    if (fault) {
        // FirstCopy and LastCopy keep their earlier numbers here, so code that uses them has to
        // look at Period first, as Drawable does.
        Period = 0;
    } else {
        Period = period;
        FirstCopy = static_cast<std::int32_t>(first);
        LastCopy = static_cast<std::int32_t>(last);
    }
    // 11.
    const std::int64_t span = static_cast<std::int64_t>(LastCopy) - FirstCopy;
    // Bit j stands for copy FirstCopy + j, and the set holds 4096 bits. Each calculation switches
    // on the whole span, so a choice of hidden copies must be restored afterwards, as CreateCopy
    // does.
    for (std::int64_t j = 0; j <= span && j < 4096; ++j)
        BitSet4096Include(EnabledCopies, j);
    // 12-14.
    const std::int64_t absSpan = span < 0 ? -span : span;
    // The span is absolute because LastCopy can lie below FirstCopy. Leaving here also skips the
    // count over a very large number of copies.
    if (absSpan > MaxDrawnCopySpan) {
        StatusText = Cut("Too many lines (" + std::to_string(absSpan) + ")", 150);
        ErrorText = StatusText;
        return;
    }
    const int count = CountVisibleCopies(n);
    StatusText = "There are " + std::to_string(count) + " Lines";
    if (count == 0) {
        StatusText = "No Planetary Lines";
        ErrorText = StatusText;
    }
}

// Counts the enabled copies with at least one bar strictly inside the price window. The values are
// sorted once, so each copy needs a binary search instead of a walk over all bars. Fewer than two
// bars give 0, as there is no segment to draw.
int TPlanetsLine::CountVisibleCopies(int N) const
{
    if (N < 2 || Period == 0) return 0;
    std::vector<double> sorted;
    sorted.reserve(static_cast<std::size_t>(N));
    for (int i = 1; i <= N; ++i) {
        const double v = Values.GetValue(i);
        if (!Empty(v)) sorted.push_back(v);
    }
    std::sort(sorted.begin(), sorted.end());
    int count = 0;
    for (std::int64_t k = FirstCopy; k <= LastCopy; ++k) {
        if (!BitSet4096Contains(EnabledCopies, k - FirstCopy)) continue;
        const double offset = static_cast<double>(k) * Period + Shift;
        // x + offset grows with x, so the first value above the low end decides.
        const auto it = std::partition_point(sorted.begin(), sorted.end(),
                                             [&](double x) { return !(x + offset > PriceLow); });
        // If the smallest value above the low end is not below the high end, no larger one is. For
        // values 10 and 50, period 360 and window 100..1000, copies 1 and 2 count (370 and 730),
        // while copy 3 starts at 1090.
        if (it != sorted.end() && *it + offset < PriceHigh) ++count;
    }
    return count;
}

// Here k is the copy number between FirstCopy and LastCopy, not the bit index in EnabledCopies.
// The empty test comes first, because adding an offset to 1e10 would hide the mark. Value 10, k =
// 2 and Period 360 give 730 plus Shift.
double TPlanetsLine::CopyValue(int Bar, int k) const
{
    const double v = Values.GetValue(Bar);
    if (Empty(v)) return EmptyValue;
    return v + static_cast<double>(k) * Period + Shift;
}

// Lets a negative span through; loops from FirstCopy to LastCopy then simply do not run.
bool TPlanetsLine::Drawable() const
{
    const std::int64_t span = static_cast<std::int64_t>(LastCopy) - FirstCopy;
    return Period != 0 && span <= MaxDrawnCopySpan && span >= -MaxDrawnCopySpan;
}

bool TPlanetsLine::HasIntersectionOnCopy(int k) const
{
    return std::any_of(Intersections.begin(), Intersections.end(),
                       [k](const TIntersect& x) { return x.Copy == k; });
}

// Shared body of the drawing methods, which differ only in the plan they pass: bars, price window,
// pen width and marks. Lines come first and marks second, so the marks lie on top. It sets no clip
// rectangle, and a segment with one end outside the window can reach beyond Rect unless the caller
// clips.
void TPlanetsLine::DrawCopies(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                              const DrawPlan& Plan, double MarginPercent) const
{
    if (!Drawable()) return;
    const int n = BarCount();
    const double low = Plan.Low;
    // Only the top is raised: 100..200 with a margin of 10 percent is drawn as 100..210.
    const double high = Plan.High + (Plan.High - Plan.Low) * MarginPercent / 100.0;
    const int firstBar = Plan.FirstBar, lastBar = Plan.LastBar;
    auto X = [&](int i) {
        return ValueToPixel(Rect.Left, Rect.Right, firstBar, lastBar, static_cast<long double>(i));
    };
    auto Y = [&](double v) {
        return ValueToPixel(Rect.Bottom, Rect.Top, low, high, static_cast<long double>(v));
    };
    auto Inside = [&](double v) { return !Empty(v) && v > low && v < high; };
    // Limits the loop to bars that have values, while X still scales over the bars asked for.
    const int from = std::max(firstBar, 1), to = std::min(lastBar, n);
    for (std::int64_t k = FirstCopy; k <= LastCopy; ++k) {
        // The selection and the enabled bits use the index j counted from FirstCopy; CopyValue and
        // the intersections use the copy number k.
        const int j = static_cast<int>(k - FirstCopy);
        const bool on = BitSet4096Contains(EnabledCopies, j);
        const bool selected = j == Pens.SelectedIndex;
        // A copy that is switched off is still drawn when it is selected or when the pens have a
        // colour for hidden copies.
        if (!on && Pens.HiddenColour == NoLineColour && !selected) continue;
        if (Plan.OnlyWithIntersections && !HasIntersectionOnCopy(static_cast<int>(k))) continue;
        Canvas.pen.Color = selected ? Pens.SelectedColour : (!on ? Pens.HiddenColour : Pens.NormalColour);
        if (Plan.WidthBySelection) Canvas.pen.Width = selected ? 2 : 1;
        for (int i = from; i < to; ++i) {
            const double v1 = CopyValue(i, static_cast<int>(k));
            const double v2 = CopyValue(i + 1, static_cast<int>(k));
            if (Empty(v1) || Empty(v2)) continue;
            // One end strictly inside the window is enough to draw the segment.
            if (!Inside(v1) && !Inside(v2)) continue;
            Canvas.MoveTo(X(i), Y(v1));
            Canvas.LineTo(X(i + 1), Y(v2));
        }
    }
    // The outlines of the marks need the thin pen whatever width the copies were drawn with.
    Canvas.pen.Width = 1;
    if (Plan.MarkKind == Marks::None) return;
    const int r = Plan.MarkKind == Marks::Small ? 2 : 3;
    const platform::TColor savedPen = Canvas.pen.Color;
    const platform::Brush savedBrush = Canvas.brush;
    for (const TIntersect& x : Intersections) {
        // An intersection outside the present bars has no value to place it by.
        if (x.Bar < 1 || x.Bar > n) continue;
        const double v = CopyValue(x.Bar, x.Copy);
        if (Empty(v)) continue;
        // Direction matters only for ByDirection: -1 gives a green mark with a blue edge. Other
        // directions, and the other mark kinds, give yellow with a red edge.
        const bool trough = Plan.MarkKind == Marks::ByDirection && x.Direction == -1;
        Canvas.brush.Style = platform::BrushStyle::Solid;
        Canvas.brush.Color = trough ? platform::RGBColor(0, 255, 0) : platform::RGBColor(255, 255, 0);
        Canvas.pen.Color = trough ? platform::RGBColor(0, 0, 255) : platform::RGBColor(255, 0, 0);
        const int cx = X(x.Bar), cy = Y(v);
        Canvas.Ellipse(cx - r, cy - r, cx + r, cy + r);
    }
    Canvas.pen.Color = savedPen;
    Canvas.brush = savedBrush;
}

// Shows all bars against the owner's slot range, with small marks and a selected copy drawn wider.
void TPlanetsLine::Draw(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                        double MarginPercent) const
{
    if (!Owner) return;
    DrawPlan p;
    p.FirstBar = 1, p.LastBar = BarCount();
    p.Low = Owner->TimeSet.SlotMin[3], p.High = Owner->TimeSet.SlotMax[3];
    p.WidthBySelection = true;
    p.MarkKind = Marks::Small;
    DrawCopies(Canvas, Rect, Pens, p, MarginPercent);
}

// Like Draw, but for part of the bars and with the visible price range, so the line matches a
// zoomed chart.
void TPlanetsLine::DrawRange(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens, int FromBar,
                             int ToBar, double MarginPercent) const
{
    if (!Owner) return;
    DrawPlan p;
    p.FirstBar = FromBar, p.LastBar = ToBar;
    p.Low = Owner->TimeSet.VisibleMin[3], p.High = Owner->TimeSet.VisibleMax[3];
    p.WidthBySelection = true;
    DrawCopies(Canvas, Rect, Pens, p, MarginPercent);
}

// Uses the window the copies were computed for, so no Owner is needed for the prices; without one
// BarCount() is 0 and no segment is drawn. The pen width is left to the caller.
void TPlanetsLine::DrawInWindow(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                                double MarginPercent) const
{
    DrawPlan p;
    p.FirstBar = 1, p.LastBar = BarCount();
    p.Low = PriceLow, p.High = PriceHigh;
    p.MarkKind = Marks::Plain;
    DrawCopies(Canvas, Rect, Pens, p, MarginPercent);
}

void TPlanetsLine::DrawRangeIntersections(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                                          int FromBar, int ToBar, double MarginPercent) const
{
    if (!Owner) return;
    DrawPlan p;
    p.FirstBar = FromBar, p.LastBar = ToBar;
    p.Low = Owner->TimeSet.VisibleMin[3], p.High = Owner->TimeSet.VisibleMax[3];
    p.MarkKind = Marks::Plain;
    DrawCopies(Canvas, Rect, Pens, p, MarginPercent);
}

// Marks show their direction by colour, and OnlyWithIntersections leaves out the copies on which
// no intersection lies.
void TPlanetsLine::DrawRangeMarked(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                                   bool OnlyWithIntersections, int FromBar, int ToBar,
                                   double MarginPercent) const
{
    if (!Owner) return;
    DrawPlan p;
    p.FirstBar = FromBar, p.LastBar = ToBar;
    p.Low = Owner->TimeSet.VisibleMin[3], p.High = Owner->TimeSet.VisibleMax[3];
    p.MarkKind = Marks::ByDirection;
    p.OnlyWithIntersections = OnlyWithIntersections;
    DrawCopies(Canvas, Rect, Pens, p, MarginPercent);
}

// The counterpart of DrawRangeMarked for all bars and the line's own price window.
void TPlanetsLine::DrawInWindowMarked(platform::Canvas& Canvas, const TRect& Rect, const TLinePens& Pens,
                                      bool OnlyWithIntersections, double MarginPercent) const
{
    DrawPlan p;
    p.FirstBar = 1, p.LastBar = BarCount();
    p.Low = PriceLow, p.High = PriceHigh;
    p.MarkKind = Marks::ByDirection;
    p.OnlyWithIntersections = OnlyWithIntersections;
    DrawCopies(Canvas, Rect, Pens, p, MarginPercent);
}

std::string TPlanetsLine::GetText() const
{
    std::string t;
    if (Coordinate >= 0 && Coordinate < static_cast<int>(CoordinateNames.size()))
        t += Upper(CoordinateNames[static_cast<std::size_t>(Coordinate)]);
    t += "  ";
    auto tag = [](int chart) {
        return chart == 0 || chart == 1 ? std::string(ChartTags[static_cast<std::size_t>(chart)])
                                        : std::string();
    };
    const bool pair = Body1 != Body2 || Chart1 != Chart2;
    // Body2 leads because the curve is Body2 less Body1.
    t += BodySymbol(Body2) + tag(Chart2);
    if (pair) t += "-" + BodySymbol(Body1) + tag(Chart1);
    t += " ";
    t += Sign == -1 ? "-" : " ";
    if (HarmonicMode == 0) t += "1:";
    t += std::to_string(Harmonic) + "H";
    t += " ";
    t += Derivative == 1 ? "VELOCITY" : Derivative == 2 ? "ACCELER." : "";
    t += " ";
    t += ScaleText(ScaleIndex);
    // The density is named only where it differs from a full circle: Harmonic 4 gives 360 / 4 = 90
    // degrees. The test for 0 also guards the division.
    if (DensityMode == 1 && Harmonic != 1 && Harmonic != 0)
        t += "  (DENSITY " + AngleToText(1, 360.0 / Harmonic) + ")";
    return Cut(t, 255);
}

// Writes bars as moments, so a line can be read back over a series with other bar numbers. The
// price window, Shift and the enabled copies are not written.
std::string TPlanetsLine::SaveToString() const
{
    // Moments in the wide form: the narrow one keeps five decimals of a century (about nine hours),
    // which would move the points of intraday bars.
    auto moment = [&](int bar) { return FloatToCompactText(true, Owner ? Owner->TOfIndex(bar) : 0.0); };
    std::string t;
    // LoadFromString reads these by position, counting from 1, so the order is part of the format
    // and a new field belongs at the end.
    const std::array<std::string, 13> fields{std::to_string(Chart1),
                                             std::to_string(Body1),
                                             std::to_string(Chart2),
                                             std::to_string(Body2),
                                             std::to_string(Coordinate),
                                             std::to_string(Derivative),
                                             std::to_string(Harmonic),
                                             std::to_string(HarmonicMode != 0 ? 1 : 0),
                                             FloatToCompactText(false, Scale),
                                             std::to_string(DensityMode),
                                             std::to_string(Sign),
                                             std::to_string(ScaleIndex),
                                             std::to_string(Color)};
    for (std::size_t k = 0; k < fields.size(); ++k)
        t += (k ? "," : "") + fields[k];
    t += GroupEnd;
    t += moment(StartPoint.Bar) + "," + FloatToCompactText(false, StartPoint.Price);
    t += GroupEnd;
    t += std::to_string(Intersections.size());
    t += GroupEnd;
    for (const TIntersect& x : Intersections) {
        t += std::to_string(x.Copy) + "," + moment(x.Bar) + "," + std::to_string(x.Direction);
        t += GroupEnd;
    }
    return t;
}

// Reads what SaveToString wrote, replacing an unreadable number by a default instead of failing.
// The price window comes from the caller because the text has none. The intersections are read
// last, since Calculate clears them.
void TPlanetsLine::LoadFromString(const std::string& Text, double NewPriceLow, double NewPriceHigh)
{
    InUse = true;
    const CharSet groups = MakeCharSet(std::string(1, GroupEnd));
    const CharSet commas = MakeCharSet(",");
    auto intField = [&](const std::string& group, int k, int def) {
        std::int32_t v = def;
        return TextToIntOk(ExtractWordAnsi(k, group, commas), v) ? v : def;
    };
    // A moment of the astro series object's span as its bar; -1 outside.
    auto barOf = [&](const std::string& text) {
        double T = EmptyValue;
        if (!TextToFloatOk(text, T) || !Owner) return -1;
        // Half a grid step of tolerance for the rounding of the written moment.
        const double tolerance = BarCount() > 1 ? Owner->GridStep() / 2 : 0.0;
        if (T < Owner->TMin - tolerance || T > Owner->TMax + tolerance) return -1;
        // A moment accepted through the tolerance can lie just outside the series, so it is moved
        // onto its edge before the bar is looked up.
        T = std::clamp(T, Owner->TMin, Owner->TMax);
        const int bar = Owner->ScaleIndexOfT(T);
        return bar >= 1 && bar <= BarCount() ? bar : -1;
    };
    const std::string g1 = ExtractWordAnsi(1, Text, groups);
    TPlanetsLineDefinition d;
    d.Chart1 = intField(g1, 1, 0), d.Body1 = intField(g1, 2, 0), d.Chart2 = intField(g1, 3, 0);
    d.Body2 = intField(g1, 4, 0), d.Coordinate = intField(g1, 5, 0), d.Derivative = intField(g1, 6, 0);
    d.Harmonic = intField(g1, 7, 1);
    d.HarmonicMode = intField(g1, 8, 1) == 0 ? 0 : 1;
    TextToFloatTry(ExtractWordAnsi(9, g1, commas), d.Scale, 1.0);
    // Clamped before narrowing to a byte: 300 becomes 255, not 44.
    d.DensityMode = static_cast<std::uint8_t>(std::clamp(intField(g1, 10, 1), 0, 255));
    d.Sign = intField(g1, 11, 1);
    d.ScaleIndex = intField(g1, 12, 1);
    const int colour = intField(g1, 13, 0);
    d.PriceLow = NewPriceLow, d.PriceHigh = NewPriceHigh;

    TStartPoint start;
    const std::string g2 = ExtractWordAnsi(2, Text, groups);
    if (g2 != " ") {
        const int bar = barOf(ExtractWordAnsi(1, g2, commas));
        double price = EmptyValue;
        if (!TextToFloatOk(ExtractWordAnsi(2, g2, commas), price)) price = EmptyValue;
        // Both parts must be readable; a price without its bar, or a bar without its price, gives
        // no start point.
        if (bar != -1 && !Empty(price)) start.Bar = bar, start.Price = price;
    }
    // Calculate stores a start point only when its bar is not -1, so one left from an earlier load
    // has to be cleared here.
    StartPoint = TStartPoint{};
    Calculate(d, &start);
    Color = static_cast<platform::TColor>(colour);
    ClearIntersections();
    std::int32_t count = 0;
    if (!TextToIntOk(ExtractWordAnsi(3, Text, groups), count)) count = 0;
    for (int c = 0; c < count; ++c) {
        const std::string g = ExtractWordAnsi(4 + c, Text, groups);
        // The written count is only an upper limit; the first empty group ends the loop, so a
        // count that is too large does no harm.
        if (g.empty()) break;
        const int bar = barOf(ExtractWordAnsi(2, g, commas));
        // An intersection whose moment lies outside this series is dropped and the rest are still
        // read.
        if (bar == -1) continue;
        TIntersect x;
        x.Copy = intField(g, 1, 1);
        x.Bar = bar;
        x.Direction = static_cast<std::int8_t>(std::clamp(intField(g, 3, 1), -128, 127));
        Intersections.push_back(x);
    }
}

// Computes the curve anew from the definition and start point instead of copying Values.
// Intersections are not carried over, and Shift starts at 0.
std::unique_ptr<TPlanetsLine> TPlanetsLine::CreateCopy() const
{
    auto line = std::make_unique<TPlanetsLine>(Owner);
    line->InUse = InUse;
    line->Color = Color;
    TPlanetsLineDefinition d = Definition();
    // Scale itself is kept, so the curve does not change; only the scale text in GetText becomes
    // empty.
    d.ScaleIndex = -1;
    const TStartPoint start = StartPoint;
    line->Calculate(d, &start);
    line->StartPoint = StartPoint;
    // Has to follow Calculate, which switches on each copy of the span and would undo the choice.
    line->EnabledCopies = EnabledCopies;
    return line;
}

std::unique_ptr<TLineAbstract> TPlanetsLine::Clone() const
{
    return CreateCopy();
}

// ScaleIndex is not compared, so a line made by CreateCopy, which carries -1, still matches its
// source. Scale must be exactly equal.
bool TPlanetsLine::IsSameAs(const TLineAbstract& Other) const
{
    const auto* o = dynamic_cast<const TPlanetsLine*>(&Other);
    return o && o->Body1 == Body1 && o->Body2 == Body2 && o->Coordinate == Coordinate &&
           o->Derivative == Derivative && o->Harmonic == Harmonic && o->HarmonicMode == HarmonicMode &&
           o->Scale == Scale && o->DensityMode == DensityMode && o->Sign == Sign;
}

// Finds the first enabled copy with a drawn bar point within 3 pixels of (X, Y). Only the points
// at the bars are measured, not the strokes between them. The scale is that of DrawInWindow
// without a margin, so Rect must be the rectangle used there. CopyIndex is left alone when nothing
// is found.
bool TPlanetsLine::HitTestCopy(const TRect& Rect, int X, int Y, int& CopyIndex) const
{
    if (!Drawable() || LastCopy < FirstCopy) return false;
    const int n = BarCount();
    auto PX = [&](int i) { return ValueToPixel(Rect.Left, Rect.Right, 1, n, static_cast<long double>(i)); };
    auto PY = [&](double v) {
        return ValueToPixel(Rect.Bottom, Rect.Top, PriceLow, PriceHigh, static_cast<long double>(v));
    };
    auto Inside = [&](double v) { return !Empty(v) && v > PriceLow && v < PriceHigh; };
    auto Near = [&](int x, int y) {
        const double dx = x - X, dy = y - Y;
        return std::sqrt(dx * dx + dy * dy) <= 3.0;
    };
    for (std::int64_t k = FirstCopy; k <= LastCopy; ++k) {
        const int j = static_cast<int>(k - FirstCopy);
        if (!BitSet4096Contains(EnabledCopies, j)) continue;
        for (int i = 1; i < n; ++i) {
            const double v1 = CopyValue(i, static_cast<int>(k));
            const double v2 = CopyValue(i + 1, static_cast<int>(k));
            if (Empty(v1) || Empty(v2) || (!Inside(v1) && !Inside(v2))) continue;
            if (Near(PX(i), PY(v1)) || Near(PX(i + 1), PY(v2))) {
                // Counted from FirstCopy, the same index that TLinePens::SelectedIndex is compared
                // with.
                CopyIndex = j;
                return true;
            }
        }
    }
    return false;
}

bool TPlanetsLine::HitTest(const TRect& Rect, int X, int Y) const
{
    int j = 0;
    return HitTestCopy(Rect, X, Y, j);
}

// Looks at the copies of the span whether or not they are enabled, so hiding copies does not
// change the answer.
bool TPlanetsLine::CrossesWindow() const
{
    if (!Drawable() || LastCopy < FirstCopy) return false;
    const int n = BarCount();
    for (std::int64_t k = FirstCopy; k <= LastCopy; ++k)
        for (int i = 1; i < n; ++i) {
            // The product is negative only when v lies strictly between the bounds: for 100..200,
            // 150 gives -50 * 50, while 250 gives -150 * -50, which is positive.
            const double v = CopyValue(i, static_cast<int>(k));
            if (!Empty(v) && (PriceLow - v) * (PriceHigh - v) < 0) return true;
        }
    return false;
}

// Returns 0 when all directions are -1 and 1 when all are 1. A mixture, another direction or an
// empty list gives 2.
std::uint8_t TPlanetsLine::IntersectionDirections() const
{
    bool troughs = false, peaks = false, other = false;
    for (const TIntersect& x : Intersections) {
        if (x.Direction == -1)
            troughs = true;
        else if (x.Direction == 1)
            peaks = true;
        else
            other = true;
    }
    if (troughs && !peaks && !other) return 0;
    if (peaks && !troughs && !other) return 1;
    return 2;
}

} // namespace qv
