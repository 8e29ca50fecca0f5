#pragma once
// The correlation of a term curve with a price oscillator over one of the sample intervals that the
// LBC and the test border cut out of the bars: "A" training, "B" verifying, "A+B", "C" testing and
// "B+C", both ends included.
#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/stockindex/indicator_descriptor.hpp"

#include <cstdint>
#include <string>

namespace qv {

class TFindDynamic;

// A correlation counts only with more than this many pairs.
inline constexpr int MinCorrelationPoints = 15;

// The bars of interval item 0 "A", 1 "B", 2 "A+B", 3 "C", 4 "B+C".
struct SampleBars
{
    int First = 1;
    int Last = 0;
};
SampleBars SampleIntervalBars(int Item, int LBCBar, int TestBorderBar, int N);
// "A", "B", "A+B", "C", "B+C"; empty for another item.
std::string SampleIntervalName(int Item);

// The oscillator the curve is judged against: the target's own descriptor for "Index Itself", else
// the relative price oscillator RPO(1, P, P) of the close, P = TrendWindow.
TIndicatorDescriptor CorrelationDescriptor(bool IndexItself, const TIndicatorDescriptor& TargetIndicator,
                                           std::int32_t TrendWindow);

struct IntervalCorrelationResult
{
    double Value = EmptyValue; // the Pearson correlation, 1e10 when none can be formed
    std::int32_t Pairs = 0;    // the pairs added, those with an empty side included
    bool EnoughTargetPoints = false;
    bool Shown = false;    // the caption shows the value
    std::string Caption;   // "Correlation=" + "%7.4f", or "not enough info. (<item> interval)"
    bool Positive = false; // shown red (true) or blue
};

// Shown when the value exists, more than 15 pairs entered it and the term has more than two cycles
// in training: the caption and the colour of the result, else the "not enough info." caption.
void ShowIntervalCorrelation(IntervalCorrelationResult& Result, int Item, double CyclesInTraining);

// The bars First..Last of TermCurve paired with the oscillator at the price bar nearest to each bar
// (within three bar periods); CyclesInTraining must exceed 2 for the value to be shown.
IntervalCorrelationResult CalcIntervalCorrelation(TFindDynamic& Series, const TDArray& TermCurve,
                                                  const TDArray& TargetSeries,
                                                  const TIndicatorDescriptor& Descriptor, int Item,
                                                  int LBCBar, int TestBorderBar, double CyclesInTraining);

} // namespace qv
