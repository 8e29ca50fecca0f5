// The File Manager's engine: previews by kind over crafted files, companions and deletion.
#include "core/base/empty_value.hpp"
#include "core/settings/settings_file.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_ini.hpp"
#include "events/definition/event_text.hpp"
#include "platform/file_error.hpp"
#include "pricefiles/entry/cycle_model_files.hpp"
#include "pricefiles/entry/file_preview.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qv;
namespace fs = std::filesystem;
using Style = TPreviewStyle;

// Kind is used directly as an index into the default definitions, so it must be a valid one. The
// lag is set on a copy.
TEventDef EventOfKind(int Kind, int Lag)
{
    TEventDef d = DefaultEventDefs()[static_cast<std::size_t>(Kind)];
    d._Lag = Lag;
    return d;
}

// A settings file with the keys of OPTIONS and one event in each named section (kinds 1, 2, ...
// with lags 1, 2, ... so that every line differs).
void WriteSettings(const fs::path& File, const std::vector<std::pair<std::string, std::string>>& Options,
                   const std::vector<std::string>& EventSections)
{
    TSpecIniFile ini(File);
    for (const auto& [key, value] : Options)
        ini.WriteString("OPTIONS", key, value);
    // The counter is raised before use, so the first section gets kind 1 % 5 + 1 = 2 with lag 1,
    // the fourth kind 5 and the fifth kind 1. The kinds repeat after five sections, but the lag
    // keeps growing and keeps the events apart.
    int n = 0;
    for (const std::string& section : EventSections) {
        ++n;
        EventWrite(EventOfKind(n % 5 + 1, n), ini, section, 1.0, section, EmptyValue, EmptyValue);
    }
    ini.UpdateFile();
}

// The line expected for the n-th section that WriteSettings wrote. Kind and lag must be formed
// here exactly as they are there, or the expected texts no longer match the files. n counts
// positions in the section list, not the number in the section's name.
std::string Text(int n)
{
    return EventText(EventOfKind(n % 5 + 1, n));
}

// The extension in the name decides which kind of preview is made. The order of the sections
// matters too, since it fixes the n to be used with Text.
struct PreviewCase
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> sections;
    std::vector<TPreviewLine> expected;
};

TEST(FilePreview, SettingsKindsShowTheirKeysAndTheEventsOfTheirSectionRange)
{
    testsupport::ScratchFolder dir;
    // Sections lie on and just beyond the ends of the range for their kind: L1 to L50 for lists,
    // Event0 to Event300 for .HYP, Event0 to Event50 for .CYC and ITEM-0 to ITEM-50 for .KNW. So
    // L0, L51, Event301, Event51 and ITEM-51 are written but give no line. Lists and cycles put
    // the section's name or number before the event text. A missing HEADER or CycType still gives
    // an empty first line, while .KNW has no heading line at all. Extensions come in both cases
    // because the kind must not depend on it.
    const std::vector<PreviewCase> cases = {
        {"list.LMD",
         {{"USERNAME", "My list"}, {"FORMULA", "L1 AND L50"}},
         {"L1", "L50", "L51", "Event0", "L0"},
         {{"My list", Style::Plain},
          {"L1 AND L50", Style::Plain},
          {"L1 " + Text(1), Style::Event},
          {"L50 " + Text(2), Style::Event}}},
        // Events kept in "Event" sections (the newer list layout) show no line.
        {"newer.lmd",
         {{"USERNAME", "Newer"}, {"FORMULA", "L1"}},
         {"Event0", "Event1"},
         {{"Newer", Style::Plain}, {"L1", Style::Plain}}},
        {"model.HYP",
         {{"HEADER", "Model header"}},
         {"Event0", "Event300", "Event301"},
         {{"Model header", Style::Plain}, {Text(1), Style::Event}, {Text(2), Style::Event}}},
        {"cycles.CYC",
         {{"CycType", "1"}},
         {"Event0", "Event50", "Event51"},
         {{"We are analysing the charts for new moon", Style::Plain},
          {"0 " + Text(1), Style::Event},
          {"50 " + Text(2), Style::Event}}},
        {"untyped.cyc", {}, {"Event7"}, {{"", Style::Plain}, {"7 " + Text(1), Style::Event}}},
        {"base.KNW",
         {},
         {"ITEM-0", "ITEM-50", "ITEM-51"},
         {{Text(1), Style::Event}, {Text(2), Style::Event}}},
        {"bare.hyp", {}, {}, {{"", Style::Plain}}},
    };
    // The files share one scratch folder, so the names must differ. The trace puts the file's name
    // into a failure message.
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(dir / c.name, c.options, c.sections);
        const TFilePreview preview = FilePreview(dir / c.name);
        EXPECT_EQ(preview.Lines, c.expected);
        EXPECT_TRUE(preview.Picture.empty());
    }
}

TEST(FilePreview, BradleyModelShowsItsKeysItsTextAndFindsItsPicture)
{
    testsupport::ScratchFolder dir;
    WriteSettings(dir / "brad.BMD",
                  {{"STOCK_FILE", "dow.asc"}, {"ANALYZING_INDEX", "3"}, {"TESTING_INTERVAL", "1990-2000"}},
                  {});
    // Both CR LF and a bare LF end a line, and the newline at the end adds no empty third line.
    testsupport::WriteBytes(dir / "brad.txt", "first\r\nsecond\n");
    // The name differs from the model's in case. It must still be found, and the path returned
    // must keep the spelling the file has in the folder.
    testsupport::WriteBytes(dir / "Brad.Bmp", "BM");
    const TFilePreview preview = FilePreview(dir / "brad.BMD");
    const std::vector<TPreviewLine> expected = {{"Stock File - dow.asc", Style::Plain},
                                                {"Index - 3", Style::Plain},
                                                {"Interval - 1990-2000", Style::Plain},
                                                {"first", Style::Plain},
                                                {"second", Style::Plain}};
    EXPECT_EQ(preview.Kind, TPreviewKind::BradleyModel);
    EXPECT_EQ(preview.Lines, expected);
    EXPECT_EQ(preview.Picture, dir / "Brad.Bmp");

    // With no keys and no companions the three labels still appear, with nothing after the dash. A
    // missing text file adds no line, which is why the count is exactly 3.
    WriteSettings(dir / "alone.bmd", {}, {});
    const TFilePreview alone = FilePreview(dir / "alone.bmd");
    EXPECT_EQ(alone.Lines.size(), 3u);
    EXPECT_EQ(alone.Lines[0].Text, "Stock File - ");
    EXPECT_TRUE(alone.Picture.empty());
}

TEST(FilePreview, TextFilesAsTheyStandAndUnreadableOnesEmpty)
{
    testsupport::ScratchFolder dir;
    // The blank line in the middle must stay a line of its own, and the last line counts although
    // no newline ends it.
    testsupport::WriteBytes(dir / "dow.asc", "//DATA_FORMAT\r\n01/02/1990 1 2 3 4\r\n\r\nlast");
    const TFilePreview text = FilePreview(dir / "dow.asc");
    EXPECT_EQ(text.Kind, TPreviewKind::Text);
    const std::vector<TPreviewLine> lines = {{"//DATA_FORMAT", Style::Plain},
                                             {"01/02/1990 1 2 3 4", Style::Plain},
                                             {"", Style::Plain},
                                             {"last", Style::Plain}};
    EXPECT_EQ(text.Lines, lines);

    testsupport::WriteBytes(dir / "info.INF", "abc");
    // The second argument changes the style of an .INF file's lines from Plain to Symbols; the
    // text itself is the same either way.
    EXPECT_EQ(FilePreview(dir / "info.INF", true).Lines,
              (std::vector<TPreviewLine>{{"abc", Style::Symbols}}));
    EXPECT_EQ(FilePreview(dir / "info.INF", false).Lines, (std::vector<TPreviewLine>{{"abc", Style::Plain}}));

    // A folder named like a text file exists but cannot be read as one. Like the missing file it
    // must give an empty preview instead of an exception, and the kind is still Text because it
    // follows from the name.
    fs::create_directories(dir / "folder.TXT");
    for (const fs::path& unreadable : {dir / "missing.txt", dir / "folder.TXT"}) {
        const TFilePreview preview = FilePreview(unreadable);
        EXPECT_EQ(preview.Kind, TPreviewKind::Text);
        EXPECT_TRUE(preview.Lines.empty()) << unreadable;
    }
    // An extension of no known kind gives no lines, although the file has content.
    testsupport::WriteBytes(dir / "other.xyz", "abc");
    EXPECT_EQ(FilePreview(dir / "other.xyz").Kind, TPreviewKind::None);
    EXPECT_TRUE(FilePreview(dir / "other.xyz").Lines.empty());
}

TEST(FileManagerDelete, BradleyModelTakesItsCompanionsAndOtherFilesGoAlone)
{
    testsupport::ScratchFolder dir;
    // "m" has companions spelled in another case, which must go with it. "keep" is a second model
    // that must not be touched, and notes.bmp shares its base name with a plain text file, which
    // takes no companions along.
    for (const char* name : {"m.bmd", "M.TXT", "m.Bmp", "keep.BMD", "keep.txt", "notes.txt", "notes.bmp"})
        testsupport::WriteBytes(dir / name, "x");
    DeleteManagedFiles({dir / "m.bmd", dir / "notes.txt"});
    EXPECT_EQ(testsupport::Listing(dir.path()),
              (std::vector<std::string>{"keep.BMD", "keep.txt", "notes.bmp"}));

    // The first file that cannot be deleted stops the work; what was deleted before stays deleted.
    EXPECT_THROW(DeleteManagedFiles({dir / "keep.txt", dir / "gone.asc", dir / "notes.bmp"}),
                 platform::FileError);
    // keep.txt came before the missing gone.asc and is deleted; notes.bmp came after it and is
    // never reached. keep.BMD stays, since deleting a text file does not take the model of the
    // same name.
    EXPECT_EQ(testsupport::Listing(dir.path()), (std::vector<std::string>{"keep.BMD", "notes.bmp"}));
}

TEST(CycleModelFiles, CycleTypeSentences)
{
    // Types 0 and 8 have a sentence and their neighbours -1 and 9 give an empty text, so a type
    // outside the range is harmless to pass. The sentence for type 1 is the one the .CYC preview
    // shows as its first line.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "We are analysing the charts for sun rise"},
        {1, "We are analysing the charts for new moon"},
        {6, "We are analysing the charts for the sun ingr. in cardinal signs"},
        {8, "We are analysing the charts for moon rise"},
        {-1, ""},
        {9, ""},
    };
    for (const auto& [type, text] : cases)
        EXPECT_EQ(CycleTypeText(type), text) << type;
}

} // namespace
