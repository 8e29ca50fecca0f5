// The reconstruction of the close from a forecast of the relative price oscillator: the lines fitted
// between the model's outputs and its targets over the training bars, and the closes rebuilt.
#include "core/base/empty_value.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/text/number_text.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>

namespace qv {

// Returns the averaging period when the indicator has the one shape the rebuild can invert, and 0
// for every other shape. With a first window of 1 and equal second and third windows, a single
// period describes the oscillator, which is what ReconstructCloses needs for its one running
// average.
int ReconstructionOscillatorPeriod(const TIndicatorDescriptor& T)
{
    if (T.Kind != 3 || T.RpoWin1 != 1 || T.RpoWin2 != T.RpoWin3 || T.RpoMethod != 1 || T.RpoField != 3)
        return 0;
    return T.RpoWin2 > 0 ? T.RpoWin2 : 0;
}

// Works in place: each pair's Value goes in as a normalised forecast and comes out as a close.
// Pairs must be in bar order, because each rebuilt close feeds the average used for the next one.
void ReconstructCloses(const TTime_Set& History, int N, std::vector<TReconstructionPair>& Pairs,
                       const TRPO_Reconstr& R)
{
    if (Pairs.empty() || N <= 0 || History.Count() == 0) return;
    // Smoothing factor of an exponential average over N bars: N = 9 gives a = 0.2.
    const double a = 2.0 / (N + 1);
    double e = History.Bar(1)->Close();
    // Pair indices count from 0 and history bars from 1, so Index + 1 is the first pair's own bar.
    // An Index of 4 carries the average through bar 5, or to the end of a shorter history.
    const int upTo = std::min(Pairs.front().Index + 1, History.Count());
    for (int bar = 2; bar <= upTo; ++bar)
        e = (1 - a) * e + a * History.Bar(bar)->Close();
    for (TReconstructionPair& p : Pairs) {
        const double r = R.Denormalize(p.Value);
        // An undefined forecast leaves the average as it was, so the next defined pair continues
        // from the last known level.
        if (r == EmptyValue) {
            p.Value = EmptyValue;
            continue;
        }
        // Inverts r = 100 * (close / e - 1). With e = 100 and r = 2 the close is 102, and for a =
        // 0.2 the average then moves to 100.4.
        const double close = (r + 100) * e / 100;
        e = (1 - a) * e + a * close;
        p.Value = close;
    }
    // The whole curve is moved so that its first point meets the real close: real 50 against
    // rebuilt 48 adds 2 to each defined value. This waits until the loop is over so that the shift
    // does not enter the average. Without both first values nothing moves.
    const TReconstructionPair& first = Pairs.front();
    if (first.RealClose == EmptyValue || first.Value == EmptyValue) return;
    const double shift = first.RealClose - first.Value;
    for (TReconstructionPair& p : Pairs)
        if (p.Value != EmptyValue) p.Value += shift;
}

void TNNPanelModel::CollectReconstructionPairs(int B, const TNNPanelSettings& Settings)
{
    const int outputs = std::min<int>(static_cast<int>(Outputs.size()), NNOutputSlots);
    for (int k = 0; k < NNOutputSlots; ++k)
        for (TRPO_Reconstr* r : {&NNReconstr[k], &LinReconstr[k]}) {
            // Old points go first, so a repeated call fits only the current window. Slots beyond
            // the present outputs end up with no points and a null Output.
            while (r->Count() > 0)
                r->Delete(r->Count() - 1);
            r->Output = nullptr;
            if (k < outputs) {
                const TStockEventStruct& o = *Outputs[static_cast<std::size_t>(k)];
                r->Low = o.Definition().RangeLow;
                r->High = o.Definition().RangeHigh;
                r->Output = &o;
            }
        }
    const int axis = TimeAxis.Count();
    if (axis == 0 || outputs == 0) return;
    const int last = std::clamp(LBCIndex(), 0, axis - 1);
    // The window is the B bars before the LBC plus the LBC itself, cut to the axis: LBC 500 and B
    // 200 give 300 to 500, and B 800 starts at 0.
    const int first = std::clamp(last - B, 0, axis - 1);
    TNNPanelSettings settings = Settings;
    // Works on a copy so that the fit sees the lines before any null level step, while the
    // caller's settings stay unchanged.
    settings.UseNullLevels = false;
    Lines nn, lin;
    CalculateResultInto(first, last, nn, lin, settings);
    // CalculateResultInto lowers BreakFlag when it starts, so a raised flag here means that this
    // run was interrupted, and no further points are taken.
    for (int t = first; t <= last && !BreakFlag; ++t)
        for (int k = 0; k < outputs; ++k) {
            const double target = Outputs[static_cast<std::size_t>(k)]->ValueAt(t);
            NNReconstr[k].Add(nn[k].GetItem(t), target, 0);
            LinReconstr[k].Add(lin[k].GetItem(t), target, 0);
        }
    for (int k = 0; k < outputs; ++k) {
        NNReconstr[k].Fit();
        LinReconstr[k].Fit();
    }
}

// Refits the lines of every slot on each call, then rebuilds Pairs with the net's line for Output;
// the linear model's line is fitted but not used here.
void TNNPanelModel::ReconstructClose(int B, std::vector<TReconstructionPair>& Pairs, int Output,
                                     const TNNPanelSettings& Settings)
{
    if (Pairs.empty() || FindDynamic == nullptr || Output < 0 || Output >= static_cast<int>(Outputs.size()) ||
        Output >= NNOutputSlots)
        return;
    CollectReconstructionPairs(B, Settings);
    const int n =
        ReconstructionOscillatorPeriod(Outputs[static_cast<std::size_t>(Output)]->Definition().Indicator);
    // For an oscillator of another shape the pairs keep the values they came with.
    if (n == 0) return;
    ReconstructCloses(FindDynamic->TimeSet, n, Pairs, NNReconstr[Output]);
}

TReconstructionTable TNNPanelModel::ReconstructionCloseTable(int A, int Output,
                                                             const TNNPanelSettings& Settings)
{
    TReconstructionTable table;
    // The heading is added before the checks, so an early return still gives a table with its
    // heading.
    table.Lines.push_back("DATA  RECONSTRUCTED-CLOSE  REAL-CLOSE");
    const int axis = TimeAxis.Count();
    if (FindDynamic == nullptr || axis == 0 || Output < 0 || Output >= static_cast<int>(Outputs.size()) ||
        Output >= NNOutputSlots)
        return table;
    const int first = std::clamp(LBCIndex(), 0, axis - 1);
    // The table runs from the LBC over A further bars, cut at the end of the axis. A negative A
    // leaves just the LBC bar.
    const int last = std::clamp(first + A, first, axis - 1);
    TNNPanelSettings settings = Settings;
    settings.UseNullLevels = false;
    Lines nn, lin;
    CalculateResultInto(first, last, nn, lin, settings);
    const TTime_Set& history = FindDynamic->TimeSet;
    const TStockEventStruct& output = *Outputs[static_cast<std::size_t>(Output)];
    std::vector<TReconstructionPair> pairs;
    for (int t = first; t <= last; ++t) {
        const double v = nn[Output].GetItem(t);
        if (v == EmptyValue) continue;
        // A real close is taken only where the output has a target and the history reaches the
        // bar; axis index t is history bar t + 1.
        const bool real = output.ValueAt(t) != EmptyValue && t < history.Count();
        pairs.push_back({real ? history.Bar(t + 1)->Close() : EmptyValue, v, t});
    }
    // Runs its own calculation over the bars up to the LBC with its own lines, so the forecasts
    // already copied into pairs are unaffected.
    ReconstructClose(Regime.IntervalBars(), pairs, Output, Settings);
    for (const TReconstructionPair& p : pairs) {
        const std::string date = history.DateTimeText(0, false, TimeAxis.GetItem(p.Index), false, false, 0);
        const std::string value =
            p.Value == EmptyValue ? std::string("***") : FloatToCompactText(false, p.Value);
        std::string line = date + "   " + value;
        if (p.RealClose != EmptyValue) line += "   " + FloatToCompactText(false, p.RealClose);
        table.Lines.push_back(line);
        // The saved row leaves out the real close. SaveLines, Reconstructed and Real stay
        // parallel, one entry per pair, while Lines is one longer because of its heading.
        table.SaveLines.push_back(date + "\t" + value);
        table.Reconstructed.push_back(p.Value);
        table.Real.push_back(p.RealClose);
    }
    return table;
}

} // namespace qv
