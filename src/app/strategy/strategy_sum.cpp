/*
 * Builds equally weighted rows from the strategy table's curves, adds them bar by bar, and
 * computes which range of bars is displayed. The rows hold borrowed element pointers, so the
 * table's elements must outlive them. The view functions are pure: they return a new range, or the
 * old one when the request is too narrow.
 */
#include "app/strategy/strategy_sum.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"

#include <algorithm>

namespace qv {

int SummableCurveCount(const TStrategyTable& Table)
{
    int m = 0;
    for (int slot = 1; slot <= StrategySlotCount; ++slot)
        if (const TStrategyElement* e = Table.Element(slot); e && e->IsSummableCurve()) ++m;
    return m;
}

std::vector<TSumRow> StrategySumRows(const TStrategyTable& Table)
{
    std::vector<TSumRow> rows;
    // Counted first because the weight depends on the total: four curves get 0.25 each. The early
    // return also avoids dividing by zero.
    const int m = SummableCurveCount(Table);
    if (m == 0) return rows;
    for (int slot = StrategySlotCount; slot >= 1; --slot)
        if (const TStrategyElement* e = Table.Element(slot); e && e->IsSummableCurve())
            rows.push_back({e, 1.0 / m, true});
    return rows;
}

void ComputeStrategySum(const std::vector<TSumRow>& Rows, int N, TDArray& Sum)
{
    Sum = TDArray(1, N);
    Sum.Fill(EmptyValue);
    for (const TSumRow& row : Rows) {
        if (!row.Element) continue;
        // An unticked row still takes part with weight 0, so it adds nothing but can blank a bar.
        const double w = row.Ticked ? row.Weight : 0.0;
        for (int i = 1; i <= N; ++i) {
            const double v = row.Element->ValueAtBar(i);
            if (IsEmptyValue(v)) continue;
            const double s = Sum.GetValue(i);
            Sum.SetValue(i, IsEmptyValue(s) ? v * w : s + v * w);
        }
    }
    // The first pass skips missing values and may leave a partial sum. With values 2 and empty at
    // one bar, it holds 2 times the weight until this pass empties it.
    for (const TSumRow& row : Rows) {
        if (!row.Element) continue;
        for (int i = 1; i <= N; ++i)
            if (IsEmptyValue(row.Element->ValueAtBar(i))) Sum.SetValue(i, EmptyValue);
    }
}

TBarView StepBarView(TBarView View, TBarViewStep Step, int N)
{
    if (Step == TBarViewStep::All) return {1, N};
    const int d = View.Last - View.First;
    // For view 1..101 the step is 6, so Widen gives -5..107, clamped to 1..107 when N is 200. At a
    // difference of 8 or less the step is 0 and Narrow changes nothing.
    const int k = static_cast<int>(Round(d * 0.06));
    int first = View.First, last = View.Last;
    switch (Step) {
    case TBarViewStep::Widen:
        first -= k == 0 ? 1 : k;
        last += k == 0 ? 1 : k;
        break;
    case TBarViewStep::Narrow:
        first += k;
        last -= k;
        break;
    case TBarViewStep::Later:
        first += std::max(k, 1);
        last += std::max(k, 1);
        break;
    case TBarViewStep::Earlier:
        first -= std::max(k, 1);
        last -= std::max(k, 1);
        break;
    case TBarViewStep::All:
        break;
    }
    // Each bound is clamped on its own, so moving past an end shortens the view: 48..98 moved
    // later with N 100 becomes 51..100.
    first = std::max(first, 1);
    last = std::min(last, N);
    if (last - first < 5) return View;
    return {first, last};
}

TBarView DragBarView(TBarView View, int X1, int X2, int Left, int Right, int N)
{
    if (Right <= Left) return View;
    // Linear from pixels to bars: with view 11..111 over pixels 100..300, pixel 150 gives bar 36.
    // Pixels outside the area extrapolate and are clamped below.
    auto bar = [&](int X) {
        return static_cast<int>(
            Round(View.First + static_cast<double>(X - Left) * (View.Last - View.First) / (Right - Left)));
    };
    int a = bar(X1), b = bar(X2);
    if (a > b) std::swap(a, b);
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires, when N is 0.
    a = std::clamp(a, 1, std::max(N, 1));
    b = std::clamp(b, 1, std::max(N, 1));
    if (b - a < 2) return View;
    return {a, b};
}

double BarViewMoment(double FirstT, double LastT, int B, int N)
{
    // Avoids a zero divisor for a single bar. Otherwise bar 2 of 5 lies a quarter of the way along
    // the span.
    if (N <= 1) return FirstT;
    return FirstT + (LastT - FirstT) * (B - 1) / (N - 1);
}

} // namespace qv
