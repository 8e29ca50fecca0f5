#pragma once
// The index check of the lists: an index outside the list fails with the list's out-of-bounds error
// and changes nothing.
#include <stdexcept>
#include <string>

namespace qv {

inline void CheckListIndex(long long Index, long long Limit)
{
    if (Index < 0 || Index >= Limit)
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
}

} // namespace qv
