// The "Open File" window offscreen: its named controls, Load, Add and OK on files of a folder, the
// messages through the dialogs script, the trading-time question and notice, the timer's enabling
// rules, the settings kept for the next opening, the portfolio hook and close request, a file given
// at opening, and the data-feed selection mode.
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/automation_date.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/advisor_window.hpp"
#include "platform/ui/keyboard.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/messagesocket/message_socket.hpp"
#include "pricefiles/open/open_downloads.hpp"
#include "pricefiles/ui/entry/bar_view_window.hpp"
#include "pricefiles/ui/entry/format_positions_window.hpp"
#include "pricefiles/ui/entry/split_remover_window.hpp"
#include "pricefiles/ui/entry/trade_days_window.hpp"
#include "pricefiles/ui/feeds/clipboard_import_window.hpp"
#include "pricefiles/ui/feeds/data_feed_frame.hpp"
#include "pricefiles/ui/feeds/data_feed_window.hpp"
#include "pricefiles/ui/feeds/get_symbol_window.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "prices/feeds/scripted_esignal_service.hpp"
#include "prices/files/price_file_services.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocalSocket>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testsupport::SettingGuard;

// The length of a daily bar in the unit of the series' times. It is the period the fixture's
// series is built with, and the horizon test multiplies it by 1.02 to get a period that is
// slightly off the "1 d" row.
constexpr double Day = qv::OneDayJC;

// DailyLines(12) gives 03/01/1990 to 03/12/1990 with last prices from 1.5 to 12.5, and
// DailyLines(5, 13) goes on with 03/13 to 03/17 while its prices start again at 1.5. The month is
// fixed, so FirstDay + Count - 1 must not pass 31.
std::string DailyLines(int Count, int FirstDay = 1)
{
    std::string text;
    for (int i = 0; i < Count; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "03/%02d/1990 1 2 0.5 %d.5 100\r\n", FirstDay + i, i + 1);
        text += line;
    }
    return text;
}

// Thirty-minute bars from 9:30 to 16:00 on eight weekdays of March 2024.
std::string IntradayLines()
{
    // From minute 570 to minute 960 in steps of 30 there are 14 bars a day, so eight days give 112
    // lines. The days jump from the 8th to the 11th, which leaves a weekend gap in the data.
    std::string text;
    for (int d : {4, 5, 6, 7, 8, 11, 12, 13})
        for (int m = 9 * 60 + 30; m <= 16 * 60; m += 30) {
            char line[80];
            // The minute count is split into hours and minutes, so 570 becomes 09:30. The
            // remainder by 7 varies the last price between 1.0 and 1.6, which stays between the
            // 0.5 and the 2 of the line; minute 570 gives 1.3.
            std::snprintf(line, sizeof line, "03/%02d/2024   %02d:%02d:00 1 2 0.5 1.%d 100\r\n", d, m / 60,
                          m % 60, m % 7);
            text += line;
        }
    return text;
}

// The window reads and writes program-wide settings, and TearDown puts none of them back: that is
// left to the guard members. A test that changes another global setting needs a guard here too, or
// the change reaches the tests that run after it.
class OpenFileWindow : public ::testing::Test
{
protected:
    testsupport::OwnProgramFolder home_;
    SettingGuard<std::string> folder_{qv::STOCK_DIRECTORY};
    SettingGuard<std::int32_t> page_{qv::STOCK_PAGE_INDEX};
    SettingGuard<std::int32_t> horizon_{qv::PREDICT_SPAN};
    SettingGuard<bool> zoneAuto_{qv::DownloadWithoutTZDialog};
    SettingGuard<std::string> lastFile_{qv::OpenFileLastFileName};
    SettingGuard<bool> closeRequest_{qv::OpenDialogCloseRequest};
    SettingGuard<std::uint8_t> comma_{qv::TextOptions().DecimalComma};
    SettingGuard<std::uint8_t> zoneMode_{qv::TimeZoneMode};
    SettingGuard<double> offset_{qv::DefaultExchangeOffset};
    SettingGuard<std::int32_t> capacity_{qv::BarCapacity};
    testsupport::ScratchFolder data_;
    std::unique_ptr<qv::TTime_Set> series_;

    // The application must exist before a widget is built. The folder, page, file and horizon are
    // set here because a window takes them over when it is set up, so a test that wants other
    // values must change them before it calls Shown.
    void SetUp() override
    {
        testsupport::Application();
        qv::InstallOpenFileManager();
        qv::DownloadWithoutTZDialog = true; // no exchange location window
        qv::TimeZoneMode = 1;
        qv::DefaultExchangeOffset = 0;
        qv::STOCK_DIRECTORY = data_.path().string();
        qv::STOCK_PAGE_INDEX = 0;
        qv::OpenFileLastFileName.clear();
        qv::PREDICT_SPAN = 5;
        // Two of the three files match the text masks, one of them with its extension in capitals,
        // and "notes.doc" does not. The days of "more.TXT" follow those of "prices.asc" without
        // overlap, so loading the first and adding the second gives 12 + 5 = 17 bars.
        testsupport::WriteBytes(data_ / "prices.asc", DailyLines(12));
        testsupport::WriteBytes(data_ / "more.TXT", DailyLines(5, 13));
        testsupport::WriteBytes(data_ / "notes.doc", "not a price file");
        series_ = std::make_unique<qv::TTime_Set>(100000, Day);
        // Without zone periods and with a zero offset, the tests can write expected bar times as
        // plain dates and hours.
        series_->OwnTimeZone.Periods.clear();
        series_->DefaultOffset = 0;
        series_->TradeTime = qv::DefaultTradeTime;
    }
    // The hook may hold a lambda that refers to locals of the finished test, so it must not
    // survive into the next test, where an activation would call it.
    void TearDown() override
    {
        qv::SetOpenPriceFileRunners(nullptr, nullptr);
        qv::OpenDialogActivationHook = nullptr;
    }

    // A window on the series, shown as ExecuteOpenPriceFile shows it.
    std::unique_ptr<qv::TFF_Open> Shown(const std::string& FileName = "")
    {
        // The window is shown without a modal loop, so the test keeps control and calls the
        // handlers itself. The event pass delivers what show() has queued before the first check.
        // Settings are not written back when the pointer goes: that takes
        // FinishOpenPriceFileWindow.
        auto w = std::make_unique<qv::TFF_Open>();
        qv::SetUpOpenPriceFileWindow(*w, FileName, range_, *series_, {});
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Names come in the order of the list rows, and the tests compare whole vectors, so they check
    // the sorting as well as the content.
    static std::vector<std::string> Files(const qv::TFF_Open& w)
    {
        std::vector<std::string> names;
        for (int i = 0; i < w.FileListBox1->count(); ++i)
            names.push_back(w.FileListBox1->item(i)->text().toStdString());
        return names;
    }
    // Selects the row and then runs the click handler, which fills Detection. The assertion needs
    // a void function and, when it fails, leaves this helper alone: the calling test goes on with
    // the old detection.
    static void Detect(qv::TFF_Open& w, const std::string& Name)
    {
        ASSERT_TRUE(w.SelectFile(Name)) << Name;
        w.FileListBox1Click();
    }

    // The range the window starts from. When a test sets it to {1, 2} before Shown and nothing is
    // changed in the window, FinishOpenPriceFileWindow gives {1, 2} back.
    qv::TCalcRange range_;
};

TEST_F(OpenFileWindow, ControlsAreNamedAndTheListsFilled)
{
    auto w = Shown();
    EXPECT_EQ(w->windowTitle().toStdString(), "Download Price History");
    for (const char* name : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "SpinEdit1Bars", "CheckBox3",
                             "CheckBox5", "SpinEdit2", "BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn11",
                             "BitBtn15", "FileListBox1", "PaintBox1", "PageControl1"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(w->ComboBox2->count(), 26);
    EXPECT_EQ(w->ComboBox2->itemText(18).toStdString(), "1 d");
    // The row is chosen from the period given to the series, not from a fixed default. Tests
    // elsewhere rely on the same row order, with "30 min" in row 11.
    EXPECT_EQ(w->ComboBox2->currentIndex(), 18); // the series' period of one day
    EXPECT_EQ(w->PageControl1->tabText(0).toStdString(), "Text Format");
    EXPECT_EQ(w->PageControl1->tabText(1).toStdString(), "CSI Format");
    EXPECT_EQ(w->PageControl1->tabText(2).toStdString(), "MetaStock Format");
    // isVisibleTo asks whether the control would show if the window did, so the check depends on
    // the control's own hidden state and that of its parents up to the window.
    EXPECT_FALSE(w->SpinEdit2->isVisibleTo(w.get()));
    EXPECT_FALSE(w->BitBtn11->isVisibleTo(w.get()));
    EXPECT_FALSE(w->BitBtn15->isVisibleTo(w.get()));
    EXPECT_TRUE(w->CheckBox3->isChecked());
    EXPECT_EQ(w->SpinEdit1Bars->value(), 5);
    // The masks find any letter case; other files stay out until "All".
    EXPECT_EQ(Files(*w), (std::vector<std::string>{"more.TXT", "prices.asc"}));
    w->ButtonAllFiles->click();
    EXPECT_EQ(Files(*w), (std::vector<std::string>{"more.TXT", "notes.doc", "prices.asc"}));
}

TEST_F(OpenFileWindow, LoadAddAndOkThroughTheEntryPoint)
{
    platform::DialogScript script;
    std::string caption;
    // The callback runs while ExecuteOpenPriceFile is inside its modal loop, and the value it
    // returns becomes the window's result. The window belongs to that call, so whatever is checked
    // afterwards, such as the caption, has to be copied out here.
    script.AnswerModal([&](QWidget& window) {
        auto& w = static_cast<qv::TFF_Open&>(window);
        Detect(w, "prices.asc");
        EXPECT_TRUE(w.Detection.Found);
        // Row 5 is the month-first layout found for dates such as 03/01/1990. The data-feed test
        // gets the same 5 back as DateLayout.
        EXPECT_EQ(w.ComboBox1->currentIndex(), 5);
        w.BitBtn1Click();
        EXPECT_TRUE(w.Loaded);
        EXPECT_EQ(series_->Count(), 12);
        caption = w.windowTitle().toStdString();
        Detect(w, "more.TXT");
        w.BitBtn4Click();
        EXPECT_EQ(series_->Count(), 17);
        EXPECT_NE(w.LabelLastBar->text().toStdString(), "");
        w.BitBtn2Click();
        return w.ModalResult();
    });
    qv::TCalcRange range;
    EXPECT_TRUE(qv::ExecuteOpenPriceFile("", range, *series_));
    EXPECT_EQ(caption, "File: " + (data_ / "prices.asc").string());
    // The file lines carry a date and no time, yet the range begins at 9.5 hours, which is 9:30,
    // on the day of the first bar.
    EXPECT_DOUBLE_EQ(range.Begin, qv::JulianCenturies1900(1990, 3, 1, 9.5));
    // Bars are counted from one, so Bar(Count()) is the last one. The end of the range must lie
    // strictly after it, since the horizon reaches beyond the data.
    EXPECT_GT(range.End, series_->Bar(series_->Count())->Time);
    EXPECT_EQ(script.Remaining(), 0u);
}

// The caption over the preview gives the cause when no format passed: a file of one bar has too few
// lines to tell its format; lines of another shape are of an unknown format.
TEST_F(OpenFileWindow, ThePreviewCaptionSaysWhyNoFormatPassed)
{
    auto w = Shown();
    w->ButtonAllFiles->click();
    struct Case
    {
        const char* file;
        std::string text;
        std::string caption;
    };
    // The words file has twelve lines, as many as the good file, so the line count cannot be the
    // cause of its failure. The good file comes last to show that the caption returns to "Preview"
    // after two failures in the same window.
    const Case cases[] = {
        {"one.asc", DailyLines(1), "Too few lines to tell the format !"},
        {"words.asc",
         [] {
             std::string text;
             for (int i = 0; i < 12; ++i)
                 text += "price of the day\n";
             return text;
         }(),
         "Unknown Format !"},
        {"prices.asc", DailyLines(12), "Preview"},
    };
    for (const Case& c : cases) {
        testsupport::WriteBytes(data_ / c.file, c.text);
        // The file was written after the list was filled, so without a refresh SelectFile would
        // not find its row.
        w->RefreshFileList();
        Detect(*w, c.file);
        EXPECT_EQ(w->LabelPreview->text().toStdString(), c.caption) << c.file;
    }
}

TEST_F(OpenFileWindow, ReadFailuresAreShownAndChangeNothing)
{
    auto w = Shown();
    Detect(*w, "prices.asc");
    // The file goes away after its format was found, so the selection and the detection still
    // allow a load and the failure comes from opening the file.
    std::filesystem::remove(data_ / "prices.asc");
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "File " + (data_ / "prices.asc").string() + " not found");
        w->BitBtn1Click();
    }
    EXPECT_FALSE(w->Loaded);
    EXPECT_EQ(series_->Count(), 0);

    // A bad line that Add meets is named with its number; the bars before it stay added.
    testsupport::WriteBytes(data_ / "prices.asc", DailyLines(12));
    Detect(*w, "prices.asc");
    w->BitBtn1Click();
    ASSERT_EQ(series_->Count(), 12);
    testsupport::WriteBytes(data_ / "more.TXT",
                            DailyLines(3, 13) + "03/16/1990 bad line here\r\n" + DailyLines(2, 17));
    Detect(*w, "more.TXT");
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Format error\r\nstring \"03/16/1990 bad line here\" line 4");
        w->BitBtn4Click();
    }
    // The earlier load had succeeded, so this also shows that a failed Add takes the Loaded state
    // back.
    EXPECT_FALSE(w->Loaded);
}

TEST_F(OpenFileWindow, IntradayDataOnADailySettingAsksThenWarns)
{
    testsupport::WriteBytes(data_ / "intraday.txt", IntradayLines());
    auto w = Shown();
    Detect(*w, "intraday.txt");
    ASSERT_TRUE(w->Detection.ChosenPairPassed());
    EXPECT_EQ(w->ComboBox2->currentIndex(), 11); // "30 min"
    std::string notice;
    {
        platform::DialogScript script;
        // Answering No keeps the daily setting although the data are intraday, and that mismatch
        // brings up the second window. The two answers are queued in the order in which the load
        // asks for them.
        script.AnswerYesNo(false, "It looks like the downloaded data are:\r\n");
        script.AnswerModal([&](QWidget& advisor) {
            notice = static_cast<qv::TWW_MergeText1&>(advisor).Label1->text().toStdString();
            return platform::mrOk;
        });
        w->BitBtn1Click();
        ASSERT_EQ(script.Seen().size(), 2u);
        EXPECT_EQ(script.Seen()[0].caption, "You have to change trade days/hours option");
    }
    EXPECT_EQ(notice,
              "Check trade days/hours!\r\nDownloaded data is DAILY INTRADAY\r\nyour setting is DAILY");
    // The refused change leaves Kind at 0, and Flags[2] records that data and setting differ.
    // After the Yes below, Kind is 1 and the flag is back at 0.
    EXPECT_EQ(series_->TradeTime.Kind, 0);
    EXPECT_EQ(series_->Flags[2], 1);
    EXPECT_EQ(w->DataKindText, "Daily-Intraday");
    // The label is red and blinks with the timer.
    EXPECT_NE(w->LabelTradeDays->styleSheet().indexOf("red"), -1);
    // The label may be in either phase of its blinking, so the state is saved and compared: one
    // tick must change it and a second tick must bring it back.
    const bool shown = w->LabelTradeDays->isVisible();
    w->TimerCounterTimer();
    EXPECT_NE(w->LabelTradeDays->isVisible(), shown);
    w->TimerCounterTimer();
    EXPECT_EQ(w->LabelTradeDays->isVisible(), shown);

    // Yes takes the detected sessions: no notice, the label black.
    {
        platform::DialogScript script;
        // The same file is loaded again because the question is asked during a load. The first
        // refusal did not settle it for good.
        script.AnswerYesNo(true, "Would you like to set trading days/hours automaically (Yes/No)?");
        w->BitBtn1Click();
    }
    EXPECT_EQ(series_->TradeTime.Kind, 1);
    EXPECT_EQ(series_->Flags[2], 0);
    EXPECT_NE(w->LabelTradeDays->styleSheet().indexOf("black"), -1);
}

TEST_F(OpenFileWindow, TimerEnablesByTheSeriesTheDetectionAndThePage)
{
    auto w = Shown();
    // The handler is called directly, so the button states can be checked without waiting for the
    // clock. They are worked out on a tick, which is why a tick comes between a change and its
    // check.
    w->TimerCounterTimer();
    EXPECT_FALSE(w->BitBtn1->isEnabled()); // no pair passed yet
    EXPECT_FALSE(w->BitBtn4->isEnabled()); // no bars
    EXPECT_FALSE(w->ButtonSaveAsText->isEnabled());
    EXPECT_FALSE(w->ButtonEdit->isEnabled());
    w->PageControl1->setCurrentIndex(1);
    w->TimerCounterTimer();
    EXPECT_TRUE(w->BitBtn1->isEnabled()); // other pages do not need the detection
    w->PageControl1->setCurrentIndex(0);
    Detect(*w, "prices.asc");
    w->TimerCounterTimer();
    EXPECT_TRUE(w->BitBtn1->isEnabled());
    // The title shows a sample date in the layout that was found. With the day at 31, "1/31/1979"
    // can be read as month first and in no other way.
    EXPECT_EQ(w->GroupBoxTextFormat->title().toStdString(), "Date/Time Format (31 Jan 1979  =  1/31/1979)");
    w->BitBtn1Click();
    w->TimerCounterTimer();
    EXPECT_TRUE(w->BitBtn4->isEnabled());
    EXPECT_TRUE(w->ButtonSaveAsText->isEnabled());
    // This switch overrides the other rules: the file is detected and loaded, and Load is still
    // disabled on the next tick.
    w->ControlsEnabled = false;
    w->TimerCounterTimer();
    EXPECT_FALSE(w->BitBtn1->isEnabled());
}

TEST_F(OpenFileWindow, FolderPageFileAndHorizonComeBackAtTheNextOpening)
{
    {
        // The block ends the first window before the second one opens, so what comes back can come
        // from the stored settings alone.
        auto w = Shown();
        EXPECT_EQ(w->CurrentFolder(), data_.path().string());
        ASSERT_TRUE(w->SelectFile("prices.asc"));
        w->PageControl1->setCurrentIndex(2);
        w->SpinEdit1Bars->setValue(42);
        qv::TCalcRange range;
        // The result tells whether something changed: the horizon went from 5 to 42, so it is true
        // although no file was loaded.
        EXPECT_TRUE(qv::FinishOpenPriceFileWindow(*w, range)); // the horizon changed
    }
    EXPECT_EQ(qv::STOCK_DIRECTORY, data_.path().string());
    EXPECT_EQ(qv::STOCK_PAGE_INDEX, 2);
    EXPECT_EQ(qv::PREDICT_SPAN, 42);
    auto w = Shown();
    EXPECT_EQ(w->CurrentFolder(), data_.path().string());
    EXPECT_EQ(w->PageControl1->currentIndex(), 2);
    EXPECT_EQ(w->SelectedFileName(), "prices.asc");
    EXPECT_EQ(w->SpinEdit1Bars->value(), 42);
    // The file chosen last time is taken as a clicked one: Load is ready for it on the text page.
    EXPECT_TRUE(w->Detection.Found);
    w->PageControl1->setCurrentIndex(0);
    w->TimerCounterTimer();
    EXPECT_TRUE(w->BitBtn1->isEnabled());
    // Nothing changed this time: false, and the bar period is the row's length again.
    series_->BarPeriod = 1.02 * Day;
    range_ = {1, 2};
    auto again = Shown();
    qv::TCalcRange range;
    EXPECT_FALSE(qv::FinishOpenPriceFileWindow(*again, range));
    EXPECT_EQ(range, (qv::TCalcRange{1, 2}));
    EXPECT_DOUBLE_EQ(series_->BarPeriod, Day);
}

// A trader without the mouse: the arrow keys pick a file (its layout found, Load ready), Enter loads
// it, and Enter again closes the window with the history.
TEST_F(OpenFileWindow, AFilePickedWithTheKeyboardLoadsOnEnterAndEnterThenCloses)
{
    // This is switched on for the whole application, not for one window, so the test has to switch
    // it off again at its end.
    platform::InstallKeyboardActions();
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = static_cast<qv::TFF_Open&>(window);
        EXPECT_EQ(Files(w), (std::vector<std::string>{"more.TXT", "prices.asc"}));
        w.FileListBox1->setFocus();
        // Home goes to row 0, "more.TXT", and Down moves to row 1, "prices.asc". The detection
        // must follow from the key movement, as the click handler is not called here.
        QTest::keyClick(w.FileListBox1, Qt::Key_Home);
        QTest::keyClick(w.FileListBox1, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(w.SelectedFileName(), "prices.asc");
        EXPECT_TRUE(w.Detection.Found);
        w.TimerCounterTimer();
        EXPECT_TRUE(w.BitBtn1->isEnabled());
        // The same key has two meanings: before a load it loads the selected file, and once the
        // history is in, it closes the window. The result is still 0 in between, which means that
        // the window has not been closed.
        QTest::keyClick(w.FileListBox1, Qt::Key_Return);
        EXPECT_TRUE(w.Loaded);
        EXPECT_EQ(series_->Count(), 12);
        EXPECT_EQ(w.ModalResult(), 0) << "Load keeps the window open";
        QTest::keyClick(w.FileListBox1, Qt::Key_Return);
        return w.ModalResult();
    });
    qv::TCalcRange range;
    EXPECT_TRUE(qv::ExecuteOpenPriceFile("", range, *series_));
    EXPECT_EQ(series_->Count(), 12);
    platform::InstallKeyboardActions(false);
}

TEST_F(OpenFileWindow, PortfolioHookRunsOnceAndItsCloseRequestClosesTheWindow)
{
    int runs = 0;
    // The hook acts as an outside driver: it sets a control and raises the close request. It may
    // not close the window by itself; the next timer tick sees the request and does that.
    qv::OpenDialogActivationHook = [&](qv::TFF_Open& w) {
        ++runs;
        w.SpinEdit1Bars->setValue(77);
        qv::OpenDialogCloseRequest = true;
    };
    platform::DialogScript script;
    int result = 0;
    script.AnswerModal([&](QWidget& window) {
        auto& w = static_cast<qv::TFF_Open&>(window);
        EXPECT_FALSE(qv::OpenDialogCloseRequest); // cleared on showing
        // The second activation must find the hook already emptied, which is why the run count
        // stays at 1.
        w.Activated();
        w.Activated();
        w.TimerCounterTimer();
        result = w.ModalResult();
        return result;
    });
    qv::TCalcRange range;
    EXPECT_TRUE(qv::ExecuteOpenPriceFile("", range, *series_));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(qv::OpenDialogActivationHook);
    // The window closes with Cancel, and still the changed horizon is stored and
    // ExecuteOpenPriceFile reports true. Cancel therefore does not undo what was set in the
    // window.
    EXPECT_EQ(result, platform::mrCancel);
    EXPECT_EQ(qv::PREDICT_SPAN, 77);
}

TEST_F(OpenFileWindow, AFileGivenAtOpeningLoadsAtTheFirstActivationOnly)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = static_cast<qv::TFF_Open&>(window);
        w.Activated();
        EXPECT_EQ(series_->Count(), 12);
        EXPECT_EQ(w.SelectedFileName(), "prices.asc");
        // The file grows to 20 lines before the second activation, so a repeated load would show
        // as 20 bars in place of 12.
        testsupport::WriteBytes(data_ / "prices.asc", DailyLines(20));
        w.Activated(); // a message box closing makes the window active again
        EXPECT_EQ(series_->Count(), 12);
        return platform::mrCancel;
    });
    qv::TCalcRange range;
    EXPECT_TRUE(qv::ExecuteOpenPriceFile((data_ / "prices.asc").string(), range, *series_));
}

TEST_F(OpenFileWindow, DataFeedSelectionGivesFolderAndFileAndHidesTheLoading)
{
    testsupport::ScratchFolder other;
    // The file lies in a second folder, so the checks can tell the folder passed to the call from
    // the one kept in STOCK_DIRECTORY.
    testsupport::WriteBytes(other / "feed.csv", DailyLines(12));
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = static_cast<qv::TFF_Open&>(window);
        EXPECT_EQ(w.CurrentFolder(), other.path().string());
        for (QWidget* hidden : std::initializer_list<QWidget*>{
                 w.BitBtn1, w.BitBtn4, w.GroupBoxHorizon, w.ButtonEdit, w.ButtonSaveAsText, w.LabelDragHint})
            EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        EXPECT_FALSE(w.findChild<QWidget*>("PaintBox1")->isVisible());
        EXPECT_TRUE(w.ButtonDataFeedOk->isVisible());
        EXPECT_FALSE(w.ComboBox2->isEnabled());
        EXPECT_FALSE(w.SpinEdit1Bars->isEnabled());
        Detect(w, "feed.csv");
        w.BitBtn1Click(); // loads nothing in this mode
        EXPECT_EQ(series_->Count(), 0);
        // This button takes the place of Load and OK: it hands over the choice and sets the result
        // that the callback returns. The series stays empty.
        w.ButtonDataFeedOkClick();
        return w.ModalResult();
    });
    qv::TCalcRange range;
    qv::TDataFeed_Info info;
    ASSERT_TRUE(qv::ExecuteOpenPriceFileSimple(range, *series_, other.path().string(), info));
    EXPECT_EQ(info.FromFile.SourceKind, 0);
    EXPECT_EQ(info.FromFile.FileName, (other / "feed.csv").string());
    EXPECT_EQ(info.FromFile.Folder, other.path().string());
    EXPECT_EQ(info.FromFile.DateLayout, 5);
    // The selection mode leaves the kept folder alone.
    EXPECT_EQ(qv::STOCK_DIRECTORY, data_.path().string());
}

TEST_F(OpenFileWindow, TheSeriesWindowsOpenOnTheSeries)
{
    auto w = Shown();
    Detect(*w, "prices.asc");
    w->BitBtn1Click();
    ASSERT_EQ(series_->Count(), 12);
    platform::DialogScript script;
    // The four answers are used in the order of the button calls below: edit, delete gaps, trade
    // days, format. The reference casts throw if another window type opens, so a wrong order
    // cannot pass unnoticed.
    script.AnswerModal([&](QWidget& window) {
        EXPECT_EQ(dynamic_cast<qv::TFF_Vew&>(window).Series, series_.get());
        return platform::mrOk;
    });
    script.AnswerModal([&](QWidget& window) {
        EXPECT_EQ(dynamic_cast<qv::TFF_Open5_Splite&>(window).Series, series_.get());
        return platform::mrCancel;
    });
    // Trade Days: the caption in its panel; a weekly setting makes the kinds differ.
    script.AnswerModal([&](QWidget& window) {
        auto& d = dynamic_cast<qv::TDD_TradeDays&>(window);
        EXPECT_EQ(d.Panel1->text().toStdString(), "Trade days/hours");
        d.ComboBox1->setCurrentIndex(2);
        d.BitBtn1Click();
        return platform::mrOk;
    });
    // Format: the preview lines without their leading fields; OK takes the first six positions.
    script.AnswerModal([&](QWidget& window) {
        auto& f = dynamic_cast<qv::TFF_Open3_Format&>(window);
        EXPECT_NE(f.Memo1->toPlainText().indexOf("03/01/1990 1 2 0.5 1.5 100"), -1);
        // Only the first position is changed, so the order becomes 6, 2, 3, 4, 5, 6, 7. The number
        // 6 then stands twice, and the window passes it on as entered.
        f.SpinEdits()[0]->setValue(6);
        return platform::mrOk;
    });
    w->ButtonEditClick();
    w->ButtonDeleteGapsClick();
    // The range is saved because a new trade-day setting must make the window work it out again.
    // Kind 2 is the row chosen in the Trade Days window.
    const qv::TCalcRange before = w->CalcRange;
    w->ButtonTradeDaysClick();
    EXPECT_EQ(series_->TradeTime.Kind, 2);
    EXPECT_NE(w->CalcRange, before);
    EXPECT_NE(w->LabelTradeDays->styleSheet().indexOf("red"), -1);
    w->ButtonFormatClick();
    EXPECT_EQ(w->ColumnOrder, (std::array<std::uint8_t, 7>{6, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(script.Remaining(), 0u);
}

// The readers' event pump, which runs a step once (as a person pressing a key during a load).
class PumpOnce : public qv::PriceFileServices
{
public:
    // The object registers itself as the readers' services and the destructor clears the
    // registration. It must therefore live for the whole load, and two of them must not overlap,
    // as the end of one would unregister the other.
    explicit PumpOnce(std::function<void()> Step) : step_(std::move(Step)) { qv::SetPriceFileServices(this); }
    ~PumpOnce() override { qv::SetPriceFileServices(nullptr); }
    void ProcessPendingEvents() override
    {
        // The step is taken out of the member before it is called. If the step leads back into
        // this method, the member is already empty and the step does not run twice.
        if (step_) std::exchange(step_, nullptr)();
    }

private:
    std::function<void()> step_;
};

TEST_F(OpenFileWindow, BreakAndTheXKeyStopALoad)
{
    std::vector<std::string> lines;
    // Nine years of twelve months with 28 days each give 3024 lines. Stopping at day 28 keeps the
    // dates valid in every month, February included. The load must be long enough for the reader
    // to pump events at least once.
    for (int y = 1990; y < 1999; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 28; ++d) {
                char line[64];
                std::snprintf(line, sizeof line, "%02d/%02d/%d 1 2 0.5 1.%d 100", m, d, y, d);
                lines.push_back(line);
            }
    auto w = Shown();
    w->FileListBox1Click(&lines);
    ASSERT_TRUE(w->Detection.ChosenPairPassed());
    const std::vector<std::pair<const char*, std::function<void()>>> presses = {
        {"Break", [&] { w->BitBtn3->click(); }},
        {"X",
         [&] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
             // sendEvent delivers the key at once, inside the pump call, so the load is still
             // running when the window handles it.
             QApplication::sendEvent(w.get(), &key);
         }},
    };
    for (const auto& [name, press] : presses) {
        // The flag outlives the load it stopped. Without clearing it before the next one, that
        // load would start with the stop already requested.
        platform::ClearBreakFlag();
        bool breakVisible = false;
        PumpOnce pump([&] {
            // The Break button is shown during a load and hidden again afterwards, so this is the
            // one moment when its visibility can be seen. The value also proves that the step has
            // run.
            breakVisible = w->BitBtn3->isVisible();
            press();
        });
        w->BitBtn1Click(&lines);
        EXPECT_TRUE(breakVisible) << name;
        EXPECT_FALSE(w->Loaded) << name;
        EXPECT_EQ(series_->Count(), 0) << name;
        EXPECT_FALSE(w->BitBtn3->isVisible()) << name;
        EXPECT_TRUE(w->BitBtn1->isEnabled()) << name;
    }
    platform::ClearBreakFlag();
    // The pump is gone by now, so nothing interrupts this load. It shows that two stopped loads
    // leave the window able to take in all 3024 lines.
    w->BitBtn1Click(&lines);
    EXPECT_TRUE(w->Loaded);
    EXPECT_EQ(series_->Count(), static_cast<int>(lines.size()));
}

} // namespace

namespace {

// "from Clipboard and Yahoo" of both menus: the pasted text goes to "TIME_SET/Clipboard.txt" with
// two blanks per tab, is loaded or added, and the folder and file chosen before come back.
TEST_F(OpenFileWindow, ClipboardDownloadWritesTheFileLoadsItAndRestoresTheSelection)
{
    auto w = Shown();
    // The file selected is not the one the clipboard text is written to, so the checks after the
    // load can tell whether the selection was put back.
    ASSERT_TRUE(w->SelectFile("more.TXT"));
    const std::string folder = w->CurrentFolder();
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& clip = static_cast<qv::TFF_Open7_Clip&>(window);
            std::string text;
            for (int d = 1; d <= 12; ++d)
                text += "03/" + std::string(d < 10 ? "0" : "") + std::to_string(d) + "/1990\t1\t2\t0.5\t" +
                        std::to_string(d) + ".5\t100\n";
            clip.Memo1->setPlainText(QString::fromStdString(text));
            return platform::mrOk;
        });
        w->ClipboardItemClick(true);
        EXPECT_EQ(script.Remaining(), 0u);
    }
    const std::string written = testsupport::ReadBytes(qv::DownloadFilePath(qv::ClipboardDownloadFile));
    // The first line is 31 characters and a line feed, 32 in all, so the 33rd is the first
    // character of the next line. This shows that no blank line and no carriage return was put
    // between them.
    EXPECT_EQ(written.substr(0, 33), "03/01/1990  1  2  0.5  1.5  100\n0");
    EXPECT_EQ(written.find('\t'), std::string::npos);
    EXPECT_EQ(series_->Count(), 12);
    EXPECT_EQ(w->CurrentFolder(), folder);
    EXPECT_EQ(w->SelectedFileName(), "more.TXT");

    // Cancelled: nothing is written or loaded.
    std::filesystem::remove(qv::DownloadFilePath(qv::ClipboardDownloadFile));
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget&) { return platform::mrCancel; });
        w->ClipboardItemClick(false);
    }
    EXPECT_FALSE(std::filesystem::exists(qv::DownloadFilePath(qv::ClipboardDownloadFile)));
    EXPECT_EQ(series_->Count(), 12);

    // The menus list the six items in order.
    std::vector<std::string> items;
    for (QAction* a : w->PopupMenuUpdate->actions())
        items.push_back(a->text().toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"from eSignal", "Run eSignal Data Manager", "",
                                               "from Interactive Broker", "from Clipboard and Yahoo",
                                               "from AmeriTrade"}));
}

TEST_F(OpenFileWindow, LogarithmButtonTakesTheDecimalLogarithmOfThePrices)
{
    auto w = Shown();
    auto* bar = series_->NewBar();
    bar->Time = qv::JulianCenturies1900(2024, 1, 2, 0);
    bar->Values = {};
    // The price 100 becomes 2, the zero price stays 0 because it has no logarithm, and Values[4]
    // keeps its 100 because it is not treated as a price.
    bar->Values[0] = 100;
    bar->Values[3] = 0;
    bar->Values[4] = 100;
    w->ButtonLn->click();
    EXPECT_DOUBLE_EQ(bar->Values[0], 2.0);
    EXPECT_EQ(bar->Values[3], 0.0);
    EXPECT_EQ(bar->Values[4], 100.0);
}

// "from eSignal": the lines "Get Symbol" downloads through the Data Feeding window are loaded (the
// series takes the feed's settings and the symbol as its name) or added.
TEST_F(OpenFileWindow, ESignalItemsLoadOrAddTheDownloadedHistory)
{
    std::vector<qv::TEsignalBar> bars;
    for (int i = 0; i < 12; ++i) {
        qv::TEsignalBar b;
        b.DateTime = qv::AutomationDateFromParts({2024, 3, 1 + i, 0, 0, 0});
        b.Open = b.High = b.Low = b.Close = 10 + i;
        bars.push_back(b);
    }
    // The factory refers to the local vector and copies it into each service it makes. New bars
    // therefore reach the feed only through a new downloader, and the factory has to be withdrawn
    // before the vector goes.
    qv::SetEsignalServiceFactory([&bars] {
        auto s = std::make_unique<qv::ScriptedEsignalService>();
        s->Bars = bars;
        return s;
    });
    auto feed = std::make_unique<qv::TWW_DataFeed>();
    feed->RecreateDownloader();
    ASSERT_TRUE(feed->Downloader);
    // The replaced clock stands still at 0 and its second function returns at once, so the test
    // does not wait on real time. The clock belongs to the downloader and must be set again after
    // each RecreateDownloader.
    feed->Downloader->Clock = {[] { return std::int64_t{0}; }, [](int) {}};
    auto w = Shown();
    auto answer = [](int Amount) {
        // Amount is captured by value because the inner function runs after answer has returned.
        return [Amount](QWidget& window) {
            auto& get = static_cast<qv::TWW_DataFeed_Open&>(window);
            get.FFr_DF1->EditSymbol->setText("IBM");
            get.FFr_DF1->SpinEditAmount->setValue(Amount);
            get.BitBtn1Click();
            return get.ModalResult();
        };
    };
    {
        platform::DialogScript script;
        script.AnswerModal(answer(12));
        w->PopupMenuDownload->actions().at(0)->trigger();
    }
    EXPECT_TRUE(w->Loaded);
    EXPECT_EQ(series_->Count(), 12);
    EXPECT_EQ(series_->SourceName, "IBM");
    EXPECT_EQ(series_->DataFeeding.Kind, 2);
    EXPECT_EQ(series_->DataFeeding.Symbol, "IBM");

    // The update adds the newer bars; the names stay.
    bars.clear();
    for (int i = 0; i < 3; ++i) {
        qv::TEsignalBar b;
        // These bars are dated 20 to 22 March, after the last loaded one of 12 March, so all three
        // are new and the count goes from 12 to 15.
        b.DateTime = qv::AutomationDateFromParts({2024, 3, 20 + i, 0, 0, 0});
        b.Open = b.High = b.Low = b.Close = 30 + i;
        bars.push_back(b);
    }
    feed->RecreateDownloader();
    feed->Downloader->Clock = {[] { return std::int64_t{0}; }, [](int) {}};
    {
        platform::DialogScript script;
        script.AnswerModal(answer(3));
        w->PopupMenuUpdate->actions().at(0)->trigger();
    }
    EXPECT_EQ(series_->Count(), 15);
    EXPECT_EQ(series_->SourceName, "IBM");
    feed.reset();
    qv::SetEsignalServiceFactory(nullptr);
}

// The broker's downloader: the update item starts "DF_IB" of the program folder with the manager's
// socket, "1" and "0"; its 1616 with 5000 loads "TIME_SET/IB_File.txt" (0) or adds it (other);
// another first parameter is ignored. Without the program, or from the download menu, the manager
// says it is not available.
TEST_F(OpenFileWindow, InteractiveBrokerDownloaderReportsOnTheManagersSocket)
{
    auto w = Shown();
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "not available on this system");
        w->InteractiveBrokerItemClick(false);
    }
    const std::filesystem::path folder = qv::DownloadFilePath(qv::IbDownloadFile).parent_path();
    std::filesystem::create_directories(folder);
    const std::filesystem::path args = data_ / "args.txt";
    const std::filesystem::path program = qv::ProgramPath(qv::ProgramFolder() + "DF_IB");
    // A small shell script stands in for the downloader and writes its three arguments to a file,
    // divided by bars. The test reads the socket path from there, the same way the real program
    // would be given it.
    testsupport::WriteBytes(program, "#!/bin/sh\necho \"$1|$2|$3\" > '" + args.string() + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    w->InteractiveBrokerItemClick(false);
    QElapsedTimer clock;
    clock.start();
    while (!std::filesystem::exists(args) && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QElapsedTimer settle;
    settle.start();
    std::string given;
    // The shell creates the output file before it writes the line, so the file can exist and still
    // be empty. Reading goes on until the line end is there.
    while (given.find('\n') == std::string::npos && settle.elapsed() < 5000) {
        given = testsupport::ReadBytes(args);
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    const std::string socketPath = given.substr(0, given.find('|'));
    ASSERT_FALSE(socketPath.empty()) << given;
    EXPECT_EQ(given.substr(given.find('|')), "|1|0\n");

    // The script downloads nothing, so the test puts the result file in place before it reports
    // that the data are ready.
    testsupport::WriteBytes(qv::DownloadFilePath(qv::IbDownloadFile), DailyLines(12));
    ASSERT_NE(w->BrokerSocket(), nullptr);
    // Each line is waited for until the manager's socket has read it.
    auto send = [&](const char* Line) {
        // The count is taken before connecting, so a line that is read quickly is not missed. The
        // manager's socket lives in this same thread and reads only while events are processed,
        // hence the loop.
        const int before = w->BrokerSocket()->LinesRead();
        QLocalSocket peer;
        peer.connectToServer(QString::fromStdString(socketPath));
        ASSERT_TRUE(peer.waitForConnected(5000));
        peer.write(Line);
        peer.flush();
        QElapsedTimer wait;
        wait.start();
        while (w->BrokerSocket()->LinesRead() == before && wait.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(w->BrokerSocket()->LinesRead(), before + 1) << Line;
    };
    send("1616 1 0\n"); // not "ready": ignored
    EXPECT_EQ(series_->Count(), 0);
    send("1616 5000 0\n");
    EXPECT_EQ(series_->Count(), 12);
    EXPECT_TRUE(w->Loaded);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "not available on this system");
        // The program exists by now and the same message still appears, so for the download menu
        // the answer does not depend on finding the program.
        w->InteractiveBrokerItemClick(true);
    }
}

} // namespace
