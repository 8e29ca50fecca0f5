/*
 * Counts how often events fall into the marked intervals of a series and compares that share with
 * the one expected by chance. TestHypotheses spreads the items over parallel parts or runs them in
 * turn, TestHypothesis counts one item's total and inside hits, and SetHypothesisFigures turns the
 * counts into the stored figures. The marked and price bar counts come from the caller, so they
 * are not recounted for each item.
 */
#include "eventcalc/hypotheses/hypothesis_test.hpp"

#include "core/base/empty_value.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/single_events_list.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

int MarkedBarCount(const TFindDynamic& Series)
{
    int m = 0;
    for (int i = 1; i <= Series.BarCount(); ++i)
        if (Series.IsInIntervals(i)) ++m;
    return m;
}

int PriceBarCount(const TFindDynamic& Series)
{
    const double last = Series.TimeSet.LastTime;
    if (last == EmptyValue) return 0;
    // ScaleIndexOfT answers -1 for a moment off the grid; the maximum turns that into the same 0
    // as a missing price history.
    return std::max(Series.ScaleIndexOfT(last), 0);
}

bool HypothesisHoldsAtBar(const TFindDynamic& Series, const TEventDef& Event, int i)
{
    return EvaluateAtBar(Series, Event, i, Series.TOfIndex(i), nullptr, nullptr, ChartRecords[0], 0.0)
               .Occurs != 0;
}

namespace {

// HypothesisHoldsAtBar with the settings and the place read once for the pass.
bool HoldsAtBar(const TFindDynamic& Series, const TEventDef& Event, int i, const EventSettings& Settings,
                const EvaluationPlace& Place)
{
    return EvaluateAtBar(Series, Event, i, Series.TOfIndex(i), nullptr, nullptr, ChartRecords[0], 0.0,
                         &Settings, &Place)
               .Occurs != 0;
}

} // namespace

void SetHypothesisFigures(THypothesisItem& Item, int Total, int Inside, int MarkedBars, int PriceBars)
{
    Item.Total = Total;
    Item.Inside = Inside;
    Item.Flags = 0;
    // A price bar count of 0 would divide by zero: no expected share, as with no marked bars.
    const double f = PriceBars > 0 ? static_cast<double>(MarkedBars) / PriceBars : 0.0;
    // With 200 marked of 1000 price bars f is 0.2; 150 inside of 500 is a share of 0.3 and a Ratio
    // of 1.5. Expected is then 100 and Band 1.5 * 10 / 500 / 0.2 = 0.15, so 1.5 lies above 1.15
    // and, with 150 above 120, the item is significant.
    Item.Ratio = MarkedBars != 0 && Total != 0 && f != 0 ? (static_cast<double>(Inside) / Total) / f : 1.0;
    Item.Expected = static_cast<std::int32_t>(std::nearbyint(f * Total));
    // This has to come before the significance test below, which would otherwise see 0 as far
    // under the band.
    if (Item.Ratio == 0) Item.Ratio = 1.0;
    Item.Band = Total != 0 && f != 0 ? 1.5 * std::sqrt(static_cast<double>(Item.Expected)) / Total / f : 0.0;
    if ((Item.Ratio > 1 + Item.Band || Item.Ratio < 1 - Item.Band) && Inside > 120)
        Item.Flags |= HypothesisSignificant;
    // The special share is never lower than 0.75, however small f is; if 0.9 of the bars are
    // marked, the event needs a share of 0.9.
    const double q = std::max(f, 0.75);
    if (Total > 0 && static_cast<double>(Inside) / Total >= q && Inside > 3) Item.Flags |= HypothesisSpecial;
}

void TestHypothesis(const THypothesisList& List, THypothesisItem& Item, int MarkedBars, int PriceBars,
                    TSingleEventsList& WorkList, int BarLimit, int Parts)
{
    int total = 0, inside = 0;
    const TFindDynamic* series = List.Series();
    const TEventDef event = Item.Event;
    if (series && series->BarCount() > 0) {
        const TFindDynamic& s = *series;
        const int limit = std::min(BarLimit, s.BarCount());
        if (event._CM == 0) {
            // Settings and place are read once here because the loop may run over many thousands
            // of bars.
            const EventSettings settings = ProgramEventSettings();
            const EvaluationPlace place = SeriesPlace(s);
            for (int i = 1; i <= limit; ++i)
                if (HoldsAtBar(s, event, i, settings, place)) {
                    ++total;
                    if (s.IsInIntervals(i)) ++inside;
                }
        } else if (event._CM == 1 && limit >= 1) {
            ComputeEventSeries(s, event, WorkList, nullptr, true, nullptr, ChartRecords[0], Parts);
            // The occurrences were computed over the whole grid, so those after bar `limit` have
            // to be dropped here by their moment.
            const double lastT = s.TOfIndex(limit);
            for (int k = 0; k < WorkList.Count(); ++k) {
                const double t = WorkList.Item(k).Value;
                if (t == EmptyValue || t > lastT) continue;
                ++total;
                if (s.IsTInIntervals(t)) ++inside;
            }
        }
    }
    SetHypothesisFigures(Item, total, inside, MarkedBars, PriceBars);
}

void TestHypotheses(THypothesisList& List, int First, int Last, int MarkedBars, int PriceBars, int BarLimit,
                    int Parts)
{
    // Clamping lets a caller pass a range that reaches beyond the list; an empty list gives Last
    // -1 and returns at once.
    First = std::max(First, 0);
    Last = std::min(Last, List.Count() - 1);
    if (Last < First) return;
    bool inParts = true;
    // One event that cannot be evaluated side by side puts the whole range on one thread, not just
    // its own item.
    for (int k = First; k <= Last; ++k)
        inParts = inParts && EvaluatesInParts(List.Item(k).Event);
    const int parts = inParts ? (Parts > 0 ? Parts : ParallelPartsAvailable()) : 1;
    if (parts <= 1) {
        TSingleEventsList work;
        for (int k = First; k <= Last; ++k)
            TestHypothesis(List, List.Item(k), MarkedBars, PriceBars, work, BarLimit, 1);
        return;
    }
    PrepareEvaluationPass();
    // Each part takes the next item left; an item writes only its own figures and has a work list of
    // its own.
    RunItemsInParts(Last - First + 1, parts, [&](int Item) {
        TSingleEventsList work;
        TestHypothesis(List, List.Item(First + Item), MarkedBars, PriceBars, work, BarLimit, 1);
    });
}

} // namespace qv
