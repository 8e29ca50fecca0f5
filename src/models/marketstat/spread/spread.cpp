/*
 * Relates the closes of two histories to their own running averages and cuts the resulting curve
 * into runs that can be drawn. CalcSpread carries both averages through one pass over the loaded
 * bars. SpreadVisibleRuns reads its SpreadValues by the same bar numbers, so it needs the same
 * loaded history.
 */
#include "models/marketstat/spread/spread.hpp"

#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>

namespace qv {

namespace {

constexpr int CloseSlot = 3;

} // namespace

double SpreadAlpha(int N)
{
    // N = 15 gives 2 / 16 = 0.125 as the weight of the newest close.
    return 2.0 / (N + 1.0);
}

TSpreadCurve CalcSpread(const TTime_Set& Loaded, const TTime_Set& Second, int N)
{
    TSpreadCurve c;
    const int count = Loaded.Count();
    c.ClosePairs.resize(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i)
        c.ClosePairs[static_cast<std::size_t>(i)].Tag = i;
    c.SpreadValues.push_back(EmptyValue);
    if (Second.Count() == 0) return c;
    const double alpha = SpreadAlpha(N);
    const double first = Second.Bar(1)->Time;
    const double last = Second.Bar(Second.Count())->Time;
    const double end = last + std::max(Second.BarPeriod, 0.0);
    // The test against last matters when the bar period is 0: end then equals last, and T < end
    // alone would shut out the last bar's own moment.
    const auto inSpan = [&](double T) { return T >= first && (T < end || T == last); };
    double e1 = EmptyValue, e2 = EmptyValue;
    c.SpreadValues.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        const TSingle_Time_Set* bar = Loaded.Bar(i);
        const double c1 = bar->Close();
        const double c2 = inSpan(bar->Time) ? Second.ValueAtTime(CloseSlot, 1, bar->Time) : EmptyValue;
        // The empty entry keeps indexes equal to bar numbers, and neither average moves, so both
        // cover the same bars.
        if (IsEmptyValue(c1) || IsEmptyValue(c2)) {
            c.SpreadValues.push_back(EmptyValue);
            continue;
        }
        e1 = IsEmptyValue(e1) ? c1 : (1 - alpha) * e1 + alpha * c1;
        e2 = IsEmptyValue(e2) ? c2 : (1 - alpha) * e2 + alpha * c2;
        // This is c1 / e1 - c2 / e2 over a common denominator: closes 110 and 50 with averages 100
        // and 50 give 500 / 5000 = 0.1.
        c.SpreadValues.push_back((c1 * e2 - c2 * e1) / (e1 * e2));
        c.ClosePairs[static_cast<std::size_t>(i)].X = c1;
        c.ClosePairs[static_cast<std::size_t>(i)].Y = c2;
    }
    return c;
}

TSpreadRuns SpreadVisibleRuns(const std::vector<double>& SpreadValues, const TTime_Set& Loaded, bool BarAxis,
                              double Left, double Right)
{
    TSpreadRuns r;
    bool penDown = false;
    for (int i = 0; i < static_cast<int>(SpreadValues.size()); ++i) {
        const double v = SpreadValues[static_cast<std::size_t>(i)];
        const TSingle_Time_Set* bar = Loaded.Bar(i);
        const double h = BarAxis ? static_cast<double>(i) : (bar ? bar->Time : EmptyValue);
        const bool visible =
            !IsEmptyValue(v) && !IsEmptyValue(h) && (BarAxis || bar) && h >= Left && h <= Right;
        if (!visible) {
            penDown = false;
            continue;
        }
        // A run is opened only once a visible point exists, so no run is ever empty.
        if (!penDown) r.Runs.emplace_back();
        r.Runs.back().push_back({h, v});
        r.Min = std::min(r.Min, v);
        r.Max = std::max(r.Max, v);
        penDown = true;
    }
    return r;
}

} // namespace qv
