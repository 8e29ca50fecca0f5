// Text in the symbol font, and the bitmap glyph library "Glyphs10.lib".
//
// The library holds 13 x 256 bitmaps (font sizes 3..15, codes 0..255), each a Windows bitmap file,
// back to back. It is not shipped with this program: LoadGlyphLibrary finds no file, the table stays
// empty and the glyph text is drawn by the canvas, which shows the symbol codes as Unicode
// astrological characters. A library placed in the program folder is read with its sizes checked.
#pragma once

#include "platform/canvas/canvas.hpp"

#include <string_view>

class QImage;

namespace qv {

inline constexpr const char* kGlyphLibraryFileName = "Glyphs10.lib";

// Empties the table and fills it from "Glyphs10.lib" in the program folder. A short or damaged file
// ends the loading quietly and clears the loaded mark (the size 8, code 0 entry); so does a bitmap
// that is compressed, larger than 64 pixels a side, or whose pixel rows reach past its own bytes.
void LoadGlyphLibrary();
// Empties the table (at exit and in tests).
void ClearGlyphLibrary();
bool GlyphLibraryLoaded();
// The glyph bitmap of (size 3..15, code), or nullptr.
const QImage* GlyphBitmap(int size, unsigned char code);
// |fontSize| limited to 3..15.
int GlyphSizeOf(int fontSize);

// Text at (x, y): from the glyph library when it is loaded and UseGlyphLibrary is on, else the
// canvas's own text.
void GlyphTextOut(platform::Canvas& canvas, int x, int y, std::string_view text);
// The same in the canvas font's colour; the library only for the font "OrvuFont".
void GlyphTextOutColored(platform::Canvas& canvas, int x, int y, std::string_view text);

} // namespace qv
