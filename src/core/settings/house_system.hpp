#pragma once
// The house system of the program: one byte 0..12, chosen in the options window or in the House
// System dialog and read by the house-cusp routines.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int HouseSystemCount = 13;

// The names of the thirteen systems, in the order of their numbers.
inline constexpr std::array<const char*, HouseSystemCount> HouseSystemNames = {
    "TOPOCENTR", "PLACIDUS",    "REGIMONT", "CAMPANUS",    "KOCH",
    "EQUAL HOUSES ASC", "EQUAL HOUSES MC", "SOLAR", "30-EP", "1 DAY - 12 EP",
    "MORINUS",   "WHOLE HOUSE", "PORPHYRY"};

// The program-wide setting (0 = "TOPOCENTR" at start).
std::uint8_t HouseSystemSetting();
// Stores the setting; a number above 12 is refused (false, the setting unchanged).
bool SetHouseSystemSetting(int System);

// The name of a system, empty for a number outside 0..12.
std::string HouseSystemName(int System);

} // namespace qv
