#include "eventcalc/occurrences/event_occurrences.hpp"

#include "core/notify/work_monitor.hpp"
#include "core/text/dms.hpp"
#include "eventcalc/bartable/bar_table.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/definition/price_event_fields.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "prices/events/price_events.hpp"

#include <algorithm>

namespace qv {

BarEvaluation EvaluateAtBar(const TFindDynamic& Series, const TEventDef& Definition, int Bar, double Moment,
                            TSingleEventsList* List, TPrice_Ev_Abstract* PriceEvents,
                            const TChartRecord& Reference, std::optional<double> TzOffset)
{
    BarEvaluation result;
    const int lag = Definition._Lag;
    if (lag < -MaxEventLag || lag > MaxEventLag) return result;
    const int n = Series.TableBars();
    if (Bar - 1 - lag < -BarsBeforeGrid || Bar + 2 - lag > n + BarsAfterGrid) return result;

    const TTime_Set& timeSet = Series.TimeSet;
    const EvaluationContext context{
        Series.Bar(Bar - 1 - lag),
        Series.Bar(Bar - lag),
        Series.Bar(Bar + 1 - lag),
        Series.Bar(Bar + 2 - lag),
        Reference,
        Reference,
        Reference,
        Reference,
        BarLengthDays(Series),
        1.0,
        Moment,
        Reference.T,
        TzOffset ? *TzOffset : timeSet.TimeZone().OffsetAtT(Moment, Series.GetStandardTimeZone()),
        true,
        false,
        DmsToDecimal(timeSet.Latitude),
        DmsToDecimal(timeSet.Longitude),
        PriceEvents};
    SeriesResult r;
    result.Occurs = EvaluateEventSeries(Definition, context, List, r);
    result.Value = r.Count;
    return result;
}

void LocatePriceBar(const TFindDynamic& Series, TPrice_Ev_Abstract& PriceEvents, double T)
{
    int index = -1, second = -1;
    const TTime_Set& timeSet = Series.TimeSet;
    timeSet.LocateTimeSlot(timeSet.BarTimes, index, second, timeSet.BarPeriod, T);
    PriceEvents.BarNumber = index;
    PriceEvents.ReferenceBar = second;
}

void PreparePriceEvents(TPrice_Ev_Abstract& PriceEvents, const TEventDef* Definitions, int Count)
{
    TPrice_Ev_Calculate_Info info;
    for (int k = 0; k < Count; ++k)
        info.AddItem(PriceEventOf(Definitions[k]));
    PriceEvents.PrepareBins(info);
}

void ComputeEventSeries(const TFindDynamic& Series, const TEventDef& Definition, TSingleEventsList& List,
                        const WorkMonitor* ShowProgress, bool ClearFirst, TPrice_Ev_Abstract* PriceEvents,
                        const TChartRecord& Reference)
{
    const int n = Series.BarCount();
    if (n <= 0) return;
    if (ClearFirst) List.Clear();
    const TEventDef definition = Definition; // the caller's record may change while the loop runs
    if (PriceEvents) PreparePriceEvents(*PriceEvents, &definition, 1);
    for (int i = 1; i <= n; ++i) {
        const double T = Series.TOfIndex(i);
        if (PriceEvents) LocatePriceBar(Series, *PriceEvents, T);
        EvaluateAtBar(Series, definition, i, T, &List, PriceEvents, Reference);
        if (ShowProgress) {
            ShowProgress->Progress(static_cast<double>(static_cast<long long>(i) * 100 / n) / 100.0);
            if (ShowProgress->BreakRequested()) return;
        }
    }
}

bool ComputeEventSeriesAt(const TFindDynamic& Series, int Bar, const TEventDef& Definition,
                          TPrice_Ev_Abstract* PriceEvents, const TChartRecord& Reference)
{
    if (IsPlainNumericEvent(Definition)) return true;
    if (Series.BarCount() <= 0) return false;
    const double T = Series.TOfIndex(Bar);
    if (PriceEvents) LocatePriceBar(Series, *PriceEvents, T);
    return EvaluateAtBar(Series, Definition, Bar, T, nullptr, PriceEvents, Reference).Occurs != 0;
}

void CollectEventOccurrences(const TFindDynamic& Series, const TEventsList& Events, int FirstBar, int LastBar,
                             TSingleEventsList& List, const TChartRecord& Reference)
{
    const int first = std::max(FirstBar, 1), last = std::min(LastBar, Series.BarCount());
    for (int i = first; i <= last; ++i) {
        const double T = Series.TOfIndex(i);
        for (int k = 0; k < Events.Count(); ++k)
            EvaluateAtBar(Series, Events.Event(k), i, T, &List, nullptr, Reference);
    }
}

} // namespace qv
