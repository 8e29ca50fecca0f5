#pragma once
// Sign dignities of the bodies: for each sign 1..12 the bodies that rule it (class 0), are exalted (1),
// in detriment (2) or in fall (3) there, and the one body that is its main ruler. The tables are
// program-wide and editable (the chart options store them, the rules dialog edits them); they begin
// with the program's own contents, the modern rulerships of the bodies Sun..Pluto (slots 0..9).
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"

#include <array>
#include <cstdint>

namespace qv {

inline constexpr int DignityRuler = 0;
inline constexpr int DignityExaltation = 1;
inline constexpr int DignityDetriment = 2;
inline constexpr int DignityFall = 3;
inline constexpr int NoDignity = -1;

// The rulership tables, sign s = 1..12 at index s - 1.
using SignSetTable = std::array<TByteSet, 12>;
extern SignSetTable SignRulers;
extern SignSetTable SignExaltations;
extern SignSetTable SignDetriments;
extern SignSetTable SignFalls;
// The main ruler of each sign, a body slot.
extern std::array<std::uint8_t, 12> SignMainRulers;

// The program's own contents of the five tables.
const SignSetTable& BuiltInSignRulers();
const SignSetTable& BuiltInSignExaltations();
const SignSetTable& BuiltInSignDetriments();
const SignSetTable& BuiltInSignFalls();
const std::array<std::uint8_t, 12>& BuiltInSignMainRulers();

// Puts the program's own contents back into the five tables (they hold them from the start).
void ResetSignDignityTables();

// The bodies of one dignity class 0..3 in sign 1..12, from the tables; an empty set for any other sign
// or class.
const TByteSet& DignitySet(int Sign, int Class);

// The dignity class of the body at the longitude: the sign's fall, detriment, exaltation and ruler
// sets are tried in that order and the first that holds the body gives 3, 2, 1 or 0; -1 when none
// does or the longitude has no sign (empty or not a number).
int DignityOfBody(int Body, double Longitude);

// The same with the house of the longitude among the cusps of Positions (slots 18..29) in place of
// the sign: house 1 reads the tables of the first sign, and so on; -1 when the longitude is in no
// house (cusps not all computed).
int HouseDignityOfBody(int Body, const std::array<double, 40>& Positions, double Longitude);

// The ruler set of the sign on the cusp of the house (1..12); left as it is when the cusp is empty.
void HouseCuspRulers(int house, const ChartDoubles40& lon, TByteSet& out);

} // namespace qv
