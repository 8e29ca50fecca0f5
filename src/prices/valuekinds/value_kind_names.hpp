#pragma once
// The names of the 111 bar value kinds (0..110) and the scale group of a slot that shows each kind.
// Four program-wide tables name every kind: the long names of captions and the selector's list, the
// short names of short captions, the full names of the lists that explain the kinds, and the
// capitalised names of event descriptions. Kinds 96..110 are "RESERVED1".."RESERVED15" in all four.
// The derived-values pass of a loaded history rewrites entry 14 of all four (its volatility
// coefficient); the rest keeps its texts.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr int ValueKindCount = 111;

using TValueKindNameTable = std::array<std::string, ValueKindCount>;

extern TValueKindNameTable ValueKindNames;      // at most 39 characters each
extern TValueKindNameTable ValueKindShortNames; // at most 36
extern TValueKindNameTable ValueKindFullNames;  // at most 48
extern TValueKindNameTable ValueKindEventNames; // at most 36

// The scale group of each kind (a slot's SlotStyle): 1 the price scale (kinds 0..3 and 10..13),
// 100 the fixed range 0..100 (kinds 6, 28..36, 41..44 and 49..56), 0 its own range (all others).
extern const std::array<std::uint8_t, ValueKindCount> ValueKindScaleGroups;

// The name of a kind in a table; empty outside 0..110.
const std::string& ValueKindName(const TValueKindNameTable& Table, int Kind);

// The kinds whose values lie on both sides of zero (price differences and oscillators), ascending:
// 8, 15..27, 37..40, 45..48, 57..66, 69..80 and 82..110.
std::vector<int> SignedValueKindList();

// Makes the series selector list the kinds by ValueKindNames (as they stand when it asks), and the
// users of SignedValueKinds (event texts, price events) know the signed kinds of SignedValueKindList.
void ConnectValueKindNamesToSelector();

} // namespace qv
