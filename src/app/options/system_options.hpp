#pragma once
// The system options: the settings of the installation rather than of an analysis. Three files:
//   "WIN_MAC.ini" (program folder)   OPTIONS/This_Is_Mac: where the other two lie, the program folder
//                                    (1) or the per-user configuration folder "~/.config/quorvane" (0)
//   "Orvu_System1_39V5.ini"          the font scale, the chart data base's save place, the orb figure
//                                    and the computer's location
//   "Orvu_Font_V10_39AV5.ini"        the glyph records of the bodies, signs and aspects (ZODIAC)
// The settings live with their owners (program_settings.hpp, system_settings.hpp, the glyph records);
// the tables fix the keys, forms and order. The system and font files are erased and written whole
// at every save, so keys the tables lack do not survive; each is replaced atomically, and a file that
// cannot be written is reported and stays as it was.
#include "app/options/option_table.hpp"

#include <string>

namespace qv {

inline constexpr const char* WinMacFileName = "WIN_MAC.ini";
inline constexpr const char* SystemOptionsFileName = "Orvu_System1_39V5.ini";
inline constexpr const char* FontOptionsFileName = "Orvu_Font_V10_39AV5.ini";

// The folder of the system and font files as the present "This_Is_Mac" chooses it, with a final
// separator.
std::string SystemOptionsFolder();

// The system options file's keys in file order. "D_Data_SaveDirectory", "D_Data_SaveFileN" and
// "D_Data_ListBox1ItemIndex" go back to empty and 0 when absent; the drive letter is kept when the
// text has exactly one character and becomes a blank otherwise; the orb figure's kind is held to 0..5.
OptionTable SystemOptionsTable();
// The font file's keys: "ObjectFonts" 0..39, "ZodiacFonts" 1..12, "AspectFonts" 1..AspectsInUse;
// an absent key leaves its record as it is.
OptionTable FontOptionsTable();

// Reads "This_Is_Mac", the system file, the font file (then fills the glyph tables from the records)
// and lets the user objects read from the font file (LoadNewObjects).
void LoadSystemOptions();
// Writes "This_Is_Mac", then erases and writes the system file and the font file (the user objects
// write into it too, SaveNewObjects). True when every file was written.
bool SaveSystemOptions();

} // namespace qv
