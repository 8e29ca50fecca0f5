#pragma once
// Extremes of a sample after trimming: the repeated passes "drop the first smallest and the first
// largest remaining value, record two removals, stop once the removals reach Target or MaxRemoved
// (at least one pass)" worked out from the sorted sample in O(n log n).
// When every remaining value is equal the smallest and the largest are the same value, which then
// goes alone while two removals are still recorded. Once nothing remains the passes end and
// Min and Max keep their starting values +1e300 and -1e300.
#include <cstdint>
#include <vector>

namespace qv {

// Sample: the values taking part (empty values and NaN already left out); it is reordered.
void TrimmedExtremes(std::vector<double>& Sample, std::int64_t Target, std::int64_t MaxRemoved, double& Min,
                     double& Max);

} // namespace qv
