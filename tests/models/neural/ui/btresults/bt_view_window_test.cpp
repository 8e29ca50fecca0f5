// "BackTesting Result" offscreen: what it shows on a scenario, its results files and its reports.
#include "../../btresults/bt_results_fixture.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_records.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "models/neural/btresults/bt_reports.hpp"
#include "models/neural/ui/btresults/bt_paint_box.hpp"
#include "models/neural/ui/btresults/bt_view_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <filesystem>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Two models, two outputs, a correlation and a direction criterion over steps 0..4; model 1 is best
// on output 1's direction.
std::unique_ptr<btrtest::Scenario> Filled()
{
    // The final 4 is the last step, not the number of steps: the loop below fills five, 0 to 4.
    auto s = std::make_unique<btrtest::Scenario>(std::vector<std::string>{"a.nn3", "b.nn3"},
                                                 std::vector<std::string>{"One", "Two"},
                                                 std::vector<int>{btCorrelation, btDirection}, 4);
    for (int l = 0; l <= 4; ++l) {
        // The first value rises from -0.1 at step 0 to 0.3 at step 4, so the steps can be told
        // apart in the tables.
        s->Set(0, 0, 0, l, 0, 0.1 * l - 0.1, 0.05);
        // A constant 1 at every step makes this the best combination, which the first test expects
        // to find selected.
        s->Set(1, 1, 0, l, 1, 1);
        // Alternates -1, 1, -1, 1, -1, which keeps this entry well behind the constant 1 above.
        s->Set(0, 0, 1, l, 1, l % 2 ? 1 : -1);
        s->Info.SpareValues(0, 0, 0, l, 0) = {100.0 + l, 1e10};
    }
    // Scoring comes last because it has to see the complete values. The tests compare the window
    // with the best output and criterion held in Info.
    s->Score();
    return s;
}

class BTViewTest : public ::testing::Test
{
protected:
    void SetUp() override { testsupport::Application(); }
    // Gives each test its own program folder. The viewer writes pages there and into "Reports" as
    // soon as it is shown, and leftovers from another test would upset the checks for existing
    // files.
    testsupport::OwnProgramFolder home;
    testsupport::SettingGuard<std::string> report{BackTestOptions().ReportName};
};

} // namespace

TEST_F(BTViewTest, ShowingBuildsTablesRankingAndSelectsTheBestCombination)
{
    auto s = Filled();
    // Spaces and brackets are dropped when file names are made: "my report (1)" becomes
    // "myreport1" in the paths below. The name is set before the window is built and shown.
    BackTestOptions().ReportName = "my report (1)";
    TWWQV_NN_BT_View w(&s->Info, nullptr);
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), "BackTesting Result");
    EXPECT_EQ(w.ComboBox1->count(), 2);
    EXPECT_EQ(w.ComboBox2->count(), 2);
    const TBTSelection sel = w.Selection();
    // The window must open on the best combination that scoring found, not on the first entries of
    // the lists.
    EXPECT_EQ(sel.Output, s->Info.OutputLBest);
    EXPECT_EQ(sel.Criterion, s->Info.CriteriaBest);
    EXPECT_EQ(w.DetailedGrid().ColCount, 3);
    EXPECT_EQ(w.DetailedGrid().RowCount, 10);
    EXPECT_FALSE(w.RankingLines().empty());
    EXPECT_TRUE(std::filesystem::exists(ProgramPath(ProgramFolder() + "bt$view.htm")));
    EXPECT_TRUE(std::filesystem::exists(ProgramPath(ProgramFolder("Reports") + "myreport1_results.htm")));
    EXPECT_NE(w.WebBrowser1->toHtml().indexOf(QStringLiteral("Models ranked by Chi Sq Criterion")), -1);
    EXPECT_EQ(w.Panel4->text().toStdString(),
              "See Statistic Report: " + ProgramFolder("Reports") + "myreport1_results.htm");
    // No run with pictures wrote the detailed report: it is not named. Once it exists it is.
    EXPECT_EQ(w.Panel3->text().toStdString(), "");
    testsupport::WriteBytes(ProgramPath(ProgramFolder("Reports") + "myreport1.htm"), "<html></html>");
    // The panel text is checked after closing and showing again, since showing is when the viewer
    // looks for the report file. Writing the file alone is not expected to change an open window.
    w.close();
    w.show();
    EXPECT_EQ(w.Panel3->text().toStdString(),
              "See Detailed Report: " + ProgramFolder("Reports") + "myreport1.htm");

    // The variance tab starts over every criterion, ticked, and all steps.
    EXPECT_EQ(w.CheckListBox1->Count(), 2);
    // The scenario has no step marked as not run, so the range covers 0 to 4. The drag test at the
    // end shows the range starting later.
    EXPECT_EQ(w.StepRange().First, 0);
    EXPECT_EQ(w.StepRange().Last, 4);
    EXPECT_EQ(w.PageControl2->currentIndex(), 0);

    // The selectors are hidden where they mean nothing.
    w.PageControl11->setCurrentIndex(5);
    EXPECT_FALSE(w.ComboBox2->isVisible());
    EXPECT_FALSE(w.ComboBox1->isVisible());
    w.PageControl11->setCurrentIndex(0);
    // isVisible() is true just when the window itself is on screen too, so these checks depend on
    // the window having been shown again.
    EXPECT_TRUE(w.ComboBox1->isVisible());
    EXPECT_TRUE(w.ComboBox2->isVisible());
}

TEST_F(BTViewTest, LinearOnlyScenarioSelectsTheLinearModel)
{
    auto s = Filled();
    // Changes the kind of every model before the viewer is built, so there is nothing left for the
    // first entry of ComboBox3 to show and the window must open on the second.
    for (TBT_Model_Info& m : s->Info.Models)
        m.ModelKind = 2;
    TWWQV_NN_BT_View w(&s->Info, nullptr);
    w.show();
    EXPECT_EQ(w.ComboBox3->currentIndex(), 1);
    EXPECT_EQ(w.DetailedGrid().Cell(0, 1), "");
}

TEST_F(BTViewTest, SavedResultsOpenInANewViewerWithTheSameTables)
{
    auto s = Filled();
    // The name expected on disk has the extension, while the save dialog below is answered without
    // it. Saving must therefore add ".bt_result" and also write a ".bt_dat" file beside it.
    const std::string file = (home.Folder() / "Reports" / "run1.bt_result").string();
    std::filesystem::create_directories(home.Folder() / "Reports");
    std::vector<std::string> ranking;
    TBTTable detailed;
    {
        TWWQV_NN_BT_View w(&s->Info, nullptr);
        w.show();
        // The tables are copied out before the block ends, because the first viewer is gone by the
        // time they are compared.
        ranking = w.RankingLines();
        detailed = w.DetailedGrid();
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, (home.Folder() / "Reports" / "run1").string());
        w.BitBtnWrite->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // Reading back makes no sense without both files, so the test stops here if one is missing.
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(std::filesystem::exists(home.Folder() / "Reports" / "run1.bt_dat"));

    // The second viewer loads into this object through a pointer, so it is declared first and
    // outlives the window.
    TBack_Testing_Info fresh;
    TWWQV_NN_BT_View v(&fresh, nullptr);
    v.show();
    // An empty grid before loading shows that the tables compared below come from the file and not
    // from the first scenario.
    EXPECT_EQ(v.DetailedGrid().ColCount, 0);
    platform::DialogScript script;
    script.AnswerFile(platform::DialogKind::OpenFile, file);
    v.BitBtnRead->click();
    EXPECT_EQ(v.windowTitle().toStdString(), "BT Results: " + file);
    EXPECT_EQ(v.RankingLines(), ranking);
    EXPECT_EQ(v.DetailedGrid().Cells, detailed.Cells);

    // A damaged companion is reported and the scenario stays as it was.
    testsupport::WriteBytes(home.Folder() / "Reports" / "run1.bt_dat", "short");
    // Answers are used in the order given: first the file to open, then the message about the
    // damaged companion.
    script.AnswerFile(platform::DialogKind::OpenFile, file).AnswerMessage(platform::mrOk);
    v.BitBtnRead->click();
    EXPECT_EQ(script.Remaining(), 0u);
    // Loading must not touch the scenario until the companion has been read successfully.
    // Otherwise the five bytes written above would leave it half replaced.
    EXPECT_EQ(fresh.ModelCount(), 2);
    EXPECT_EQ(v.DetailedGrid().Cells, detailed.Cells);
}

TEST_F(BTViewTest, FullReportAndExportsWriteTheirFiles)
{
    auto s = Filled();
    // Leaves the detailed part out of the full report, which is why its heading must be missing
    // from the page below.
    s->Info.CreateDetailed = 0;
    TWWQV_NN_BT_View w(&s->Info, nullptr);
    w.show();
    // Moves a selector away from 0 first. Without this the later check that the selectors end at 0
    // would prove less.
    w.ComboBox1->setCurrentIndex(1);
    const std::filesystem::path out = home.Folder() / "full";
    platform::DialogScript script;
    // The answer has no extension, yet the page is read from full.htm, so the export adds it. The
    // same script serves the later exports, with each answer queued just before its click.
    script.AnswerFile(platform::DialogKind::SaveFile, out.string());
    w.BitBtn1->click();
    const std::string page = testsupport::ReadBytes(home.Folder() / "full.htm");
    EXPECT_NE(page.find("Brief Report"), std::string::npos);
    EXPECT_EQ(page.find("Detailed Report<br>"), std::string::npos);
    EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(w.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(w.ComboBox3->currentIndex(), 0);

    // Here the extension is given and must not be doubled, while "forecast" below has none and
    // gets .txt. Both files hold five lines, as many as there are steps.
    script.AnswerFile(platform::DialogKind::SaveFile, (home.Folder() / "steps.txt").string());
    w.BitBtn4->click();
    EXPECT_EQ(testsupport::ReadLines(home.Folder() / "steps.txt").size(), 5u);
    script.AnswerFile(platform::DialogKind::SaveFile, (home.Folder() / "forecast").string());
    w.BitBtn5->click();
    EXPECT_EQ(testsupport::ReadLines(home.Folder() / "forecast.txt").size(), 5u);
    script.AnswerFile(platform::DialogKind::SaveFile, (home.Folder() / "outputs").string());
    w.SpeedButton1->click();
    EXPECT_NE(testsupport::ReadBytes(home.Folder() / "outputs.htm").find("<table"), std::string::npos);
    // The four file answers must all be used up, so an export that never asked for a name fails
    // here.
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(BTViewTest, StripDragSelectsTheSameStepsBothWays)
{
    auto s = Filled();
    s->Info.StepMoments[0] = 1e10; // step 0 did not run
    TWWQV_NN_BT_View w(&s->Info, nullptr);
    w.resize(900, 640);
    w.show();
    // The range skips the step that did not run and starts at 1, and so does the initial
    // selection.
    EXPECT_EQ(w.StepRange().First, 1);
    EXPECT_EQ(w.SelectedSteps(), std::make_pair(1, 4));
    w.PageControl11->setCurrentIndex(5);
    w.PageControl2->setCurrentIndex(2);
    // Repaints at once instead of waiting for the event loop, so the strip has been drawn on the
    // now visible page before the mouse calls arrive.
    w.PaintBox3->repaint();
    // Five pixels in from either edge. Dragging between these points is expected to reach the end
    // steps, 1 and 4.
    const int left = 5, right = w.PaintBox3->width() - 5;
    // The first drag runs from right to left with a move in between. The second runs forwards with
    // no move at all, so releasing the button must be enough to set the far end.
    w.PaintBox3MouseDown(right, 5);
    w.PaintBox3MouseMove(left, 5, true);
    w.PaintBox3MouseUp(left, 5);
    const auto backwards = w.SelectedSteps();
    w.PaintBox3MouseDown(left, 5);
    w.PaintBox3MouseUp(right, 5);
    EXPECT_EQ(w.SelectedSteps(), backwards);
    EXPECT_EQ(backwards, std::make_pair(1, 4));
    // The button moves the start of the selection from 1 to 2 and leaves the end at 4.
    w.SpinButton1Up->click();
    EXPECT_EQ(w.SelectedSteps(), std::make_pair(2, 4));
}
