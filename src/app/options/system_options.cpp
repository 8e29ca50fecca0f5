/*
 * Loads and saves the installation's settings through tables of option rows that tie file keys to
 * live variables, with the same tables used in both directions. The platform flag comes first,
 * because it decides the folder in which the system and font files are looked for. The glyph
 * records are read next, then the glyph tables are refilled from them, and last the user objects
 * take their part of the still open font file. A file error ends either operation with a message
 * to the user.
 */
#include "app/options/system_options.hpp"

#include "core/chart/chart_record.hpp"
#include "core/glyphs/glyph_tables.hpp"
#include "core/notify/user_messages.hpp"
#include "core/objectbases/user_object_base.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/aspect_settings.hpp"
#include "core/settings/event_options.hpp"
#include "core/settings/system_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/text/short_text.hpp"
#include "events/evaluation/orb_kernels.hpp"
#include "platform/file_error.hpp"

#include <algorithm>

namespace qv {

namespace {

constexpr const char* kOptions = "OPTIONS";
constexpr const char* kLocation = "COMPUTER_LOCATION";
constexpr const char* kZodiac = "ZODIAC";

// A glyph record in its one-line text form (control characters separate its items).
OptionRow GlyphOption(std::string Key, GlyphRecord& Record)
{
    // Both functions hold a reference to the record, so the row may be used only while that record
    // exists.
    OptionRow row = CustomOption(
        kZodiac, std::move(Key), OptionType::Text,
        [&Record] { return OptionValue(GlyphRecordToText(Record)); },
        [&Record](const OptionValue& v) {
            const std::string& text = std::get<std::string>(v);
            if (!text.empty()) Record = GlyphRecordFromText(text, Record);
        });
    // An absent key reads as this empty text, which the setter above ignores, so the record keeps
    // its glyph.
    row.Literal = std::string();
    row.TypedText = false;
    return row;
}

// Holds the count within the record array, because FontOptionsTable indexes by it. A negative
// AspectsInUse gives 0 and so no aspect rows.
int FontAspectCount()
{
    return std::clamp(AspectsInUse, 0, AspectGlyphCount);
}

} // namespace

std::string SystemOptionsFolder()
{
    if (This_Is_Mac) return ProgramFolder();
    // The configuration folder whole, however deep it lies (AddBackslash would cut it at 255
    // characters and the files would go to another folder).
    std::string folder = WindowsDirectory();
    // Either kind of separator is accepted as the final one. An empty folder stays empty, since a
    // lone separator would point to the root.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

OptionTable SystemOptionsTable()
{
    OptionTable t;
    t.push_back(ByteOption(kOptions, "Scale_Font_To", ControlScalePercent));
    // The drive letter is read as a text: one character is the letter, anything else a blank.
    OptionRow drive = CustomOption(
        kOptions, "D_Data_SaveDrive", OptionType::Text,
        [] { return OptionValue(std::string(1, D_Data_SaveDrive)); },
        [](const OptionValue& v) {
            // "C" gives the letter C, while "C:" and an empty text both give a blank.
            const std::string& text = std::get<std::string>(v);
            D_Data_SaveDrive = text.size() == 1 ? text[0] : ' ';
        });
    t.push_back(std::move(drive));
    t.push_back(WithLiteral(QUORVANE_OPTION(Text, kOptions, D_Data_SaveDirectory), std::string()));
    t.push_back(WithLiteral(QUORVANE_OPTION(Text, kOptions, D_Data_SaveFileN), std::string()));
    t.push_back(WithLiteral(QUORVANE_OPTION(Integer, kOptions, D_Data_ListBox1ItemIndex), std::int64_t{0}));
    t.push_back(CustomOption(
        kOptions, "OrbFifure_Kind", OptionType::Byte, [] { return OptionValue(std::int64_t{OrbFigureKind}); },
        [](const OptionValue& v) { OrbFigureKind = ClampOrbFigureKind(std::get<std::int64_t>(v)); }));
    t.push_back(DoubleOption(kOptions, "OrbFifure_DefaultExpCoof", OrbFigureCoef));
    t.push_back(BoolOption(kOptions, "OrbFigure_ForExpEqZero", OrbFigureZeroAtOrb));
    t.push_back(QUORVANE_OPTION(Double, kLocation, Location_DGreen));
    t.push_back(QUORVANE_OPTION(Double, kLocation, Location_Lat));
    t.push_back(QUORVANE_OPTION(Double, kLocation, Location_Long));
    t.push_back(QUORVANE_OPTION(Text, kLocation, Location_Place, ChartPlaceNameCapacity));
    return t;
}

OptionTable FontOptionsTable()
{
    OptionTable t;
    for (int i = 0; i < BodyGlyphCount; ++i)
        t.push_back(
            GlyphOption("ObjectFonts" + std::to_string(i), BodyGlyphRecords[static_cast<std::size_t>(i)]));
    // Sign and aspect keys count from 1 but their records from 0: "ZodiacFonts1" is
    // SignGlyphRecords[0]. The body keys above count from 0 like their records.
    for (int s = 1; s <= SignGlyphCount; ++s)
        t.push_back(GlyphOption("ZodiacFonts" + std::to_string(s),
                                SignGlyphRecords[static_cast<std::size_t>(s - 1)]));
    for (int a = 1; a <= FontAspectCount(); ++a)
        t.push_back(GlyphOption("AspectFonts" + std::to_string(a),
                                AspectGlyphRecords[static_cast<std::size_t>(a - 1)]));
    return t;
}

void LoadSystemOptions()
{
    try {
        {
            const TSpecIniFile winMac(ProgramPath(ProgramFolder() + WinMacFileName));
            ReportUnreadableOptionsFile(winMac);
            // The present value is the default, so a missing key changes nothing. This must be
            // read before SystemOptionsFolder is called below.
            This_Is_Mac = winMac.ReadBool(kOptions, "This_Is_Mac", This_Is_Mac);
        }
        const std::string folder = SystemOptionsFolder();
        {
            const TSpecIniFile system(ProgramPath(folder + SystemOptionsFileName));
            ReportUnreadableOptionsFile(system);
            ReadOptions(system, SystemOptionsTable());
        }
        TSpecIniFile fonts(ProgramPath(folder + FontOptionsFileName));
        ReportUnreadableOptionsFile(fonts);
        ReadOptions(fonts, FontOptionsTable());
        // Needs the records just read. If the font file raises an error earlier, this step and the
        // user objects are skipped, while the system options already read stay in force.
        RefreshGlyphTables();
        LoadNewObjects(fonts);
    } catch (const platform::FileError& e) {
        ShowUserMessage(e.what());
    }
}

bool SaveSystemOptions()
{
    try {
        bool saved = true;
        {
            TSpecIniFile winMac(ProgramPath(ProgramFolder() + WinMacFileName));
            winMac.WriteBool(kOptions, "This_Is_Mac", This_Is_Mac);
            saved = SaveOptionsFile(winMac);
        }
        // Follows the present flag, so after This_Is_Mac changes, the two files are written to the
        // newly chosen folder.
        const std::string folder = SystemOptionsFolder();
        {
            TSpecIniFile system(ProgramPath(folder + SystemOptionsFileName));
            system.EraseAllSections();
            WriteOptions(system, SystemOptionsTable());
            // The save stands on the left of && so that it runs even when the previous file
            // failed; the failure is still kept in the result.
            saved = SaveOptionsFile(system) && saved;
        }
        TSpecIniFile fonts(ProgramPath(folder + FontOptionsFileName));
        fonts.EraseAllSections();
        // Rows exist just for the aspects in use. If AspectsInUse falls from 12 to 10,
        // "AspectFonts11" and "AspectFonts12" are gone from the file after this save.
        WriteOptions(fonts, FontOptionsTable());
        // Has to come after the erase, which would remove the objects' entries, and before the
        // file is saved.
        SaveNewObjects(fonts);
        return SaveOptionsFile(fonts) && saved;
    } catch (const platform::FileError& e) {
        ShowUserMessage(e.what());
        return false;
    }
}

} // namespace qv
