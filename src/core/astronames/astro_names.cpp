/*
 * Supplies the sign groups as one shared table, and copies relation and coordinate-kind names into
 * the caller's string after checking the index.
 */
#include "core/astronames/astro_names.hpp"

namespace qv {

const std::array<SignGroup, 14>& SignGroups()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Groups overlap (sign 1 is in ALL ZOD, FIRE SIGNS and CARDINAL SIGNS), so their order
    // matters to a first-match search.
    static const std::array<SignGroup, 14> groups = {{
        {MakeByteSet({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), "ALL ZOD"},
        {MakeByteSet({1, 5, 9}), "FIRE SIGNS"},
        {MakeByteSet({2, 6, 10}), "EARTH SIGNS"},
        {MakeByteSet({3, 7, 11}), "AIR SIGNS"},
        {MakeByteSet({4, 8, 12}), "WATER SIGNS"},
        {MakeByteSet({1, 4, 7, 10}), "CARDINAL SIGNS"},
        {MakeByteSet({2, 5, 8, 11}), "FIXED SIGNS"},
        {MakeByteSet({3, 6, 9, 12}), "MUTABLE SIGNS"},
        {MakeByteSet({1, 2, 3, 10, 11, 12}), "EASTER HEMISPHERE"},
        {MakeByteSet({4, 5, 6, 7, 8, 9}), "WESTERN HEMISPHERE"},
        {MakeByteSet({1, 2, 3, 4, 5, 6}), "LOWER HEMISPHERE"},
        {MakeByteSet({7, 8, 9, 10, 11, 12}), "UPPER HEMISPHERE"},
        {MakeByteSet({1, 3, 5, 7, 9, 11}), "DAY(DIURNAL) SIGNS"},
        {MakeByteSet({2, 4, 6, 8, 10, 12}), "NIGHT(NOCTURNAL) SIGNS"},
    }};
    return groups;
}

void RelationName(int Index, std::string& Text)
{
    // Index 5 or -1 keeps what Text held, so a reused string still shows the earlier name.
    if (Index >= 0 && Index < static_cast<int>(RelationNames.size())) Text = RelationNames[Index];
}

void CoordKindName(int Index, std::string& Text)
{
    if (Index >= 0 && Index < static_cast<int>(CoordKindNames.size())) Text = CoordKindNames[Index];
}

} // namespace qv
