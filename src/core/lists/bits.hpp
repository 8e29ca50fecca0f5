#pragma once
// TOrvuBits and TOrvuHugeBits: bit sets over bars 0..Size, split over up to three parts of at most
// 32001 bits (part 1: bits 0..32000, part 2: 32001..64000, part 3: 64001 up).
#include <cstdint>
#include <vector>

namespace qv {

class TOrvuBits
{
public:
    explicit TOrvuBits(int Size);

    // A bit number outside 0..Size throws std::out_of_range.
    bool GetBit(int I) const;
    void SetBit(int I, bool Value);
    void ClearAll();
    int Size() const { return size_; }

    // Where a bit lives: part 1, 2 or 3 and the position inside it.
    struct Place
    {
        int Part;
        int Position;
    };
    static Place PlaceOf(int I);
    // The number of bits of a part, -1 when the part does not exist.
    int PartBits(int Part) const;

private:
    int size_;
    std::vector<bool> parts_[3];
    bool exists_[3] = {true, false, false};
};

class TOrvuHugeBits : public TOrvuBits
{
public:
    using TOrvuBits::TOrvuBits;
};

} // namespace qv
