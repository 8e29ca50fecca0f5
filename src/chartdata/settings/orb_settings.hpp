#pragma once
// What the Orbs dialog does with the settings besides showing them: the text of a grid cell and its
// reading, the byte of an orb, the snapshot that Cancel puts back, and the rows the dialog adds and
// removes. Texts are in the program's code page ("°" is byte 176).
#include "core/aspects/aspects.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/chart_view_settings.hpp"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

namespace qv {

// An orb grid's cell: "%4.1f" and "°" (2 gives " 2.0°").
std::string OrbCellText(double Degrees);
// A natal table cell: "**" for -1 (the orb vectors decide), otherwise OrbCellText.
std::string NatalOrbCellText(double Degrees);
// The number text of a cell: every character of code 0 to 32 and every "°" removed, the first ","
// read as ".".
std::string OrbCellNumberText(const std::string& Text);
// The number of that text; false (Value unchanged) when it is no number.
bool OrbCellNumber(const std::string& Text, double& Value);
// The value of a natal table cell that shows "**" (the orb vectors decide).
inline constexpr double NatalOrbByVectors = -1;

// The largest orb a body's byte holds, in degrees.
inline constexpr double GreatestOrb = 25.5;
// The byte of an orb: tenths of a degree rounded (halves to even), held to 0..255 (0 to 25.5
// degrees), so a larger orb is stored as 25.5 and never wraps.
std::uint8_t OrbByte(double Degrees);

// "Set selected" takes orbs of 0 to 20 degrees only.
bool SelectableOrb(double Degrees);

// The aspect count below which "Add Aspect" is offered and above which "Delete Aspect" is.
inline constexpr int AddAspectLimit = 82;
bool CanAddAspect(int Count);
bool CanDeleteAspect(int Count);

// What Cancel gives back: the aspect count, the rows with their short names, glyph records and glyph
// strings, the enabled aspects, the orb vectors, both orb tables and the declination orb.
struct OrbSettingsSnapshot
{
    std::int32_t Count = 0;
    std::array<AspectRow, AspectKindCount> Rows;
    std::array<std::string, AspectKindCount + 1> ShortNames;
    std::array<GlyphRecord, AspectGlyphCount> Records;
    std::array<std::string, AspectGlyphCount + 1> Glyphs;
    std::bitset<256> Enabled;
    OrbTableRows Vectors{};
    OrbValueRows Natal{};
    OrbValueRows Synastry{};
    double Declination = 0;
};
OrbSettingsSnapshot TakeOrbSettingsSnapshot();
void RestoreOrbSettingsSnapshot(const OrbSettingsSnapshot& Snapshot);

// Adds the user's aspect as row AspectsInUse + 1 (when CanAddAspect): the row takes the angle, the name
// cut to 10 characters, the record, the glyph string and the short name (the first 3 characters of
// the name); Working's row gets OrbByte(Orb) for every body. False when no row is free.
bool AddUserAspect(OrbTableRows& Working, double Angle, double Orb, const std::string& Name,
                   const GlyphRecord& Record);
// Takes the last user's aspect out of use (the row keeps its data); false at the built-in count.
bool DeleteLastUserAspect();

} // namespace qv
