#include "eventcalc/curvedrawing/weight_curve_drawing.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/gradient_bar_painter.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/listdrawing/pixel_mapper.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_predicates.hpp"
#include "prices/chart/chart_bars.hpp"
#include "prices/chart/slot_curves.hpp"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

namespace {

using listdrawing_detail::ColumnPolyline;
using listdrawing_detail::PixelMapper;
using platform::TColor;

constexpr TColor Silver = platform::RGBColor(192, 192, 192);
constexpr TColor ZeroLineColor = platform::RGBColor(0, 128, 128);
constexpr TColor SignalUpColor = platform::RGBColor(255, 0, 0);
constexpr TColor SignalDownColor = platform::RGBColor(0, 0, 255);
constexpr double ArrowHeadSize = 0.35;
constexpr double ArrowHeadAngle = 12;
constexpr const char* MarkFontName = "OrvuFont";

bool IsOn(double v)
{
    return v != 0 && v != EmptyValue;
}

// Whether the four values from v on are all zero.
bool AllZero4(const float* v)
{
#if defined(__SSE2__)
    return _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(v), _mm_setzero_ps())) == 0xF;
#else
    return v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0;
#endif
}

enum class Variant { All, Range, Window };

// What one drawing asks, whatever the variant.
struct CurveJob
{
    const TEventsWeightArray& Curve;
    bool MarkLabels;
    platform::Canvas& Canvas;
    TRect R;
    const TRect* ScaleR;
    TColor CurveColor, MarkColor, BackColor, FrameColor;
    int First, Last;              // covered bars, within the curve's values
    int GradientCount;            // the bar count the gradient steps are chosen by
    int GradientFrom, GradientTo; // the gradient painter's bar frame
    bool DrawFrame, KeepDiagram;
    int StyleOverride, PenWidth;
    Variant Kind;
    double TFirst = 0, TLast = 0; // range variant: the moments of the occurrences' frame
    const TFindDynamic* FindDynamic = nullptr;
    int WFirst = 0, WLast = 0;
};

float ValueAt(const TEventsWeightArray& c, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < c.Values.size() ? c.Values[static_cast<std::size_t>(i)]
                                                                   : static_cast<float>(EmptyValue);
}

// The horizontal place of grid positions evenly over [V1, V2].
struct EvenPlacement
{
    PixelMapper map;
    double p1, v1, slope;
    bool rising; // the columns grow with the bars
    EvenPlacement(int L, int Rt, double V1, double V2)
        : map(L, Rt, V1, V2), p1(L), v1(V1), slope((static_cast<double>(Rt) - L) / (V2 - V1))
    {
        rising = Rt > L && V2 > V1 && std::isfinite(slope) && slope > 0;
    }
    int operator()(double Pos) const { return map(Pos); }
    // The first bar after I (in column Column) that lies in another column, at most Last + 1. The
    // columns of rising placements never fall along the bars, so the bars of one column are one run
    // and the estimate only saves steps; other placements give I + 1.
    int ColumnEnd(int I, int Column, int Last) const
    {
        if (!rising || I >= Last) return I + 1;
        const double estimate = std::ceil(v1 + (Column + 0.5 - p1) / slope);
        int k = std::isfinite(estimate) ? static_cast<int>(std::clamp<double>(estimate, I + 1.0, Last + 1.0))
                                        : I + 1;
        while (k > I + 1 && map(k - 1) != Column)
            --k;
        while (k <= Last && map(k) == Column)
            ++k;
        return k;
    }
};

// Whether the entries from 1 on follow each other in time (equal ones allowed, no NaN).
bool InTimeOrder(const std::vector<double>& Times)
{
    for (std::size_t k = 2; k < Times.size(); ++k)
        if (!(Times[k - 1] <= Times[k])) return false;
    return true;
}

// The horizontal place of grid positions at the price-bar position of their moments.
struct WindowPlacement
{
    const TFindDynamic& fd;
    PixelMapper map;
    // The columns never fall along the bars: the grid's moments grow with the bars, their positions
    // in a bar-time list in time order with the moments, and the columns with the positions.
    bool rising = false;
    WindowPlacement(const TFindDynamic& FD, int L, int Rt, int WFirst, int WLast)
        : fd(FD), map(L, Rt, WFirst, WLast)
    {
        rising = Rt > L && WLast > WFirst && std::isfinite(fd.TMin) && std::isfinite(fd.TMax) &&
                 fd.TMin <= fd.TMax && InTimeOrder(fd.TimeSet.BarTimes.Items());
    }
    int operator()(double Pos) const
    {
        const int n = GlobalBarCount;
        const double t = n <= 1 ? fd.TMin : fd.TMin + (fd.TMax - fd.TMin) * (Pos - 1) / (n - 1);
        return map(fd.TimeSet.TimeToPosition(t));
    }
    // The first bar after I (in column Column) that lies in another column, at most Last + 1. Over a
    // rising placement the bars of one column are one run, found by doubling steps and then halving
    // them; other placements give I + 1.
    int ColumnEnd(int I, int Column, int Last) const
    {
        if (!rising || I >= Last) return I + 1;
        int in = I, out = Last + 1; // bar `in` lies in the column, bar `out` (or none) not
        for (long long step = 1;; step *= 2) {
            const long long k = in + step;
            if (k >= out) break;
            if ((*this)(static_cast<double>(k)) != Column) {
                out = static_cast<int>(k);
                break;
            }
            in = static_cast<int>(k);
        }
        while (out - in > 1) {
            const int mid = in + (out - in) / 2;
            ((*this)(mid) == Column ? in : out) = mid;
        }
        return out;
    }
};

// How many parts a curve of Bars covered bars is worked out in.
int CurveParts(int Bars)
{
    if (CurveDrawingParts > 0) return CurveDrawingParts;
    constexpr int MinBarsPerPart = 1 << 15;
    return std::clamp(Bars / MinBarsPerPart, 1, ParallelPartsAvailable());
}

// The bar columns of bars First..Last of a rising placement, in the placement's own stepping:
// column k holds bars Start[k] .. Start[k + 1] - 1 (the last entry is Last + 1), all in pixel
// column Pixel[k].
struct BarColumns
{
    std::vector<int> Start, Pixel;
    int Count() const { return static_cast<int>(Pixel.size()); }
    // The first column of part P of Parts, the parts holding about as many bars each.
    int FirstOfPart(int P, int Parts) const
    {
        if (P <= 0) return 0;
        if (P >= Parts) return Count();
        const long long first = Start.front(), bars = Start.back() - first;
        const auto bar = static_cast<int>(first + bars * P / Parts);
        return static_cast<int>(std::lower_bound(Start.begin(), Start.end() - 1, bar) - Start.begin());
    }
};

BarColumns ColumnsOf(const EvenPlacement& x, int First, int Last)
{
    BarColumns b;
    for (int a = First; a <= Last;) {
        const int c = x(a);
        b.Start.push_back(a);
        b.Pixel.push_back(c);
        a = x.ColumnEnd(a, c, Last);
    }
    b.Start.push_back(Last + 1);
    return b;
}

// Plain bars: each bar paints the columns [x1, max(x2, x1 + 1)) of the band (a rectangle, or a
// vertical line when both ends coincide); touching bars are painted as one rectangle.
class BarRun
{
public:
    BarRun(platform::Canvas& c, int Top, int Bottom) : c_(c), top_(Top), bottom_(Bottom) {}
    ~BarRun() { Flush(); }
    BarRun(const BarRun&) = delete;
    BarRun& operator=(const BarRun&) = delete;
    void Add(int x1, int x2)
    {
        const int right = std::max(x2, x1 + 1);
        if (open_ && x1 <= right_) {
            right_ = std::max(right_, right);
            return;
        }
        Flush();
        open_ = true;
        left_ = x1;
        right_ = right;
    }
    void Flush()
    {
        if (!open_) return;
        open_ = false;
        c_.FillRect(left_, top_, right_, bottom_);
    }

private:
    platform::Canvas& c_;
    int top_, bottom_;
    bool open_ = false;
    int left_ = 0, right_ = 0;
};

// Gradient bars of one pixel column share their horizontal span, so a bar that a later bar of the
// same column and side at least as tall covers paints nothing that stays: only the bars no later
// one covers are drawn, in their order, each only above the next. Their heights fall strictly, so
// each side keeps at most the band's height of them.
class GradientColumn
{
public:
    GradientColumn(TGradientBarPainter& p, int Capacity)
        : p_(p), x_of_(p.Rect.Left, p.Rect.Right, p.XFrom, p.XTo),
          rising_(p.BasePixel, p.Rect.Top, p.BaseLevel, p.ValueMax),
          falling_(p.BasePixel, p.Rect.Bottom, p.BaseLevel, p.ValueMin)
    {
        for (auto& s : stacks_)
            s.reserve(static_cast<std::size_t>(Capacity));
        capacity_ = Capacity;
    }
    void Add(int Bar, double Value)
    {
        const int x = x_of_(Bar); // the painter's BarX
        if (x != x_) {
            Flush();
            x_ = x;
        }
        const bool rising = Value > p_.BaseLevel && p_.BaseLevel >= 0;
        if (!rising && p_.ValueMin == p_.BaseLevel) {
            // Hanging bars and bars that draw nothing keep the painter's own rule.
            Flush();
            p_.DrawBar(Bar, 0, Value, 100);
            return;
        }
        auto& s = stacks_[rising ? 0 : 1];
        // The painter's SideHeight, through the cheap exact mappers.
        const int h = std::abs((rising ? rising_(Value) : falling_(Value)) - p_.BasePixel);
        while (!s.empty() && s.back().Height <= h)
            s.pop_back();
        if (static_cast<int>(s.size()) >= capacity_) Flush();
        stacks_[rising ? 0 : 1].push_back({Bar, Value, h});
    }
    void Flush()
    {
        // Each bar shows only above the next, shorter one, which paints over the rest.
        for (auto& s : stacks_) {
            for (std::size_t k = 0; k < s.size(); ++k)
                p_.DrawBarAbove(s[k].Bar, s[k].Value, k + 1 < s.size() ? s[k + 1].Height : 0);
            s.clear();
        }
    }

private:
    struct Entry
    {
        int Bar;
        double Value;
        int Height;
    };
    TGradientBarPainter& p_;
    PixelMapper x_of_, rising_, falling_;
    std::array<std::vector<Entry>, 2> stacks_;
    int capacity_ = 1;
    int x_ = INT32_MIN;
};

// One vertical mark line from (x, From) to (x, To); repeated lines at one x are drawn once.
class MarkLines
{
public:
    MarkLines(platform::Canvas& c, int From, int To) : c_(c), from_(From), to_(To) {}
    void At(int x)
    {
        if (x == last_) return;
        last_ = x;
        c_.MoveTo(x, from_);
        c_.LineTo(x, to_);
    }
    // Something else was painted since the last line: the next line is drawn whatever its x.
    void Painted() { last_ = INT32_MIN; }

private:
    platform::Canvas& c_;
    int from_, to_;
    int last_ = INT32_MIN;
};

// Whether the plain bar between values v and w paints: on to on, or on or empty to off and back.
bool PlainBarDrawn(float v, float w)
{
    return (IsOn(v) && IsOn(w)) || ((v == 0) != (w == 0));
}

// Whether any bar K..K + 1 with From <= K < To paints; runs of zeros are passed four bars at a time.
bool AnyPlainBarDrawn(const float* v, int From, int To)
{
    for (int k = From; k < To;) {
        if (k + 4 <= To && AllZero4(v + k) && v[k + 4] == 0) {
            k += 4;
            continue;
        }
        if (PlainBarDrawn(v[k], v[k + 1])) return true;
        ++k;
    }
    return false;
}

template <class Place> void DrawPlainBars(const CurveJob& j, const Place& x, int Top, int Bottom)
{
    j.Canvas.brush.Color = j.CurveColor;
    j.Canvas.brush.Style = platform::BrushStyle::Solid;
    BarRun run(j.Canvas, Top, Bottom);
    const float* v = j.Curve.Values.data();
    // Column by column: every bar whose both ends lie in column c paints exactly [c, c + 1), so
    // such bars only ask whether one of them paints; the bar leaving the column is placed itself.
    int i = j.First;
    int c = i < j.Last ? x(i) : 0;
    while (i < j.Last) {
        const int e = x.ColumnEnd(i, c, j.Last); // bars i..e - 1 lie in column c
        if (e - 1 > i) {
            if (AnyPlainBarDrawn(v, i, e - 1)) run.Add(c, c);
            i = e - 1;
            if (i >= j.Last) break;
        }
        const float a = v[i], b = v[i + 1];
        const int next = x(i + 1);
        if (IsOn(a) && IsOn(b))
            run.Add(c, next);
        else if (a != 0 && b == 0)
            run.Add(c, x(i + 0.5));
        else if (a == 0 && b != 0)
            run.Add(x(i + 0.5), next);
        ++i;
        c = next;
    }
}

// Coloured bars one pixel column at a time, for bars of one pixel half-width over a rising
// placement: a bar at column c paints pixel columns c - 1 and c, a bar that ends the on-run only
// c - 1, the last bar both, and what a pixel column shows of each side is, from the base out, the
// latest bar taller than every later one. So each pixel column paints only those parts, each once,
// and most bars are only compared by value (a larger value is at least as tall). Every value must
// be finite or empty (an empty value ends a run as a bar of its own height).
class GradientPixelColumns
{
public:
    GradientPixelColumns(TGradientBarPainter& p, const float* Values, int First, int Last)
        : p_(p), v_(Values), first_(First), last_(Last), place_(p.Rect.Left, p.Rect.Right, p.XFrom, p.XTo),
          rising_(p.BasePixel, p.Rect.Top, p.BaseLevel, p.ValueMax),
          falling_(p.BasePixel, p.Rect.Bottom, p.BaseLevel, p.ValueMin)
    {
    }
    // Whether this painting applies to the painter's placement.
    bool Applies() const { return p_.HalfWidth() == 1 && place_.rising && p_.BaseLevel == 0; }

    // The bar columns are scanned and their slices worked out in parts at once; the slices are then
    // filled in their order. A part starts by scanning the bar column before its first (the pixel
    // column between them shows both), so the parts' slices follow each other as one pass's would.
    void Draw()
    {
        const BarColumns columns = ColumnsOf(place_, first_, last_);
        const int parts = std::min(CurveParts(last_ - first_ + 1), std::max(1, columns.Count()));
        // The parts' fills are kept by the drawing thread from one curve to the next, so that a frame
        // does not map fresh memory for them.
        thread_local std::vector<std::vector<platform::Canvas::ColourFill>> store;
        if (store.size() < static_cast<std::size_t>(parts)) store.resize(static_cast<std::size_t>(parts));
        const std::span<std::vector<platform::Canvas::ColourFill>> partFills(store.data(),
                                                                             static_cast<std::size_t>(parts));
        // Into an image the parts write their own pixel columns themselves (no two parts share one).
        platform::Canvas& canvas = *p_.Canvas;
        const platform::Canvas::PixelFills direct = canvas.DirectPixelFills();
        RunParts(parts, [&](int p) {
            auto& fills = partFills[static_cast<std::size_t>(p)];
            fills.clear();
            const int from = columns.FirstOfPart(p, parts), to = columns.FirstOfPart(p + 1, parts);
            const auto scan = [&](int k, Stacks& Left, Stacks& Right) {
                const auto at = static_cast<std::size_t>(k);
                Scan(columns.Start[at], columns.Start[at + 1], Left, Right);
            };
            Stacks left, right, prevRight;
            const Stacks empty;
            int prevColumn = 0;
            bool havePrev = false;
            if (from > 0 && from < to) {
                scan(from - 1, left, prevRight);
                prevColumn = columns.Pixel[static_cast<std::size_t>(from - 1)];
                havePrev = true;
            }
            for (int k = from; k < to; ++k) {
                scan(k, left, right);
                const int c = columns.Pixel[static_cast<std::size_t>(k)];
                // Pixel column c - 1 shows this bar column's left halves over the right halves before.
                if (havePrev && prevColumn == c - 1) {
                    Paint(fills, c - 1, left, prevRight);
                } else {
                    if (havePrev) Paint(fills, prevColumn, empty, prevRight);
                    Paint(fills, c - 1, left, empty);
                }
                std::swap(prevRight, right);
                prevColumn = c;
                havePrev = true;
            }
            if (p == parts - 1 && havePrev) Paint(fills, prevColumn, empty, prevRight);
            if (direct.Valid())
                for (const platform::Canvas::ColourFill& f : fills)
                    direct.Fill(f);
        });
        const platform::Canvas::ColourFill* last = nullptr;
        for (const auto& fills : partFills) {
            if (!direct.Valid()) canvas.FillRects(fills);
            if (!fills.empty()) last = &fills.back();
        }
        if (last) { // the brush of the last fill, as filling slice by slice leaves it
            canvas.brush.Color = last->Colour;
            canvas.brush.Style = platform::BrushStyle::Solid;
        }
    }

private:
    struct Entry
    {
        double Value;
        int Height;
    };
    // Per side the bars that stay visible, latest first (their heights grow).
    struct Stacks
    {
        std::vector<Entry> Rising, Falling;
        void clear()
        {
            Rising.clear();
            Falling.clear();
        }
    };
    // Per side the visible bars of a stack and the height they reach.
    struct Reach
    {
        int Rising = 0, Falling = 0;
    };
    static void Offer(Stacks& s, Reach& r, bool Rising, double Value, int h)
    {
        int& top = Rising ? r.Rising : r.Falling;
        if (h <= top) return;
        (Rising ? s.Rising : s.Falling).push_back({Value, h});
        top = h;
    }
    int Height(bool Rising, double Value) const
    {
        return std::abs((Rising ? rising_(Value) : falling_(Value)) - p_.BasePixel);
    }

    // The visible bars of bar column [a, e), latest first, in its left pixel column (Left, with the
    // bars that end an on-run) and its right one (Right).
    void Scan(int a, int e, Stacks& Left, Stacks& Right) const
    {
        Left.clear();
        Right.clear();
        Reach l, r;
        float keyRising = 0, keyFalling = 0;  // the largest and smallest bar value seen so far
        const auto full = [&](double Value) { // a bar over both pixel columns
            const bool rising = Value > 0;
            const int h = Height(rising, Value);
            Offer(Left, l, rising, Value, h);
            Offer(Right, r, rising, Value, h);
        };
        if (e > last_) full(v_[last_]); // the last bar, drawn after every other
#if defined(__SSE2__)
        // The next bar column is scanned next, from its end: its values are asked for ahead, as the
        // processor would not guess them while this column is read backwards.
        for (int i = e, to = std::min(e + (e - a), last_ + 1); i < to; i += 16)
            _mm_prefetch(reinterpret_cast<const char*>(v_ + i), _MM_HINT_T0);
#endif
        int k = std::min(e, last_) - 1;
        while (k >= a) {
#if defined(__SSE2__)
            // Four on-bars at once when none of them is the column's largest or smallest so far.
            if (k - 3 >= a) {
                const __m128 v = _mm_loadu_ps(v_ + k - 3), w = _mm_loadu_ps(v_ + k - 2);
                const __m128 zero = _mm_setzero_ps(), empty = _mm_set1_ps(static_cast<float>(EmptyValue));
                // Four bars at zero paint nothing.
                if (_mm_movemask_ps(_mm_cmpeq_ps(v, zero)) == 0xF) {
                    k -= 4;
                    continue;
                }
                const __m128 off = _mm_or_ps(_mm_or_ps(_mm_cmpeq_ps(v, zero), _mm_cmpeq_ps(v, empty)),
                                             _mm_or_ps(_mm_cmpeq_ps(w, zero), _mm_cmpeq_ps(w, empty)));
                const __m128 out = _mm_or_ps(_mm_cmpgt_ps(v, _mm_set1_ps(keyRising)),
                                             _mm_cmplt_ps(v, _mm_set1_ps(keyFalling)));
                if (_mm_movemask_ps(_mm_or_ps(off, out)) == 0) {
                    k -= 4;
                    continue;
                }
            }
#endif
            const float v = v_[k], w = v_[k + 1];
            if (IsOn(v) && IsOn(w)) {
                // A bar no taller than a later one of its side paints nothing that stays.
                if (v > keyRising) {
                    keyRising = v;
                    full(v);
                } else if (v < keyFalling) {
                    keyFalling = v;
                    full(v);
                }
            } else if (v != 0 && w == 0) {
                const bool rising = v > 0; // only the left pixel column
                Offer(Left, l, rising, v, Height(rising, v));
            }
            --k;
        }
    }

    // Pixel column x: the later bars' parts, then the earlier ones' above them. The parts never
    // overlap and follow each other outwards from the base, so touching slices of one colour are
    // filled as one.
    void Paint(std::vector<platform::Canvas::ColourFill>& Fills, int x, const Stacks& Later,
               const Stacks& Earlier) const
    {
        PaintSide(Fills, x, Later.Rising, Earlier.Rising);
        PaintSide(Fills, x, Later.Falling, Earlier.Falling);
    }
    void PaintSide(std::vector<platform::Canvas::ColourFill>& Fills, int x, const std::vector<Entry>& Later,
                   const std::vector<Entry>& Earlier) const
    {
        SliceRun run{Fills, x};
        const auto fill = [&run](int Top, int Bottom, TColor Colour) { run.Add(Top, Bottom, Colour); };
        int from = 0;
        for (const Entry& e : Later) {
            p_.ForEachSpanSlice(e.Value, from, e.Height, fill);
            from = e.Height;
        }
        for (const Entry& e : Earlier) {
            if (e.Height <= from) continue;
            p_.ForEachSpanSlice(e.Value, from, e.Height, fill);
            from = e.Height;
        }
        run.Flush();
    }
    // Touching slices of one colour in pixel column X gathered into one fill, kept for the canvas to
    // make all at once.
    struct SliceRun
    {
        std::vector<platform::Canvas::ColourFill>& Fills;
        int X;
        bool Open = false;
        int Top = 0, Bottom = 0;
        TColor Colour = 0;
        void Add(int T, int B, TColor C)
        {
            if (Open && C == Colour && (B == Top || T == Bottom)) {
                Top = std::min(Top, T);
                Bottom = std::max(Bottom, B);
                return;
            }
            Flush();
            Open = true;
            Top = T;
            Bottom = B;
            Colour = C;
        }
        void Flush()
        {
            if (!Open) return;
            Open = false;
            Fills.push_back({X, Top, X + 1, Bottom, Colour});
        }
    };

    TGradientBarPainter& p_;
    const float* v_;
    int first_, last_;
    EvenPlacement place_;
    PixelMapper rising_, falling_;
};

void DrawGradientBars(const CurveJob& j, int Top, int Bottom, double Lo, double Hi, bool Finite)
{
    const TRect band{j.R.Left, Top, j.R.Right, Bottom};
    TGradientBarPainter painter;
    painter.Init(j.GradientFrom, j.GradientTo, Lo, Hi, 0, band, &j.Canvas, j.CurveColor, Silver, j.CurveColor,
                 Silver, WeightCurveGradientSteps(j.GradientCount));
    QPainter& qp = j.Canvas.Painter();
    qp.save();
    qp.setClipRect(QRect(j.R.Left, j.R.Top, j.R.Right - j.R.Left, j.R.Bottom - j.R.Top));
    GradientPixelColumns columns(painter, j.Curve.Values.data(), j.First, j.Last);
    if (Finite && columns.Applies()) {
        columns.Draw();
    } else {
        GradientColumn column(painter, std::max(1, Bottom - Top + 2));
        float v = ValueAt(j.Curve, j.First);
        for (int i = j.First; i < j.Last; ++i) {
            const float w = ValueAt(j.Curve, i + 1);
            if (IsOn(v) && IsOn(w)) {
                column.Add(i, v);
            } else if (v != 0 && w == 0) {
                column.Flush();
                painter.DrawBarDirected(i, 1, v);
            } else if (v == 0 && w != 0) {
                column.Flush();
                painter.DrawBarDirected(i, -1, v);
            }
            v = w;
        }
        column.Flush();
        painter.DrawBar(j.Last, 0, ValueAt(j.Curve, j.Last), 100);
    }
    qp.restore();
}

// ColumnPolyline's calls kept in their order, to be made on one later.
class PolylineCalls
{
public:
    void Point(int x, int y) { calls_.push_back({Kind::Point, x, y}); }
    void MorePoints(int Count, int MinY, int MinCount, int MaxY, int MaxCount, int LastY)
    {
        calls_.push_back({Kind::More, Count, MinY, MinCount, MaxY, MaxCount, LastY});
    }
    void Break() { calls_.push_back({Kind::Break}); }
    void Reserve(std::size_t n) { calls_.reserve(n); }
    void Clear() { calls_.clear(); }
    void MakeOn(ColumnPolyline& Line) const
    {
        for (const Call& c : calls_) {
            if (c.What == Kind::Point)
                Line.Point(c.A, c.B);
            else if (c.What == Kind::More)
                Line.MorePoints(c.A, c.B, c.C, c.D, c.E, c.F);
            else
                Line.Break();
        }
    }

private:
    enum class Kind : std::uint8_t { Point, More, Break };
    struct Call
    {
        Kind What;
        int A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
    };
    std::vector<Call> calls_;
};

// The points of one pixel column of a diagram gathered by value: with the rows falling as the
// values grow, the highest and lowest rows, their counts and the last row follow from the largest
// two, the smallest two and the last value, so only those are mapped.
template <class Line> class DiagramColumn
{
public:
    DiagramColumn(Line& L, const PixelMapper& Y, bool ByValue) : line_(L), y_(Y), byValue_(ByValue) {}
    bool ByValue() const { return byValue_; }
    void Point(int x, float v)
    {
        if (!byValue_) {
            line_.Point(x, y_(v));
            return;
        }
        if (open_ && x == x_) {
            ++count_;
            last_ = v;
            TakeLarge(v);
            TakeSmall(v);
            return;
        }
        Flush();
        Resume(x, v);
    }
    // Column x opened by its first point v, as Point leaves it after the column before is flushed.
    void Resume(int x, float v)
    {
        open_ = true;
        x_ = x;
        first_ = v;
        count_ = 0;
        max1_ = max2_ = -std::numeric_limits<float>::infinity();
        min1_ = min2_ = std::numeric_limits<float>::infinity();
    }
    // The pairs From, From + 1, .. of the open column x taken four at a time while all four are
    // drawn and their end points lie in the column (pairs below Limit - 4 are looked at): their end
    // points From + 1, .. gathered lane by lane (the largest two and the smallest two of each lane,
    // which together give the column's), as their Point calls one by one would. The number of
    // pairs taken, a multiple of 4 (none when column x is not the open one).
    int AbsorbRun(int x, const float* v, int From, int Limit)
    {
#if defined(__SSE2__)
        if (!byValue_ || !open_ || x != x_) return 0;
        const __m128 empty = _mm_set1_ps(static_cast<float>(EmptyValue)), zero = _mm_setzero_ps();
        __m128 max1 = _mm_set1_ps(-std::numeric_limits<float>::infinity()), max2 = max1;
        __m128 min1 = _mm_set1_ps(std::numeric_limits<float>::infinity()), min2 = min1;
        int p = From;
        for (; p + 4 < Limit; p += 4) {
            const __m128 a = _mm_loadu_ps(v + p), b = _mm_loadu_ps(v + p + 1);
            const __m128 gap = _mm_or_ps(_mm_or_ps(_mm_cmpeq_ps(a, empty), _mm_cmpeq_ps(b, empty)),
                                         _mm_and_ps(_mm_cmpeq_ps(a, zero), _mm_cmpeq_ps(b, zero)));
            if (_mm_movemask_ps(gap) != 0) break;
            max2 = _mm_max_ps(max2, _mm_min_ps(max1, b));
            max1 = _mm_max_ps(max1, b);
            min2 = _mm_min_ps(min2, _mm_max_ps(min1, b));
            min1 = _mm_min_ps(min1, b);
        }
        const int taken = p - From;
        if (taken == 0) return 0;
        std::array<float, 4> hi1, hi2, lo1, lo2;
        _mm_storeu_ps(hi1.data(), max1);
        _mm_storeu_ps(hi2.data(), max2);
        _mm_storeu_ps(lo1.data(), min1);
        _mm_storeu_ps(lo2.data(), min2);
        for (std::size_t l = 0; l < 4; ++l) {
            TakeLarge(hi1[l]);
            TakeLarge(hi2[l]);
            TakeSmall(lo1[l]);
            TakeSmall(lo2[l]);
        }
        count_ += taken;
        last_ = v[p];
        return taken;
#else
        (void)x;
        (void)v;
        (void)From;
        (void)Limit;
        return 0;
#endif
    }
    void Break()
    {
        Flush();
        line_.Break();
    }
    void Flush()
    {
        if (!open_) return;
        open_ = false;
        line_.Point(x_, y_(first_));
        if (count_ == 0) return;
        const int top = y_(max1_), bottom = y_(min1_);
        const int topCount = count_ > 1 && y_(max2_) == top ? 2 : 1;
        const int bottomCount = count_ > 1 && y_(min2_) == bottom ? 2 : 1;
        line_.MorePoints(count_, top, topCount, bottom, bottomCount, y_(last_));
    }

private:
    // v among the column's largest two and smallest two values.
    void TakeLarge(float v)
    {
        if (v > max1_) {
            max2_ = max1_;
            max1_ = v;
        } else if (v > max2_) {
            max2_ = v;
        }
    }
    void TakeSmall(float v)
    {
        if (v < min1_) {
            min2_ = min1_;
            min1_ = v;
        } else if (v < min2_) {
            min2_ = v;
        }
    }

    Line& line_;
    const PixelMapper& y_;
    bool byValue_;
    bool open_ = false;
    int x_ = 0, count_ = 0; // count_: the points after the first
    float first_ = 0, last_ = 0, max1_ = 0, max2_ = 0, min1_ = 0, min2_ = 0;
};

// Whether the diagram draws the segment between points v and w.
bool DiagramSegmentDrawn(float v, float w)
{
    return v != EmptyValue && w != EmptyValue && (v != 0 || w != 0);
}

// The diagram's segments i..i + 1 for From <= i < To (To at most Last), the columns stepped run by
// run from column Xi of point From; AtI: the line ends at point From.
template <class Place, class Line>
void DiagramPass(const float* values, const Place& x, DiagramColumn<Line>& column, int From, int To, int Last,
                 bool AtI, int Xi)
{
    bool atI = AtI;
    int xi = Xi;
    int end = From; // points i..end - 1 share column xi
    for (int i = From; i < To; ++i) {
        if (i >= end) end = x.ColumnEnd(i, xi, Last);
        // Runs of drawn pairs inside the column, four at a time.
        if (atI && i + 4 < end) {
            const int taken = column.AbsorbRun(xi, values, i, end);
            if (taken > 0) {
                i += taken - 1;
                continue;
            }
        }
        // Pairs i..i + 3 inside the column between zeros, which draw nothing.
        if (!atI && i + 4 < end && AllZero4(values + i) && values[i + 4] == 0) {
            i += 3;
            continue;
        }
        const float v = values[i], w = values[i + 1];
        const int xw = i + 1 < end ? xi : x(i + 1);
        if (DiagramSegmentDrawn(v, w)) {
            if (!atI) column.Point(xi, v);
            column.Point(xw, w);
            atI = true;
        } else if (atI) {
            column.Break();
            atI = false;
        }
        xi = xw;
    }
}

// A rising placement's diagram gathered by value in parts at once: each part starts at a bar
// column as the pass before it leaves it (a column opened by its first point when the segment into
// it is drawn), its line calls are kept and then made in order.
void DiagramInParts(const float* values, const EvenPlacement& x, ColumnPolyline& line, const PixelMapper& y,
                    int First, int Last)
{
    const BarColumns columns = ColumnsOf(x, First, Last);
    const int parts = std::min(CurveParts(Last - First + 1), std::max(1, columns.Count()));
    thread_local std::vector<PolylineCalls> store; // kept from one curve to the next, as above
    if (store.size() < static_cast<std::size_t>(parts)) store.resize(static_cast<std::size_t>(parts));
    const std::span<PolylineCalls> calls(store.data(), static_cast<std::size_t>(parts));
    RunParts(parts, [&](int p) {
        PolylineCalls& out = calls[static_cast<std::size_t>(p)];
        out.Clear();
        DiagramColumn<PolylineCalls> column(out, y, true);
        const int k = columns.FirstOfPart(p, parts), next = columns.FirstOfPart(p + 1, parts);
        if (k >= columns.Count()) return;
        out.Reserve(4 * static_cast<std::size_t>(next - k) + 16); // a column's point, more points, breaks
        const int from = columns.Start[static_cast<std::size_t>(k)];
        const int to = next >= columns.Count() ? Last : columns.Start[static_cast<std::size_t>(next)];
        const int xi = columns.Pixel[static_cast<std::size_t>(k)];
        const bool atI = from > First && DiagramSegmentDrawn(values[from - 1], values[from]);
        if (atI) column.Resume(xi, values[from]);
        DiagramPass(values, x, column, from, to, Last, atI, xi);
        if (next >= columns.Count()) column.Flush();
    });
    for (const PolylineCalls& c : calls)
        c.MakeOn(line);
}

template <class Place>
void DrawDiagram(const CurveJob& j, const Place& x, int Top, int Bottom, int Width, bool Finite, double Lo,
                 double Hi)
{
    platform::Canvas& c = j.Canvas;
    const double mn = j.Curve.Minimum, mx = j.Curve.Maximum;
    const PixelMapper y(Bottom, Top, mn, mx);
    if (mn * mx < 0) {
        c.pen.Width = 1;
        c.pen.Color = ZeroLineColor;
        c.pen.Style = platform::PenStyle::DashDotDot;
        const int y0 = y(0);
        c.MoveTo(j.R.Left, y0);
        c.LineTo(j.R.Right, y0);
    }
    c.pen.Style = platform::PenStyle::Solid;
    c.pen.Color = j.CurveColor;
    c.pen.Width = Width;
    ColumnPolyline line(c);
    // Rows fall as values grow when the values lie within the mapped range.
    DiagramColumn<ColumnPolyline> column(line, y, Finite && Bottom > Top && mn < mx && mn <= Lo && Hi <= mx);
    const float* values = j.Curve.Values.data();
    if constexpr (std::is_same_v<Place, EvenPlacement>) {
        if (column.ByValue() && x.rising) {
            DiagramInParts(values, x, line, y, j.First, j.Last);
            return;
        }
    }
    DiagramPass(values, x, column, j.First, j.Last, j.Last, false, j.First < j.Last ? x(j.First) : 0);
    column.Flush();
}

template <class Place> void DrawSignalArrows(const CurveJob& j, const Place& x)
{
    const TEventDef& d = j.Curve.Definition;
    if (d.VVal3 != 1 && d.VVal3 != -1) return;
    platform::Canvas& c = j.Canvas;
    const int top = j.R.Top, bottom = j.R.Bottom;
    auto set = [&](int From, int To, bool Up, bool (*Counts)(double)) {
        c.pen.Color = Up ? SignalUpColor : SignalDownColor;
        int lastX1 = INT32_MIN, lastX2 = INT32_MIN;
        for (int i = j.First; i <= j.Last; ++i) {
            if (!Counts(ValueAt(j.Curve, i))) continue;
            const int x1 = x(static_cast<double>(i) + From), x2 = x(static_cast<double>(i) + To);
            if (x1 == lastX1 && x2 == lastX2) continue; // the same arrow again
            lastX1 = x1;
            lastX2 = x2;
            if (Up)
                DrawArrow(c, x1, bottom, x2, top, ArrowHeadSize, ArrowHeadAngle);
            else
                DrawArrow(c, x1, top, x2, bottom, ArrowHeadSize, ArrowHeadAngle);
        }
    };
    const bool up = d.VVal3 == 1;
    set(d.VVal4, d.VVal5, up, [](double v) { return IsOn(v); });
    if (d.VVal6 != 0 && d.VVal7 != 0) set(d.VVal6, d.VVal7, !up, [](double v) { return v != 0; });
}

// The label font of the marks; the caller's font comes back at the end of the scope.
class MarkFont
{
public:
    explicit MarkFont(platform::Canvas& c) : c_(c), saved_(c.font)
    {
        c.font.Name = MarkFontName;
        c.font.SetSize(MarkEventsSize);
    }
    ~MarkFont() { c_.font = saved_; }
    MarkFont(const MarkFont&) = delete;
    MarkFont& operator=(const MarkFont&) = delete;

private:
    platform::Canvas& c_;
    platform::Font saved_;
};

template <class Place>
void DrawPerBarMarks(const CurveJob& j, const Place& x, int Top, int Bottom, bool Labels)
{
    MarkLines lines(j.Canvas, Top, Bottom);
    const float* v = j.Curve.Values.data();
    for (int i = j.First; i <= j.Last; ++i) {
        // Runs of zeros mark nothing: they are passed four bars at a time.
        while (i + 3 <= j.Last && AllZero4(v + i))
            i += 4;
        if (i > j.Last) break;
        if (!IsOn(ValueAt(j.Curve, i))) continue;
        const int xi = x(i);
        lines.At(xi);
        if (!Labels || static_cast<std::size_t>(i) >= j.Curve.Texts.size()) continue;
        const std::string& text = j.Curve.Texts[static_cast<std::size_t>(i)];
        if (text.empty()) continue;
        const TRect r{j.R.Left, Top, j.R.Right, Bottom};
        DrawVerticalText(j.Canvas, xi, r, text, MarkFontName, MarkEventsSize, 0, 0);
    }
}

// Crowded occurrence labels stack up far beyond the image: a label wholly outside it paints nothing,
// so of those only the length is taken (the next label of the stack starts there), each text
// measured once. Only for a painter writing into an image without a transformation; elsewhere every
// label is written.
class LabelsOutside
{
public:
    explicit LabelsOutside(platform::Canvas& c) : c_(c)
    {
        const QPainter& p = c.Painter();
        const QPaintDevice* device = p.device();
        if (p.isActive() && device && device->devType() == QInternal::Image &&
            p.deviceTransform().type() == QTransform::TxNone) {
            known_ = true;
            width_ = device->width();
            height_ = device->height();
        }
    }
    // Whether the label of Text written upwards from (about) X, Bottom lies wholly outside the image;
    // Length then receives its length, as writing it would.
    bool Outside(int X, int Bottom, const std::string& Text, int& Length)
    {
        if (!known_) return false;
        auto found = lengths_.find(Text);
        if (found == lengths_.end()) {
            int w = 0, th = 0;
            MeasureVerticalText(c_, Text, MarkFontName, MarkEventsSize, w, th);
            thickness_ = th;
            found = lengths_.emplace(Text, w).first;
        }
        const int w = found->second;
        // Beside X on either side, with room for the glyphs' overhang.
        const int margin = 3 * thickness_ + 2;
        const bool outside =
            Bottom + margin < 0 || Bottom - w - margin > height_ || X + margin < 0 || X - margin > width_;
        if (outside) Length = w;
        return outside;
    }

private:
    platform::Canvas& c_;
    bool known_ = false;
    int width_ = 0, height_ = 0, thickness_ = 0;
    std::unordered_map<std::string, int> lengths_;
};

// The occurrence lines and their stacked labels: XOf gives an occurrence's x from its moment.
template <class XOfMoment, class Skip>
void DrawOccurrences(const CurveJob& j, int Top, int Bottom, bool Backwards, const XOfMoment& XOf,
                     const Skip& Skipped)
{
    platform::Canvas& c = j.Canvas;
    const TOrvuDoubleAndStringList& items = j.Curve.Items;
    const int n = items.Count();
    MarkFont font(c);
    const int g = j.MarkLabels ? c.TextHeight("Y") : 0;
    LabelsOutside outside(c);
    MarkLines lines(c, Top, Bottom); // occurrences in one pixel column draw its line once
    int prevX = INT32_MIN / 2, run = 0, start = Bottom, prevLength = 0;
    for (int k = 0; k < n; ++k) {
        const TDoubleAndString& item = items.GetItem(Backwards ? n - 1 - k : k);
        if (Skipped(item.Value)) continue;
        const int x = XOf(item.Value);
        if (x < j.R.Left || x > j.R.Right) continue;
        lines.At(x);
        if (j.MarkLabels) {
            if (g > std::abs(x - prevX)) {
                ++run;
                if (run >= 2) start -= prevLength;
            } else {
                run = 0;
                start = Bottom;
            }
            const TRect r{j.R.Left, Top, j.R.Right, start};
            if (!outside.Outside(x, start, item.Text, prevLength)) {
                DrawVerticalTextMeasured(c, x, r, item.Text, MarkFontName, MarkEventsSize, 0,
                                         run == 1 ? 1 : 0, prevLength);
                lines.Painted();
            }
        }
        prevX = x;
    }
}

// The smallest and largest non-empty values From..To (the infinities when there are none), exact in
// single precision; false when a value is neither finite nor empty.
bool RawValueRange(const float* v, int From, int To, float& Min, float& Max)
{
    constexpr float Empty = static_cast<float>(EmptyValue);
    constexpr float Inf = std::numeric_limits<float>::infinity();
    constexpr int Lanes = 4;
    std::array<float, Lanes> lo, hi;
    lo.fill(Inf);
    hi.fill(-Inf);
    std::array<int, Lanes> bad{};
    int i = From;
#if defined(__SSE2__)
    {
        // lo = x < lo ? x : lo and hi = x > hi ? x : hi, lane by lane (minps and maxps keep the
        // second operand for a NaN), empty values turned into the infinities first.
        const __m128 empty = _mm_set1_ps(Empty), inf = _mm_set1_ps(Inf), ninf = _mm_set1_ps(-Inf);
        __m128 l = inf, h = ninf, b = _mm_setzero_ps();
        for (; i + Lanes - 1 <= To; i += Lanes) {
            const __m128 x = _mm_loadu_ps(v + i);
            const __m128 e = _mm_cmpeq_ps(x, empty);
            l = _mm_min_ps(_mm_or_ps(_mm_and_ps(e, inf), _mm_andnot_ps(e, x)), l);
            h = _mm_max_ps(_mm_or_ps(_mm_and_ps(e, ninf), _mm_andnot_ps(e, x)), h);
            b = _mm_or_ps(b, _mm_cmpneq_ps(_mm_sub_ps(x, x), _mm_setzero_ps()));
        }
        _mm_storeu_ps(lo.data(), l);
        _mm_storeu_ps(hi.data(), h);
        bad[0] = _mm_movemask_ps(b);
    }
#endif
    for (; i <= To; ++i) {
        const float x = v[i];
        if (x != Empty) {
            lo[0] = x < lo[0] ? x : lo[0];
            hi[0] = x > hi[0] ? x : hi[0];
        }
        bad[0] |= !(x - x == 0); // NaN and infinities
    }
    Min = Inf;
    Max = -Inf;
    bool finite = true;
    for (int l = 0; l < Lanes; ++l) {
        Min = lo[l] < Min ? lo[l] : Min;
        Max = hi[l] > Max ? hi[l] : Max;
        finite = finite && bad[l] == 0;
    }
    return finite;
}

// Lo and Hi narrowed by the non-empty values From..To (Lo 1e18 and Hi -1e18 to start with), as
// value by value in order: min and max are exact in single precision, and of equal values the
// first stays, which only tells for the sign of a zero. True when every value is finite or empty.
// Long curves are measured in parts at once.
bool ValueRange(const float* v, int From, int To, double& Lo, double& Hi)
{
    const int parts = std::max(1, std::min(CurveParts(To - From + 1), To - From + 1));
    struct PartRange
    {
        float Min = 0, Max = 0;
        bool Finite = true;
    };
    std::vector<PartRange> ranges(static_cast<std::size_t>(parts));
    const auto bound = [&](int p) {
        return From + static_cast<int>(static_cast<long long>(To - From + 1) * p / parts);
    };
    RunParts(parts, [&](int p) {
        PartRange& r = ranges[static_cast<std::size_t>(p)];
        r.Finite = RawValueRange(v, bound(p), bound(p + 1) - 1, r.Min, r.Max);
    });
    float mn = std::numeric_limits<float>::infinity(), mx = -mn;
    bool finite = true;
    for (const PartRange& r : ranges) {
        mn = r.Min < mn ? r.Min : mn;
        mx = r.Max > mx ? r.Max : mx;
        finite = finite && r.Finite;
    }
    // A zero takes the sign of the first zero.
    const auto firstZero = [&](float Zero) {
        for (int k = From; k <= To; ++k)
            if (v[k] == 0) return v[k];
        return Zero;
    };
    if (mn == 0) mn = firstZero(mn);
    if (mx == 0) mx = firstZero(mx);
    Lo = std::min<double>(Lo, mn);
    Hi = std::max<double>(Hi, mx);
    return finite;
}

template <class Place> void DrawCurve(const CurveJob& j, const Place& x)
{
    platform::Canvas& c = j.Canvas;
    const TRect& R = j.R;
    const int H = static_cast<int>(Round(0.98 * (R.Bottom - R.Top)));
    const int B = R.Bottom, top = B - H;

    // 1-3: the frame and the value range.
    c.pen.Width = 1;
    c.pen.Style = platform::PenStyle::Solid;
    c.pen.Color = j.FrameColor;
    c.brush.Color = j.BackColor;
    c.brush.Style = platform::BrushStyle::Solid;
    double lo = 1e18, hi = -1e18;
    const bool finite = ValueRange(j.Curve.Values.data(), j.First, j.Last, lo, hi);
    if (j.DrawFrame) c.Rectangle(R.Left, R.Top, R.Right, R.Bottom);

    // 4-6: colours, the style and the empty curve.
    const bool lasting = j.Curve.Definition._CM == 0;
    if (lasting) {
        c.brush.Color = j.CurveColor;
    } else {
        c.pen.Color = j.MarkColor;
        c.pen.Width = 1;
    }
    int style = j.StyleOverride >= 0 ? j.StyleOverride : DiagramStyle;
    if (!j.KeepDiagram && (style == 2 || style == 3) && !EventHasContinuousValue(j.Curve.Definition))
        style = style == 2 ? 0 : 1;
    if (!(hi > lo)) return;

    if (lasting) {
        c.pen.Color = j.CurveColor;
        if (style == 0) {
            DrawPlainBars(j, x, top, B);
        } else if (style == 1) {
            c.pen.Width = 1;
            DrawGradientBars(j, top, B, lo, hi, finite);
        } else if (style == 2 || style == 3) {
            const int width = j.PenWidth >= 0 ? j.PenWidth : j.KeepDiagram ? ZurLineWidth : 1;
            DrawDiagram(j, x, top, B, width, finite, lo, hi);
        }
    } else {
        c.pen.Width = j.PenWidth >= 0 ? j.PenWidth : 1;
        c.pen.Color = j.MarkColor;
        if (j.Kind != Variant::Window && j.Curve.Definition.VVal2 == 100) {
            DrawSignalArrows(j, x);
        } else if (j.Kind == Variant::Window) {
            const TFindDynamic& fd = *j.FindDynamic;
            const TTime_Set& s = fd.TimeSet;
            const PixelMapper place(R.Left, R.Right, j.WFirst, j.WLast);
            const auto& times = s.BarTimes.Items();
            const auto& segments = s.TimeSegments.Items();
            const bool intraday = s.IsIntraday();
            DrawOccurrences(
                j, top, B, true, [&](double t) { return place(s.TimeToPosition(t)); },
                [&](double t) {
                    if (!intraday || times.empty()) return false;
                    const auto e = static_cast<std::size_t>(s.NearestTimeIndex(1, t));
                    return e + 1 < segments.size() && segments[e] != segments[e + 1];
                });
        } else {
            DrawPerBarMarks(j, x, top, B, j.MarkLabels);
            if (j.Kind == Variant::Range) {
                const PixelMapper place(R.Left, R.Right, j.TFirst, j.TLast);
                DrawOccurrences(
                    j, top, B, false, [&](double t) { return place(t); }, [](double) { return false; });
            }
        }
    }

    // 9: the value scale.
    c.pen.Color = platform::clBlack;
    c.pen.Width = 1;
    c.pen.Style = platform::PenStyle::Solid;
    if (j.ScaleR && j.Kind != Variant::Window &&
        (Screen_Proportions_Digits_Position == 0 || Screen_Proportions_Digits_Position == 1)) {
        // A scale column left of the chart has its axis at its right edge, one right of it at its left.
        DrawPriceScale(c, *j.ScaleR, Screen_Proportions_Digits_Position == 0 ? 1 : 0, lo, hi, "");
    }
}

// Bars First..Last limited to the bars the curve holds (1..size - 1); false when none is left.
bool LimitBars(const TEventsWeightArray& Curve, int& First, int& Last)
{
    const int top = static_cast<int>(Curve.Values.size()) - 1;
    First = std::max(First, 1);
    Last = std::min(Last, top);
    return First <= Last;
}

void DrawOverlay(const TEventsWeightArray& Curve, bool MarkLabels, platform::Canvas& Canvas, const TRect& R,
                 TColor BarColor, TColor MarkColor, int First, int Last)
{
    const int from = First, to = Last;
    if (!LimitBars(Curve, First, Last)) return;
    CurveJob j{Curve, MarkLabels, Canvas, R, nullptr, BarColor, MarkColor, 0,  0,           First,
               Last,  0,          0,      0, false,   false,    -1,        -1, Variant::All};
    const EvenPlacement x(R.Left, R.Right, from, to);
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    if (Curve.Definition._CM == 0) {
        Canvas.pen.Color = BarColor;
        DrawPlainBars(j, x, R.Top, R.Bottom);
    } else {
        Canvas.pen.Color = MarkColor;
        DrawPerBarMarks(j, x, R.Top, R.Bottom, MarkLabels);
    }
}

} // namespace

int WeightCurveGradientSteps(int Count)
{
    if (Count < 700) return 50;
    if (Count < 1700) return 27;
    if (Count < 5000) return 9;
    if (Count < 15000) return 5;
    return 3;
}

void DrawWeightCurve(const TEventsWeightArray& Curve, bool MarkLabels, platform::Canvas& Canvas,
                     const TRect& R, const TRect* ScaleR, TColor CurveColor, TColor MarkColor,
                     TColor BackColor, TColor FrameColor, bool DrawFrame, bool KeepDiagram)
{
    const int n = GlobalBarCount;
    int first = 1, last = n;
    if (!LimitBars(Curve, first, last)) {
        first = 1;
        last = 0; // the frame alone
    }
    const CurveJob j{Curve,     MarkLabels,  Canvas, R,    ScaleR,      CurveColor, MarkColor,
                     BackColor, FrameColor,  first,  last, n,           1,          n,
                     DrawFrame, KeepDiagram, -1,     -1,   Variant::All};
    DrawCurve(j, EvenPlacement(R.Left, R.Right, 1, n));
}

void DrawWeightCurveRange(const TEventsWeightArray& Curve, bool MarkLabels, platform::Canvas& Canvas,
                          const TRect& R, const TRect* ScaleR, TColor CurveColor, TColor MarkColor,
                          TColor BackColor, TColor FrameColor, int First, int Last, double TFirst,
                          double TLast, bool DrawFrame, bool KeepDiagram, int StyleOverride, int PenWidth)
{
    int first = First, last = Last;
    if (!LimitBars(Curve, first, last)) {
        first = 1;
        last = 0;
    }
    CurveJob j{Curve,     MarkLabels,  Canvas,        R,        ScaleR,        CurveColor, MarkColor,
               BackColor, FrameColor,  first,         last,     Last - First,  First,      Last,
               DrawFrame, KeepDiagram, StyleOverride, PenWidth, Variant::Range};
    j.TFirst = TFirst;
    j.TLast = TLast;
    DrawCurve(j, EvenPlacement(R.Left, R.Right, First, Last));
}

void DrawWeightCurveWindow(const TEventsWeightArray& Curve, bool MarkLabels, const TFindDynamic& FindDynamic,
                           platform::Canvas& Canvas, const TRect& R, TColor CurveColor, TColor MarkColor,
                           TColor BackColor, TColor FrameColor, int WFirst, int WLast, bool DrawFrame,
                           bool KeepDiagram, int StyleOverride, int PenWidth)
{
    const int n = GlobalBarCount;
    const auto& times = FindDynamic.TimeSet.BarTimes.Items();
    int first = 1, last = 0;
    if (n >= 1 && !times.empty()) {
        const int top = static_cast<int>(times.size()) - 1;
        const auto timeAt = [&](int e) { return times[static_cast<std::size_t>(std::clamp(e, 0, top))]; };
        first = std::clamp(FindDynamic.IndexOfTClamped(timeAt(WFirst)), 1, n);
        last = std::clamp(FindDynamic.IndexOfTClamped(timeAt(WLast)), 1, n);
        if (!LimitBars(Curve, first, last)) {
            first = 1;
            last = 0;
        }
    }
    CurveJob j{Curve,     MarkLabels,  Canvas,        R,        nullptr,        CurveColor, MarkColor,
               BackColor, FrameColor,  first,         last,     WLast - WFirst, first,      last,
               DrawFrame, KeepDiagram, StyleOverride, PenWidth, Variant::Window};
    j.FindDynamic = &FindDynamic;
    j.WFirst = WFirst;
    j.WLast = WLast;
    DrawCurve(j, WindowPlacement(FindDynamic, R.Left, R.Right, WFirst, WLast));
}

void DrawWeightMarksOverlay(const TEventsWeightArray& Curve, bool MarkLabels, platform::Canvas& Canvas,
                            const TRect& R, TColor BarColor, TColor MarkColor)
{
    DrawOverlay(Curve, MarkLabels, Canvas, R, BarColor, MarkColor, 1, GlobalBarCount);
}

void DrawWeightMarksOverlayRange(const TEventsWeightArray& Curve, bool MarkLabels, platform::Canvas& Canvas,
                                 const TRect& R, TColor BarColor, TColor MarkColor, int First, int Last)
{
    DrawOverlay(Curve, MarkLabels, Canvas, R, BarColor, MarkColor, First, Last);
}

void PaintHistoryLayers(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& Curve,
                        const TRect* Volume)
{
    constexpr int CloseSlot = 3;
    const TTime_Set& s = FindDynamic.TimeSet;
    if (s.Count() == 0) return;
    const double t1 = FindDynamic.TMin, t2 = FindDynamic.TMax;
    if (Volume && s.ShownSlots.test(HistoryVolumeSlot)) {
        const auto vi = static_cast<std::size_t>(HistoryVolumeSlot);
        PaintSlot(s, Canvas, *Volume, HistoryVolumeSlot, static_cast<platform::TColor>(s.SlotColor[vi]),
                  static_cast<platform::TColor>(s.SlotColor2[vi]), SlotHistogram, t1, t2, 0, 10000.0);
    }
    const auto ci = static_cast<std::size_t>(CloseSlot);
    if (PriceBarsShown)
        PaintBarsFullScale(s, Canvas, Curve, static_cast<platform::TColor>(s.SlotColor[ci]),
                           static_cast<platform::TColor>(s.SlotColor2[ci]), t1, t2, 0, ProgramChartLook());
    TByteSet shown = s.ShownSlots;
    shown.reset(HistoryVolumeSlot); // painted in its own band
    PaintSelectedSlots(s, Canvas, Curve, shown, s.SlotColor, s.SlotColor2, SlotPolyline, t1, t2, 0, 10000.0);
}

void PaintWeightCurvePanel(const TFindDynamic& FindDynamic, platform::Canvas& Canvas, const TRect& R,
                           bool Fill, bool DrawCurve, bool WithTimeAxis, platform::TColor Color)
{
    constexpr platform::TColor Black = 0, Silver = 0xC0C0C0;
    const TTime_Set& s = FindDynamic.TimeSet;
    const double t1 = FindDynamic.TMin, t2 = FindDynamic.TMax;
    if (Fill) {
        Canvas.brush = platform::Brush{Color, platform::BrushStyle::Solid};
        Canvas.FillRect(R.Left, R.Top, R.Right, R.Bottom);
    }
    const auto band = [&R](int Top, int Bottom) {
        TRect r;
        MapRect(TRect{0, 0, 100, 100}, TRect{0, Top, 100, Bottom}, R, r);
        return r;
    };
    const bool volumeShown = s.ShownSlots.test(HistoryVolumeSlot);
    const TRect curve = band(0, volumeShown ? (WithTimeAxis ? 50 : 75) : (WithTimeAxis ? 75 : 100));
    const TRect time = band(75, 100);
    const TRect volume = WithTimeAxis ? band(50, 75) : band(75, 100);
    if (DrawCurve)
        DrawWeightCurve(FindDynamic.Curves[static_cast<std::size_t>(FormulaResultCurve)], false, Canvas,
                        curve, nullptr, Silver, Black, Color, Black, true, false);
    PaintHistoryLayers(FindDynamic, Canvas, curve, &volume);
    Canvas.pen = platform::Pen{};
    Canvas.pen.Color = Black;
    Canvas.MoveTo(curve.Left, curve.Bottom);
    Canvas.LineTo(curve.Right, curve.Bottom);
    if (WithTimeAxis) FindDynamic.DrawTimeScale(Canvas, time, t1, t2);
}

} // namespace qv
