// The correlation history of a training run, the correlation stop rule, the history texts of the
// correlations table, and the commands that move the results panel's displayed range.
#include "app/lbc/predictor_profile.hpp"
#include "core/base/empty_value.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/settings/bar_count.hpp"
#include "core/text/number_text.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/nn_panel_model.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Under the default rounding mode nearbyint takes ties to the even neighbour, so 2.5 gives 2 and
// 3.5 gives 4.
int Nearest(double X)
{
    return static_cast<int>(std::nearbyint(X));
}

} // namespace

// Empties all slots, not just those of the current outputs, so a run with fewer outputs leaves no
// old values behind.
void TNNPanelModel::ResetCorrelationHistory()
{
    CorrHistorySteps.clear();
    for (int k = 0; k < NNOutputSlots; ++k) {
        NNCorrHistory[k].Clear();
        LinCorrHistory[k].Clear();
    }
    StepsSinceStart = 0;
}

// Calculates into the work lines, not the Range lines, so recording during training leaves the
// displayed range alone.
void TNNPanelModel::RecordCorrelationHistory(int Interval, const TNNPanelSettings& Settings)
{
    // Without a profile these bounds stand, and the whole series is measured.
    int first = 1, last = GlobalBarCount;
    if (Profile != nullptr) Profile->GetIntervalBars(Interval, 0, 0, 0, 0, first, last, -1);
    int rf = 0, rl = 0;
    CalculateRangeResult(first, last, rf, rl, WorkNNLine, WorkLinLine, Settings);
    // At least two bars are needed; for a shorter range no correlation is added to the histories.
    if (rf < rl) {
        // The histories are fixed arrays of NNOutputSlots entries, so outputs beyond that number
        // are not recorded.
        const int outputs = std::min<int>(static_cast<int>(Outputs.size()), NNOutputSlots);
        for (int k = 0; k < outputs; ++k) {
            TOrvuDoubleAndDoubleList nn, lin;
            for (int i = rf; i <= rl; ++i) {
                const double target = Outputs[static_cast<std::size_t>(k)]->ValueAt(i);
                nn.Add(WorkNNLine[k].GetItem(i), target, i);
                lin.Add(WorkLinLine[k].GetItem(i), target, i);
            }
            NNCorrHistory[k].Add(nn.Correlation(0));
            LinCorrHistory[k].Add(lin.Correlation(0));
        }
    }
    CorrHistorySteps.push_back(StepsSinceStart);
}

// Columns alternate per output: even c is the net, odd c the linear model, of output c / 2, so
// column 5 is the linear model of output 2. Mode 0 stops on the first column above the threshold,
// mode 1 when all columns taking part are above it; another mode does not stop.
bool TNNPanelModel::CorrelationStopReached(const std::vector<bool>& Ticked, double Threshold, int Mode,
                                           std::string* Message) const
{
    const int outputs = std::min<int>(static_cast<int>(Outputs.size()), NNOutputSlots);
    auto history = [&](int c) -> const TOrvuDoubleList& {
        return c % 2 == 0 ? NNCorrHistory[c / 2] : LinCorrHistory[c / 2];
    };
    // A column counts only if it is ticked, has two or more entries and its newest is not empty.
    // Columns past the end of Ticked count as unticked.
    auto takesPart = [&](int c) {
        const TOrvuDoubleList& h = history(c);
        return c < static_cast<int>(Ticked.size()) && Ticked[static_cast<std::size_t>(c)] && h.Count() >= 2 &&
               !IsEmptyValue(h.GetItem(h.Count() - 1));
    };
    auto lastOf = [&](int c) { return history(c).GetItem(history(c).Count() - 1); };
    if (Mode == 0) {
        // The comparison is strict: a correlation of exactly 0.9 does not pass a threshold of 0.9.
        // The lowest passing column supplies the message.
        for (int c = 0; c < 2 * outputs; ++c)
            if (takesPart(c) && lastOf(c) > Threshold) {
                if (Message != nullptr)
                    *Message = "Correlation = " + FloatToFixedText(4, 3, lastOf(c)) +
                               (c % 2 == 0 ? " for Neural Net model \"" : " for Linear model \"") +
                               Outputs[static_cast<std::size_t>(c / 2)]->FullName + "\"";
                return true;
            }
        return false;
    }
    if (Mode == 1) {
        int taking = 0;
        for (int c = 0; c < 2 * outputs; ++c) {
            if (!takesPart(c)) continue;
            ++taking;
            if (!(lastOf(c) > Threshold)) return false;
        }
        // With nothing taking part no column has failed either; without this test the run would
        // stop at once.
        if (taking == 0) return false;
        if (Message != nullptr) *Message = "Correlation is high for all outputs!";
        return true;
    }
    return false;
}

std::string TNNPanelModel::CorrelationHistoryText(int C) const
{
    // The sign needs its own test: -1 / 2 is 0 in integer division, so C = -1 would pass the upper
    // bound alone.
    if (C < 0 || C / 2 >= std::min<int>(static_cast<int>(Outputs.size()), NNOutputSlots)) return {};
    const TOrvuDoubleList& h = C % 2 == 0 ? NNCorrHistory[C / 2] : LinCorrHistory[C / 2];
    const double mean = h.Mean(), sd = h.StdDev(0);
    if (IsEmptyValue(mean) || IsEmptyValue(sd)) return {};
    return " (av=" + FloatToFixedText(4, 3, mean) + "; var=" + FloatToFixedText(4, 3, sd) +
           "; N=" + std::to_string(h.Count()) + ")";
}

// Does no checking itself; the callers choose valid bounds first. The view is what was asked for,
// while RangeFirst and RangeLast receive what the calculation gives back.
bool TNNPanelModel::ApplyRange(int First, int Last, const TNNPanelSettings& Settings)
{
    ViewFirst = First;
    ViewLast = Last;
    CalculateRangeResult(ViewFirst, ViewLast, RangeFirst, RangeLast, RangeNNLine, RangeLinLine, Settings);
    if (Services != nullptr) Services->RepaintPlots();
    return true;
}

// Each end moves out by 6.5% of the width but by at least one bar, so a narrow range can still
// grow: 101..301 becomes 88..314, and a width of 4, where d is 0, grows by one bar at each end.
// The ends are held within 1..GlobalBarCount.
bool TNNPanelModel::WidenRange(const TNNPanelSettings& Settings)
{
    if (RangeBusy) return false;
    const int w = ViewLast - ViewFirst, d = Nearest(0.065 * w);
    const int first = std::max(1, std::min(ViewFirst - d, ViewFirst - 1));
    const int last = std::min(GlobalBarCount, std::max(ViewLast + d, ViewLast + 1));
    if (last - first < 3) return false;
    return ApplyRange(first, last, Settings);
}

// Each end moves in by 6.5% of the width: 101..301 becomes 114..288. A result narrower than 5 is
// refused and the view stays.
bool TNNPanelModel::NarrowRange(const TNNPanelSettings& Settings)
{
    if (RangeBusy) return false;
    const int w = ViewLast - ViewFirst, d = Nearest(0.065 * w);
    const int first = std::max(1, ViewFirst + d);
    const int last = std::min(GlobalBarCount, ViewLast - d);
    if (last - first < 5) return false;
    return ApplyRange(first, last, Settings);
}

// Both ends move by the same step, at least one bar, so the width is kept: 101..301 becomes
// 113..313. A step past the last bar is refused, not cut short, since cutting would shrink the
// range.
bool TNNPanelModel::ShiftRangeRight(const TNNPanelSettings& Settings)
{
    if (RangeBusy) return false;
    const int w = ViewLast - ViewFirst, d = Nearest(0.06 * w);
    const int first = std::max(1, std::max(ViewFirst + d, ViewFirst + 1));
    const int last = std::max(ViewLast + d, ViewLast + 1);
    if (!(last <= GlobalBarCount && last - first >= 5)) return false;
    return ApplyRange(first, last, Settings);
}

// Mirrors the right shift: a step that would start before bar 1 is refused.
bool TNNPanelModel::ShiftRangeLeft(const TNNPanelSettings& Settings)
{
    if (RangeBusy) return false;
    const int w = ViewLast - ViewFirst, d = Nearest(0.06 * w);
    const int first = std::min(ViewFirst - d, ViewFirst - 1);
    const int last = std::min(GlobalBarCount, std::min(ViewLast - d, ViewLast - 1));
    if (!(first >= 1 && last - first >= 5)) return false;
    return ApplyRange(first, last, Settings);
}

void TNNPanelModel::RecalculateRange(const TNNPanelSettings& Settings)
{
    if (RangeBusy) return;
    // The stored view can stop fitting when the bar count changes; it is then replaced by the test
    // range instead of being calculated.
    if (ViewFirst < 1 || ViewLast > GlobalBarCount || ViewLast - ViewFirst < 5) {
        ViewAllTestPoints(Settings);
        return;
    }
    ApplyRange(ViewFirst, ViewLast, Settings);
}

void TNNPanelModel::ViewAllTestPoints(const TNNPanelSettings& Settings)
{
    int first = Profile != nullptr ? Profile->GetLBCIndex() : 1;
    const int last = GlobalBarCount;
    // Fewer than 5 bars after the start falls back to the last 10: with last = 100 and a start of
    // 98 the view begins at 90. The inner max keeps the bounds of clamp in order when there are no
    // bars, as clamp requires.
    if (last - first < 5) first = std::clamp(last - 10, 1, std::max(last, 1));
    ApplyRange(first, last, Settings);
}

} // namespace qv
