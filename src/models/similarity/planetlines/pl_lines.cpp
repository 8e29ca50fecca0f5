#include "models/similarity/planetlines/pl_lines.hpp"

#include "astro/bodyvalues/body_values.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/numbers.hpp"
#include "core/time/julian_time.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace qv {

namespace {

constexpr char FieldSeparator = '\x01';
constexpr char LineSeparator = '\x02';
constexpr std::size_t LineTextCapacity = 255;

constexpr std::array<const char*, 11> DegreePrices{"0.000001", "0.00001", "0.0001", "0.001", "0.01", "0.1",
                                                   "1",        "10",      "100",    "1000",  "10000"};

int HarmonicOf(const TPlLineDef& Def)
{
    return std::max(1, Def.Harmonic);
}

void ReplaceFirst(std::string& Text, std::string_view What, std::string_view By)
{
    const std::size_t at = Text.find(What);
    if (at != std::string::npos) Text.replace(at, What.size(), By);
}

std::vector<std::string_view> Pieces(std::string_view Text, char Separator)
{
    std::vector<std::string_view> pieces;
    std::size_t i = 0;
    while (i < Text.size()) {
        while (i < Text.size() && Text[i] == Separator)
            ++i;
        const std::size_t from = i;
        while (i < Text.size() && Text[i] != Separator)
            ++i;
        if (i > from) pieces.push_back(Text.substr(from, i - from));
    }
    return pieces;
}

long long IntegerField(const std::vector<std::string_view>& Fields, std::size_t Index)
{
    if (Index >= Fields.size()) return 1;
    const std::string_view f = Fields[Index];
    long long v = 0;
    const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), v);
    return error == std::errc() && end == f.data() + f.size() ? v : 1;
}

double DoubleField(const std::vector<std::string_view>& Fields, std::size_t Index)
{
    if (Index >= Fields.size()) return 0;
    std::string f(Fields[Index]);
    std::replace(f.begin(), f.end(), ',', '.');
    double v = 0;
    const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), v);
    return error == std::errc() && end == f.data() + f.size() && std::isfinite(v) ? v : 0;
}

bool IsSingleBody(const TPlLineDef& Def)
{
    return Def.Body1 == Def.Body2 && Def.Body1Kind == Def.Body2Kind;
}

// One pixel column of a long view: its bars, the least and greatest value over them and whether
// they all lie in one group.
struct TPlColumn
{
    int X = 0;
    int First = 0, Last = 0;
    double Low = 0, High = 0;
    // The lowest and highest value of the bars before the last: whether the last point is alone on
    // the column's highest or lowest row.
    double OthersLow = 0, OthersHigh = 0;
    bool OneGroup = true;
};

struct TPlFamilyPaint
{
    platform::Canvas* Canvas = nullptr;
    TRect Rect{};
    double PriceMin = 0, PriceMax = 0;
    const std::vector<double>* Values = nullptr;
    const std::vector<std::int32_t>* Groups = nullptr; // nullptr: no group rules (the mirror family)
    std::vector<int> X;                                // by bar, from First
    std::vector<TPlColumn> Columns;                    // empty: drawn bar by bar
    int First = 1, Last = 0;
    bool Intraday = false;
    bool Mirrored = false;
    double Shift = 0;
    double CycleHeight = 360;
    int Harmonic = 1;
    int Width = 1;
    bool Labels = false;
    bool EmphasizeFirst = false;
};

// The row of a price: ValueToPixel's arithmetic with the family's constant frame worked out once
// (the same long double operations in the same order, so the same rows), for the many rows of a
// long view's columns. The row is first estimated in double precision; unless that estimate lies
// within its error bound of a half row, where the rounding could go either way, or far out, it
// rounds to the row the long double arithmetic gives.
struct TPlRows
{
    int P1 = 0;
    long double V1 = 0, DP = 0, DV = 0;
    bool Flat = true;
    double Scale = 0; // rows a price unit
    TPlRows(int Bottom, int Top, double PriceMin, double PriceMax)
        : P1(Bottom), V1(PriceMin), DP(static_cast<long double>(Top) - Bottom),
          DV(static_cast<long double>(PriceMax) - PriceMin), Flat(PriceMin == PriceMax),
          Scale(Flat ? 0 : static_cast<double>(DP / DV))
    {
    }
    int operator()(double Price) const
    {
        if (Flat) return P1;
        // Each operation of the estimate errs by at most half a unit in the last place, the long
        // double ones far less: both lie within 1e-12 of the row's size of the exact row.
        const double q = (Price - static_cast<double>(V1)) * Scale, p = P1 + q;
        const double below = std::floor(p), part = p - below;
        if (std::fabs(p) < 1e9 && std::fabs(part - 0.5) > (std::fabs(q) + std::fabs(P1) + 1) * 1e-12)
            return static_cast<int>(below) + (part > 0.5 ? 1 : 0);
        return Exact(Price);
    }
    int Exact(double Price) const
    {
        const long double p = P1 + (static_cast<long double>(Price) - V1) * DP / DV;
        if (!std::isfinite(p)) return P1;
        const long double r = std::rint(p);
        return r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()
                   ? static_cast<int>(static_cast<double>(r))
                   : P1;
    }
};

double FamilyValue(const TPlFamilyPaint& P, int Bar)
{
    const double v = (*P.Values)[static_cast<std::size_t>(Bar)];
    if (IsEmptyValue(v)) return v;
    return P.Mirrored ? 2 * P.Shift - v : v;
}

int GroupOf(const TPlFamilyPaint& P, int Bar)
{
    if (!P.Groups || Bar >= static_cast<int>(P.Groups->size())) return 0;
    return (*P.Groups)[static_cast<std::size_t>(Bar)];
}

// The columns of the view when it holds more than two bars a column on average. With the x of the
// bars in order (XOf never falls), each column's bars are found by halving instead of bar by bar.
void BuildColumns(TPlFamilyPaint& P, const std::function<int(int)>& XOf, bool Ordered)
{
    const int bars = P.Last - P.First + 1;
    if (bars <= 2 * std::max(1, P.Rect.Right - P.Rect.Left + 1)) {
        P.X.reserve(static_cast<std::size_t>(std::max(0, bars)));
        for (int b = P.First; b <= P.Last; ++b)
            P.X.push_back(XOf(b));
        return;
    }
    const auto add = [&](int x, int From, int To) {
        TPlColumn c;
        c.X = x;
        c.First = From;
        c.Last = To;
        P.Columns.push_back(c);
    };
    // The values of each column's bars, the columns in parts.
    const auto scan = [&] {
        constexpr int ColumnsPerPart = 128;
        const int count = static_cast<int>(P.Columns.size());
        RunParts((count + ColumnsPerPart - 1) / ColumnsPerPart, [&](int Part) {
            for (int i = Part * ColumnsPerPart; i < std::min(count, (Part + 1) * ColumnsPerPart); ++i) {
                TPlColumn& c = P.Columns[static_cast<std::size_t>(i)];
                c.Low = 1e300;
                c.High = -1e300;
                const int g = GroupOf(P, c.First);
                for (int b = c.First; b <= c.Last; ++b) {
                    if (b == c.Last) {
                        c.OthersLow = c.Low;
                        c.OthersHigh = c.High;
                    }
                    const double v = FamilyValue(P, b);
                    if (IsEmptyValue(v) || GroupOf(P, b) != g) c.OneGroup = false;
                    if (IsEmptyValue(v)) continue;
                    c.Low = std::min(c.Low, v);
                    c.High = std::max(c.High, v);
                }
                if (c.Low > c.High) c.OneGroup = false;
            }
        });
    };
    if (!Ordered) {
        int from = P.First, x = XOf(P.First);
        for (int b = P.First + 1; b <= P.Last + 1; ++b) {
            const int bx = b <= P.Last ? XOf(b) : x + 1;
            if (bx == x) continue;
            add(x, from, b - 1);
            from = b;
            x = bx;
        }
        scan();
        return;
    }
    // The last bar of the column of bar B (at X): a gallop, then halving.
    const auto lastOfColumn = [&](int B, int X) {
        int lo = B, step = 1, hi = B + 1;
        while (hi <= P.Last && XOf(hi) == X) {
            lo = hi;
            step *= 2;
            hi = lo + step;
        }
        hi = std::min(hi, P.Last + 1);
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (XOf(mid) == X)
                lo = mid;
            else
                hi = mid;
        }
        return lo;
    };
    // The columns that start in each stretch of bars, the stretches in parts: the same columns as
    // one walk from the first bar.
    constexpr int StretchBars = 1 << 13;
    const int parts = std::clamp(bars / StretchBars, 1, 16);
    std::vector<std::vector<TPlColumn>> found(static_cast<std::size_t>(parts));
    RunParts(parts, [&](int Part) {
        const int from = P.First + static_cast<int>(static_cast<long long>(bars) * Part / parts);
        const int to = P.First + static_cast<int>(static_cast<long long>(bars) * (Part + 1) / parts);
        int b = Part == 0 ? from : lastOfColumn(from - 1, XOf(from - 1)) + 1;
        while (b < to) {
            TPlColumn c;
            c.X = XOf(b);
            c.First = b;
            c.Last = lastOfColumn(b, c.X);
            found[static_cast<std::size_t>(Part)].push_back(c);
            b = c.Last + 1;
        }
    });
    for (const std::vector<TPlColumn>& f : found)
        P.Columns.insert(P.Columns.end(), f.begin(), f.end());
    scan();
}

// The rows of one copy's columns: the highest and lowest point and the first and last bar.
struct TPlColumnRows
{
    int Top = 0, Bottom = 0, First = 0, Last = 0;
    int OthersTop = 0, OthersBottom = 0; // the rows of the points before the last
    // A column across an edge: its points inside the rectangle's rows (first and last bar, count)
    // and their rows (highest, lowest, first, last, and those of the points inside before the last).
    int InFirst = -1, InLast = -1, InCount = 0;
    int InTop = 0, InBottom = 0, InFirstY = 0, InLastY = 0;
    int InOthersTop = 0, InOthersBottom = 0;
};

// One copy's rows: its columns', and the values whose points lie inside the rectangle's rows
// (InsideFrom <= v < InsideTo; the row falls as the value grows, so these two bounds decide it).
struct TPlCopyRows
{
    std::vector<TPlColumnRows> Columns;
    double InsideFrom = 0, InsideTo = 0;
};

// The least value in (A, B] for which Holds is true, Holds being false at A, true at B, and false
// then true as the value grows: halving down to neighbouring doubles.
template <class F> double FirstHolding(double A, double B, const F& Holds)
{
    for (int i = 0; i < 2100; ++i) {
        const double m = A + (B - A) / 2;
        if (!(m > A && m < B)) break;
        (Holds(m) ? B : A) = m;
    }
    return B;
}

void ColumnRows(const TPlFamilyPaint& P, long long N, TPlCopyRows& Copy)
{
    const double offset = static_cast<double>(N) * P.CycleHeight;
    const TPlRows rows(P.Rect.Bottom, P.Rect.Top, P.PriceMin, P.PriceMax);
    std::vector<TPlColumnRows>& Rows = Copy.Columns;
    Rows.resize(P.Columns.size());
    bool across = false;
    for (std::size_t i = 0; i < P.Columns.size(); ++i) {
        const TPlColumn& c = P.Columns[i];
        TPlColumnRows& r = Rows[i];
        r.Top = rows(c.High + offset);
        r.Bottom = rows(c.Low + offset);
        if (c.OneGroup) {
            r.First = rows(FamilyValue(P, c.First) + offset);
            r.Last = rows(FamilyValue(P, c.Last) + offset);
            r.OthersTop = rows(c.OthersHigh + offset);
            r.OthersBottom = rows(c.OthersLow + offset);
            if ((r.Top < P.Rect.Top && r.Bottom >= P.Rect.Top) ||
                (r.Bottom > P.Rect.Bottom && r.Top <= P.Rect.Bottom))
                across = true;
        }
    }
    Copy.InsideFrom = Copy.InsideTo = 0;
    if (!across) return;
    // Only a copy across an edge needs the values that bound the rectangle's rows.
    double lo = 1e300, hi = -1e300;
    for (const TPlColumn& c : P.Columns)
        if (c.Low <= c.High) {
            lo = std::min(lo, c.Low);
            hi = std::max(hi, c.High);
        }
    if (lo > hi) return;
    const auto aboveBottom = [&](double v) { return rows(v + offset) <= P.Rect.Bottom; };
    const auto aboveTop = [&](double v) { return rows(v + offset) < P.Rect.Top; };
    Copy.InsideFrom = aboveBottom(lo) ? -1e300 : aboveBottom(hi) ? FirstHolding(lo, hi, aboveBottom) : 1e300;
    Copy.InsideTo = aboveTop(lo) ? lo : aboveTop(hi) ? FirstHolding(lo, hi, aboveTop) : 1e300;
    for (std::size_t i = 0; i < P.Columns.size(); ++i) {
        const TPlColumn& c = P.Columns[i];
        TPlColumnRows& r = Rows[i];
        if (!c.OneGroup || !((r.Top < P.Rect.Top && r.Bottom >= P.Rect.Top) ||
                             (r.Bottom > P.Rect.Bottom && r.Top <= P.Rect.Bottom)))
            continue;
        // The column's values (none empty) swing in and out: after the first inside, one step a bar
        // without a branch.
        const double from = Copy.InsideFrom, to = Copy.InsideTo, twice = 2 * P.Shift;
        const double* values = P.Values->data();
        const auto value = [&](int b) { return P.Mirrored ? twice - values[b] : values[b]; };
        int b = c.First;
        while (b <= c.Last && !(value(b) >= from && value(b) < to))
            ++b;
        if (b > c.Last) continue;
        r.InFirst = b;
        int count = 0, last = b;
        double low = 1e300, high = -1e300, othersLow = 1e300, othersHigh = -1e300;
        for (; b <= c.Last; ++b) {
            const double v = value(b);
            const bool in = (v >= from) & (v < to);
            count += in;
            last = in ? b : last;
            othersLow = in ? low : othersLow; // the extremes of the points inside before this one
            othersHigh = in ? high : othersHigh;
            low = std::min(low, in ? v : 1e300); // a value outside leaves the extremes as they are
            high = std::max(high, in ? v : -1e300);
        }
        r.InLast = last;
        r.InCount = count;
        r.InTop = rows(high + offset);
        r.InBottom = rows(low + offset);
        r.InFirstY = rows(FamilyValue(P, r.InFirst) + offset);
        r.InLastY = rows(FamilyValue(P, r.InLast) + offset);
        r.InOthersTop = rows(othersHigh + offset);
        r.InOthersBottom = rows(othersLow + offset);
    }
}

// The pen width of copy N: twice the line's for a whole cycle when emphasised.
int CopyPenWidth(const TPlFamilyPaint& P, long long N)
{
    return P.EmphasizeFirst && N % P.Harmonic == 0 ? 2 * P.Width : P.Width;
}

// The label of copy N above its first point inside the rectangle.
void DrawCopyLabel(const TPlFamilyPaint& P, long long N, int X, int Y)
{
    platform::Canvas& canvas = *P.Canvas;
    const platform::Font font = canvas.font;
    const platform::Brush brush = canvas.brush;
    canvas.font.Name = "Arial";
    canvas.font.SetSize(8);
    canvas.font.Bold = canvas.font.Italic = canvas.font.Underline = canvas.font.StrikeOut = false;
    canvas.font.Color = platform::clBlack;
    canvas.font.Escapement = 0;
    canvas.brush.Style = platform::BrushStyle::Clear;
    canvas.TextOut(X + 1, Y - canvas.TextHeight("12345") - 1, PlCopyLabel(N, P.Harmonic));
    canvas.font = font;
    canvas.brush = brush;
}

// Traces copy N into Line; Label(x, y) hears the place of its label (with labels, once).
template <class LabelAt>
void TraceCopy(const TPlFamilyPaint& P, long long N, const TPlCopyRows& Copy,
               listdrawing_detail::ColumnPolyline& line, const LabelAt& label)
{
    const std::vector<TPlColumnRows>& Rows = Copy.Columns;
    const double offset = static_cast<double>(N) * P.CycleHeight;
    const TPlRows rows(P.Rect.Bottom, P.Rect.Top, P.PriceMin, P.PriceMax);
    const auto yOf = [&](double v) { return rows(v + offset); };
    const bool grouped = P.Groups != nullptr;
    bool started = false, labelled = !P.Labels;
    int group = 0;
    // A point inside the rectangle's rows; false when it was passed over.
    const auto visit = [&](int b, int x, int y) {
        const int g = GroupOf(P, b);
        if (!started || !grouped || g == group) {
            line.Point(x, y);
        } else if (P.Intraday) {
            line.Break();
            line.Point(x, y);
        } else {
            group = g;
            return false;
        }
        started = true;
        group = g;
        if (!labelled && x >= P.Rect.Left) {
            label(x, y);
            labelled = true;
        }
        return true;
    };
    const auto bar = [&](int b, int x) {
        const double v = FamilyValue(P, b);
        if (IsEmptyValue(v)) return;
        const int y = yOf(v);
        if (y > P.Rect.Bottom || y < P.Rect.Top) {
            if (!grouped) line.Break();
            return;
        }
        visit(b, x, y);
    };
    if (P.Columns.empty()) {
        for (int b = P.First; b <= P.Last; ++b)
            bar(b, P.X[static_cast<std::size_t>(b - P.First)]);
        return;
    }
    for (std::size_t i = 0; i < P.Columns.size(); ++i) {
        const TPlColumn& c = P.Columns[i];
        const int top = Rows[i].Top, bottom = Rows[i].Bottom;
        if (c.OneGroup && (bottom < P.Rect.Top || top > P.Rect.Bottom)) {
            // Every point of the column lies above or below the rectangle.
            if (!grouped) line.Break();
            continue;
        }
        const int count = c.Last - c.First + 1;
        if (c.OneGroup && count >= 3 && top >= P.Rect.Top && bottom <= P.Rect.Bottom) {
            if (visit(c.First, c.X, Rows[i].First)) {
                // The rest of the column joins the first point: one run from its highest to its lowest
                // row.
                line.MoreRows(count - 1, Rows[i].OthersTop, Rows[i].OthersBottom, Rows[i].Last);
            } else {
                // The first bar opens a new group and is passed over; the others follow it.
                for (int b = c.First + 1; b <= c.Last; ++b)
                    bar(b, c.X);
            }
            continue;
        }
        if (c.OneGroup && grouped && count >= 3) {
            // A column across an edge: the points inside join in order, those outside are skipped.
            const TPlColumnRows& r = Rows[i];
            if (r.InCount == 0) continue;
            if (visit(r.InFirst, c.X, r.InFirstY)) {
                if (r.InCount > 1) line.MoreRows(r.InCount - 1, r.InOthersTop, r.InOthersBottom, r.InLastY);
                continue;
            }
            for (int b = r.InFirst + 1; b <= c.Last; ++b)
                bar(b, c.X);
            continue;
        }
        for (int b = c.First; b <= c.Last; ++b)
            bar(b, c.X);
    }
}

// Copy N straight on the canvas: its painter lines and label as they come, its runs at the end.
void DrawCopy(const TPlFamilyPaint& P, long long N, const TPlCopyRows& Copy)
{
    platform::Canvas& canvas = *P.Canvas;
    canvas.pen.Width = CopyPenWidth(P, N);
    listdrawing_detail::ColumnPolyline line(canvas);
    TraceCopy(P, N, Copy, line, [&](int x, int y) { DrawCopyLabel(P, N, x, y); });
}

constexpr int NoPoint = std::numeric_limits<int>::min();

// What tracing a copy with a plain one-pixel pen leaves to draw: its runs and joins (unless a line
// needs the painter), its label's place and the pen's last position.
struct TPlCopyPicture
{
    std::vector<platform::Canvas::ColourFill> Runs;
    bool NeedsPainter = false;
    int LastX = NoPoint, LastY = 0; // NoPoint: the pen never moved
    bool Labelled = false;
    int LabelX = 0, LabelY = 0;
};

// The fills of one colour with the neighbours in a pixel column that overlap or touch joined into
// one, the empty ones left out: the same pixels in fewer fills (a column's run and the pixel where
// its line steps on to the next column become one).
void MergeColumnFills(std::vector<platform::Canvas::ColourFill>& Fills)
{
    std::size_t kept = 0;
    for (const platform::Canvas::ColourFill& f : Fills) {
        if (f.Right <= f.Left || f.Bottom <= f.Top) continue;
        if (kept > 0) {
            platform::Canvas::ColourFill& last = Fills[kept - 1];
            if (f.Left == last.Left && f.Right == last.Left + 1 && last.Right == last.Left + 1 &&
                f.Colour == last.Colour && f.Top <= last.Bottom && last.Top <= f.Bottom) {
                last.Top = std::min(last.Top, f.Top);
                last.Bottom = std::max(last.Bottom, f.Bottom);
                continue;
            }
        }
        Fills[kept++] = f;
    }
    Fills.resize(kept);
}

// The runs of several copies of one colour in any order: straight into the pixels in bands of rows
// at once where the canvas allows, else one copy after the other.
void FillRunsTogether(platform::Canvas& Canvas,
                      const std::vector<const std::vector<platform::Canvas::ColourFill>*>& Runs)
{
    if (Runs.empty()) return;
    const platform::Canvas::PixelFills direct = Canvas.DirectPixelFills();
    std::size_t total = 0;
    for (const auto* r : Runs)
        total += r->size();
    const int parts = static_cast<int>(std::min<std::size_t>(8, total / 8192 + 1));
    if (!direct.Valid() || parts == 1) {
        for (const auto* r : Runs)
            Canvas.LinePixels(*r);
        return;
    }
    const QRect& area = direct.Area();
    RunParts(parts, [&](int p) {
        const int y0 = area.top() + static_cast<int>(static_cast<long long>(area.height()) * p / parts);
        const int y1 = area.top() + static_cast<int>(static_cast<long long>(area.height()) * (p + 1) / parts);
        for (const auto* r : Runs)
            for (const platform::Canvas::ColourFill& f : *r) {
                const int top = std::max(f.Top, y0), bottom = std::min(f.Bottom, y1);
                if (top < bottom) direct.Fill({f.Left, top, f.Right, bottom, f.Colour});
            }
    });
}

// Copies NLow..NHigh. In parts: the rows of a long view's columns, and the copies a plain one-pixel
// pen draws traced into pictures; then in order each copy's label and runs, as DrawCopy draws them,
// and the others drawn on the canvas.
void DrawFamily(const TPlFamilyPaint& P, long long NLow, long long NHigh)
{
    const int copies = static_cast<int>(NHigh - NLow + 1);
    if (copies <= 0) return;
    platform::Canvas& canvas = *P.Canvas;
    const platform::TColor colour = canvas.pen.Color;
    const auto plain = [&](long long N) {
        return CopyPenWidth(P, N) <= 1 && canvas.pen.Style == platform::PenStyle::Solid &&
               canvas.pen.Mode == platform::PenMode::Copy;
    };
    std::vector<TPlCopyRows> rows(static_cast<std::size_t>(copies));
    std::vector<TPlCopyPicture> pictures(static_cast<std::size_t>(copies));
    // From both ends inwards: the copies across the rectangle's edges, which take longest, first.
    RunParts(copies, [&](int Part) {
        const int i = Part % 2 == 0 ? Part / 2 : copies - 1 - Part / 2;
        const long long n = NLow + i;
        TPlCopyRows& r = rows[static_cast<std::size_t>(i)];
        if (!P.Columns.empty()) ColumnRows(P, n, r);
        if (!plain(n)) return;
        TPlCopyPicture& pic = pictures[static_cast<std::size_t>(i)];
        {
            listdrawing_detail::ColumnPolyline line(colour, pic.Runs, pic.NeedsPainter, pic.LastX, pic.LastY);
            TraceCopy(P, n, r, line, [&](int x, int y) {
                pic.Labelled = true;
                pic.LabelX = x;
                pic.LabelY = y;
            });
        }
        MergeColumnFills(pic.Runs);
    });
    // Without labels every pixel a copy sets is of the one opaque pen colour, so the order of the
    // copies does not matter: once a copy's runs have been drawn (and the painter's state is set as
    // drawing them sets it), the others' runs are filled together at the end.
    const bool anyOrder = !P.Labels && canvas.pen.Style == platform::PenStyle::Solid &&
                          canvas.pen.Mode == platform::PenMode::Copy;
    bool drawn = false;
    std::vector<const std::vector<platform::Canvas::ColourFill>*> later;
    for (int i = 0; i < copies; ++i) {
        const long long n = NLow + i;
        const TPlCopyPicture& pic = pictures[static_cast<std::size_t>(i)];
        if (!plain(n) || pic.NeedsPainter) {
            DrawCopy(P, n, rows[static_cast<std::size_t>(i)]);
            continue;
        }
        canvas.pen.Width = CopyPenWidth(P, n);
        if (pic.Labelled) DrawCopyLabel(P, n, pic.LabelX, pic.LabelY);
        if (anyOrder && drawn) {
            later.push_back(&pic.Runs);
        } else {
            canvas.LinePixels(pic.Runs);
            drawn = !pic.Runs.empty();
        }
        if (pic.LastX != NoPoint) canvas.MoveTo(pic.LastX, pic.LastY);
    }
    FillRunsTogether(canvas, later);
}

// The copies n whose lines may cross the view, from six sample bars across it; false when no sample
// has a value.
bool CopyRange(const TPlFamilyPaint& P, int FirstBar, int LastBar, double& NLow, double& NHigh)
{
    NLow = 1e9;
    NHigh = -1e9;
    bool any = false;
    const int count = static_cast<int>(P.Values->size());
    for (int s = 0; s <= 5; ++s) {
        const int b = ValueToPixel(FirstBar, LastBar, 0, 5, s);
        if (b < 1 || b >= count) continue;
        const double v = FamilyValue(P, b);
        if (IsEmptyValue(v)) continue;
        any = true;
        NLow = std::min(NLow, std::trunc((P.PriceMin - v) / P.CycleHeight) - 1);
        NHigh = std::max(NHigh, std::trunc((P.PriceMax - v) / P.CycleHeight) + 1);
    }
    return any;
}

} // namespace

double PlLineScaleFactor(int Index)
{
    return Index >= 0 && Index <= 10 ? std::pow(10.0, Index - 6) : 1;
}

std::string PlLineScaleText(int Index, int Multiply, int Harmonic)
{
    if (Index < 0 || Index > 10) return {};
    std::string text = std::string(" S\xB0\xF7T") + DegreePrices[static_cast<std::size_t>(Index)] + " $";
    long long s = Harmonic, m = Multiply;
    if (!(Harmonic == 1 && Multiply == 1) && Harmonic != 0 &&
        (static_cast<long long>(Multiply) * 360) % Harmonic == 0) {
        m = static_cast<long long>(Multiply) * 360 / Harmonic;
        s = 360;
    }
    ReplaceFirst(text, "S", std::to_string(s));
    if (m != 1) ReplaceFirst(text, "T", std::to_string(m) + " X ");
    ReplaceFirst(text, "T", "");
    return text;
}

std::string PlCopyLabel(long long N, int Harmonic)
{
    const long long r = N % std::max(1, Harmonic);
    return std::to_string((r < 0 ? -r : r) + 1);
}

std::string PlBodyGlyph(int Body)
{
    int slot = Body;
    switch (Body) {
    case PlAscendant:
        slot = 18;
        break;
    case PlMidheaven:
        slot = 27;
        break;
    case PlVertex:
        slot = 39;
        break;
    case PlFortune:
        slot = 35;
        break;
    default:
        break;
    }
    return slot >= 0 && slot < BodyGlyphCount ? BodyGlyphs[static_cast<std::size_t>(slot)] : std::string();
}

std::string PlLineDescription(const TPlLineDef& Def)
{
    const auto kind = [](int Kind) { return std::string(Kind == 0 ? "NAT" : ""); };
    std::string text;
    if (Def.Sign != 1) text += "-";
    text += kind(Def.Body1Kind) + " " + PlBodyGlyph(Def.Body1);
    if (!IsSingleBody(Def)) text += (Def.Midpoint ? "/" : "-") + kind(Def.Body2Kind) + PlBodyGlyph(Def.Body2);
    if (Def.Frame == 1) text += " HELIO";
    if (Def.Harmonic != 1) text += " H" + std::to_string(Def.Harmonic);
    text += " " + PlLineScaleText(Def.ScaleIndex, Def.Multiply, Def.Harmonic);
    if (Def.Shift != 0) text += " SHIFT:" + FloatToCompactText(false, Def.Shift);
    return text;
}

std::string PlLineToText(const TPlLineDef& Def)
{
    const std::array<std::string, 18> fields{std::to_string(Def.Sign),
                                             std::to_string(Def.Body1),
                                             std::to_string(Def.Body1Kind),
                                             std::to_string(Def.Body2),
                                             std::to_string(Def.Body2Kind),
                                             std::to_string(Def.Frame),
                                             std::to_string(Def.AnchorBar),
                                             std::to_string(Def.AnchorPrice),
                                             std::to_string(Def.Harmonic),
                                             std::to_string(Def.ScaleIndex),
                                             std::to_string(Def.Color),
                                             Def.Mirror ? "1" : "0",
                                             std::to_string(Def.Width),
                                             Def.Midpoint ? "1" : "0",
                                             std::to_string(Def.Multiply),
                                             "1",
                                             FloatToCompactText(false, Def.Shift),
                                             FloatToCompactText(false, Def.TimeOffset)};
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += FieldSeparator;
        text += fields[i];
    }
    if (text.size() > LineTextCapacity) text.resize(LineTextCapacity);
    return text;
}

TPlLineDef TextToPlLine(std::string_view Text)
{
    const std::vector<std::string_view> f = Pieces(Text, FieldSeparator);
    const auto integer = [&](std::size_t i) { return static_cast<std::int32_t>(IntegerField(f, i)); };
    TPlLineDef d;
    d.Sign = integer(0);
    d.Body1 = integer(1);
    d.Body1Kind = integer(2);
    d.Body2 = integer(3);
    d.Body2Kind = integer(4);
    d.Frame = integer(5);
    d.AnchorBar = integer(6);
    d.AnchorPrice = integer(7);
    d.Harmonic = integer(8);
    d.ScaleIndex = integer(9);
    d.Color = static_cast<std::uint32_t>(IntegerField(f, 10));
    d.Mirror = IntegerField(f, 11) != 0;
    d.Width = integer(12);
    d.Midpoint = IntegerField(f, 13) != 0;
    d.Multiply = integer(14);
    d.Shift = DoubleField(f, 16);
    d.TimeOffset = DoubleField(f, 17);
    return d;
}

TPlLine::TPlLine(const TTime_Set* Owner_, double NatalT_, const TPlLineDef& Def_)
    : Owner(Owner_), Def(Def_), NatalT(NatalT_)
{
    Compute();
}

namespace {

// What the angle of a body needs besides its moment: the planetary-time object and the place.
struct TPlAngleContext
{
    const PlanetaryTimeSource* Time = nullptr;
    double Longitude = 0, Latitude = 0; // decimal degrees
};

TPlAngleContext AngleContext(const TTime_Set& Owner)
{
    return {LoadedPlanetaryTime(), DmsToDecimal(Owner.Longitude), DmsToDecimal(Owner.Latitude)};
}

double AngleAt(const TPlAngleContext& C, int Body, double T, int Frame)
{
    if ((Frame != 0 && Frame != 1) || !C.Time || IsEmptyValue(T)) return EmptyValue;
    const auto planet = [&](int B) {
        // The heliocentric frame has no Moon.
        if (Frame == 1 && B == 1) return EmptyValue;
        const double a = C.Time->PairAngle(B, B, C.Longitude, C.Latitude, T, Frame);
        return std::isfinite(a) ? a : EmptyValue;
    };
    if (Body >= 0 && Body <= 9) return planet(Body);
    if (Body < PlAscendant || Body > PlFortune || Frame != 0) return EmptyValue;
    switch (Body) {
    case PlAscendant:
        return AscendantLongitude(false, C.Longitude, C.Latitude, T);
    case PlMidheaven:
        return MidheavenLongitude(false, C.Longitude, T);
    case PlVertex:
        return VertexLongitude(C.Longitude, C.Latitude, T);
    default: {
        const double asc = AscendantLongitude(false, C.Longitude, C.Latitude, T), moon = planet(1),
                     sun = planet(0);
        if (IsEmptyValue(asc) || IsEmptyValue(moon) || IsEmptyValue(sun)) return EmptyValue;
        return asc + moon - sun;
    }
    }
}

// Bars per part of the computation.
constexpr int BarsPerPart = 20000;

} // namespace

double TPlLine::BodyLongitudeAt(int UseBar, int Body, double OffsetDays, int BarIndex, int Frame) const
{
    if (!Owner) return EmptyValue;
    double t = NatalT;
    if (UseBar != 0) {
        if (BarIndex < 0 || BarIndex >= Owner->BarTimes.Count()) return EmptyValue;
        t = Owner->BarTimes.Items()[static_cast<std::size_t>(BarIndex)];
    }
    if (IsEmptyValue(t)) return EmptyValue;
    return AngleAt(AngleContext(*Owner), Body, t + OffsetDays * OneDayJC, Frame);
}

void TPlLine::Compute()
{
    Scale = PlLineScaleFactor(Def.ScaleIndex);
    CycleHeight = 360.0 / HarmonicOf(Def) * Scale;
    Values.Clear();
    const PlanetaryTimeSource* time = LoadedPlanetaryTime();
    if (!time || !Owner) return;
    time->Prepare();
    const int count = Owner->BarTimes.Count();
    if (count < 1) return;
    const TPlAngleContext context = AngleContext(*Owner);
    const double k = static_cast<double>(Def.Sign) * Def.Multiply;
    const bool single = IsSingleBody(Def);
    const double offset = Def.TimeOffset * OneDayJC;
    // A natal body has one angle for every bar.
    const double natal1 =
        Def.Body1Kind == 0 ? BodyLongitudeAt(0, Def.Body1, Def.TimeOffset, 0, Def.Frame) : EmptyValue;
    const double natal2 =
        Def.Body2Kind == 0 ? BodyLongitudeAt(0, Def.Body2, Def.TimeOffset, 0, Def.Frame) : EmptyValue;
    const std::vector<double>& times = Owner->BarTimes.Items();
    const auto angle = [&](int Kind, int Body, double Natal, int i) {
        if (Kind == 0) return Natal;
        const double t = times[static_cast<std::size_t>(i)];
        return IsEmptyValue(t) ? EmptyValue : AngleAt(context, Body, t + offset, Def.Frame);
    };
    std::vector<double> v(static_cast<std::size_t>(count), EmptyValue);
    const int parts = (count - 1 + BarsPerPart - 1) / BarsPerPart;
    std::vector<char> failed(static_cast<std::size_t>(std::max(parts, 0)), 0);
    // Each part fills its own bars; a bar without an angle marks its part.
    RunParts(parts, [&](int Part) {
        const int from = 1 + Part * BarsPerPart, to = std::min(count, from + BarsPerPart);
        for (int i = from; i < to; ++i) {
            const double a = angle(Def.Body1Kind, Def.Body1, natal1, i);
            if (IsEmptyValue(a)) {
                failed[static_cast<std::size_t>(Part)] = 1;
                return;
            }
            if (single) {
                v[static_cast<std::size_t>(i)] = k * a;
                continue;
            }
            const double b = angle(Def.Body2Kind, Def.Body2, natal2, i);
            if (IsEmptyValue(b)) {
                failed[static_cast<std::size_t>(Part)] = 1;
                return;
            }
            v[static_cast<std::size_t>(i)] =
                Def.Midpoint ? k * LongitudeMidpoint(AngleMod(360, a), AngleMod(360, b)) : k * (a - b);
        }
    });
    // A bar without an angle leaves the line without values.
    for (char f : failed)
        if (f) return;
    for (double x : v)
        Values.Add(x);
    if ((!single && Def.Midpoint) || Def.Body1 >= PlAscendant || Def.Body2 >= PlAscendant)
        Values.UnwrapAngles();
    for (int i = 1; i < Values.Count(); ++i) {
        const double x = Values.Items()[static_cast<std::size_t>(i)];
        if (!IsEmptyValue(x)) Values.SetItem(i, x * Scale + Def.Shift);
    }
}

void TPlLine::Draw(platform::Canvas& Canvas, const TRect& Rect, double PriceMin, double PriceMax,
                   double TimeLeft, double TimeRight, int FirstBar, int LastBar, bool ByBarIndex,
                   bool PointHarmonics, bool EmphasizeFirst, std::string& Status) const
{
    if (!(PriceMin < PriceMax)) {
        Status = PlLinePriceOutOfRange;
        return;
    }
    Status = PlLineOk;
    if (Values.Count() == 0 || !Owner) {
        Status = PlLineInvalidInterval;
        return;
    }
    TPlFamilyPaint p;
    p.Canvas = &Canvas;
    p.Rect = Rect;
    p.PriceMin = PriceMin;
    p.PriceMax = PriceMax;
    p.Values = &Values.Items();
    p.Shift = Def.Shift;
    p.CycleHeight = CycleHeight;
    p.Harmonic = HarmonicOf(Def);
    p.Width = Def.Width;
    p.Labels = p.Harmonic != 1 && PointHarmonics;
    p.EmphasizeFirst = EmphasizeFirst;
    p.Intraday = Owner->IsIntraday();
    double nLow = 0, nHigh = 0;
    // Samples without a value (entry 0, bars past the series) do not count.
    if (!CopyRange(p, FirstBar, LastBar, nLow, nHigh)) {
        Status = PlLineInvalidInterval;
        return;
    }
    if (nHigh - nLow > PlLineMaxCopySpan) {
        Status = PlLineTooManyLines;
        return;
    }
    const int count = Values.Count();
    p.First = ClampInt(1, count - 1, FirstBar - 5);
    p.Last = ClampInt(1, count - 1, LastBar + 5);
    const std::vector<double>& times = Owner->BarTimes.Items();
    const std::function<int(int)> xOf = [&](int b) {
        if (ByBarIndex) return ValueToPixel(Rect.Left, Rect.Right, FirstBar, LastBar, b);
        return ValueToPixel(Rect.Left, Rect.Right, TimeLeft, TimeRight,
                            b < static_cast<int>(times.size()) ? times[static_cast<std::size_t>(b)]
                                                               : EmptyValue);
    };
    const bool ordered = ByBarIndex ? LastBar > FirstBar : TimeRight > TimeLeft && Owner->BarTimesOrdered();
    p.Groups = &Owner->TimeSegments.Items();
    Canvas.SetClipRect({Rect.Left, Rect.Top, Rect.Right, Rect.Bottom});
    Canvas.pen.Color = Def.Color;
    Canvas.pen.Style = platform::PenStyle::Solid;
    BuildColumns(p, xOf, ordered);
    DrawFamily(p, static_cast<long long>(nLow), static_cast<long long>(nHigh));
    if (Def.Mirror) {
        p.Mirrored = true;
        p.Groups = nullptr;
        p.Columns.clear();
        p.X.clear();
        if (CopyRange(p, FirstBar, LastBar, nLow, nHigh) && nHigh - nLow <= PlLineMaxCopySpan) {
            BuildColumns(p, xOf, ordered);
            DrawFamily(p, static_cast<long long>(nLow), static_cast<long long>(nHigh));
        }
    }
    Canvas.ClearClipRect();
    Canvas.pen.Width = 1;
}

void SavePlLines(const TPlLineList& List, TSpecIniFile& Ini, std::string_view Section, std::string_view Key)
{
    std::string value;
    for (const auto& line : List)
        if (line) value += LineSeparator + PlLineToText(line->Def);
    Ini.WriteString(Section, Key, value);
}

void LoadPlLines(TPlLineList& List, const TSpecIniFile& Ini, const TTime_Set* Owner, double NatalT,
                 std::string_view Section, std::string_view Key)
{
    const std::string value = Ini.ReadString(Section, Key, "");
    for (std::string_view piece : Pieces(value, LineSeparator))
        List.push_back(std::make_unique<TPlLine>(Owner, NatalT, TextToPlLine(piece)));
}

} // namespace qv
