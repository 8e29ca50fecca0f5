#include "eventcalc/occurrences/event_occurrences.hpp"

#include "core/notify/work_monitor.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/text/dms.hpp"
#include "eventcalc/bartable/bar_table.hpp"
#include "eventcalc/series/event_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_predicates.hpp"
#include "events/definition/price_event_fields.hpp"
#include "events/evaluation/planetary_time_hook.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "prices/events/price_events.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

namespace qv {

namespace {

// A pass left to choose its parts takes this many for every thread, so that a part that ends early
// leaves little for the others, and no part shorter than MinimumRunBars bars.
constexpr int RunsPerThread = 4;
constexpr int MinimumRunBars = 64;
// A wave of a pass in parts computes this many bars of every run at first, and twice as many as the
// last while a wave takes less than WaveTarget, so that the threads stay busy and the monitor is
// still heard a few times a second. The waves decide only when the monitor is heard, never a result.
constexpr int FirstWaveBars = 64;
constexpr auto WaveTarget = std::chrono::milliseconds(60);

int RunLength(const BarRun& Run)
{
    return Run.Last - Run.First + 1;
}

// The items a part filed, filed again into List in their order: state-mode items as the driver files
// them (AddUnique), the others added. An item a part left out as equal to one it held before is
// equal to one List holds, so List ends as if the bars had been evaluated into it.
void JoinFound(const TSingleEventsList& Part, TSingleEventsList& List)
{
    for (int k = 0; k < Part.Count(); ++k) {
        const TSimpleEvent& item = Part.Item(k);
        if (item.Mode == 0)
            List.AddUnique(item);
        else
            List.Add(item);
    }
}

// The lists and price views of the runs of a pass; with one run the caller's own are used.
struct RunLists
{
    RunLists(std::size_t Runs, TSingleEventsList& List, TPrice_Ev_Abstract* PriceEvents)
        : list_(List), price_(PriceEvents), own_(Runs > 1)
    {
        if (!own_) return;
        for (std::size_t r = 0; r < Runs; ++r) {
            lists_.push_back(std::make_unique<TSingleEventsList>());
            if (PriceEvents) prices_.push_back(std::make_unique<TPartPriceEvents>(*PriceEvents));
        }
    }
    TSingleEventsList& List(int Run) { return own_ ? *lists_[static_cast<std::size_t>(Run)] : list_; }
    TPrice_Ev_Abstract* Price(int Run)
    {
        if (price_ == nullptr || !own_) return price_;
        return prices_[static_cast<std::size_t>(Run)].get();
    }
    // The runs' items into the caller's list, up to the first bar not computed; the caller's price
    // source positioned at the last bar computed, where the one-part pass leaves it.
    void Join(const TFindDynamic& Series, const std::vector<BarRun>& Runs)
    {
        if (!own_) return;
        for (std::size_t r = 0; r < Runs.size(); ++r) {
            JoinFound(*lists_[r], list_);
            if (Runs[r].Done < RunLength(Runs[r])) break;
        }
        const int last = LastBarOfRuns(Runs);
        if (price_ && last >= Runs.front().First) LocatePriceBar(Series, *price_, Series.TOfIndex(last));
    }

private:
    TSingleEventsList& list_;
    TPrice_Ev_Abstract* price_;
    bool own_;
    std::vector<std::unique_ptr<TSingleEventsList>> lists_;
    std::vector<std::unique_ptr<TPartPriceEvents>> prices_;
};

} // namespace

bool EvaluatesInParts(const TEventDef& Definition)
{
    return Definition._T != EventKind::ChartAspect;
}

std::vector<BarRun> BarRuns(int First, int Last, int Parts)
{
    std::vector<BarRun> runs;
    const long long n = static_cast<long long>(Last) - First + 1;
    if (n <= 0) return runs;
    long long count = Parts;
    if (Parts <= 0) {
        const int threads = ParallelPartsAvailable();
        count = threads > 1 ? std::min<long long>(static_cast<long long>(threads) * RunsPerThread,
                                                  std::max<long long>(1, n / MinimumRunBars))
                            : 1;
    }
    count = std::clamp<long long>(count, 1, n);
    for (long long p = 0; p < count; ++p) {
        BarRun run;
        run.First = static_cast<int>(First + n * p / count);
        run.Last = static_cast<int>(First + n * (p + 1) / count - 1);
        runs.push_back(run);
    }
    return runs;
}

void RunBarRuns(std::vector<BarRun>& Runs, const BarStep& Bar,
                const std::function<bool(long long Done)>& Report)
{
    for (BarRun& run : Runs)
        run.Done = 0;
    if (Runs.empty()) return;
    if (Runs.size() == 1) {
        BarRun& run = Runs.front();
        bool stop = false;
        for (int i = run.First; i <= run.Last; ++i) {
            const bool done = Bar(0, i, run.Done, stop);
            if (done) ++run.Done;
            if (stop || !done) return;
        }
        return;
    }
    std::atomic<bool> stopped{false};
    int waveBars = FirstWaveBars;
    for (;;) {
        const auto start = std::chrono::steady_clock::now();
        RunParts(static_cast<int>(Runs.size()), [&](int r) {
            BarRun& run = Runs[static_cast<std::size_t>(r)];
            const int from = run.First + run.Done;
            const int to =
                static_cast<int>(std::min<long long>(run.Last, static_cast<long long>(from) + waveBars - 1));
            for (int i = from; i <= to; ++i) {
                bool stop = false;
                const bool done = Bar(r, i, -1, stop);
                if (done) ++run.Done;
                if (stop || !done) {
                    stopped = true;
                    return;
                }
            }
        });
        long long done = 0;
        bool complete = true;
        for (const BarRun& run : Runs) {
            done += run.Done;
            complete = complete && run.Done == RunLength(run);
        }
        if (complete || stopped) return;
        if (Report && Report(done)) return;
        if (std::chrono::steady_clock::now() - start < WaveTarget && waveBars < (1 << 24)) waveBars *= 2;
    }
}

int LastBarOfRuns(const std::vector<BarRun>& Runs)
{
    if (Runs.empty()) return 0;
    int last = Runs.front().First - 1;
    for (const BarRun& run : Runs) {
        last = run.First + run.Done - 1;
        if (run.Done < RunLength(run)) break;
    }
    return last;
}

void PrepareEvaluationPass()
{
    if (const PlanetaryTimeSource* planetary = LoadedPlanetaryTime()) planetary->Prepare();
}

EvaluationPlace SeriesPlace(const TFindDynamic& Series)
{
    return EvaluationPlace{DmsToDecimal(Series.TimeSet.Latitude), DmsToDecimal(Series.TimeSet.Longitude)};
}

BarEvaluation EvaluateAtBar(const TFindDynamic& Series, const TEventDef& Definition, int Bar, double Moment,
                            TSingleEventsList* List, TPrice_Ev_Abstract* PriceEvents,
                            const TChartRecord& Reference, std::optional<double> TzOffset,
                            const EventSettings* Settings, const EvaluationPlace* Place)
{
    BarEvaluation result;
    const int lag = Definition._Lag;
    if (lag < -MaxEventLag || lag > MaxEventLag) return result;
    const int n = Series.TableBars();
    if (Bar - 1 - lag < -BarsBeforeGrid || Bar + 2 - lag > n + BarsAfterGrid) return result;

    const TTime_Set& timeSet = Series.TimeSet;
    const EvaluationPlace place = Place ? *Place : SeriesPlace(Series);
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
        place.Latitude,
        place.Longitude,
        PriceEvents,
        Settings};
    SeriesResult r;
    result.Occurs = EvaluateEventSeries(Definition, context, List, r);
    result.Value = r.Count;
    result.SumAux1 = r.SumAux1;
    result.SumAux2 = r.SumAux2;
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
                        const TChartRecord& Reference, int Parts)
{
    const int n = Series.BarCount();
    if (n <= 0) return;
    if (ClearFirst) List.Clear();
    const TEventDef definition = Definition; // the caller's record may change while the pass runs
    if (PriceEvents) PreparePriceEvents(*PriceEvents, &definition, 1);
    PrepareEvaluationPass();
    const EventSettings settings = ProgramEventSettings();
    const EvaluationPlace place = SeriesPlace(Series);
    std::vector<BarRun> runs = BarRuns(1, n, EvaluatesInParts(definition) ? Parts : 1);
    RunLists lists(runs.size(), List, PriceEvents);
    // The per cent of the bars done; whether to break.
    const auto report = [&](long long Done) {
        if (!ShowProgress) return false;
        ShowProgress->Progress(static_cast<double>(Done * 100 / n) / 100.0);
        return ShowProgress->BreakRequested();
    };
    RunBarRuns(
        runs,
        [&](int Run, int i, long long Before, bool& Stop) {
            const double T = Series.TOfIndex(i);
            TPrice_Ev_Abstract* price = lists.Price(Run);
            if (price) LocatePriceBar(Series, *price, T);
            EvaluateAtBar(Series, definition, i, T, &lists.List(Run), price, Reference, std::nullopt,
                          &settings, &place);
            if (Before >= 0) Stop = report(Before + 1);
            return true;
        },
        report);
    lists.Join(Series, runs);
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
                             TSingleEventsList& List, const TChartRecord& Reference, int Parts)
{
    const int first = std::max(FirstBar, 1), last = std::min(LastBar, Series.BarCount());
    bool inParts = true;
    for (int k = 0; k < Events.Count(); ++k)
        inParts = inParts && EvaluatesInParts(Events.Event(k));
    std::vector<BarRun> runs = BarRuns(first, last, inParts ? Parts : 1);
    if (runs.empty()) return;
    PrepareEvaluationPass();
    const EventSettings settings = ProgramEventSettings();
    const EvaluationPlace place = SeriesPlace(Series);
    RunLists lists(runs.size(), List, nullptr);
    RunBarRuns(runs, [&](int Run, int i, long long, bool&) {
        const double T = Series.TOfIndex(i);
        for (int k = 0; k < Events.Count(); ++k)
            EvaluateAtBar(Series, Events.Event(k), i, T, &lists.List(Run), nullptr, Reference, std::nullopt,
                          &settings, &place);
        return true;
    });
    lists.Join(Series, runs);
}

} // namespace qv
