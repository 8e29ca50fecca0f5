#pragma once
// Texts made of glyphs: the lines of a chart's position list and the texts of body, aspect, sign and
// house sets.
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"

#include <span>
#include <string>
#include <vector>

namespace qv {

// Modes of BodySetToText.
inline constexpr int BodySetBodies = 0;
inline constexpr int BodySetAspects = 1;
inline constexpr int BodySetSigns = 2;
inline constexpr int BodySetHouses = 3;

// Clears Lines and adds one line per slot 0..39 whose flag word is not 0: the body glyph and "-" (cut
// together at 13 characters), ZodiacPositionToText(ZodiacStyle) of its longitude, a blank, and "#"
// when RetrogradeMark is set, the slot is 14 or below and its speed (Speeds[slot], when there is one)
// is not empty and negative.
void ChartPositionsToStrings(const ChartDoubles40& Longitudes, std::span<const double> Speeds,
                             const ChartFlagWords& Flags, bool RetrogradeMark, int ZodiacStyle,
                             std::vector<std::string>& Lines);

// The text of a set (at most 255 characters):
//   0 bodies: "PLANETS" for the ten bodies 0..9 ("PLANETS AND " when more follows), then the glyphs
//     of the other slots 0..39 in the set
//   1 aspects: the glyphs of the kinds 1..AspectsInUse in the set
//   2 signs: the group text when the set is one of the sign groups, else the glyphs of its signs 1..12
//   3 houses: the house glyphs of its houses 1..12
// Other modes give an empty text.
void BodySetToText(const TByteSet& Set, int Mode, std::string& Text);
std::string BodySetToText(const TByteSet& Set, int Mode);

// True for blanks, the punctuation "!" to "/", digits and the letters "A".."Z" (every character of the
// text; an empty text is plain).
bool IsPlainUpperChar(char C);
bool IsPlainUpperText(const std::string& Text);

} // namespace qv
