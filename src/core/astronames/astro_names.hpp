#pragma once
// The names beside the glyph tables: bodies, signs and their abbreviations, houses, the Uranian
// points with their code characters, the sign groups, the relations of a chart and the coordinate
// kinds.
#include "core/chart/chart_record.hpp"
#include "core/lists/byte_set.hpp"

#include <array>
#include <cstddef>
#include <string>

namespace qv {

inline constexpr std::size_t BodyNameCapacity = 14;

// Body names of the slots 0..39 (the blanks inside the house names are the program's).
inline constexpr const auto& BodyNames = ChartSlotNames;

// Sign names and abbreviations, 1..12 (index 0 empty).
inline constexpr std::array<const char*, 13> SignNames = {
    "",      "Aries",   "Taurus",      "Gemini",    "Cancer",   "Leo",   "Virgo",
    "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
inline constexpr std::array<const char*, 13> SignAbbreviations = {
    "", "Ar", "Ta", "Gem", "Canc", "Leo", "Vir", "Lib", "Sc", "Sag", "Capr", "Aq", "Pis"};

// House names "H1" .. "H12", 1..12 (index 0 empty).
inline constexpr std::array<const char*, 13> HouseNames = {"",   "H1", "H2", "H3",  "H4",  "H5", "H6",
                                                           "H7", "H8", "H9", "H10", "H11", "H12"};

struct UranianPoint
{
    unsigned char Code;
    const char* Name;
};
inline constexpr std::array<UranianPoint, 8> UranianPoints = {{{101, "Cupido"},
                                                               {104, "Hades"},
                                                               {107, "Zeus"},
                                                               {112, "Kronos"},
                                                               {163, "Appolon"},
                                                               {172, "Admetos"},
                                                               {178, "Vulkanus"},
                                                               {189, "Poseidon"}}};

// The sign groups in the order they are tried, each a set of sign numbers and its text.
struct SignGroup
{
    TByteSet Signs;
    const char* Text;
};
const std::array<SignGroup, 14>& SignGroups();

inline constexpr std::array<const char*, 5> RelationNames = {"Stranger", "Mother", "Father", "Doughter",
                                                             "Sun"};
inline constexpr std::array<const char*, 11> CoordKindNames = {
    "Geo Long", "Geo Lat",  "R Asc",     "Decl",  "Helio",    "Sidereal",
    "Draconic", "In Mundo", "Decl Long", "Phase", "Helio Lat"};

// The name of relation 0..4 or coordinate kind 0..10 into Text; other indexes leave Text unchanged.
void RelationName(int Index, std::string& Text);
void CoordKindName(int Index, std::string& Text);

} // namespace qv
