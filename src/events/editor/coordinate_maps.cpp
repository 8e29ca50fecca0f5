/*
 * Translates between coordinate codes and list positions. Most maps are one array, searched by
 * IndexOf and read by CodeAt, so a single table serves both directions; the "Aspects" maps compute
 * the position from the list's length instead.
 */
#include "events/editor/coordinate_maps.hpp"

#include <array>

namespace qv {

namespace {

template <std::size_t N> int IndexOf(const std::array<std::uint8_t, N>& Codes, std::uint8_t Code)
{
    for (std::size_t i = 0; i < N; ++i)
        if (Codes[i] == Code) return static_cast<int>(i);
    return -1;
}

template <std::size_t N> std::uint8_t CodeAt(const std::array<std::uint8_t, N>& Codes, int Index)
{
    // An index outside the table, such as -1 for no selection, gives code 0, which is also the
    // first item of every table here.
    return Index >= 0 && Index < static_cast<int>(N) ? Codes[static_cast<std::size_t>(Index)] : 0;
}

// The order must match the words of the list shown, since the position in the array is the item's
// index.
constexpr std::array<std::uint8_t, 5> CodesA = {0, 1, 2, 10, 8};
constexpr std::array<std::uint8_t, 4> CodesB = {0, 1, 2, 5};
constexpr std::array<std::uint8_t, 5> CodesC = {0, 1, 2, 4, 5};
constexpr std::array<std::uint8_t, 10> CodesAngleDiff = {0, 2, 5, 7, 8, 4, 6, 11, 12, 1};
constexpr std::array<std::uint8_t, 3> CodesTerms = {0, 2, 8};

} // namespace

int CoordCodeToIndexA(std::uint8_t Code)
{
    // The mask drops the high bit: 0x8A becomes 10, index 3. The reverse map returns 10 without
    // that bit, so a caller needing it must keep it.
    return IndexOf(CodesA, static_cast<std::uint8_t>(Code & 0x7F));
}

std::uint8_t CoordIndexToCodeA(int Index)
{
    return CodeAt(CodesA, Index);
}

int CoordCodeToIndexB(std::uint8_t Code)
{
    return IndexOf(CodesB, Code);
}

std::uint8_t CoordIndexToCodeB(int Index)
{
    return CodeAt(CodesB, Index);
}

int CoordCodeToIndexC(std::uint8_t Code)
{
    return IndexOf(CodesC, static_cast<std::uint8_t>(Code & 0x7F));
}

std::uint8_t CoordIndexToCodeC(int Index)
{
    return CodeAt(CodesC, Index);
}

int AspectCoordCodeToIndex(std::uint8_t Code, int ItemCount)
{
    // In a list of 11 items, code 13 gives index 9 and code 10 gives index 10.
    if (Code == 13) return ItemCount - 2;
    if (Code == 10) return ItemCount - 1;
    return Code;
}

std::uint8_t AspectCoordIndexToCode(int Index, int ItemCount)
{
    // ItemCount must be that of the list the index came from: index 9 means code 13 among 11 items
    // but code 9 among 12.
    if (Index == ItemCount - 2) return 13;
    if (Index == ItemCount - 1) return 10;
    return static_cast<std::uint8_t>(Index);
}

int AngleDiffCodeToIndex(std::uint8_t Code)
{
    return IndexOf(CodesAngleDiff, Code);
}

std::uint8_t AngleDiffIndexToCode(int Index)
{
    return CodeAt(CodesAngleDiff, Index);
}

int TermsCodeToIndex(std::uint8_t Code)
{
    return IndexOf(CodesTerms, Code);
}

std::uint8_t TermsIndexToCode(int Index)
{
    return CodeAt(CodesTerms, Index);
}

} // namespace qv
