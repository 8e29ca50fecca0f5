/*
 * Paints average moves against bar offsets -n..n from a MoveTable, paints a strip of the history
 * with the test interval, and turns a mouse drag on that strip into an interval. The curve painter
 * returns its pixel points in offset order. StripDragInterval reverses the linear mapping
 * PaintTestingStrip draws with, so both need the same client rectangle and series. The painters
 * reset pen and brush as they go, because the canvas keeps whatever was set last.
 */
#include "eventcalc/efficiency/efficiency_diagrams.hpp"

#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/price_scale.hpp"
#include "core/drawing/text_placement.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

constexpr platform::TColor LightGreen = platform::RGBColor(138, 255, 139);

// The four numbers are percentages of the client area: 20, 3, 97, 80 in a 400 by 200 client at the
// origin give 80, 6, 388, 160.
TRect Part(const TRect& Client, int L, int T, int R, int B)
{
    TRect r;
    MapRect(TRect{0, 0, 100, 100}, TRect{L, T, R, B}, Client, r);
    return r;
}

void SetFont(platform::Canvas& Canvas, int Size, platform::TColor Color, bool Bold = false)
{
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(Size);
    Canvas.font.Color = Color;
    Canvas.font.Bold = Bold;
}

} // namespace

EfficiencyDiagramResult PaintEfficiencyDiagram(platform::Canvas& Canvas, const TRect& Client,
                                               const EfficiencyDiagramView& View)
{
    EfficiencyDiagramResult result;
    result.PaintedCurve = true;
    Canvas.font.Name = "Arial";
    const MoveTable& t = *View.Table;
    const int n = t.N;
    // The start values lie far outside the expected averages, so the first one read replaces both.
    double lo = 1e16, hi = -1e16;
    for (int j = -n; j <= n; ++j) {
        lo = std::min(lo, t.Avg(j));
        hi = std::max(hi, t.Avg(j));
    }
    Canvas.pen = platform::Pen{};
    Canvas.brush = platform::Brush{};
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    const bool formula = View.Look == DiagramLook::Formula;
    // A flat curve has no vertical range to scale by, so it is refused before any mapping to
    // pixels. The Formula look then keeps the plain background, the others show a message.
    if (n <= 0 || hi == lo) {
        result.PaintedCurve = false;
        if (formula) return result;
        Canvas.brush.Color = platform::clSilver;
        Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
        Canvas.font.Color = platform::clBlack;
        DrawTextFitted(Canvas, Client, -27, "Not enough Info", fsBold);
        Canvas.brush = platform::Brush{};
        result.PaintedCurve = false;
        return result;
    }
    // The Event look returns before the captions at the bottom are written, so its plot may reach
    // further down.
    const int bottom = View.Look == DiagramLook::Event ? 85 : 80;
    const TRect plot = Part(Client, 20, 3, 97, bottom);
    const TRect scale = Part(Client, 1, 3, 20, bottom);
    // Formula averages are ratios around 1 and are shown as percentage changes: 1.05 appears as 5.
    // That is also why the neutral value below is 1 there and 0 elsewhere.
    if (formula)
        DrawPriceScale(Canvas, scale, 0, (lo - 1) * 100, (hi - 1) * 100, "%");
    else if (View.Look == DiagramLook::Test || Effic_Test_Value_Kind1 <= 1)
        DrawPriceScale(Canvas, scale, 0, lo, hi, Effic_Test_Value_Kind1 == 1 ? "$" : "%");
    const double neutral = formula ? 1.0 : 0.0;

    auto x = [&](int j) { return ValueToPixel(plot.Left, plot.Right, -n, n, j); };
    // Pixels grow downwards, so hi is mapped to the top of the plot.
    auto y = [&](double v) { return ValueToPixel(plot.Top, plot.Bottom, hi, lo, v); };
    result.Points.reserve(static_cast<std::size_t>(2 * n + 1));
    for (int j = -n; j <= n; ++j)
        result.Points.emplace_back(x(j), y(t.Avg(j)));
    // Offset j is stored at index j + n: with n = 10, offset -10 is element 0 and offset 10 is
    // element 20. There is no range check, so callers must stay within -n..n.
    auto point = [&](int j) { return result.Points[static_cast<std::size_t>(j + n)]; };

    Canvas.pen = platform::Pen{};
    if (n < 27) {
        Canvas.pen.Color = platform::clTeal;
        for (const QPoint& p : result.Points) {
            Canvas.MoveTo(p.x() - 5, p.y());
            Canvas.LineTo(p.x() + 6, p.y());
            Canvas.MoveTo(p.x(), p.y() - 5);
            Canvas.LineTo(p.x(), p.y() + 6);
        }
    }
    // The axis sits at the lowest value unless the neutral value lies within the range, which the
    // sign of the product tells. With lo 0.98, hi 1.04 and neutral 1, it is -0.02 * 0.04, so the
    // axis moves up to the neutral line.
    int y0 = y(lo);
    Canvas.pen.Color = platform::clBlack;
    if ((lo - neutral) * (hi - neutral) <= 0) {
        y0 = y(neutral);
        Canvas.MoveTo(plot.Left, y0);
        Canvas.LineTo(plot.Right, y0);
    }
    Canvas.pen.Style = platform::PenStyle::DashDot;
    Canvas.MoveTo(x(0), Client.Top);
    Canvas.LineTo(x(0), Client.Bottom);
    Canvas.pen.Style = platform::PenStyle::Solid;

    // The axis band is as high as the sample text is wide, but no higher than the room left below
    // y0.
    const int band = std::min(Client.Bottom - y0, Canvas.TextWidth("YYYYYMMTTOPS"));
    const TRect axis{plot.Left, y0, plot.Right, y0 + std::max(0, band)};
    Canvas.brush.Style = platform::BrushStyle::Clear;
    if (View.OffsetAxis || !View.Series) {
        DrawValueScale(Canvas, axis, " ", -n, n, 1);
    } else {
        // The time axis spans n bar periods to either side of the chosen moment, so its middle
        // matches offset 0 on the curve.
        const double p = View.Series->TimeSet.BarPeriod;
        View.Series->DrawTimeScale(Canvas, axis, View.ChosenMoment - n * p, View.ChosenMoment + n * p);
    }
    Canvas.brush = platform::Brush{};

    Canvas.pen.Width = 2;
    for (int j = -n; j < n; ++j) {
        // A segment takes its colour from the step to the next offset: red for a rise, blue for a
        // fall or no change.
        Canvas.pen.Color = t.Avg(j + 1) > t.Avg(j) ? platform::clRed : platform::clBlue;
        Canvas.MoveTo(point(j).x(), point(j).y());
        Canvas.LineTo(point(j + 1).x(), point(j + 1).y());
    }
    Canvas.pen = platform::Pen{};
    // The circles come after the curve so that they lie on top of it; from n = 14 on they are left
    // out.
    if (n < 14) {
        Canvas.pen.Color = platform::clPurple;
        Canvas.brush.Color = platform::clYellow;
        for (const QPoint& p : result.Points)
            Canvas.Ellipse(p.x() - 5, p.y() - 5, p.x() + 5, p.y() + 5);
        Canvas.brush = platform::Brush{};
    }
    // Both offsets must be set and lie within -n..n, because point() indexes with them directly.
    const bool selected = View.FromOffset != NoOffset && View.ToOffset != NoOffset && View.FromOffset >= -n &&
                          View.ToOffset <= n && View.FromOffset <= n && View.ToOffset >= -n;
    if (selected) {
        Canvas.pen.Color = platform::clPurple;
        Canvas.pen.Width = 3;
        const QPoint a = point(View.FromOffset), b = point(View.ToOffset);
        // As y grows downwards, a.y() - b.y() is positive when the curve rises. A rise from y 100
        // to y 60 with 3 up and 7 down cases gives 40 * -4 = -160: the arrow goes against the
        // majority and the warning appears. The product is taken in long long to keep it from
        // overflowing int.
        if (View.Look != DiagramLook::Event &&
            static_cast<long long>(a.y() - b.y()) * (View.UpCount - View.DownCount) < 0) {
            SetFont(Canvas, 8, platform::clBlack);
            Canvas.brush.Style = platform::BrushStyle::Clear;
            Canvas.TextOut(1, 1, "Risky strategy");
            Canvas.pen.Color = platform::clRed;
            Canvas.pen.Width = 1;
            Canvas.pen.Style = platform::PenStyle::DashDot;
            Canvas.brush = platform::Brush{platform::clBlue, platform::BrushStyle::Solid};
        }
        DrawArrow(Canvas, a.x(), a.y(), b.x(), b.y(), 0.25, 12);
        Canvas.pen = platform::Pen{};
        Canvas.brush = platform::Brush{};
    }
    if (View.Instant && View.ShowControl) {
        // The control curve is scaled to its own minimum and maximum, so its shape can be compared
        // with the main curve but its height cannot.
        double clo = 1e16, chi = -1e16;
        for (int j = -n; j <= n; ++j) {
            clo = std::min(clo, t.Control(j));
            chi = std::max(chi, t.Control(j));
        }
        std::vector<QPoint> line;
        for (int j = -n; j <= n; ++j)
            line.emplace_back(x(j), ValueToPixel(plot.Top, plot.Bottom, chi, clo, t.Control(j)));
        Canvas.pen.Color = platform::clSilver;
        Canvas.Polyline(line);
        Canvas.pen = platform::Pen{};
    }
    if (View.Look == DiagramLook::Event) return result;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    SetFont(Canvas, 9, platform::clTeal);
    if (selected) {
        const std::string text = BarOffsetText(View.FromOffset, 0) + "->" + BarOffsetText(View.ToOffset, 0);
        Canvas.TextOut(Client.Right - Canvas.TextWidth(text), Client.Bottom - 1 - Canvas.TextHeight(text),
                       text);
    }
    // The sample text serves just to measure the line height. The Formula look reports the flagged
    // cases, the others the used ones.
    Canvas.TextOut(1, Client.Bottom - 1 - Canvas.TextHeight("YIJ19"),
                   "S. Size=" + std::to_string(formula ? t.FlaggedCount : t.UsedCount));
    Canvas.brush = platform::Brush{};
    return result;
}

void PaintTestingStrip(platform::Canvas& Canvas, const TRect& Client, const TFindDynamic& Series,
                       double TestFrom, double TestTo, const std::vector<double>& Marks,
                       const std::vector<TInfo>* Trades, bool Sister)
{
    const double firstT = Series.TMin, lastT = Series.TMax;
    auto x = [&](double T) { return ValueToPixel(Client.Left, Client.Right, firstT, lastT, T); };
    Canvas.pen = platform::Pen{};
    Canvas.brush = platform::Brush{};
    Canvas.FillRect(Client.Left, Client.Top, Client.Right, Client.Bottom);
    // The sister strip shows the interval as a bar in the top 5 pixels with the time scale below,
    // and ignores Marks and Trades.
    if (Sister) {
        Canvas.brush.Style = platform::BrushStyle::Clear;
        Series.DrawTimeScale(Canvas, TRect{Client.Left, Client.Top + 6, Client.Right, Client.Bottom}, firstT,
                             lastT);
        Canvas.brush = platform::Brush{platform::clLime, platform::BrushStyle::Solid};
        Canvas.FillRect(x(TestFrom), Client.Top, x(TestTo), Client.Top + 5);
        Canvas.brush = platform::Brush{};
        return;
    }
    Canvas.brush.Color = LightGreen;
    // The interval is filled before the time scale is drawn, and the clear brush then keeps the
    // scale's background from covering it.
    Canvas.FillRect(x(TestFrom), Client.Top, x(TestTo), Client.Bottom);
    Canvas.brush = platform::Brush{};
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Series.DrawTimeScale(Canvas, TRect{Client.Left, Client.Top + 16, Client.Right, Client.Bottom}, firstT,
                         lastT);
    Canvas.brush = platform::Brush{};
    Canvas.pen = platform::Pen{};
    // Moments outside the history are dropped. The ticks take the top 15 pixels, above the scale,
    // which starts at 16.
    auto mark = [&](double T, platform::TColor Color) {
        if (T < firstT || T > lastT) return;
        Canvas.pen.Color = Color;
        Canvas.MoveTo(x(T), Client.Top);
        Canvas.LineTo(x(T), Client.Top + 15);
    };
    // A trade list replaces the marks even when it is empty. An exit price equal to the entry
    // price counts as blue.
    if (!Trades) {
        for (double t : Marks)
            mark(t, platform::clTeal);
    } else {
        for (const TInfo& info : *Trades)
            mark(info.EventMoment, info.ExitPrice > info.EntryPrice ? platform::clRed : platform::clBlue);
    }
    Canvas.pen = platform::Pen{};
}

TestingInterval StripDragInterval(const TFindDynamic& Series, const TRect& Client, int AnchorX, int ReleaseX)
{
    const double firstT = Series.TMin, lastT = Series.TMax;
    // The minimum of 1 prevents a division by zero for an empty client. Example: for a history
    // from 0 to 1000 and a width of 500, a drag from pixel 400 to 100 gives moments 800 and 200,
    // stored as From 200 and To 800.
    const double width = std::max(1, Client.Right - Client.Left);
    auto moment = [&](int X) { return firstT + (lastT - firstT) * (X - Client.Left) / width; };
    const double from = moment(AnchorX), to = moment(ReleaseX);
    // Both ends are kept inside the history, whichever way the drag went.
    TestingInterval r;
    r.From = std::clamp(std::min(from, to), firstT, lastT);
    r.To = std::clamp(std::max(from, to), firstT, lastT);
    const TTime_Set& prices = Series.TimeSet;
    // The bars are looked up from the moments in drag order, so a drag to the left needs the swap
    // before the limits 1 and Count are applied.
    r.FromBar = prices.IndexOfTime(0, from);
    r.ToBar = prices.IndexOfTime(0, to);
    if (r.FromBar > r.ToBar) std::swap(r.FromBar, r.ToBar);
    r.ToBar = std::min(r.ToBar, prices.Count());
    r.FromBar = std::max(r.FromBar, 1);
    return r;
}

// Uses the same bar numbering from 1 to Count as a dragged interval, so callers can treat both
// alike.
TestingInterval WholeTestingInterval(const TFindDynamic& Series)
{
    TestingInterval r;
    r.FromBar = 1;
    r.ToBar = Series.TimeSet.Count();
    r.From = Series.TMin;
    r.To = Series.TMax;
    return r;
}

} // namespace qv
