#pragma once
// A set of the numbers 0..255, as the lists take level and divisor selections.
#include <bitset>
#include <initializer_list>

namespace qv {

using TByteSet = std::bitset<256>;

inline TByteSet MakeByteSet(std::initializer_list<int> Members)
{
    TByteSet s;
    for (int m : Members)
        if (m >= 0 && m < 256) s.set(static_cast<std::size_t>(m));
    return s;
}

// The members From..To (inclusive) that lie in 0..255.
inline TByteSet ByteSetRange(int From, int To)
{
    TByteSet s;
    for (int m = From < 0 ? 0 : From; m <= To && m < 256; ++m)
        s.set(static_cast<std::size_t>(m));
    return s;
}

// The lowest member, or -1 for the empty set.
inline int FirstSetMember(const TByteSet& Set)
{
    for (int m = 0; m < 256; ++m)
        if (Set.test(static_cast<std::size_t>(m))) return m;
    return -1;
}

// Calls Visit(m) for every member m of From..To (inclusive, within 0..255), ascending.
template <class Visitor> void ForEachSetMember(const TByteSet& Set, int From, int To, Visitor&& Visit)
{
    for (int m = From < 0 ? 0 : From; m <= To && m < 256; ++m)
        if (Set.test(static_cast<std::size_t>(m))) Visit(m);
}

} // namespace qv
