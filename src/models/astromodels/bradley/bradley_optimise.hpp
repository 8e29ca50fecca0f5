#pragma once
// Fitting the event weights of a Bradley model to a target series by a delta-rule descent: at a bar
// drawn at random from the training range before the LBC, the barometer's error against the target
// moves the weight of every event occurring there. The fit reads only the occurrences stored by the
// model's last calculation (TBradleyTEvList::ValueAtBar); it never evaluates an event again.
//
// Progress is the correlation of barometer and target over the training range ("Corr. Optimize=")
// and after the LBC ("Corr. Test="), each kept in a history by report. A committee repeats the fit
// over training lengths spaced geometrically between a minimum and the LBC bar.
#include "core/lists/double_list.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class TBradleyTEvList;
class TFindDynamic;
struct TIndicatorDescriptor;

// The settings of the window's "Target" group.
struct BradleyOptimiseSettings
{
    int StopRule = 0;            // 0 "After % epochs", 1 "Correlation reaches"
    int Epochs = 20;             // 1..1000
    double CorrelationGoal = 75; // percent, 10..99
    int RangeRule = 1;           // 0 "All price history before LBC", 1 "%x bars before LBC"
    int TrainBars = 1000;        // 10..100,000,000
    int CommitteeSize = 4;       // 2..100
    int CommitteeMin = 500;      // 10..1000
};

inline constexpr double SlowKindRate = 5e-7;  // events of kinds 30 and 31
inline constexpr double OtherKindRate = 5e-4; // every other kind
inline constexpr double BradleyWeightLimit = 1e10;
inline constexpr int MinCorrelationPairs = 25;
// The second stop rule's run: at most this many steps, reported every ReportSteps.
inline constexpr long long CorrelationRuleSteps = 3'000'000;
inline constexpr long long CorrelationRuleReportSteps = 5'000;
// A report also falls at this step of every run.
inline constexpr long long EarlyReportStep = 500;

double BradleyLearningRate(std::uint8_t Kind);

// The training range: its first bar and the LBC bar on the astro bars, and the training size M.
struct BradleyTrainingRange
{
    int StartBar = 1;
    int LbcBar = 1;
    long long Size = 0;
};
// Rule 0: from bar 1, M = LastBeforeLbc; rule 1: from the astro bar of the price bar
// P = max(1, min(LastBeforeLbc - TrainBars, PriceBarCount)), M = LastBeforeLbc - P. LastBeforeLbc is
// the index of the last price bar before the LBC.
BradleyTrainingRange TrainingRangeOf(int RangeRule, int TrainBars, int LastBeforeLbc, int PriceBarCount,
                                     int LbcBar, const std::function<int(int PriceBar)>& AstroBarOf);

// The run's steps S and the report interval: rule 0 S = Epochs x M, every max(1, S div 5) steps (a run
// under 5 steps reports at every step); rule 1 3,000,000 and 5,000.
struct BradleyRunLength
{
    long long Steps = 0;
    long long ReportEvery = 1;
};
BradleyRunLength RunLengthOf(const BradleyOptimiseSettings& Settings, long long TrainingSize);

// The committee's training lengths: L_k = round(exp(ln Min + (ln Lbc - ln Min) (k - 1) / (n - 1))).
std::vector<int> CommitteeLengths(int Count, int Minimum, int LbcBar);
// "Bradley Basis=" + the duration of L bars (BarDays days each) + " (" + L + " bars)".
std::string CommitteeCurveName(int Length, double BarDays);
// Curve k of n: red ($0000FF) at the first, blue ($FF0000) at the last, between them by k; width 2 for
// the first and the last, else 1.
std::uint32_t CommitteeColour(int K, int Count);
int CommitteeWidth(int K, int Count);

// "Corr. Optimize=" / "Corr. Test=" + percent as "%7.2f" trimmed + "%"; empty for an empty value.
std::string CorrelationText(const char* Label, double Percent);

class TBradleyOptimiser
{
public:
    explicit TBradleyOptimiser(TBradleyTEvList& Model);

    TBradleyTEvList& Model;
    std::vector<double> Target; // bars 0..N; 1e10 where undefined
    BradleyTrainingRange Range;
    bool Running = false;
    bool StopRequested = false;
    int Counter = 0; // weight resets since the last load, Calculate or Edit; 0: the next start resets
    double LastOptimise = 1e10, LastTest = 1e10; // percent
    TOrvuDoubleList OptimiseHistory, TestHistory;
    std::vector<double> UndoWeights; // the event weights at the start of the last run
    std::uint32_t RandState = 1;     // the training bars' draws (core/random's generator)

    // The indicator resampled onto the bars 0..N; false (the target emptied) when it fails.
    bool ComputeTarget(TFindDynamic& Series, const TIndicatorDescriptor& Descriptor);

    // One training step at the bar drawn by R in [0, 1); false when the bar is skipped (an empty target
    // or barometer there).
    bool TrainingStep(double R);
    // A step at a bar drawn from RandState.
    bool TrainingStep();

    // The two correlations from the barometer and the target (training range and after the LBC), each
    // appended to its history when there are at least 25 pairs and it is defined.
    void UpdateCorrelations();
    std::string OptimiseText() const { return CorrelationText("Corr. Optimize=", LastOptimise); }
    std::string TestText() const { return CorrelationText("Corr. Test=", LastTest); }

    // "Rand.": the counter increased, every event weight 0.0; with events the last optimise correlation
    // emptied and both histories cleared.
    void ResetWeights();
    void SaveUndoWeights();
    // The weights saved at the start; false when none were saved for these events.
    bool RestoreUndoWeights();

    // The run: steps s = 1.. S; at s = 500 and at every multiple of the report interval Report runs
    // (the window recalculates the lines), then the correlations are updated and AfterReport runs;
    // Pending runs after every step (the window lets its messages through). It continues while no stop
    // was requested, s is not S and, with the second stop rule, the last optimise correlation is empty
    // or below the goal.
    struct Hooks
    {
        std::function<void()> Report;
        std::function<void()> AfterReport;
        std::function<void(long long Step, long long Steps)> Pending;
    };
    long long Run(const BradleyRunLength& Length, bool CorrelationRule, double Goal, const Hooks& With);

private:
    // The correlation in percent of barometer and target over First..Last (1e10 when undefined).
    double CorrelationOver(int First, int Last) const;
};

} // namespace qv
