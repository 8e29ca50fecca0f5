#pragma once
// The simple model: a list of up to 301 events and one logical equation over them (L1 is the first
// event's value at a bar) turned into one curve over the bars of the astro series object. Every event
// is evaluated at every bar in the model's natal chart (curves 0..n-1, with the marks of the
// instantaneous events), then the equation bar by bar (curve 301). The calculation also measures the
// Pearson correlation of each event's curve with a target indicator over a range of price bars and
// writes the correlation-weighted sum of the events as an equation; the lag search tries every lag
// -M..M for all events at once and keeps, per event, the lag of the strongest correlation.
//
// The model owns its curves; the astro series object is only read (its price history's target
// indicator is computed into a temporary array). The evaluator's variable table is program-wide: a
// calculation names L1..Ln in it and empties all of it when it is done.
#include "core/chart/chart_record.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "eventcalc/series/events_weight_array.hpp"
#include "events/lists/events_list.hpp"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class TFindDynamic;
struct ChartComputeOptions;
struct WorkMonitor;

inline constexpr int SimpleModelCurveCount = 302;
inline constexpr int SimpleModelResultCurve = 301;

// The bar range of the correlation ("To optimize use").
enum SimpleModelRange : int { RangeAllBars = 0, RangeBeforeLbc = 1, RangeBarsBeforeLbc = 2 };

// What a calculation reads of the window besides the model.
struct SimpleModelSettings
{
    int Range = RangeBeforeLbc;  // SimpleModelRange
    int BarsBeforeLbc = 300;     // the bars before the LBC of RangeBarsBeforeLbc
    int LastBarBeforeLbc = -1;   // the price bar of the LBC profile (-1: no LBC)
    TIndicatorDescriptor Target; // the indicator the events are correlated with
};

enum class SimpleModelOutcome {
    NotStarted,      // no events or the astro series object is not ready: nothing changed
    FormulaRejected, // the equation does not evaluate: Message tells why (may be empty)
    Broken,          // stopped by the break request: not calculated
    Calculated
};

struct SimpleModelRun
{
    SimpleModelOutcome Outcome = SimpleModelOutcome::NotStarted;
    std::string Message;
};

class TSimpleModel
{
public:
    TSimpleModel();

    TEventsList Events;
    std::string Formula = "L1";
    TChartRecord Natal; // the chart the events are evaluated in
    std::vector<TEventsWeightArray> Curves;
    std::array<double, EventsListCapacity> Correlations{};
    std::array<double, EventsListCapacity> BestCorrelations{};
    std::string CorrelationEquation;
    bool Calculated = false;

    // Curve 0 when the list holds one event and the equation is exactly "L1", else curve 301.
    int DrawnCurve() const;
    // The list emptied (its name kept); with a source its events and the formula, without one an
    // empty formula.
    void SetEventsAndFormula(const TEventsList* Source, const std::string& NewFormula);
    // The list emptied; the source's event of slot Index (when it holds one) into slot 0; "L1".
    void SetSingleEvent(const TEventsList* Source, int Index);
    // Every event's lag.
    void SetLags(int Lag);
};

// The correlation-weighted equation: for each non-zero correlation c of event i, "+" when c > 0,
// c in the compact text and "*L" i + 1 (0.42, -0.13, 0.07 give "+0.42*L1-0.13*L2+0.07*L3").
std::string CorrelationEquationText(const double* Correlations, int Count);

// The price bars of the correlation: all bars 1..PriceBars, or 1..the last bar before the LBC, or
// the BarsBeforeLbc bars up to it (beginning at bar 1 at the earliest). First > Last when empty.
std::pair<int, int> CorrelationBarRange(const SimpleModelSettings& Settings, int PriceBars);

// The calculation: the natal chart recomputed with all 40 bodies; the equation tried once with every
// event 1 (a failure stops with the evaluator's message); every event at bars 1..N (its lag
// applied); the correlations and the correlation equation; the equation at every bar (0 where it
// fails). Progress, in per cent from ProgressFrom to ProgressTo over the event pass and 0..100 over
// the equation pass, goes to the monitor as a fraction; the monitor is asked for a break at every
// bar. Options: the natal chart's computation (the program's when null).
SimpleModelRun CalculateSimpleModel(TSimpleModel& Model, TFindDynamic& Series,
                                    const SimpleModelSettings& Settings, int ProgressFrom, int ProgressTo,
                                    const WorkMonitor* Monitor = nullptr,
                                    const ChartComputeOptions* Options = nullptr);

// The lag search over -MaxLag..MaxLag (MaxLag > 0): best correlations and lags start at 0; for each
// lag every event takes it, then Calculate(Lag, ProgressPercent) runs a calculation (false: break,
// the search stops); an event keeps the lag whose |correlation| is strictly larger than its best
// (the earliest lag wins ties). At the end every event takes its best lag (0 when none beat 0).
void SearchBestLags(TSimpleModel& Model, int MaxLag,
                    const std::function<bool(int Lag, int Percent)>& Calculate);

} // namespace qv
