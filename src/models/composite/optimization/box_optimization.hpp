#pragma once
// Fitting the Composite Box to its analysed index: the terms' weights by their covariance with the
// target, the choice of terms by random toggling (1D), by ranking (Best %X) or greedily (2D), both in
// turn, and the choice of terms by the profit of the Box's buy/sell points; each on one bar interval
// or on a list of drawn intervals. The methods change only the terms' weights and Selected flags,
// never a curve.
//
// A trial's score is the Pearson correlation of the trial composite with the target. The trial
// composite is formed only over the scored bars (widened by the "Smooth" passes), each bar summed
// over the selected terms in list order and stored, offset, smoothed and mirrored as RecalculateSum
// does, so every score has the bits of a full RecalculateSum followed by CorrelationOnBars. The
// candidates of Best %X and 2D are scored side by side (RunParts) and ranked in term order; the 1D
// trials follow each other (one generator) with their bars split into parts.
#include "models/composite/box/composite_box.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {
class TOrvuDoubleAndDoubleList;
class TPredictorProfile;
} // namespace qv

namespace qv::composite {

// The Box's trade interval and interval correlation need more than 15 pairs.
inline constexpr int OptimizationMinBars = 15;
// A set of term indices, one flag per term of the Box (as many members as the Box has terms).
using SelectionSet = std::vector<bool>;

// What the "Optimization" dialog chose.
struct OptimizationChoice
{
    int Mode = 0;          // ComboBox1: A, B, A+B, C, "# Price bars before LBC", "Selected Interval"
    int Method = 0;        // ComboBox2: weights, genetic, weights + genetic, profit
    int BarsBefore = 1000; // SpinEdit1
    int Variant = 0;       // ComboBox3: 1D, Best %X, 2D
    int BestTerms = 7;     // SpinEdit2
};

// The bars of modes 0..4 (First = Last = 0 for mode 5 or without a profile).
void OptimizationIntervalBars(const TPredictorProfile* Profile, int Mode, int BarsBefore, int& First,
                              int& Last);
// Whether OK can be pressed: more than 15 bars (modes 0..4) or a drawn interval (mode 5).
bool OptimizationIntervalUsable(int Mode, int First, int Last, const TOrvuDoubleAndDoubleList& Intervals);
// The bars the description counts: Last - First, or in mode 5 the rounded lengths of the intervals.
int OptimizationIntervalLength(int Mode, int First, int Last, const TOrvuDoubleAndDoubleList& Intervals);

// What a run tells its window. Progress hears the position on the scale 0..Max after every trial
// (Max -1: the run is over, hide the bar); pending messages may run there. Changed is called when the
// Box's weights or selection may differ from its shown sum (the window repaints at most every
// 100 ms, and once at the end).
struct OptimizationMonitor
{
    std::function<void(int Position, int Max)> Progress;
    std::function<void()> Changed;
};

// The scores and the methods over one Box.
class TBoxOptimizer
{
public:
    explicit TBoxOptimizer(TCompositeBox& Box, int Parts = 0);

    OptimizationMonitor Monitor;
    // The trial-by-trial path: each trial runs the Box's RecalculateSum and CorrelationOnBars. The
    // reference the fast path is measured and tested against.
    bool TrialByTrial = false;

    // Pearson correlation of the composite with the target over First..Last (limited to the bars);
    // CorrelationValue and CorrelationPairs, with WithDirection also DirectionAgreement (the sign
    // agreement of the composite's and the nearest bars' Close's first-to-last moves).
    double CorrelationOnBars(int First, int Last, bool WithDirection);
    double CorrelationOnIntervals(const TOrvuDoubleAndDoubleList& Intervals);

    void SetAllSelected(bool Flag);
    void SetSelectedBySet(const SelectionSet& Set);

    void OptimizeWeights(int First, int Last);
    void OptimizeWeightsOnIntervals(const TOrvuDoubleAndDoubleList& Intervals);
    void OptimizeGenetic(int First, int Last, int Variant, int BestTerms);
    void OptimizeGeneticOnIntervals(const TOrvuDoubleAndDoubleList& Intervals);
    void OptimizeWeightsAndGenetic(int First, int Last, int Variant, int BestTerms);
    void OptimizeWeightsAndGeneticOnIntervals(const TOrvuDoubleAndDoubleList& Intervals);
    void OptimizeProfit(int First, int Last);
    void OptimizeProfitOnIntervals(const TOrvuDoubleAndDoubleList& Intervals);

    // The dispatch of the Box's "Optimize": nothing with fewer than 2 terms. First and Last are the
    // dialog's bars (modes 0..4); mode 5 works on Intervals.
    void Run(const OptimizationChoice& Choice, int First, int Last,
             const TOrvuDoubleAndDoubleList& Intervals);

    // Trials scored and the score of every trial offered, in trial order (tests and benchmarks compare
    // the two paths).
    long long Trials = 0;
    std::vector<double> TrialScores;

private:
    // The scored bars: a bar mask over the window of bars the trial composite needs.
    struct ScoreRange;
    void Progress(int Position, int Max);
    void Changed();
    ScoreRange RangeOfBars(int First, int Last) const;
    ScoreRange RangeOfIntervals(const TOrvuDoubleAndDoubleList& Intervals) const;
    void WeightsOn(const ScoreRange& Range);
    void DecodeCurves(ScoreRange& Range) const;
    void Genetic1D(const ScoreRange& Range, double Reference);
    void GeneticRanked(const ScoreRange& Range, int Variant, int BestTerms);
    // The score of a selection (one flag per term): the fast path, or the Box's own.
    double Score(const ScoreRange& Range, const std::vector<std::uint8_t>& Selection, int Parts);
    double BoxScore(const ScoreRange& Range);
    std::vector<std::uint8_t> Selection() const;
    void ApplySelection(const std::vector<std::uint8_t>& Selection);

    TCompositeBox& box_;
    int parts_;
};

} // namespace qv::composite
