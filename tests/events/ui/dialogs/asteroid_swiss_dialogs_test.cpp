// "Asteroid List", "Edit Glyph" and the Swiss Ephemeris options: the list file and its scans over a
// scripted name source, choosing with the glyph editor, and the folder tests, count and search with
// settings of their own.
#include "astro/chart/chart_options.hpp"
#include "astro/swisseph/swiss_ephemeris.hpp"
#include "core/settings/event_options.hpp"
#include "core/ui/controls/glyph_grid.hpp"
#include "events/editor/asteroid_check.hpp"
#include "events/ui/dialogs/asteroid_dialogs.hpp"
#include "events/ui/dialogs/asteroid_list.hpp"
#include "events/ui/dialogs/swiss_folders.hpp"
#include "events/ui/dialogs/swiss_options_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using testsupport::SettingGuard;

// Asteroids 1..20: 3 and 9 have no name, 5 and 12 are "not found", the others "A<n>".
AsteroidScanSources ScriptedSources(int BreakAfter = 0)
{
    AsteroidScanSources s;
    s.Last = 20;
    // An asteroid can be missing in two ways, and the scan must leave out both. They differ in the
    // progress count, which is why the script has both.
    s.Name = [](int n) -> std::string {
        if (n == 3 || n == 9) return "";
        if (n == 5 || n == 12) return "A" + std::to_string(n) + " not found";
        return "A" + std::to_string(n);
    };
    // Multiples of a quarter and a half are exact in binary, so the five decimals in the lines are
    // predictable. Number 7 gets 1e10, the empty value, as its period.
    s.Motion = [](int n) { return AsteroidMotionValues{0.25 * n, n == 7 ? 1e10 : 1.5 * n}; };
    // Returning false ends the scan, so it breaks off when the count reaches BreakAfter. Without a
    // limit Progress stays unset, and the scan has to cope with that.
    if (BreakAfter > 0) s.Progress = [BreakAfter](int Processed) { return Processed < BreakAfter; };
    return s;
}

// Reads the second field of each line. A line without that field or without a number there throws,
// so a malformed line fails the test instead of being passed over.
std::vector<int> Numbers(const std::vector<std::string>& Lines)
{
    std::vector<int> n;
    for (const std::string& line : Lines)
        n.push_back(std::stoi(AsteroidFields(line).at(1)));
    return n;
}

TEST(AsteroidList, ScanListsNamedAsteroidsInNumberOrderAndBreakKeepsWhatWasFound)
{
    int processed = 0;
    AsteroidScanSources s = ScriptedSources();
    s.Progress = [&](int p) {
        processed = p;
        return true;
    };
    const auto lines = ScanAsteroidLines(s);
    // Of the 20 numbers, 3 and 9 have no name and 5 and 12 are "not found", which leaves 16 lines.
    EXPECT_EQ(Numbers(lines), (std::vector<int>{1, 2, 4, 6, 7, 8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(processed, 18); // the "not found" names count, the empty ones do not
    EXPECT_EQ(lines[0], "A1@1@0.25000@1.50000");
    EXPECT_EQ(AsteroidListLine("Ceres", 1, {0.21408, 4.6}), "Ceres@1@0.21408@4.60000");
    EXPECT_EQ(AsteroidListLine("X", 1, {12.5, 123.25}), "X@1@12.50000@123.25000");

    // The names of 1, 2, 4 and 5 are counted as 1 to 4, as the empty name of 3 does not count. The
    // break comes at the "not found" 5, so three lines remain.
    EXPECT_EQ(Numbers(ScanAsteroidLines(ScriptedSources(4))), (std::vector<int>{1, 2, 4}));
}

TEST(AsteroidList, RefreshKeepsTheLinesAndAddsTheMissingNumbersInOrder)
{
    // The kept lines are out of order and carry other names than the script gives, so the result
    // shows both the sorting and that their text was not read anew. The line whose number is "x"
    // is dropped.
    const std::vector<std::string> current = {"Kept@11@1@2", "Also@2@3@4", "NoNumber@x@1@1"};
    const auto lines = RefreshAsteroidLines(current, ScriptedSources());
    EXPECT_EQ(Numbers(lines), (std::vector<int>{1, 2, 4, 6, 7, 8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(lines[1], "Also@2@3@4");
    EXPECT_EQ(lines[7], "Kept@11@1@2");
}

TEST(AsteroidList, FileIsWrittenAtomicallyAndReadBack)
{
    testsupport::ScratchFolder dir;
    const auto file = dir / "AsteroidFile.lst";
    // A missing file reads as an empty list and is not an error.
    EXPECT_TRUE(ReadAsteroidList(file).empty());
    WriteAsteroidList(file, {"A@1@1@1", "B@2@2@2"});
    EXPECT_EQ(ReadAsteroidList(file), (std::vector<std::string>{"A@1@1@1", "B@2@2@2"}));
    // The list is the only file in the folder, so writing leaves no temporary file behind.
    EXPECT_EQ(testsupport::Listing(dir.path()), (std::vector<std::string>{"AsteroidFile.lst"}));
    testsupport::WriteBytes(file, "");
    // A file of zero bytes is not the same as a missing one: it reads as one line.
    EXPECT_EQ(ReadAsteroidList(file).size(), 1u);
}

TEST(AsteroidList, SortIsStableWithNonNumericFieldsLast)
{
    // The fields are name, number, speed and period. The "q" and the "x" are not numbers, the
    // period of d is the empty value, and a and b share the speed 0.5 to show stability.
    const std::vector<std::string> lines = {"b@3@0.5@x", "a@1@0.5@2", "c@2@0.1@1",
                                            "d@q@0.9@10000000000.00000"};
    // Lines without a usable number stay last in both directions, as d does for Number. Equal
    // speeds keep b before a when descending too, so a descending sort is not the ascending one
    // reversed. The names come out ascending although descending is set.
    struct Case
    {
        AsteroidSortKey key;
        bool descending;
        std::vector<std::string> first;
    } cases[] = {
        {AsteroidSortKey::Name, true, {"a", "b", "c", "d"}},
        {AsteroidSortKey::Number, false, {"a", "c", "b", "d"}},
        {AsteroidSortKey::Number, true, {"b", "c", "a", "d"}},
        {AsteroidSortKey::Speed, false, {"c", "b", "a", "d"}}, // b before a: stable
        {AsteroidSortKey::Speed, true, {"d", "b", "a", "c"}},
        {AsteroidSortKey::Period, false, {"c", "a", "b", "d"}}, // x and the empty value last
    };
    for (const Case& c : cases) {
        auto sorted = lines;
        SortAsteroidLines(sorted, c.key, c.descending);
        std::vector<std::string> names;
        for (const auto& l : sorted)
            names.push_back(AsteroidFields(l)[0]);
        EXPECT_EQ(names, c.first) << static_cast<int>(c.key) << c.descending;
    }
}

TEST(AsteroidList, FindSearchesOnFromTheSelectionAndCellsDrawEmptyValuesBlank)
{
    const std::vector<std::string> lines = {"Ceres@1", "Pallas@2", "Ceto@65489", "Vesta@4"};
    EXPECT_EQ(FindAsteroidLine(lines, "ce", true, -1), 0);
    EXPECT_EQ(FindAsteroidLine(lines, "ce", true, 0), 2);
    EXPECT_EQ(FindAsteroidLine(lines, "ce", true, 2), 0);
    EXPECT_EQ(FindAsteroidLine(lines, "ce", true, 3), 0);
    // With true the text must stand at the start of the line, so the "as" inside "Pallas" does not
    // count. With false it may stand anywhere, even across the separator as in "@4".
    EXPECT_EQ(FindAsteroidLine(lines, "as", true, -1), -1);
    EXPECT_EQ(FindAsteroidLine(lines, "ES", false, -1), 0);
    EXPECT_EQ(FindAsteroidLine(lines, "@4", false, -1), 3);
    EXPECT_EQ(AsteroidValueCell("0.21408", " y"), "0.214 y");
    // An empty or unreadable value leaves out the unit too, so the cell is quite blank.
    EXPECT_EQ(AsteroidValueCell("10000000000.00000", " y"), "");
    EXPECT_EQ(AsteroidValueCell("abc", " y"), "");
}

TEST(AsteroidList, TheInstalledDataNamesTheFirstFourAsteroids)
{
    // This test uses the program's own sources, so it needs the Swiss Ephemeris and its name data
    // at hand.
    const AsteroidScanSources s = ProgramAsteroidSources();
    EXPECT_EQ(s.Name(1), "Ceres");
    EXPECT_EQ(s.Name(2), "Pallas");
    EXPECT_EQ(s.Name(3), "Juno");
    EXPECT_EQ(s.Name(4), "Vesta");

    SettingGuard<TChartOptions> guard(ChartOptions);
    ChartOptions.Swiss_Ephem_Loaded = false;
    // With the library not loaded the name function is left unset. Callers have to test for that
    // before they scan.
    EXPECT_FALSE(ProgramAsteroidSources().Name);
}

// The fixture gives each dialog test a program folder of its own and a script that answers the
// modal windows. The destructor body runs before the members go, so the forms are destroyed while
// folder and script still exist.
class AsteroidDialogs : public ::testing::Test
{
protected:
    AsteroidDialogs() { testsupport::Application(); }
    ~AsteroidDialogs() override { platform::DestroyApplicationForms(); }
    testsupport::OwnProgramFolder home;
    platform::DialogScript script;
};

TEST_F(AsteroidDialogs, EditGlyphAppendsReplacesAndKeepsTheRecordOnCancel)
{
    // The handler runs in place of the user while the dialog is open, and its return value is the
    // modal result.
    script.AnswerModal([](QWidget& w) {
        // The cast to a reference throws if some other window was opened, so the handler cannot
        // work on the wrong dialog.
        auto& d = dynamic_cast<TDD_EdGlyph&>(w);
        EXPECT_EQ(d.GlyphEdit->text(), QStringLiteral("AB"));
        EXPECT_EQ(d.Grid->CharacterAt(0, 0), 32);
        // The grid has 16 columns and 14 rows starting at character 32, so its last cell is 32 +
        // 16 x 13 + 15 = 255.
        EXPECT_EQ(d.Grid->CharacterAt(15, 13), 255);
        d.Grid->Picked(static_cast<unsigned char>(d.Grid->CharacterAt(1, 2)));
        EXPECT_EQ(d.Record.Glyph, "ABA"); // 32 + 16 x 2 + 1
        // Picking appends a character, while replacing drops the whole glyph and leaves only the
        // new one.
        d.Grid->Replaced(200);
        EXPECT_EQ(d.Record.Glyph, std::string(1, static_cast<char>(200)));
        // One character plus 15 more would make 16, but the glyph stops at 12. That is the
        // replaced character and eleven x.
        for (int i = 0; i < 15; ++i)
            d.Picked('x');
        EXPECT_EQ(d.Record.Glyph.size(), 12u);
        d.ColorBtn->click();
        return platform::mrOk;
    });
    // The colour is supplied before the editor opens, since the handler above clicks the colour
    // button while EditGlyph is still running.
    script.AnswerColor(0x00FF00u);
    GlyphRecord r;
    r.Glyph = "AB";
    r.Size = 20;
    ASSERT_TRUE(EditGlyph(r));
    EXPECT_EQ(r.Glyph, std::string(1, static_cast<char>(200)) + std::string(11, 'x'));
    EXPECT_EQ(r.Color, 0x00FF00u);
    EXPECT_EQ(r.Size, 20);

    // The editor changes only its own Record. After Cancel the caller's record must still have the
    // colour and the 12 characters of the first run.
    script.AnswerModal([](QWidget& w) {
        dynamic_cast<TDD_EdGlyph&>(w).Replaced('Q');
        return platform::mrCancel;
    });
    EXPECT_FALSE(EditGlyph(r));
    EXPECT_EQ(r.Color, 0x00FF00u);
    EXPECT_EQ(r.Glyph.size(), 12u);
}

TEST_F(AsteroidDialogs, RecreateWritesTheFileAndChoosingAsksForTheGlyph)
{
    // Recreate over the scripted source, breaking off after the fourth name.
    script.AnswerModal([this](QWidget& w) {
        auto& d = dynamic_cast<TDD_AsteroidFind&>(w);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Asteroid List (0 asteroids)"));
        // The scripted sources have to be in place before the buttons are clicked, or the scan
        // would run over the program's own data.
        d.Sources = ScriptedSources();
        // The callback goes on returning true, so it is the click on the break button that ends
        // the scan. The fourth counted name is the "not found" 5, hence the three lines.
        d.Sources.Progress = [&d](int Processed) {
            if (Processed == 4) d.BreakBtn->click();
            return true;
        };
        // The answer is queued before the click, because the click asks the question and runs the
        // whole scan before it returns.
        script.AnswerYesNo(true, "takes some time");
        d.RecreateBtn->click();
        EXPECT_EQ(d.Available.size(), 3u);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Asteroid List (3 asteroids)"));
        // isVisibleTo gives the button's state relative to the dialog, whether or not the dialog
        // itself is on the screen.
        EXPECT_FALSE(d.BreakBtn->isVisibleTo(&d));

        // The refresh goes on from there and keeps what the file held.
        d.Sources.Progress = nullptr;
        script.AnswerYesNo(true, "takes some time");
        d.RefreshBtn->click();
        EXPECT_EQ(d.Available.size(), 16u);

        // Choose asteroid 1: the glyph editor opens with its name; OK stores the edited glyph.
        d.AvailableList->setCurrentItem(d.AvailableList->topLevelItem(0));
        // A second modal window opens inside the first one, so its handler is queued from within
        // the handler that is running.
        script.AnswerModal([](QWidget& g) {
            auto& e = dynamic_cast<TDD_EdGlyph&>(g);
            EXPECT_EQ(e.Record.Glyph, "A1");
            e.Picked('z');
            return platform::mrOk;
        });
        d.ToChosenBtn->click();
        // The chosen entry is the list line with the glyph added as a fifth field. The name "A1"
        // was the start and "z" was picked.
        EXPECT_EQ(d.Chosen, (std::vector<std::string>{"A1@1@0.25000@1.50000@A1z"}));
        // Twice is refused.
        script.AnswerMessage(platform::mrOk, "You have selected this asteroid already!");
        // The same line is still selected, so this is a second attempt at asteroid 1.
        d.Choose();
        EXPECT_EQ(d.Chosen.size(), 1u);
        // Cancelling the editor right after choosing removes the entry.
        d.AvailableList->setCurrentItem(d.AvailableList->topLevelItem(1));
        script.AnswerModal([](QWidget&) { return platform::mrCancel; });
        d.Choose();
        EXPECT_EQ(d.Chosen.size(), 1u);
        // At the limit the list and the button are disabled and the panel is red.
        d.Limit = 2;
        // OK without any edit is enough to keep the entry, so this makes the second choice and
        // reaches the limit of 2.
        script.AnswerModal([](QWidget&) { return platform::mrOk; });
        d.Choose();
        // The controls are brought up to date by hand, so the checks below see the state that
        // belongs to the new limit.
        d.UpdateControls();
        EXPECT_FALSE(d.AvailableList->isEnabled());
        EXPECT_FALSE(d.ToChosenBtn->isEnabled());
        EXPECT_EQ(d.CountPanel->text(), QStringLiteral("2 choosen 0 reserved"));
        EXPECT_EQ(d.CountPanel->palette().color(QPalette::WindowText), QColor(Qt::red));
        // "Edit Glyph" on a chosen entry replaces its fifth field.
        d.ChosenList->setCurrentItem(d.ChosenList->topLevelItem(0));
        script.AnswerModal([](QWidget& g) {
            auto& e = dynamic_cast<TDD_EdGlyph&>(g);
            EXPECT_EQ(e.Record.Glyph, "A1z");
            e.Replaced('K');
            return platform::mrOk;
        });
        d.EditGlyphBtn->click();
        // Only the glyph field changes, from "A1z" to "K". The other four fields stay as they
        // were.
        EXPECT_EQ(d.Chosen.at(0), "A1@1@0.25000@1.50000@K");
        return platform::mrOk;
    });
    GlyphRecord glyph;
    glyph.Glyph = "G";
    const auto chosen = OpenAsteroidList(0, 70, glyph);
    ASSERT_TRUE(chosen.has_value());
    ASSERT_EQ(chosen->size(), 2u);
    for (const std::string& entry : *chosen)
        EXPECT_EQ(AsteroidFields(entry).size(), 5u) << entry;
    // The record is passed in and out: it went in with "G" and comes back with the glyph last
    // edited.
    EXPECT_EQ(glyph.Glyph, "K");
    // The file holds what recreate and refresh produced together, 3 lines and then 16. The next
    // opening reads them from there.
    EXPECT_EQ(ReadAsteroidList(AsteroidListPath()).size(), 16u);

    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TDD_AsteroidFind&>(w);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Asteroid List (16 asteroids)"));
        // Without a name function Recreate asks nothing and keeps the list.
        d.Sources.Name = nullptr;
        // No answer to the question is queued here, because without a name function the scan must
        // not get as far as asking.
        d.Recreate();
        EXPECT_EQ(d.Available.size(), 16u);
        return platform::mrCancel;
    });
    // Cancel returns no value at all, which a caller can tell from a list of chosen entries.
    EXPECT_FALSE(OpenAsteroidList(0, 70, glyph).has_value());
}

// These tests write to the global ChartOptions. The guard puts the options back after each test,
// so none depends on what another one left.
class SwissOptions : public AsteroidDialogs
{
protected:
    SettingGuard<TChartOptions> guard{ChartOptions};
};

TEST_F(SwissOptions, FolderTestsUseSettingsOfTheirOwn)
{
    ChartOptions.Use_Swiss_Ephem_Status = 1;
    // The main folder is wrong and the additional one right, so the answer shows which of the two
    // a button has tested. Further down the two are exchanged, and the answers change with them.
    ChartOptions.Swess_Path = "/nowhere/at/all";
    ChartOptions.Swess_Path_Add = QUORVANE_SWE_DEFAULT_PATH;
    const TChartOptions before = ChartOptions;
    script.AnswerModal([this](QWidget& w) {
        auto& d = dynamic_cast<TWW_Swess&>(w);
        EXPECT_EQ(d.DirectoryEdit->text(), QStringLiteral("/nowhere/at/all"));
        script.AnswerMessage(platform::mrOk, "The directory is incorrect! Please check it again");
        d.CheckBtn->click();
        // The additional folder is tested alone.
        script.AnswerMessage(platform::mrOk, "The directory is correct!");
        d.CheckAdditionalBtn->click();
        d.DirectoryEdit->setText(QStringLiteral(QUORVANE_SWE_DEFAULT_PATH));
        d.AdditionalEdit->setText(QStringLiteral("/nowhere/else"));
        script.AnswerMessage(platform::mrOk, "The directory is correct!");
        d.CheckBtn->click();
        script.AnswerMessage(platform::mrOk, "The directory is incorrect!");
        d.CheckAdditionalBtn->click();
        // A count broken off shows the last multiple of 50.
        int calls = 0;
        // The callback returns false at its 120th call, and the count must stop there without
        // asking once more.
        CountSwissAsteroids(QUORVANE_SWE_DEFAULT_PATH, true, 500, [&](int, int) { return ++calls < 120; });
        EXPECT_EQ(calls, 120);
        EXPECT_EQ(SwissAsteroidCountText(3, 100), "3 asteroids available (from 100)");
        // Counting up to 180 leaves 150 on the panel, the last multiple of 50 that was passed.
        d.CountLast = 180;
        d.CountBtn->click();
        EXPECT_EQ(d.CountPanel->text(), QStringLiteral("4 asteroids available (from 150)"));
        EXPECT_FALSE(d.CountBreakBtn->isVisibleTo(&d));
        return platform::mrCancel;
    });
    EditSwissEphemerisOptions();
    // The folder tests and the count tried several paths. None of them may be left in the global
    // options after Cancel.
    EXPECT_EQ(ChartOptions.Use_Swiss_Ephem_Status, before.Use_Swiss_Ephem_Status);
    EXPECT_EQ(ChartOptions.Swess_Path, before.Swess_Path);
    EXPECT_EQ(ChartOptions.Swess_Path_Add, before.Swess_Path_Add);
}

TEST_F(SwissOptions, OkStoresTheSettingsWholeAndCancelChangesNothing)
{
    // The path is 126 characters long and must be stored without being cut.
    const std::string longFolder = "/data/" + std::string(120, 'f');
    script.AnswerModal([&](QWidget& w) {
        auto& d = dynamic_cast<TWW_Swess&>(w);
        d.UseMode->setCurrentIndex(2);
        d.DirectoryEdit->setText(QString::fromStdString(longFolder));
        d.AdditionalEdit->setText(QStringLiteral("/second"));
        // The click runs the dialog's own OK code, which stores the settings and sets the modal
        // result. Returning mrOk directly would bypass that code.
        d.OKBtn->click();
        return d.ModalResult();
    });
    EditSwissEphemerisOptions();
    EXPECT_EQ(ChartOptions.Use_Swiss_Ephem_Status, 2);
    EXPECT_EQ(ChartOptions.Swess_Path, longFolder);
    EXPECT_EQ(ChartOptions.Swess_Path_Add, "/second");

    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TWW_Swess&>(w);
        // All three settings are changed before Cancel, so a single one that slipped through would
        // show.
        d.UseMode->setCurrentIndex(0);
        d.DirectoryEdit->setText(QStringLiteral("/other"));
        d.ClearAdditionalBtn->click();
        d.CancelBtn->click();
        return d.ModalResult();
    });
    EditSwissEphemerisOptions();
    EXPECT_EQ(ChartOptions.Use_Swiss_Ephem_Status, 2);
    EXPECT_EQ(ChartOptions.Swess_Path, longFolder);
    EXPECT_EQ(ChartOptions.Swess_Path_Add, "/second");

    // The system's data folder is kept as the empty setting.
    script.AnswerModal([](QWidget& w) {
        auto& d = dynamic_cast<TWW_Swess&>(w);
        d.DirectoryEdit->setText(QStringLiteral(QUORVANE_SWE_DEFAULT_PATH));
        d.OKBtn->click();
        return d.ModalResult();
    });
    EditSwissEphemerisOptions();
    EXPECT_EQ(ChartOptions.Swess_Path, "");

    // OK tells the asteroid aspects whether the folders give the asteroids.
    SettingGuard<bool> available{AsteroidsAvailable};
    // One folder that does not exist and one that holds data are tried. The additional folder is
    // cleared in both rounds, so the main folder alone decides.
    for (const char* folder : {"/nowhere/at/all", QUORVANE_SWE_DEFAULT_PATH}) {
        script.AnswerModal([folder](QWidget& w) {
            auto& d = dynamic_cast<TWW_Swess&>(w);
            d.DirectoryEdit->setText(QString::fromLatin1(folder));
            d.AdditionalEdit->clear();
            d.OKBtn->click();
            return d.ModalResult();
        });
        EditSwissEphemerisOptions();
        // The flag is compared with a direct check of the stored settings and not with a fixed
        // answer, so the test does not depend on which asteroid files are installed.
        EXPECT_EQ(AsteroidsAvailable, AsteroidEphemeridesUsable(SwissSettingsOf(ChartOptions))) << folder;
    }
    EXPECT_TRUE(AsteroidsAvailable == AsteroidEphemeridesUsable(SwissSettingsOf(ChartOptions)));
}

TEST_F(SwissOptions, WithTheLibrarySwitchedOffEveryTestFails)
{
    ChartOptions.Swiss_Ephem_Loaded = false;
    // The folder itself is good, so only the switched-off library can make the test fail. The
    // count gives 0 for the same reason, and it accepts a null callback.
    EXPECT_FALSE(SwissFolderWorks(QUORVANE_SWE_DEFAULT_PATH, false));
    EXPECT_EQ(CountSwissAsteroids(QUORVANE_SWE_DEFAULT_PATH, false, 10, nullptr), 0);
    script.AnswerModal([this](QWidget& w) {
        auto& d = dynamic_cast<TWW_Swess&>(w);
        EXPECT_FALSE(d.DirectoryEdit->isEnabled());
        EXPECT_FALSE(d.CheckBtn->isEnabled());
        EXPECT_FALSE(d.OKBtn->isEnabled());
        EXPECT_FALSE(d.UseMode->isEnabled());
        EXPECT_EQ(d.TitlePanel->text(), QStringLiteral("It's impossible to use Swiss Ephemeris"));
        // The additional folder can still be checked here, and the answer is that it is incorrect.
        script.AnswerMessage(platform::mrOk, "The directory is incorrect!");
        d.CheckAdditionalBtn->click();
        return platform::mrCancel;
    });
    EditSwissEphemerisOptions();
}

TEST_F(SwissOptions, FindDirectoryEndsOnALinkLoopAndKeepsTheCurrentFolder)
{
    namespace fs = std::filesystem;
    testsupport::ScratchFolder dir;
    fs::create_directories(dir / "a" / "b" / "ephe");
    fs::create_directories(dir / "c");
    // These three files are enough for the folder to pass SwissFolderWorks, which makes it the one
    // match in the tree.
    for (const char* file : {"seas_18.se1", "sepl_18.se1", "semo_18.se1"})
        fs::copy_file(fs::path(QUORVANE_SWE_DEFAULT_PATH) / file, dir / "a" / "b" / "ephe" / file);
    // One link leads back to the root and the other from a/b up to a. A search that followed
    // either would never end.
    fs::create_directory_symlink(dir.path(), dir / "c" / "loop");
    fs::create_directory_symlink(dir / "a", dir / "a" / "b" / "up");
    // The current folder belongs to the whole process, so a search that moved it would disturb
    // everything else that uses relative paths.
    const fs::path current = fs::current_path();

    std::vector<std::string> visited;
    // The second function is told of each folder visited and lets the search go on by returning
    // true.
    const auto found = FindSwissFolders(
        dir.path(), [](const std::string& f) { return SwissFolderWorks(f, true); },
        [&](const std::string& f) {
            visited.push_back(f);
            return true;
        });
    EXPECT_EQ(found, (std::vector<std::string>{(dir / "a" / "b" / "ephe").string()}));
    EXPECT_EQ(visited.size(), 5u); // the root, a, a/b, a/b/ephe, c
    EXPECT_EQ(fs::current_path(), current);
    // The test function accepts every folder, so the empty result means that /proc is not searched
    // at all. The progress function may be null.
    EXPECT_TRUE(FindSwissFolders(
                    "/proc", [](const std::string&) { return true; }, nullptr)
                    .empty());

    script.AnswerModal([&](QWidget& w) {
        auto& d = dynamic_cast<TWW_Swess&>(w);
        d.DriveEdit->setText(QString::fromStdString(dir.path().string()));
        d.FindBtn->click();
        // The click returns only when the search has ended, so the result list can be read at
        // once.
        EXPECT_TRUE(d.SearchIdle);
        EXPECT_EQ(d.ResultList->count(), 1);
        // The buttons for a found folder depend on the selected result, so a row is selected and
        // the controls are updated before they are checked.
        d.ResultList->setCurrentRow(0);
        d.UpdateControls();
        EXPECT_TRUE(d.SetAdditionalBtn->isVisibleTo(&d));
        d.AdditionalEdit->setText(QStringLiteral("/second"));
        d.SetAdditionalBtn->click();
        EXPECT_EQ(d.DirectoryEdit->text(), d.ResultList->item(0)->text());
        EXPECT_EQ(d.AdditionalEdit->text(), QStringLiteral("/second"));
        // The edit already shows the found folder. It is emptied so that the check below proves
        // that SetThisBtn fills it.
        d.DirectoryEdit->clear();
        script.AnswerMessage(platform::mrOk, "Restart the program now !");
        d.SetThisBtn->click();
        EXPECT_EQ(d.DirectoryEdit->text(), d.ResultList->item(0)->text());
        return platform::mrCancel;
    });
    EditSwissEphemerisOptions();
    // The search started from the dialog must leave the current folder alone as well, not just the
    // direct call.
    EXPECT_EQ(fs::current_path(), current);
}

} // namespace
