#pragma once
// One occurrence of a model item, as the barometer and network calculations find them and the group
// sums of the events model (TEvList::SumEventStrengths) take them.
#include <cstdint>

namespace qv {

struct TEvInfoElementAbout
{
    TEvInfoElementAbout() = default;
    // The item index, the extra integer, the value, the distance and the two extras (kept as singles).
    TEvInfoElementAbout(std::int32_t ItemIndex, std::int32_t ExtraInt, double Value, double Distance,
                        double Extra1, double Extra2)
        : ItemIndex(ItemIndex), Value(Value), Distance(Distance), Extra1(static_cast<float>(Extra1)),
          Extra2(static_cast<float>(Extra2)), ExtraInt(ExtraInt)
    {
    }

    std::int32_t ItemIndex = 0; // index of the item in the model
    double Value = 0;           // the strength factor when the item has no orb window
    double Distance = 0;        // distance from exactness, the orb kernel's input
    float Extra1 = 0;           // kept for the caller
    float Extra2 = 0;
    std::int32_t ExtraInt = 0;
};

// Frees every object of the list and empties it.
template <class List> void FreeObjectList(List& Objects)
{
    Objects.clear();
}

} // namespace qv
