// The one table of font families: the names the program's texts and settings use ("Arial",
// "Courier New", "Times New Roman", "OrvuFont", ...) are drawn with the DejaVu families, so a text
// looks the same whichever fonts a machine has installed and whatever its fontconfig substitutes
// for the names. Canvas fonts (ToQFont) and the fonts of window controls (WidgetFont) both go
// through it; nowhere else makes a QFont from a family name.
#pragma once

#include <QString>
#include <span>
#include <string_view>

class QFont;

namespace platform {

struct FontFamilyAlias
{
    const char* name;   // as the program writes it
    const char* family; // the family drawn
};

// Every name the table knows, with the family it is drawn with.
std::span<const FontFamilyAlias> FontFamilyAliases();

// The family `name` is drawn with (names compared without regard to case): sans families to
// "DejaVu Sans", serif ones to "DejaVu Serif", "Courier New" and "Courier" to "DejaVu Sans Mono",
// the symbol font ("OrvuFont", also "Symbol") to the family of the symbol glyphs. A name the table
// does not know (a font the user chose) stays as it is; an empty one becomes "DejaVu Sans".
QString ResolveFontFamily(std::string_view name);

// The font of a window's control named `name` (size in points; 0 or less leaves Qt's default).
// The font keeps the program's name as its family(), for the code that reads the name back (the
// glyph lists of "OrvuFont", exports and prints that name the font), with the table's family as the
// one drawn when no font of that name is installed.
QFont WidgetFont(std::string_view name, int pointSize = 0);
// `base` (its size and style) with the family of `name`, as above.
QFont WidgetFont(const QFont& base, std::string_view name);

} // namespace platform
