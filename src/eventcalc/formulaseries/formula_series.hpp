#pragma once
// The logical-formula series over the bar table: every event of an event list evaluated at every bar
// (the events-weight curves 0..n-1 of the astro series object), and the list's logical formula over
// them, the events being its variables L1, L2, ... in list order (curve 301). The formula is read once
// per run and then evaluated in its compiled form, with the evaluator's values and error codes, in a
// formula context of the run's own (the program-wide variable table is not touched). The bars are
// evaluated in parts (eventcalc/occurrences/event_occurrences.hpp), Parts of them (0: as many as the
// threads allow); the results are those of one part.
#include "core/chart/chart_record.hpp"
#include "core/chart/chart_records.hpp"
#include "events/definition/event_def.hpp"
#include "events/evaluation/knowledge.hpp"

#include <string>
#include <vector>

namespace qv {

class TEventsWeightArray;
class TFindDynamic;
class TSingleEventsList;
class TEventsList;
class TPrice_Ev_Abstract;
class TDArray;
struct WorkMonitor;

// The most definitions FormulaSeriesToArray takes; a longer list is refused.
inline constexpr int FormulaSeriesMaxEvents = 101;

// The message of a logical formula that does not evaluate, by the evaluator's last error code
// (FormulaLastErrorCode) and offending name; empty for codes without a message.
std::string LogicalFormulaErrorMessage(int Code, const std::string& Name);

// Every one of the 302 curves cleared.
void ClearWeightCurves(TFindDynamic& Series);
// ClearWeightCurves, then curves 0..n-1 (n the list's events) and curve 301 sized for the N bars.
void PrepareWeightCurves(TFindDynamic& Series, const TEventsList& List);

// Bar Bar of an event curve: its text emptied and, for the events found there (none: nullptr), an
// occurrence item each with the event's text and value.
void RecordBarEventItems(TEventsWeightArray& Curve, int Bar, const TSingleEventsList* Found);

// The curves of the list's events over the bars chosen by Mode and RefBar (Mode 1: from RefBar - 1,
// Mode 2: from RefBar - (N - RefBar) div 2, otherwise from bar 1; always to bar N, limited to 1..N),
// each event evaluated with its lag (the moment of bar i - lag), its occurrence texts collected for
// events of the instantaneous form (_CM 1). With ComputeFormula, curve 301 then holds the formula over
// the curves at every bar (0 where it fails), and its _CM byte whether the formula holds only at the
// instantaneous events' moments. A formula that does not evaluate is reported by its message and
// nothing is evaluated. Series.FormulaComputed is True only after a complete run; a break from the
// monitor (the progress window) leaves the curves computed so far and curve 301 zero. PriceEvents,
// when given, is prepared for the list and positioned at each moment's price bar.
void FormulaEventSeries(TFindDynamic& Series, const TEventsList& List, bool ComputeFormula,
                        const std::string& Formula, TPrice_Ev_Abstract* PriceEvents, int Mode, int RefBar,
                        const WorkMonitor* Monitor = nullptr, const TChartRecord& Reference = ChartRecords[0],
                        int Parts = 0);

// Out[FirstBar..LastBar] := the formula over the values of the definitions at each bar (0 where it
// fails), the definitions evaluated without lists and price events. Out is zero over the range
// first; nothing more happens without definitions, with more than FormulaSeriesMaxEvents of them
// (refused, reported with ShowErrors) or when the formula does not evaluate (its message shown with
// ShowErrors). A break from the monitor stops the run. False when refused, failed or broken.
bool FormulaSeriesToArray(const TFindDynamic& Series, const std::vector<TEventDef>& Events,
                          const std::string& Formula, int FirstBar, int LastBar,
                          const WorkMonitor* ShowProgress, bool ShowErrors, TDArray& Out,
                          const TChartRecord& Reference = ChartRecords[0], int Parts = 0);

// The knowledge base's view of the astro series object: its bar count and FormulaSeriesToArray (the
// progress, when asked for, goes to Monitor).
class TFormulaSeriesSource : public KnowledgeSeriesSource
{
public:
    explicit TFormulaSeriesSource(const TFindDynamic& Series, const WorkMonitor* Monitor = nullptr)
        : series_(Series), monitor_(Monitor)
    {
    }
    int BarCount() const override;
    void FormulaSeriesToArray(const std::vector<TEventDef>& Events, const std::string& Formula, int FirstBar,
                              int LastBar, bool ShowProgress, bool ShowErrors, TDArray& Out) override;

private:
    const TFindDynamic& series_;
    const WorkMonitor* monitor_;
};

} // namespace qv
