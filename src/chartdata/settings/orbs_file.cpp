/*
 * Carries the aspect and orb settings between the program-wide tables and an INI file.
 * LoadOrbsFile opens the file and hands it to ReadOrbsSettings, which overwrites the tables in
 * place; SaveOrbsFile has WriteOrbsSettings put them back under the same keys and then saves. Both
 * directions build their keys with Key and TableKey, so a key changed on one side must change on
 * the other. The aspect count is read first because it bounds the loops over the rows. Both entry
 * points turn a platform::FileError into a user message.
 */
#include "chartdata/settings/orbs_file.hpp"

#include "app/options/option_table.hpp"
#include "app/startup/startup_services.hpp"
#include "core/aspects/aspects.hpp"
#include "core/base/short_string.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/notify/user_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/chart_view_settings.hpp"
#include "core/settings/settings_file.hpp"
#include "platform/file_error.hpp"

#include <algorithm>
#include <vector>

namespace qv {

namespace {

constexpr const char* kOptions = "OPTIONS";
constexpr const char* kAdditional = "ADDITIONAL";
constexpr const char* kGeoAspects = "GEO_ASPECTS";
constexpr const char* kNatal = "Natal_OrbV";
constexpr const char* kSynastry = "Synastry_OrbV";
constexpr std::size_t NameReadCapacity = 255;

// Row is the 1-based aspect number: Key("ADD_ORB", 25) gives "ADD_ORB25".
std::string Key(const char* Stem, int Row)
{
    return Stem + std::to_string(Row);
}

// TableKey("N_", 1, 4) gives "N_1_4"; both indexes count from 0.
std::string TableKey(const char* Stem, int K, int J)
{
    return Stem + std::to_string(K) + "_" + std::to_string(J);
}

// Each cell is passed as its own default, so an absent key leaves that cell as it was.
void ReadTable(const TSpecIniFile& Ini, const char* Section, const char* Stem, OrbValueRows& Table)
{
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < OrbsFileOrbColumns; ++j) {
            double& cell = Table[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
            cell = Ini.ReadDouble(Section, TableKey(Stem, k, j), cell);
        }
}

void WriteTable(TSpecIniFile& Ini, const char* Section, const char* Stem, const OrbValueRows& Table)
{
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < OrbsFileOrbColumns; ++j)
            Ini.WriteDouble(Section, TableKey(Stem, k, j),
                            Table[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)]);
}

void ReadOrbsSettings(const TSpecIniFile& Ini)
{
    // The clamp keeps every row index below inside the tables, whatever number the file holds; a
    // count of 100 becomes AspectKindCount.
    AspectsInUse =
        std::clamp(Ini.ReadInteger(kOptions, "MaxNumAspects", BuiltInAspectCount), 0, AspectKindCount);
    const int count = AspectsInUse;
    // Aspect 25 sits at index 24 of AspectTable and AspectGlyphRecords but at index 25 of
    // AspectShortNames and AspectGlyphs. With a count of 24 or less the loop does not run.
    for (int i = BuiltInAspectCount + 1; i <= count; ++i) {
        const auto row = static_cast<std::size_t>(i);
        AspectRow& aspect = AspectTable[row - 1];
        aspect.Angle = Ini.ReadDouble(kAdditional, Key("ADD_ORB", i), 0.0);
        const std::string name =
            CutToCapacity(Ini.ReadString(kAdditional, Key("ADD_NAME", i), ""), NameReadCapacity);
        aspect.Name = name.substr(0, AspectNameCapacity);
        AspectShortNames[row] = name.substr(0, AspectShortNameCapacity);
        GlyphRecord& record = AspectGlyphRecords[row - 1];
        // Glyph and colour default to what the record holds, while an absent angle or name is
        // reset to 0 and "".
        record.Glyph =
            CutToCapacity(Ini.ReadString(kAdditional, Key("ADD_CH", i), record.Glyph), GlyphCapacity);
        // AspectGlyphs keeps a second copy of the glyph, so it has to follow each change of the
        // record.
        AspectGlyphs[row] = record.Glyph;
        record.Color = static_cast<std::uint32_t>(
            Ini.ReadInteger(kAdditional, Key("ADD_COLOR", i), static_cast<int>(record.Color)));
    }
    for (int i = 1; i <= count; ++i) {
        auto& orbs = OrbTable[static_cast<std::size_t>(i - 1)];
        // The row's present bytes serve as the default for an absent key.
        const std::vector<std::uint8_t> current(orbs.begin(), orbs.end());
        std::vector<std::uint8_t> read;
        Ini.ReadByteArray(kGeoAspects, Key("ASPVector_", i), read, current);
        std::copy_n(read.begin(), orbs.size(), orbs.begin());
    }
    ReadTable(Ini, kNatal, "N_", Natal_OrbV);
    ReadTable(Ini, kSynastry, "S_", Synastry_OrbV);
    DeclinationOrb = Ini.ReadDouble(kGeoAspects, "DeclinationOrbis", DeclinationOrb);
}

void WriteOrbsSettings(TSpecIniFile& Ini)
{
    const int count = AspectKindsInUse();
    Ini.WriteInteger(kOptions, "MaxNumAspects", count);
    for (int i = BuiltInAspectCount + 1; i <= count; ++i) {
        const auto row = static_cast<std::size_t>(i);
        const GlyphRecord& record = AspectGlyphRecords[row - 1];
        Ini.WriteDouble(kAdditional, Key("ADD_ORB", i), AspectTable[row - 1].Angle);
        Ini.WriteUserText(kAdditional, Key("ADD_NAME", i), AspectTable[row - 1].Name);
        Ini.WriteString(kAdditional, Key("ADD_CH", i), record.Glyph);
        Ini.WriteInteger(kAdditional, Key("ADD_COLOR", i), static_cast<int>(record.Color));
    }
    for (int i = 1; i <= count; ++i) {
        const auto& orbs = OrbTable[static_cast<std::size_t>(i - 1)];
        Ini.WriteByteArray(kGeoAspects, Key("ASPVector_", i),
                           std::vector<std::uint8_t>(orbs.begin(), orbs.end()));
    }
    WriteTable(Ini, kNatal, "N_", Natal_OrbV);
    WriteTable(Ini, kSynastry, "S_", Synastry_OrbV);
    Ini.WriteDouble(kGeoAspects, "DeclinationOrbis", DeclinationOrb);
}

} // namespace

void LoadOrbsFile(const std::string& FileName)
{
    try {
        const TSpecIniFile ini(ProgramPath(FileName));
        // A true result lets the reading go on; on false the tables stay untouched.
        if (ReportUnreadableOptionsFile(ini)) ReadOrbsSettings(ini);
    } catch (const platform::FileError& e) {
        ShowUserMessage(e.what());
    }
}

bool SaveOrbsFile(const std::string& FileName)
{
    try {
        // Opening stands inside the try as well, so a failure there is also shown and returned as
        // false.
        TSpecIniFile ini(ProgramPath(FileName));
        WriteOrbsSettings(ini);
        return SaveOptionsFile(ini);
    } catch (const platform::FileError& e) {
        ShowUserMessage(e.what());
        return false;
    }
}

std::string DefaultOrbsFilePath()
{
    return ProgramFolder() + OrbsFileName();
}

} // namespace qv
