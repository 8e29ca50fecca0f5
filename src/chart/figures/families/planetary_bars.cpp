// The bar sub-kinds of the planetary-lines figure (kind 13, sub-kinds 100..103): the time axis cut at
// planetary moments, at whole multiples of a time step, at the months or at the Mondays, with one
// large price bar over each interval. The boundaries are rebuilt in the background pass; the fills
// are painted there, outlines, ticks, labels and handles in the foreground pass.
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/families/figure_painting.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/drawing_primitives.hpp"
#include "core/drawing/line_style.hpp"
#include "core/geometry/angles.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/time_zone.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/figures/figure_helpers.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

namespace {

// Turns a figure into a sorted list of boundary moments, each with an index, then into one price
// bar per pair of neighbouring boundaries, and paints those. DrawPlanetaryBars drives it: pass 0
// stores the boundaries, anchor angle and step in the figure, and pass 1 reads them back, so pass
// 0 has to come first. The bars themselves travel between the two passes through a per-thread
// cache and are worked out again when that cache does not match. Index 0 marks the interval that
// starts at the figure's anchor; the month and week boundaries carry 1 instead, so none of theirs
// is marked.
constexpr double BoundaryNudge = OneDayJC / 172800; // half a second

// With TimeUnit 1 the axis counts bar positions, so V has to go through the series to become a
// moment; otherwise V is one already. An empty V comes back unchanged, and callers must test for
// it.
double EdgeMoment(const TPrimitive& F, int TimeUnit, double V)
{
    if (TimeUnit != 1 || !F.Series || IsEmptyValue(V)) return V;
    return F.Series->PositionToTime(false, V);
}

// In hours, looked up at 0:00 of the date itself, so boundaries on either side of a clock change
// each get their own offset. Without a series, dates count as universal time.
double ZoneOffset(const TPrimitive& F, int Year, int Month, int Day)
{
    return F.Series ? F.Series->TimeZone().OffsetAtDate(Year, Month, Day, 0, 0) : 0;
}

// The universal moment of local midnight beginning the date, half a second later.
double LocalMidnight(const TPrimitive& F, int Year, int Month, int Day)
{
    // An offset of +3 hours puts the boundary at 21:00 universal time of the day before, plus the
    // half second.
    return JulianCenturies1900(Year, Month, Day, 0) - ZoneOffset(F, Year, Month, Day) / 24 * OneDayJC +
           BoundaryNudge;
}

} // namespace

// Whole years are generated with one spare year at each end, so the months at the edges of the
// range are complete intervals. A range from March 2020 to May 2021 gives the years 2019 to 2022,
// which is 48 boundaries.
std::vector<std::pair<double, double>> MonthlyBoundaries(const TPrimitive& F, double From, double To)
{
    std::vector<std::pair<double, double>> out;
    if (IsEmptyValue(From) || IsEmptyValue(To)) return out;
    const int y1 = CalendarMomentOf(From).Year - 1, y2 = CalendarMomentOf(To).Year + 1;
    for (int y = y1; y <= y2; ++y)
        for (int m = 1; m <= 12; ++m)
            out.emplace_back(LocalMidnight(F, y, m, 1), 1);
    return out;
}

std::vector<std::pair<double, double>> WeeklyBoundaries(const TPrimitive& F, double From, double To)
{
    std::vector<std::pair<double, double>> out;
    if (IsEmptyValue(From) || IsEmptyValue(To)) return out;
    CalendarMoment monday;
    // Walks forward from nine days before From and stops at the first Monday, so the first
    // boundary lies three to nine days before From. For a Wednesday the Monday is found at d = 9,
    // for a Thursday at d = 3.
    for (int d = 9; d >= -7; --d) {
        monday = CalendarMomentOf(From - d * OneDayJC);
        if (monday.Weekday == 2) break;
    }
    if (monday.Weekday != 2) return out;
    const double midnight = JulianCenturies1900(monday.Year, monday.Month, monday.Day, 0);
    for (int w = 0;; ++w) {
        // Steps in plain calendar days and aims at noon, so a rounding error in the moment cannot
        // slip to the neighbouring date. The zone offset is applied afterwards for each date, so
        // clock changes do not build up from week to week.
        const CalendarMoment date = CalendarMomentOf(midnight + (7.0 * w + 0.5) * OneDayJC);
        const double t = LocalMidnight(F, date.Year, date.Month, date.Day);
        // A range that ends by the first Monday gives no boundaries. The negated comparison also
        // stops on a NaN, with which the exit test below would never become true.
        if (w == 0 && !(To > t)) break;
        out.emplace_back(t, 1);
        // Tested after the boundary is added, so the last one lies at or beyond To and closes the
        // final week.
        if (t >= To) break;
    }
    return out;
}

TPlanetaryBoundaries PlanetaryBarBoundaries(const TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time)
{
    TPlanetaryBoundaries r;
    switch (F.Cycle_Kind) {
    case 100: {
        // This sub-kind needs the planetary object; without it the list is empty and no bars
        // follow.
        if (!Time) return r;
        TPlanetaryMoments m = PlanetaryLineMoments(F, P, *Time, 0);
        r.Moments = std::move(m.Moments);
        r.AnchorAngle = m.A;
        r.Step = m.D;
        return r;
    }
    case 101: {
        const double t1 = EdgeMoment(F, P.TimeUnit, F.t_min), t2 = EdgeMoment(F, P.TimeUnit, F.t_max);
        if (IsEmptyValue(t1) || IsEmptyValue(t2)) return r;
        const double d = t2 - t1;
        // Gives 2n + 1 boundaries, with k = 0 at t_min and k = 1 at t_max. With edges 10 and 13
        // and n = 2 they are 4, 7, 10, 13 and 16. A limit of zero or less leaves a single boundary
        // and therefore no interval.
        const int n = std::max(0, F.Pl_Time_Lines_MaxLines1);
        for (int k = -n; k <= n; ++k)
            r.Moments.emplace_back(t1 + k * d, k);
        r.Step = d;
        return r;
    }
    case 102:
        // The calendar sub-kinds follow the visible range, not the figure's anchors, so scrolling
        // changes their boundaries.
        r.Moments =
            MonthlyBoundaries(F, EdgeMoment(F, P.TimeUnit, P.TimeFrom), EdgeMoment(F, P.TimeUnit, P.TimeTo));
        return r;
    case 103:
        r.Moments =
            WeeklyBoundaries(F, EdgeMoment(F, P.TimeUnit, P.TimeFrom), EdgeMoment(F, P.TimeUnit, P.TimeTo));
        return r;
    default:
        return r;
    }
}

// Expects Line_Times in ascending order, as DrawPlanetaryBars leaves it.
std::vector<TIntervalBar> PlanetaryIntervalBars(const TPrimitive& F, const TFigurePaint& P)
{
    std::vector<TIntervalBar> out;
    if (!F.Series) return out;
    auto x = [&](double T) { return P.px(P.TimeUnit == 1 ? F.Series->TimeToPosition(T) : T); };
    // The span of all the intervals first: the series makes the summaries of its bar blocks in one
    // go (in parts) instead of interval by interval.
    if (F.Line_Times.size() > 2)
        (void)F.Series->WindowStats(F.Line_Times.front().first, F.Line_Times.back().first, false);
    // Written as i + 1 < size because size() - 1 would wrap round to a huge unsigned number on an
    // empty list.
    for (std::size_t i = 0; i + 1 < F.Line_Times.size(); ++i) {
        const double a = F.Line_Times[i].first, b = F.Line_Times[i + 1].first;
        const TPeriodStats s = F.Series->WindowStats(a, b, false);
        // Intervals without bars, or whose high does not exceed their low, are dropped, so the
        // result can be shorter than the number of intervals.
        if (s.Count == 0 || !(s.High > s.Low)) continue;
        TIntervalBar bar;
        bar.X1 = x(a);
        bar.X2 = x(b);
        bar.YHigh = P.py(s.High);
        bar.YLow = P.py(s.Low);
        bar.YOpen = P.py(s.FirstOpen);
        bar.YClose = P.py(s.LastClose);
        bar.Rising = s.LastClose > s.FirstOpen;
        bar.AnchorStart = F.Line_Times[i].second == 0;
        out.push_back(bar);
    }
    return out;
}

namespace {

void Tick(platform::Canvas& C, int X1, int Y, int X2, bool Arrow)
{
    if (Arrow) {
        DrawArrow(C, X1, Y, X2, Y, 0.3, 30);
    } else {
        C.MoveTo(X1, Y);
        C.LineTo(X2, Y);
    }
}

// Relies on the angle and step that pass 0 stored in the figure. Locking the figure hides the
// labels of sub-kind 100 but not the duration of sub-kind 101.
void DrawBarLabels(TPrimitive& F, const TFigurePaint& P, bool PlanetaryObject)
{
    if (F.Pl_Time_Lines_Point_Angle != 1 && F.Pl_Time_Lines_Point_Angle != 2) return;
    platform::Canvas& c = *P.Canvas;
    auto label = [&](int X, const std::string& Text, std::int32_t Color) {
        DrawRotatedLabel(c, P.ChartRect, X, LabelFontSize, "Arial", Text,
                         static_cast<platform::TColor>(Color), P.ChartRect.Bottom);
    };
    if (F.Cycle_Kind == 100) {
        if (!PlanetaryObject || IsEmptyValue(F.Bar_Anchor_Angle) || F.Locked) return;
        // The folded angle is written back to the figure, which is why F is not const here.
        F.Bar_Anchor_Angle = AngleMod(360, F.Bar_Anchor_Angle);
        const bool one = F.Pl_Time_Lines_Obj1 == F.Pl_Time_Lines_Obj2;
        const std::string pair = PlanetaryPairText(F);
        // With the same body twice the angle is shown as a zodiac position; with two bodies it is
        // shown as its complement to a full turn, so 30 becomes 330.
        label(P.px(F.t_min),
              one ? " " + pair + "  " + ZodiacPositionToText(201, F.Bar_Anchor_Angle)
                  : " " + pair + "  " +
                        AngleToText(AngleTextStyle(F.Bar_Anchor_Angle), 360 - F.Bar_Anchor_Angle),
              F.Cycle_Line_Style.Color);
        const std::string prefix = F.Pl_Time_Lines_Point_Angle == 2 ? " " + pair + "  " : "";
        if (!IsEmptyValue(F.Bar_Step))
            label(P.px(F.t_max),
                  one ? " " + prefix + CycleAngleText(201, F.Bar_Step)
                      : " " + prefix + CycleAngleText(AngleTextStyle(AngleMod(360, -F.Bar_Step)), F.Bar_Step),
                  0x0000FF);
    } else if (F.Cycle_Kind == 101 && !IsEmptyValue(F.Bar_Step)) {
        // The step is held in Julian centuries, and dividing by OneDayJC turns it into days.
        label(P.px(F.t_max), " " + DurationToText(0, F.Bar_Step / OneDayJC), 0x0000FF);
    }
}

} // namespace

namespace {

// The interval bars a figure's background pass worked out, kept for its foreground pass of the same
// paint (the same figure, boundaries, bars and mapping): each reads every bar of the history.
struct PendingIntervalBars
{
    const TTime_Set* Series = nullptr;
    int Count = 0;
    std::vector<std::pair<double, double>> Times;
    TRect ChartRect{};
    double PriceLow = 0, PriceHigh = 0, TimeFrom = 0, TimeTo = 0;
    int TimeUnit = 0;
    std::vector<TIntervalBar> Bars;

    // Compares the inputs the bars were computed from, floating-point values exactly: the smallest
    // scroll, zoom or change in the number of bars forces a new calculation. A figure without a
    // series never fits.
    bool Fits(const TPrimitive& F, const TFigurePaint& P) const
    {
        const TRect& r = P.ChartRect;
        return Series == F.Series && F.Series && Count == F.Series->Count() && Times == F.Line_Times &&
               ChartRect.Left == r.Left && ChartRect.Top == r.Top && ChartRect.Right == r.Right &&
               ChartRect.Bottom == r.Bottom && PriceLow == P.PriceLow && PriceHigh == P.PriceHigh &&
               TimeFrom == P.TimeFrom && TimeTo == P.TimeTo && TimeUnit == P.TimeUnit;
    }
};

// One map per thread, so a pass 1 on another thread finds nothing and computes its own bars. The
// figure's address serves only as a key and is not dereferenced.
std::unordered_map<const TPrimitive*, PendingIntervalBars>& PendingBars()
{
    thread_local std::unordered_map<const TPrimitive*, PendingIntervalBars> pending;
    return pending;
}

// The interval bars of pass 0 (kept for pass 1) or of pass 1 (those pass 0 kept when they fit).
std::vector<TIntervalBar> IntervalBarsOfPass(const TPrimitive& F, const TFigurePaint& P)
{
    auto& pending = PendingBars();
    if (P.Pass == 1) {
        const auto it = pending.find(&F);
        if (it == pending.end()) return PlanetaryIntervalBars(F, P);
        // Has to be evaluated before the erase below, which destroys the entry. The entry goes
        // whether it fits or not, so kept bars serve one foreground pass at most.
        const bool fits = it->second.Fits(F, P);
        std::vector<TIntervalBar> bars = std::move(it->second.Bars);
        pending.erase(it);
        return fits ? bars : PlanetaryIntervalBars(F, P);
    }
    std::vector<TIntervalBar> bars = PlanetaryIntervalBars(F, P);
    // Clearing may also drop bars whose pass 1 is still to come; that costs a second calculation,
    // not a wrong picture.
    if (pending.size() > 256) pending.clear(); // figures whose pass 1 never came
    PendingIntervalBars& kept = pending[&F];
    kept.Series = F.Series;
    kept.Count = F.Series ? F.Series->Count() : 0;
    kept.Times = F.Line_Times;
    kept.ChartRect = P.ChartRect;
    kept.PriceLow = P.PriceLow;
    kept.PriceHigh = P.PriceHigh;
    kept.TimeFrom = P.TimeFrom;
    kept.TimeTo = P.TimeTo;
    kept.TimeUnit = P.TimeUnit;
    kept.Bars = bars;
    return bars;
}

} // namespace

void DrawPlanetaryBars(TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time)
{
    if (F.Cycle_Kind < 100 || F.Cycle_Kind > 103) return;
    const bool anchored = F.Cycle_Kind <= 101;
    // Leaves before the clip is set and before the boundaries are rebuilt, so the figure keeps its
    // earlier Line_Times.
    if (anchored && IsEmptyValue(F.price_min)) return;
    platform::Canvas& c = *P.Canvas;
    // Each exit from here on has to clear this clip again.
    c.SetClipRect({P.ChartRect.Left, P.ChartRect.Top, P.ChartRect.Right, P.ChartRect.Bottom});
    if (P.Pass == 1 && anchored) {
        if (P.EditMode && !F.Locked) {
            if (!IsEmptyValue(F.price_max))
                DrawMarkerBox(c, P.ChartRect, P.px(F.t_max), P.py(F.price_max), Primitive_Metka_Radius,
                              Primitive_Metka_Color, 1, false, true);
            DrawMarkerBox(c, P.ChartRect, P.px(F.t_min), P.py(F.price_min), Primitive_Metka_Radius,
                          Primitive_Metka_Color, 1, false, true);
        }
        DrawBarLabels(F, P, Time != nullptr);
    }
    if (P.Pass == 0) {
        TPlanetaryBoundaries b = PlanetaryBarBoundaries(F, P, Time);
        F.Line_Times = std::move(b.Moments);
        // Bars are formed from neighbouring entries, so order matters: sub-kind 101 produces
        // descending moments when t_max lies before t_min.
        std::stable_sort(F.Line_Times.begin(), F.Line_Times.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        F.Bar_Anchor_Angle = b.AnchorAngle;
        F.Bar_Step = b.Step;
    }
    // Only the background pass fills and only the foreground pass outlines.
    if (P.Pass != 0 && P.Pass != 1) {
        c.ClearClipRect();
        return;
    }
    for (const TIntervalBar& bar : IntervalBarsOfPass(F, P)) {
        const std::int32_t color = bar.Rising ? F.Bar_Color_Plus : F.Bar_Color_Minus;
        if (P.Pass == 0 && F.Bar_FillOut)
            FillRectClipped(c, P.ChartRect, static_cast<platform::TColor>(color), bar.X1, bar.YHigh, bar.X2,
                            bar.YLow);
        if (P.Pass != 1) continue;
        ApplyLineStyle(c, F.Cycle_Line_Style);
        c.MoveTo(bar.X1, bar.YHigh);
        c.LineTo(bar.X2, bar.YHigh);
        c.LineTo(bar.X2, bar.YLow);
        c.LineTo(bar.X1, bar.YLow);
        c.LineTo(bar.X1, bar.YHigh);
        const int w = bar.X2 - bar.X1;
        // Bars up to 4 pixels wide get no ticks. A width of 50 gives plain ticks of 16 pixels, a
        // width of 60 arrows of 20: the open on the left edge, the close ending at the right.
        if (w > 4) {
            Tick(c, bar.X1, bar.YOpen, bar.X1 + w / 3, w > 50);
            Tick(c, bar.X2 - w / 3, bar.YClose, bar.X2, w > 50);
        }
        // Only the interval starting at index 0 is tied to the anchors, by vertical lines from the
        // chart's bottom up to its open and close.
        if (bar.AnchorStart && !F.Locked && anchored) {
            c.MoveTo(P.px(F.t_min), P.ChartRect.Bottom);
            c.LineTo(P.px(F.t_min), bar.YOpen);
            c.MoveTo(P.px(F.t_max), P.ChartRect.Bottom);
            c.LineTo(P.px(F.t_max), bar.YClose);
        }
    }
    c.ClearClipRect();
}

} // namespace qv
