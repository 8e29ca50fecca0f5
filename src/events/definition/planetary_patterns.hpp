#pragma once
// The table of planetary patterns of the planetary-pattern events (kind 10), their description
// texts and the events editor: a pattern is the body at 0 degrees plus one body at each partner
// angle. Row i is pattern number i + 1 of the events' pattern sets. Names are string literals, so
// their data() are terminated texts.
#include <array>
#include <cstdint>
#include <string_view>

namespace qv {

struct TPlanetaryPattern
{
    std::string_view Name;        // capitalised, at most 35 characters
    std::string_view DisplayName; // at most 35 characters
    std::string_view ShortName;   // at most 25 characters
    std::uint8_t AngleCount;      // partner angles in use, 1..5
    std::uint8_t Flag;            // 0 for the Mystic Rectangle and 120-60-180, 1 for the others
    std::array<double, 5> Angles; // partner angles in degrees
};

inline constexpr int PlanetaryPatternCount = 10;

inline constexpr std::array<TPlanetaryPattern, PlanetaryPatternCount> PlanetaryPatterns = {{
    {"GRAND TRINE", "Grand Trine", "gr trine", 2, 1, {120, 240}},
    {"GRAND SQUARE", "Grand Square", "gr sqr", 3, 1, {90, 180, 270}},
    {"MYSTIC RECTANGLE", "Mystic Rectangle", "mystic r", 3, 0, {60, 180, 240}},
    {"KITE", "Kite", "Kite", 3, 1, {120, 180, 240}},
    {"T SQUARE", "T Square", "T Square", 2, 1, {90, 270}},
    {"THE FINGER OF GOD", "Finger of God", "Finger of God 150-150-6", 2, 1, {150, 210}},
    {"60-60-120", "60-60-120", "60-60-120", 2, 1, {60, 300}},
    {"120-60-180", "120-60-180", "120-60-180", 2, 0, {60, 240}},
    {"GRAND QUINTILE", "Grand Quintile", "gr quintile", 4, 1, {72, 144, 216, 288}},
    {"GRAND SEXTILE", "Grand Sextile", "gr sextile", 5, 1, {60, 120, 180, 240, 300}},
}};

} // namespace qv
