#pragma once
// The price rules of the efficiency tests (trader options "GetInvolvedPrices_..."): the bars a period
// takes at its begin and end (modes -1 the bar at or before, 0 the nearest, 1 the bar after the one
// at or before) and their price kinds (0 Close, 1 Open, 2 High, 3 Low). A pass over the prices reads
// them once when it starts, so that a pass in parts takes the rules it began with whatever the
// Options dialog does meanwhile.
#include <cstdint>

namespace qv {

struct InvolvedPriceRules
{
    std::int32_t TBeg = -1;     // "GetInvolvedPrices_TBeg"
    std::int32_t TEnd = 1;      // "GetInvolvedPrices_TEnd"
    std::int32_t TBegIndex = 0; // "GetInvolvedPrices_TBeg_Index"
    std::int32_t TEndIndex = 1; // "GetInvolvedPrices_TEnd_Index"

    bool operator==(const InvolvedPriceRules&) const = default;
};

} // namespace qv
