/*
 * Holds one program-wide table of composite colours and moves it between memory, an ini file and
 * the distributions that draw with it. Reading lays the valid entries of the file over the table
 * as it stands, writing stores the whole table, and the apply functions hand chosen entries to a
 * distribution. The overloads without a path work on the file in the program folder. The enum, the
 * key list and the defaults are tied together by position alone, so a new colour has to go into
 * the same place in all three.
 */
#include "models/composite/colors/composite_colors.hpp"

#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "prices/distribution/distribution.hpp"

#include <cctype>
#include <charconv>

namespace qv {

namespace {

constexpr const char* kSection = "COLORS";

// The spelling of a key is part of the file format: a changed key would no longer find the values
// already saved under it. A forgotten entry still compiles and leaves a null pointer at the end of
// the array.
constexpr std::array<const char*, CompositeColorCount> kKeys = {"Composite_Min_Hot_Color",
                                                                "Composite_Max_Hot_Color",
                                                                "Composite_Min_Cold_Color",
                                                                "Composite_Max_Cold_Color",
                                                                "SpecPoints_Top_Color",
                                                                "SpecPoints_Bottom_Color",
                                                                "SpecPoints_Cluseting_Probab_High",
                                                                "SpecPoints_Cluseting_Probab_Low",
                                                                "Predictable_Zones_Low",
                                                                "Predictable_Zones_High",
                                                                "Predictable_Zones_Inactive_Zones"};

// One default per key, in the order of kKeys; a forgotten entry would compile as 0.
constexpr CompositeColorTable kDefaults = {7798903, 16716031, 29440,    65280, 255,     16711680,
                                           6645503, 16737894, 16777215, 255,   12632256};

// A decimal number, or a hexadecimal one after "$" or "0x"; false for anything else.
bool ParseColor(std::string Text, std::int32_t& Value)
{
    // The character goes through unsigned char because std::isspace is undefined for negative
    // values.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!Text.empty() && blank(static_cast<unsigned char>(Text.back())))
        Text.pop_back();
    std::size_t from = 0;
    while (from < Text.size() && blank(static_cast<unsigned char>(Text[from])))
        ++from;
    Text.erase(0, from);
    int base = 10;
    if (!Text.empty() && Text[0] == '$') {
        Text.erase(0, 1);
        base = 16;
    } else if (Text.size() > 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) {
        // The size test leaves a bare "0x" to the decimal branch, where the "x" makes it fail.
        Text.erase(0, 2);
        base = 16;
    }
    if (Text.empty()) return false;
    // 64 bits leave room for eight hexadecimal digits, which can exceed the signed 32-bit range.
    std::int64_t v = 0;
    const char* end = Text.data() + Text.size();
    const auto [ptr, ec] = std::from_chars(Text.data(), end, v, base);
    // The whole text must be used up, so "12ab" is refused instead of being read as 12.
    if (ec != std::errc() || ptr != end) return false;
    // Hexadecimal is taken as a 32-bit pattern: "$FFFFFFFF" gives -1, while the decimal 4294967295
    // fails the range test below.
    if (base == 16 && v >= 0 && v <= 0xFFFFFFFFLL)
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    if (v < INT32_MIN || v > INT32_MAX) return false;
    Value = static_cast<std::int32_t>(v);
    return true;
}

} // namespace

CompositeColorTable& CompositeColors()
{
    // Callers get the live table, not a copy, so a change made through the reference shows at the
    // next read.
    static CompositeColorTable colors = kDefaults;
    return colors;
}

const CompositeColorTable& DefaultCompositeColors()
{
    return kDefaults;
}

const char* CompositeColorKey(int Index)
{
    return Index >= 0 && Index < CompositeColorCount ? kKeys[static_cast<std::size_t>(Index)] : "";
}

void RestoreDefaultCompositeColors()
{
    CompositeColors() = kDefaults;
}

std::filesystem::path CompositeColorsFile()
{
    return ProgramPath(ProgramFolder() + "CompositeIni.ini");
}

void ReadCompositeColors(const std::filesystem::path& File)
{
    const TSpecIniFile ini(File);
    CompositeColorTable& colors = CompositeColors();
    for (int i = 0; i < CompositeColorCount; ++i) {
        const std::string text = ini.ReadString(kSection, kKeys[static_cast<std::size_t>(i)], "");
        std::int32_t v = 0;
        // Each entry stands alone: a bad one keeps its own colour and the others are still taken.
        if (ParseColor(text, v)) colors[static_cast<std::size_t>(i)] = v;
    }
}

void ReadCompositeColors()
{
    ReadCompositeColors(CompositeColorsFile());
}

void WriteCompositeColors(const std::filesystem::path& File)
{
    TSpecIniFile ini(File);
    const CompositeColorTable& colors = CompositeColors();
    for (int i = 0; i < CompositeColorCount; ++i)
        ini.WriteInteger(kSection, kKeys[static_cast<std::size_t>(i)], colors[static_cast<std::size_t>(i)]);
    ini.UpdateFile();
}

void WriteCompositeColors()
{
    WriteCompositeColors(CompositeColorsFile());
}

void ApplyCompositeTermColors(TDistribution* Term)
{
    const CompositeColorTable& c = CompositeColors();
    if (Term) Term->SetColors(c[MinHotColor], c[MaxHotColor], c[MinColdColor], c[MaxColdColor]);
}

void ApplyCompositeClusteringColors(TDistribution* Up, TDistribution* Down)
{
    const CompositeColorTable& c = CompositeColors();
    for (TDistribution* d : {Up, Down})
        if (d) d->SetColors(-1, c[ClusteringHighColor], c[ClusteringLowColor], -1);
}

} // namespace qv
