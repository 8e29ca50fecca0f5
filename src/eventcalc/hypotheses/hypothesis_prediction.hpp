#pragma once
// The prediction of the sorted hypotheses: at every bar 1..N of the list's astro series the ratios of
// the selected hypotheses that hold or occur there are multiplied ("Multiply", from 1.0) or their
// logarithms summed ("Summ", from 0.0; ratios of 0 left out). The values are the bars' Weight; bar
// 0's weight is the marker: -1 while the prediction is built (or after the figures changed), 1 when
// it is ready.
#include "events/hypotheses/hypothesis_list.hpp"

namespace qv {

class TSingleEventsList;
struct WorkMonitor;

inline constexpr int PredictionMultiply = 0;
inline constexpr int PredictionSumm = 1;

// Sets the marker of the list's series to -1 (nothing without a series or bars).
void ClearPredictionMarker(const THypothesisList& List);

// Applies one hypothesis with r its Ratio: an instant event (`_CM` 1) changes the bar ScaleIndexOfT
// gives for each of its occurrences (computed into WorkList) whose moment is not empty and lies on
// the grid; an interval event (`_CM` 0) every bar 1..N where it holds, the forecast horizon
// included. "Multiply" multiplies the bar by r; "Summ" adds ln r when r is not 0 (and r is not
// negative). Other `_CM` values and algorithms change nothing.
void AddToPrediction(const THypothesisList& List, const THypothesisItem& Item, TSingleEventsList& WorkList,
                     int Algorithm);

// Marker -1; every bar the neutral value of the algorithm (other algorithms keep the values); each
// hypothesis with SortSelected applied in list order, the monitor told trunc((k + 1) 100 / count)
// percent after hypothesis k as a fraction; marker 1.
void BuildPrediction(const THypothesisList& List, int Algorithm, TSingleEventsList& WorkList,
                     const WorkMonitor* Monitor = nullptr);

} // namespace qv
