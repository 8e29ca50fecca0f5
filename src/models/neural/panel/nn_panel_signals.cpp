// The panel's buy/sell signals: the signal lists of the outputs' lines and the report of one line.
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "prices/descriptor/indicator_kinds.hpp"

#include <algorithm>

namespace qv {

namespace {

// Turns the outputs' lines into buy/sell marks held as one entry per bar of the time axis, and
// builds the report of one selected line. For each output whose indicator is price-derived, the
// filter values are worked out first, since the marks of both its net line and its linear line are
// generated against them. The flags choose between the displayed range and the whole axis.
void Store(const TOrvuIntegerList& Marks, std::vector<std::int32_t>& Signals, int AxisCount)
{
    // Bars past the last mark stay 0: with 3 marks and an axis of 5, the last two entries are 0.
    Signals.assign(static_cast<std::size_t>(std::max(AxisCount, 0)), 0);
    for (int i = 0; i < std::min(Marks.Count(), AxisCount); ++i)
        Signals[static_cast<std::size_t>(i)] = Marks.GetItem(i);
}

} // namespace

// With two entries, a selection whose line is hidden moves to the other if that one is shown; with
// both hidden or both shown it stays.
int BSSComboChoice(int Count, int Selected, bool ShowNN, bool ShowLinear)
{
    if (Count != 2) return Selected;
    if (Selected == 0 && !ShowNN && ShowLinear) return 1;
    if (Selected == 1 && ShowNN && !ShowLinear) return 0;
    return Selected;
}

bool TNNPanelModel::OutputAllowsSignals(int Output) const
{
    if (Output < 0 || Output >= static_cast<int>(Outputs.size()) ||
        !Outputs[static_cast<std::size_t>(Output)])
        return false;
    return IndicatorIsPriceDerived(Outputs[static_cast<std::size_t>(Output)]->Definition().Indicator);
}

TReportPane TNNPanelModel::LineSignalsReport(const TOrvuDoubleList& Line, const TBSSAlgorithmRec& Record,
                                             int Part) const
{
    TReportPane pane;
    if (FindDynamic == nullptr) return pane;
    TBSS engine(FindDynamic->TimeSet, TimeAxis);
    engine.CalcFilterIndicator(Record);
    engine.SimulateLine(Line, Record, RangeFirst, RangeLast);
    // A Part outside 0 to 2 passes three null panes, so the pane comes back as it was created.
    engine.ReportText(Part == 0 ? &pane : nullptr, Part == 1 ? &pane : nullptr, Part == 2 ? &pane : nullptr);
    return pane;
}

void TNNPanelModel::CalcBuySellSignals(int Flags, int SelectedLine, int ReportPart, TReportPane* Report)
{
    // Cleared before the early return, so a caller does not keep an older report.
    if (Report) Report->clear();
    if (FindDynamic == nullptr) return;
    const int axis = TimeAxis.Count();
    const int outputs = std::min<int>(static_cast<int>(Outputs.size()), NNOutputSlots);
    for (int k = 0; k < outputs; ++k) {
        // A skipped output keeps the signal lists it had.
        if (!OutputAllowsSignals(k)) continue;
        const TBSSAlgorithmRec& record = Outputs[static_cast<std::size_t>(k)]->Definition().OutBSS;
        TOrvuIntegerList marks;
        if (Flags & SignalsDisplayed) {
            TBSS engine(FindDynamic->TimeSet, TimeAxis);
            engine.CalcFilterIndicator(record);
            GenerateBuySellSignals(record, RangeNNLine[k], engine.FilterValues, RangeFirst, RangeLast, marks);
            Store(marks, RangeNNSignals[k], axis);
            if (Report && SelectedLine == 2 * k)
                *Report = LineSignalsReport(RangeNNLine[k], record, ReportPart);
            GenerateBuySellSignals(record, RangeLinLine[k], engine.FilterValues, RangeFirst, RangeLast,
                                   marks);
            Store(marks, RangeLinSignals[k], axis);
            if (Report && SelectedLine == 2 * k + 1)
                *Report = LineSignalsReport(RangeLinLine[k], record, ReportPart);
        }
        if (Flags & SignalsWholeAxis) {
            // Either flag may be set alone, so this branch works out its own filter values.
            TBSS engine(FindDynamic->TimeSet, TimeAxis);
            engine.CalcFilterIndicator(record);
            GenerateBuySellSignals(record, NNLine[k], engine.FilterValues, 0, axis - 1, marks);
            Store(marks, NNSignals[k], axis);
            GenerateBuySellSignals(record, LinLine[k], engine.FilterValues, 0, axis - 1, marks);
            Store(marks, LinSignals[k], axis);
        }
    }
}

} // namespace qv
