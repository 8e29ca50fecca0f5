/*
 * Trains the weights of a model's events so that its barometer approaches a target line taken from
 * an indicator. Run repeats random single-bar steps, each of which compares the target with the
 * refreshed barometer and shifts the weights of the events found at that bar. At intervals it
 * measures the correlation inside and after the training range, which may also end the run. The
 * free functions derive the training range, the run length and the lengths, names and looks of the
 * committee curves. Steps need a target from ComputeTarget, a Range, and a model that is
 * calculated and has its lines built.
 */
#include "models/astromodels/bradley/bradley_optimise.hpp"

#include "core/base/empty_value.hpp"
#include "core/lists/pair_list_stats.hpp"
#include "core/random/random.hpp"
#include "core/time/date_texts.hpp"
#include "eventcalc/motion/indicator_to_bars.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/astromodels/bradley/bradley_model.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

// TrainingStep passes the event's _T as Kind, so the speed of learning depends on the event and
// not on its term.
double BradleyLearningRate(std::uint8_t Kind)
{
    return Kind == 30 || Kind == 31 ? SlowKindRate : OtherKindRate;
}

BradleyTrainingRange TrainingRangeOf(int RangeRule, int TrainBars, int LastBeforeLbc, int PriceBarCount,
                                     int LbcBar, const std::function<int(int PriceBar)>& AstroBarOf)
{
    BradleyTrainingRange r;
    r.LbcBar = LbcBar;
    if (RangeRule == 0) {
        r.StartBar = 1;
        r.Size = LastBeforeLbc;
        return r;
    }
    // The start is held to 1..PriceBarCount. With LastBeforeLbc 1000, TrainBars 300 and 1200 price
    // bars it is 700 and Size is 300; with TrainBars 2000 it is 1 and Size is 999.
    const int first = std::max(1, std::min(LastBeforeLbc - TrainBars, PriceBarCount));
    // StartBar is an astro bar while Size counts price bars, so the two need not span the same
    // number of astro bars. Without a mapping the price bar number is used as it is.
    r.StartBar = AstroBarOf ? AstroBarOf(first) : first;
    r.Size = static_cast<long long>(LastBeforeLbc) - first;
    return r;
}

BradleyRunLength RunLengthOf(const BradleyOptimiseSettings& Settings, long long TrainingSize)
{
    BradleyRunLength length;
    if (Settings.StopRule == 1) {
        length.Steps = CorrelationRuleSteps;
        length.ReportEvery = CorrelationRuleReportSteps;
        return length;
    }
    // 10 epochs over 300 bars give 3000 steps with a report every 600. A negative size counts as
    // 0, and Run then returns without a step.
    length.Steps = static_cast<long long>(Settings.Epochs) * std::max(0LL, TrainingSize);
    // S div 5 is 0 for runs under 5 steps: such a run reports at every step.
    length.ReportEvery = std::max(1LL, length.Steps / 5);
    return length;
}

std::vector<int> CommitteeLengths(int Count, int Minimum, int LbcBar)
{
    std::vector<int> lengths;
    // The logarithms below need positive arguments, so invalid input gives an empty list.
    if (Count < 1 || Minimum < 1 || LbcBar < 1) return lengths;
    for (int k = 1; k <= Count; ++k) {
        // Lengths are spaced evenly in the logarithm, so neighbours differ by a constant factor: 3
        // lengths from 100 to 10000 are 100, 1000 and 10000. A single curve gets share 0, which is
        // the minimum.
        const double share = Count > 1 ? static_cast<double>(k - 1) / (Count - 1) : 0.0;
        const double lnMin = std::log(static_cast<double>(Minimum));
        const double lnLbc = std::log(static_cast<double>(LbcBar));
        lengths.push_back(static_cast<int>(std::nearbyint(std::exp(lnMin + (lnLbc - lnMin) * share))));
    }
    return lengths;
}

std::string CommitteeCurveName(int Length, double BarDays)
{
    return "Bradley Basis=" + DurationToText(0, static_cast<long double>(Length) * BarDays) + " (" +
           std::to_string(Length) + " bars)";
}

std::uint32_t CommitteeColour(int K, int Count)
{
    // Runs from red for the first curve to blue for the last, red being in the low byte. The
    // middle one of three has share 0.5, so both channels round to 128. A single curve is red.
    const double share = Count > 1 ? std::clamp(static_cast<double>(K - 1) / (Count - 1), 0.0, 1.0) : 0.0;
    const auto blue = static_cast<std::uint32_t>(std::nearbyint(255.0 * share));
    const auto red = static_cast<std::uint32_t>(std::nearbyint(255.0 * (1.0 - share)));
    return (blue << 16) | red;
}

int CommitteeWidth(int K, int Count)
{
    return K == 1 || K == Count ? 2 : 1;
}

std::string CorrelationText(const char* Label, double Percent)
{
    if (IsEmptyValue(Percent)) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%7.2f", Percent);
    std::string s = text;
    // The format pads to seven characters, so 4.5 first becomes "   4.50"; removing the blanks
    // gives "4.50%" after the label.
    s.erase(0, s.find_first_not_of(' '));
    return std::string(Label) + s + "%";
}

TBradleyOptimiser::TBradleyOptimiser(TBradleyTEvList& Model) : Model(Model) {}

bool TBradleyOptimiser::ComputeTarget(TFindDynamic& Series, const TIndicatorDescriptor& Descriptor)
{
    const int n = Model.BarCount();
    Target.assign(static_cast<std::size_t>(std::max(n, 0) + 1), EmptyValue);
    TTempArray values;
    if (IndicatorToBars(Series, Descriptor, values) == -1) {
        // An empty target makes every TrainingStep return false and every correlation empty, so
        // values of an earlier indicator cannot linger.
        Target.clear();
        return false;
    }
    for (int i = 1; i <= n && i < static_cast<int>(values.Values.size()); ++i)
        Target[static_cast<std::size_t>(i)] = values[i];
    return true;
}

bool TBradleyOptimiser::TrainingStep(double R)
{
    // R from 0 to 1 selects a bar between StartBar and LbcBar: with 100 and 500, an R of 0.25
    // gives bar 200.
    const int b = static_cast<int>(std::nearbyint(Range.StartBar + (Range.LbcBar - Range.StartBar) * R));
    if (b < 0 || b >= static_cast<int>(Target.size()) || b >= Model.Barometer.Count() ||
        b >= static_cast<int>(Model.OccurrencesByBar.size()))
        return false;
    if (IsEmptyValue(Target[static_cast<std::size_t>(b)]) || IsEmptyValue(Model.Barometer.GetItem(b)))
        return false;
    // The stored barometer may predate weight changes made at other bars, so this bar is summed
    // again with the present weights before the error is taken.
    const double value = Model.ValueAtBar(b);
    if (IsEmptyValue(value)) return false;
    // The error is fixed before the loop, so all events of the bar learn from the same difference,
    // whatever their order.
    const double e = Target[static_cast<std::size_t>(b)] - value;
    for (const TEvInfoElementAbout& o : Model.OccurrencesByBar[static_cast<std::size_t>(b)]) {
        if (o.ItemIndex < 0 || o.ItemIndex >= Model.Events.Count()) continue;
        if (static_cast<std::size_t>(o.ItemIndex) >= Model.EventOccurs.size() ||
            !Model.EventOccurs[o.ItemIndex])
            continue;
        TEvListItem* item = Model.Events.ItemPtr(o.ItemIndex);
        const int t = item->Event.GrInd;
        if (t < 0 || t >= Model.TermCount) continue;
        const double f = Model.Events.OccurrenceFactor(o);
        if (IsEmptyValue(f)) continue;
        // The shift follows the error times the event's share in the barometer. A term with use
        // flag 0 or weight 0 gives a shift of 0, so its events stay unchanged. Both the shift and
        // the resulting weight are held within BradleyWeightLimit.
        const double delta = std::clamp(BradleyLearningRate(item->Event._T) * f * e *
                                            Model.UseWeights.GetItem(t) * Model.Weights.GetItem(t),
                                        -BradleyWeightLimit, BradleyWeightLimit);
        item->Weight = std::clamp(item->Weight + delta, -BradleyWeightLimit, BradleyWeightLimit);
    }
    return true;
}

bool TBradleyOptimiser::TrainingStep()
{
    return TrainingStep(RandomFrom(RandState));
}

double TBradleyOptimiser::CorrelationOver(int First, int Last) const
{
    std::vector<double> x, y;
    const int last = std::min({Last, Model.Barometer.Count() - 1, static_cast<int>(Target.size()) - 1});
    // Only bars with both a barometer and a target value form a pair, so gaps in either line
    // shorten the sample without shifting it.
    for (int i = std::max(First, 0); i <= last; ++i) {
        const double a = Model.Barometer.GetItem(i), b = Target[static_cast<std::size_t>(i)];
        if (IsEmptyValue(a) || IsEmptyValue(b)) continue;
        x.push_back(a);
        y.push_back(b);
    }
    if (static_cast<int>(x.size()) < MinCorrelationPairs) return EmptyValue;
    const double c = PearsonCorrelation(x, y);
    // Given in percent, the unit in which Run compares it with Goal: 0.42 becomes 42.
    return IsEmptyValue(c) ? EmptyValue : c * 100.0;
}

void TBradleyOptimiser::UpdateCorrelations()
{
    // The training part includes LbcBar, and the test part starts one bar later, so no bar counts
    // in both. Empty results are not recorded, so the two histories can differ in length.
    LastOptimise = CorrelationOver(Range.StartBar, Range.LbcBar);
    if (!IsEmptyValue(LastOptimise)) OptimiseHistory.Add(LastOptimise);
    LastTest = CorrelationOver(Range.LbcBar + 1, Model.BarCount());
    if (!IsEmptyValue(LastTest)) TestHistory.Add(LastTest);
}

void TBradleyOptimiser::ResetWeights()
{
    ++Counter;
    // Clears the weights of the events; the weights of the terms stay.
    for (int k = 0; k < Model.Events.Count(); ++k)
        Model.Events.ItemPtr(k)->Weight = 0.0;
    if (Model.Events.Count() > 0) {
        // An empty LastOptimise also keeps the correlation rule in Run from stopping on a value
        // measured with the old weights.
        LastOptimise = EmptyValue;
        OptimiseHistory.Clear();
        TestHistory.Clear();
    }
}

void TBradleyOptimiser::SaveUndoWeights()
{
    UndoWeights.clear();
    for (int k = 0; k < Model.Events.Count(); ++k)
        UndoWeights.push_back(Model.Events.Item(k).Weight);
}

bool TBradleyOptimiser::RestoreUndoWeights()
{
    // Weights are matched to events by index, so a saved set whose size differs from the present
    // list is refused and nothing changes.
    if (UndoWeights.empty() || static_cast<int>(UndoWeights.size()) != Model.Events.Count()) return false;
    for (int k = 0; k < Model.Events.Count(); ++k)
        Model.Events.ItemPtr(k)->Weight = UndoWeights[static_cast<std::size_t>(k)];
    return true;
}

long long TBradleyOptimiser::Run(const BradleyRunLength& Length, bool CorrelationRule, double Goal,
                                 const Hooks& With)
{
    long long s = 0;
    if (Length.Steps <= 0) return 0;
    const long long every = std::max(1LL, Length.ReportEvery);
    // The condition is tested after the step, so at least one step is made even if StopRequested
    // is already set. Steps that land on an unusable bar count as well, which keeps the run
    // finite.
    do {
        ++s;
        TrainingStep();
        if (s == EarlyReportStep || s % every == 0) {
            // Report comes before the measurement, so lines rebuilt in that hook are the ones
            // correlated; AfterReport then sees the new figures. LastOptimise changes only here,
            // so the goal is in effect judged by the latest report.
            if (With.Report) With.Report();
            UpdateCorrelations();
            if (With.AfterReport) With.AfterReport();
        }
        if (With.Pending) With.Pending(s, Length.Steps);
    } while (!StopRequested && s != Length.Steps &&
             (!CorrelationRule || IsEmptyValue(LastOptimise) || LastOptimise < Goal));
    return s;
}

} // namespace qv
