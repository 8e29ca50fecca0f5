// The projection lines of the panel and their statistics: the per-bar step (the net's and the linear
// model's pass at each axis index with the LBC as anchor) over the whole axis, the displayed range or
// any index range. The bars are run in batches through the net's ForwardBars, split into parts with
// the noise generator jumped ahead per part, so the lines equal those of one sequential pass.
#include "core/base/empty_value.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/bar_count.hpp"
#include "core/text/number_text.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>
#include <tuple>

namespace qv {

namespace {

// Bars of one batch between two pumps.
constexpr int BatchBars = 4096;

// Ignores an index outside the line, so callers need not check the bounds for each bar.
void SetLine(TOrvuDoubleList& Line, int Index, double Value)
{
    if (Index >= 0 && Index < Line.Count()) Line.SetItem(Index, Value);
}

} // namespace

// Prepares a pair of line sets for a run: each used slot gets one entry per axis index, all
// EmptyValue. To avoid refilling long lines, written_ remembers by address which index range the
// last run wrote, and only that range is emptied when the sizes still fit.
void TNNPanelModel::SizeLines(Lines& NNLines, Lines& LinLines)
{
    const int outputs = std::min<int>(static_cast<int>(Outputs.size()), NNOutputSlots);
    const int axis = TimeAxis.Count();
    const auto known = written_.find(&NNLines);
    bool whole = known == written_.end() || written_.count(&LinLines) == 0;
    // The sizes are checked even for a known address, since a new local object can sit where an
    // earlier one was. One wrong size makes every slot take the full fill.
    for (int k = 0; k < outputs; ++k)
        if (NNLines[k].Count() != axis || LinLines[k].Count() != axis) whole = true;
    for (int k = 0; k < outputs; ++k) {
        if (NNLines[k].Count() != axis || LinLines[k].Count() != axis) {
            NNLines[k].Clear();
            LinLines[k].Clear();
            for (int i = 0; i < axis; ++i) {
                NNLines[k].Add(0);
                LinLines[k].Add(0);
            }
        }
        if (whole) {
            NNLines[k].Fill(EmptyValue);
            LinLines[k].Fill(EmptyValue);
        } else {
            // The range stored for the net's lines serves both sets, because ComputeBars widens
            // the two entries alike.
            const auto [from, to] = known->second;
            for (int i = std::max(from, 0); i <= to && i < axis; ++i) {
                NNLines[k].SetItem(i, EmptyValue);
                LinLines[k].SetItem(i, EmptyValue);
            }
        }
    }
    // {axis, -1} is the empty range from which min and max can widen: on an axis of 1000, a batch
    // of 200 to 299 turns it into {200, 299}.
    written_[&NNLines] = {axis, -1};
    written_[&LinLines] = {axis, -1};
}

// Writes First to Last into lines that SizeLines has already prepared, and reads LBCAxisIndex,
// which the caller must set beforehand. Without a usable net, or with Last below First, the lines
// stay empty.
void TNNPanelModel::ComputeBars(int First, int Last, Lines& NNLines, Lines& LinLines, bool RunNet,
                                bool RunLinear, const TNNPanelSettings& Settings)
{
    if (Net == nullptr || Net->LayerCount() < 1 || Net->OutputCount() < 1 || Last < First) return;
    const int L = LBCAxisIndex;
    const int outputs = std::min({static_cast<int>(Outputs.size()), Net->OutputCount(), NNOutputSlots});
    const int nOut = Net->OutputCount();
    const int nIn = Net->InputCount();
    const int parts = Settings.Parts > 0 ? Settings.Parts : ParallelPartsAvailable();
    const TNeuroNet::BarScales scalesOf = [this, L](int Bar, std::span<double> Out) {
        CalcInputScalesInto(L, Bar, Out);
    };
    std::vector<double> nn, lin;
    // A batch takes about one part's time between pumps whatever the parts: each part then runs
    // BatchBars bars, and the parts are started and joined once a batch.
    const int batch = BatchBars * std::max(parts, 1);
    // With 4 parts a batch is 16384 bars, so bars 0 to 19999 run as 0 to 16383 and 16384 to 19999.
    for (int from = First; from <= Last; from += batch) {
        const int to = std::min(Last, from + batch - 1);
        if (RunNet) {
            // One call delivers both models when the linear line is wanted too; the branch below
            // serves the linear model alone.
            Net->ForwardBars(from, to, L, false, scalesOf, false, parts, nn, RunLinear ? &lin : nullptr);
        } else if (RunLinear) {
            const int bars = to - from + 1;
            lin.assign(static_cast<std::size_t>(bars) * static_cast<std::size_t>(nOut), 0.0);
            // No more parts than bars, so that each part has at least one bar.
            const int p = std::clamp(parts, 1, bars);
            RunParts(p, [&](int Part) {
                // Neighbouring parts share a boundary, so no bar is missed or done twice: 10 bars
                // in 3 parts give 0-3, 3-6 and 6-10, the end excluded. The product is taken in
                // long long so that it cannot overflow int.
                const int a = static_cast<int>(static_cast<long long>(bars) * Part / p);
                const int b = static_cast<int>(static_cast<long long>(bars) * (Part + 1) / p);
                // Each part has its own work buffers and writes only its own rows of lin, so the
                // parts need no lock.
                std::vector<double> scales(static_cast<std::size_t>(nIn)), raw,
                    out(static_cast<std::size_t>(std::max(nIn, nOut)));
                for (int j = a; j < b; ++j) {
                    scalesOf(from + j, scales);
                    Net->LinearForwardWith(from + j, L, scales, raw, out);
                    std::copy(out.begin(), out.begin() + nOut,
                              lin.begin() + static_cast<std::ptrdiff_t>(j) * nOut);
                }
            });
        }
        for (const Lines* l : {&NNLines, &LinLines}) {
            // SizeLines relies on this range to empty the lines next time. It must cover every
            // index written, including those of a run that is broken off later.
            auto& w = written_[l];
            w = {std::min(w.first, from), std::max(w.second, to)};
        }
        for (int i = from; i <= to; ++i) {
            // Rows are nOut wide even when fewer outputs are shown: with nOut = 3 the batch's
            // sixth bar starts at 15. Only the first outputs columns are copied.
            const std::size_t at = static_cast<std::size_t>(i - from) * static_cast<std::size_t>(nOut);
            for (int k = 0; k < outputs; ++k) {
                if (RunNet) SetLine(NNLines[k], i, nn[at + static_cast<std::size_t>(k)]);
                if (RunLinear) SetLine(LinLines[k], i, lin[at + static_cast<std::size_t>(k)]);
            }
        }
        if (Services != nullptr) Services->SetStatusText("Calculating NN result ...");
        Pump();
        // The flags are looked at after a batch has been stored, so a run with bars completes at
        // least one batch, and a break leaves the later bars at EmptyValue.
        if (CalcBreak || BreakFlag) break;
    }
}

// The full run over the whole axis, for both models whatever the net's training flags say. Returns
// false without touching anything if such a run is already under way, which can matter because
// Pump is called in the middle of the work.
bool TNNPanelModel::CalculateResult(const TNNPanelSettings& Settings)
{
    if (CalculationRunning) return false;
    // Held in an optional so that the flag can be ended before the function returns.
    std::optional<TRaisedFlag> running(CalculationRunning);
    CalcBreak = false;
    for (int k = 0; k < std::min<int>(static_cast<int>(Outputs.size()), NNOutputSlots); ++k) {
        // The cleared lines no longer match the axis size, which makes SizeLines fill them
        // completely. PZLine stays empty unless zones are asked for.
        NNLine[k].Clear();
        LinLine[k].Clear();
        PZLine[k].Clear();
    }
    SizeLines(NNLine, LinLine);
    LBCAxisIndex = LBCIndex();
    const std::string status = Services != nullptr ? Services->StatusText().substr(0, 70) : std::string();
    ComputeBars(0, TimeAxis.Count() - 1, NNLine, LinLine, true, true, Settings);
    // Comes before the zones, so their correlation is taken on the lines as the null level step
    // leaves them.
    if (Settings.UseNullLevels) CalcNullLevels(TimeAxis.Count() - 1, NNLine, LinLine, Settings, nullptr);
    if (Settings.PredictableZones && !Outputs.empty()) {
        TOrvuDoubleAndDoubleList pairs;
        // Pairs the first output's net line with its target at each axis index; the other outputs
        // get no zone line.
        for (int i = 0; i < TimeAxis.Count(); ++i)
            pairs.Add(NNLine[0].GetItem(i), Outputs[0]->ValueAt(i), i);
        std::bitset<256> divisors;
        for (int d : {2, 4, 8, 16})
            divisors.set(static_cast<std::size_t>(d));
        pairs.RollingCorrelation(LBCAxisIndex, LastBarIndex(), PZLine[0], std::max(Settings.PZResolution, 1),
                                 divisors, Settings.PZWindow);
        // Blanks weak correlations of either sign: with a filter of 0.3, -0.2 becomes EmptyValue
        // and -0.5 stays. Values already empty are passed over.
        for (int i = 0; i < PZLine[0].Count(); ++i) {
            const double v = PZLine[0].GetItem(i);
            if (!IsEmptyValue(v) && std::fabs(v) < Settings.PZFilter) PZLine[0].SetItem(i, EmptyValue);
        }
    }
    // The running flag must be down before the pump and ResultsChanged, or a calculation started
    // from either would be refused.
    running.reset();
    if (Services != nullptr) Services->SetStatusText(status);
    Pump();
    if (!Destroying && Services != nullptr) Services->ResultsChanged();
    return true;
}

// Turns two view positions, counted from 1 to GlobalBarCount, into axis indices by way of time.
// Where a position finds no segment, that end falls back to the end of the axis; an empty axis
// gives {0, -1}, which the callers' loops treat as no bars.
std::pair<int, int> TNNPanelModel::RangeIndices(int ViewFirst_, int ViewLast_) const
{
    const int axis = TimeAxis.Count();
    double t1 = 0, t2 = 0;
    if (FindDynamic != nullptr && GlobalBarCount > 1) {
        const double span = FindDynamic->TMax - FindDynamic->TMin;
        // Positions are spread evenly between TMin and TMax: with 101 bars and a span of 1000,
        // position 26 lies at TMin + 250. The GlobalBarCount > 1 test also keeps the divisor from
        // being zero.
        t1 = FindDynamic->TMin + span * (ViewFirst_ - 1) / (GlobalBarCount - 1);
        t2 = FindDynamic->TMin + span * (ViewLast_ - 1) / (GlobalBarCount - 1);
    }
    // The last segment [axis[i], axis[i + 1]] holding t1 gives the first index, the last holding t2
    // the last index (the axis is in time order: found by binary search).
    const std::vector<double>& a = TimeAxis.Items();
    // On an axis of 10, 20, 30, time 20 gives segment 1, and time 30 also gives 1 because no
    // segment starts at the last entry. Times 5 and 35 give -1.
    auto lastSegment = [&](double t) {
        const int p = static_cast<int>(std::upper_bound(a.begin(), a.end(), t) - a.begin()) - 1;
        if (p < 0) return -1;
        if (p + 1 < axis) return p;
        return a[static_cast<std::size_t>(p)] == t && p >= 1 ? p - 1 : -1; // t is the last entry itself
    };
    std::pair<int, int> range{0, axis - 1};
    if (const int i = lastSegment(t1); i >= 0) range.first = i;
    // The end of the segment is taken, so the range includes the bar at or just after t2: on the
    // same axis, t2 = 20 gives 2.
    if (const int i = lastSegment(t2); i >= 0) range.second = i + 1;
    return range;
}

// Recalculates the range lines for the current view. While they are unseen it does only what later
// runs depend on: it updates the range and the LBC, and moves the net's noise generator on as the
// real passes would have.
void TNNPanelModel::RefreshRangeLines(const TNNPanelSettings& Settings,
                                      const std::function<std::string(int Row)>& HistoryText)
{
    if (!RangeLinesUnseen) {
        CalculateRangeResult(ViewFirst, ViewLast, RangeFirst, RangeLast, RangeNNLine, RangeLinLine, Settings,
                             HistoryText);
        return;
    }
    if (CalculationRunning) return;
    BreakFlag = false;
    std::tie(RangeFirst, RangeLast) = RangeIndices(ViewFirst, ViewLast);
    LBCAxisIndex = LBCIndex();
    // The net's passes go batch by batch (a break ends them after the first); the linear model's
    // draws nothing.
    if (Net == nullptr || Net->LayerCount() < 1 || Net->OutputCount() < 1 || !Net->Description.TrainNeuralNet)
        return;
    const int first = RangeFirst, last = RangeLast;
    if (last < first) return;
    const int parts = Settings.Parts > 0 ? Settings.Parts : ParallelPartsAvailable();
    // Must stay the same batch size as in ComputeBars, or the skipped bars would differ from those
    // a real run draws for.
    const long long batch = static_cast<long long>(BatchBars) * std::max(parts, 1);
    long long bars = static_cast<long long>(last) - first + 1;
    // BreakFlag was lowered above but CalcBreak was not, and a raised CalcBreak would end
    // ComputeBars after its first batch. With 20000 bars and 4 parts only 16384 are then skipped.
    if (CalcBreak) bars = std::min(bars, batch);
    Net->SkipForwardBars(bars);
}

// Calculates the bars of a view into the caller's lines, returns the index range through
// RangeFirst_ and RangeLast_, and refreshes the correlation table from the result. Refused with
// false while a full calculation runs.
bool TNNPanelModel::CalculateRangeResult(int ViewFirst_, int ViewLast_, int& RangeFirst_, int& RangeLast_,
                                         Lines& NNLines, Lines& LinLines, const TNNPanelSettings& Settings,
                                         const std::function<std::string(int Row)>& HistoryText)
{
    if (CalculationRunning) return false;
    const TRaisedFlag busy(RangeBusy);
    BreakFlag = false;
    // Must come before ComputeBars: it empties what the previous range wrote, so no old values
    // remain outside the new one.
    SizeLines(NNLines, LinLines);
    std::tie(RangeFirst_, RangeLast_) = RangeIndices(ViewFirst_, ViewLast_);
    LBCAxisIndex = LBCIndex();
    const std::string status = Services != nullptr ? Services->StatusText().substr(0, 70) : std::string();
    // Without a net the lines stay empty, and the table below then shows no points.
    if (Net != nullptr)
        ComputeBars(RangeFirst_, RangeLast_, NNLines, LinLines, Net->Description.TrainNeuralNet,
                    Net->Description.TrainLinearModel, Settings);
    if (Settings.UseNullLevels) CalcNullLevels(RangeLast_, NNLines, LinLines, Settings, nullptr);
    if (Services != nullptr) Services->SetStatusText(status);
    Pump();
    FillCorrelationTable(RangeFirst_, RangeLast_, NNLines, LinLines, Settings, HistoryText);
    return true;
}

// Rebuilds the table, Fits and PointCounts together, one entry each per output and model. The
// order is net then linear for each output, so output 1 has rows 2 and 3; HistoryText is asked
// with the same row number.
void TNNPanelModel::FillCorrelationTable(int First, int Last, const Lines& NNLines, const Lines& LinLines,
                                         const TNNPanelSettings& Settings,
                                         const std::function<std::string(int Row)>& HistoryText)
{
    CorrelationTable = {};
    Fits.clear();
    PointCounts.clear();
    bool anyHistory = false;
    std::vector<double> xs, ys;
    const int outputs = std::min<int>(static_cast<int>(Outputs.size()), NNOutputSlots);
    for (int k = 0; k < outputs; ++k) {
        for (int kind = 0; kind < 2; ++kind) {
            const int row = 2 * k + kind;
            const TOrvuDoubleList& line = kind == 0 ? NNLines[k] : LinLines[k];
            // The defined pairs (target, line value) of the range.
            xs.clear();
            ys.clear();
            for (int i = First; i <= Last && i < line.Count(); ++i) {
                const double x = Outputs[k]->ValueAt(i), y = line.GetItem(i);
                // A bar counts only when both target and line value are defined, which keeps xs
                // and ys of equal length.
                if (IsEmptyValue(x) || IsEmptyValue(y)) continue;
                xs.push_back(x);
                ys.push_back(y);
            }
            const double r = xs.empty() ? EmptyValue : PearsonCorrelation(xs, ys);
            Fits.push_back(r);
            // The length of the range, not the number of defined pairs: 10 to 19 gives 10 even if
            // some bars are empty.
            PointCounts.push_back(Last - First + 1);
            double d = EmptyValue;
            if (Settings.NormalizedDeviation) {
                // Squared error relative to the squared targets, over the same defined pairs:
                // targets 1, 2 against values 1, 1 give 1 / 5 = 0.2. When all targets are zero, d
                // stays empty and the text leaves it out.
                double num = 0, den = 0;
                for (int i = First; i <= Last && i < line.Count(); ++i) {
                    const double x = Outputs[k]->ValueAt(i), y = line.GetItem(i);
                    if (IsEmptyValue(x) || IsEmptyValue(y)) continue;
                    num += (x - y) * (x - y);
                    den += x * x;
                }
                if (den != 0) d = num / den;
            }
            std::string name = (kind == 0 ? "NN " : "LIN ") + Outputs[k]->FullName;
            std::string text;
            if (IsEmptyValue(r)) {
                // Each row sets the caption anew, so the one left standing belongs to the last
                // row.
                CorrelationTable.Caption = "No points";
                text = "***";
            } else {
                const double r2 = r * r;
                if (Settings.CoeffOfDetermination)
                    text = "r=" + FloatToFixedText(4, 3, r) + "  R\xB2=" + FloatToFixedText(5, 4, r2);
                else
                    text = FloatToFixedText(4, 3, r);
                if (Settings.NormalizedDeviation && !IsEmptyValue(d))
                    text += " N. Dev=" + FloatToFixedText(6, 4, d);
                // HistoryText may be an empty function, and at most 50 characters of its answer
                // are used. One row with history is enough to widen the whole table below.
                const std::string history = HistoryText ? HistoryText(row).substr(0, 50) : std::string();
                if (!history.empty()) anyHistory = true;
                text += history;
                CorrelationTable.Caption =
                    "Correlation (" + std::to_string(static_cast<int>(xs.size()) - 1) + " points)";
            }
            CorrelationTable.Rows.emplace_back(name, text);
        }
    }
    // The widths follow from what the row texts can hold, so they are set after the loop. With
    // history and both extra figures the group is 365 + 36 + 64 = 465 wide.
    CorrelationTable.GroupWidth = anyHistory ? 365 : 238;
    CorrelationTable.ColumnWidth = anyHistory ? 210 : 80;
    if (Settings.CoeffOfDetermination) {
        CorrelationTable.GroupWidth += 36;
        CorrelationTable.ColumnWidth += 36;
    }
    if (Settings.NormalizedDeviation) {
        CorrelationTable.GroupWidth += 64;
        CorrelationTable.ColumnWidth += 64;
    }
}

// Calculates an index range into lines of the caller's own, leaving the displayed range, its lines
// and the correlation table alone. The reconstruction uses it this way with local lines.
void TNNPanelModel::CalculateResultInto(int First, int Last, Lines& NNLines, Lines& LinLines,
                                        const TNNPanelSettings& Settings)
{
    RangeBusy = true;
    BreakFlag = false;
    SizeLines(NNLines, LinLines);
    LBCAxisIndex = LBCIndex();
    const std::string status = Services != nullptr ? Services->StatusText().substr(0, 70) : std::string();
    // First and Last may lie outside the axis here; they are cut to it before the bars are run.
    if (Net != nullptr)
        ComputeBars(std::max(First, 0), std::min(Last, TimeAxis.Count() - 1), NNLines, LinLines,
                    Net->Description.TrainNeuralNet, Net->Description.TrainLinearModel, Settings);
    if (Settings.UseNullLevels) CalcNullLevels(Last, NNLines, LinLines, Settings, nullptr);
    if (Services != nullptr) Services->SetStatusText(status);
    Pump();
    RangeBusy = false;
}

} // namespace qv
