#pragma once
// A set of single-byte characters (one bit per character code), used as the delimiter set of the
// word routines and as the removal set of RemoveChars.
#include <bitset>
#include <string_view>

namespace qv {

using CharSet = std::bitset<256>;

inline bool InCharSet(const CharSet& set, char c)
{
    return set[static_cast<unsigned char>(c)]; // every code is a member index: no range check
}

// The set holding each character of the text.
inline CharSet MakeCharSet(std::string_view members)
{
    CharSet set;
    for (char c : members)
        set.set(static_cast<unsigned char>(c));
    return set;
}

// The set holding the character codes from..to (inclusive).
inline CharSet CharRangeSet(unsigned char from, unsigned char to)
{
    CharSet set;
    for (unsigned c = from; c <= to; ++c)
        set.set(c);
    return set;
}

} // namespace qv
