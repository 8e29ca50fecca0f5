#pragma once
// The smoothing orb table: special-case orbs of body pairs per coordinate, which override the
// composite window's own smoothing orb. One program-wide table of singles [coordinate 0..8][first
// body 0..39][second body 0..39]; the coordinate is the index of the window's coordinate list ("Geo",
// "Right Asc", "Helio", "Decl", "Geo Lat", "Phase", "In Mundo", "Helio Lat", "Sidereal"). 0 means no
// special case.
//
// Files (in the program folder): the table alone, 14,400 little-endian singles, coordinate slowest,
// second body fastest (57,600 bytes). The program reads "Com_Sm_Orb_39.ini" at start when it exists,
// else "Com_Sm_Orb_new_39.ini", and writes its edits to "Com_Sm_Orb_39.ini", so that they survive a
// restart.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qv {

inline constexpr int SmoothingOrbPlanes = 9;
inline constexpr int SmoothingOrbBodies = 40;
inline constexpr int SmoothingOrbValues = SmoothingOrbPlanes * SmoothingOrbBodies * SmoothingOrbBodies;
inline constexpr std::size_t SmoothingOrbFileBytes = SmoothingOrbValues * 4;
inline constexpr const char* SmoothingOrbFileName = "Com_Sm_Orb_39.ini";
inline constexpr const char* SmoothingOrbStartFileName = "Com_Sm_Orb_new_39.ini";

using TSmoothingOrbTable = std::array<float, SmoothingOrbValues>;
// The program's table (all zero until a file is read).
TSmoothingOrbTable& SmoothingOrbTable();

// Value [Plane][Body1][Body2]; 0 outside the table.
float SmoothingOrbAt(int Plane, int Body1, int Body2);
// Stores |Value| at [Plane][Body1][Body2] and [Plane][Body2][Body1]; nothing outside the table.
void SetSmoothingOrb(int Plane, int Body1, int Body2, double Value);
// Zeroes all values of a plane.
void ClearSmoothingOrbPlane(int Plane);

// Orb := Default; when the table holds a value other than 0 for the pair and coordinate, Orb := its
// absolute value and the answer is true.
bool LookupSmoothingOrb(int Body1, int Body2, int Coordinate, double& Orb, double Default);

// The table from a file: zeroed first, then as many whole values as the file holds (a short or
// missing file leaves zeros after what it held). False when the file could not be opened.
bool ReadSmoothingOrbs(const std::filesystem::path& File);
// The whole table to a file, saved atomically; false (nothing changed on the disk) on failure.
bool WriteSmoothingOrbs(const std::filesystem::path& File);

// Start-up: "Com_Sm_Orb_39.ini" of the program folder when it exists, else "Com_Sm_Orb_new_39.ini";
// a table all zero when neither does. Errors are ignored.
void LoadSmoothingOrbs();
// Shut-down and after an edit: "Com_Sm_Orb_39.ini" of the program folder. Errors are ignored.
void SaveSmoothingOrbs();

} // namespace qv
