// The main window's first showing, its closing with the question before anything is let go, the About
// window, the pause and the menu bound to the registered commands.
#include "app/mainchart/main_chart.hpp"
#include "app/session/analysis_session.hpp"
#include "app/startup/main_window_files.hpp"
#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/startup/work_areas.hpp"
#include "app/ui/about/about_window.hpp"
#include "app/ui/mainwindow/closing_window.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/main_window_fixture.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/registry/analysis_object_hooks.hpp"
#include "app/ui/registry/data_feed_hooks.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "core/chart/chart_records.hpp"
#include "core/positionformulas/position_formulas.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/lists/events_list.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/window_test_support.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A window that counts the data-released broadcasts.
class TListener : public platform::Form
{
public:
    // Counts only the broadcasts whose parameter is 1. The tests expect 0 after the answer "No"
    // and 2 after "Yes".
    int Released = 0;
    int CloseAll = 0;

protected:
    // Each message is tested against both counters, and a known message with another parameter is
    // not counted.
    void OnMessage(int message, platform::WParam wParam, platform::LParam) override
    {
        if (message == platform::WM_DATA_RELEASED && wParam == 1) ++Released;
        if (message == platform::WM_MODEL_WINDOWS && wParam == platform::MODEL_WINDOWS_CLOSE_ALL) ++CloseAll;
    }
};

// A model window that trains while its flag is set.
class TTrainingModel : public platform::Form
{
public:
    // Read through the Training function of the registered kind, which is how the main window
    // learns that a net is still at work.
    bool Training = true;
};

// Puts flags in place of the data feed: the start and stop hooks only switch feedRunning_, so no
// test here runs a real feed. The hooks are set in the constructor, before a test body calls
// Shown(), because the first showing already starts the feed.
class MainWindowTest : public mainwindowtest::MainWindowFixture
{
protected:
    MainWindowTest()
    {
        qv::ProgramDataFeedHooks().StartDataFeed = [this](qv::TAnalysisSession&) { feedRunning_ = true; };
        qv::ProgramDataFeedHooks().StopDataFeed = [this](qv::TAnalysisSession&) { feedRunning_ = false; };
    }

    bool feedRunning_ = false;
};

TEST_F(MainWindowTest, FirstShowingSetsTheCaptionTheGridAndShowsEveryPanelWithoutALayoutFile)
{
    qv::TForm1& form = Shown();
    EXPECT_EQ(form.windowTitle().toStdString(), qv::MainWindowCaption(qv::BarCapacity));
    // The capacity is written in thousands with one decimal: 250000 bars become "250.0K".
    EXPECT_EQ(qv::MainWindowCaption(250000),
              "Quorvane Pattern Recognition (Max=250.0K bars) " + qv::ProgramBuildText());
    // The splash window has to be gone once the main window is shown.
    EXPECT_TRUE(form.Splash.isNull());
    EXPECT_TRUE(feedRunning_);
    EXPECT_EQ(qv::ProgramSeries(), form.Session.FindDynamic.get());
    EXPECT_EQ(qv::GlobalBarCount, 300);
    // The new history begins at the moment of the event chart and ends 366 days later. The
    // tolerance of 1e-12 is about 3 milliseconds when 36525 days make one unit.
    const double t2 = qv::ChartRecords[qv::EventChartIndex].T;
    EXPECT_DOUBLE_EQ(form.Session.FindDynamic->TMin, t2);
    EXPECT_NEAR(form.Session.FindDynamic->TMax, t2 + 366 / 36525.0, 1e-12);
    EXPECT_DOUBLE_EQ(form.Session.View.ViewTMin, t2);
    EXPECT_EQ(form.Session.View.ViewLastIdx, 300);
    EXPECT_EQ(qv::DiagramStyle, 1);
    EXPECT_TRUE(form.CheckBox1->isChecked());
    // The zero start comes from the first chart record, while the history above takes the event
    // chart's.
    EXPECT_EQ(form.Session.ChartZeroStartMoment, qv::ChartRecords[0].T);
    // The history stands at the event chart's place.
    EXPECT_DOUBLE_EQ(form.Session.FindDynamic->TimeSet.Latitude, 40.4251);
    EXPECT_DOUBLE_EQ(form.Session.FindDynamic->TimeSet.Longitude, -74.0023);
    // No "QV_View1.ini": the three panels show.
    EXPECT_TRUE(form.Panel3->isVisible());
    EXPECT_TRUE(form.Panel6->isVisible());
    EXPECT_TRUE(form.Panel2->isVisible());
    EXPECT_TRUE(form.MainPanael1->isChecked() && form.AdditionalPanel1->isChecked() &&
                form.SolutionPanel1->isChecked());
    EXPECT_FALSE(form.PageControl1->isTabVisible(2)); // "Portfolio"
    EXPECT_TRUE(fs::exists(Home() / "Work" / "Info.txt"));
    EXPECT_EQ(optionstest::FileValue(Home() / "Work" / "Info.txt", "Info"), "Working Directory");

    const QImage picture = testsupport::RenderWindow(form, "main_window");
    // Counts the pixels that are not black, so a window that painted nothing fails.
    EXPECT_GT(
        testsupport::PixelsUnlike(picture, QRect(0, 0, picture.width(), picture.height()), qRgb(0, 0, 0)), 0);
}

TEST_F(MainWindowTest, ALayoutFileHidesThePanelsItUnticks)
{
    // The file must be written before Shown(), because the layout is read at the first showing.
    qv::PanelLayout layout;
    layout.MainPanel = false;
    layout.AdditionalPanel = true;
    layout.SolutionPanel = false;
    layout.Width = 900;
    layout.Height = 600;
    layout.Left = 10;
    layout.Top = 20;
    ASSERT_TRUE(qv::WritePanelLayout(layout));
    qv::TForm1& form = Shown();
    // The two parts switched off in the file are Panel3 and Panel2; Panel6 stays, as it was
    // switched on.
    EXPECT_FALSE(form.Panel3->isVisible());
    EXPECT_TRUE(form.Panel6->isVisible());
    EXPECT_FALSE(form.Panel2->isVisible());
    EXPECT_EQ(form.width(), 900);
    EXPECT_EQ(form.height(), 600);
}

TEST_F(MainWindowTest, AnsweringNoLeavesEverythingRunningAndNothingBroadcast)
{
    qv::TForm1& form = Shown();
    auto* listener = new TListener;
    // The script must exist before close(), which asks its question while it runs.
    platform::DialogScript script;
    script.AnswerYesNo(false, qv::ExitQuestion);
    form.close();
    // Lets any queued message arrive first. Without this the two zero counts could pass only
    // because a broadcast was still waiting.
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.ClosingFlag);
    EXPECT_EQ(listener->Released, 0);
    EXPECT_EQ(listener->CloseAll, 0);
    EXPECT_TRUE(feedRunning_);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(form.ClosingWindow.isNull());
    // The trader options and the last worksheet's name were written before the question.
    EXPECT_TRUE(fs::exists(Home() / "TraderCoord_v0.ini"));
    EXPECT_EQ(optionstest::FileValue(Home() / "Ini" / "QV.ini", "LastQVFile"), "QV3.QV");
    // The panel layout is different: it is written only after the answer "Yes".
    EXPECT_FALSE(fs::exists(Home() / qv::PanelLayoutFileName));
    // Nothing left in the script means that the question really was asked.
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(MainWindowTest, AnsweringYesSavesTheLayoutAsksAboutTheKnowledgeBaseAndStopsTheFeed)
{
    qv::TForm1& form = Shown();
    auto* listener = new TListener;
    // An unsaved change in the knowledge base is what brings up the second question.
    form.Session.Knowledge->Changed = true;
    platform::DialogScript script;
    // The answers are given in the order of the questions: "Yes" to leaving, then "No" to the
    // knowledge base file.
    script.AnswerYesNo(true, qv::ExitQuestion).AnswerYesNo(false, "The Knoweledge DB file ");
    form.close();
    EXPECT_TRUE(form.ClosingFlag);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isEnabled());
    // Asserted, because the next checks read through this pointer.
    ASSERT_FALSE(form.ClosingWindow.isNull());
    EXPECT_TRUE(form.ClosingWindow->isVisible());
    EXPECT_EQ(form.ClosingWindow->Panel1->text().toStdString(), "Saving Parameters ...");
    EXPECT_EQ(listener->Released, 2);
    EXPECT_EQ(listener->CloseAll, 1);
    EXPECT_FALSE(feedRunning_);
    // The answer "No" concerns the file only: the knowledge base is let go all the same.
    EXPECT_EQ(form.Session.Knowledge, nullptr);
    // The whole list of keys is compared, so an added key fails as well as a lost one. The numbers
    // have gaps: there is no View5 and no View11.
    EXPECT_EQ(optionstest::FileKeys(Home() / qv::PanelLayoutFileName),
              (std::vector<std::string>{"View1", "View2", "View3", "View4", "View6", "View7", "View8",
                                        "View9", "View10", "View12"}));
    EXPECT_EQ(optionstest::FileValue(Home() / qv::PanelLayoutFileName, "View1"), "1");
    EXPECT_EQ(script.Remaining(), 0u);

    // A second request while closing asks nothing and changes nothing.
    EXPECT_FALSE(form.FormClose());
    // Still 2 from the first closing. The script has no answers left either, so a second request
    // must end before any question.
    EXPECT_EQ(listener->Released, 2);
}

TEST_F(MainWindowTest, ANeuralNetInTrainingKeepsTheProgramOpenAndNothingSaved)
{
    qv::TForm1& form = Shown();
    auto* model = new TTrainingModel;
    qv::ModelKind kind;
    kind.ClassName = "TTrainingModel";
    kind.Caption = "Neural Net";
    // The cast relies on the kind being asked only about windows of its own class.
    kind.Training = [](const platform::Form& f) { return static_cast<const TTrainingModel&>(f).Training; };
    qv::RegisterModelKind(kind);
    platform::DialogScript script;
    // The message names the kind by its caption, "Neural Net", and not by its class name.
    script.AnswerMessage(platform::mrOk, "You should stop Neural Net training!");
    form.close();
    EXPECT_TRUE(form.isVisible());
    // The test for training comes before any saving. With the answer "No" to the exit question
    // this file does exist, because there the options are written first.
    EXPECT_FALSE(fs::exists(Home() / "TraderCoord_v0.ini"));
    EXPECT_EQ(script.Remaining(), 0u);
    // The kind and the window were made by this test, so it takes both away again.
    qv::UnregisterModelKind("TTrainingModel");
    delete model;
}

// These functions build text from their arguments alone, so the test needs no window and no
// fixture.
TEST(AboutWindowText, StatisticsLineAndBuildText)
{
    EXPECT_EQ(qv::AboutStatisticsText(1000, 1300),
              "1000 bars (0.314 mbytes)  1300 astro charts (0.827 mbytes)");
    // Without bars the line is empty, even though there are 1300 charts.
    EXPECT_EQ(qv::AboutStatisticsText(0, 1300), "");
    // The brackets around the build text are dropped. The next check does the same with the real
    // text, where neither bracket may be left.
    EXPECT_EQ(qv::AboutBuildText("(Version 0.1)"), "Version 0.1");
    EXPECT_EQ(qv::AboutBuildText(qv::ProgramBuildText()).find_first_of("()"), std::string::npos);
}

TEST_F(MainWindowTest, AboutShowsTheTitleAndNoStatisticsWithoutAHistory)
{
    qv::TForm1& form = Shown();
    platform::DialogScript script;
    std::string title, build;
    // Starts as true, so the last check can pass only if the answer below ran and found the panel
    // hidden.
    bool statistics = true;
    // Runs while the About window is open. The texts are copied into the test's own variables, so
    // they can be compared after the window has closed.
    script.AnswerModal([&](QWidget& w) {
        // Casting to a reference throws if some other window was opened.
        auto& about = dynamic_cast<qv::TTQV_About&>(w);
        title = about.Panel1->text().toStdString();
        build = about.Panel2->text().toStdString();
        statistics = about.Panel5->isVisible();
        return platform::mrOk;
    });
    form.RunCommand("About1Click");
    EXPECT_EQ(title, "Quorvane Pattern Recognition");
    EXPECT_EQ(build, qv::AboutBuildText(qv::ProgramBuildText()));
    EXPECT_FALSE(statistics);
}

TEST_F(MainWindowTest, PauseShowsItsCaptionUntilCtrlPAgain)
{
    qv::TForm1& form = Shown();
    const QString before = form.windowTitle();
    QString during;
    // The timer is set before the pause, because the first trigger() returns only when the pause
    // ends. The timer fires while the program is paused, reads the caption and triggers the action
    // again. Without it the test would stay in the pause.
    QTimer::singleShot(0, &form, [&] {
        during = form.windowTitle();
        form.Pause1->trigger(); // Ctrl+P again
    });
    form.Pause1->trigger();
    EXPECT_EQ(during.toStdString(), "Quorvane: Pause. Press Ctrl-P to continue ...");
    // The old caption is back, and the action is no longer checked.
    EXPECT_EQ(form.windowTitle(), before);
    EXPECT_FALSE(form.Pause1->isChecked());
}

TEST_F(MainWindowTest, MenuItemsFollowTheRegisteredCommands)
{
    qv::TForm1& form = Shown();
    QAction* open =
        form.MenuItem("CurrentInformation1"); // a command no layer carries yet, enabled by no rule
    ASSERT_NE(open, nullptr);
    form.RefreshCommandStates();
    EXPECT_FALSE(open->isEnabled());
    EXPECT_TRUE(form.MenuItem("About1")->isEnabled());

    int runs = 0;
    bool allowed = false;
    // Registers the command with what it does and a test of whether it may run. Both read the
    // test's variables by reference, so changing `allowed` later changes the answer.
    qv::RegisterMainCommand(
        "CurrentInformation1Click", [&] { ++runs; }, [&] { return allowed; });
    form.RefreshCommandStates();
    EXPECT_FALSE(open->isEnabled());
    // A registered command whose test says no is refused here too, not only in the menu. The
    // single run counted at the end shows that this call did nothing.
    EXPECT_FALSE(form.RunCommand("CurrentInformation1Click"));
    allowed = true;
    // The menu item does not follow `allowed` by itself: it changes at the next refresh.
    form.RefreshCommandStates();
    EXPECT_TRUE(open->isEnabled());
    open->trigger();
    EXPECT_EQ(runs, 1);
    // Needed before the test ends, since the command refers to variables that live only in this
    // function.
    qv::UnregisterMainCommand("CurrentInformation1Click");
}

TEST_F(MainWindowTest, ColoredAndAsDiagramSetTheEventsDisplayMode)
{
    qv::TForm1& form = Shown();
    // The diagram styles need a model with a graded value: here an aspect over its orb (kind 2).
    const struct
    {
        // The expected style is 1 for colored plus 2 for diagram, so both give 3. Without a graded
        // model the diagram box adds nothing: both give 1 and diagram alone gives 0.
        bool colored, diagram;
        int plain, graded;
    } cases[] = {{false, false, 0, 0}, {true, false, 1, 1}, {false, true, 0, 2}, {true, true, 1, 3}};
    // The plain round must come first: the events added for the graded round stay in the list.
    for (bool graded : {false, true}) {
        if (graded) {
            qv::TEventDef aspect;
            aspect._T = 2;
            form.Session.EventsList->AddEvent(aspect, true);
            form.Session.EventsList->AddEvent(aspect, true);
        }
        for (const auto& c : cases) {
            form.CheckBox1->setChecked(c.colored);
            form.CheckBox5->setChecked(c.diagram);
            // Setting a box from code sends no clicked signal, so the handler is called directly,
            // once both boxes are set.
            form.CheckBox1Click();
            EXPECT_EQ(qv::DiagramStyle, graded ? c.graded : c.plain) << c.colored << c.diagram << graded;
        }
    }
}

} // namespace

namespace {

TEST_F(MainWindowTest, DormantCommandsAskThePrinterAndNeverSetTheClock)
{
    qv::TForm1& form = Shown();
    platform::DialogScript script;
    // The printer question gets no printer, as if it had been cancelled, and the clock command
    // gets its message. The empty script below shows that both were met.
    script.AnswerPrinter(std::nullopt).AnswerMessage(platform::mrOk, "not available on this system");
    form.PrinterSetup1Click();
    form.SynchronizeClock1Click();
    EXPECT_EQ(script.Remaining(), 0u);
    // No menu entry reaches them.
    for (const char* name : {"PrinterSetup1", "SynchronizeClock1", "RebuildFastEphemeris1"})
        EXPECT_EQ(form.MenuItem(name), nullptr) << name;
}

} // namespace

namespace {

// The layers that fill the main window's hooks get its session and the services it offers, never the
// window's own members; the window stands as the program's main window only while it exists.
TEST_F(MainWindowTest, HooksGetTheWindowsSessionAndItsServices)
{
    // All three start as null, so a hook that is never called fails the checks below.
    qv::TAnalysisSession* connected = nullptr;
    qv::TMainWindowView* view = nullptr;
    qv::TAnalysisSession* made = nullptr;
    // The hooks are filled before Shown(), since showing the window makes the session's objects
    // and connects the feed.
    qv::ProgramDataFeedHooks().ConnectDataFeed = [&](qv::TAnalysisSession& Session,
                                                     qv::TMainWindowView& View) {
        connected = &Session;
        view = &View;
    };
    // The session is recorded only if its series exists already, so this also checks that the
    // series is made before the hook is called.
    qv::ProgramAnalysisObjectHooks().CreateObjects.push_back(
        [&](qv::TAnalysisSession& Session) { made = Session.FindDynamic ? &Session : nullptr; });
    qv::TForm1& form = Shown();
    EXPECT_EQ(made, &form.Session);
    EXPECT_EQ(connected, &form.Session);
    EXPECT_EQ(qv::ProgramSession(), &form.Session);
    // The window is one object seen through two interfaces, so it is cast to the type of each
    // pointer before the comparison.
    ASSERT_EQ(view, static_cast<qv::TMainWindowView*>(&form));
    EXPECT_EQ(qv::ProgramMainWindow(), static_cast<qv::TMainWindowSteps*>(&form));
    EXPECT_EQ(&view->Window(), &form);

    // Written through the interface and read back both from the status bar and through the
    // interface.
    view->SetStatusPanelText(4, "Downloading...");
    EXPECT_EQ(form.StatusBar1->PanelText(4), "Downloading...");
    EXPECT_EQ(view->StatusPanelText(4), "Downloading...");
    // The view-time box has two items: a worksheet's item past them chooses the last.
    qv::TMainWindowSteps& steps = *qv::ProgramMainWindow();
    // The valid indexes are 0 and 1, so 5 has to end as 1 in the interface and in the box.
    steps.SetViewTimeIndex(5);
    EXPECT_EQ(steps.ViewTimeIndex(), 1);
    EXPECT_EQ(form.ComboBoxViewTime->currentIndex(), 1);
    EXPECT_EQ(steps.ChartZeroMomentAtStart(), form.Session.ChartZeroStartMoment);
    steps.SetLastWorksheetName("Saved.wqv");
    EXPECT_EQ(form.Session.LastWorksheetName, "Saved.wqv");

    // Deleted here and not by the fixture, to see the program's pointers cleared. `form`, `view`
    // and `steps` must not be used from here on, and form_ is set to null so that the window is
    // not deleted twice.
    delete form_;
    form_ = nullptr;
    EXPECT_EQ(qv::ProgramMainWindow(), nullptr);
    EXPECT_EQ(qv::ProgramSession(), nullptr);
}

// Both paintings start from one state: the session's objects and view, the events model's state,
// and no results of an earlier painting.
TEST_F(MainWindowTest, BothPaintingsStartFromOneChartState)
{
    qv::TForm1& form = Shown();
    // Values unlike those of the first showing, where the last index is 300, so that a state built
    // from defaults would be noticed.
    form.Session.View.ViewFirstIdx = 7;
    form.Session.View.ViewLastIdx = 70;
    form.Session.View.AxisMode = 1;
    form.Session.EventsCalculated = 1;
    // Stands for the result of an earlier painting. Its Right is 3, so the 0 expected below shows
    // that the rectangle is not carried into the new state.
    form.Session.ChartRect = qv::TRect{1, 2, 3, 4};
    const qv::TChartViewState state = form.ChartState();
    EXPECT_EQ(state.FindDynamic, form.Session.FindDynamic.get());
    EXPECT_EQ(state.EventsList, form.Session.EventsList.get());
    EXPECT_EQ(state.Profile, form.Session.LbcProfile.get());
    EXPECT_EQ(state.ViewFirstIdx, 7);
    EXPECT_EQ(state.ViewLastIdx, 70);
    EXPECT_EQ(state.AxisMode, 1);
    EXPECT_DOUBLE_EQ(state.ViewTMin, form.Session.View.ViewTMin);
    EXPECT_EQ(state.EventsCalculated, 1);
    EXPECT_EQ(state.ChartRect.Right, 0);
    // The list copies the common part of the chart's view and of the events' view, so one loop can
    // hold both against the same state.
    for (const qv::TChartViewState& painted : {static_cast<const qv::TChartViewState&>(form.ChartView()),
                                               static_cast<const qv::TChartViewState&>(form.EventsView())}) {
        EXPECT_EQ(painted.FindDynamic, state.FindDynamic);
        EXPECT_EQ(painted.ViewFirstIdx, 7);
        EXPECT_EQ(painted.AxisMode, 1);
        EXPECT_EQ(painted.EventsCalculated, 1);
    }
}

} // namespace
