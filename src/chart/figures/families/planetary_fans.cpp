// The planetary fans: the multi-planetary fan (kind 22), one line per body of a set, optionally
// measured from a basis body and repeated at whole fractions of a turn, with a fixed or a free price
// scale; and the planetary fan (kind 24), one body at several harmonics. Each line follows the body's
// angle bar by bar, a degree standing for a fixed amount of price. Foreground pass only, and only
// while the planetary-time object exists.
#include "astro/planetarytime/planetary_metric.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/families/figure_painting.hpp"
#include "core/base/empty_value.hpp"
#include "core/drawing/line_style.hpp"
#include "core/listdrawing/column_polyline.hpp"
#include "core/listdrawing/pixel_mapper.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/figures/figure_helpers.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace qv {

const std::array<double, 11> ScaleSteps{0.000001, 0.00001, 0.0001, 0.001, 0.01, 0.1, 1, 10, 100, 1000, 10000};

double BodyPairAngle(TPlanetary_T& Time, const TTime_Set* Series, int A, int B, int Mode, double T)
{
    const double lon = Series ? DmsToDecimal(Series->Longitude) : 0;
    const double lat = Series ? DmsToDecimal(Series->Latitude) : 0;
    const double a = Time.PairAngle(A, A, lon, lat, T, Mode);
    if (IsEmptyValue(a) || A == B) return a;
    const double b = Time.PairAngle(B, B, lon, lat, T, Mode);
    return IsEmptyValue(b) ? EmptyValue : a - b;
}

namespace {

double ScaleStep(int Index, bool Negate)
{
    const double s = ScaleSteps[static_cast<std::size_t>(std::clamp(Index, 0, 10))];
    return Negate ? -s : s;
}

// The bars that contribute to the lines, with their x values and moments.
struct TFanBars
{
    std::vector<double> X, T;
};

TFanBars ContributingBars(const TPrimitive& F, const TFigurePaint& P, int Align, int Anchor)
{
    TFanBars bars;
    const TOrvuDoubleList& times = F.Series->BarTimes;
    int from = 1, to = times.Count();
    if (P.TimeUnit != 1 && F.Series->BarTimesOrdered()) {
        // Moments in order: only those of the visible range need looking at.
        const std::vector<double>& items = times.Items();
        from = static_cast<int>(std::lower_bound(items.begin() + 1, items.end(), P.TimeFrom) - items.begin());
        to = static_cast<int>(std::upper_bound(items.begin() + from, items.end(), P.TimeTo) - items.begin());
    }
    bars.X.reserve(static_cast<std::size_t>(std::max(0, to - from)));
    bars.T.reserve(static_cast<std::size_t>(std::max(0, to - from)));
    for (int j = from; j < to; ++j) {
        const double t = times.GetItem(j);
        const double x = P.TimeUnit == 1 ? j : t;
        if (IsEmptyValue(t) || x < P.TimeFrom || x > P.TimeTo) continue;
        if (Align != 1) {
            if (Anchor == 2 && (F.t_max == F.t_min || x < F.t_max)) continue;
            if (Anchor == 1 && !((F.t_max > F.t_min && x >= F.t_min) || (F.t_max < F.t_min && x <= F.t_min)))
                continue;
        }
        bars.X.push_back(x);
        bars.T.push_back(t);
    }
    return bars;
}

// The moment of an anchor: on a bar axis that of the nearest whole bar of the series.
double AnchorMoment(const TPrimitive& F, int TimeUnit, double V)
{
    if (TimeUnit != 1) return V;
    const int n = F.Series->Count();
    if (n == 0 || IsEmptyValue(V)) return EmptyValue;
    return std::as_const(*F.Series).Bar(std::clamp(static_cast<int>(std::lround(V)), 1, n))->Time;
}

// Each body's own angle at every contributing bar, evaluated once for all lines.
class TAngleCache
{
public:
    TAngleCache(TPlanetary_T& Time, const TTime_Set* Series, const TFanBars& Bars, int Mode)
        : time_(Time), bars_(Bars), mode_(Mode), lon_(Series ? DmsToDecimal(Series->Longitude) : 0),
          lat_(Series ? DmsToDecimal(Series->Latitude) : 0)
    {
    }
    // BodyPairAngle(Body, Body) at every bar.
    const std::vector<double>& Of(int Body)
    {
        std::vector<double>& v = cache_[static_cast<std::size_t>(Body)];
        if (!done_[static_cast<std::size_t>(Body)]) {
            done_[static_cast<std::size_t>(Body)] = true;
            v.reserve(bars_.T.size());
            for (double t : bars_.T)
                v.push_back(time_.PairAngle(Body, Body, lon_, lat_, t, mode_));
        }
        return v;
    }
    TPlanetary_T& Time() const { return time_; }
    int Mode() const { return mode_; }

private:
    TPlanetary_T& time_;
    const TFanBars& bars_;
    int mode_;
    double lon_, lat_;
    std::array<std::vector<double>, 12> cache_{};
    std::array<bool, 12> done_{};
};

// One line: Body less Basis times Factor from the anchor (AnchorPrice, anchor angle A).
struct TFanLineSpec
{
    int Body = 0, Basis = 0;
    double Factor = 1, A = 0, AnchorPrice = 0, Step = 0, Shift = 0;
    std::int32_t Color = 0;
    int Width = 1;
};

// The bars, the angles at them and the lines of a fan, in drawing order.
struct TFanPlan
{
    TFanBars Bars;
    std::optional<TAngleCache> Cache;
    std::vector<TFanLineSpec> Lines;
};

// The points (contributing bar j, x value, price) of a line in bar order, bars without an angle left out.
template <typename Emit> void ForEachFanPoint(TFanPlan& Plan, const TFanLineSpec& L, Emit&& Out)
{
    const std::vector<double>& a = Plan.Cache->Of(L.Body);
    const std::vector<double>* b = L.Basis != L.Body ? &Plan.Cache->Of(L.Basis) : nullptr;
    const std::vector<double>& x = Plan.Bars.X;
    for (std::size_t j = 0; j < x.size(); ++j) {
        if (IsEmptyValue(a[j]) || (b && IsEmptyValue((*b)[j]))) continue;
        const double aj = L.Factor * (b ? a[j] - (*b)[j] : a[j]);
        Out(j, x[j], L.AnchorPrice + L.Step * (aj - L.A) + L.Shift);
    }
}

void PlanFans(const TPrimitive& F, const TFigurePaint& P, TPlanetary_T& Time, TFanPlan& Plan)
{
    if (!F.Series || F.Series->Count() == 0) return;
    if (F.Kind == TFigureKind::PlanetaryFan) {
        const double s = ScaleStep(F.PlLines1_Scale, F.PlLines1_PlusMinus);
        const int b = F.PlLines1_Obj;
        if (b < 0 || b > 9) return;
        Plan.Bars = ContributingBars(F, P, F.PlLines1_Allign, 2);
        Plan.Cache.emplace(Time, F.Series, Plan.Bars, F.PlLines1_Zod);
        const double anchor =
            BodyPairAngle(Time, F.Series, b, b, F.PlLines1_Zod, AnchorMoment(F, P.TimeUnit, F.t_max));
        if (IsEmptyValue(anchor)) return;
        std::string word;
        std::vector<double> harmonics;
        auto take = [&] {
            double h = 0;
            if (!word.empty() && TextToFloatTry(word, h, 0)) harmonics.push_back(h);
            word.clear();
        };
        for (char ch : F.PlLines1_H) {
            if (ch == ' ' || ch == ',' || ch == ';')
                take();
            else
                word += ch;
        }
        take();
        for (double h : harmonics)
            for (int d = 1; d >= (F.PlLines1_Mirror ? -1 : 1); d -= 2)
                Plan.Lines.push_back({b, b, d * h, d * h * anchor, F.price_max, s, 0, F.Fib_Base_Line.Color,
                                      F.Fib_Base_Line.Thickness});
        return;
    }
    if (F.Kind != TFigureKind::MultiPlanetaryFan) return;
    const bool free = F.PlLines_Kind == 1;
    const int mode = F.PlLines_Zod;
    double s = ScaleStep(F.PlLines_Scale, F.PlLines_PlusMinus);
    const double t1 = AnchorMoment(F, P.TimeUnit, F.t_min), t2 = AnchorMoment(F, P.TimeUnit, F.t_max);
    if (free) {
        const int scale = F.PlLines_ScaleObj;
        const int basis = F.PlLines_BasisObj == -1 ? scale : F.PlLines_BasisObj;
        const double a2 = BodyPairAngle(Time, F.Series, scale, basis, mode, t2);
        const double a1 = BodyPairAngle(Time, F.Series, scale, basis, mode, t1);
        if (IsEmptyValue(a1) || IsEmptyValue(a2) || a1 == a2) return;
        s = (F.price_max - F.price_min) / (a2 - a1);
        if (!std::isfinite(s)) return;
    }
    Plan.Bars = ContributingBars(F, P, F.PlLines_Allign, free ? 1 : 2);
    Plan.Cache.emplace(Time, F.Series, Plan.Bars, mode);
    const double anchorT = free ? t1 : t2, anchorPrice = free ? F.price_min : F.price_max;
    const int h = std::max(1, F.PlLines_H);
    for (int i = 1 - h; i <= h - 1; ++i)
        for (int d = 1; d >= (F.PlLines_Mirror ? -1 : 1); d -= 2)
            for (int b = 0; b <= 9; ++b) {
                if (!F.PlLines_Obj.test(static_cast<std::size_t>(b))) continue;
                const int basis = F.PlLines_BasisObj == -1 ? b : F.PlLines_BasisObj;
                if (basis < 0 || basis > 11) continue;
                const double a = BodyPairAngle(Time, F.Series, b, basis, mode, anchorT);
                if (IsEmptyValue(a)) continue;
                Plan.Lines.push_back({b, basis, static_cast<double>(d), d * a, anchorPrice, s,
                                      s * 360.0 * i / h, F.PlLines_Color[static_cast<std::size_t>(b)],
                                      F.PlLines_Width});
            }
}

} // namespace

std::vector<TFanLine> PlanetaryFanLines(const TPrimitive& F, const TFigurePaint& P, TPlanetary_T& Time)
{
    TFanPlan plan;
    PlanFans(F, P, Time, plan);
    std::vector<TFanLine> lines;
    for (const TFanLineSpec& l : plan.Lines) {
        TFanLine line;
        ForEachFanPoint(plan, l, [&](std::size_t, double X, double Price) {
            line.Points.push_back({X, Price});
        });
        line.Color = l.Color;
        line.Width = l.Width;
        lines.push_back(std::move(line));
    }
    return lines;
}

namespace {

// The bars of a fan by pixel column: each column's bars in a row, and for each body its angle over
// each column as the runs over which it moves one way only. A line's rows follow its angle one way
// (a degree is a fixed amount of price), so within such a run its rows move one way too: the run's
// first and last rows leave a column line as its every bar does.
class TFanColumns
{
public:
    TFanColumns(const TFanBars& Bars, const std::vector<int>& Columns, const TMetricsGrid& Grid)
        : bars_(Bars), grid_(&Grid)
    {
        const std::size_t n = Columns.size();
        for (std::size_t j = 0; j < n; ++j) {
            if (j == 0 || Columns[j] != Columns[j - 1]) {
                if (j > 0) CellsOf(start_.size() - 1, j);
                start_.push_back(j);
                x_.push_back(Columns[j]);
                ascending_.push_back(true);
            } else {
                const double gap = Bars.T[j] - Bars.T[j - 1];
                if (!(gap >= 0))
                    ascending_.back() = false;
                else if (gap > 0 && (minGap_ == 0 || gap < minGap_))
                    minGap_ = gap;
            }
        }
        if (n > 0) CellsOf(start_.size() - 1, n);
        start_.push_back(n);
        cellStart_.push_back(cells_.size());
    }
    std::size_t Count() const { return start_.size() - 1; }
    std::size_t First(std::size_t G) const { return start_[G]; }
    int Column(std::size_t G) const { return x_[G]; }
    std::size_t End(std::size_t G) const { return start_[G + 1]; }
    bool Ascending(std::size_t G) const { return ascending_[G]; }
    // The runs' end angles of a body's record (pairs of first and last angle) of each column, nullptr for
    // a body whose angle is no record's.
    struct TBodyRuns
    {
        std::vector<double> Angles;       // first, last of each run
        std::vector<std::size_t> Offsets; // each column's first run, and the end
    };
    const TBodyRuns* RunsOf(TAngleCache& Cache, int Body)
    {
        auto& slot = runs_[static_cast<std::size_t>(Body)];
        if (!tried_[static_cast<std::size_t>(Body)]) {
            tried_[static_cast<std::size_t>(Body)] = true;
            const TPlanetaryMetric* m = Cache.Time().OwnAngleRecord(Body, Cache.Mode());
            if (m) {
                slot.emplace();
                std::vector<TMetricAngleRun> runs;
                for (std::size_t g = 0; g < Count(); ++g) {
                    slot->Offsets.push_back(slot->Angles.size());
                    if (!ascending_[g]) continue;
                    runs.clear();
                    MetricAngleRuns(*m, Cache.Time().Grid(), bars_.T.data(), start_[g],
                                    cells_.data() + cellStart_[g], cellStart_[g + 1] - cellStart_[g], minGap_,
                                    runs);
                    for (const TMetricAngleRun& r : runs) {
                        slot->Angles.push_back(r.AngleFirst);
                        slot->Angles.push_back(r.AngleLast);
                    }
                }
                slot->Offsets.push_back(slot->Angles.size());
            }
        }
        return slot ? &*slot : nullptr;
    }

private:
    // The grid cells of the bars of column G, which end at End (ascending bars only).
    void CellsOf(std::size_t G, std::size_t End)
    {
        cellStart_.push_back(cells_.size());
        if (ascending_[G] && grid_) MetricGridCells(*grid_, bars_.T.data(), start_[G], End, cells_);
    }

    const TFanBars& bars_;
    const TMetricsGrid* grid_;
    std::vector<TMetricCell> cells_;
    std::vector<std::size_t> cellStart_;
    std::vector<std::size_t> start_;
    std::vector<int> x_;
    std::vector<bool> ascending_;
    double minGap_ = 0;
    std::array<std::optional<TBodyRuns>, 12> runs_{};
    std::array<bool, 12> tried_{};
};

} // namespace

void DrawPlanetaryFans(TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time)
{
    if (P.Pass != 1 || !Time) return;
    platform::Canvas& c = *P.Canvas;
    c.SetClipRect({P.ChartRect.Left, P.ChartRect.Top, P.ChartRect.Right, P.ChartRect.Bottom});
    if (F.Kind == TFigureKind::PlanetaryFan) ApplyLineStyle(c, F.Fib_Base_Line);
    TFanPlan plan;
    PlanFans(F, P, *Time, plan);
    // The pixel column of each bar, the same for every line.
    const listdrawing_detail::PixelMapper toX(P.ChartRect.Left, P.ChartRect.Right, P.TimeFrom, P.TimeTo);
    const listdrawing_detail::PixelMapper toY(P.ChartRect.Bottom, P.ChartRect.Top, P.PriceLow, P.PriceHigh);
    std::vector<int> columns;
    if (!plan.Lines.empty()) {
        columns.reserve(plan.Bars.X.size());
        for (double x : plan.Bars.X)
            columns.push_back(toX(x));
    }
    std::optional<TFanColumns> byColumn;
    for (const TFanLineSpec& line : plan.Lines) {
        c.pen.Color = static_cast<platform::TColor>(line.Color);
        c.pen.Width = line.Width;
        const bool plain = c.pen.Width <= 1 && c.pen.Style == platform::PenStyle::Solid &&
                           c.pen.Mode == platform::PenMode::Copy;
        // A line over many bars a column: with a plain pen the points of one pixel column merge into
        // one run, the same pixels as segment by segment. A repeated pixel adds no point.
        std::optional<listdrawing_detail::ColumnPolyline> poly;
        if (plain) poly.emplace(c);
        bool first = true;
        int lastX = 0, lastY = 0;
        auto point = [&](int X, int Y) {
            if (!first && X == lastX && Y == lastY) return;
            if (poly)
                poly->Point(X, Y);
            else if (first)
                c.MoveTo(X, Y);
            else
                c.LineTo(X, Y);
            first = false;
            lastX = X;
            lastY = Y;
        };
        auto rowOf = [&](double A) {
            return toY(line.AnchorPrice + line.Step * (line.Factor * A - line.A) + line.Shift);
        };
        const TFanColumns::TBodyRuns* runs = nullptr;
        if (plain && line.Basis == line.Body) {
            if (!byColumn) byColumn.emplace(plan.Bars, columns, Time->Grid());
            runs = byColumn->RunsOf(*plan.Cache, line.Body);
        }
        if (!runs) {
            ForEachFanPoint(plan, line,
                            [&](std::size_t J, double, double Price) { point(columns[J], toY(Price)); });
            continue;
        }
        // Column by column from the ends of the body's runs; a column whose bars are not in time order
        // bar by bar.
        for (std::size_t g = 0; g < byColumn->Count(); ++g) {
            const int x = byColumn->Column(g);
            if (!byColumn->Ascending(g)) {
                const std::vector<double>& a = plan.Cache->Of(line.Body);
                for (std::size_t j = byColumn->First(g); j < byColumn->End(g); ++j)
                    if (!IsEmptyValue(a[j])) point(x, rowOf(a[j]));
                continue;
            }
            for (std::size_t k = runs->Offsets[g]; k < runs->Offsets[g + 1]; ++k)
                point(x, rowOf(runs->Angles[k]));
        }
    }
    if (P.EditMode && !F.Locked) {
        auto handle = [&](double T, double Price) {
            if (!IsEmptyValue(Price))
                DrawMarkerBox(c, P.ChartRect, P.px(T), P.py(Price), Primitive_Metka_Radius,
                              Primitive_Metka_Color, 1, false, true);
        };
        handle(F.t_max, F.price_max);
        if (F.PlLines_Kind == 1) handle(F.t_min, F.price_min);
    }
    c.ClearClipRect();
}

void DrawPlanetaryFanFigure(TPrimitive& F, const TFigurePaint& P)
{
    DrawPlanetaryFans(F, P, P.Pass == 1 ? PlanetaryTimeOfFigures() : nullptr);
}

} // namespace qv
