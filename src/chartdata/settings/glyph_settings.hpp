#pragma once
// What the glyph pickers and the Astrology Fonts dialog do with the glyph records: a picked character
// added to or replacing a glyph, the record and glyph string a tab and list position stand for, and
// the snapshot that Cancel puts back.
#include "core/glyphs/glyph_tables.hpp"

#include <array>
#include <string>

namespace qv {

// A click: the character is appended while the glyph is shorter than 12 characters.
void AppendGlyphCharacter(std::string& Glyph, unsigned char Character);
// A double click: the glyph becomes that one character.
void ReplaceGlyphCharacter(std::string& Glyph, unsigned char Character);

// The pages of the Astrology Fonts dialog.
enum class GlyphPage { Objects, Aspects, Zodiac };

// The record of a list position: the body slot of that position (slot 0 for none), the aspect row
// position + 1 (row 1 for none, rows 1 .. the aspect count), the sign position + 1 (sign 1).
GlyphRecord& GlyphRecordAt(GlyphPage Page, int Position);
// The glyph string that follows the record on a pick (BodyGlyphs, AspectGlyphs or SignGlyphs).
std::string& GlyphStringAt(GlyphPage Page, int Position);

struct GlyphSettingsSnapshot
{
    std::array<GlyphRecord, BodyGlyphCount> Bodies;
    std::array<GlyphRecord, SignGlyphCount> Signs;
    std::array<GlyphRecord, AspectGlyphCount> Aspects;
    std::array<std::string, BodyGlyphCount> BodyStrings;
    std::array<std::string, SignGlyphCount + 1> SignStrings;
    std::array<std::string, AspectGlyphCount + 1> AspectStrings;
};
GlyphSettingsSnapshot TakeGlyphSettingsSnapshot();
void RestoreGlyphSettingsSnapshot(const GlyphSettingsSnapshot& Snapshot);

} // namespace qv
