#pragma once
// Program-wide settings that the core reads. The options windows own them and set them (the trader
// options, the system options window, the orbs and aspects settings, the main window's menu); until
// a window sets them they hold their defaults.
#include <array>
#include <cstdint>

namespace qv {

// Delta T applied (1) or not (0). On; no window of the program changes it.
inline std::uint8_t DeltaTSetting = 1;

// The 12-hour clock flag of HourTo12h (1 = on: hours 1..12). On; no window of the program changes it.
inline std::uint8_t TwelveHourClockSetting = 1;

// Date order of the date texts: 0 = day first, 1 = month first (the default).
inline std::uint8_t DateOrderSetting = 1;

// 12-hour clock with "AM"/"PM" in the date and time texts (a trader option; off until set).
inline std::uint8_t AmPmDisplayOption = 0;

// Ayanamsa system 0..17 (default 1).
inline std::int32_t AyanamsaSystem = 1;

// Scale of the window controls in percent (default 100).
inline std::uint8_t ControlScalePercent = 100;

// Tracking lines and cross-hairs (on at start).
inline std::uint8_t CrosshairSetting = 1;

// Number of rows of the aspect table in use (default 24).
inline std::int32_t AspectsInUse = 24;

// Glyphs drawn from the bitmap glyph library (initially false).
inline bool UseGlyphLibrary = false;

// Angle of slanted period-axis labels in tenths of a degree (initially 540).
inline std::int32_t AxisLabelAngle = 540;

// The user has minimised the application: no progress window is shown or kept on top.
inline bool ApplicationMinimized = false;

// House system 0..12, an index into the thirteen systems ("TOPOCENTR", "PLACIDUS", ...); 0 until the
// options set it.
inline std::uint8_t HouseSystemSetting = 0;

inline constexpr int HouseSystemCount = 13;

// The program's names of the thirteen house systems, by value.
inline constexpr std::array<const char*, HouseSystemCount> HouseSystemNames = {
    "TOPOCENTR", "PLACIDUS", "REGIMONT",      "CAMPANUS", "KOCH",        "EQUAL HOUSES ASC", "EQUAL HOUSES MC",
    "SOLAR",     "30-EP",    "1 DAY - 12 EP", "MORINUS",  "WHOLE HOUSE", "PORPHYRY"};

} // namespace qv
