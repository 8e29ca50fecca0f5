/*
 * Links a term's per-bar arrays with its distribution on both sides of the training: bars become
 * weighted points before it, and afterwards the distribution is looked up bar by bar to give the
 * curve. The arrays are indexed from 1 and must share the bar grid of the series. An empty term
 * value stays a gap in both directions.
 */
#include "models/composite/term_training.hpp"

#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/composite_values.hpp"

#include <algorithm>

namespace qv {

std::vector<TDistribution::SmoothedPoint>
CollectTrainingPoints(const TDArray& Target, const TDArray& Astro, const TFindDynamic& Series,
                      const TrainingWindow& Window, const std::function<bool(int)>& Accept,
                      const std::function<void(int, double, double, double)>& OnBar)
{
    const int extra = EmphasisAdditionsOf(Window.Emphasis);
    // The empty marker is passed on unscaled, so that the test in the loop still recognises it.
    const double lastCycle = IsEmptyValue(Window.PeriodDays) ? EmptyValue : Window.PeriodDays * OneDayT;
    std::vector<TDistribution::SmoothedPoint> points;
    points.reserve(static_cast<std::size_t>(std::max(Window.LBCBar, 0)));
    for (int i = 1; i <= Window.LBCBar; ++i) {
        const double x = Target.GetValue(i);
        const double v = Astro.GetValue(i);
        if (IsEmptyValue(x) || IsEmptyValue(v)) continue;
        if (Accept && !Accept(i)) continue;
        const double t = Series.TOfIndex(i);
        if (i >= Window.FirstBar) {
            // The comparison is strict: with a 30-day period and extra = 2, a bar 29 days before
            // the LBC gets weight 3, one 31 days before it weight 1.
            const bool last = extra > 0 && (IsEmptyValue(lastCycle) || Window.LBC - t < lastCycle);
            points.push_back({v, x, last ? 1 + extra : 1});
        }
        if (OnBar) OnBar(i, v, x, t);
    }
    return points;
}

void ReadTermCurve(const TDistribution& Distribution, const TDArray& Astro, const TOrvuDoubleList* Mask,
                   int N, TDArray& Curve)
{
    Curve.Fill(EmptyValue);
    const int n = std::min(N, Curve.Hi);
    for (int i = 1; i <= n; ++i) {
        const double v = Astro.GetValue(i);
        if (!IsEmptyValue(v)) Curve.SetValue(i, Distribution.ValueAt(Mask, v));
    }
}

void FillEmptyBins(TDistribution& D)
{
    const int last = D.ResultCount;
    std::vector<int> full;
    // The non-empty bins are listed before anything is written, so a filled bin never serves as a
    // neighbour. With 10 in bin 2 and 40 in bin 5, bins 0 and 1 become 10, bins 3 and 4 become 20
    // and 30.
    for (int r = 0; r <= last; ++r)
        if (!IsEmptyValue(D.Result[static_cast<std::size_t>(r)])) full.push_back(r);
    if (full.empty()) return;
    auto& res = D.Result;
    for (int r = 0; r < full.front(); ++r)
        res[static_cast<std::size_t>(r)] = res[static_cast<std::size_t>(full.front())];
    for (int r = full.back() + 1; r <= last; ++r)
        res[static_cast<std::size_t>(r)] = res[static_cast<std::size_t>(full.back())];
    for (std::size_t k = 1; k < full.size(); ++k) {
        const int a = full[k - 1], b = full[k];
        const double va = res[static_cast<std::size_t>(a)], vb = res[static_cast<std::size_t>(b)];
        for (int r = a + 1; r < b; ++r)
            res[static_cast<std::size_t>(r)] = va + (vb - va) * (r - a) / (b - a);
    }
}

} // namespace qv
