#pragma once
// Periods of the bodies and synodic periods of pairs, in Julian centuries, and the bodies allowed in
// each coordinate kind (0 geocentric longitude, 1 latitude, 2 right ascension, 3 declination,
// 4 heliocentric, 5 sidereal, 6 draconic, 7 in mundo, 8 declination longitude, 9 phase, 10
// heliocentric latitude, 11..13 kinds of the models). A kind number is taken modulo 128.
#include "core/lists/byte_set.hpp"

#include <array>
#include <cstdint>

namespace qv {

struct CycleInfo
{
    double Period = 0; // Julian centuries
    double Second = 0; // 0 for every slot
    std::uint8_t Flag = 0;
    std::uint8_t Class = 0;
};

// The slot's row of the cycle table. For the picture (slot 34) the period is the shortest among the
// bodies of the picture formula (at most 9.99315537255) and the flag is set when one of them has its
// flag set. A slot outside 0..39 gives the empty value as period.
void BodyCycleInfo(int Slot, CycleInfo& Info);

// Period of the slot in the coordinate kind: kinds 0, 1, 4, 5 and 10 the cycle table's period;
// kinds 2 and 6 the same with Mercury, Venus and the North Node at their own periods; kind 7 the
// period of the body's daily circle relative to the Sun's (365 days for slots without one); kind 8
// one day. Other kinds, and slots outside 0..39, give the empty value.
double BodyPeriod(int Slot, int Kind);

// Synodic period of the pair in the coordinate kind, or the empty value 1e10 when a slot is not
// allowed in the kind, the kind has none or the computation fails. Two bodies of different periods
// take |P(A) P(B) / (P(A) - P(B))|; a body with a lunar node (slots 30, 31), whose mean motion is
// retrograde, takes |P(A) P(B) / (P(A) + P(B))|.
double SynodicPeriod(int SlotA, int SlotB, int Kind);

// Whether the slot is allowed in the coordinate kind (kinds above 13 allow none).
bool BodyValidForCoord(int Kind, int Slot);

// Replaces Bodies by the kind's default set.
void BodySetDefaultForCoord(int Kind, TByteSet& Bodies);

// True when every member 0..39 of Bodies is allowed in the kind.
bool BodySetValidForCoord(int Kind, const TByteSet& Bodies);

} // namespace qv
