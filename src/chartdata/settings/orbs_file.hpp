#pragma once
// The orbs and aspects file (".or3", an INI text): the aspect count, the user's aspects (rows 25 and
// on: angle, name, glyph, colour), the orb vectors of every aspect row in use, the first five columns
// of the natal and synastry orb tables and the declination orb. The start-up reads the default file
// of the program folder (OrbsFileName) after the chart options and the exit writes it back after
// them; the Orbs dialog reads and writes any other file.
//
//   [OPTIONS]      MaxNumAspects                   count (24 when absent; held to 0..84)
//   [ADDITIONAL]   ADD_ORB<i> ADD_NAME<i> ADD_CH<i> ADD_COLOR<i>    i = 25 .. count, one row together
//   [GEO_ASPECTS]  ASPVector_<i>                   i = 1 .. count, the 40 bytes of OrbTable row i
//   [Natal_OrbV]   N_<k>_<j>                       k = 0, 1; j = 0 .. 4
//   [Synastry_OrbV] S_<k>_<j>
//   [GEO_ASPECTS]  DeclinationOrbis
#include <string>

namespace qv {

inline constexpr int BuiltInAspectCount = 24;
// The columns of the natal and synastry orb tables that the orbs file keeps (the chart options keep
// all eleven).
inline constexpr int OrbsFileOrbColumns = 5;

// Reads the file (a program name or an absolute one) into the program-wide settings: AspectsInUse,
// the aspect rows 25 .. count with their short names and glyph records, OrbTable, Natal_OrbV,
// Synastry_OrbV and DeclinationOrb. A missing file, key or value keeps the defaults of the format
// (every value but the angle and name of a user's row keeps what it held); names are cut at 10
// characters and glyphs at 12, without a message. A file that exists but cannot be read is reported
// and changes nothing.
void LoadOrbsFile(const std::string& FileName);

// Writes the settings under the file's keys, creating the file when needed; keys the file already
// holds (rows above the present count among them) stay. Saved atomically; a failure is reported and
// the file stays as it was. True when the file is saved.
bool SaveOrbsFile(const std::string& FileName);

// The default file, ProgramFolder() + OrbsFileName().
std::string DefaultOrbsFilePath();

} // namespace qv
