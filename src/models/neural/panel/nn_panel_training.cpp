// The panel's training run: single steps on bars at or before the LBC picked by the regime, the
// recalculation of the range lines every few hundred steps, the stop rules and the autosave.
#include "core/base/cache_lines.hpp"
#include "core/base/empty_value.hpp"
#include "core/parallel/step_pipe.hpp"
#include "core/random/random.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/panel/least_used_draw.hpp"
#include "models/neural/panel/nn_panel_model.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace qv {

namespace {

// The net's halves of training steps (TNeuroNet::RunTrainingStepNet) taken by another part in
// order: each slot holds a step's bar, frozen inputs, targets and the net's input values, the slots
// side by side in whole cache lines, so that the part taking them reads ahead the lines the
// training loop wrote and shares none with what the loop goes on writing.
class TNetHalfRing
{
public:
    // The steps the inputs' half may run ahead of the net's half.
    static constexpr std::size_t Slots = 256;

    TNetHalfRing(TNeuroNet& Net, const TTrainingRegime& Regime, const TNNTrainingRates& Rates,
                 std::span<const std::uint8_t> Learning, int Outputs, std::size_t Inputs)
        : inputs_(static_cast<std::size_t>(std::max(Net.InputCount(), 0))),
          outputs_(static_cast<std::size_t>(Outputs)),
          inStride_(Lines(std::max<std::size_t>(inputs_, 1), sizeof(double))),
          outStride_(Lines(std::max<std::size_t>(outputs_, 1), sizeof(double))),
          frozenStride_(Lines(std::max<std::size_t>(Inputs, 1), 1)), values_(Slots * inStride_),
          targets_(Slots * outStride_), frozen_(Slots * frozenStride_), bars_(Slots), frozenSizes_(Slots),
          Pipe(static_cast<int>(Slots),
               // (What the other part reads is held here, not read from lines the loop writes.)
               [net = &Net, regime = Regime, rates = Rates,
                learning = std::vector<std::uint8_t>(Learning.begin(), Learning.end()),
                values = values_.data(), targets = targets_.data(), frozen = frozen_.data(),
                bars = bars_.data(), frozenSizes = frozenSizes_.data(), n = inputs_, outputs = outputs_,
                inStride = inStride_, outStride = outStride_, frozenStride = frozenStride_](int K) {
                   const auto k = static_cast<std::size_t>(K);
                   const std::size_t ahead = (k + 2) % Slots;
                   for (std::size_t i = 0; i < inStride; i += 8)
                       __builtin_prefetch(values + ahead * inStride + i);
                   __builtin_prefetch(targets + ahead * outStride);
                   __builtin_prefetch(frozen + ahead * frozenStride);
                   TTrainingStepArgs args;
                   args.Bar = bars[k];
                   args.Frozen = std::span<const std::uint8_t>(frozen + k * frozenStride, frozenSizes[k]);
                   args.Targets = std::span<const double>(targets + k * outStride, outputs);
                   args.Learning =
                       std::span<const std::uint8_t>(learning.data(), std::min(outputs, learning.size()));
                   args.Regime = &regime;
                   args.Rates = &rates;
                   net->RunTrainingStepNet(args, std::span<const double>(values + k * inStride, n));
               })
    {
    }

    // The next slot given the step's bar, frozen inputs and targets: where its net input values go
    // (given on by Pipe.Give() once written).
    std::span<double> Put(int Bar, std::span<const std::uint8_t> Frozen, std::span<const double> Targets)
    {
        const auto k = static_cast<std::size_t>(Pipe.Take());
        bars_[k] = Bar;
        frozenSizes_[k] = std::min(Frozen.size(), frozenStride_);
        std::copy_n(Frozen.begin(), frozenSizes_[k],
                    frozen_.begin() + static_cast<std::ptrdiff_t>(k * frozenStride_));
        std::copy_n(Targets.begin(), std::min(Targets.size(), outStride_),
                    targets_.begin() + static_cast<std::ptrdiff_t>(k * outStride_));
        return std::span<double>(values_.data() + k * inStride_, inputs_);
    }

private:
    static std::size_t Lines(std::size_t Count, std::size_t Size)
    {
        return (Count * Size + CacheLineBytes - 1) / CacheLineBytes * CacheLineBytes / Size;
    }
    std::size_t inputs_, outputs_, inStride_, outStride_, frozenStride_;
    TLineVector<double> values_, targets_;
    TLineVector<std::uint8_t> frozen_;
    TLineVector<int> bars_;
    TLineVector<std::size_t> frozenSizes_;

public:
    TStepPipe Pipe;
};

} // namespace

void TLeastUsedCounts::Reset(const std::vector<std::int32_t>& Hits, int First, int Last)
{
    first_ = First;
    last_ = Last;
    range_ = Range(First, Last);
    marks_.clear();
    few_.Runs = 0;
    smallest_ = 0;
    left_ = 0;
    if (Last < First) return;
    smallest_ = *std::min_element(Hits.begin() + First, Hits.begin() + Last + 1);
    marks_.resize(static_cast<std::size_t>(Last - First) + 2);
    MarkSmallest(Hits);
}

void TLeastUsedCounts::MarkSmallest(const std::vector<std::int32_t>& Hits)
{
    const int n = last_ - first_ + 1;
    left_ = MarkCounts(Hits.data() + first_, n, smallest_, marks_.data() + 1);
    marks_[0] = marks_[1];
    few_.Runs = 0;
    if (left_ <= kFewMarkRuns) FindFewMarks(marks_.data(), n, few_);
}

void TLeastUsedCounts::FewLeft(const std::vector<std::int32_t>& Hits)
{
    if (left_ == 0) {
        // The entries that had the smallest count have the next one now, and no entry has less.
        ++smallest_;
        MarkSmallest(Hits);
        return;
    }
    // The entries left are among those of the last few.
    if (few_.Runs != 0)
        NarrowFewMarks(marks_.data(), last_ - first_ + 1, few_);
    else
        FindFewMarks(marks_.data(), last_ - first_ + 1, few_);
}

void TargetValues(const TStockEventStruct& Target, int Count, std::vector<double>& Values)
{
    const auto n = static_cast<std::size_t>(std::max(Count, 0));
    if (!Target.HasEventList()) {
        const std::vector<double>& series = Target.SeriesValues();
        Values.assign(n, EmptyValue);
        std::copy_n(series.begin(), std::min(n, series.size()), Values.begin());
        return;
    }
    Values.assign(n, 0.0);
    for (const std::int32_t e : Target.EventBars())
        if (e >= 0 && static_cast<std::size_t>(e) < n) Values[static_cast<std::size_t>(e)] = 1.0;
}

void TNNPanelModel::ResetTrainHits()
{
    std::fill(TrainHits.begin(), TrainHits.end(), 0);
    leastUsed_ = {};
}

double TNNPanelModel::Uniform(const TNNTrainingRun& Run) const
{
    return Run.Uniform ? Run.Uniform() : Random();
}

void TNNPanelModel::CountHit(int Bar)
{
    if (Bar < 0 || Bar >= static_cast<int>(TrainHits.size())) return;
    const std::int32_t old = TrainHits[static_cast<std::size_t>(Bar)]++;
    leastUsed_.Hit(TrainHits, Bar, old);
}

int TNNPanelModel::RandomPick(int A, int C, const TNNTrainingRun& Run) const
{
    // Bar A + max(j, 1) - 1 of the n bars from A on, j the rounded draw x n.
    return A + std::max(RoundedDraw(Uniform(Run) * (C - A + 1)), 1) - 1;
}

namespace {

// The draws of a least-used pick that the pick's own loop does not take: those of the run's own
// generator, and the program generator's over a range too large for whole-number positions.
__attribute__((noinline)) int OtherLeastUsedDraws(const std::uint8_t* Marks, int N, const TNNTrainingRun& Run)
{
    if (Run.Uniform) {
        for (;;) {
            const int j = RoundedDraw(Run.Uniform() * N);
            if (Marks[j] != 0) return j;
        }
    }
    std::uint32_t state = RandSeed();
    const int j = DrawUntilMarkedInDoubles(Marks, N, state);
    SetRandSeed(state);
    return j;
}

} // namespace

// In line in the pick: one call per step less, and the generator's state stays in registers.
inline __attribute__((always_inline)) int TNNPanelModel::LeastUsedPick(int A, int C,
                                                                       const TNNTrainingRun& Run)
{
    if (C < A) return A;
    if (!leastUsed_.Covers(A, C)) [[unlikely]]
        leastUsed_.Reset(TrainHits, A, C);
    // The draws until one lands on a bar of the smallest count; a draw's position j (the rounded
    // U x n, bar A + max(j, 1) - 1) is looked up in the range's marks.
    const std::uint8_t* marks = leastUsed_.Marks();
    const int n = C - A + 1;
    int j = 0;
    if (Run.Uniform || n >= kWholeDrawRange) [[unlikely]] {
        j = OtherLeastUsedDraws(marks, n, Run);
    } else {
        // The program generator's draws taken on a copy of its state, which is handed back with
        // the pick: the same draws as one Random() each, without a call per draw (a pick late in a
        // round draws many times before it meets one of the few least-used bars).
        std::uint32_t state = RandSeed();
        const TFewMarks& few = leastUsed_.Few();
        if (few.Runs != 0) {
            // Late in a round: the draws against the states of the few entries left.
            const TDrawHit hit = DrawUntilInFewMarks(few, n, state);
            j = hit.Position;
            state = hit.State;
        } else {
            j = DrawUntilMarked(marks, n, state);
        }
        SetRandSeed(state);
    }
    return A + std::max(j, 1) - 1;
}

int TNNPanelModel::RegularPick(int A, int L) const
{
    int best = L;
    for (int i = L; i >= A; --i)
        if (TrainHits[static_cast<std::size_t>(i)] < TrainHits[static_cast<std::size_t>(best)]) best = i;
    return best;
}

int TNNPanelModel::WeightedPick(int A, int L, bool Linear, const TNNTrainingRun& Run) const
{
    if (L < A) return A;
    auto weight = [&](int i) -> double {
        if (Linear) return L == A ? 1.0 : std::nearbyint(1 + 9999999.0 * (i - A) / (L - A));
        return i < static_cast<int>(Regime.Importance.size()) ? Regime.Importance[static_cast<std::size_t>(i)]
                                                              : 1;
    };
    double total = 0;
    for (int i = A; i <= L; ++i)
        total += weight(i);
    const double j = std::nearbyint(Uniform(Run) * total);
    // The first entry of positive weight whose running sum reaches j (a draw of 0 does not pick a
    // bar of weight 0, "De-Emphasize" of the manual regime).
    double sum = 0;
    for (int i = A; i <= L; ++i) {
        const double w = weight(i);
        sum += w;
        if (w > 0 && sum >= j) return i;
    }
    return L;
}

int TNNPanelModel::PickTrainingBar(int L, int Step, int S, const TNNTrainingRun& Run)
{
    const int N = Regime.LastBars;
    int b = L;
    if (Regime.Kind == 1) {
        const int a = std::max(0, L - N);
        // "Random+Regular" and "Random+Random": after M steps the last "% last bars" of the N bars
        // (worked out only for them: a pick of the other modes does not divide).
        auto firstPart = [&] {
            return Step < static_cast<int>((100 - Run.PercentSteps) * static_cast<long long>(S) / 100);
        };
        auto a2 = [&] {
            return std::max(0, L - static_cast<int>(std::nearbyint(Run.PercentLastBars * N / 100.0)));
        };
        // Modes 1 to 3 are the special ones: the plain least-used pick takes one test.
        if (static_cast<unsigned>(Run.SpecialMode) - 1u > 2u) {
            b = LeastUsedPick(a, L, Run);
        } else if (Run.SpecialMode == 1) {
            b = RegularPick(a, L);
        } else if (firstPart()) {
            b = LeastUsedPick(a, L, Run);
        } else {
            b = Run.SpecialMode == 2 ? RegularPick(a2(), L) : LeastUsedPick(a2(), L, Run);
        }
    } else {
        switch (Regime.Kind) {
        case 2:
            b = WeightedPick(std::max(0, L - N), L, true, Run);
            break;
        case 4:
            b = WeightedPick(TrainStart, L, false, Run);
            break;
        default:
            b = RandomPick(TrainStart, L, Run);
            break; // 0 all bars, 3 multiframe
        }
    }
    return std::clamp(b, std::min(TrainStart, L), L);
}

void TNNPanelModel::StopClick()
{
    BreakFlag = true;
    StopTraining = true;
    if (BackTestRunning) BackTestStop = true;
}

bool TNNPanelModel::RunTraining(const TNNTrainingRun& Run)
{
    if (TrainingRunning) return false;
    ResetCorrelationHistory();
    ResetTrainHits();
    Recalculations = 0;

    long long S = 100000000;
    if (BackTestRunning)
        S = Run.BackTestSteps;
    else if (Run.StopRule == 0)
        S = 1000LL * Run.TrainKSteps;
    if (!Run.UserStarted && !BackTestRunning) S = ProgrammaticSteps;

    const TRaisedFlag running(TrainingRunning);
    if (!EventsCalculated && Run.CalculateEvents) Run.CalculateEvents();
    if (BreakFlag || !EventsCalculated || Net == nullptr || Net->InputCount() == 0 || Net->OutputCount() == 0)
        return false;
    StopTraining = false;
    if (Inputs != nullptr) Net->AttachInputs(Inputs.get());
    Net->StartSubOptimization(Run.Rates);

    const int outputs = static_cast<int>(Outputs.size());
    std::vector<double> trainScales(static_cast<std::size_t>(std::max(Net->InputCount(), 1)), 1.0);
    std::vector<double> targets(static_cast<std::size_t>(std::max(outputs, 1)), 1e10);
    std::vector<std::uint8_t> excluded, learning(static_cast<std::size_t>(std::max(outputs, 1)), 1);
    if (Run.ExcludeFirstOutput && outputs > 0) learning[0] = 0;
    // The targets over the axis once (an event target is a search among its events at each bar).
    trainTargets_.resize(static_cast<std::size_t>(outputs));
    for (int k = 0; k < outputs; ++k)
        TargetValues(*Outputs[static_cast<std::size_t>(k)], TimeAxis.Count(),
                     trainTargets_[static_cast<std::size_t>(k)]);
    TNNPanelSettings settings; // the range lines as the recalculation shows them
    settings.Parts = Run.RecalculationParts;
    const long long recalcEvery = std::max(300, Run.RecalculateSteps);
    // With two parts the net's half of each step goes to a ring of slots that another part takes
    // in order, a few hundred steps behind; whatever reads the net waits until it has caught up.
    std::unique_ptr<TNetHalfRing> ring;
    if (Run.TrainingParts >= 2 && Net->TrainsInTwoHalves())
        ring = std::make_unique<TNetHalfRing>(*Net, Regime, Run.Rates, learning, outputs,
                                              static_cast<std::size_t>(Inputs ? Inputs->Count() : 0));
    const auto caughtUp = [&] {
        if (ring) ring->Pipe.Drain();
    };
    // The length a user sees: a run of "Train % Steps" (or the program's) stops after S steps.
    const long long shownLength = BackTestRunning || !Run.UserStarted || Run.StopRule == 0 ? S : 0;
    if (Services != nullptr) Services->ShowTrainingSteps(TotalSteps, 0, shownLength);
    const auto steps = [&] {
        for (long long step = 1; step <= S; ++step) {
            if (step % 10 == 0 && Services != nullptr)
                Services->ShowTrainingSteps(TotalSteps, step, shownLength);
            Pump();
            if (StopTraining || AbortTraining || (BackTestRunning && BackTestStop)) break;
            ++TotalSteps;
            ++StepsSinceStart;
            const int L = LBCIndex();
            const int b = PickTrainingBar(L, static_cast<int>(step), static_cast<int>(S), Run);
            CountHit(b);
            LBCAxisIndex = L;
            MarkExcludedInputs(excluded, L, b);
            CalcInputScalesInto(L, b, trainScales);
            for (int k = 0; k < outputs; ++k) {
                const std::vector<double>& values = trainTargets_[static_cast<std::size_t>(k)];
                targets[static_cast<std::size_t>(k)] = b >= 0 && b < static_cast<int>(values.size())
                                                           ? values[static_cast<std::size_t>(b)]
                                                           : Outputs[static_cast<std::size_t>(k)]->ValueAt(b);
            }
            if (AbortTraining) break;
            TTrainingStepArgs args;
            args.Bar = b;
            args.Anchor = L;
            args.Frozen = excluded;
            args.Scales = trainScales;
            args.Targets = std::span<const double>(targets.data(), static_cast<std::size_t>(outputs));
            args.Learning = std::span<const std::uint8_t>(learning.data(), static_cast<std::size_t>(outputs));
            args.Regime = &Regime;
            args.Rates = &Run.Rates;
            if (ring) {
                const std::span<double> values = ring->Put(b, excluded, args.Targets);
                if (Net->RunTrainingStepInputs(args, values)) ++LinearResets;
                ring->Pipe.Give();
            } else if (Net->RunTrainingStep(args)) {
                ++LinearResets;
            }

            bool due;
            if (BackTestRunning) {
                const long long every = std::max(1LL, S / std::max(Run.BackTestRecalculations, 1));
                due = step % every == 0 || step == S;
            } else {
                due = step % recalcEvery == 0 || (!Run.UserStarted && step == S);
            }
            if (due) {
                ++Recalculations;
                // Unseen range lines only move the generator on; the window's services then paint nothing.
                if (!RangeLinesUnseen) caughtUp();
                RefreshRangeLines(settings, [this](int Row) { return CorrelationHistoryText(Row); });
                if (Services != nullptr) {
                    Services->RepaintMainChart();
                    Services->ResetCursorLines();
                    Services->RepaintPlots();
                }
                if (!BackTestRunning && Run.StopRule == 1) {
                    caughtUp();
                    RecordCorrelationHistory(Run.StopInterval, settings);
                    if (Services != nullptr) Services->RepaintPlots();
                    std::string message;
                    if (CorrelationStopReached(Run.StopCurves, Run.StopThreshold, Run.StopMode, &message)) {
                        if (Run.ShowMessage) Run.ShowMessage(message);
                        break;
                    }
                }
                if (Run.UserStarted && !BackTestRunning && Run.StopRule == 0 &&
                    1000LL * Run.TrainKSteps <= step)
                    break;
            }
            if (Run.AutoSave && !BackTestRunning && Run.AutoSaveModel &&
                step % (1000LL * std::max(Run.AutoSaveKSteps, 1)) == 0) {
                caughtUp();
                Run.AutoSaveModel();
            }
        }
    };
    if (ring)
        ring->Pipe.Run(steps);
    else
        steps();
    TrainingRunning = false;
    BreakFlag = false;
    if (Services != nullptr) {
        Services->RepaintMainChart();
        Services->RepaintPlots();
        Services->ResetCursorLines();
    }
    return true;
}

} // namespace qv
