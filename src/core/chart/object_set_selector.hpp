#pragma once
// The set selector of the chart data layer (SelectObjectSet): the user picks members of Reference
// (at most MaxMembers) starting from Set; Mode chooses the kind of objects shown. The layer that builds
// the selector installs it; until then the hook is empty and the buttons that need it stay disabled.
#include "core/lists/byte_set.hpp"

#include <functional>
#include <string_view>

namespace qv {

// True with Set replaced by the choice; false (Set unchanged) when the user cancels.
using ObjectSetSelectorFunction = std::function<bool(TByteSet& Set, const TByteSet& Reference,
                                                     std::string_view Caption, int MaxMembers, int Mode)>;

inline ObjectSetSelectorFunction& ObjectSetSelector()
{
    static ObjectSetSelectorFunction selector;
    return selector;
}

} // namespace qv
