// The main window's "Portfolio" page: a run over a committed portfolio of daily fixtures, the view
// helpers, the data list, the Maker and Options windows, and message 1402.
#include "app/lbc/predictor_profile.hpp"
#include "app/nntarget/nn_target.hpp"
#include "app/portfolio/portfolio_run.hpp"
#include "app/scripts/script_commands.hpp"
#include "app/style/style_files.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/main_window_fixture.hpp"
#include "app/ui/portfolio/portfolio_windows.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "eventcalc/portfolio/portfolio.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"
#include "prices/files/text_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/source_dir.hpp"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The path starts at the source directory compiled into the test, so the data is found whatever
// the working directory is.
std::string Fixture(const char* Name)
{
    return std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures/" + Name;
}

std::string Entry(const std::string& File)
{
    return File + "*" + fs::path(File).parent_path().string() + "*0";
}

// Price files do not come through the real manager here: a test queues paths in files_, and each
// load the main window asks for takes the next one. Commands run on the shown form while
// DialogScript answers the dialogs they open. The tests also write to program-wide settings, so
// whatever has no guard below is put back in the destructor or in the test body.
class PortfolioCommandsTest : public mainwindowtest::MainWindowFixture
{
protected:
    PortfolioCommandsTest()
    {
        // The Open File manager loads the files asked for in turn; a file that is not there loads
        // nothing.
        qv::SetOpenPriceFileRunners(
            [this](const std::string&, qv::TCalcRange& Range, qv::TTime_Set& Series,
                   const qv::TOpenPriceFileOptions&) {
                // With nothing queued the load fails, so a load the test did not plan for cannot
                // quietly reuse an earlier file.
                if (files_.empty()) return false;
                const std::string file = files_.front();
                // The path leaves the queue before it is checked, so a missing file uses up its
                // turn and the next security still gets its own file.
                files_.pop_front();
                if (!fs::exists(file)) return false;
                // The loader returns 0 for success; every other result counts as a failed load.
                if (qv::LoadFromTextFile(Series, file, nullptr, false, -1, 3, 5, false, nullptr) != 0)
                    return false;
                // The bar length and the range below both use the daily row, so files queued for
                // this runner have to hold daily bars.
                Series.BarPeriod = qv::StandardBarPeriodLength(qv::DailyBarPeriodRow);
                // BarsAhead is read at each load, so the forecast range follows the run options in
                // force at that moment.
                Range =
                    qv::ComputeCalcRange(Series, qv::DailyBarPeriodRow, qv::PortfolioRunOptions.BarsAhead);
                return true;
            },
            nullptr);
        // The tests write scripts, styles, definitions and reports into these folders, so they are
        // made before any test body starts.
        fs::create_directories(qv::ProgramPath(qv::ProgramFolder("Solutions")));
        fs::create_directories(qv::ProgramPath(qv::ProgramFolder("Portfolio_Data")));
        fs::create_directories(qv::ProgramPath(qv::ProgramFolder("Portfolio_Reports")));
    }
    ~PortfolioCommandsTest() override
    {
        // The runner captures this fixture, so it has to be taken out before the object is gone.
        qv::SetOpenPriceFileRunners(nullptr, nullptr);
        // The neural-net test installs an opener that refers to its own local window. Clearing it
        // here keeps it from reaching the next test, even when an assertion ends that test early.
        qv::NeuralNetTargetWindowOpener = nullptr;
    }
    // The name is joined straight onto the folder's text; no separator is added here.
    static fs::path Solutions(const char* Name)
    {
        return qv::ProgramPath(qv::ProgramFolder("Solutions") + Name);
    }

    // The front is the next file to load. The runner ignores the name it is asked for, so the
    // order here must match the order of the loads.
    std::deque<std::string> files_;
    testsupport::SettingGuard<std::vector<std::string>> portfolio_{qv::ProgramPortfolio.Items};
    testsupport::SettingGuard<qv::TPortfolioOutputStruct> options_{qv::PortfolioRunOptions};
};

// The middle security's file does not exist, which shows that a failed load costs one line in the
// report and that the run goes on to the next security.
TEST_F(PortfolioCommandsTest, ARunOverTwoDailyFixturesWritesTheReportAndThePictures)
{
    qv::TForm1& form = Shown();
    // Both script lines leave a trace in the results: the header text becomes report[3], and
    // USE_VERIFY goes with the check below that the LBC lies before the last bar.
    testsupport::WriteBytes(Solutions("keywords.qvs"), "html_header@Daily forecast@\r\nUSE_VERIFY\r\n");
    const std::string definitions = qv::ProgramPath(qv::ProgramFolder("Portfolio_Data") + "two.qv_portfolio");
    const std::string missing = Fixture("no_such_file.txt");
    // The arguments are the entry, the name, the header, the target, the style and the script, the
    // same fields the Maker test reads back by name.
    qv::SavePortfolioDefinitions(
        {qv::TPortfolioOneSecurity(Entry(Fixture("daily_2023.txt")), "First", "", qv::DefaultRpoDescriptor,
                                   "", "keywords.qvs"),
         qv::TPortfolioOneSecurity(Entry(missing), "Gone", "", qv::DefaultRpoDescriptor, "", "keywords.qvs"),
         qv::TPortfolioOneSecurity(Entry(Fixture("daily_2023.txt")), "Second", "note",
                                   qv::DefaultRpoDescriptor, "", "keywords.qvs")},
        definitions);
    // One path per security, in the order of the definitions and with the missing one included,
    // because each load takes one from the queue.
    files_ = {Fixture("daily_2023.txt"), missing, Fixture("daily_2023.txt")};
    const fs::path reports = qv::ProgramPath(qv::ProgramFolder("Portfolio_Reports"));
    // The name has two dots on purpose: the pictures take only the text before the first one, so
    // "my.report.htm" goes with "my1.jpg" and "my2.jpg".
    qv::PortfolioRunOptions.ReportFile = (reports / "my.report.htm").string();

    platform::DialogScript dialogs;
    dialogs.AnswerFile(platform::DialogKind::OpenFile, definitions);
    ASSERT_TRUE(form.RunCommand("BitBtnPorfolioNew"));
    // No answer left over proves that the command did ask for the definitions file.
    EXPECT_EQ(dialogs.Remaining(), 0u);

    const std::vector<std::string> report = testsupport::ReadLines((reports / "my.report.htm"));
    // Two opening lines, five for each security that ran, one for the skipped one and one closing
    // line make 14. The check is fatal because indexes up to 13 are read below.
    ASSERT_EQ(report.size(), 2u + 5 + 1 + 5 + 1);
    EXPECT_EQ(report[0], "<html><body>");
    EXPECT_EQ(report[1].rfind("<p align=\"center\"><b><span style=\"background-color: #FFFF00\"><font "
                              "color=\"#FF0000\" size=\"4\">Update: ",
                              0),
              0u);
    // This refers to the live series, which still holds the last file loaded. First and Second use
    // the same file, so one forecast text serves for both.
    const qv::TTime_Set& history = form.Session.FindDynamic->TimeSet;
    const std::string forecast =
        history.DateTimeTextFull(1, false, true, false, true, form.Session.LbcProfile->GetLBC()) + " - " +
        history.DateTimeTextFull(1, false, true, false, true, form.Session.FindDynamic->TMax);
    EXPECT_EQ(report[2], "<p align=\"center\"></b>Instrument: <b>First<br></b>Forecast: <b>" + forecast);
    EXPECT_EQ(report[3], "<br>Daily forecast");
    EXPECT_EQ(report[4], "</p>");
    EXPECT_EQ(report[5], "<p align=\"center\"><img border=\"0\" src=\"my1.jpg\"></p>");
    EXPECT_EQ(report[6], "<br><br>");
    // The skipped security gets no picture and uses up no picture number, which is why the third
    // entry's picture below is "my2.jpg" and not "my3.jpg".
    EXPECT_EQ(report[7],
              "<p align=\"center\">Instrument: <b>Gone</b><br>Skipped: the price history could not "
              "be loaded (" +
                  missing + ")</p><br><br>");
    // A header that is not empty follows the name with two breaks after it; First has an empty one
    // and goes straight to the forecast.
    EXPECT_EQ(report[8],
              "<p align=\"center\"></b>Instrument: <b>Second<br>note<br><br></b>Forecast: <b>" + forecast);
    EXPECT_EQ(report[11], "<p align=\"center\"><img border=\"0\" src=\"my2.jpg\"></p>");
    EXPECT_NE(report[13].find("Report created"), std::string::npos);

    for (const char* name : {"my1.jpg", "my2.jpg"}) {
        // An image that cannot be read has width 0, so the size checks also prove that each file
        // was written as a real JPEG.
        const QImage picture(QString::fromStdString((reports / name).string()), "JPG");
        EXPECT_EQ(picture.width(), 601) << name;
        EXPECT_EQ(picture.height(), 351) << name;
    }
    // The last security stays loaded, 125 grid bars in view; the verifying LBC is before the last bar.
    EXPECT_EQ(form.Session.View.ViewLastIdx, qv::GlobalBarCount);
    // The first index lies 125 below the last: on a grid of 400 points the view would run from 275
    // to 400.
    EXPECT_EQ(form.Session.View.ViewFirstIdx, qv::GlobalBarCount - 125);
    EXPECT_LT(form.Session.LbcProfile->GetLBC(), history.LastTime);
    // Opening a history only sizes the table and leaves this flag false, so a true value here
    // comes from the run itself.
    EXPECT_TRUE(form.Session.FindDynamic->TableComputed);
    // The target went to "Target.out".
    EXPECT_TRUE(fs::exists(qv::ProgramPath(qv::ScenarioTargetFile())));
}

// A script command registered by the test acts as a probe: it notes the style in force at the
// moment the item's script runs, which cannot be seen once the run is over.
TEST_F(PortfolioCommandsTest, TheRunCallsTheScenarioRunnerAndPutsTheStyleBack)
{
    qv::TForm1& form = Shown();
    // The second field names the command to call and the third, "x", reaches it as C.Argument.
    testsupport::WriteBytes(Solutions("a.qv"), "RunMacro@PORTFOLIO_TEST@x@Testing\r\n");
    qv::T_QV_All_Options loaded = qv::DefaultAnalysisStyle();
    // The name is stored in the style file, so finding it in the probe's notes shows that the
    // item's style was loaded from there.
    loaded.Name = "Loaded style";
    ASSERT_TRUE(qv::SaveStyleFile(loaded, Solutions("s.QVO").string()));
    qv::CurrentAnalysisStyle.Name = "Before the run";
    std::vector<std::string> styles;
    qv::RegisterScriptCommand("PORTFOLIO_TEST", [&](const qv::ScriptCommand& C, qv::ScriptRunContext& Run) {
        styles.push_back(qv::CurrentAnalysisStyle.Name + " " + C.Argument);
        // The ampersand is there to test escaping: the report has to show it as "&amp;".
        Run.BestModelText = "NN & Spectrum";
    });
    const std::string definitions = qv::ProgramPath(qv::ProgramFolder("Portfolio_Data") + "one.qv_portfolio");
    qv::SavePortfolioDefinitions({qv::TPortfolioOneSecurity(Entry(Fixture("daily_2023.txt")), "One", "",
                                                            qv::DefaultRpoDescriptor, "s.QVO", "a.qv")},
                                 definitions);
    files_ = {Fixture("daily_2023.txt")};
    platform::DialogScript dialogs;
    dialogs.AnswerFile(platform::DialogKind::OpenFile, definitions);
    form.BitBtnPorfolioNew();
    // The command captures the local list by reference, so it is removed before the list goes out
    // of scope.
    qv::RegisterScriptCommand("PORTFOLIO_TEST", nullptr);

    // The item's style was in force while its script ran, and the style before the run came back.
    EXPECT_EQ(styles, (std::vector<std::string>{"Loaded style x"}));
    EXPECT_EQ(qv::CurrentAnalysisStyle.Name, "Before the run");
    const std::vector<std::string> report =
        testsupport::ReadLines((qv::ProgramPath(qv::PortfolioRunOptions.ReportFile)));
    // Fatal, so that report[3] is not read from a report that came out too short.
    ASSERT_GE(report.size(), 8u);
    EXPECT_EQ(report[3], "<br></b>The Best Model: <b>NN &amp; Spectrum");
    // The current style has no guard in the fixture, so the default is put back by hand for the
    // tests that follow.
    qv::CurrentAnalysisStyle = qv::DefaultAnalysisStyle();
    // A cancelled dialog runs nothing.
    dialogs.AnswerFile(platform::DialogKind::OpenFile, std::nullopt);
    form.BitBtnPorfolioNew();
}

TEST_F(PortfolioCommandsTest, TheViewHelpersStayOnTheGrid)
{
    qv::TForm1& form = Shown();
    files_ = {Fixture("daily_2023.txt")};
    // The view limits checked below depend on the grid, so a history has to be loaded first.
    ASSERT_TRUE(form.LoadPortfolioPriceHistory(Entry(Fixture("daily_2023.txt"))));
    const int n = qv::GlobalBarCount;
    const qv::TFindDynamic& f = *form.Session.FindDynamic;
    // Asking for more bars than the grid has stops at its first point, and the view's start is
    // then exactly TMin.
    form.ViewLastBars(100000);
    EXPECT_EQ(form.Session.View.ViewFirstIdx, 1);
    EXPECT_EQ(form.Session.View.ViewTMin, f.TMin);
    form.ViewLastBars(10);
    EXPECT_EQ(form.Session.View.ViewFirstIdx, n - 10);
    // Grid points are evenly spaced and counted from 1, so point i lies (i - 1) / (n - 1) of the
    // way along. With i = n - 10 that gives (n - 11) / (n - 1).
    EXPECT_NEAR(form.Session.View.ViewTMin, f.TMin + (f.TMax - f.TMin) * (n - 11) / (n - 1), 1e-12);
    EXPECT_EQ(form.Session.View.ViewTMax, f.TMax);

    // The middle of the history leaves room on both sides, so the first case is not cut off at
    // either end.
    form.Session.LbcProfile->SetLBCAtPercent(50);
    const int l = form.Session.LbcProfile->CalcLBCIndex();
    // Each end is limited to 1..n separately. In the last case a count of -100000 before the LBC
    // puts the start far past the grid, so both ends meet at n.
    const struct
    {
        int before, after, first, last;
    } cases[] = {
        {10, 20, l - 10, l + 20}, {100000, 5, 1, l + 5}, {3, 100000, l - 3, n}, {-100000, 100000, n, n}};
    for (const auto& c : cases) {
        form.ViewBarsAroundLBC(c.before, c.after);
        EXPECT_EQ(form.Session.View.ViewFirstIdx, c.first) << c.before;
        EXPECT_EQ(form.Session.View.ViewLastIdx, c.last) << c.after;
    }
    // A failed load keeps the history and says so.
    files_ = {Fixture("none.txt")};
    EXPECT_FALSE(form.LoadPortfolioPriceHistory(Entry(Fixture("none.txt"))));
    EXPECT_EQ(qv::GlobalBarCount, n);
}

// Only the list box shortens an entry; the stored and saved entries keep all their fields.
TEST_F(PortfolioCommandsTest, TheDataListShowsFileNamesAndOpensAndSavesLists)
{
    qv::TForm1& form = Shown();
    // One path uses slashes, one backslashes and one entry has no folder, so the file name must be
    // found with either separator on any platform.
    qv::ProgramPortfolio.Items = {"/data/ibm.txt*/data*0", "C:\\quotes\\msft.txt*C:\\quotes*0", "SPX*/ms*2"};
    form.RefreshPortfolioDataList();
    ASSERT_EQ(form.ListBox1->count(), 3);
    EXPECT_EQ(form.ListBox1->item(0)->text(), "ibm.txt");
    EXPECT_EQ(form.ListBox1->item(1)->text(), "msft.txt");
    EXPECT_EQ(form.ListBox1->item(2)->text(), "SPX");

    // The name is given without an extension, and the save adds ".pdl".
    const std::string saved = qv::ProgramPath(qv::ProgramFolder("Portfolio_Data") + "list").string();
    platform::DialogScript dialogs;
    dialogs.AnswerFile(platform::DialogKind::SaveFile, saved);
    form.BitBtn10Click();
    EXPECT_EQ(testsupport::ReadBytes(saved + ".pdl"),
              "/data/ibm.txt*/data*0\r\nC:\\quotes\\msft.txt*C:\\quotes*0\r\nSPX*/ms*2\r\n");
    testsupport::WriteBytes(saved + "2.pdl", "a.txt*/x*0\r\n");
    dialogs.AnswerFile(platform::DialogKind::OpenFile, saved + "2.pdl");
    form.BitBtn11Click();
    // The opened list replaces the three earlier entries and is not appended to them.
    EXPECT_EQ(qv::ProgramPortfolio.Items, (std::vector<std::string>{"a.txt*/x*0"}));
    // Cancelled: the list box is still refilled from the list.
    form.ListBox1->clear();
    dialogs.AnswerFile(platform::DialogKind::OpenFile, std::nullopt);
    form.BitBtn11Click();
    EXPECT_EQ(form.ListBox1->count(), 1);
}

// Values other than the two edited here must survive the OK button, so the test changes some of
// them first and compares them afterwards.
TEST_F(PortfolioCommandsTest, TheOptionsWindowChangesOnlyTheReportFileAndBarsAhead)
{
    qv::TForm1& form = Shown();
    qv::PortfolioRunOptions.PictureWidth = 800;
    qv::PortfolioRunOptions.JpegQuality = 75;
    // This is a copy, so it keeps the old values while the window changes the live options.
    const qv::TPortfolioOutputStruct before = qv::PortfolioRunOptions;
    platform::DialogScript dialogs;
    dialogs.AnswerModal([](QWidget& w) {
        // The cast to a reference throws if some other window was opened, so the test cannot pass
        // on the wrong one.
        auto& window = dynamic_cast<qv::TWWPortfolio_Options&>(w);
        window.SpinEdit1->setValue(250);
        return platform::mrCancel;
    });
    form.BitBtn2Click();
    EXPECT_EQ(qv::PortfolioRunOptions.BarsAhead, before.BarsAhead);

    const std::string chosen = qv::ProgramPath(qv::ProgramFolder("Portfolio_Reports") + "weekly").string();
    dialogs.AnswerModal([&](QWidget& w) {
        auto& window = dynamic_cast<qv::TWWPortfolio_Options&>(w);
        EXPECT_EQ(window.Panel1->text().toStdString(), before.ReportFile);
        window.SpinEdit1->setValue(2); // below the field's range
        // The file answer is queued before the click, because the click opens the save dialog
        // while this window is still up.
        dialogs.AnswerFile(platform::DialogKind::SaveFile, chosen);
        window.SpeedButton1->click();
        return platform::mrOk;
    });
    form.BitBtn2Click();
    const qv::TPortfolioOutputStruct& after = qv::PortfolioRunOptions;
    EXPECT_EQ(after.ReportFile, chosen + ".htm");
    // A spin box moves a value outside its range to the nearest limit, so the 2 set above became
    // 5.
    EXPECT_EQ(after.BarsAhead, 5);
    EXPECT_EQ(after.ForecastMode, before.ForecastMode);
    EXPECT_EQ(after.PictureWidth, 800);
    EXPECT_EQ(after.PictureHeight, before.PictureHeight);
    EXPECT_EQ(after.JpegQuality, 75);
}

// Follows the Maker from filling its lists to saving and reopening: the timer routine decides
// whether the add button may be used, and each click then changes Items and the content list
// together.
TEST_F(PortfolioCommandsTest, TheMakerListsFilesAndAddsOneItemPerTickedSecurity)
{
    qv::TForm1& form = Shown();
    qv::ProgramPortfolio.Items = {"/d/a.txt*/d*0", "/d/b.txt*/d*0", "/d/c.txt*/d*0"};
    testsupport::WriteBytes(Solutions("one.qv"), "");
    // Upper and lower case extensions both count. The list puts the .qvs files ahead of the .qv
    // file, and "Two" ahead of "three", which an order blind to case would reverse.
    testsupport::WriteBytes(Solutions("Two.QVS"), "");
    testsupport::WriteBytes(Solutions("three.qvs"), "");
    // The style's shown name is the first line up to the control character, followed by the file
    // name in brackets.
    testsupport::WriteBytes(Solutions("named.qvo"), "My style\x02...\r\n");
    // With an empty first line the style is listed by its file name alone; the second line is not
    // used instead.
    testsupport::WriteBytes(Solutions("plain.QVO"), "\r\nsecond line\r\n");
    testsupport::WriteBytes(Solutions("other.txt"), "");

    qv::TWWPortfolio_Maker maker(&form, form.Session.FindDynamic.get(), form.Session.LbcProfile.get());
    maker.show();
    ASSERT_EQ(maker.ListBoxScripts->count(), 3);
    EXPECT_EQ(maker.ListBoxScripts->item(0)->text(), "Two.QVS");
    EXPECT_EQ(maker.ListBoxScripts->item(1)->text(), "three.qvs");
    EXPECT_EQ(maker.ListBoxScripts->item(2)->text(), "one.qv");
    ASSERT_EQ(maker.ListBoxStyles->count(), 2);
    EXPECT_EQ(maker.ListBoxStyles->item(0)->text(), "My style (named.qvo)");
    EXPECT_EQ(maker.ListBoxStyles->item(1)->text(), "plain.QVO");

    // The timer routine is called directly, so the button's state is brought up to date without
    // waiting for a tick.
    maker.Timer1Timer();
    EXPECT_FALSE(maker.SpeedButton1->isEnabled()); // nothing ticked
    maker.CheckListBox1->item(0)->setCheckState(Qt::Checked);
    maker.CheckListBox1->item(2)->setCheckState(Qt::Checked);
    // Row -1 takes the selection away, so the ticks alone are put to the test.
    maker.ListBoxStyles->setCurrentRow(-1);
    maker.Timer1Timer();
    EXPECT_FALSE(maker.SpeedButton1->isEnabled()); // no style chosen
    maker.ListBoxStyles->setCurrentRow(1);
    maker.Timer1Timer();
    // Fatal, because clicking a disabled button does nothing and the checks on Items would then
    // fail for a misleading reason.
    ASSERT_TRUE(maker.SpeedButton1->isEnabled());

    maker.EditName->setText("Name");
    maker.EditComment->setText("Comment");
    maker.SpeedButton1->click();
    ASSERT_EQ(maker.Items.size(), 2u);
    EXPECT_EQ(maker.Items[0].Security, "/d/a.txt*/d*0");
    EXPECT_EQ(maker.Items[1].Security, "/d/c.txt*/d*0");
    for (const qv::TPortfolioOneSecurity& item : maker.Items) {
        // The test never picks a script, so this is the first row, which the window had already
        // chosen.
        EXPECT_EQ(item.Script, "Two.QVS");
        EXPECT_EQ(item.Style, "plain.QVO");
        EXPECT_EQ(item.Name, "Name");
        EXPECT_EQ(item.Header, "Comment");
        EXPECT_EQ(item.Target, maker.Items[0].Target);
    }
    ASSERT_EQ(maker.ListBoxContent->count(), 2);
    EXPECT_EQ(maker.ListBoxContent->item(1)->text().toStdString(), maker.Items[1].GetText());

    // Saved and opened again; Delete takes the chosen line, Clear the rest.
    const std::string file = qv::ProgramPath(qv::ProgramFolder("Portfolio_Data") + "made").string();
    platform::DialogScript dialogs;
    dialogs.AnswerFile(platform::DialogKind::SaveFile, file);
    maker.BitBtnSave->click();
    maker.ListBoxContent->setCurrentRow(0);
    // Deleting row 0 must take the matching entry out of Items as well, which leaves the one for
    // c.txt.
    maker.BitBtnDelete->click();
    ASSERT_EQ(maker.Items.size(), 1u);
    EXPECT_EQ(maker.Items[0].Security, "/d/c.txt*/d*0");
    maker.BitBtnClear->click();
    EXPECT_TRUE(maker.Items.empty());
    dialogs.AnswerFile(platform::DialogKind::OpenFile, file + ".qv_portfolio");
    maker.BitBtnOpen->click();
    // Two items come back because the file was saved before the deletion.
    EXPECT_EQ(maker.Items.size(), 2u);
    EXPECT_EQ(maker.ListBoxContent->count(), 2);
}

// Stands in for the neural-net window so that no training takes place: it keeps the number of
// steps asked for and the ShowNN switch, and ignores the other settings.
class FakeNNWindow : public qv::TNeuralNetTargetWindow
{
public:
    // The latest request replaces the one before, so a test can read it after each message.
    int Steps = 0;
    void ClearInputs() override {}
    void SetTitle(const std::string&) override {}
    void SetShowNN(bool On) override { nn_ = On; }
    void SetShowBB(bool) override {}
    bool ShowNN() const override { return nn_; }
    void SetRegimeKind(std::uint8_t) override {}
    void SetRegimeFactor(double) override {}
    void SetRegimeBars(int) override {}
    void SetHiddenNeurons(int) override {}
    void SetTargetOutput(const qv::TNNOutputDefinition&) override {}
    void RunTraining(int S) override { Steps = S; }
    // A caller that asks is told that the net is untrained, even after RunTraining.
    bool Trained() const override { return false; }
    void AstroBox() override {}
    void MainWindow() override {}
    void HideResultsPanel() override {}

private:
    bool nn_ = false;
};

TEST_F(PortfolioCommandsTest, MessageNNForTargetTrainsForTheLoadedHistory)
{
    qv::TForm1& form = Shown();
    files_ = {Fixture("daily_2023.txt")};
    ASSERT_TRUE(form.LoadPortfolioPriceHistory(Entry(Fixture("daily_2023.txt"))));
    // Without a neural-net window the message does nothing.
    form.Perform(platform::WM_NN_FOR_TARGET, 1, 0);
    FakeNNWindow window;
    qv::NeuralNetTargetWindowOpener = [&]() -> qv::TNeuralNetTargetWindow* { return &window; };
    form.Perform(platform::WM_NN_FOR_TARGET, 1, 0);
    EXPECT_EQ(window.Steps, 15000);
    // The two messages differ in which byte of the wParam is set: 1 in the low byte asks for 15000
    // steps, while 0x0100 leaves that byte zero and asks for 12000.
    form.Perform(platform::WM_NN_FOR_TARGET, 0x0100, 0);
    EXPECT_EQ(window.Steps, 12000);
}

} // namespace
