#pragma once
// What the bar table computes besides the planets: the planetary hours and the lunar days (two
// program-wide options, off at start), and the defaults file of the "Options" window of the objects
// in use ("Ini\QV_UseObj1.ini": its two object boxes in section "OTIONS" and the planetary-hours
// option in "OPTIONS"). The window (app/ui/useobjects) holds the other two choices, the asteroids and
// the eclipse points, in its own boxes; a worksheet stores all four.
namespace qv {

inline bool PlanetaryHoursOption = false;
inline bool LunarDaysOption = false;

inline constexpr const char* ObjectsInUseFileName = "Ini\\QV_UseObj1.ini";
inline constexpr const char* ObjectsInUseBoxesSection = "OTIONS";
inline constexpr const char* ObjectsInUseOptionsSection = "OPTIONS";
inline constexpr const char* PlanetaryHoursKey = "PLANETARY_HOURS";

} // namespace qv
