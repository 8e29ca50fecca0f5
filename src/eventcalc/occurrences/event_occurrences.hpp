#pragma once
// Event occurrences over the bar table: the event evaluator run bar by bar on the computed table of
// the astro series object, collecting the occurrences of one event or of every event of a list, or
// answering whether an event occurs at one bar.
//
// The bar evaluation of bar i for a definition with lag L reads the records of bars i-1-L .. i+2-L.
// The table spans bars -100 .. N + 102, so lags -100 .. 100 are read inside it for every bar 1..N;
// the evaluation refuses any other lag (and any bar whose records would lie outside the table): no
// value and no occurrence. The reference chart of every evaluation is the program's chart record 0
// unless the caller passes another.
#include "core/chart/chart_record.hpp"
#include "core/chart/chart_records.hpp"
#include "events/definition/event_def.hpp"

#include <optional>

namespace qv {

class TFindDynamic;
class TSingleEventsList;
class TEventsList;
class TPrice_Ev_Abstract;
class TPrice_Ev_TTime_Set;
struct WorkMonitor;

inline constexpr int MaxEventLag = 100; // the largest lag, in bars, either way

// What one bar evaluation gives: whether the event occurs (the evaluator's count of requests that
// held) and the event's value at the bar.
struct BarEvaluation
{
    int Occurs = 0;
    long double Value = 0;
};

// The evaluation of Definition at bar Bar of Series with the reference chart; Moment is the moment
// handed on as the bar's (TOfIndex of Bar, or another bar's for the formula series). Occurrences go
// to List when given. A lag outside -100..100, or records outside the table, give no evaluation.
// The time-zone offset is the price series' at the moment unless the caller gives one.
BarEvaluation EvaluateAtBar(const TFindDynamic& Series, const TEventDef& Definition, int Bar, double Moment,
                            TSingleEventsList* List, TPrice_Ev_Abstract* PriceEvents,
                            const TChartRecord& Reference = ChartRecords[0],
                            std::optional<double> TzOffset = std::nullopt);

// Positions the price-event source at the price bar that holds the moment (-1 when none holds it).
void LocatePriceBar(const TFindDynamic& Series, TPrice_Ev_Abstract& PriceEvents, double T);
// Hands the price parts of the definitions to the source's preparation (its bin tables).
void PreparePriceEvents(TPrice_Ev_Abstract& PriceEvents, const TEventDef* Definitions, int Count);

// The occurrences of one event over bars 1..N into List (emptied first with ClearFirst). With a
// monitor (the progress window) it hears Trunc(i x 100 / N) per cent after each bar and may break the
// loop, which keeps the occurrences found so far. With PriceEvents the source is prepared for the
// definition and positioned at each bar's price bar. Nothing happens without bars.
void ComputeEventSeries(const TFindDynamic& Series, const TEventDef& Definition, TSingleEventsList& List,
                        const WorkMonitor* ShowProgress, bool ClearFirst, TPrice_Ev_Abstract* PriceEvents,
                        const TChartRecord& Reference = ChartRecords[0]);

// True when the event occurs at the bar: always for a plain numeric event (kind 30, subtype 0),
// otherwise by the bar evaluation without a list (the price source, when given, positioned at the
// bar's price bar).
bool ComputeEventSeriesAt(const TFindDynamic& Series, int Bar, const TEventDef& Definition,
                          TPrice_Ev_Abstract* PriceEvents, const TChartRecord& Reference = ChartRecords[0]);

// The occurrences of every event of Events at every bar of FirstBar..LastBar that lies in 1..N, by
// bar and inside a bar in list order, appended to List (nothing is cleared) without price events.
void CollectEventOccurrences(const TFindDynamic& Series, const TEventsList& Events, int FirstBar, int LastBar,
                             TSingleEventsList& List, const TChartRecord& Reference = ChartRecords[0]);

} // namespace qv
