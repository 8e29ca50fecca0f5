/*
 * Writes a forecast into the Weight of the series' bars. BuildPrediction marks bar 0 as
 * unfinished, gives the bars a neutral start, lets AddToPrediction fold in the selected hypotheses
 * one by one and marks bar 0 as ready at the end. The weights in the list's series are the state
 * these steps share, so the marker has to change first and last.
 */
#include "eventcalc/hypotheses/hypothesis_prediction.hpp"

#include "core/base/empty_value.hpp"
#include "core/notify/work_monitor.hpp"
#include "eventcalc/hypotheses/hypothesis_test.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/single_events_list.hpp"

#include <cmath>

namespace qv {

namespace {

void ChangeBar(TBarAstroRecord& Bar, double Ratio, int Algorithm)
{
    // Ratios 2 and 1.5 on one bar give 3 by multiplying and ln 2 + ln 1.5 = 1.0986 = ln 3 by
    // summing. The guard keeps the logarithm of 0, minus infinity, out of the sum.
    if (Algorithm == PredictionMultiply)
        Bar.Weight *= Ratio;
    else if (Algorithm == PredictionSumm && Ratio > 0)
        Bar.Weight += std::log(Ratio);
}

} // namespace

void ClearPredictionMarker(const THypothesisList& List)
{
    if (TFindDynamic* s = List.Series()) s->Bar(0).Weight = -1.0;
}

void AddToPrediction(const THypothesisList& List, const THypothesisItem& Item, TSingleEventsList& WorkList,
                     int Algorithm)
{
    TFindDynamic* series = List.Series();
    if (!series || series->BarCount() <= 0) return;
    TFindDynamic& s = *series;
    const double r = Item.Ratio;
    if (Item.Event._CM == 1) {
        ComputeEventSeries(s, Item.Event, WorkList, nullptr, true, nullptr);
        for (int k = 0; k < WorkList.Count(); ++k) {
            const double t = WorkList.Item(k).Value;
            if (t == EmptyValue) continue;
            const int b = s.ScaleIndexOfT(t);
            // Two occurrences inside one bar change it twice, while the interval branch below
            // touches a bar at most once per hypothesis.
            if (b != -1) ChangeBar(s.Bar(b), r, Algorithm);
        }
    } else if (Item.Event._CM == 0) {
        for (int i = 1; i <= s.BarCount(); ++i)
            if (HypothesisHoldsAtBar(s, Item.Event, i)) ChangeBar(s.Bar(i), r, Algorithm);
    }
}

void BuildPrediction(const THypothesisList& List, int Algorithm, TSingleEventsList& WorkList,
                     const WorkMonitor* Monitor)
{
    TFindDynamic* series = List.Series();
    if (!series) return;
    ClearPredictionMarker(List);
    if (Algorithm == PredictionMultiply) series->FillBarPrediction(1.0);
    if (Algorithm == PredictionSumm) series->FillBarPrediction(0.0);
    const int count = List.Count();
    for (int k = 0; k < count; ++k) {
        // The integer division truncates to whole percent: with 3 hypotheses the first reports 33
        // and so 0.33.
        if (Monitor)
            Monitor->Progress(static_cast<double>(static_cast<long long>(k + 1) * 100 / count) / 100);
        const THypothesisItem& item = List.Item(k);
        if (item.SortSelected) AddToPrediction(List, item, WorkList, Algorithm);
    }
    series->Bar(0).Weight = 1.0;
}

} // namespace qv
