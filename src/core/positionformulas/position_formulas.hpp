#pragma once
// Position formulas: short strings of code bytes that add and subtract body places (planetary
// pictures such as Sun + Moon - Mercury), a constant and a yearly rate.
//
// Codes: 0..39 a body slot, 250 plus, 251 minus, 254 opens and closes a constant, 253 opens and
// closes a yearly rate; the characters between the markers are the digits of the number, a D.MMSS
// value ("12.3" is 12 degrees 30 minutes).
#include "core/lists/byte_set.hpp"

#include <array>
#include <string>

namespace qv {

inline constexpr unsigned char FormulaPlus = 250;
inline constexpr unsigned char FormulaMinus = 251;
inline constexpr unsigned char FormulaRateMarker = 253;
inline constexpr unsigned char FormulaConstantMarker = 254;

// The formula of the picture (body slot 34), a program setting: Sun + Moon - Mercury by default.
inline std::string PictureFormula = std::string{'\x00', '\xFA', '\x01', '\xFB', '\x02'};

// Adds to Bodies every code below 250 outside the markers (the set is not cleared first).
void FormulaBodySet(const std::string& Formula, TByteSet& Bodies);

// The formula's longitude modulo 360 with the body places Positions (slots 0..39) at T (Julian
// centuries from 1900.0): every body place, the constant and the rate times the tropical years from
// 2000-01-01 0:00 to T, each with the sign (+ or -) last set; every constant and rate is read from
// its own digits (an empty or unreadable one adds nothing). An empty body place (1e10), a code
// outside the markers that names no body slot, or a sum that overflows gives 1e10.
double EvaluatePositionFormula(const std::string& Formula, const std::array<double, 40>& Positions, double T);

// Body index of a file written with an older numbering: mode 0 keeps the index; mode 1 (60 bodies)
// keeps 0..14, has no counterpart for 15..34 and moves 35..59 to 15..39; mode 2 keeps 0..14, has no
// counterpart for 15..54 and moves 55..59 to 15..19. No counterpart (also any index past 59 in modes
// 1 and 2) gives 255. Other modes keep the index.
int RemapBodyIndex(int Mode, int OldIndex);

// Adds the renumbered members of Old to New, dropping those without a counterpart.
void RemapBodySet(int Mode, const TByteSet& Old, TByteSet& New);

} // namespace qv
