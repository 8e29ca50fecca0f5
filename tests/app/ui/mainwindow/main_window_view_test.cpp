// The main window's view commands, "Calculate" and "Refresh", the warning box, the scales and the
// astronomy controls.
#include "app/mainchart/main_chart.hpp"
#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/ui/mainwindow/command_states.hpp"
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/main_window_fixture.hpp"
#include "app/ui/registry/main_window_services.hpp"
#include "app/ui/registry/strategy_window_hooks.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "astro/fastephemeris/fast_ephemeris.hpp"
#include "core/binary/real48.hpp"
#include "core/notify/modal_work.hpp"
#include "core/objectbases/drawing_object_base.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/portfolio/portfolio.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/keyboard.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/main_window_session.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives a real main window through its click handlers and RunCommand, then checks what that
// leaves in the window's session, its widgets and the messages it broadcasts. The fixture runs the
// startup step, builds the window and tears it down, while a listening form records the broadcasts
// and a window subclass stands in for a user who breaks a calculation off. Much of what the tests
// change is program-wide (feature set, hooks, fast ephemeris options), so it has to be put back
// before the next test. Layout and visibility checks follow a resize or show with processEvents,
// so pending events are handled before geometry is read.
const platform::LocalClockTime Now{2024, 3, 1, 15, 30, 20, 0};
constexpr double Day = 1.0 / 36525.0;

// Counts the data-released (1352) and close-all (1374, 101) broadcasts.
class TListener : public platform::Form
{
public:
    // Keeps the wParam of each data-released message in order of arrival, so a test can check both
    // how many came and what they carried. An expected {2} means exactly one message, with the
    // value 2.
    std::vector<int> Released;
    int CloseAll = 0;

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam) override
    {
        if (message == platform::WM_DATA_RELEASED) Released.push_back(wParam);
        // The same message number can carry other wParam values, so only the close-all value is
        // counted.
        if (message == platform::WM_MODEL_WINDOWS && wParam == platform::MODEL_WINDOWS_CLOSE_ALL) ++CloseAll;
    }
};

// A main window whose bar-table computation is broken off at once.
class TBrokenOffForm : public qv::TForm1
{
public:
    using qv::TForm1::TForm1;
    // Returns a monitor that answers yes to the first question whether to stop, so a run ends
    // without any timing or key press. Only the shouldBreak member is set; the rest of the monitor
    // keeps its defaults.
    qv::WorkMonitor CalculationMonitor() override
    {
        qv::WorkMonitor m;
        m.shouldBreak = [] { return true; };
        return m;
    }
};

// Holds what the tests share: the guarded global settings, the program started at the fixed
// moment, and the one window that the destructor deletes.
class MainWindowViewTest : public startuptest::StartupTestBase
{
protected:
    // The guards are built in the initialiser list, so they take hold of both globals before the
    // constructor body, or a test, assigns to them.
    MainWindowViewTest() : features_(qv::ProgramFeatureSet), progress_(qv::ProgressDisplayEnabled)
    {
        // Qt allows no widget before the application object exists, so this comes first. The
        // startup step follows, because the windows made later in Shown work with the options and
        // charts it prepares.
        testsupport::Application();
        qv::StartupOptionsAndCharts(Now);
        qv::ProgressDisplayEnabled = false;
    }
    ~MainWindowViewTest() override
    {
        // The window goes first, while the hooks are still in place, and the remaining application
        // forms go last. Deleting a null form_ does nothing, so a test may delete its window
        // itself as long as it also sets form_ to null.
        delete form_;
        qv::ClearMainWindowHooks();
        platform::DestroyApplicationForms();
    }
    // Creates the window as Form, shows it and lets the pending events run, so tests start from a
    // window that is laid out. form_ is set before show, and it remembers one window only: a test
    // that calls this twice must delete the first window itself.
    template <class Form = qv::TForm1> Form& Shown()
    {
        auto* form = testsupport::NewMainWindow<Form>();
        form_ = form;
        form->show();
        QApplication::processEvents();
        return *form;
    }
    static void History(qv::TForm1& form, int Days) { mainwindowtest::AddDailyBars(form, Days); }

    testsupport::SettingGuard<unsigned> features_;
    testsupport::SettingGuard<bool> progress_;
    qv::TForm1* form_ = nullptr;
};

TEST_F(MainWindowViewTest, ToolBarZoomsAreUndoneAndCalculateOrRefreshEmptyTheHistory)
{
    // The 200 days are viewed whole as grid indexes 1 to 300. Narrowing takes 13 from each side, 1
    // + 13 = 14 and 300 - 13 = 287. The step to the left is then 0.045 x (287 - 14) = 12.285,
    // rounded to 12, and 14 - 12 = 2.
    qv::TForm1& form = Shown();
    History(form, 200);
    form.SpeedButton8Click();
    ASSERT_EQ(form.Session.View.ViewLastIdx, 300);
    form.RunCommand("SpeedButton9Click"); // 0.045 x 299 = 13.455: 13 a side
    EXPECT_EQ(form.Session.View.ViewFirstIdx, 14);
    EXPECT_EQ(form.Session.View.ViewLastIdx, 287);
    form.SpeedButton11Click(); // round(12.285) = 12
    EXPECT_EQ(form.Session.View.ViewFirstIdx, 2);
    form.SpeedButtonUnDoClick();
    EXPECT_EQ(form.Session.View.ViewFirstIdx, 14);
    EXPECT_EQ(form.Session.ViewHistory.Count(), 1); // the whole view, stored once by Maximise and Narrow

    // Created only now, so the counts below come from the SpeedButton37 click alone and not from
    // the zooms before it.
    auto* listener = new TListener;
    form.SpeedButton37Click();
    EXPECT_EQ(form.Session.ViewHistory.Count(), 0);
    EXPECT_EQ(listener->CloseAll, 1);
    // This button empties the view history and closes the model windows but computes nothing: the
    // series stays uncomputed and no data-released message goes out.
    EXPECT_FALSE(form.Session.FindDynamic->TableComputed);
    EXPECT_TRUE(listener->Released.empty());
}

TEST_F(MainWindowViewTest, WhileTheResultsPanelShowsTheFourViewCommandsRunItsSlots)
{
    qv::TForm1& form = Shown();
    History(form, 200);
    form.SpeedButton8Click();
    // The service captures this variable by reference, so setting it to false later hides the
    // panel for the window without installing another hook.
    bool shown = true;
    std::vector<qv::MainViewCommand> ran;
    qv::MainWindowServices().ResultsPanelShown = [&] { return shown; };
    qv::MainWindowServices().ResultsPanelViewCommand = [&](qv::MainViewCommand c) { ran.push_back(c); };
    form.RunCommand("SpeedButton7ActionExecute");
    form.RunCommand("SpeedButton9Click");
    form.RunCommand("SpeedButton10Click");
    form.RunCommand("SpeedButton11Click");
    EXPECT_EQ(ran, (std::vector{qv::MainViewCommand::Expand, qv::MainViewCommand::Narrow,
                                qv::MainViewCommand::ShiftRight, qv::MainViewCommand::ShiftLeft}));
    // The four commands went to the panel alone. Had the main view taken the narrowing as well, it
    // would start at 14, as it does below once the panel is hidden.
    EXPECT_EQ(form.Session.View.ViewFirstIdx, 1) << "the main view unchanged";
    EXPECT_EQ(form.Session.View.ViewLastIdx, 300);
    EXPECT_FALSE(form.CommandInputs().NNInfoHidden);

    shown = false;
    form.RunCommand("SpeedButton9Click");
    EXPECT_EQ(ran.size(), 4u) << "a hidden panel takes no command";
    EXPECT_EQ(form.Session.View.ViewFirstIdx, 14);
    EXPECT_TRUE(form.CommandInputs().NNInfoHidden);
}

TEST_F(MainWindowViewTest, CalculateWithoutAstronomyMarksTheSeriesComputedAndFillsTheGridPrices)
{
    // 13 is 1 + 4 + 8, that is bits 0, 2 and 3. The value is set before the window is made, so the
    // window is built under the reduced feature set too.
    qv::ProgramFeatureSet = 13; // {0, 2, 3}: "Use Astro" cleared
    qv::TForm1& form = Shown();
    History(form, 100);
    // Puts one entry in the history, so the count of 0 after Calculate shows that it was emptied
    // and not merely that it had never been filled.
    form.Session.ViewHistory.Push(5, 50);
    bool informationCleared = false;
    qv::ProgramStrategyWindowHooks().ClearInformationWindow = [&](qv::TAnalysisSession&) {
        informationCleared = true;
    };
    auto* listener = new TListener;
    form.BitBtn1Click();
    EXPECT_TRUE(informationCleared);
    EXPECT_TRUE(form.Session.FindDynamic->TableComputed);
    // A finished run has to leave three marks that agree: the table computed, the cancelled flag
    // off, and the Calculating count back at 0.
    EXPECT_FALSE(form.Session.CalculationCancelled);
    EXPECT_EQ(form.Session.FindDynamic->TimeSet.Calculating, 0);
    EXPECT_EQ(form.Session.ViewHistory.Count(), 0);
    EXPECT_EQ(listener->CloseAll, 1);
    EXPECT_EQ(listener->Released, std::vector<int>{2});
    // The grid moment of bar b lies (b - 1) 366 / 299 days on: the Close between two days; the grid
    // beyond the history's 100 days stays empty.
    const qv::TFindDynamic& s = *form.Session.FindDynamic;
    // Bar 1 lies 0 days on and takes the first Close, 100. Bar 11 lies 10 x 366 / 299 = 12.24 days
    // on, and as the Close rises by 1 a day its price is about 112.24. Bar 100 lies 99 x 366 / 299
    // = 121.2 days on, past the 100 days, and so has no price.
    EXPECT_DOUBLE_EQ(s.Bar(1).GridPrice, 100.0);
    EXPECT_NEAR(s.Bar(11).GridPrice, 100.0 + 10 * 366.0 / 299, 1e-6);
    EXPECT_EQ(s.Bar(100).GridPrice, qv::EmptyValue);
    EXPECT_EQ(s.Bar(300).GridPrice, qv::EmptyValue);
    // The history stands at chart 2's place.
    EXPECT_DOUBLE_EQ(s.TimeSet.Latitude, qv::ChartRecords[qv::EventChartIndex].Latitude);
}

TEST_F(MainWindowViewTest, CalculateComputesTheBarTableUnlessBrokenOff)
{
    {
        qv::TForm1& form = Shown();
        auto* listener = new TListener;
        // An X typed earlier, outside any long work, does not break the run.
        platform::SetBreakFlag(true);
        form.BitBtn1Click();
        EXPECT_TRUE(form.Session.FindDynamic->TableComputed);
        // T is checked in the middle of the grid, because TableComputed alone would not show that
        // the bars were really filled.
        EXPECT_NE(form.Session.FindDynamic->Bar(150).T, 0.0);
        EXPECT_EQ(listener->Released, std::vector<int>{2});
        // Without data every grid price is empty.
        EXPECT_EQ(form.Session.FindDynamic->Bar(1).GridPrice, qv::EmptyValue);
        // The first window and its listener have to go before the second pair is made; otherwise
        // the old listener could still receive the second run's broadcasts. form_ is cleared
        // because Shown would overwrite it, and the destructor must not delete the same window
        // twice.
        delete form_;
        form_ = nullptr;
        delete listener;
    }
    TBrokenOffForm& form = Shown<TBrokenOffForm>();
    auto* listener = new TListener;
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, qv::CalculationBrokenOffMessage); // it says so
        form.BitBtn1Click();
        // The answer prepared above has been used up, which shows that the message box really
        // appeared. The script lives in its own scope, so it covers this one click only.
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // A broken-off run is told apart from a finished one by the cancelled flag and the uncomputed
    // table. Calculating is back at 0 here too, so the break does not leave the series marked as
    // busy. The model windows were already closed when the run stopped, but no data-released
    // message follows.
    EXPECT_TRUE(form.Session.CalculationCancelled);
    EXPECT_FALSE(form.Session.FindDynamic->TableComputed);
    EXPECT_EQ(form.Session.FindDynamic->TimeSet.Calculating, 0);
    EXPECT_EQ(listener->CloseAll, 1);
    EXPECT_TRUE(listener->Released.empty());
}

// Ticked, "Fast Ephemeris" builds the files in the program folder once, with their progress window,
// and Calculate takes its positions from them: within the fast ephemeris' accuracy of the charts
// computed in full, and not the same to the bit.
TEST_F(MainWindowViewTest, FastEphemerisTickedBuildsTheFilesOnceAndCalculateUsesThem)
{
    testsupport::SettingGuard<bool> use(qv::QV_Use_Fast_Ephemeris);
    testsupport::SettingGuard<std::int32_t> firstYear(qv::FastEphemerisOptions().FirstYear),
        lastYear(qv::FastEphemerisOptions().LastYear);
    // The program's fast ephemeris is emptied before and after (it would hold this folder's files).
    struct EmptiedEphemeris
    {
        EmptiedEphemeris() { qv::GlobalCompactEphem().Reset(); }
        ~EmptiedEphemeris() { qv::GlobalCompactEphem().Reset(); }
    } emptied;
    std::vector<std::string> windows;
    // Declared after the list of window captions and therefore destroyed before it, because the
    // runner installed below writes to that list by reference.
    testsupport::SettingGuard<qv::ModalWorkRunner> runner(qv::ModalWorkRunnerHook());
    // Runs the work at once, without a window, and notes the caption it would have shown. The
    // number of captions is thus the number of builds. The default monitor passed on sets no break
    // of its own.
    qv::SetModalWorkRunner([&](const qv::ModalWorkWindow& w, const qv::ModalWork& work) {
        windows.push_back(w.Caption);
        return work(qv::WorkMonitor{});
    });
    qv::TForm1& form = Shown();
    // setChecked does not emit Qt's clicked signal, while click does. Ticking first and then
    // clicking ends unticked whatever the box showed at the start, and goes through the click
    // handling that clears the setting.
    form.CheckBox6->setChecked(true);
    form.CheckBox6->click(); // unticked
    ASSERT_FALSE(qv::QV_Use_Fast_Ephemeris);
    form.BitBtn1Click();
    ASSERT_TRUE(form.Session.FindDynamic->TableComputed);
    EXPECT_TRUE(windows.empty());
    const int n = form.Session.FindDynamic->BarCount();
    std::vector<qv::TBarAstroRecord> full;
    // The table reaches past the grid on both sides and starts at a negative index. Bar i is
    // therefore kept at position i + BarsBeforeGrid, which puts bar -BarsBeforeGrid at position 0.
    // The records are copied, since the next Calculate overwrites the table.
    for (int i = -qv::BarsBeforeGrid; i <= n + qv::BarsAfterGrid; ++i)
        full.push_back(form.Session.FindDynamic->Bar(i));
    // Files for the years of the table only, to keep the build short.
    qv::FastEphemerisOptions().FirstYear = static_cast<int>(std::floor(1900 + 100 * full.front().T)) - 1;
    // T counts centuries from 1900, so a T of 1.2416 gives 2024.16 and the year 2024. Taking one
    // year less at the front and two more at the back keeps the first and last bars inside the
    // range of the files.
    qv::FastEphemerisOptions().LastYear = static_cast<int>(std::floor(1900 + 100 * full.back().T)) + 2;

    // The table of the fast ephemeris: each body within its accuracy, some not to the bit.
    auto expectFastTable = [&] {
        // An ASSERT in a lambda leaves only the lambda, not the test. A failure here is still
        // recorded, but the lines after the call go on running.
        ASSERT_TRUE(form.Session.FindDynamic->TableComputed);
        int differing = 0;
        for (int i = -qv::BarsBeforeGrid; i <= n + qv::BarsAfterGrid; ++i) {
            const qv::TBarAstroRecord& fast = form.Session.FindDynamic->Bar(i);
            const qv::TBarAstroRecord& expected = full[static_cast<std::size_t>(i + qv::BarsBeforeGrid)];
            // The moments must match exactly: only then do the differences in longitude below come
            // from the ephemeris and not from a shifted grid.
            ASSERT_EQ(fast.T, expected.T);
            for (int s = 0; s <= 9; ++s) {
                const double a = qv::Real48ToDouble(fast.Lon[static_cast<std::size_t>(s)]);
                const double b = qv::Real48ToDouble(expected.Lon[static_cast<std::size_t>(s)]);
                // The remainder takes the shorter way round the circle. With 359.99 and 0.01 the
                // plain difference is 359.98, but the gap is 0.02.
                const double gap = std::fabs(std::remainder(a - b, 360.0));
                EXPECT_LT(gap,
                          s == qv::SlotMoon ? qv::FastEphemerisMoonAccuracy : qv::FastEphemerisBodyAccuracy)
                    << "bar " << i << " body " << s;
                differing += a != b ? 1 : 0;
            }
        }
        // Guards against a silent fall back to the full computation, which would pass every
        // accuracy check with gaps of 0.
        EXPECT_GT(differing, 0);
    };
    form.CheckBox6->click(); // ticked
    ASSERT_TRUE(qv::QV_Use_Fast_Ephemeris);
    form.BitBtn1Click();
    EXPECT_EQ(windows, std::vector<std::string>{"Fast Ephemeris"});
    for (const char* file : {"fast_eph_14.ep2", "fast_eph_14.ep1", "fast_eph_14.ep1a"})
        EXPECT_TRUE(std::filesystem::exists(Home() / file)) << file;
    EXPECT_TRUE(qv::GlobalCompactEphem().Loaded());
    expectFastTable();
    form.BitBtn1Click();
    // The list still holds the single caption of the first run, so the second Calculate found the
    // ephemeris ready and started no build.
    EXPECT_EQ(windows.size(), 1u); // built once
    expectFastTable();
}

TEST_F(MainWindowViewTest, ActiveIntervalStepsOnlyOnTheTimeAxis)
{
    qv::TForm1& form = Shown();
    qv::TEventsWeightArray& total = form.Session.FindDynamic->Curves[qv::FormulaResultCurve];
    total.SetSize(300);
    // One run of active values, at positions 100 to 105, in a curve that is otherwise not set
    // here. It gives the step exactly one interval to find.
    for (int i = 100; i <= 105; ++i)
        total.Values[static_cast<std::size_t>(i)] = 1.0f;
    // With entry 1 chosen, the horizontal axis is not the time axis and both steps must leave the
    // whole view, 1 to 300, as it is.
    form.ComboBoxViewTime->setCurrentIndex(1);
    form.NextULEinterval1Click();
    form.PreviousULEinterval1Click();
    EXPECT_EQ(form.Session.View.ViewFirstIdx, 1);
    EXPECT_EQ(form.Session.View.ViewLastIdx, 300);
    form.ComboBoxViewTime->setCurrentIndex(0);
    form.NextULEinterval1Click();
    // The view is set wider than the active run: it opens 4 below position 100 and ends 5 above
    // position 105, so the interval is seen with some room on either side.
    EXPECT_EQ(form.Session.View.ViewFirstIdx, 96);
    EXPECT_EQ(form.Session.View.ViewLastIdx, 110);
}

TEST_F(MainWindowViewTest, WarningBoxShowsTheHistoryCheckAndWithoutAstronomyCalculates)
{
    qv::TForm1& form = Shown();
    // With the astronomy feature on and no messages, the call neither opens the box nor
    // calculates.
    form.ShowPriceHistoryWarnings();
    EXPECT_TRUE(form.GroupBox7->isHidden());
    EXPECT_FALSE(form.Session.FindDynamic->TableComputed); // the astronomy feature is on: nothing computed

    qv::ProgramFeatureSet = 13; // {0, 2, 3}: "Use Astro" cleared
    form.Session.FindDynamic->TimeSet.Messages = {"The downloaded price history is possible corruped!",
                                                  "While"};
    // Now both effects are expected from the one call: the messages appear in the memo, one to a
    // line, and the table is computed without a click on Calculate.
    form.ShowPriceHistoryWarnings();
    EXPECT_FALSE(form.GroupBox7->isHidden());
    EXPECT_EQ(form.Memo1->toPlainText().toStdString(),
              "The downloaded price history is possible corruped!\nWhile");
    EXPECT_TRUE(form.Session.FindDynamic->TableComputed);
    form.BitBtn17Click();
    EXPECT_TRUE(form.GroupBox7->isHidden());
}

TEST_F(MainWindowViewTest, UnitsPerPixelOfThePriceArea)
{
    qv::TForm1& form = Shown();
    form.Session.ChartRect = {};
    // An empty rectangle has no width or height to divide by; both functions answer 0 instead of
    // dividing by zero.
    EXPECT_EQ(form.PricePerPixel(), 0.0);
    EXPECT_EQ(form.HorizontalUnitsPerPixel(), 0.0);
    // The area is 100 pixels wide and 200 high. Price gives |50 - 10| / 200 = 0.2, and time gives
    // |1.0 - 0.5| / 100 = 0.005. The ends are entered in reverse order on purpose: the result must
    // stay positive.
    form.Session.ChartRect = {10, 20, 110, 220};
    form.Session.PriceAxisLo = 50;
    form.Session.PriceAxisHi = 10;
    EXPECT_DOUBLE_EQ(form.PricePerPixel(), 0.2);
    form.Session.View.ViewTMin = 1.0;
    form.Session.View.ViewTMax = 0.5;
    EXPECT_DOUBLE_EQ(form.HorizontalUnitsPerPixel(), 0.005);
    // Entry 1 measures in bars instead of time: (60 - 10) / 100 = 0.5 bars to a pixel.
    form.ComboBoxViewTime->setCurrentIndex(1);
    form.Session.View.ViewFirstBar = 10;
    form.Session.View.ViewLastBar = 60;
    EXPECT_DOUBLE_EQ(form.HorizontalUnitsPerPixel(), 0.5);
    // An index of -1 means that nothing is chosen in the combo box. There is no unit then, and the
    // answer is 0 although the rectangle is valid.
    form.ComboBoxViewTime->setCurrentIndex(-1);
    EXPECT_EQ(form.HorizontalUnitsPerPixel(), 0.0);
}

TEST_F(MainWindowViewTest, AstronomyControlsFollowTheFeatureSet)
{
    qv::TForm1& form = Shown();
    QAction* backTesting = nullptr;
    for (QAction* a : form.MainMenu1->actions())
        if (qv::CaptionAsRead(a->text().toStdString()) == "Back Testing") backTesting = a;
    // An ASSERT, because the pointer is used below and a missing menu entry would otherwise end in
    // a null access.
    ASSERT_NE(backTesting, nullptr);
    const std::vector<QWidget*> astro = {form.SpeedButton37, form.BitBtn8, form.GroupBox1};

    qv::ProgramFeatureSet = 13; // {0, 2, 3}: "Use Astro" cleared
    form.ApplyAstroVisibility();
    for (QWidget* w : astro)
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(backTesting->isVisible());

    // 31 has bits 0 to 4 set, so the controls hidden a moment ago must come back: the call has to
    // show as well as hide.
    qv::ProgramFeatureSet = 31;
    form.ApplyAstroVisibility();
    for (QWidget* w : astro)
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(backTesting->isVisible());
    // The menu entry does not hang on the astronomy bit: it stayed visible under 13, which lacks
    // bit 1. 17 lacks bits 1, 2 and 3, and only here does the entry disappear.
    qv::ProgramFeatureSet = 17; // {0, 4}
    form.ApplyAstroVisibility();
    EXPECT_FALSE(backTesting->isVisible());
}

TEST_F(MainWindowViewTest, ClearingChartingToolsRefillsThePortfolioListWhoseClickShowsTheSymbol)
{
    testsupport::SettingGuard<std::vector<std::string>> items(qv::ProgramPortfolio.Items);
    // One entry carries a file path after an asterisk and one is a bare symbol. The tool tip must
    // show the part before the asterisk, or the whole entry if there is none.
    qv::ProgramPortfolio.Items = {"IBM*C:\\Data\\IBM.txt", "MSFT"};
    qv::TForm1& form = Shown();
    form.SpeedButton60Click();
    ASSERT_EQ(form.ListBox1->count(), 2);
    // Choosing the row in code stands in for the click; the tool tip has to follow the change of
    // the current row.
    form.ListBox1->setCurrentRow(0);
    EXPECT_EQ(form.ListBox1->toolTip().toStdString(), "IBM");
    form.ListBox1->setCurrentRow(1);
    EXPECT_EQ(form.ListBox1->toolTip().toStdString(), "MSFT");
}

TEST_F(MainWindowViewTest, PaintingKeepsTheCountButtonsOfFiguresStrategyAndEventsModel)
{
    auto& hooks = qv::MainChartHooks();
    // The hook belongs to the whole program, not to this window, so the old one is kept here and
    // put back on the last line of the test.
    const auto saved = hooks.StrategyElementCount;
    qv::TForm1& form = Shown();
    QImage image(400, 300, QImage::Format_RGB32);
    auto paint = [&] {
        // Painting goes to an image in memory, so the handler can be called directly and as often
        // as needed. The canvas is gone at the end of each call, before the image is used again.
        platform::Canvas canvas(&image);
        form.PaintBoxMPaint(form.PaintBoxM, canvas);
    };
    // Where every tool of the charting panel stands but the count buttons, once the layout has run.
    const std::set<QToolButton*> countButtons = {form.SpeedButton57, form.SpeedButton58, form.SpeedButton59,
                                                 form.SpeedButton60, form.SpeedButton61, form.SpeedButton62};
    auto toolPlaces = [&] {
        QApplication::processEvents();
        std::map<std::string, QRect> places;
        // Places are taken relative to the panel, so a move of the panel itself would not count as
        // a tool having moved. Tools hidden within the panel are left out, and the count buttons
        // too, since they are expected to appear.
        for (QToolButton* b : form.Panel11->findChildren<QToolButton*>())
            if (!countButtons.count(b) && b->isVisibleTo(form.Panel11))
                places[b->objectName().toStdString()] =
                    QRect(b->mapTo(form.Panel11, QPoint(0, 0)), b->size());
        return places;
    };
    paint();
    for (QToolButton* b : countButtons)
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    const auto before = toolPlaces();
    // Makes sure the comparison further down has something to compare: two empty maps would be
    // equal as well.
    EXPECT_GT(before.size(), 20u);

    auto& figures = form.Session.FindDynamic->TimeSet.Figures;
    figures.push_back(std::make_unique<qv::TPrimitiveAbstract>());
    figures.push_back(std::make_unique<qv::TPrimitiveAbstract>());
    // The base element is not counted, so 3 elements are shown as 2. The figures button also shows
    // 2, but from the two figures added above.
    hooks.StrategyElementCount = [] { return 3; };
    // The third pair of buttons, 59 and 62, depends on this flag rather than on a number of
    // elements.
    form.Session.EventsCalculated = 1;
    paint();
    EXPECT_EQ(form.SpeedButton57->text().toStdString(), "2");
    EXPECT_FALSE(form.SpeedButton57->isHidden());
    EXPECT_FALSE(form.SpeedButton60->isHidden());
    EXPECT_EQ(form.SpeedButton58->text().toStdString(), "2");
    EXPECT_FALSE(form.SpeedButton58->isHidden());
    EXPECT_FALSE(form.SpeedButton61->isHidden());
    EXPECT_FALSE(form.SpeedButton59->isHidden());
    EXPECT_FALSE(form.SpeedButton62->isHidden());
    // The counts appearing move no tool: the next click lands where the user aims.
    EXPECT_EQ(toolPlaces(), before);

    // A strategy of its base element alone counts 0: hidden.
    hooks.StrategyElementCount = [] { return 1; };
    paint();
    EXPECT_TRUE(form.SpeedButton58->isHidden());
    EXPECT_TRUE(form.SpeedButton61->isHidden());
    figures.clear();
    hooks.StrategyElementCount = saved;
}

} // namespace

namespace {

// On a laptop screen the tool bars keep every caption whole: a bar too narrow for its buttons wraps
// them onto another row, inside the bar.
TEST_F(MainWindowViewTest, TheToolBarsCutNoCaptionAtAnyWidth)
{
    qv::TForm1& form = Shown();
    for (const int width : {1920, 1200, 800}) {
        form.resize(width, 732);
        QApplication::processEvents();
        for (const char* bar : {"Panel3", "Panel6"}) {
            // The bars are looked up by object name, so renaming either panel breaks this test at
            // run time and not when it is compiled.
            auto* panel = form.findChild<QWidget*>(QString::fromLatin1(bar));
            ASSERT_NE(panel, nullptr) << bar;
            for (QObject* o : panel->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                // children() also returns objects that are not widgets, such as layouts, for which
                // the cast gives null. Labels are exempt from the width rule, and hidden widgets
                // have no place in the row.
                if (!w || w->isHidden() || qobject_cast<QLabel*>(w)) continue;
                const std::string what =
                    std::string(bar) + " " + w->objectName().toStdString() + " at " + std::to_string(width);
                EXPECT_GE(w->width(), w->sizeHint().width()) << what << " cuts its caption";
                // geometry() is given in the parent's coordinates, the same system as the bar's
                // own rect(). A button wrapped onto a row below the bar's lower edge would
                // therefore fail here.
                EXPECT_TRUE(panel->rect().contains(w->geometry())) << what << " lies outside its bar";
            }
        }
    }
}

// The side panel's pages in a main window as high as a 1366x768 screen leaves it and in a taller one:
// a page too high for the panel scrolls up and down, and no control of it is cut at the side (by the
// scroll bar or past the panel's edge).
TEST_F(MainWindowViewTest, TheSidePagesCutNoControlAtTheSide)
{
    qv::TForm1& form = Shown();
    for (const int height : {732, 1000}) {
        form.resize(1200, height);
        for (QWidget* page : {form.TabSheet1, form.TabSheet2, form.TabSheet3}) {
            form.PageControl1->setCurrentWidget(page);
            QApplication::processEvents();
            // Page, controls and scroll views are all mapped to the main window's coordinates, so
            // their edges can be compared directly however deeply a control is nested.
            const QRect seen(page->mapTo(&form, QPoint(0, 0)), page->size());
            for (const QWidget* c : page->findChildren<QWidget*>()) {
                // Scroll bars and the parts inside them are skipped because they stand beside the
                // view on purpose, where the side check would report them.
                if (!c->isVisible() || c->window() != &form || c->width() <= 0 ||
                    qobject_cast<const QScrollBar*>(c) ||
                    (c->parentWidget() && qobject_cast<const QScrollBar*>(c->parentWidget())))
                    continue;
                // Where it stands within the page, cut down to the view of every scroll area it lies in.
                QRect r(c->mapTo(&form, QPoint(0, 0)), c->size());
                // Climbs from the control to the page. A parent that is the viewport of a scroll
                // area is what limits the view, and with nested areas each one is applied in turn.
                for (const QWidget* p = c->parentWidget(); p && p != page; p = p->parentWidget())
                    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
                        area && area->viewport() == p) {
                        const QRect view(p->mapTo(&form, QPoint(0, 0)), p->size());
                        // Only top and bottom are cut, because scrolling up and down is allowed.
                        // With a view from 100 to 499, a control at 600 to 620 gets the bottom
                        // 499, becomes empty and is passed over. Left and right stay uncut, so
                        // that an overhang at the side can still be detected.
                        r.setTop(std::max(r.top(), view.top()));
                        r.setBottom(std::min(r.bottom(), view.bottom()));
                        EXPECT_TRUE(r.isEmpty() || (r.left() >= view.left() && r.right() <= view.right()))
                            << page->objectName().toStdString() << " " << c->metaObject()->className() << " "
                            << c->objectName().toStdString() << " at height " << height
                            << ": its side is cut by the scroll area's view";
                    }
                EXPECT_TRUE(r.isEmpty() || (r.left() >= seen.left() && r.right() <= seen.right()))
                    << page->objectName().toStdString() << " " << c->objectName().toStdString()
                    << " at height " << height << " lies past the page's side";
            }
        }
    }
}

// Without the mouse: once a history is in, the 'Click "Calculate" Button' box has the keyboard, and
// Enter calculates.
TEST_F(MainWindowViewTest, EnterCalculatesOnceAHistoryIsIn)
{
    // Installed for the application and not for this window, so it is switched off again at the
    // end and later tests run without it.
    platform::InstallKeyboardActions();
    qv::TForm1& form = Shown();
    History(form, 200);
    form.RefreshCommandStates();
    QApplication::processEvents();
    ASSERT_TRUE(form.GroupBox1->isVisible());
    // focusWidget() of a window names the child that last asked for the focus, even if the window
    // is not the active one. The check therefore does not depend on the desktop activating the
    // test window.
    EXPECT_EQ(form.focusWidget(), form.BitBtn1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form.BitBtn1, &enter);
    EXPECT_TRUE(form.Session.FindDynamic->TableComputed);
    platform::InstallKeyboardActions(false);
}

} // namespace
