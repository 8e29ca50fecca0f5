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
//
// A pass over the bars is split into parts (core/parallel): each part owns a run of consecutive bars,
// its own lists and its own position of the price source, and the parts' results are joined in bar
// order, so that the result is that of one part whatever their number. The monitor is heard on the
// calling thread only; a break ends every part after its bar and keeps the results of the bars from
// the first up to the first one not computed, as the one-part pass keeps those before its break.
#include "core/chart/chart_record.hpp"
#include "core/chart/chart_records.hpp"
#include "eventcalc/frame/event_settings.hpp"
#include "events/definition/event_def.hpp"
#include "prices/events/price_events.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace qv {

class TFindDynamic;
class TSingleEventsList;
class TEventsList;
class TPrice_Ev_Abstract;
class TPrice_Ev_TTime_Set;
struct WorkMonitor;

inline constexpr int MaxEventLag = 100; // the largest lag, in bars, either way

// What one bar evaluation gives: whether the event occurs (the evaluator's count of requests that
// held), the event's value at the bar and the hits' summed Aux1 and Aux2 (Aux2 the signed distance
// from exactness of the kinds with an orb).
struct BarEvaluation
{
    int Occurs = 0;
    long double Value = 0;
    long double SumAux1 = 0;
    long double SumAux2 = 0;
};

// The place of the series' price history in decimal degrees (its D.MMSS latitude and longitude
// converted), which a pass converts once and hands to every evaluation.
struct EvaluationPlace
{
    double Latitude = 0;
    double Longitude = 0;
};
EvaluationPlace SeriesPlace(const TFindDynamic& Series);

// The evaluation of Definition at bar Bar of Series with the reference chart; Moment is the moment
// handed on as the bar's (TOfIndex of Bar, or another bar's for the formula series). Occurrences go
// to List when given. A lag outside -100..100, or records outside the table, give no evaluation.
// The time-zone offset is the price series' at the moment unless the caller gives one; the settings
// the kinds read are Settings (the passes below read them once when they start), else the stored ones;
// the place is Place (the passes convert it once), else the series' converted at the call.
BarEvaluation EvaluateAtBar(const TFindDynamic& Series, const TEventDef& Definition, int Bar, double Moment,
                            TSingleEventsList* List, TPrice_Ev_Abstract* PriceEvents,
                            const TChartRecord& Reference = ChartRecords[0],
                            std::optional<double> TzOffset = std::nullopt,
                            const EventSettings* Settings = nullptr, const EvaluationPlace* Place = nullptr);

// Whether the evaluations of a definition may run side by side: every kind but the chart-kind aspects
// (kind 46), whose requests compute the program's chart kinds into their work charts. A pass over a
// definition that may not, or over a list that holds one, runs in one part.
bool EvaluatesInParts(const TEventDef& Definition);

// The runs of a pass over bars First..Last in Parts parts: Parts runs of consecutive bars (Parts above
// 0), or when Parts is 0 a few for every thread the parallel parts have; never more runs than bars.
struct BarRun
{
    int First = 0;
    int Last = -1;
    int Done = 0; // bars of the run computed, from its first
};
std::vector<BarRun> BarRuns(int First, int Last, int Parts);

// Computes the runs side by side: Bar(Run, i, Before, Stop) for the bars of each run in order (Run its
// index in Runs), which answers whether bar i is done; Stop set ends the pass. Each run's Done tells
// how far it came. One run is computed on the calling thread bar after bar, Before the bars done
// before bar i, so that Bar itself may hear the monitor. More runs are computed in waves of bars of
// every run (core/parallel), a few waves a second, Before -1; after each wave Report(Done), on the
// calling thread, hears the bars done and answers whether the pass stops. A part of a wave never waits for
// the monitor, and the monitor is always heard on the calling thread.
using BarStep = std::function<bool(int Run, int Bar, long long Before, bool& Stop)>;
void RunBarRuns(std::vector<BarRun>& Runs, const BarStep& Bar,
                const std::function<bool(long long Done)>& Report = nullptr);

// The bars the runs computed before the first one missing: the last bar of that unbroken stretch
// (Runs' first bar - 1 when none).
int LastBarOfRuns(const std::vector<BarRun>& Runs);

// What the evaluations of a pass read lazily, loaded before it on the calling thread (the program's
// planetary-time records, which may open a progress window), so that the parts only read.
void PrepareEvaluationPass();

// The price source as a part of a pass sees it: the owner's source, prepared by the owner, with a
// position of the part's own.
class TPartPriceEvents final : public TPrice_Ev_Abstract
{
public:
    explicit TPartPriceEvents(const TPrice_Ev_Abstract& Source) : source_(Source) {}

    int FirstIndex() const override { return source_.FirstIndex(); }
    int LastIndex() const override { return source_.LastIndex(); }
    void Prepare(const WorkMonitor*) override {}
    void PrepareBins(const TPrice_Ev_Calculate_Info&) override {}
    bool TestValueKind(int Bar, int Lag, long double& Result, const TChangeCondition& Condition,
                       int Kind) const override
    {
        return source_.TestValueKind(Bar, Lag, Result, Condition, Kind);
    }
    bool SignChange(int Bar, int Kind) const override { return source_.SignChange(Bar, Kind); }
    bool TestRangeToClose(int Bar, const TChangeCondition& Condition, long double& Result) const override
    {
        return source_.TestRangeToClose(Bar, Condition, Result);
    }
    bool TestBodyToRange(int Bar, const TChangeCondition& Condition, long double& Result) const override
    {
        return source_.TestBodyToRange(Bar, Condition, Result);
    }
    bool TestOpenInRange(int Bar, const TChangeCondition& Condition, long double& Result) const override
    {
        return source_.TestOpenInRange(Bar, Condition, Result);
    }
    double BarShapeValue(const TPriceEventDef& Event, int Bar) const override
    {
        return source_.BarShapeValue(Event, Bar);
    }
    int IndexInDay(int Bar) const override { return source_.IndexInDay(Bar); }
    double BarMoment(int Bar) const override { return source_.BarMoment(Bar); }

private:
    const TPrice_Ev_Abstract& source_;
};

// Positions the price-event source at the price bar that holds the moment (-1 when none holds it).
void LocatePriceBar(const TFindDynamic& Series, TPrice_Ev_Abstract& PriceEvents, double T);
// Hands the price parts of the definitions to the source's preparation (its bin tables).
void PreparePriceEvents(TPrice_Ev_Abstract& PriceEvents, const TEventDef* Definitions, int Count);

// The occurrences of one event over bars 1..N into List (emptied first with ClearFirst), in Parts
// parts (0: as many as the threads allow). With a monitor (the progress window) it hears
// Trunc(i x 100 / N) per cent after each bar, i the bars done, and may break the pass, which keeps the
// occurrences found so far. With PriceEvents the source is prepared for the definition and each part
// positions its view of it at each bar's price bar. Nothing happens without bars.
void ComputeEventSeries(const TFindDynamic& Series, const TEventDef& Definition, TSingleEventsList& List,
                        const WorkMonitor* ShowProgress, bool ClearFirst, TPrice_Ev_Abstract* PriceEvents,
                        const TChartRecord& Reference = ChartRecords[0], int Parts = 0);

// True when the event occurs at the bar: always for a plain numeric event (kind 30, subtype 0),
// otherwise by the bar evaluation without a list (the price source, when given, positioned at the
// bar's price bar).
bool ComputeEventSeriesAt(const TFindDynamic& Series, int Bar, const TEventDef& Definition,
                          TPrice_Ev_Abstract* PriceEvents, const TChartRecord& Reference = ChartRecords[0]);

// The occurrences of every event of Events at every bar of FirstBar..LastBar that lies in 1..N, by
// bar and inside a bar in list order, appended to List (nothing is cleared) without price events, in
// Parts parts (0: as many as the threads allow).
void CollectEventOccurrences(const TFindDynamic& Series, const TEventsList& Events, int FirstBar, int LastBar,
                             TSingleEventsList& List, const TChartRecord& Reference = ChartRecords[0],
                             int Parts = 0);

} // namespace qv
