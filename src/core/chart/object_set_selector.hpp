#pragma once
// The Objects dialog of the chart data layer, for every layer below it: SelectObjectSet lets the user
// pick members of Reference starting from Set. Kind is 0 bodies, 1 aspects, 2 signs, 3 houses; at most
// Greatest members are chosen (a byte: -6 is 250). The chart data layer installs the dialog; until
// then the hook is empty, SelectObjectSet changes nothing and the buttons that need it stay disabled.
#include "core/lists/byte_set.hpp"

#include <functional>
#include <string_view>

namespace qv {

// True with Set replaced by the choice; false (Set unchanged) when the user cancels.
using SelectObjectSetFunction = std::function<bool(TByteSet& Set, const TByteSet& Reference,
                                                   std::string_view Caption, int Kind, int Greatest)>;

inline SelectObjectSetFunction& SelectObjectSetHook()
{
    static SelectObjectSetFunction selector;
    return selector;
}

inline bool ObjectSetSelectorInstalled()
{
    return static_cast<bool>(SelectObjectSetHook());
}

// The installed dialog; false with Set unchanged when none is installed.
inline bool SelectObjectSet(TByteSet& Set, const TByteSet& Reference, std::string_view Caption, int Kind,
                            int Greatest)
{
    const SelectObjectSetFunction& select = SelectObjectSetHook();
    return select ? select(Set, Reference, Caption, Kind, Greatest) : false;
}

} // namespace qv
