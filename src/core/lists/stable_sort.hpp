#pragma once
// The lists' sort: the result of an exchange sort that swaps neighbours only when they are out of
// order (equal items keep their order), reached in O(n log n) by a stable merge sort.
// A NaN, which no list is meant to hold, sorts after every number in both directions so that the
// order stays well defined.
#include <vector>

namespace qv {

void StableSortDoubles(std::vector<double>& Values, bool Ascending);

} // namespace qv
