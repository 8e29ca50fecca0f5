#pragma once
// The sign rulership tables as one record (a copy the Rules dialog edits), the two built-in presets
// and the rulership files (".rlsh": section "RRULERSHIP", per sign s = 1..12 the keys
// "Array_Of_Rules_Zodiak" s, "Array_Of_Exalt_Zodiak" s, "Array_Of_Isgnanie_Zodiak" s,
// "Array_Of_Depression_Zodiak" s and "Array_Of_Dominant_Zodiak_Single" s). The program-wide tables
// are those of core/dignities; the chart options file stores them under the same keys.
#include "app/options/option_table.hpp"
#include "core/dignities/dignities.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr const char* RulershipSection = "RRULERSHIP";
inline constexpr const char* RulershipExtension = ".rlsh";
inline constexpr const char* RulershipFilter = "Rules|*.rlsh";
inline constexpr const char* DefaultRulershipFileName = "Orvundel.rlsh";

struct TRulershipTables
{
    SignSetTable Rulers{};
    SignSetTable Exaltations{};
    SignSetTable Detriments{};
    SignSetTable Falls{};
    std::array<std::uint8_t, 12> MainRulers{};
    bool operator==(const TRulershipTables&) const = default;
};

// The five rows of every sign, sign 1 first, over the given tables (the rulership file and the chart
// options file share them).
void AddRulershipRows(OptionTable& Table, const std::string& Section, SignSetTable& Rulers,
                      SignSetTable& Exaltations, SignSetTable& Detriments, SignSetTable& Falls,
                      std::array<std::uint8_t, 12>& MainRulers);

// The program-wide tables, and putting a record into them.
TRulershipTables ProgramRulershipTables();
void SetProgramRulershipTables(const TRulershipTables& Tables);

// "Classical" (Mars, Venus, Mercury, Moon, Sun, Mercury, Venus, Mars, Jupiter, Saturn, Saturn,
// Jupiter) and "Modern" (the program's own tables, which the chart options file also starts with).
const TRulershipTables& ClassicalRulerships();
const TRulershipTables& ModernRulerships();

// Reads the 60 keys of a rulership file into Tables: a missing key leaves its value.
void ReadRulershipFile(const TSpecIniFile& Ini, TRulershipTables& Tables);
// Writes the 60 keys in order.
void WriteRulershipFile(TSpecIniFile& Ini, TRulershipTables Tables);

// A chosen file name with its extension replaced by ".rlsh".
std::string RulershipFileNameFor(std::string_view Chosen);

// The bodies the dialog offers (slots 0..9).
TByteSet RulershipReferenceSet();
// The main ruler from the selector's answer: true, with Ruler set, when the set has exactly one member
// and it is one of the offered bodies.
bool MainRulerFromSelection(const TByteSet& Selection, std::uint8_t& Ruler);

} // namespace qv
