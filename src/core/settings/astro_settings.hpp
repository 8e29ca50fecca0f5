#pragma once
// Program-wide settings of the chart computation: Delta T, the ayanamsa and house systems, rising and
// setting, planetary hours and the progression key (the chart and trader options set them).
#include <array>
#include <cstdint>

namespace qv {

// Delta T applied (1) or not (0). On; no window of the program changes it.
inline std::uint8_t DeltaTSetting = 1;

// Ayanamsa system 0..17 (default 1).
inline std::int32_t AyanamsaSystem = 1;

// House system 0..12, an index into the thirteen systems ("TOPOCENTR", "PLACIDUS", ...); 1 until the
// options set it (the start-up makes it 0 before the first chart, and the trader options then read
// the one saved last).
inline std::uint8_t HouseSystemSetting = 1;

inline constexpr int HouseSystemCount = 13;

// The program's names of the thirteen house systems, by value.
inline constexpr std::array<const char*, HouseSystemCount> HouseSystemNames = {
    "TOPOCENTR",        "PLACIDUS",        "REGIMONT", "CAMPANUS", "KOCH",
    "EQUAL HOUSES ASC", "EQUAL HOUSES MC", "SOLAR",    "30-EP",    "1 DAY - 12 EP",
    "MORINUS",          "WHOLE HOUSE",     "PORPHYRY"};

// Rising and setting (section "OPTIONS" of the chart options): 1 the upper limb of the disc (0.26666
// degree above the centre), 0 the centre; refraction at the horizon (0.58333 degree) on or off (off
// until the options set it).
inline std::uint8_t Rising_Algorithm_Kind = 0;
inline bool Rising_Algorithm_Use_Refraction = false;

// Planetary hours: 0 twelve day and twelve night hours, 1 four quarters of six hours (the trader
// option "Planetary_Hours_Algorithm"; 1 until set).
inline std::uint8_t PlanetaryHoursDivision = 1;

// Days per year of the progression key (the tropical year until the options change it).
inline double ProgressionDaysPerYear = 365.24219879;

} // namespace qv
