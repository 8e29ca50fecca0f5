/*
 * Exercises the services around the program's core: paths and files in the program folder, the
 * frame of an HTML report, notes, scrambling, and the placing, scaling, closing and cursor
 * tracking of windows. The file tests write below the program folder, which Home locates. The
 * window and cursor tests change the program-wide ControlScalePercent and CrosshairSetting and set
 * them to 100 and 1 when they finish, as later tests share them.
 */
#include "core/base/program_settings.hpp"
#include "core/services/file_helpers.hpp"
#include "core/services/html_report.hpp"
#include "core/services/maker_web_site.hpp"
#include "core/services/name_note.hpp"
#include "core/services/options_files.hpp"
#include "core/services/program_paths.hpp"
#include "core/services/scrambling.hpp"
#include "core/services/tracking_cursor.hpp"
#include "core/services/window_services.hpp"
#include "platform/file_error.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/tracking_overlay.hpp"
#include "platform/ui/window_test_support.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

std::string Home()
{
    return platform::ProgramFolder().string();
}

// Binary mode keeps "\r\n" as two bytes on every platform, which the line end checks need. A file
// that cannot be opened reads as empty text.
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ProgramPathsTest, TheProgramFolderEndsInABackslashAndTakesSubFolders)
{
    const std::string home = ProgramFolder();
    EXPECT_EQ(home, Home() + "\\");
    EXPECT_EQ(ProgramFolder("TIME_SET"), home + "TIME_SET\\");
    EXPECT_EQ(ProgramFolder("TIME_SET\\"), home + "TIME_SET\\");
}

TEST(ProgramPathsTest, NamesInsideTheFolderResolveWithoutRegardToCase)
{
    // The folder and the file are made in mixed case, so that the lookups below, spelled
    // differently, have to match them without regard to case.
    fs::create_directories(fs::path(Home()) / "IniCase");
    std::ofstream(fs::path(Home()) / "IniCase" / "Model.ini") << "x";
    EXPECT_EQ(ProgramPath(ProgramFolder("INICASE") + "model.INI"),
              fs::path(Home()) / "IniCase" / "Model.ini");
    EXPECT_EQ(ProgramPath("inicase\\MODEL.ini"), fs::path(Home()) / "IniCase" / "Model.ini");
    // An absolute path outside the program folder passes through unchanged, while a relative climb
    // out of the folder throws.
    EXPECT_EQ(ProgramPath("/tmp/elsewhere.txt"), fs::path("/tmp/elsewhere.txt"));
    EXPECT_THROW(ProgramPath(ProgramFolder() + "..\\..\\etc\\passwd"), platform::FileError);
}

TEST(FileHelpersTest, InfoFileIsWrittenOnceAndErasingReportsWhatHappened)
{
    const std::string folder = ProgramFolder("DataInfo");
    WriteFolderInfoFile(folder, "Prices of the DAX");
    const fs::path info = fs::path(Home()) / "DataInfo" / "Info.txt";
    // The text is stored as one line, with the line end added by the writer.
    EXPECT_EQ(ReadAll(info), "Prices of the DAX\r\n");
    WriteFolderInfoFile(folder, "something else");
    EXPECT_EQ(ReadAll(info), "Prices of the DAX\r\n"); // an existing description stays

    // True means that a file was removed by this call, so the second call on the same name gives
    // false.
    EXPECT_TRUE(EraseFileIfExists(folder + "Info.txt"));
    EXPECT_FALSE(fs::exists(info));
    EXPECT_FALSE(EraseFileIfExists(folder + "Info.txt"));
    EXPECT_FALSE(EraseFileIfExists(folder));      // a folder is not a file
    // /dev/null is not a folder, so nothing can be created below it; the test passes as long as no
    // exception gets out.
    WriteFolderInfoFile("/dev/null/cannot", "x"); // fails quietly
}

TEST(FileHelpersTest, ReadOnlyFilesAreReportedWithTheMessageWhenAsked)
{
    const fs::path file = fs::path(Home()) / "readonly.dat";
    std::ofstream(file) << "x";
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(FileIsReadOnly("readonly.dat", true)); // no message expected
    // Replacing the permissions, rather than adding to them, is what takes the write bit away.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    EXPECT_TRUE(FileIsReadOnly("readonly.dat", false));
    platform::DialogScript script;
    // The script stands in for the user: it expects this message and answers OK. Remaining() at 0
    // shows that the message did come up.
    script.AnswerMessage(platform::mrOk, "The file readonly.dat is read only!");
    EXPECT_TRUE(FileIsReadOnly("readonly.dat", true));
    EXPECT_EQ(script.Remaining(), 0u);
    // A missing file does not count as read-only, and the script has no answer left for a message
    // here.
    EXPECT_FALSE(FileIsReadOnly("missing.dat", true));
    // Gives the write bit back, so that the next run can write the file again.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

TEST(OptionsFilesTest, NamesCarryTheFixedDigit)
{
    EXPECT_EQ(OptionsIniFileName(), "Quorvane_ini1b_0.ini");
    EXPECT_EQ(StockIndexIniFileName(), "QV_StockIndex1_0.ini");
}

TEST(HtmlReportTest, HeadAndFoot)
{
    const std::string head = HtmlReportHeader("Cycles");
    EXPECT_EQ(head, "<head>\r\n"
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
                    "<meta http-equiv=\"Content-Language\" content=\"en-us\">\r\n"
                    "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">\r\n"
                    "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\r\n"
                    "<title>Cycles</title></head>"
                    "<p align=\"center\"><b><font color=\"#FF0000\" size=\"5\">Cycles</font></b></p> "
                    "<p>&nbsp;</p><br><br>");
    const std::string foot = HtmlReportFooter(0);
    // The creation time differs from run to run, so the footer is checked by its fixed pieces.
    // rfind with position 0 tests the beginning only.
    EXPECT_EQ(foot.rfind("<b><center><b><font size=\"3\">Report created: ", 0), 0u);
    EXPECT_NE(foot.find("</font><font size=\"3\"><font color=\"#FF0000\"><br><p><b>"), std::string::npos);
    // "<br></font>" is 11 characters long.
    EXPECT_EQ(foot.substr(foot.size() - 11), "<br></font>");
    EXPECT_NE(foot.find(std::string("<a href=\"") + kMakerWebSite + "\">quorvane.org</a>"),
              std::string::npos);
    // The limit covers the whole footer, so a longer site address or wording counts against it.
    EXPECT_LE(foot.size(), 255u);
}

TEST(NameNoteTest, LinesRoundTripAndTheLimitsHold)
{
    NameNoteRecord rec;
    StringsToNote({"first line", "", "third"}, "Berlin chart", rec);
    // The old line must vanish: reading a note replaces the list and does not add to it. The blank
    // middle line has to survive the trip.
    std::vector<std::string> lines{"old"};
    std::string name;
    NoteToStrings(rec, lines, name, 70);
    EXPECT_EQ(lines, (std::vector<std::string>{"first line", "", "third"}));
    EXPECT_EQ(name, "Berlin chart");
    // The last argument caps the name: 6 characters of "Berlin chart" leave "Berlin".
    NoteToStrings(rec, lines, name, 6);
    EXPECT_EQ(name, "Berlin");

    // Both texts are too long. The name keeps 70 characters; the note keeps 69, because its last
    // byte, at index 69, is the closing zero.
    StringsToNote({std::string(100, 'n')}, std::string(90, 'a'), rec);
    EXPECT_EQ(rec.Name.size(), 70u);
    EXPECT_EQ(std::string(rec.Note.data()).size(), 69u);
    EXPECT_EQ(rec.Note[69], '\0');

    // A damaged record without its zero ends at its 70 bytes.
    rec.Note.fill('z');
    NoteToStrings(rec, lines, name, 70);
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(70, 'z')}));
}

TEST(ScramblingTest, UnscrambleUndoesScrambleForEveryByteAndKeepsLineBreaks)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    // The second copy puts each byte value at another position, 256 further on, so the round trip
    // is tested at both.
    all += all;
    const std::string scrambled = ScrambleText(all);
    EXPECT_NE(scrambled, all);
    EXPECT_EQ(UnscrambleText(scrambled), all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool control = static_cast<unsigned char>(all[i]) < 32;
        EXPECT_EQ(control, static_cast<unsigned char>(scrambled[i]) < 32) << i;
    }
    EXPECT_EQ(ScrambleText("a\r\nb").substr(1, 2), "\r\n");
}

TEST(PlaceAtCursorTest, TheControlStaysOnTheScreenNextToTheCursor)
{
    const QSize screen(1000, 800), size(200, 100);
    struct Case
    {
        // The usual x is the cursor less the width, 500 - 200 = 300. If that falls below 10, the
        // left edge goes to the cursor itself. At 950 the control ends at the screen's edge, 1000
        // - 200 = 800, and not at 750. At the bottom y becomes 750 - 100 = 650.
        QPoint cursor, expected;
    } cases[] = {
        {{500, 300}, {300, 300}}, // to the left of the cursor
        {{5, 300}, {5, 300}},     // near the left edge: the left edge at the cursor
        {{205, 300}, {205, 300}}, // cx - w = 5 < 10
        {{950, 300}, {800, 300}}, // near the right edge: inside the screen
        {{500, 750}, {300, 650}}, // near the bottom: above the cursor
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceAtCursorPosition(c.cursor, size, screen), c.expected) << c.cursor.x();
    // A control wider than the screen: negative x becomes 1.
    EXPECT_EQ(PlaceAtCursorPosition({500, 10}, {1200, 50}, screen), QPoint(1, 10));
    // Right edge with a cursor that puts x = cx (cx - w < 10) beyond the screen.
    EXPECT_EQ(PlaceAtCursorPosition({8, 10}, {995, 50}, screen), QPoint(5, 10));
}

TEST(WindowServicesTest, PlacingScalingAndClosingByCaption)
{
    QWidget w;
    w.resize(120, 80);
    w.move(7, 9);
    // With both flags off the control is not moved at all.
    PlaceControlAtCursor(&w, false, false);
    EXPECT_EQ(w.pos(), QPoint(7, 9));
    PlaceControlAtCursor(&w, true, true); // offscreen: wherever the cursor is, on the screen
    // The cursor's place is not known here, so the check asks only that the control does not start
    // left of the screen.
    EXPECT_GE(w.x(), 0);

    ControlScalePercent = 100;
    ApplyControlScale(&w);
    EXPECT_EQ(w.size(), QSize(120, 80));
    // 150 percent turns 120 x 80 into 180 x 120; at 100 the size before it had to stay as it was.
    ControlScalePercent = 150;
    ApplyControlScale(&w);
    EXPECT_EQ(w.size(), QSize(180, 120));
    ControlScalePercent = 100;

    // The family is found in lower case too. The check needs DejaVu Sans on the machine that runs
    // it.
    EXPECT_TRUE(FontInstalled("dejavu sans"));
    EXPECT_FALSE(FontInstalled("No Such Family 123"));
    EXPECT_TRUE(EnsureSymbolFont());

    w.setWindowTitle("Cycle Finder");
    w.show();
    EXPECT_FALSE(CloseWindowByCaption("Nothing"));
    EXPECT_TRUE(CloseWindowByCaption("Cycle Finder"));
    // Runs waiting events before the window's state is read, in case part of the closing is still
    // queued.
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
}

// Drawing works by inversion: a line drawn a second time in the same place disappears. The state
// therefore has to remember where the line stands, and a move first takes away the old line and
// then draws the new one. A move from 50 to 60 leaves a single line at 60.
TEST(TrackingCursorTest, TheLineAndTheCrossHairFollowTheInversionRule)
{
    QWidget area;
    area.resize(200, 100);
    platform::TrackingOverlay overlay(&area);
    const TRect rect{0, 0, 200, 100};
    CrosshairSetting = 1;

    LineCursorState line;
    LineCursorMove(line, 50, false, rect, overlay);
    LineCursorMove(line, 60, false, rect, overlay);
    ASSERT_EQ(overlay.Lines().size(), 1u);
    EXPECT_EQ(overlay.Lines()[0].position, 60);
    EXPECT_EQ(line.x, 60);

    LineCursorErase(line, overlay, rect); // before a repaint: gone, state kept
    EXPECT_TRUE(overlay.Lines().empty());
    EXPECT_EQ(line.x, 60);
    // Erase is a toggle, so its calls must come in pairs around a repaint; a single call would
    // leave the line hidden while the state still says 60.
    LineCursorErase(line, overlay, rect); // after it: back
    EXPECT_EQ(overlay.Lines().size(), 1u);

    LineCursorMove(line, 0, true, rect, overlay);
    EXPECT_TRUE(overlay.Lines().empty());
    EXPECT_EQ(line.x, kCursorNotDrawn);
    // With kCursorNotDrawn stored there is nothing to take away; inverting again would bring a
    // line back.
    LineCursorMove(line, 0, true, rect, overlay); // hiding again does nothing
    EXPECT_TRUE(overlay.Lines().empty());

    CrossCursorState cross;
    // Setting 0 turns both cursors off, but the cross can be forced through its own argument, as
    // the next calls show.
    CrosshairSetting = 0;
    CrossCursorMove(cross, 10, 20, false, false, rect, overlay);
    LineCursorMove(line, 10, false, rect, overlay);
    EXPECT_TRUE(overlay.Lines().empty());
    CrossCursorMove(cross, 10, 20, true, false, rect, overlay); // forced
    EXPECT_EQ(overlay.Lines().size(), 2u);
    CrossCursorMove(cross, 30, 40, true, false, rect, overlay);
    ASSERT_EQ(overlay.Lines().size(), 2u);
    // The upright line stands at x = 30 and runs over the height, 0 to 100; the level one lies at
    // y = 40 and runs over the width, 0 to 200. The lines at 10 and 20 are gone.
    EXPECT_EQ(overlay.Lines()[0], (platform::OverlayLine{true, 30, 0, 100}));
    EXPECT_EQ(overlay.Lines()[1], (platform::OverlayLine{false, 40, 0, 200}));
    CrossCursorMove(cross, 0, 0, true, true, rect, overlay);
    EXPECT_TRUE(overlay.Lines().empty());
    CrosshairSetting = 1;
}

} // namespace
