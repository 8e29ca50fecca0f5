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

namespace qv {

namespace {

constexpr const char* LogicalFormulaErrorHead = "Error in logical equation !\r\n";

// Entries 1..n of the variable table named L1..Ln, each with the value.
void BindEventVariables(int n, double Value)
{
    for (int k = 1; k <= n; ++k)
        FormulaSetVariableEntry(k, "L" + std::to_string(k), Value);
}

// The formula evaluated once with every event true; on failure its message (when wanted) and false.
bool FormulaEvaluates(const TCompiledFormula& Formula, int n, bool ShowErrors)
{
    BindEventVariables(n, 1.0);
    double value = 0.0;
    bool ok = false;
    Formula.Evaluate(value, ok);
    if (!ok && ShowErrors) {
        const std::string message =
            LogicalFormulaErrorMessage(FormulaLastErrorCode(), FormulaLastErrorCodeName());
        if (!message.empty()) ShowUserMessage(message);
    }
    return ok;
}

double FormulaValueOrZero(const TCompiledFormula& Formula)
{
    double value = 0.0;
    bool ok = false;
    Formula.Evaluate(value, ok);
    return ok ? value : 0.0;
}

// The first bar of the formula series' range.
int FirstBarOfMode(int Mode, int RefBar, int N)
{
    int first = 1;
    if (Mode == 1)
        first = RefBar - 1;
    else if (Mode == 2)
        first = RefBar - (N - RefBar) / 2;
    return std::clamp(first, 1, std::max(N, 1));
}

// Values of a curve for bars 1..N set to 0 (bar 0 and N + 1 stay as sized).
void ZeroCurve(TEventsWeightArray& Curve, int N)
{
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
    const int n = std::min(List.Count(), FormulaResultCurve);
    for (int k = 0; k < n; ++k)
        Series.Curves[static_cast<std::size_t>(k)].SetSize(Series.BarCount());
    Series.Curves[FormulaResultCurve].SetSize(Series.BarCount());
}

void RecordBarEventItems(TEventsWeightArray& Curve, int Bar, const TSingleEventsList* Found)
{
    Curve.Texts[static_cast<std::size_t>(Bar)].clear();
    for (int j = 0; Found && j < Found->Count(); ++j) {
        const TSimpleEvent& item = Found->Item(j);
        if (IsEmptyValue(item.Value)) continue;
        TEventDef expanded;
        SimpleEventToEvent(item, expanded);
        Curve.Items.Add(EventText(expanded, true, "MAXORB"), 0, item.Value, 0, 0, 0);
    }
}

void FormulaEventSeries(TFindDynamic& Series, const TEventsList& List, bool ComputeFormula,
                        const std::string& Formula, TPrice_Ev_Abstract* PriceEvents, int Mode, int RefBar,
                        const WorkMonitor* Monitor, const TChartRecord& Reference)
{
    PrepareWeightCurves(Series, List);
    const int N = Series.BarCount();
    const int n = std::min(List.Count(), FormulaResultCurve);
    for (int k = 0; k < n; ++k)
        ZeroCurve(Series.Curves[static_cast<std::size_t>(k)], N);
    if (n == 0) return;

    TSingleEventsList found;
    TEventsWeightArray& result = Series.Curves[FormulaResultCurve];
    ZeroCurve(result, N);
    Series.FormulaComputed = false;
    const TCompiledFormula formula(Formula);
    if (!FormulaEvaluates(formula, n, true)) return;

    if (PriceEvents) {
        std::vector<TEventDef> definitions;
        for (int k = 0; k < n; ++k)
            definitions.push_back(List.Event(k));
        PreparePriceEvents(*PriceEvents, definitions.data(), n);
    }

    const int first = FirstBarOfMode(Mode, RefBar, N), last = N;
    const long long total = static_cast<long long>(last - first + 1) * n;
    long long counter = 0;
    for (int k = 0; k < n; ++k) {
        TEventsWeightArray& curve = Series.Curves[static_cast<std::size_t>(k)];
        const TEventDef definition = List.Event(k);
        curve.Definition = definition;
        found.Clear();
        const bool collect = definition._CM == 1;
        for (int i = first; i <= last; ++i) {
            ++counter;
            const double T = Series.TOfIndex(i - definition._Lag);
            if (PriceEvents) LocatePriceBar(Series, *PriceEvents, T);
            if (collect) found.Clear();
            const BarEvaluation e =
                EvaluateAtBar(Series, definition, i, T, collect ? &found : nullptr, PriceEvents, Reference);
            RecordBarEventItems(curve, i, collect ? &found : nullptr);
            curve.Values[static_cast<std::size_t>(i)] = static_cast<float>(e.Value);
            if (Monitor && counter % 50 == 0) {
                Monitor->Progress(
                    std::nearbyint(static_cast<double>(counter) * 100.0 / static_cast<double>(total)) /
                    100.0);
                if (Monitor->BreakRequested()) return;
            }
        }
        curve.UpdateRange();
    }

    FormulaClearVariables();
    if (ComputeFormula) {
        BindEventVariables(n, 0.0);
        for (int i = 1; i <= N; ++i) {
            for (int k = 0; k < n; ++k)
                FormulaSetVariableValue(
                    k + 1, Series.Curves[static_cast<std::size_t>(k)].Values[static_cast<std::size_t>(i)]);
            result.Values[static_cast<std::size_t>(i)] = static_cast<float>(FormulaValueOrZero(formula));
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
                          const TChartRecord& Reference)
{
    const int n = static_cast<int>(Events.size());
    if (n == 0) return false;
    for (int i = FirstBar; i <= LastBar; ++i)
        Out.SetValue(i, 0.0);
    if (n > FormulaSeriesMaxEvents) {
        if (ShowErrors)
            ShowUserMessage("A logical formula over more than " + std::to_string(FormulaSeriesMaxEvents) +
                            " events cannot be computed.");
        return false;
    }
    const TCompiledFormula formula(Formula);
    if (!FormulaEvaluates(formula, n, ShowErrors)) return false;

    std::vector<float> values(static_cast<std::size_t>(n));
    const double total = static_cast<double>(LastBar - FirstBar + 1) * n;
    for (int i = FirstBar; i <= LastBar; ++i) {
        const double T = Series.TOfIndex(i);
        for (int k = 0; k < n; ++k) {
            values[static_cast<std::size_t>(k)] = static_cast<float>(
                EvaluateAtBar(Series, Events[static_cast<std::size_t>(k)], i, T, nullptr, nullptr, Reference)
                    .Value);
            if (ShowProgress) {
                ShowProgress->Progress(
                    std::trunc((static_cast<double>(i - FirstBar) * n + k) * 100.0 / total) / 100.0);
                if (ShowProgress->BreakRequested()) return false;
            }
        }
        for (int k = 0; k < n; ++k)
            FormulaSetVariableValue(k + 1, values[static_cast<std::size_t>(k)]);
        Out.SetValue(i, FormulaValueOrZero(formula));
    }
    return true;
}

int TFormulaSeriesSource::BarCount() const
{
    return series_.BarCount();
}

void TFormulaSeriesSource::FormulaSeriesToArray(const std::vector<TEventDef>& Events,
                                                const std::string& Formula, int FirstBar, int LastBar,
                                                bool ShowProgress, bool ShowErrors, TDArray& Out)
{
    qv::FormulaSeriesToArray(series_, Events, Formula, FirstBar, LastBar, ShowProgress ? monitor_ : nullptr,
                             ShowErrors, Out);
}

} // namespace qv
