// "Eclipse Finder" driven as a user drives it, offscreen: the searches of each page and of All, a
// break, the displayed path with its Quality, the level mark, the refused closing, the transparency,
// the map's mouse and the HTML report.
#include "app/ui/registry/main_commands.hpp"
#include "chartdata/ui/eclipses/eclipse_finder_window.hpp"
#include "chartdata/ui/install/chart_data_services.hpp"
#include "core/chart/chart_records.hpp"
#include "core/settings/settings_records.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// Exercises the finder from search to report, and the map painter on plain images. A search fills
// Results and the list box in the same order; choosing a line computes the path in Displayed,
// which the map and the path window then show. The fixture supplies a tiny map and two towns, and
// its tests call the window's handlers directly or click the buttons. Searches and reports do not
// return until they end, so a zero timer started beforehand is how a test acts in the middle of
// one.
std::vector<std::string> Lines(const QListWidget* List)
{
    std::vector<std::string> out;
    for (int i = 0; i < List->count(); ++i)
        out.push_back(List->item(i)->text().toStdString());
    return out;
}

class EclipseFinderTest : public ::testing::Test
{
protected:
    // The two files are written before the window is created because it loads them as it opens;
    // without them it would show messages, as a later test expects. Date order 0 fixes the form of
    // the dates, such as "21 Aug. 2017", that the tests look for.
    void SetUp() override
    {
        testsupport::Application();
        TextOptions().DateOrder = 0;
        // Four corners make one closed piece of land, hence the single polygon expected below.
        testsupport::WriteBytes(home.Folder() / "World.map", "-20 40\n20 40\n20 -40\n-20 -40\n");
        testsupport::WriteBytes(home.Folder() / "AtlasT.twn",
                                "Moscow 55N45 37E35 CAP\nLima 12S03 77W02 SM\n");
        finder = std::make_unique<TWEclipseFinder>();
        finder->resize(900, 500);
        finder->show();
        finder->SpinEdit3->setValue(2017);
        finder->SpinEditDT->setValue(2);
    }

    // Members are destroyed in reverse order: the window goes first, then the two settings are
    // restored, and the folder it read from goes last.
    testsupport::OwnProgramFolder home;
    testsupport::SettingGuard<std::uint8_t> order{TextOptions().DateOrder};
    testsupport::SettingGuard<TLevelMark> mark{LevelMark};
    // Held by pointer because it can only be built in SetUp, after the application and the files
    // exist.
    std::unique_ptr<TWEclipseFinder> finder;
};

TEST_F(EclipseFinderTest, SearchingShowingAndTheLevelMark)
{
    EXPECT_EQ(finder->windowTitle().toStdString(), "Eclipse Finder");
    EXPECT_EQ(finder->Towns.size(), 2u);
    EXPECT_EQ(finder->Map.Polygons.size(), 1u);
    EXPECT_EQ(finder->ComboBox2->count(), 13); // Mercury to Vesta
    EXPECT_EQ(finder->ComboBox1->currentText().toStdString(), "Medium");
    // The slider works backwards: both pairs fit 305 minus the position, so 50 gives 255 and 255
    // gives 50.
    finder->TrackBar1->setValue(50);
    EXPECT_EQ(finder->AlphaBlendValue, 255);
    finder->TrackBar1->setValue(255);
    EXPECT_EQ(finder->AlphaBlendValue, 50);

    // Without a selection Quality and the path button do nothing.
    finder->ListBox1Click();
    finder->BitBtn20Click();
    EXPECT_EQ(finder->Displayed, nullptr);

    // The click returns only when the search has ended, so the results can be read at once, the
    // break button is disabled again and Busy is false.
    finder->SpeedButton1->click(); // the Solar page
    const auto lines = Lines(finder->ListBox1);
    ASSERT_GE(lines.size(), 2u);
    // This eclipse must be listed exactly once within the two years searched.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("21 Aug. 2017") != std::string::npos; }),
              1);
    EXPECT_FALSE(finder->SpeedButton2->isEnabled());
    EXPECT_FALSE(finder->Busy);

    finder->ListBox1->setCurrentRow(1);
    // The handler is called by hand, as a user's click would do after the row has changed.
    finder->ListBox1Click();
    ASSERT_NE(finder->Displayed, nullptr);
    EXPECT_EQ(finder->Displayed->LonCells, 120); // "Medium": 3 degrees
    // The mark is shared with the rest of the program and must carry the moment of the very event
    // chosen, here result 1.
    EXPECT_EQ(LevelMark.Kind, 1);
    EXPECT_EQ(LevelMark.Value, finder->Results[1].Moment);
    // The timer's handler is called directly so that the test need not wait for it to fire.
    finder->Timer1Timer();
    EXPECT_TRUE(finder->BitBtn20->isEnabled());
    finder->ComboBox1->setCurrentIndex(0); // "Draft": computed again
    finder->ListBox1Click();
    // The same event is still selected, so the changed quality alone must cause a new path: 360 /
    // 72 is 5 degrees a cell.
    EXPECT_EQ(finder->Displayed->LonCells, 72);

    // The mouse read-out and the zoom.
    finder->MapMouseMove(finder->PaintBox1->width() / 2, finder->PaintBox1->height() / 2);
    EXPECT_FALSE(finder->Edit1->text().isEmpty());
    const GeoRect full = finder->Map.View;
    finder->MapMouseDown(10, 10);
    // The drag is 2 pixels wide and 50 high: one short side is enough to treat it as a click.
    finder->MapMouseUp(12, 60); // under 5 pixels wide: no zoom
    EXPECT_EQ(finder->Map.View, full);
    finder->MapMouseDown(0, 0);
    finder->MapMouseUp(finder->PaintBox1->width() / 2, finder->PaintBox1->height() / 2);
    EXPECT_LT(finder->Map.View.Width(), full.Width());
    EXPECT_TRUE(finder->SpeedButton6->isVisibleTo(finder.get()));
    finder->SpeedButton6Click();
    EXPECT_EQ(finder->Map.View, full);

    // The path window.
    const auto before = platform::ApplicationForms().size();
    finder->BitBtn20Click();
    const auto forms = platform::ApplicationForms();
    ASSERT_EQ(forms.size(), before + 1);
    auto* path = dynamic_cast<TEEclipsePath_Kvr*>(forms.back());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->windowTitle().toStdString(), lines[1]);
    // The window computes its own path at 360 / 180 = 2 degrees a cell, finer than the draft still
    // shown in the finder.
    EXPECT_EQ(path->Path->LonCells, 180);
    path->close();

    // A new page clears the results.
    finder->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(finder->ListBox1->count(), 0);
}

TEST_F(EclipseFinderTest, TheAllPageInTimeOrderABreakAndTheRefusedClosing)
{
    finder->SpinEditDT->setValue(1);
    finder->PageControl1->setCurrentIndex(3);
    finder->SpeedButton1Click();
    ASSERT_GT(finder->Results.size(), 3u);
    // The kinds of event must be merged by time, not listed one kind after another. Equal moments
    // are allowed.
    for (std::size_t i = 1; i < finder->Results.size(); ++i)
        EXPECT_LE(finder->Results[i - 1].Moment, finder->Results[i].Moment);
    EXPECT_EQ(Lines(finder->ListBox1).front(), finder->Results.front().Text);
    bool solar = false, lunar = false, occultation = false;
    for (const TEclipseInfo& e : finder->Results) {
        // rfind with position 0 tests only the start of the text, so the word found later in a
        // line does not count.
        solar = solar || e.Text.rfind("Solar", 0) == 0;
        lunar = lunar || e.Text.rfind("Lunar", 0) == 0;
        occultation = occultation || e.Text.rfind("Moon covers", 0) == 0;
    }
    EXPECT_TRUE(solar && lunar && occultation);

    // A break during the search keeps what was found; closing meanwhile is refused.
    finder->PageControl1->setCurrentIndex(0);
    finder->SpinEditDT->setValue(50);
    bool refused = false;
    // Fires once the search lets events through, while it is still running. If the search never
    // did so, the function would run too late and refused would still be false at the check below.
    QTimer::singleShot(0, finder.get(), [&] {
        finder->close();
        refused = finder->isVisible() && finder->Busy;
        EXPECT_TRUE(finder->SpeedButton2->isEnabled());
        finder->SpeedButton2->click();
    });
    finder->SpeedButton1Click();
    EXPECT_TRUE(refused);
    // Shows that the break really cut the search short instead of arriving after its end.
    EXPECT_LT(finder->Results.size(), 10u); // far from fifty years of eclipses
    EXPECT_EQ(static_cast<std::size_t>(finder->ListBox1->count()), finder->Results.size());
    EXPECT_FALSE(finder->Busy);
    // The same call that was refused during the search must succeed now that Busy is false.
    finder->close();
    EXPECT_FALSE(finder->isVisible());
}

TEST_F(EclipseFinderTest, TheReportWritesOnePictureBlockPerEvent)
{
    finder->SpinEditDT->setValue(1);
    finder->SpeedButton1Click();
    ASSERT_FALSE(finder->Results.empty());
    // One event only.
    finder->Results.resize(1);
    testsupport::ScratchFolder dir;
    fs::create_directory(dir / "Reports");
    platform::DialogScript script;
    script.AnswerFile(platform::DialogKind::SaveFile, (dir / "Reports" / "Eclipses.HTML").string());
    finder->SpeedButton3->click();
    EXPECT_TRUE(script.Failures().empty());
    // The typed "Eclipses.HTML" becomes "eclipses.htm": the name is put in small letters and the
    // extension replaced.
    const fs::path report = dir / "Reports" / "eclipses.htm"; // the folder keeps its case
    ASSERT_TRUE(fs::exists(report));
    const auto lines = testsupport::ReadLines(report);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.front(), "<html><body>");
    EXPECT_NE(lines[1].find("Eclipse Report<br>Min coverage=15%"), std::string::npos);
    EXPECT_EQ(lines.back(), "</body></html>");
    // The picture is named after the event's text, which has blanks, dots and percent signs that
    // must not reach the file name.
    const std::string stem = ReportFileName(finder->Results[0].Text);
    EXPECT_EQ(stem.find_first_of(" %."), std::string::npos);
    // The picture is named without a folder, so the page finds it beside itself wherever both are
    // moved.
    EXPECT_NE(lines[3].find("src=\"" + stem + ".jpg\""), std::string::npos);
    // The size shows that a real picture was written and not just an empty file.
    EXPECT_GT(testsupport::ReadBytes(dir / "Reports" / (stem + ".jpg")).size(), 1000u);
    EXPECT_FALSE(finder->ProgressBar1->isVisibleTo(finder.get()));

    // Cancel in the progress window ends the report after the current event; the closing line stays.
    finder->Results.assign(3, finder->Results.front());
    script.AnswerFile(platform::DialogKind::SaveFile, (dir / "Reports" / "cancelled").string());
    // Set before the click, because the report blocks until it ends and the progress window can
    // only be reached from within it.
    QTimer::singleShot(0, finder.get(), [] { TT_Progr().BitBtn1->click(); });
    finder->SpeedButton3->click();
    const auto cancelled = testsupport::ReadLines(dir / "Reports" / "cancelled.htm");
    ASSERT_EQ(cancelled.size(), 5u);
    EXPECT_EQ(cancelled.back(), "</body></html>");

    // Without results nothing is asked.
    finder->ClearResults();
    finder->SpeedButton3->click();
}

TEST_F(EclipseFinderTest, TheMainCommandOpensTheFinderOnChart2AndMessage2150FillsTheBodies)
{
    // Must come before RunMainCommand, which can only find the command once it is installed.
    InstallChartDataServices();
    ChartRecords[2].Year = 1999;
    const auto before = platform::ApplicationForms().size();
    ASSERT_TRUE(RunMainCommand("EclipseFinder1Click"));
    const auto forms = platform::ApplicationForms();
    ASSERT_EQ(forms.size(), before + 1);
    auto* opened = dynamic_cast<TWEclipseFinder*>(forms.back());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->SpinEdit3->value(), 1999);
    EXPECT_EQ(opened->ChartRecord.Year, 1999);
    // Emptied first so that the 13 entries counted afterwards can only come from the message.
    opened->ComboBox2->clear();
    opened->Perform(platform::WM_ECLIPSE_BODIES, 0, 0);
    EXPECT_EQ(opened->ComboBox2->count(), 13);
    opened->close();
}

} // namespace
namespace {

// Cells at -180 and +180 are painted at the map's borders; the sea elsewhere on their row.
TEST(EclipseMapPicture, BorderCellsReachTheEdges)
{
    testsupport::Application();
    qv::TMapFile map; // no land: the sea alone
    qv::TEclipsePath path(0, 5, 7, 0, qv::SolarEclipse);
    // The grids hold one more point than there are cells in each direction, as both ends are
    // included.
    const std::size_t cells = static_cast<std::size_t>(path.LonCells + 1) * (path.LatCells + 1);
    path.MaxGrid.assign(cells, 0);
    path.CentralGrid.assign(cells, 0);
    path.TimeGrid.assign(cells, 1e10);
    path.MaxGrid[path.Index(0, 18)] = 250;
    path.MaxGrid[path.Index(path.LonCells - 1, 18)] = 250;
    // 722 by 362 gives about two pixels a degree. Columns 1 and 720, tested below, lie one pixel
    // inside the borders.
    QImage image(722, 362, QImage::Format_RGB32);
    qv::PaintEclipseMap(image, map, &path, nullptr);
    const int y = qv::MapY({0, 0, 722, 362}, map.Full, path.CellLatitude(18));
    // The middle of the same row has no coverage, so it supplies the colour of the sea to compare
    // with.
    const QRgb sea = image.pixel(361, y);
    EXPECT_NE(image.pixel(1, y), sea);
    EXPECT_NE(image.pixel(720, y), sea);
    // Twenty pixels higher is about ten degrees away: the painted cell must not spread up the
    // border.
    EXPECT_EQ(image.pixel(1, y - 20), sea);
}

// Without the map and the towns file the finder still opens, and says which file it misses.
TEST(EclipseFinderFiles, MissingMapFilesAreNamed)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    platform::DialogScript script;
    // Answers are used in order, so the map's message must come before the towns'. Both are queued
    // before the window is created, since it may show them at any point while opening.
    script.AnswerMessage(platform::mrOk, "World.map: the map shows the sea without land.");
    script.AnswerMessage(platform::mrOk, "AtlasT.twn: the map shows no towns.");
    qv::TWEclipseFinder finder;
    finder.show();
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(script.Seen().size(), 2u);
    // The message has to give the full path, so that the user can see which folder was searched.
    EXPECT_NE(script.Seen()[0].text.find((home.Folder() / "World.map").string()), std::string::npos);
    EXPECT_TRUE(finder.Map.Polygons.empty());
    EXPECT_TRUE(finder.Towns.empty());
    finder.close();
}

// A preview narrower than 55 sample labels draws the towns' marks only; a wide one their names too.
TEST(EclipseMapPicture, NarrowPreviewsDrawTownMarksOnly)
{
    testsupport::Application();
    qv::TMapFile map;
    const std::vector<qv::TTown> towns{qv::TownFromLine("Moscow 55N45 37E35 CAP")};
    // Counts the pixels that differ from the sea in a box 56 wide and 22 high beside the mark. It
    // starts 4 pixels to the right so that the mark itself is not counted. Moscow at 37E35 falls
    // near x = 363 of 600 and 2418 of 4000, so the box fits in both pictures.
    const auto inkRightOfMark = [&](int width) {
        QImage image(width, width / 2, QImage::Format_RGB32);
        qv::PaintEclipseMap(image, map, nullptr, &towns);
        const qv::TRect r{0, 0, image.width(), image.height()};
        const int x = qv::MapX(r, map.Full, towns[0].Longitude), y = qv::MapY(r, map.Full, towns[0].Latitude);
        // With no land and no path the corner is sure to be sea.
        const QRgb sea = image.pixel(1, 1);
        int ink = 0;
        for (int yy = y - 2; yy < y + 20; ++yy)
            for (int xx = x + 4; xx < x + 60 && xx < image.width(); ++xx)
                if (image.pixel(xx, yy) != sea) ++ink;
        return ink;
    };
    EXPECT_EQ(inkRightOfMark(600), 0);
    // More than 10 pixels are required so that a stray dot does not pass for a name.
    EXPECT_GT(inkRightOfMark(4000), 10);
}

} // namespace
