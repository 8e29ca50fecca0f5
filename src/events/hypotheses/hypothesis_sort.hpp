#pragma once
// Sorting the tested hypotheses: a hypothesis is selected when its Ratio lies at or beyond one of two
// levels around 1 and it occurred at least a least number of times. The histogram counts the ratios
// in 21 bins of 0.1 (bin trunc(Ratio x 10), ratios of 2.1 and more in none).
#include "events/hypotheses/hypothesis_list.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct THypothesisSortSettings
{
    double UpLevel = 1.3;
    double DownLevel = 1 / 1.3;
    std::int32_t LeastOccurrences = 1;
    std::int32_t XY = 3; // the prediction picture's width over its height
};
// The program's sort settings, kept between showings of the sort window.
inline THypothesisSortSettings HypothesisSortSettings;

inline constexpr int RatioHistogramBins = 21;

struct TRatioHistogram
{
    std::array<std::int32_t, RatioHistogramBins> Counts{};
    std::int32_t Largest = 0;
};

// (Ratio <= DownLevel or Ratio >= UpLevel) and Total >= LeastOccurrences.
bool HypothesisSortPredicate(const THypothesisItem& Item, const THypothesisSortSettings& Settings);
// Sets every hypothesis' SortSelected to the predicate and gives the selected indices in list order.
std::vector<int> ComputeSortSelection(THypothesisList& List, const THypothesisSortSettings& Settings);
TRatioHistogram RatioHistogramOf(const THypothesisList& List);

// "use %5.2f% hypothesis (<selected> from <count>)": "use 25.00% hypothesis (3 from 12)"; an empty
// list reads "use 0.00% hypothesis (0 from 0)".
std::string SortSummaryText(int Selected, int Count);
// The largest Total of the list, 1 when that is 0 (or the list is empty).
int LargestHypothesisTotal(const THypothesisList& List);
// (sum of Total div count) div 4; 1 for an empty list.
int DefaultLeastOccurrences(const THypothesisList& List);

} // namespace qv
