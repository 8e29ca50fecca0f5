/*
 * Builds the rulership presets and moves them between the program-wide tables and files, using one
 * record of five 12-entry arrays indexed by sign number minus one. Reading and writing share one
 * row list. Its rows refer to the record they were built over, so that record must outlive the
 * list. The classical preset is derived from the modern one.
 */
#include "app/options/rulership.hpp"

#include <filesystem>

namespace qv {

namespace {

enum : int { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto };

// Turns one body per sign into one-member sets: a Bodies[0] of Mars (4) gives t[0] = {4}.
SignSetTable OneBodyEach(const std::array<std::uint8_t, 12>& Bodies)
{
    SignSetTable t;
    for (std::size_t s = 0; s < 12; ++s)
        t[s].set(Bodies[s]);
    return t;
}

OptionTable RowsOf(TRulershipTables& Tables)
{
    OptionTable t;
    AddRulershipRows(t, RulershipSection, Tables.Rulers, Tables.Exaltations, Tables.Detriments, Tables.Falls,
                     Tables.MainRulers);
    return t;
}

} // namespace

void AddRulershipRows(OptionTable& Table, const std::string& Section, SignSetTable& Rulers,
                      SignSetTable& Exaltations, SignSetTable& Detriments, SignSetTable& Falls,
                      std::array<std::uint8_t, 12>& MainRulers)
{
    // Array index 0 is key number 1: s = 0 gives "Array_Of_Rules_Zodiak1", s = 11 gives
    // "Array_Of_Rules_Zodiak12". The key spellings are the file format and must stay as they are.
    for (std::size_t s = 0; s < 12; ++s) {
        const std::string sign = std::to_string(s + 1);
        Table.push_back(ByteSetOption(Section, "Array_Of_Rules_Zodiak" + sign, Rulers[s]));
        Table.push_back(ByteSetOption(Section, "Array_Of_Exalt_Zodiak" + sign, Exaltations[s]));
        Table.push_back(ByteSetOption(Section, "Array_Of_Isgnanie_Zodiak" + sign, Detriments[s]));
        Table.push_back(ByteSetOption(Section, "Array_Of_Depression_Zodiak" + sign, Falls[s]));
        Table.push_back(ByteOption(Section, "Array_Of_Dominant_Zodiak_Single" + sign, MainRulers[s]));
    }
}

TRulershipTables ProgramRulershipTables()
{
    // Filled by position. The first four tables share a type, so a swapped pair would still
    // compile.
    return {SignRulers, SignExaltations, SignDetriments, SignFalls, SignMainRulers};
}

void SetProgramRulershipTables(const TRulershipTables& Tables)
{
    SignRulers = Tables.Rulers;
    SignExaltations = Tables.Exaltations;
    SignDetriments = Tables.Detriments;
    SignFalls = Tables.Falls;
    SignMainRulers = Tables.MainRulers;
}

const TRulershipTables& ModernRulerships()
{
    static const TRulershipTables t{BuiltInSignRulers(), BuiltInSignExaltations(), BuiltInSignDetriments(),
                                    BuiltInSignFalls(), BuiltInSignMainRulers()};
    return t;
}

const TRulershipTables& ClassicalRulerships()
{
    static const TRulershipTables t = [] {
        // Starts as a modern copy, so the detriments, the falls and the nine exaltations not set
        // below stay modern.
        TRulershipTables c = ModernRulerships();
        c.MainRulers = {Mars,  Venus, Mercury, Moon,   Sun,    Mercury,
                        Venus, Mars,  Jupiter, Saturn, Saturn, Jupiter};
        // Must follow the new MainRulers, from which the sets are made.
        c.Rulers = OneBodyEach(c.MainRulers);
        // Without the outer planets: Jupiter exalted in Cancer, Mars in Leo, Mercury in Aquarius.
        c.Exaltations[3] = MakeByteSet({Jupiter});
        c.Exaltations[4] = MakeByteSet({Mars});
        c.Exaltations[10] = MakeByteSet({Mercury});
        return c;
    }();
    return t;
}

void ReadRulershipFile(const TSpecIniFile& Ini, TRulershipTables& Tables)
{
    ReadOptions(Ini, RowsOf(Tables));
}

// Takes a copy because the rows need a record they could also change.
void WriteRulershipFile(TSpecIniFile& Ini, TRulershipTables Tables)
{
    WriteOptions(Ini, RowsOf(Tables));
}

std::string RulershipFileNameFor(std::string_view Chosen)
{
    std::filesystem::path p{std::string(Chosen)};
    // Only the last extension goes: "my.rules.txt" becomes "my.rules.rlsh", and "my" becomes
    // "my.rlsh".
    p.replace_extension(RulershipExtension);
    return p.string();
}

TByteSet RulershipReferenceSet()
{
    return ByteSetRange(Sun, Pluto);
}

bool MainRulerFromSelection(const TByteSet& Selection, std::uint8_t& Ruler)
{
    // An empty or multiple choice is refused, and Ruler keeps its old value on every refusal.
    if (Selection.count() != 1) return false;
    const int body = FirstSetMember(Selection);
    if (body < Sun || body > Pluto) return false;
    Ruler = static_cast<std::uint8_t>(body);
    return true;
}

} // namespace qv
