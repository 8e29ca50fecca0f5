#pragma once
// The steps a composite term's calculation shares with the Composite Box's own computation of a
// term: the training points of the term distribution (bars up to the LBC, the last cycle emphasised)
// and the curve read back from the trained distribution at every bar.
#include "prices/distribution/distribution.hpp"

#include <functional>
#include <vector>

namespace qv {

class TDArray;
class TFindDynamic;
class TOrvuDoubleList;

struct TrainingWindow
{
    int FirstBar = 1;         // bars before it train nothing (the memory window)
    int LBCBar = 1;           // the last training bar
    double LBC = 0;           // its moment
    int Emphasis = 0;         // LastCycleEmphasis, 0..6
    double PeriodDays = 1e10; // the term's cycle; empty: every bar counts as the last cycle
};

// The points (term value, target) of bars 1..LBCBar whose two values are not empty and that Accept
// lets pass (none: all), in bar order; a bar within one period before the LBC is added 1 + the
// emphasis's additions times. OnBar sees every accepted bar, also those before the first bar.
std::vector<TDistribution::SmoothedPoint>
CollectTrainingPoints(const TDArray& Target, const TDArray& Astro, const TFindDynamic& Series,
                      const TrainingWindow& Window, const std::function<bool(int)>& Accept = {},
                      const std::function<void(int, double, double, double)>& OnBar = {});

// Curve[i] := the distribution at Astro[i] (through Mask when given) for bars 1..N; empty where the
// term value is empty.
void ReadTermCurve(const TDistribution& Distribution, const TDArray& Astro, const TOrvuDoubleList* Mask,
                   int N, TDArray& Curve);

// The first version's filling of a synodic term's result bins: an empty bin takes the value on the
// line between its nearest non-empty neighbours (before the first and after the last: theirs).
void FillEmptyBins(TDistribution& D);

} // namespace qv
