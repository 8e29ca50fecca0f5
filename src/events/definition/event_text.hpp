#pragma once
// The one-line description of an event definition that every list, editor caption, report and file
// preview shows, and the texts of the rulership conditions and waves it embeds. Texts are written for
// the program's symbol font: words in upper case, bodies, signs, houses and aspects as their glyph
// texts (the glyph tables of core/glyphs, read at every call), a few glyphs as fixed byte codes. Every
// result is a short string (at most 255 characters; a longer text is cut at its end).
#include "events/definition/event_def.hpp"
#include "events/definition/planetary_patterns.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The orb word every caller passes.
inline constexpr const char* EventOrbWord = "MAXORB";

// Fixed glyph codes of the descriptions.
inline constexpr char StateMarkGlyph = '\xF6';      // the event holds over an interval
inline constexpr char InstantMarkGlyph = '\xF7';    // the exact moment; also the arrow between two moments
inline constexpr const char* InstantMark = "\xF7!"; // the exact moment of the kinds that print an orb
inline constexpr char UpGlyph = '\xF4';             // first member of a two-member direction set
inline constexpr char DownGlyph = '\xF5';           // second member
inline constexpr char TowardsGlyph = '\xC8';        // first direction of kinds 6 and 13
inline constexpr char AwayGlyph = '\xC7';           // second direction

// By a chart field: 0 natal " NAT ", 1 transit nothing.
inline constexpr std::array<const char*, 2> EventChartWords = {" NAT ", ""};
// By a coordinate field 0..13.
inline constexpr std::array<const char*, 14> CoordinateNames = {
    "GEO",   "R ASC",    "HELIO", "SPHERIC",  "GEO LAT",           "DECLIN",          "HELIO LAT",
    "PHASE", "IN MUNDO", "ILLUM", "SIDEREAL", "DISTANCE TO EARTH", "DISTANCE TO SUN", "DEC LONG"};
// The same with "DEC" for the declination (the angle series' text).
inline constexpr std::array<const char*, 14> CoordinateNamesShort = {
    "GEO",      "R ASC", "HELIO",    "SPHERIC",           "GEO LAT",         "DEC",     "HELIO LAT", "PHASE",
    "IN MUNDO", "ILLUM", "SIDEREAL", "DISTANCE TO EARTH", "DISTANCE TO SUN", "DEC LONG"};
// Phases 1..8 (index 0 empty).
inline constexpr std::array<const char*, 9> MoonPhaseNames = {"",
                                                              "NEW MOON",
                                                              "WAXING CRESCENT MOON",
                                                              "FIRST QUARTER MOON",
                                                              "WAXING GIBBOUS MOON",
                                                              "FULL MOON",
                                                              "WANNING GIBBOUS MOON",
                                                              "LAST QUARTER MOON",
                                                              "WANING CRESCENT MOON"};
// Patterns 1..10 (index 0 empty): the capitalised names of the pattern table.
inline constexpr std::array<const char*, PlanetaryPatternCount + 1> PlanetaryPatternNames = [] {
    std::array<const char*, PlanetaryPatternCount + 1> names{""};
    for (int i = 0; i < PlanetaryPatternCount; ++i)
        names[static_cast<std::size_t>(i) + 1] = PlanetaryPatterns[static_cast<std::size_t>(i)].Name.data();
    return names;
}();
// The body slot ruling weekday 1..7, Monday first (index 0 unused). The planetary-hours table of the
// astro layer counts the same rulers from Sunday = 0.
inline constexpr std::array<std::uint8_t, 8> EventWeekdayRulers = {0, 1, 4, 2, 5, 3, 6, 0};
// By a dignity field 0..3.
inline constexpr std::array<const char*, 4> DignityNames = {"IN DIGNITY", "IN EXALTATION", "IN DETREMENT",
                                                            "IN FALL"};
// By a picture code 0..6; code 2 is an absent term and never printed.
inline constexpr std::array<const char*, 7> PictureCoefficientWords = {"+",    "-",    "0",   "+1/2",
                                                                       "-1/2", "+1/3", "-1/3"};
// By a signed wave coefficient -1, 0, 1 (index coefficient + 1).
inline constexpr std::array<const char*, 3> WaveSignWords = {"-", "", "+"};

// The description of an event definition. ShowOrb adds the orb to the state forms of the kinds that
// print one, after OrbWord. Index fields outside their tables (a chart above 1, a coordinate above 13,
// a dignity above 3, a picture code above 6, a value kind or chart kind without a name) add nothing.
std::string EventText(const TEventDef& Def, bool ShowOrb = true, std::string_view OrbWord = EventOrbWord);

// "IN " + sign glyphs, "IN " + house glyphs, " RULER OF " + ruled houses, " D" or " #"; empty for
// a condition without any rule.
std::string RulerConditionText(const TRulerCondition& Condition);
// The wave's period and phase (time and bar waves) or its bodies, coordinate and single harmonic
// (body waves); empty for an unknown time base.
std::string WaveTermText(const TWaveDef& Wave);

// "NOW" for 0, else the number + " PRICE BARS BEFORE".
std::string PriceBarsBeforeText(std::int64_t Bars);
// BodySetToText of the set in the mode, in brackets unless the set has exactly one member or the text
// is "PLANETS" (an empty set gives the brackets alone).
std::string BracketedSetText(const TByteSet& Set, int Mode);

// The names of the chart kinds (at most 15 characters each, numbered from 1), which aspects between
// chart kinds show. The chart-kinds list sets the source when it is loaded; until then there are none.
// A kind without a name gives the empty text.
std::string ChartKindName(int Kind);
void SetChartKindNamesSource(std::function<std::vector<std::string>()> Source);

} // namespace qv
