#pragma once
// Glyph records and glyph tables. Every body, sign, house and aspect is shown by a glyph of the
// symbol font "OrvuFont": one or a few byte codes that the platform layer maps to Unicode astrological
// characters (platform/canvas/symbol_glyphs). The user edits the records (glyph, font, size, style,
// colour) in the fonts settings window; RefreshGlyphTables copies their glyphs into short tables that
// every text routine reads.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr std::size_t GlyphCapacity = 12;
inline constexpr std::size_t GlyphFontNameCapacity = 39;
inline constexpr const char* GlyphFontName = "OrvuFont";

inline constexpr int BodyGlyphCount = 40;
inline constexpr int SignGlyphCount = 12;
inline constexpr int AspectGlyphCount = 84;

// Style bits.
inline constexpr std::uint8_t GlyphBold = 1;
inline constexpr std::uint8_t GlyphItalic = 2;

struct GlyphRecord
{
    std::string Glyph;                    // at most GlyphCapacity characters
    std::string FontName = GlyphFontName; // at most GlyphFontNameCapacity characters
    std::uint16_t Size = 12;              // points
    std::uint8_t Style = 0;               // GlyphBold, GlyphItalic
    std::uint32_t Color = 0;              // 0x00BBGGRR
};

// The records: body slots 0..39, signs 1..12 at index 0..11, aspect kinds 1..84 at index 0..83.
extern std::array<GlyphRecord, BodyGlyphCount> BodyGlyphRecords;
extern std::array<GlyphRecord, SignGlyphCount> SignGlyphRecords;
extern std::array<GlyphRecord, AspectGlyphCount> AspectGlyphRecords;

// The tables, indexed as the Parts count: body slot 0..39; sign, house 1..12; aspect kind 1..84
// (index 0 of the last three stays empty). House glyphs are the glyphs of the cusp slots 18..29.
extern std::array<std::string, BodyGlyphCount> BodyGlyphs;
extern std::array<std::string, SignGlyphCount + 1> SignGlyphs;
extern std::array<std::string, 13> HouseGlyphs;
extern std::array<std::string, AspectGlyphCount + 1> AspectGlyphs;

// A shared table of 15 doubles that RefreshGlyphTables empties (1e10); its readers decide its use.
extern std::array<double, 15> GlyphSharedValues;

// The program's own records of a body slot, sign 1..12 or aspect kind 1..84 (an empty glyph outside).
GlyphRecord DefaultBodyGlyphRecord(int Slot);
GlyphRecord DefaultSignGlyphRecord(int Sign);
GlyphRecord DefaultAspectGlyphRecord(int Kind);

// Puts the program's own records back and refreshes the tables.
void ResetGlyphRecords();

// Rebuilds the glyph tables from the records (each glyph cut at 12 characters) and empties the shared
// table of 15 doubles. Runs when the program opens and after every change of the records.
void RefreshGlyphTables();

// One text line of a record: "F_Ch" #2 glyph #1 "F_Size" #2 size #1 "F_Color" #2 colour, then #2
// "fsBold" when bold and #2 "fsItalic" when italic (#1, #2 the control codes 1 and 2).
std::string GlyphRecordToText(const GlyphRecord& Record);

// The record of a text line, starting from Default: the style is cleared when the text is not empty,
// the items (split at #1) "F_Ch" #2, "F_Size" #2 and "F_Color" #2 set glyph, size and colour, and the
// items #2 "fsBold" and #2 "fsItalic" set the style bits; the same two marks are also read where
// GlyphRecordToText puts them, behind the colour, so that a record keeps its style across a write and
// a read. Numbers that do not read (or do not fit) leave the field as it was; an empty glyph takes the
// default's glyph; the font name is always "OrvuFont".
GlyphRecord GlyphRecordFromText(const std::string& Text, const GlyphRecord& Default);

} // namespace qv
