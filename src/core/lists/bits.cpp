/*
 * Keeps one flag per number 0..Size in up to three bit vectors that the constructor sizes once.
 * GetBit and SetBit check the range first and then let PlaceOf choose the vector and position,
 * since PlaceOf accepts unchecked numbers.
 */
#include "core/lists/bits.hpp"

#include <stdexcept>
#include <string>

namespace qv {

TOrvuBits::TOrvuBits(int Size) : size_(Size)
{
    constexpr int part = 32001;
    exists_[1] = Size >= 32000;
    exists_[2] = Size >= 64000;
    if (Size <= 32000) {
        parts_[0].assign(Size + 1 > 0 ? Size + 1 : 0, false);
    } else if (Size <= 64000) {
        parts_[0].assign(part, false);
        // Bit 32001 sits at position 0 of part 2, so a Size of 32001 allocates two bits here and
        // uses one. The last position of a non-empty part 2 or of part 3 stays spare.
        parts_[1].assign(Size - 31999, false);
    } else {
        parts_[0].assign(part, false);
        parts_[1].assign(part, false);
        parts_[2].assign(Size - 63999, false);
    }
}

TOrvuBits::Place TOrvuBits::PlaceOf(int I)
{
    if (I < 32001) return {1, I};
    if (I > 64000) return {3, I - 64001};
    return {2, I - 32001};
}

int TOrvuBits::PartBits(int Part) const
{
    if (Part < 1 || Part > 3 || !exists_[Part - 1]) return -1;
    return static_cast<int>(parts_[Part - 1].size());
}

bool TOrvuBits::GetBit(int I) const
{
    if (I < 0 || I > size_) throw std::out_of_range("Bits index out of range (" + std::to_string(I) + ")");
    const Place p = PlaceOf(I);
    return parts_[p.Part - 1][p.Position];
}

void TOrvuBits::SetBit(int I, bool Value)
{
    if (I < 0 || I > size_) throw std::out_of_range("Bits index out of range (" + std::to_string(I) + ")");
    const Place p = PlaceOf(I);
    parts_[p.Part - 1][p.Position] = Value;
}

void TOrvuBits::ClearAll()
{
    for (auto& part : parts_)
        part.assign(part.size(), false);
}

} // namespace qv
