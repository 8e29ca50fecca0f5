/*
 * Evaluates a list of events bar by bar into curves and combines those curves through one equation
 * into a result curve. A run keeps a fixed order: the natal chart, a trial of the equation, the
 * event curves, their correlations with the target, then the equation over the finished curves.
 * Results pass between the steps, and out to the lag search, through the model object. A break or
 * a rejected equation returns early with Calculated false, while the curves keep what was written
 * until then. The lag search repeats such runs through a callback and changes only the events'
 * lags between them.
 */
#include "eventcalc/simplemodel/simple_model.hpp"

#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/base/empty_value.hpp"
#include "core/formula/compiled_formula.hpp"
#include "core/formula/formula_evaluator.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/notify/work_monitor.hpp"
#include "core/text/number_text.hpp"
#include "core/text/numbers.hpp"
#include "eventcalc/formulaseries/formula_series.hpp"
#include "eventcalc/occurrences/event_occurrences.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_text.hpp"
#include "events/lists/single_events_list.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Entry k carries the name Lk, so a formula finds the variable by name while the bar loop can
// later set it by number.
void BindEventVariables(FormulaContext& Context, int n, double Value)
{
    for (int k = 1; k <= n; ++k)
        Context.SetVariableEntry(k, "L" + std::to_string(k), Value);
}

// Bars 1..N of a sized curve set to 0.
void ZeroBars(TEventsWeightArray& Curve, int N)
{
    // The last index is limited by the curve's own size, and slot 0 is left alone because bars
    // count from 1.
    const int last = std::min<int>(N, static_cast<int>(Curve.Values.size()) - 1);
    for (int i = 1; i <= last; ++i)
        Curve.Values[static_cast<std::size_t>(i)] = 0.0f;
}

int RoundedPercent(int From, int To, double Done, double Total)
{
    // A total of zero means there is no work, which is reported as finished.
    if (Total <= 0) return To;
    return ValueToPixel(From, To, 0.0, Total, Done);
}

void ReportPercent(const WorkMonitor* Monitor, int Percent)
{
    if (Monitor) Monitor->Progress(static_cast<double>(Percent) / 100.0);
}

// The event of curve K over bars 1..N; false on a break.
bool EvaluateEventCurve(TSimpleModel& Model, const TFindDynamic& Series, int K, long long& Counter, int N,
                        int From, int To, const WorkMonitor* Monitor, const EventSettings& Settings)
{
    const int n = Model.Events.Count();
    TEventsWeightArray& curve = Model.Curves[static_cast<std::size_t>(K)];
    const TEventDef definition = Model.Events.Event(K);
    curve.Definition = definition;
    const bool collect = definition._CM == 1;
    TSingleEventsList found;
    // Counter runs on across the events, so progress is measured against all of them: with 3
    // events and 200 bars, bar 100 of the second event is step 300 of 600.
    const double total = static_cast<double>(N) * n;
    for (int bar = 1; bar <= N; ++bar) {
        ++Counter;
        if (Monitor && Monitor->BreakRequested()) return false;
        // Emptied at each bar, so that the items recorded for one bar do not include those of the
        // bars before it.
        if (collect) found.Clear();
        const BarEvaluation e =
            EvaluateAtBar(Series, definition, bar, Series.TOfIndex(bar), collect ? &found : nullptr, nullptr,
                          Model.Natal, std::nullopt, &Settings);
        RecordBarEventItems(curve, bar, collect ? &found : nullptr);
        curve.Values[static_cast<std::size_t>(bar)] = static_cast<float>(e.Value);
        if (Counter % 50 == 0)
            ReportPercent(Monitor, RoundedPercent(From, To, static_cast<double>(Counter), total));
    }
    // The range is taken once all values are in; a break returns before this point and leaves the
    // curve partly filled.
    curve.UpdateRange();
    return true;
}

// Correlations of the events with the target over the price bars of the settings' range, and the
// correlation equation.
void Correlate(TSimpleModel& Model, TFindDynamic& Series, const SimpleModelSettings& Settings)
{
    Model.CorrelationEquation.clear();
    const int n = Model.Events.Count();
    // Clears all slots, not just the first n, so a shorter list leaves no figures of an earlier,
    // longer one.
    std::fill(Model.Correlations.begin(), Model.Correlations.end(), 0.0);
    TTime_Set& history = Series.TimeSet;
    TTempArray target(history.Count());
    CalcIndicator(history, Settings.Target, &target);
    const auto [first, last] = CorrelationBarRange(Settings, history.Count());
    // The grid bar of every price bar in range (-1 outside the grid).
    std::vector<int> gridBars;
    // The mapping from price bar to grid bar is the same for each event, so it is worked out once
    // before the event loop. An empty range leaves the list empty, and no pairs are added below.
    for (int j = first; j <= last; ++j) {
        const TSingle_Time_Set* bar = history.Bar(j);
        gridBars.push_back(bar ? Series.ScaleIndexOfT(bar->Time) : -1);
    }
    for (int i = 0; i < n; ++i) {
        const TEventsWeightArray& curve = Model.Curves[static_cast<std::size_t>(i)];
        TOrvuDoubleAndDoubleList pairs;
        for (int j = first; j <= last; ++j) {
            const int g = gridBars[static_cast<std::size_t>(j - first)];
            if (g < 0 || g >= static_cast<int>(curve.Values.size()) || j > target.Count()) continue;
            const double value = curve.Values[static_cast<std::size_t>(g)];
            const double wanted = target[j];
            // A pair counts only when both sides have a value, so the two series stay matched bar
            // by bar.
            if (IsEmptyValue(value) || IsEmptyValue(wanted)) continue;
            pairs.Add(value, wanted, 0);
        }
        const double c = pairs.Correlation(0);
        // A correlation that cannot be computed becomes 0, which also keeps the event out of the
        // equation text.
        Model.Correlations[static_cast<std::size_t>(i)] = IsEmptyValue(c) || !std::isfinite(c) ? 0.0 : c;
    }
    Model.CorrelationEquation = CorrelationEquationText(Model.Correlations.data(), n);
}

} // namespace

TSimpleModel::TSimpleModel() : Curves(SimpleModelCurveCount) {}

int TSimpleModel::DrawnCurve() const
{
    return Events.Count() == 1 && Formula == "L1" ? 0 : SimpleModelResultCurve;
}

void TSimpleModel::SetEventsAndFormula(const TEventsList* Source, const std::string& NewFormula)
{
    // Kept aside because the assignment below replaces the list's own names with those of the
    // source.
    const std::string name = Events.UserName, file = Events.FileName;
    Events.Clear();
    if (!Source) {
        Formula.clear();
        return;
    }
    // Source has to be another list than Events, which has already been emptied at this point.
    Events = *Source;
    Events.UserName = name;
    Events.FileName = file;
    Formula = NewFormula;
}

void TSimpleModel::SetSingleEvent(const TEventsList* Source, int Index)
{
    Events.Clear();
    // An index outside the source leaves the list empty, yet the formula still becomes "L1".
    if (Source && Index >= 0 && Index < Source->Count()) Events.AddEventCopy(Source->Event(Index));
    Formula = "L1";
}

void TSimpleModel::SetLags(int Lag)
{
    for (int i = 0; i < Events.Count(); ++i) {
        // The lag is changed on a copy, so the event has to be written back with SetEvent to take
        // effect.
        TEventDef d = Events.Event(i);
        d._Lag = Lag;
        Events.SetEvent(i, d);
    }
}

std::string CorrelationEquationText(const double* Correlations, int Count)
{
    std::string text;
    for (int i = 0; i < Count; ++i) {
        const double c = Correlations[i];
        if (c == 0.0) continue;
        // Only the plus is added by hand; a negative number brings its own sign.
        if (c > 0) text += "+";
        text += FloatToCompactText(false, c) + "*L" + std::to_string(i + 1);
    }
    return text;
}

std::pair<int, int> CorrelationBarRange(const SimpleModelSettings& Settings, int PriceBars)
{
    switch (Settings.Range) {
    case RangeAllBars:
        return {1, PriceBars};
    case RangeBeforeLbc:
        return {1, Settings.LastBarBeforeLbc};
    default: {
        const int last = Settings.LastBarBeforeLbc;
        // With the last bar at 500 and 300 bars before it the range is 200 to 500; with the last
        // bar at 120 it is 1 to 120. Without an LBC the last bar is -1 and the range 1 to -1 is
        // empty; the max keeps the clamp's upper limit from falling below its lower one.
        return {ClampInt(1, std::max(last, 1), last - Settings.BarsBeforeLbc), last};
    }
    }
}

SimpleModelRun CalculateSimpleModel(TSimpleModel& Model, TFindDynamic& Series,
                                    const SimpleModelSettings& Settings, int ProgressFrom, int ProgressTo,
                                    const WorkMonitor* Monitor, const ChartComputeOptions* Options)
{
    SimpleModelRun run;
    // 1. The natal chart with every body and its speeds.
    Model.Natal.BodyOn.fill(1);
    ChartComputeWithMotion(Model.Natal, 0, 1, Options ? *Options : ProgramChartComputeOptions());

    // 2. Nothing to do: the previous curves stay.
    const int n = std::min(Model.Events.Count(), EventsListCapacity);
    const int N = Series.BarCount();
    // Returns before the curves and Calculated are touched, though the natal chart has been
    // recomputed by now.
    if (n == 0 || !Series.TableComputed || N <= 0) return run;

    // 3. The curves of the events and of the equation, bars 1..N zero.
    for (TEventsWeightArray& curve : Model.Curves)
        curve.Clear();
    // Only the first n curves get bars; those of the unused slots stay cleared.
    for (int k = 0; k < n; ++k) {
        Model.Curves[static_cast<std::size_t>(k)].SetSize(N);
        ZeroBars(Model.Curves[static_cast<std::size_t>(k)], N);
    }
    TEventsWeightArray& result = Model.Curves[SimpleModelResultCurve];
    result.SetSize(N);
    ZeroBars(result, N);

    // 4.-5. The equation once with every event true.
    Model.Calculated = false;
    // The equation's variables in a table of the run's own, the program's left alone.
    FormulaContext context;
    // The trial with all events at 1 finds an equation that cannot be evaluated before the long
    // pass over events and bars begins.
    BindEventVariables(context, n, 1.0);
    const TCompiledFormula formula(Model.Formula);
    double value = 0.0;
    bool ok = false;
    formula.Evaluate(context, value, ok);
    if (!ok) {
        run.Outcome = SimpleModelOutcome::FormulaRejected;
        run.Message = LogicalFormulaErrorMessage(context.LastErrorCode(), context.LastErrorCodeName());
        context.ClearVariables();
        return run;
    }

    // 6.-7. Every event at every bar.
    long long counter = 0;
    PrepareEvaluationPass();
    // Taken once, so that all events are judged by the same settings during the whole pass.
    const EventSettings settings = ProgramEventSettings();
    for (int k = 0; k < n; ++k)
        if (!EvaluateEventCurve(Model, Series, k, counter, N, ProgressFrom, ProgressTo, Monitor, settings)) {
            context.ClearVariables();
            run.Outcome = SimpleModelOutcome::Broken;
            return run;
        }

    // 8.-9. Correlations with the target.
    Correlate(Model, Series, Settings);

    // 10.-11. The equation at every bar.
    context.ClearVariables();
    // Bound afresh, so that the trial's ones are gone before the first bar sets real values.
    BindEventVariables(context, n, 0.0);
    for (int bar = 1; bar <= N; ++bar) {
        // Variable k + 1 takes curve k: L1 reads curve 0, L2 reads curve 1.
        for (int k = 0; k < n; ++k)
            context.SetVariableValue(
                k + 1, Model.Curves[static_cast<std::size_t>(k)].Values[static_cast<std::size_t>(bar)]);
        formula.Evaluate(context, value, ok);
        // A failure at a single bar gives 0 there and the pass goes on, unlike the trial, whose
        // failure ends the run.
        result.Values[static_cast<std::size_t>(bar)] = ok ? static_cast<float>(value) : 0.0f;
        // The per-cent step of one bar: a single bar is the whole pass.
        ReportPercent(Monitor, N > 1 ? static_cast<int>(std::nearbyint(100.0 * (bar - 1) / (N - 1))) : 100);
        // A break here still leaves Calculated false, although the event curves and the
        // correlations are already new.
        if (Monitor && Monitor->BreakRequested()) {
            context.ClearVariables();
            run.Outcome = SimpleModelOutcome::Broken;
            return run;
        }
    }

    // 12. Whether the equation holds only at the instantaneous events' moments.
    std::string message;
    // The check evaluates in the program's table: cleared after it, as the run leaves it.
    result.Definition._CM = Model.Events.CheckFormula(Model.Formula, message) == 0 ? 1 : 0;
    FormulaClearVariables();
    // Comes after the last bar, since the range is drawn from the finished values.
    result.UpdateRange();
    Model.Calculated = true;
    run.Outcome = SimpleModelOutcome::Calculated;
    return run;
}

void SearchBestLags(TSimpleModel& Model, int MaxLag,
                    const std::function<bool(int Lag, int Percent)>& Calculate)
{
    const int n = Model.Events.Count();
    std::fill(Model.BestCorrelations.begin(), Model.BestCorrelations.end(), 0.0);
    std::vector<int> bestLags(static_cast<std::size_t>(n), 0);
    for (int lag = -MaxLag; lag <= MaxLag; ++lag) {
        Model.SetLags(lag);
        // The share of lags already done: with MaxLag 2 the five lags from -2 to 2 report 0, 20,
        // 40, 60 and 80.
        const int percent = static_cast<int>(std::nearbyint(100.0 * (lag + MaxLag) / (2.0 * MaxLag + 1)));
        // After a break the search does not return at once: the best lags found so far are still
        // applied below.
        if (!Calculate(lag, percent)) break;
        for (int i = 0; i < n; ++i) {
            // Calculate is expected to leave its result in the model's Correlations, as this loop
            // reads nothing else of the run.
            const double c = Model.Correlations[static_cast<std::size_t>(i)];
            // Strength is compared without the sign, but the sign is stored: -0.6 replaces 0.5 and
            // stays -0.6.
            if (std::fabs(c) > std::fabs(Model.BestCorrelations[static_cast<std::size_t>(i)])) {
                Model.BestCorrelations[static_cast<std::size_t>(i)] = c;
                bestLags[static_cast<std::size_t>(i)] = lag;
            }
        }
    }
    // Needed even for events without a winner, because SetLags has left the last tried lag on all
    // of them.
    for (int i = 0; i < n; ++i) {
        TEventDef d = Model.Events.Event(i);
        d._Lag = bestLags[static_cast<std::size_t>(i)];
        Model.Events.SetEvent(i, d);
    }
}

} // namespace qv
