#pragma once
// Statistics of X/Y pair lists (declared with TOrvuDoubleAndDoubleList in pair_lists.hpp) and the
// common value range of several double lists.
#include "core/lists/pair_lists.hpp"

#include <span>
#include <vector>

namespace qv {

class TOrvuDoubleList;

// The range of the non-empty items of several lists over the indices From..To (clamped to each
// list; To = -1 selects the whole list). Starts from Min = 1e23 and Max = -1e23; only a list whose
// maximum is greater than its minimum widens the result. Null entries are skipped.
void GetDoubleListsRange(const std::vector<const TOrvuDoubleList*>& Lists, int From, int To, double& Min,
                         double& Max);
// The same for an array of lists.
void GetDoubleListsRangeOfArray(std::span<const TOrvuDoubleList> Lists, int From, int To, double& Min,
                                double& Max);

} // namespace qv
