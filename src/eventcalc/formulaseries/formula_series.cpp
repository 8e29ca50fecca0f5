/*
 * Evaluates events over the bars of a series and combines their values, as variables L1..Ln,
 * through a formula. FormulaEventSeries fills one curve per event and puts the combination in the
 * slot FormulaResultCurve; FormulaSeriesToArray writes the combination for a bar range into a
 * TDArray and leaves the curves alone. Both try the formula once before evaluating bars, then
 * split the bars into runs that keep their occurrences or results apart until these are joined in
 * bar order. After a break, the stretch up to the first bar not computed is kept.
 */
#include "eventcalc/formulaseries/formula_series.hpp"

#include "astro/darray/d_array.hpp"
#include "core/formula/compiled_formula.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/notify/user_messages.hpp"
#include "core/notify/work_monitor.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace qv {

namespace {

constexpr const char* LogicalFormulaErrorHead = "Error in logical equation !\r\n";

// Entries 1..n of the variable table named L1..Ln, each with the value.
void BindEventVariables(FormulaContext& Context, int n, double Value)
{
    for (int k = 1; k <= n; ++k)
        Context.SetVariableEntry(k, "L" + std::to_string(k), Value);
}

// The formula evaluated once with every event true; on failure its message (when wanted) and false.
bool FormulaEvaluates(FormulaContext& Context, const TCompiledFormula& Formula, int n, bool ShowErrors)
{
    // With 1 in each variable this finds unknown names and bracket errors before the long pass; a
    // formula that fails just at other values gets through and is handled by FormulaValueOrZero.
    BindEventVariables(Context, n, 1.0);
    double value = 0.0;
    bool ok = false;
    Formula.Evaluate(Context, value, ok);
    if (!ok && ShowErrors) {
        const std::string message =
            LogicalFormulaErrorMessage(Context.LastErrorCode(), Context.LastErrorCodeName());
        if (!message.empty()) ShowUserMessage(message);
    }
    return ok;
}

// A failure at a single bar, such as a division by an event value of 0, counts as 0 there and does
// not stop the series.
double FormulaValueOrZero(FormulaContext& Context, const TCompiledFormula& Formula)
{
    double value = 0.0;
    bool ok = false;
    Formula.Evaluate(Context, value, ok);
    return ok ? value : 0.0;
}

// What the runs of one event curve found at the bars of instantaneous events: per run the items
// with a value, in bar order, which become the curve's occurrence texts in that order.
using RunItems = std::vector<std::vector<TSimpleEvent>>;

// The item is expanded to a full event definition first because the text is made from that form;
// the item's value is stored beside the text.
void AddOccurrenceItem(TEventsWeightArray& Curve, const TSimpleEvent& Item)
{
    TEventDef expanded;
    SimpleEventToEvent(Item, expanded);
    Curve.Items.Add(EventText(expanded, true, "MAXORB"), 0, Item.Value, 0, 0, 0);
}

// The first bar of the formula series' range.
int FirstBarOfMode(int Mode, int RefBar, int N)
{
    // For RefBar 100 and N 140, mode 1 starts at bar 99 and mode 2 at 100 - 40 / 2 = 80; other
    // modes start at bar 1.
    int first = 1;
    if (Mode == 1)
        first = RefBar - 1;
    else if (Mode == 2)
        first = RefBar - (N - RefBar) / 2;
    // The upper bound is at least 1 because std::clamp needs ordered bounds, which N = 0 would
    // break.
    return std::clamp(first, 1, std::max(N, 1));
}

// Values of a curve for bars 1..N set to 0 (bar 0 and N + 1 stay as sized).
void ZeroCurve(TEventsWeightArray& Curve, int N)
{
    // Limited by the actual size too: an empty curve gives last = -1 and the loop does not run.
    const int last = std::min<int>(N, static_cast<int>(Curve.Values.size()) - 1);
    for (int i = 1; i <= last; ++i)
        Curve.Values[static_cast<std::size_t>(i)] = 0.0f;
}

} // namespace

std::string LogicalFormulaErrorMessage(int Code, const std::string& Name)
{
    switch (Code) {
    case FormulaErrorUnknownIdentifier:
        return std::string(LogicalFormulaErrorHead) + "unknown identifier \"" + Name + "\"";
    case FormulaErrorUnknownFunction:
        return std::string(LogicalFormulaErrorHead) + "function \"" + Name + "\" not found";
    case FormulaErrorBracket:
        return std::string(LogicalFormulaErrorHead) + "\"(\" or \")\" requiere";
    case FormulaErrorDivision:
        return std::string(LogicalFormulaErrorHead) + "zero devide";
    // An empty text means there is nothing to show, and FormulaEvaluates then opens no message.
    default:
        return {};
    }
}

void ClearWeightCurves(TFindDynamic& Series)
{
    for (TEventsWeightArray& curve : Series.Curves)
        curve.Clear();
}

void PrepareWeightCurves(TFindDynamic& Series, const TEventsList& List)
{
    ClearWeightCurves(Series);
    // Events beyond this limit get no curve, which keeps the slot FormulaResultCurve free for the
    // formula's values.
    const int n = std::min(List.Count(), FormulaResultCurve);
    for (int k = 0; k < n; ++k)
        Series.Curves[static_cast<std::size_t>(k)].SetSize(Series.BarCount());
    Series.Curves[FormulaResultCurve].SetSize(Series.BarCount());
}

// Appends to the curve's items, so bars have to be recorded in rising order for the texts to
// follow it. A null Found just clears the bar's text.
void RecordBarEventItems(TEventsWeightArray& Curve, int Bar, const TSingleEventsList* Found)
{
    Curve.Texts[static_cast<std::size_t>(Bar)].clear();
    for (int j = 0; Found && j < Found->Count(); ++j)
        if (!IsEmptyValue(Found->Item(j).Value)) AddOccurrenceItem(Curve, Found->Item(j));
}

void FormulaEventSeries(TFindDynamic& Series, const TEventsList& List, bool ComputeFormula,
                        const std::string& Formula, TPrice_Ev_Abstract* PriceEvents, int Mode, int RefBar,
                        const WorkMonitor* Monitor, const TChartRecord& Reference, int Parts)
{
    PrepareWeightCurves(Series, List);
    const int N = Series.BarCount();
    const int n = std::min(List.Count(), FormulaResultCurve);
    for (int k = 0; k < n; ++k)
        ZeroCurve(Series.Curves[static_cast<std::size_t>(k)], N);
    if (n == 0) return;

    TEventsWeightArray& result = Series.Curves[FormulaResultCurve];
    ZeroCurve(result, N);
    // Lowered before the first exit that follows, so a rejected formula or a broken pass leaves it
    // false.
    Series.FormulaComputed = false;
    FormulaContext context;
    const TCompiledFormula formula(Formula);
    if (!FormulaEvaluates(context, formula, n, true)) return;

    if (PriceEvents) {
        std::vector<TEventDef> definitions;
        for (int k = 0; k < n; ++k)
            definitions.push_back(List.Event(k));
        PreparePriceEvents(*PriceEvents, definitions.data(), n);
    }
    PrepareEvaluationPass();
    // Taken once and handed to each evaluation, so that the bars of all runs are computed under
    // the same settings.
    const EventSettings settings = ProgramEventSettings();

    const int first = FirstBarOfMode(Mode, RefBar, N), last = N;
    const long long bars = last - first + 1;
    const long long total = bars * n;
    long long reported = 0; // the counter at the last report
    bool inParts = true;
    // The runs are shared by all events, so a single event that cannot be evaluated in parts puts
    // the whole pass into one run.
    for (int k = 0; k < n; ++k)
        inParts = inParts && EvaluatesInParts(List.Event(k));
    std::vector<BarRun> runs = BarRuns(first, last, inParts ? Parts : 1);
    // Each run's list of the bar's occurrences and its view of the price source.
    std::vector<std::unique_ptr<TSingleEventsList>> found;
    std::vector<std::unique_ptr<TPartPriceEvents>> prices;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        found.push_back(std::make_unique<TSingleEventsList>());
        // Each of several runs needs a price position of its own; a single run works on
        // PriceEvents directly and prices stays empty, which later code uses as the test.
        if (PriceEvents && runs.size() > 1)
            prices.push_back(std::make_unique<TPartPriceEvents>(*PriceEvents));
    }
    for (int k = 0; k < n; ++k) {
        TEventsWeightArray& curve = Series.Curves[static_cast<std::size_t>(k)];
        const TEventDef definition = List.Event(k);
        curve.Definition = definition;
        const bool collect = definition._CM == 1;
        // Occurrences are gathered per run because adding them to the curve straight away would
        // mix the bars of different runs.
        RunItems items(runs.size());
        for (auto& list : found)
            list->Clear();
        // Every 50 evaluations of the whole pass: the per cent done; whether to break.
        const auto report = [&](long long Done) {
            const long long counter = k * bars + Done;
            // Integer division makes this true once per step of 50: going from 49 to 50 reports,
            // from 50 to 99 does not. Without a monitor the pass cannot be broken from here.
            if (!Monitor || counter / 50 <= reported / 50) return false;
            reported = counter;
            // Rounded to whole per cents and passed as a fraction: 100 of 400 evaluations give
            // 0.25.
            Monitor->Progress(
                std::nearbyint(static_cast<double>(counter) * 100.0 / static_cast<double>(total)) / 100.0);
            return Monitor->BreakRequested();
        };
        RunBarRuns(
            runs,
            [&](int Run, int i, long long Before, bool& Stop) {
                const auto r = static_cast<std::size_t>(Run);
                TSingleEventsList& list = *found[r];
                TPrice_Ev_Abstract* price =
                    PriceEvents ? (prices.empty() ? PriceEvents : prices[r].get()) : nullptr;
                // The lag shifts the moment, not the bar the value is stored at: with a lag of 3,
                // bar 10 holds what is found at the moment of bar 7.
                const double T = Series.TOfIndex(i - definition._Lag);
                // The price source has to stand at T before the evaluation reads it.
                if (price) LocatePriceBar(Series, *price, T);
                if (collect) list.Clear();
                const BarEvaluation e = EvaluateAtBar(Series, definition, i, T, collect ? &list : nullptr,
                                                      price, Reference, std::nullopt, &settings);
                curve.Texts[static_cast<std::size_t>(i)].clear();
                for (int j = 0; collect && j < list.Count(); ++j)
                    if (!IsEmptyValue(list.Item(j).Value)) items[r].push_back(list.Item(j));
                curve.Values[static_cast<std::size_t>(i)] = static_cast<float>(e.Value);
                // A negative Before means this call has no count to report, so it neither shows
                // progress nor asks for a break.
                if (Before >= 0) Stop = report(Before + 1);
                return true;
            },
            report);
        // The occurrence texts in bar order, up to the first bar not computed.
        for (std::size_t r = 0; r < runs.size(); ++r) {
            for (const TSimpleEvent& item : items[r])
                AddOccurrenceItem(curve, item);
            // The run that stopped short still gives its texts, but those of later runs are
            // dropped, as they would follow a gap.
            if (runs[r].Done < runs[r].Last - runs[r].First + 1) break;
        }
        const int done = LastBarOfRuns(runs);
        // Later runs may have stored values past the gap, so everything after done is set back to
        // 0.
        if (done < last) {
            // Broken: the bars after the unbroken stretch stay as they were before the pass.
            for (int i = done + 1; i <= last; ++i)
                curve.Values[static_cast<std::size_t>(i)] = 0.0f;
            // The runs moved their own views, so the shared source is placed here where a single
            // run would have left it. With no bar done there is no position to take.
            if (PriceEvents && !prices.empty() && done >= first)
                LocatePriceBar(Series, *PriceEvents, Series.TOfIndex(done - definition._Lag));
            // Leaves the curves of the remaining events at the zeros set at the start and the
            // formula uncomputed.
            return;
        }
        if (PriceEvents && !prices.empty())
            LocatePriceBar(Series, *PriceEvents, Series.TOfIndex(last - definition._Lag));
        curve.UpdateRange();
    }

    if (ComputeFormula) {
        // Binding sets up the names once; the loop then replaces just the values by entry number,
        // where curve k belongs to entry k + 1.
        BindEventVariables(context, n, 0.0);
        // Starts at bar 1 even when the events were evaluated from a later bar; before that bar
        // the formula sees the zeros of the curves.
        for (int i = 1; i <= N; ++i) {
            for (int k = 0; k < n; ++k)
                context.SetVariableValue(
                    k + 1, Series.Curves[static_cast<std::size_t>(k)].Values[static_cast<std::size_t>(i)]);
            result.Values[static_cast<std::size_t>(i)] =
                static_cast<float>(FormulaValueOrZero(context, formula));
        }
    }
    std::string message;
    result.Definition._CM = List.CheckFormula(Formula, message) == 0 ? 1 : 0;
    result.UpdateRange();
    Series.FormulaComputed = true;
}

bool FormulaSeriesToArray(const TFindDynamic& Series, const std::vector<TEventDef>& Events,
                          const std::string& Formula, int FirstBar, int LastBar,
                          const WorkMonitor* ShowProgress, bool ShowErrors, TDArray& Out,
                          const TChartRecord& Reference, int Parts)
{
    const int n = static_cast<int>(Events.size());
    if (n == 0) return false;
    // Zeroed before the checks below, so after a refused formula or a break the bars not computed
    // read 0.
    for (int i = FirstBar; i <= LastBar; ++i)
        Out.SetValue(i, 0.0);
    if (n > FormulaSeriesMaxEvents) {
        if (ShowErrors)
            ShowUserMessage("A logical formula over more than " + std::to_string(FormulaSeriesMaxEvents) +
                            " events cannot be computed.");
        return false;
    }
    {
        FormulaContext check;
        // Tried on a throwaway context before any run exists, so a formula error is shown once and
        // not by each run.
        if (!FormulaEvaluates(check, TCompiledFormula(Formula), n, ShowErrors)) return false;
    }
    PrepareEvaluationPass();
    const EventSettings settings = ProgramEventSettings();

    // Each run binds the events in a context of its own and keeps its bars' results.
    struct RunState
    {
        FormulaContext Context;
        TCompiledFormula Formula;
        std::vector<float> Values;
        std::vector<double> Results;
    };
    bool inParts = true;
    for (const TEventDef& d : Events)
        inParts = inParts && EvaluatesInParts(d);
    std::vector<BarRun> runs = BarRuns(FirstBar, LastBar, inParts ? Parts : 1);
    std::vector<std::unique_ptr<RunState>> states;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        auto state = std::make_unique<RunState>();
        state->Formula.Compile(Formula);
        // The 1.0 is a placeholder: each bar sets all n values before the formula is evaluated.
        BindEventVariables(state->Context, n, 1.0);
        state->Values.resize(static_cast<std::size_t>(n));
        states.push_back(std::move(state));
    }
    const double total = static_cast<double>(LastBar - FirstBar + 1) * n;
    RunBarRuns(
        runs,
        [&](int Run, int i, long long Before, bool& Stop) {
            RunState& state = *states[static_cast<std::size_t>(Run)];
            const double T = Series.TOfIndex(i);
            for (int k = 0; k < n; ++k) {
                state.Values[static_cast<std::size_t>(k)] =
                    static_cast<float>(EvaluateAtBar(Series, Events[static_cast<std::size_t>(k)], i, T,
                                                     nullptr, nullptr, Reference, std::nullopt, &settings)
                                           .Value);
                if (ShowProgress && Before >= 0) {
                    // Counts single events, not bars: with 10 bars and 2 events, Before 3 and k 1
                    // give (3 * 2 + 1) * 100 / 20 = 35, passed as 0.35.
                    ShowProgress->Progress(std::trunc((static_cast<double>(Before) * n + k) * 100.0 / total) /
                                           100.0);
                    if (ShowProgress->BreakRequested()) {
                        Stop = true;
                        // Leaves before a result is pushed, since the bar's events are incomplete;
                        // Results holds finished bars without gaps, which the copying below relies
                        // on.
                        return false;
                    }
                }
            }
            for (int k = 0; k < n; ++k)
                state.Context.SetVariableValue(k + 1, state.Values[static_cast<std::size_t>(k)]);
            state.Results.push_back(FormulaValueOrZero(state.Context, state.Formula));
            return true;
        },
        [&](long long Done) {
            if (!ShowProgress) return false;
            ShowProgress->Progress(std::trunc(static_cast<double>(Done) * n * 100.0 / total) / 100.0);
            return ShowProgress->BreakRequested();
        });
    // The values in bar order, up to the first bar not computed.
    bool complete = true;
    for (std::size_t r = 0; r < runs.size() && complete; ++r) {
        const std::vector<double>& results = states[r]->Results;
        // If the runs are bars 1..50 and 51..100 and the first stops after 20, bars 1..20 are
        // copied, the second run is ignored and the answer is false.
        for (int j = 0; j < runs[r].Done; ++j)
            Out.SetValue(runs[r].First + j, results[static_cast<std::size_t>(j)]);
        complete = runs[r].Done == runs[r].Last - runs[r].First + 1;
    }
    return complete;
}

int TFormulaSeriesSource::BarCount() const
{
    return series_.BarCount();
}

void TFormulaSeriesSource::FormulaSeriesToArray(const std::vector<TEventDef>& Events,
                                                const std::string& Formula, int FirstBar, int LastBar,
                                                bool ShowProgress, bool ShowErrors, TDArray& Out)
{
    // The qv:: is needed because the member's own name hides the free function. Without
    // ShowProgress a null monitor is passed, which also rules out a break.
    qv::FormulaSeriesToArray(series_, Events, Formula, FirstBar, LastBar, ShowProgress ? monitor_ : nullptr,
                             ShowErrors, Out);
}

} // namespace qv
