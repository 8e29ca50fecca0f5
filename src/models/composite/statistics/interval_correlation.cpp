/*
 * Measures how well a term curve follows a price oscillator over one sample interval and prepares
 * the caption for it. CalcIntervalCorrelation gets the bars from SampleIntervalBars, calculates
 * the oscillator on the price bars, pairs both by time and leaves the decision on showing the
 * value to ShowIntervalCorrelation. The descriptor comes from the caller, who can build it with
 * CorrelationDescriptor.
 */
#include "models/composite/statistics/interval_correlation.hpp"

#include "core/lists/pair_lists.hpp"
#include "core/text/number_text.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

// Neighbouring intervals share their border bar: with LBC 100, test border 150 and N 200, B is
// 100..150 and C is 150..200. An unknown item gives 1..0, an empty range over which the loops do
// not run.
SampleBars SampleIntervalBars(int Item, int LBCBar, int TestBorderBar, int N)
{
    switch (Item) {
    case 0:
        return {1, LBCBar};
    case 1:
        return {LBCBar, TestBorderBar};
    case 2:
        return {1, TestBorderBar};
    case 3:
        return {TestBorderBar, N};
    case 4:
        return {LBCBar, N};
    default:
        return {1, 0};
    }
}

std::string SampleIntervalName(int Item)
{
    // The order must match the cases of SampleIntervalBars.
    static const char* const names[] = {"A", "B", "A+B", "C", "B+C"};
    return Item >= 0 && Item < 5 ? names[Item] : "";
}

TIndicatorDescriptor CorrelationDescriptor(bool IndexItself, const TIndicatorDescriptor& TargetIndicator,
                                           std::int32_t TrendWindow)
{
    if (IndexItself) return TargetIndicator;
    TIndicatorDescriptor d;
    d.Kind = 3;
    d.RpoWin1 = 1;
    d.RpoWin2 = TrendWindow;
    d.RpoWin3 = TrendWindow;
    d.RpoMethod = 1;
    d.RpoField = 3;
    return d;
}

void ShowIntervalCorrelation(IntervalCorrelationResult& r, int Item, double CyclesInTraining)
{
    // At least 16 pairs are needed. Positive is set only when the value is shown, so read it only
    // together with Shown.
    r.Shown = !IsEmptyValue(r.Value) && r.Pairs > MinCorrelationPoints && CyclesInTraining > 2.0;
    if (r.Shown) {
        r.Positive = r.Value > 0;
        r.Caption = "Correlation=" + FloatToFixedText(7, 4, r.Value);
    } else {
        r.Caption = "not enough info. (" + SampleIntervalName(Item) + " interval)";
    }
}

IntervalCorrelationResult CalcIntervalCorrelation(TFindDynamic& Series, const TDArray& TermCurve,
                                                  const TDArray& TargetSeries,
                                                  const TIndicatorDescriptor& Descriptor, int Item,
                                                  int LBCBar, int TestBorderBar, double CyclesInTraining)
{
    IntervalCorrelationResult r;
    const int n = Series.TableBars();
    const SampleBars bars = SampleIntervalBars(Item, LBCBar, TestBorderBar, n);
    TTime_Set& prices = Series.TimeSet;
    TOrvuDoubleAndDoubleList pairs;
    const int count = prices.Count();
    if (count > 0 && bars.First <= bars.Last) {
        TTempArray target(count + 1);
        target.Fill(EmptyValue);
        CalcIndicator(prices, Descriptor, &target);
        const double limit = 3 * prices.BarPeriod;
        for (int i = bars.First; i <= bars.Last; ++i) {
            const double t = Series.TOfIndex(i);
            const int k = prices.IndexOfTime(0, t);
            const TSingle_Time_Set* bar = prices.Bar(k);
            // The price bar found may lie far away where prices are missing. With a bar period of
            // 1, a distance of 3 or more drops the bar.
            if (!bar || !(std::fabs(bar->Time - t) < limit)) continue;
            // A bar outside the curve still gives a pair with an empty side, which counts in
            // Pairs.
            const double x = i >= TermCurve.Lo && i <= TermCurve.Hi ? TermCurve.GetValue(i) : EmptyValue;
            const double y = k <= target.Count() ? target[k] : EmptyValue;
            pairs.Add(x, y, 0);
            ++r.Pairs;
        }
    }
    r.Value = pairs.Correlation(0);
    ShowIntervalCorrelation(r, Item, CyclesInTraining);
    int targets = 0;
    // Counted on the target series alone, independent of the price pairs; the result does not
    // influence Shown.
    for (int i = std::max(bars.First, TargetSeries.Lo); i <= bars.Last && i <= TargetSeries.Hi; ++i)
        if (!IsEmptyValue(TargetSeries.GetValue(i))) ++targets;
    r.EnoughTargetPoints = targets > MinCorrelationPoints;
    return r;
}

} // namespace qv
