// The program's symbol font, by table: each byte code of the symbol font ("OrvuFont") maps to a
// Unicode astrological character drawn with DejaVu Sans (or the nearest characters DejaVu Sans has),
// or, where none exists, to a short name ("Asc", "Vx"). Codes the table does not name stand for themselves
// (digits, capitals, "#", "!": the symbol font draws them as such).
#pragma once

#include <QString>
#include <string_view>

class QFontMetrics;

namespace platform {

// The family the symbol glyphs are drawn with.
inline constexpr const char* kSymbolDrawingFamily = "DejaVu Sans";
// The symbol font's own name, as windows and settings files spell it.
inline constexpr const char* kSymbolFontName = "OrvuFont";

struct SymbolGlyph
{
    const char* text = nullptr;      // the character(s) drawn, UTF-8; nullptr: none
    const char* shortName = nullptr; // nullptr: none
};

// The table entry of one code (both fields empty for a code that stands for itself).
SymbolGlyph SymbolGlyphOf(unsigned char code);

// The text one code draws: its characters when `metrics` (the drawing font) has them, else its short
// name, else the code's Windows-1252 character. Without metrics the characters are taken.
QString SymbolGlyphText(unsigned char code, const QFontMetrics* metrics = nullptr);

// A whole text of symbol-font codes.
QString SymbolText(std::string_view codes, const QFontMetrics* metrics = nullptr);

} // namespace platform
