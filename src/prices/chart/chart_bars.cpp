#include "prices/chart/chart_bars.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/pixel_mapper.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/utc_clock.hpp"
#include "prices/chart/slot_curves.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace qv {

namespace {

using drawing_detail::TransparentTextOut;
using drawing_detail::TruncInt;

constexpr platform::TColor PaleYellow = 0xD1FFFF;
constexpr int HighlightedBarWidth = 15;
constexpr std::size_t CloseSlot = 3;

// Where the bars go across the rectangle: by moment (T1..T2) or by index (I1..I2).
struct BarAxis
{
    bool ByIndex = false;
    double A1 = 0, A2 = 0;
    int First = 1, Last = 0;
};

// What a painter adds besides the bars.
struct BarPass
{
    double Lo = 0, Hi = 0;
    double TimeLimit = std::numeric_limits<double>::infinity();
    bool LastPrice = true; // last price, prolong line and countdown
    bool FullScale = false;
};

void Line(platform::Canvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

bool Complete(const TSingle_Time_Set& b)
{
    return !IsEmptyValue(b.Values[0]) && !IsEmptyValue(b.Values[1]) && !IsEmptyValue(b.Values[2]) &&
           !IsEmptyValue(b.Values[3]);
}

// The bars the painter looks at: by index those of I1..I2 up to Count, by moment those in [T1, T2]
// (found by search: the bars' moments never decrease). Last < First when there are none.
void VisitedBars(const TTime_Set& S, BarAxis& axis)
{
    if (axis.ByIndex) return;
    if (!(axis.A1 <= axis.A2)) {
        axis.First = 1;
        axis.Last = 0;
        return;
    }
    axis.First = S.FirstIndexAtOrAfter(axis.A1);
    axis.Last = S.FirstIndexAfter(axis.A2) - 1;
}

// The visible count: 1 and the bars in view (by index every index I1..I2 up to Count).
int VisibleCount(const TTime_Set& S, const BarAxis& axis)
{
    if (!axis.ByIndex) return 1 + std::max(0, axis.Last - axis.First + 1);
    const long long i1 = static_cast<long long>(axis.A1), i2 = std::min<long long>(axis.A2, S.Count());
    return static_cast<int>(1 + std::max<long long>(0, i2 - i1 + 1));
}

// The first bar after I, up to Last, whose column is not X, or Last + 1. Column(I) is X and columns
// never decrease along the bars. Guess is the number of bars the column before held: the search
// looks there first, then gallops on from it or halves back, so that evenly spread bars take two
// or three looks a column (each look may be a cache miss in a long history). Known is set when the
// search looked at the bar it returns: Known.Index is that bar (0 when none) and Known.Column its
// column.
struct KnownColumn
{
    int Index = 0, Column = 0;
};

template <class Column>
int NextColumnBar(int I, int Last, int X, int Guess, const Column& column, KnownColumn& Known)
{
    const auto ahead = [Last](int from, int step) { return Last - from < step ? Last + 1 : from + step; };
    // hiColumn is column(hi) when looked at; hi > Last is never looked at.
    int lo = I, hi = ahead(I, std::max(1, Guess));
    bool hiSeen = hi <= Last;
    int hiColumn = hiSeen ? column(hi) : 0;
    if (hiSeen && hiColumn == X) {
        for (int step = 1;; step *= 2) {
            lo = hi;
            hi = ahead(lo, step);
            hiSeen = hi <= Last;
            if (!hiSeen) break;
            hiColumn = column(hi);
            if (hiColumn != X) break;
        }
    } else if (hi - 1 > lo) {
        const int before = column(hi - 1);
        if (before != X) {
            --hi;
            hiSeen = true;
            hiColumn = before;
        } else {
            lo = hi - 1;
        }
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        const int midColumn = column(mid);
        if (midColumn == X) {
            lo = mid;
        } else {
            hi = mid;
            hiSeen = true;
            hiColumn = midColumn;
        }
    }
    Known = hiSeen ? KnownColumn{hi, hiColumn} : KnownColumn{};
    return hi;
}

// The bar width W in pixels.
int BarWidth(const TTime_Set& S, const BarAxis& axis, const TRect& r, double density)
{
    if (axis.ByIndex)
        return std::min(MaxBarWidth, TruncInt((r.Right - r.Left) * density / 100 / (axis.A2 - axis.A1)));
    double w = density * S.BarPeriod / 100;
    if (S.Count() > 3) {
        const double t1 = S.Bar(1)->Time, t2 = S.Bar(2)->Time, t3 = S.Bar(3)->Time;
        w = std::min(t2 - t1, w) * density / 100;
        w = std::min(t3 - t2, w) * density / 100;
    }
    return std::min(MaxBarWidth, TruncInt((r.Right - r.Left) * w / (axis.A2 - axis.A1)));
}

// The one-pixel lines of narrow bars in distinct columns, held and written together: by groups of
// neighbouring columns, row by row, so that the pixels of one row of a group share their cache lines
// (a line written down its column touches a new one at every row). Each pixel is the one LineTo with
// a solid one-pixel pen sets; the lines never overlap, so the order they are written in is free.
class NarrowBarLines
{
public:
    // Held when the canvas lets LineTo set the pixels of a plain pen directly; otherwise drawn.
    explicit NarrowBarLines(platform::Canvas& c) : canvas_(c) {}
    ~NarrowBarLines() { Flush(); }
    NarrowBarLines(const NarrowBarLines&) = delete;
    NarrowBarLines& operator=(const NarrowBarLines&) = delete;

    // Enabled only where the bars go into distinct columns.
    void Enable(bool on) { enabled_ = on; }

    // LineTo's pixels of the vertical line from (x, y1) to (x, y2) in the pen's colour: rows
    // [min, max) when it runs down, (min, max] when it runs up. The pen is left at (x, y2).
    void Line(int x, int y1, int y2)
    {
        if (!enabled_ || canvas_.pen.Width > 1 || canvas_.pen.Style != platform::PenStyle::Solid ||
            canvas_.pen.Mode != platform::PenMode::Copy || y1 == y2 || std::abs(x) > Near ||
            std::abs(y1) > Near || std::abs(y2) > Near) {
            Flush();
            canvas_.MoveTo(x, y1);
            canvas_.LineTo(x, y2);
            return;
        }
        const int top = y2 < y1 ? y2 + 1 : y1, bottom = y2 < y1 ? y1 + 1 : y2;
        lines_.push_back({x, top, x + 1, bottom, canvas_.pen.Color});
        canvas_.MoveTo(x, y2);
    }

    void Flush()
    {
        if (lines_.empty()) return;
        const platform::Canvas::PixelFills pixels = canvas_.LinePixelFills();
        if (!pixels.Valid()) {
            canvas_.LinePixels(lines_);
            lines_.clear();
            return;
        }
        const QRect& area = pixels.Area();
        constexpr std::size_t GroupColumns = 16;
        constexpr int BandRows = 32;
        for (std::size_t g = 0; g < lines_.size(); g += GroupColumns) {
            const std::size_t end = std::min(lines_.size(), g + GroupColumns);
            int top = INT_MAX, bottom = INT_MIN;
            for (std::size_t k = g; k < end; ++k) {
                platform::Canvas::ColourFill& f = lines_[k];
                if (f.Left < area.left() || f.Left > area.right()) f.Bottom = f.Top; // outside: nothing
                f.Top = std::max(f.Top, area.top());
                f.Bottom = std::min(f.Bottom, area.bottom() + 1);
                if (f.Bottom <= f.Top) continue;
                top = std::min(top, f.Top);
                bottom = std::max(bottom, f.Bottom);
            }
            quint32 colour[GroupColumns];
            for (std::size_t k = g; k < end; ++k)
                colour[k - g] = platform::Canvas::PixelFills::OpaquePixel(lines_[k].Colour);
            // A band of rows at a time, line by line: the band's cache lines stay at hand from one
            // column to the next.
            const qsizetype step = pixels.RowPixels();
            for (int bandTop = top; bandTop < bottom; bandTop += BandRows) {
                const int bandBottom = std::min(bottom, bandTop + BandRows);
                for (std::size_t k = g; k < end; ++k) {
                    const platform::Canvas::ColourFill& f = lines_[k];
                    const int from = std::max(f.Top, bandTop), to = std::min(f.Bottom, bandBottom);
                    if (from >= to) continue;
                    quint32* pixel = pixels.Row(from) + f.Left;
                    for (int y = from; y < to; ++y, pixel += step)
                        *pixel = colour[k - g];
                }
            }
        }
        lines_.clear();
    }

private:
    // Far-off ends are left to the line drawing's own clipping, as LineTo leaves them.
    static constexpr int Near = 1 << 20;
    platform::Canvas& canvas_;
    bool enabled_ = false;
    std::vector<platform::Canvas::ColourFill> lines_;
};

// A bar too narrow for its shape: a line from Low to High, or one pixel in the bar colour when both
// fall on one row.
void NarrowBar(platform::Canvas& c, NarrowBarLines& lines, int x, int yLow, int yHigh, platform::TColor line,
               platform::TColor pixel)
{
    if (yLow == yHigh) {
        c.SetPixel(x, yLow, pixel);
        return;
    }
    c.pen.Color = line;
    lines.Line(x, yLow, yHigh);
}

struct BarRows
{
    int Open, High, Low, Close;
};

void OhlcBar(platform::Canvas& c, NarrowBarLines& lines, int x, int w, const BarRows& y,
             platform::TColor color, bool ticksInColor, platform::TColor stock)
{
    if (w < 2) {
        NarrowBar(c, lines, x, y.Low, y.High, color, stock);
        return;
    }
    lines.Flush();
    c.pen.Color = color;
    Line(c, x, y.Low, x, y.High);
    c.pen.Color = ticksInColor ? color : platform::clBlue;
    Line(c, x - w / 2, y.Open, x, y.Open);
    c.pen.Color = ticksInColor ? color : platform::clRed;
    Line(c, x, y.Close, x + w / 2, y.Close);
}

void Candle(platform::Canvas& c, NarrowBarLines& lines, int x, int w, const BarRows& y, bool rising,
            bool doji, bool highlighted, const TChartLook& look)
{
    if (w < 3) {
        NarrowBar(c, lines, x, y.Low, y.High, look.StockColor, look.StockColor);
        return;
    }
    lines.Flush();
    c.pen.Color = look.StockColor;
    c.pen.Width = highlighted ? 2 : 1;
    Line(c, x, y.Low, x, y.High);
    c.pen.Width = 1;
    if (doji) {
        c.pen.Color = platform::clBlue;
        Line(c, x - w / 2, y.Open, x, y.Open);
        c.pen.Color = platform::clRed;
        Line(c, x, y.Close, x + w / 2, y.Close);
        return;
    }
    c.brush.Style = platform::BrushStyle::Solid;
    c.brush.Color = rising ? look.GraphBarColorPlus : look.GraphBarColorMinus;
    const int left = x - w / 3, right = x + w / 3 + 1;
    const int top = std::min(y.Open, y.Close), bottom = std::max(y.Open, y.Close) + 1;
    if (w >= 7) {
        c.pen.Color = platform::clTeal;
        c.Rectangle(left, top, right, bottom);
    } else {
        c.FillRect(left, top, right, bottom);
    }
}

// The price beside the last bar, the prolong line and the countdown.
void LastBarExtras(const TTime_Set& S, platform::Canvas& c, const TRect& r, const TRect& countdown, int x,
                   int yClose, bool falling, double close, const TChartLook& look)
{
    c.font.Name = "Arial";
    c.font.SetSize(8);
    c.font.Bold = c.font.Italic = c.font.Underline = c.font.StrikeOut = false;
    c.font.Escapement = 0;
    c.font.Color = look.Screen_Proportions_TextColor;
    const std::string text = FloatToShortText(close);
    TransparentTextOut(c, x + 1, falling ? yClose : yClose - c.TextHeight("YIiy"), text);
    if (look.Prolong_Last_Price_Bar) {
        c.pen.Color = look.Screen_Proportions_TextColor;
        c.pen.Width = 1;
        Line(c, x, yClose, std::min(x + look.Prolong_Last_Price_Bar_Width, r.Right), yClose);
    }
    if (look.Display_Count_Down != 0 && S.IsIntraday()) PaintCountdown(S, c, countdown, yClose, look);
}

void PaintBarPass(const TTime_Set& S, platform::Canvas& c, const TRect& frame, const TRect& countdown,
                  BarAxis axis, const BarPass& pass, const TChartLook& look)
{
    const int style = S.BarStyle;
    if (style == 2) c.pen.Width = 1;
    if (S.Count() < 2 || pass.Lo == pass.Hi) return;
    TRect r;
    NormalizeRect(frame, r);

    VisitedBars(S, axis);
    const int n = VisibleCount(S, axis);
    const bool thin = n > BarThinningLimit;
    const int W = BarWidth(S, axis, r, look.Japanese_Density);
    // ValueToPixel's rows and columns, each mapping set up once.
    const listdrawing_detail::PixelMapper rowOf(r.Bottom, r.Top, pass.Lo, pass.Hi);
    const listdrawing_detail::PixelMapper columnOf(r.Left, r.Right, axis.A1, axis.A2);
    const auto y = [&](double v) { return rowOf(v); };
    const auto column = [&](int i) {
        return columnOf(axis.ByIndex ? static_cast<double>(i) : S.Bar(i)->Time);
    };

    int lastX = INT_MIN, run = 1;
    KnownColumn known;
    // Thinned bars each take a column of their own.
    NarrowBarLines lines(c);
    lines.Enable(thin);
    for (int i = axis.First; i <= axis.Last; ++i) {
        const TSingle_Time_Set& bar = *S.Bar(i);
        const double t = bar.Time;
        if (t > pass.TimeLimit) {
            if (Complete(bar)) break;
            continue;
        }
        const int x = i == known.Index ? known.Column : column(i);
        if (thin && x == lastX) continue;
        if (!Complete(bar)) continue;
        lastX = x;

        const bool highlighted = i == look.HighlightedBar;
        const int w = highlighted ? std::max(HighlightedBarWidth, W) : W;
        const double o = bar.Values[0], cl = bar.Values[3];
        const bool last = i == S.Count() && pass.LastPrice;
        // A bar narrower than 2 pixels is a line from Low to High in every style: its Open and Close
        // rows are needed only beside the last bar.
        const bool openClose = w >= 2 || last;
        const BarRows rows{openClose ? y(o) : 0, y(bar.Values[1]), y(bar.Values[2]), openClose ? y(cl) : 0};
        const bool rising = cl >= o;
        if (style == 1 || (style == 3 && pass.FullScale))
            OhlcBar(c, lines, x, w, rows, look.StockColor, false, look.StockColor);
        else if (style == 3)
            OhlcBar(c, lines, x, w, rows, rising ? look.GraphBarColorPlus : look.GraphBarColorMinus, true,
                    look.StockColor);
        else
            Candle(c, lines, x, w, rows, rising, o == cl, highlighted, look);

        if (last) lines.Flush();
        if (last) LastBarExtras(S, c, r, countdown, x, rows.Close, cl < o, cl, look);
        // The bars after it on the same column are left out; later bars past the time limit would
        // draw nothing either.
        if (thin) {
            const int next = NextColumnBar(i, axis.Last, x, run, column, known);
            run = next - i;
            i = next - 1;
        }
    }
    lines.Flush();
    c.pen.Width = 1;
}

bool StyleDrawn(const TTime_Set& S)
{
    return S.BarStyle >= 1 && S.BarStyle <= 3;
}

// The pass of the main chart's painters: the visible range of the Close, the time limit and the
// last bar's extras.
BarPass VisibleRangePass(const TTime_Set& S, double timeLimit)
{
    BarPass pass;
    pass.Lo = S.VisibleMin[CloseSlot];
    pass.Hi = S.VisibleMax[CloseSlot];
    pass.TimeLimit = timeLimit;
    return pass;
}

void CommonStart(platform::Canvas& c, const TChartLook& look)
{
    c.pen.Width = look.GraphStyle_Width;
    c.pen.Style = platform::PenStyle::Solid;
}

std::string Cut(std::string text, std::size_t n)
{
    if (text.size() > n) text.resize(n);
    return text;
}

} // namespace

void PaintBars(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
               const TRect& CountdownRect, platform::TColor CloseColor, platform::TColor CloseAttr, double T1,
               double T2, int Flag, double TimeLimit, const TChartLook& Look)
{
    CommonStart(Canvas, Look);
    if (Series.BarStyle == 0) {
        PaintSlotLine(Series, Canvas, Rect, 3, CloseColor, CloseAttr, SlotPolyline, T1, T2, Flag, -1,
                      TimeLimit);
        return;
    }
    if (!StyleDrawn(Series)) return;
    const BarPass pass = VisibleRangePass(Series, TimeLimit);
    PaintBarPass(Series, Canvas, Rect, CountdownRect, BarAxis{false, T1, T2, 1, Series.Count()}, pass, Look);
}

void PaintBarsByIndex(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
                      const TRect& CountdownRect, platform::TColor CloseColor, platform::TColor CloseAttr,
                      int I1, int I2, int Flag, double TimeLimit, const TChartLook& Look)
{
    CommonStart(Canvas, Look);
    if (Series.BarStyle == 0) {
        PaintSlotByIndex(Series, Canvas, Rect, 3, CloseColor, CloseAttr, SlotPolyline, I1, I2, Flag, -1,
                         TimeLimit);
        return;
    }
    if (!StyleDrawn(Series)) return;
    const BarPass pass = VisibleRangePass(Series, TimeLimit);
    const BarAxis axis{true, static_cast<double>(I1), static_cast<double>(I2), std::max(1, I1),
                       std::min(I2, Series.Count())};
    PaintBarPass(Series, Canvas, Rect, CountdownRect, axis, pass, Look);
}

void PaintBarsFullScale(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect,
                        platform::TColor CloseColor, platform::TColor CloseAttr, double T1, double T2,
                        int Flag, const TChartLook& Look)
{
    CommonStart(Canvas, Look);
    if (Series.BarStyle == 0) {
        PaintSlot(Series, Canvas, Rect, 3, CloseColor, CloseAttr, SlotPolyline, T1, T2, Flag, 10000.0);
        return;
    }
    if (!StyleDrawn(Series)) return;
    BarPass pass;
    pass.Lo = Series.SlotMin[CloseSlot];
    pass.Hi = Series.SlotMax[CloseSlot];
    pass.LastPrice = false;
    pass.FullScale = true;
    PaintBarPass(Series, Canvas, Rect, TRect{}, BarAxis{false, T1, T2, 1, Series.Count()}, pass, Look);
}

TCountdown RunningBarCountdown(const TTime_Set& Series, int Mode)
{
    TCountdown c;
    if (Series.Count() == 0) return c;
    const double D = OneDayJC;
    const double t = Series.Bar(Series.Count())->Time;
    const double H = Series.TimeZone().OffsetAtT(t, Series.DefaultOffset);
    c.TLast = t + H * D / 24;
    c.TClose = t + Series.BarPeriod + H * D / 24;
    int year = 0, month = 0, day = 0;
    double hour = 0, packed = 0;
    CalendarFromJulian(year, month, day, c.TClose, hour, packed);
    c.NonTrading = IsNonTradingTime(&Series.TradeTime, year, month, day, hour, c.TClose, Series.IsIntraday(),
                                    Series.IsLongerThanTwoDays());
    const double nowUT = UtcNow();
    c.Now = nowUT + Series.TimeZone().OffsetAtT(nowUT, Series.DefaultOffset) * D / 24;
    c.Running = (c.Now - c.TLast) * (c.Now - c.TClose) < 0;
    if (Mode == 1) {
        c.Text = c.NonTrading ? std::string("last") : Cut("next " + Cut(DateTimeToText(2, c.TClose), 10), 10);
    } else if (Mode == 2 && c.Running && !c.NonTrading) {
        const double remaining = (c.TClose - c.Now) / D * 1440;
        const int minutes = TruncInt(remaining);
        const int seconds = TruncInt((remaining - minutes) * 60);
        c.Text = Cut(TwoDigitText(minutes) + ":" + TwoDigitText(seconds), 10);
    }
    return c;
}

void PaintCountdown(const TTime_Set& Series, platform::Canvas& Canvas, const TRect& Rect, int,
                    const TChartLook& Look)
{
    if (Series.Count() == 0) return;
    if (Rect.Left == 0 && Rect.Top == 0 && Rect.Right == 0 && Rect.Bottom == 0) return;
    const TCountdown c = RunningBarCountdown(Series, Look.Display_Count_Down);
    if (c.Text.empty()) return;
    const bool inBar = c.Running && !c.NonTrading;

    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Bold = Look.Display_Count_Down == 2;
    Canvas.font.Italic = Canvas.font.Underline = Canvas.font.StrikeOut = false;
    Canvas.font.Escapement = 0;
    Canvas.font.Color = Look.Display_Count_Down == 2 ? platform::clYellow : platform::clBlack;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    const int tw = Canvas.TextWidth(c.Text), th = Canvas.TextHeight(c.Text);
    const int right = Rect.Right - 30, left = Rect.Right - 3 - tw - 30;
    const auto elapsed = [&](int l, int r) { return ValueToPixel(l, r, c.TLast, c.TClose, c.Now); };

    if (Look.Display_Count_Down == 1) {
        int bottom = Rect.Bottom - 4;
        const int top = bottom - (th + 2);
        if (inBar) bottom = Rect.Bottom;
        Canvas.brush.Color = PaleYellow;
        Canvas.FillRect(left, top, right, bottom);
        TransparentTextOut(Canvas, left + 1, top + 1, c.Text);
        if (inBar) {
            Canvas.brush.Color = platform::clBlue;
            Canvas.FillRect(left, bottom - 4, right, bottom);
            Canvas.brush.Color = platform::clRed;
            Canvas.FillRect(left, bottom - 4, elapsed(left, right), bottom);
        }
    } else {
        const int bottom = Rect.Bottom, top = bottom - (th + 2) - 1;
        Canvas.brush.Color = platform::clBlue;
        Canvas.FillRect(left, top, right, bottom);
        Canvas.brush.Color = platform::clRed;
        Canvas.FillRect(left, top, elapsed(left, right), bottom);
        TransparentTextOut(Canvas, left + 1, top + 1, c.Text);
    }
}

} // namespace qv
