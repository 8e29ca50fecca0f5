// The main window's messages, timers and status bar: the service panels restacked, the mouse handed
// over only to a planetary picture, fed bars, the LBC status, the command states, the data-feed
// panel and its lamp, the free memory and the level mark's link file.
#include "app/siblinglink/sibling_link.hpp"
#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/ui/mainwindow/command_states.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/registry/data_feed_hooks.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "core/binary/real48.hpp"
#include "core/chart/chart_records.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/time/ts_data.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/open/feed_file_choice.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "support/main_window_session.hpp"
#include "support/paint_test_support.hpp"
#include "support/window_test_support.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives a shown main window through its messages and handlers, and reads the outcome from its
// panels, buttons, pixels, globals and files. The fixture runs the start-up at a fixed moment
// before it makes the window; a test then installs recording lambdas in the hook tables or puts
// bars straight into the session's time set, and sends a message or calls a timer handler itself.
// Nothing waits for real time, so each expectation can follow the call that causes it. The hooks
// and settings are process-wide, so they are put back after each test. The command rules and the
// free-memory display are checked as plain functions, without a window.
const platform::LocalClockTime Now{2024, 3, 1, 15, 30, 20, 0};

// A model window that draws nothing but says it is on the chart and brings a service panel, which
// is what the restack test needs. The panel is built in the constructor, so it exists before any
// message is sent.
class TModel : public qv::TPredictorForm
{
public:
    TModel()
    {
        Panel = new qv::TEEServePanel(qv::ServePanelColumn);
        AttachServePanel(Panel, false);
        // Tag 1 stands for an open window. Tests set 1000 to make the same window count as
        // closing.
        Tag = 1;
    }
    void DrawOnChart(platform::Canvas&, const qv::TRect&, const qv::TRect&, bool, bool, int) override {}
    bool IsShownOnChart() const override { return true; }
    qv::TServePanel* GetServePanel() override { return Panel; }
    bool IsInSeparatePanel() const override { return false; }
    // A plain pointer, kept so that tests can read the geometry. After a restack the panel's
    // parent is the main window's ServePanelBox, and Qt then deletes it with that parent.
    qv::TEEServePanel* Panel;
};

// A model with mouse support but no service panel, hence the null from GetServePanel. Used
// directly it is the window that must be refused the mouse; the class derived from it adds nothing
// but the name that is accepted.
class TMouseModel : public qv::TPredictorFormActiveMouse
{
public:
    TMouseModel() { Tag = 1; }
    void DrawOnChart(platform::Canvas&, const qv::TRect&, const qv::TRect&, bool, bool, int) override {}
    bool IsShownOnChart() const override { return true; }
    qv::TServePanel* GetServePanel() override { return nullptr; }
    bool IsInSeparatePanel() const override { return false; }
};

// Stands for the planetary-picture window, which the main window knows by its class name.
class TSS_Pl_Pict10A : public TMouseModel
{
};

// Tests create their model windows with a bare new and never delete them; the destructor clears
// the windows away together. The main window is also left to it, so a test must not delete form_
// itself.
class MainWindowMessagesTest : public startuptest::StartupTestBase
{
protected:
    MainWindowMessagesTest()
    {
        // The application object has to come first, because Qt cannot create widgets without one.
        // The settings and charts follow before the window is made.
        testsupport::Application();
        qv::StartupOptionsAndCharts(Now);
        form_ = testsupport::NewMainWindow();
        form_->show();
        // Handles the events queued by show(), so a test starts with a window that is already laid
        // out and visible.
        QApplication::processEvents();
    }
    ~MainWindowMessagesTest() override
    {
        platform::DestroyApplicationForms();
        // Objects given to deleteLater() go only when their event is delivered, and no event loop
        // runs after the test. Delivering these events here keeps them from reaching into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Hooks installed by the tests often capture local variables by reference, so none may
        // stay installed once the test is over.
        qv::ClearMainWindowHooks();
    }
    void Send(int message, platform::WParam w = 0, platform::LParam l = 0) { form_->Perform(message, w, l); }
    // Appends n flat bars to the session's history, with prices 5, 6, 7 and so on. For k = 849 the
    // date is 25 October 2002: 849 / 300 = 2 years, the remaining 249 / 25 = 9 gives month 10, and
    // 849 % 25 = 24 gives day 25. A second call would start again at the first date, so call it
    // once per test.
    void AddBars(int n)
    {
        for (int k = 0; k < n; ++k) {
            qv::TSData r;
            // Daily bars in order: 25 days a month, 12 months a year.
            r.Year = 2000 + k / 300;
            // The operators work from left to right: first the position within the year, 0 to 299,
            // then the month. The result stays within 1 to 12, and a day of at most 25 exists in
            // every month, February included.
            r.Month = 1 + k % 300 / 25;
            r.Day = 1 + k % 25;
            r.Open = r.High = r.Low = r.Close = qv::DoubleToReal48(5 + k);
            // The bars bypass the window's messages, so the window shows them only after the test
            // calls a handler or sends a message.
            form_->Session.FindDynamic->TimeSet.AddBarFromDataRecord(r);
        }
    }

    qv::TForm1* form_ = nullptr;
    // The guards are members, so they save both globals before the constructor's body runs the
    // start-up, and restore them after the destructor's body has removed the windows.
    testsupport::SettingGuard<qv::TLevelMark> mark_{qv::LevelMark};
    testsupport::SettingGuard<std::int32_t> speed_{qv::Mouse_Speed_Screen1};
};

TEST_F(MainWindowMessagesTest, RestackPlacesThePanelsOfOpenWindowsFromTopOne)
{
    auto* a = new TModel;
    auto* closing = new TModel;
    auto* b = new TModel;
    auto* c = new TModel;
    // Marks the second window as closing, before the restack. It must get no slot, so b moves up
    // into the place directly below a.
    closing->Tag = 1000;
    Send(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_RESTACK);
    EXPECT_EQ(a->Panel->geometry(), QRect(1, 1, 133, 40));
    EXPECT_EQ(b->Panel->pos(), QPoint(1, 41));
    EXPECT_EQ(c->Panel->pos(), QPoint(1, 81));
    EXPECT_EQ(a->Panel->parentWidget(), form_->ServePanelBox);
    // The last panel starts at 81 and is 40 high, so the box must reach at least 121 to show it
    // whole.
    EXPECT_GE(form_->ServePanelBox->minimumHeight(), 121);
}

TEST_F(MainWindowMessagesTest, MouseGoesOnlyToAPlanetaryPicture)
{
    int pictureDowns = 0;
    // Stands in for the planetary picture's mouse code: it fills the three handlers and returns
    // true to say that it did. Only the down handler counts, which is enough to tell whose handler
    // the chart is calling.
    qv::ProgramWindowHooks().PictureMouseHandlers =
        [&pictureDowns](platform::Form&, qv::ChartMouseHandler& down, qv::ChartMouseHandler& move,
                        qv::ChartMouseHandler& up) {
            down = [&pictureDowns](const qv::ChartMouseEvent&) { ++pictureDowns; };
            move = [](const qv::ChartMouseEvent&) {};
            up = [](const qv::ChartMouseEvent&) {};
            return true;
        };
    AddBars(10);
    // The status divides the bars at this moment: 10 bars with the boundary on Bar(7) give 7 for
    // training and 10 - 7 = 3 for testing.
    form_->Session.LbcProfile->LBC = form_->Session.FindDynamic->TimeSet.Bar(7)->Time;
    int ownDowns = 0;
    // The chart's own handler, with a counter of its own. A refused window must leave this one in
    // place, so a later click still raises ownDowns.
    form_->ChartMouseDown = [&ownDowns](const qv::ChartMouseEvent&) { ++ownDowns; };
    auto* other = new TMouseModel;
    Send(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_TAKE_MOUSE, platform::LParamOfForm(other));
    // Only the status text changed.
    EXPECT_EQ(form_->StatusBar1->PanelText(3), " 7 train/3 test (10)");
    ASSERT_TRUE(form_->ChartMouseDown);
    form_->ChartMouseDown({});
    EXPECT_EQ(ownDowns, 1);
    EXPECT_TRUE(qv::ActiveMouseModel.isNull());
    // A window that has gone, or no window, changes nothing either.
    Send(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_TAKE_MOUSE, 12345);
    // 12345 belongs to no window, so the handler must be the same as before and the count goes
    // from 1 to 2.
    form_->ChartMouseDown({});
    EXPECT_EQ(ownDowns, 2);

    // A planetary picture takes the chart's mouse, unless it is closing; its going resets the tool.
    auto* picture = new TSS_Pl_Pict10A;
    picture->Tag = 1000;
    // The class name is now right, but Tag 1000 still keeps the picture from getting the mouse.
    // The same message succeeds once Tag is 1.
    Send(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_TAKE_MOUSE, platform::LParamOfForm(picture));
    EXPECT_TRUE(qv::ActiveMouseModel.isNull());
    picture->Tag = 1;
    Send(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_TAKE_MOUSE, platform::LParamOfForm(picture));
    EXPECT_EQ(qv::ActiveMouseModel.data(), picture);
    form_->ChartMouseDown({});
    EXPECT_EQ(pictureDowns, 1);
    EXPECT_EQ(ownDowns, 2);
    Send(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_MOUSE_GONE);
    // The handler is emptied, and the one that was there before the picture took over does not
    // come back.
    EXPECT_FALSE(form_->ChartMouseDown);
}

TEST_F(MainWindowMessagesTest, ToolButtonsReleasedAndOnePressed)
{
    // A handler is installed first, so that the empty handler checked below proves that the
    // message released it.
    form_->ChartMouseDown = [](const qv::ChartMouseEvent&) {};
    // The last argument picks the button left pressed: 0 for SpeedButton5, 1 for SpeedButton6, and
    // 2 for neither. CursorMode follows it for 0 and 1.
    Send(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_RELEASE_TOOLS, 1);
    EXPECT_FALSE(form_->SpeedButton5->isChecked());
    EXPECT_TRUE(form_->SpeedButton6->isChecked());
    EXPECT_EQ(form_->CursorMode, 1);
    EXPECT_FALSE(form_->ChartMouseDown);
    Send(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_RELEASE_TOOLS, 0);
    EXPECT_TRUE(form_->SpeedButton5->isChecked());
    EXPECT_FALSE(form_->SpeedButton6->isChecked());
    EXPECT_EQ(form_->CursorMode, 0);
    Send(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_RELEASE_TOOLS, 2);
    EXPECT_FALSE(form_->SpeedButton5->isChecked() || form_->SpeedButton6->isChecked());
}

TEST_F(MainWindowMessagesTest, LbcStatusShowsTrainAndTestOrEmptiesPanelThree)
{
    AddBars(1000);
    const qv::TTime_Set& history = form_->Session.FindDynamic->TimeSet;
    form_->Session.LbcProfile->LBC = history.Bar(850)->Time;
    form_->ShowLbcStatus();
    EXPECT_EQ(form_->StatusBar1->PanelText(3), " 850 train/150 test (1000)");
    const std::string date = form_->StatusBar1->PanelText(5);
    EXPECT_EQ(date, " " + history.DateTimeTextFull(0, false, false, true, false, history.Bar(850)->Time));
    // Guards the comparison above: two empty dates would match as well, with just the leading
    // space.
    EXPECT_GT(date.size(), 5u);
    // Without a boundary the train and test counts are cleared, while the date in panel 5 keeps
    // its last text.
    form_->Session.LbcProfile->LBC = qv::EmptyValue;
    form_->ShowLbcStatus();
    EXPECT_EQ(form_->StatusBar1->PanelText(3), "");
    EXPECT_EQ(form_->StatusBar1->PanelText(5), date);
}

TEST_F(MainWindowMessagesTest, FedBarsWaitForABusyProgramAndForAHistoryBeingUpdated)
{
    std::vector<std::string> steps;
    qv::DataFeedHooks& services = qv::ProgramDataFeedHooks();
    // Records the Busy mark as the hook sees it. The expected "before1" shows that the history is
    // marked busy before the first service is called, not just around the merge.
    services.BeforeHistoryUpdate = [&steps](qv::TAnalysisSession& f, qv::TMainWindowView&) {
        steps.push_back("before" + std::to_string(f.FindDynamic->TimeSet.Busy));
    };
    services.MergeFedBars = [&steps](qv::TAnalysisSession&, int kind) {
        steps.push_back("merge" + std::to_string(kind));
    };
    services.AfterHistoryUpdate = [&steps](qv::TAnalysisSession&) { steps.push_back("after"); };
    qv::TTime_Set& history = form_->Session.FindDynamic->TimeSet;
    // The feed's kind is handed on to the merge, hence the expected step "merge1".
    history.DataFeeding.Kind = 1;
    {
        QWidget other;
        // The guard lasts to the end of the block. It has to be gone before the sends below, or
        // they would be refused for this reason and not for the history's own mark.
        platform::BusyGuard busy(&other);
        Send(platform::WM_DATA_FEED_BARS);
    }
    EXPECT_TRUE(steps.empty());
    history.Busy = 1;
    Send(platform::WM_DATA_FEED_BARS);
    EXPECT_TRUE(steps.empty());
    // A refused message must leave the mark alone, as it belongs to the update already running.
    // Only the accepted message brings Busy back to 0 itself.
    EXPECT_EQ(history.Busy, 1);
    history.Busy = 0;
    Send(platform::WM_DATA_FEED_BARS);
    EXPECT_EQ(steps, (std::vector<std::string>{"before1", "merge1", "after"}));
    EXPECT_EQ(history.Busy, 0);
}

TEST_F(MainWindowMessagesTest, SidePanelsRepeatIntervalAndIgnoredNumbers)
{
    Send(platform::WM_SIDE_PANELS, 0);
    EXPECT_FALSE(form_->Panel2->isVisible() || form_->Panel3->isVisible() || form_->Panel6->isVisible());
    // The message's number switches the three panels together: 0 hides them all and 1 shows them
    // all.
    Send(platform::WM_SIDE_PANELS, 1);
    EXPECT_TRUE(form_->Panel2->isVisible() && form_->Panel3->isVisible() && form_->Panel6->isVisible());
    qv::Mouse_Speed_Screen1 = 95;
    Send(platform::WM_SCROLL_REPEAT_CHANGED);
    EXPECT_EQ(form_->Timer5->Interval(), 95);
    // Every number of the table is answered; others are ignored.
    EXPECT_EQ(qv::TForm1::MessageTable().size(), 29u);
    // Nothing is asserted for these two sends; the test passes if they return normally.
    Send(platform::WM_IGNORED_1375);
    Send(4321, 1, 2);
}

TEST_F(MainWindowMessagesTest, FeedFileAndZigzagDialogsAnswerThroughTheirFlags)
{
    qv::TCalcRange seen;
    // Replaces the feed-file dialog with a runner that keeps the range it was offered, names a
    // symbol and accepts. The message itself returns nothing to the test; the answer travels
    // through FeedFileChosen and FeedFileChoice, which are guarded for that reason.
    qv::SetOpenPriceFileRunners(nullptr, [&seen](qv::TCalcRange& range, qv::TTime_Set&, const std::string&,
                                                 qv::TDataFeed_Info& info) {
        seen = range;
        info.Symbol = "ES";
        return true;
    });
    testsupport::SettingGuard<bool> chosen(qv::FeedFileChosen);
    testsupport::SettingGuard<qv::TDataFeed_Info> choice(qv::FeedFileChoice);
    testsupport::SettingGuard<double> zigzag(qv::ZigzagAccepted);
    Send(platform::WM_OPEN_PRICE_DIALOG, platform::OPEN_PRICE_FILE_DIALOG);
    EXPECT_TRUE(qv::FeedFileChosen);
    EXPECT_EQ(qv::FeedFileChoice.Symbol, "ES");
    EXPECT_DOUBLE_EQ(seen.Begin, form_->Session.FindDynamic->TMin);
    EXPECT_DOUBLE_EQ(seen.End, form_->Session.FindDynamic->TMax);
    // The runner captures a local variable by reference, so it is taken out before the test ends.
    qv::SetOpenPriceFileRunners(nullptr, nullptr);
    // No zigzag dialog is installed: the request is declined.
    Send(platform::WM_OPEN_PRICE_DIALOG, platform::OPEN_ZIGZAG_DIALOG);
    EXPECT_EQ(qv::ZigzagAccepted, 0.0);
}

TEST(CommandStates, RulesOverHistoryAstroSeriesAndEvents)
{
    // The controls of the table whose condition is made of L, A and E alone.
    const struct
    {
        const char* control;
        // The expected condition is written out again here, independent of the program's table.
        // The lambdas capture nothing, which is what lets them convert to plain function pointers.
        bool (*expected)(bool L, bool A, bool E);
    } rules[] = {
        {"SpeedButton46", [](bool L, bool, bool) { return L; }},
        {"AddIndicator1", [](bool L, bool, bool) { return L; }},
        {"AddPriceData1", [](bool L, bool, bool) { return L; }},
        {"SpeedButtonLBCManually", [](bool L, bool, bool) { return L; }},
        {"SetRandomLBC1", [](bool L, bool A, bool) { return L && A; }},
        {"BitBtn9", [](bool L, bool A, bool) { return L && A; }},
        {"SpeedButton28", [](bool L, bool A, bool E) { return L && A && E; }},
        {"BitBtn7", [](bool, bool A, bool) { return A; }},
        {"BitBtn12", [](bool, bool A, bool E) { return A && E; }},
        {"SpeedButtonFlip", [](bool, bool A, bool E) { return A && E; }},
        {"SpeedButton55", [](bool, bool A, bool E) { return A && E; }},
    };
    // Runs through all eight combinations of the three inputs, one bit each. With bits = 5, L and
    // E are set and A is not: SpeedButton46 must hold, while SpeedButton28, which needs all three,
    // must not.
    for (int bits = 0; bits < 8; ++bits) {
        qv::CommandStateInputs in;
        in.L = bits & 1;
        in.A = bits & 2;
        in.E = bits & 4;
        for (const auto& r : rules) {
            const qv::CommandStateRule* rule = qv::FindCommandStateRule(r.control);
            // Stops the test on a misspelt or removed control name, before the null rule is used
            // in the next line.
            ASSERT_NE(rule, nullptr) << r.control;
            EXPECT_EQ(rule->Holds(in), r.expected(in.L, in.A, in.E)) << r.control << " " << bits;
        }
    }
    // From here the inputs build up step by step, so each expectation depends on the assignments
    // above it and their order matters.
    qv::CommandStateInputs in;
    in.L = in.A = true;
    EXPECT_TRUE(qv::FindCommandStateRule("BitBtn21")->Holds(in));
    in.Intraday = true;
    EXPECT_FALSE(qv::FindCommandStateRule("BitBtn21")->Holds(in));
    in.AstroFeature = true;
    EXPECT_FALSE(qv::FindCommandStateRule("GroupBox1")->Holds(in)); // computed: the hint is hidden
    in.A = false;
    EXPECT_TRUE(qv::FindCommandStateRule("GroupBox1")->Holds(in));
    // Marks a rule whose result decides whether the control is visible, not whether it is enabled.
    EXPECT_TRUE(qv::FindCommandStateRule("GroupBox1")->Visibility);
    EXPECT_FALSE(qv::FindCommandStateRule("BitBtn10")->Holds(in));
    in.PortfolioEntries = 1;
    EXPECT_TRUE(qv::FindCommandStateRule("BitBtn10")->Holds(in));
}

TEST_F(MainWindowMessagesTest, BeforeAHistoryIsLoadedTheHistoryCommandsAreDisabled)
{
    for (const char* handler : {"SpeedButton2Click", "SetRandomLBC1Click"})
        qv::RegisterMainCommand(
            handler, [] {}, [] { return true; });
    // "Main Window View" and "Price Data Information" are the main window's own, there once their
    // windows' classes are.
    for (const char* window : {"TSS_S13_QV", "TSS_S18"})
        platform::RegisterFormClass(window, [] { return nullptr; });
    // "Spread Analysis" is the main window's own opener, there once its window's kind is.
    qv::ModelKind spread;
    spread.ClassName = qv::SpreadClass;
    spread.Create = [] { return nullptr; };
    // The kind is moved into the registry, so spread must not be read afterwards. The removal at
    // the end therefore uses the class constant.
    qv::RegisterModelKind(std::move(spread));
    // Called directly in place of waiting for the timer; this is the call that applies the rules
    // to the menu items and panels.
    form_->Timer1Timer();
    for (const char* item :
         {"AddPriceData1", "MainWindowView1", "PriceDataInformation1", "SpreadAnalysis1", "SetRandomLBC1"})
        EXPECT_FALSE(form_->MenuItem(item)->isEnabled()) << item;
    EXPECT_FALSE(form_->Panel11->isEnabled());
    EXPECT_TRUE(form_->ComboBoxViewTime->isEnabled()); // the "Solutions" page is active
    EXPECT_TRUE(form_->MenuItem("About1")->isEnabled());

    // Three bars are enough to count as a loaded history. The items that need only that become
    // enabled at the next timer call.
    AddBars(3);
    form_->Timer1Timer();
    for (const char* item : {"AddPriceData1", "MainWindowView1", "SpreadAnalysis1"})
        EXPECT_TRUE(form_->MenuItem(item)->isEnabled()) << item;
    EXPECT_FALSE(form_->MenuItem("SetRandomLBC1")->isEnabled()); // needs the astro series
    EXPECT_TRUE(form_->Panel11->isEnabled());
    // Leaves the "Solutions" page. The history is still loaded, so it is the page alone that
    // disables Panel11 and the view-time box.
    form_->PageControl1->setCurrentIndex(1);
    form_->Timer1Timer();
    EXPECT_FALSE(form_->Panel11->isEnabled());
    EXPECT_FALSE(form_->ComboBoxViewTime->isEnabled());
    // The registrations do not belong to the window, so the test takes back each one it made.
    for (const char* handler : {"SpeedButton2Click", "SetRandomLBC1Click"})
        qv::UnregisterMainCommand(handler);
    for (const char* window : {"TSS_S13_QV", "TSS_S18"})
        platform::UnregisterFormClass(window);
    qv::UnregisterModelKind(qv::SpreadClass);
}

TEST_F(MainWindowMessagesTest, DownloadingIsLeftAloneByTheTimerAndTheLamp)
{
    int toggles = 0;
    qv::DataFeedHooks& services = qv::ProgramDataFeedHooks();
    services.DataFeedState = [] { return 1; };
    // With no symbol to show for the feed, the timer is expected to put the history's source name
    // in panel 4.
    services.DataFeedHasSymbol = [] { return false; };
    services.ToggleDataFeed = [&toggles](qv::TAnalysisSession&) { ++toggles; };
    AddBars(2);
    qv::TTime_Set& history = form_->Session.FindDynamic->TimeSet;
    history.DataFeeding.Kind = 1;
    history.SourceName = "SPX.txt";
    form_->Timer1Timer();
    EXPECT_EQ(form_->StatusBar1->PanelText(4), "SPX.txt");
    // A point 5 pixels inside panel 4 hits the lamp, while 20 pixels further right misses it. The
    // position is read from the bar, so the test does not depend on the widths of the other
    // panels.
    const int lampX = form_->StatusBar1->PanelRect(4).Left + 5;
    form_->StatusBar1MouseUp(lampX, 5);
    EXPECT_EQ(toggles, 1);
    form_->StatusBar1MouseUp(lampX + 20, 5); // beside the lamp
    EXPECT_EQ(toggles, 1);

    // The panel's text itself is the sign of a running download. Both the timer and the click look
    // at it, so the text stays and the toggle count remains 1.
    form_->StatusBar1->SetPanelText(4, qv::DownloadingText);
    form_->Timer1Timer();
    form_->StatusBar1MouseUp(lampX, 5);
    EXPECT_EQ(form_->StatusBar1->PanelText(4), qv::DownloadingText);
    EXPECT_EQ(toggles, 1);

    // Not feeding: the timer leaves panel 4 as it is.
    services.DataFeedState = [] { return 0; };
    form_->StatusBar1->SetPanelText(4, "kept");
    form_->Timer1Timer();
    EXPECT_EQ(form_->StatusBar1->PanelText(4), "kept");
}

// Each band excludes its lower bound: above 500 is green, above 100 up to 500 is yellow, and 100
// or less is red. The pairs 500 and 500.001, and 100 and 100.001, sit on either side of the two
// limits.
TEST(FreeMemory, ColourBandsAndText)
{
    const struct
    {
        double mb;
        platform::TColor color;
        // The number has three decimals and is padded to seven characters, so 12.5 gets a leading
        // blank.
        const char* text;
    } cases[] = {
        {500.0, platform::clYellow, "500.000 Mb free"},  {100.0, platform::clRed, "100.000 Mb free"},
        {500.001, platform::clGreen, "500.001 Mb free"}, {100.001, platform::clYellow, "100.001 Mb free"},
        {12.5, platform::clRed, " 12.500 Mb free"},
    };
    for (const auto& c : cases) {
        const qv::FreeMemoryDisplay shown = qv::FreeMemoryDisplayOf(c.mb);
        EXPECT_EQ(shown.Text, c.text);
        EXPECT_EQ(shown.Color, c.color) << c.mb;
    }
}

TEST_F(MainWindowMessagesTest, ShowFreeMemoryWritesPanelTen)
{
    form_->ShowFreeMemory();
    // The amount depends on the machine running the test, so only the fixed end of the text can be
    // checked.
    EXPECT_TRUE(form_->Panel10->text().endsWith(QStringLiteral(" Mb free")));
}

TEST_F(MainWindowMessagesTest, StatusPanelsPicture)
{
    qv::TStatusBar& bar = *form_->StatusBar1;
    bar.SetPanelText(0, "MMMMMMMM");
    // The bar's Tag carries the text colour of panel 0, stored as an integer.
    bar.Tag = static_cast<std::int32_t>(platform::clRed);
    painttest::Picture zero(120, 17);
    form_->StatusBar1DrawPanel(zero.c(), 0, qv::TRect{0, 0, 120, 17});
    // Ends the painting before the image is read, since Qt expects a painter to be finished with
    // its image first.
    zero.canvas.reset();
    int red = 0, other = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 17; ++y) {
            const QColor c = zero.image.pixelColor(x, y);
            if (c == QColor(255, 0, 0))
                ++red;
            else if (c != QColor(Qt::white) && c.red() < 200)
                ++other;
        }
    // Smoothed edges blend red with white, so only pure red pixels count, and a low threshold
    // keeps the check independent of the font.
    EXPECT_GT(red, 5);
    EXPECT_EQ(zero.image.pixelColor(3, 8), QColor(Qt::white)); // the text starts 7 pixels in
    EXPECT_EQ(zero.image.pixelColor(0, 0), QColor(Qt::white));

    // The lamp by the feed's state, and yellow while downloading.
    qv::TTime_Set& history = form_->Session.FindDynamic->TimeSet;
    int state = 0;
    // Reads state by reference, so each row of the table below can change the feed's answer
    // without installing the hook again.
    qv::ProgramDataFeedHooks().DataFeedState = [&state] { return state; };
    const struct
    {
        int kind, state;
        const char* text;
        QColor lamp;
    } lamps[] = {
        {0, 0, "x", QColor(192, 192, 192)},
        {1, 0, "x", QColor(255, 0, 0)},
        {1, 1, "x", QColor(0, 255, 0)},
        {1, 1, qv::DownloadingText, QColor(255, 255, 0)},
    };
    // Grey means no feed, red a feed that is not running, and green a running one. The last row
    // has the same kind and state as the green one, so its yellow can come only from the panel's
    // text.
    for (const auto& l : lamps) {
        history.DataFeeding.Kind = l.kind;
        state = l.state;
        bar.SetPanelText(4, l.text);
        painttest::Picture four(150, 17);
        form_->StatusBar1DrawPanel(four.c(), 4, qv::TRect{0, 0, 150, 17});
        four.canvas.reset();
        // Pixel (8, 8) lies inside the lamp and (19, 8) to the right of it, where the background
        // must still be white.
        EXPECT_EQ(four.image.pixelColor(8, 8), l.lamp) << l.kind << l.state << l.text;
        EXPECT_EQ(four.image.pixelColor(19, 8), QColor(Qt::white));
    }
}

TEST_F(MainWindowMessagesTest, LevelMarkWritesTheLinkFileOnlyWhenSet)
{
    const fs::path file = Home() / qv::SiblingLinkFileName;
    // An empty mark comes first: the missing file shows that nothing was written, and that the
    // file found later comes from the second message.
    qv::LevelMark.Value = qv::EmptyValue;
    Send(platform::WM_LEVEL_MARK_CHANGED);
    EXPECT_FALSE(fs::exists(file));
    // Any real moment will do here; the first chart's time is at hand because the start-up has
    // filled the charts.
    qv::LevelMark.Value = qv::ChartRecords[0].T;
    Send(platform::WM_LEVEL_MARK_CHANGED);
    ASSERT_TRUE(fs::exists(file));
    // The file has a fixed size, so a change in its layout shows up here.
    EXPECT_EQ(fs::file_size(file), 1161u);
    // The mask leaves just the nine read, write and execute bits, which must grant reading and
    // writing to the owner and nothing to others.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(form_->SiblingWindow, 0);
}

} // namespace
