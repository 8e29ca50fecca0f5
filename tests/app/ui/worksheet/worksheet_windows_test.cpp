// The worksheet windows and the main window's "Save QV Worksheet" and "Open QV Worksheet": the Save
// Task window's fields and names, the file window, a worksheet saved and opened again over the daily
// fixture, the last bars kept, fake model kinds and strategies, and the failure paths.
#include "app/history/history_grid.hpp"
#include "app/lbc/predictor_profile.hpp"
#include "app/scripts/script_runner.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/main_window_fixture.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/ui/worksheet/download_worksheet_window.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "app/ui/worksheet/worksheet_commands.hpp"
#include "app/view/viewed_interval.hpp"
#include "app/worksheet/worksheet_file.hpp"
#include "core/lists/byte_set.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "pricefiles/open/open_price_file.hpp"
#include "pricefiles/ui/feeds/clipboard_import_window.hpp"
#include "pricefiles/ui/feeds/data_feed_frame.hpp"
#include "pricefiles/ui/feeds/data_feed_window.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/source_dir.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// Builds a path into the source tree, so these files are shared by all runs. The tests only read
// them; whatever a test writes goes to the Work folder or a test folder.
std::string Fixture(const char* Name)
{
    return std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures/" + Name;
}

// The result is compared as text with TaskFile and LastWorksheetName, not just used to find the
// file. It therefore goes through ProgramPath, so that both sides are spelled the same way.
std::string WorkFile(const std::string& Name)
{
    return ProgramPath(std::string("Work\\") + Name).string();
}

// Keeps the number of each message that reaches OnMessage, in order of arrival, and does not pass
// the message on. A test clears the list just before the step it watches, so Count covers that
// step alone.
class TRecorder : public platform::Form
{
public:
    int Count(int Message) const
    {
        return static_cast<int>(std::count(messages.begin(), messages.end(), Message));
    }
    std::vector<int> messages;

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override { messages.push_back(message); }
};

// A strategy curve whose saved form is the bytes of its string and nothing else. A test can thus
// tell which curve came back from a worksheet by comparing data, without a real curve model.
class FakeCurve : public TStrategyElement
{
public:
    explicit FakeCurve(std::string Data) : data(std::move(Data)) {}
    void SaveToStream(std::vector<std::uint8_t>& Stream) const override
    {
        Stream.assign(data.begin(), data.end());
    }
    bool IsCurveElement() const override { return true; }
    std::string data;
};

class WorksheetWindowsTest : public mainwindowtest::MainWindowFixture
{
protected:
    // Prepares what every test relies on: the Work folder that saves write into, the two worksheet
    // commands, and a price file runner that reads a text file without showing a file window.
    WorksheetWindowsTest()
    {
        std::filesystem::create_directories(ProgramPath("Work"));
        InstallWorksheetCommands();
        // The runner captures this fixture and reads file_ at the time of the call, not at the
        // time of installation. The destructor has to take it out again, or a later call would
        // reach a fixture that is gone.
        SetOpenPriceFileRunners(
            [this](const std::string& Name, TCalcRange& Range, TTime_Set& Series,
                   const TOpenPriceFileOptions&) {
                // A file given by the caller is read, else the one the test chose.
                const std::string file = Name.empty() ? file_ : Name;
                // A result other than 0 counts as a failed load. The runner then returns false
                // before it touches the bar period or the range.
                if (LoadFromTextFile(Series, file, nullptr, false, -1, 3, 5, false, nullptr) != 0)
                    return false;
                // The daily period is set on every file, hourly_2023.txt included; the tests need
                // that file only as a history with another number of bars. The range is computed
                // last because it takes the loaded series as input.
                Series.BarPeriod = StandardBarPeriodLength(DailyBarPeriodRow);
                Range = ComputeCalcRange(Series, DailyBarPeriodRow, 100);
                return true;
            },
            nullptr);
    }
    // The runners, the model kinds, the curve reader and the strategy table are shared by the
    // whole program and outlive a test. Some registered kinds hold lambdas that refer to local
    // variables of the test, so none of them may stay for the next one.
    ~WorksheetWindowsTest() override
    {
        SetOpenPriceFileRunners(nullptr, nullptr);
        for (const WorksheetModelKindInfo& kind : WorksheetModelKinds())
            UnregisterWorksheetModelKind(kind.Prefix());
        WorksheetStrategyCurveReader() = nullptr;
        FreeAllStrategyElements();
    }

    // Loads a fixture through the main window's own open command. A window that already exists is
    // used again, which lets a test show its own subclass first and then load into it. file_ must
    // be set before the click, because the runner falls back to it when it is given no name.
    TForm1& Loaded(const char* Name = "daily_2023.txt")
    {
        TForm1& form = form_ ? *form_ : Shown();
        file_ = Fixture(Name);
        form.OpenProject1Click();
        return form;
    }

    // "Save QV Worksheet" with the Save Task window filled by Fill, and the message that follows.
    void SaveAs(const std::string& Name, const std::string& Message,
                std::function<void(TWTSK_Save&)> Fill = nullptr)
    {
        // The answers are queued before the command runs, since the command does not return until
        // its windows are closed. They are given in the order the windows appear: first the Save
        // Task window, then the message.
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            auto& save = dynamic_cast<TWTSK_Save&>(w);
            save.Edit1->setText(QString::fromStdString(Name));
            if (Fill) Fill(save);
            // The timer handler is what enables OK once a name is typed. It is called by hand
            // instead of waiting for the timer; without it the button could still be disabled, and
            // click() on a disabled button does nothing.
            save.Timer1Timer();
            save.BitBtn1->click();
            return save.ModalResult();
        });
        script.AnswerMessage(platform::mrOk, Message);
        // An ASSERT inside a helper leaves only the helper. The calling test goes on after a
        // failure here, so its later checks may fail as a consequence.
        ASSERT_TRUE(form_->RunCommand("SpeedButton46Click"));
        // Nothing may remain in the script: an answer left over means that the window or the
        // message it was meant for did not appear.
        EXPECT_EQ(script.Remaining(), 0u);
    }

    // "Open QV Worksheet" choosing the file (without folder) in the file window.
    void Open(const std::string& Name, std::function<void(TWWTSK_Dowload&)> Fill = nullptr,
              const std::string& Message = {})
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& w) {
            auto& browser = dynamic_cast<TWWTSK_Dowload&>(w);
            EXPECT_TRUE(browser.SelectFile(Name)) << Name;
            if (Fill) Fill(browser);
            browser.BitBtn1->click();
            return browser.ModalResult();
        });
        // With an empty Message no answer is queued, so the default call describes an opening that
        // ends without any message box.
        if (!Message.empty()) script.AnswerMessage(platform::mrOk, Message);
        ASSERT_TRUE(form_->RunCommand("SpeedButton45Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }

    // A neural-net model kind whose window writes "net" into its files; Opened hears each opening.
    static void RegisterNetKind(std::function<void(const WorksheetOpening&)> Opened)
    {
        WorksheetModelKind nn;
        nn.Prefix = "NN_TERMS_NN1_";
        // One writer in the list stands for one open window. It puts the same three bytes into
        // each file it is handed, so the kind has something in the worksheet to be opened from
        // later.
        nn.Windows = [] {
            return std::vector<WorksheetWindowWriter>{[](const WorksheetFiles& Files) {
                for (const std::string& file : Files)
                    testsupport::WriteBytes(file, "net");
            }};
        };
        nn.Open = [Opened](const WorksheetFiles&, WorksheetOpening& Opening) { Opened(Opening); };
        RegisterWorksheetModelKind(nn);
    }

    // Path of the price file for the next load without a name; Loaded sets it, and the runner
    // ignores it when the caller names a file.
    std::string file_;
};

TEST_F(WorksheetWindowsTest, SaveTaskTakesItsValuesOnlyOnOk)
{
    TForm1& form = Loaded();
    TTime_Set& s = form.Session.FindDynamic->TimeSet;
    // These values differ from everything typed below, so a Cancel that took even one field would
    // show. The empty TaskFile also gives the window an empty name, which the check of the
    // disabled OK button needs.
    s.TaskFile = "";
    s.Horizon = 300;
    s.RunScenario = "keep.qv";
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& save = dynamic_cast<TWTSK_Save&>(w);
            // OK stays disabled while the name is empty.
            EXPECT_FALSE(save.BitBtn1->isEnabled());
            save.Edit1->setText("typed");
            save.SpinEdit1->setValue(5000);
            save.Edit2->clear();
            save.Timer1Timer();
            EXPECT_TRUE(save.BitBtn1->isEnabled());
            save.BitBtn2->click();
            return save.ModalResult();
        });
        EXPECT_FALSE(ExecuteSaveTaskDialog(s));
    }
    EXPECT_EQ(s.TaskFile, "");
    EXPECT_EQ(s.Horizon, 300);
    EXPECT_EQ(s.RunScenario, "keep.qv");
    EXPECT_FALSE(std::filesystem::exists(WorkFile("typed.wqv")));

    // OK: a plain name becomes "Work/<name>.wqv" and the fields are taken.
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& save = dynamic_cast<TWTSK_Save&>(w);
            // The second window starts from the series again: it shows 300, not the 5000 typed
            // into the window that was cancelled.
            EXPECT_EQ(save.SpinEdit1->value(), 300);
            save.Edit1->setText("plain");
            save.SpinEdit1->setValue(5000);
            save.CheckBox2->setChecked(false);
            save.Timer1Timer();
            save.BitBtn1->click();
            return save.ModalResult();
        });
        EXPECT_TRUE(ExecuteSaveTaskDialog(s));
    }
    EXPECT_EQ(s.TaskFile, WorkFile("plain.wqv"));
    EXPECT_EQ(s.Horizon, 5000);
    // The unchecked CheckBox2 arrives as 0 in SetLbcOnLastBar.
    EXPECT_EQ(s.SetLbcOnLastBar, 0);
}

TEST_F(WorksheetWindowsTest, TheFileWindowTakesWorksheetsInAnyLetterCaseAndRemembersItsPlace)
{
    const std::filesystem::path folder = testsupport::FreshFolder("sheets");
    for (const char* name : {"a.wqv", "B.WQV", "c.txt"})
        testsupport::WriteBytes(folder / name, "x");
    std::filesystem::create_directories(folder / "inner");
    {
        TWWTSK_Dowload w;
        EXPECT_EQ(w.FileName, "");
        // The mask "*.*" lets c.txt into the list, so it can be selected, yet OK stays disabled
        // for it. The ending of the selected file decides about OK, not the mask.
        PrepareWorksheetBrowser(w, "*.*", folder.string());
        EXPECT_FALSE(w.BitBtn1->isEnabled());
        for (const auto& [name, ok] :
             {std::pair{"a.wqv", true}, std::pair{"B.WQV", true}, std::pair{"c.txt", false}}) {
            ASSERT_TRUE(w.SelectFile(name));
            EXPECT_EQ(w.BitBtn1->isEnabled(), ok) << name;
        }
        // With the worksheet mask two of the three files remain, B.WQV among them, and the
        // trailing semicolon adds no further match. The subfolder is listed separately and is not
        // filtered by the mask.
        PrepareWorksheetBrowser(w, "*.wqv;", folder.string());
        EXPECT_EQ(w.FileListBox1->count(), 2);
        EXPECT_EQ(w.DirectoryListBox1->findItems("inner", Qt::MatchExactly).size(), 1);
        EXPECT_FALSE(w.SpinEdit1->isVisible() && w.ComboBox1->currentIndex() == 0);
        w.ComboBox1->setCurrentIndex(1);
        // A child widget reports isVisible() only once its window is shown, so the window has to
        // be shown before the count field can be checked.
        w.show();
        EXPECT_TRUE(w.SpinEdit1->isVisible());
        w.SelectFile("B.WQV");
        w.BitBtn1Click();
        EXPECT_EQ(w.FileName, (folder / "B.WQV").string());
    }
    // The next window starts where the last one ended; Cancel gives no file.
    TWWTSK_Dowload next;
    // The Work folder is asked for here, but the folder and file chosen with OK in the previous
    // window take precedence over it.
    PrepareWorksheetBrowser(next, "*.wqv;", ProgramPath("Work").string());
    next.show();
    EXPECT_EQ(next.Folder(), folder.string());
    EXPECT_EQ(next.SelectedFile(), (folder / "B.WQV").string());
    next.BitBtn2Click();
    EXPECT_EQ(next.FileName, "");
}

// Sets up an analysis with values that differ from the defaults, saves it, replaces or changes
// each of them, and opens the worksheet. What is found afterwards can then only have come from the
// file.
TEST_F(WorksheetWindowsTest, AWorksheetPutsTheAnalysisBack)
{
    TForm1& form = Loaded();
    TFindDynamic& f = *form.Session.FindDynamic;
    const int bars = f.TimeSet.Count();
    // Bar 200 lies inside the history. Together with the unchecked CheckBox2 in the save below,
    // this shows that the LBC returns to its stored moment instead of moving to the last bar.
    form.Session.LbcProfile->SetLBC(f.TimeSet.Bar(200)->Time);
    form.ComboBoxViewTime->setCurrentIndex(1);
    form.Session.View.AxisMode = 1;
    SetBarAxisView(form.Session.View, f, 50, 180);
    // A copy, because the session's own view is changed by the load and by the opening that
    // follow.
    const TViewedInterval view = form.Session.View;
    // Slots 3 and 9 leave gaps on purpose. The worksheet keeps the order of the curves but not
    // their slots: "three" and "nine" are expected back in slots 1 and 2.
    ProgramStrategyTable().SetElement(3, std::make_unique<FakeCurve>("three"));
    ProgramStrategyTable().SetElement(9, std::make_unique<FakeCurve>("nine"));
    // The Data Feeding window's real-time view.
    auto* feed = new TWW_DataFeed;
    feed->SpinEdit1->setValue(30);
    feed->CheckBox1->setChecked(true);
    feed->SpinEdit2->setValue(50);
    auto* recorder = new TRecorder;
    SaveAs("round", "saved!", [](TWTSK_Save& s) {
        s.CheckBox2->setChecked(false);
        s.SpinEdit1->setValue(40);
    });
    const std::string file = WorkFile("round.wqv");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(form.Session.LastWorksheetName, file);

    // Another history, then the worksheet again.
    Loaded("hourly_2023.txt");
    // If both fixtures had the same number of bars, the later comparison with bars would pass even
    // without the worksheet's history being restored.
    ASSERT_NE(f.TimeSet.Count(), bars);
    // The table is emptied so that any element found after the opening was read from the
    // worksheet. The reader set next turns the saved bytes back into a FakeCurve.
    FreeAllStrategyElements();
    WorksheetStrategyCurveReader() = [](const std::string& Bytes) {
        return std::make_unique<FakeCurve>(Bytes);
    };
    // Messages from the load above are dropped, so the count at the end covers the opening alone.
    recorder->messages.clear();
    feed->SpinEdit1->setValue(5);
    feed->CheckBox1->setChecked(false);
    feed->SpinEdit2->setValue(100);
    Open("round.wqv");
    EXPECT_EQ(feed->SpinEdit1->value(), 30);
    EXPECT_TRUE(feed->CheckBox1->isChecked());
    EXPECT_EQ(feed->SpinEdit2->value(), 50);
    EXPECT_FALSE(feed->GroupBox4->isHidden());
    EXPECT_EQ(f.TimeSet.Count(), bars);
    // The grid over the history and its horizon of 40 trading days.
    EXPECT_EQ(f.TOfIndex(GlobalBarCount), WorksheetGridEnd(f.TimeSet, f.TimeSet.BarPeriod, 40));
    EXPECT_EQ(form.Session.LbcProfile->GetLBC(), f.TimeSet.Bar(200)->Time);
    EXPECT_EQ(form.ComboBoxViewTime->currentIndex(), 1);
    EXPECT_EQ(form.Session.View.AxisMode, 1);
    EXPECT_EQ(form.Session.View.ViewFirstBar, view.ViewFirstBar);
    EXPECT_EQ(form.Session.View.ViewLastBar, view.ViewLastBar);
    EXPECT_EQ(form.Session.View.ViewFirstIdx, view.ViewFirstIdx);
    EXPECT_EQ(form.Session.View.ViewTMax, view.ViewTMax);
    EXPECT_TRUE(f.TableComputed);
    EXPECT_EQ(f.TimeSet.SourceName, "round.wqv");
    EXPECT_NE(form.windowTitle().toStdString().find("round.wqv"), std::string::npos);
    // The strategies came back into the first free slots, announced once.
    ASSERT_NE(ProgramStrategyTable().Element(2), nullptr);
    // The cast holds because the reader installed above makes nothing but FakeCurve objects.
    EXPECT_EQ(static_cast<FakeCurve*>(ProgramStrategyTable().Element(2))->data, "nine");
    // Two curves came back, but the windows are told once for the whole opening, not once for each
    // curve.
    EXPECT_EQ(recorder->Count(platform::WM_STRATEGY_CURVE_ADDED), 1);
}

TEST_F(WorksheetWindowsTest, SavingUnderANewNameRenamesTheAnalysisAtOnce)
{
    TForm1& form = Loaded();
    SaveAs("first", "saved!");
    Open("first.wqv");
    ASSERT_NE(form.windowTitle().toStdString().find("first.wqv"), std::string::npos);

    SaveAs("second", "saved!");
    EXPECT_EQ(form.Session.FindDynamic->TimeSet.SourceName, "second.wqv");
    // The whole title is compared, with its two spaces before the name and before the period, so a
    // change to the program's title text must be made here as well.
    EXPECT_EQ(form.windowTitle().toStdString(), "Quorvane Patern Recognition:  second.wqv  daily");
    EXPECT_EQ(QCoreApplication::applicationName(), form.windowTitle());

    // A save that fails names the worksheet the analysis still is.
    WorksheetModelKind broken;
    broken.Prefix = "PHENOMENA_";
    // The writer throws in the middle of the save. The exception has to end as the message
    // expected below and must not leave the command.
    broken.Windows = [] {
        return std::vector<WorksheetWindowWriter>{
            [](const WorksheetFiles&) { throw std::runtime_error("the phenomena window broke off"); }};
    };
    RegisterWorksheetModelKind(broken);
    SaveAs("third", "Cannot save worksheet into file" + WorkFile("third.wqv") + " !");
    EXPECT_EQ(form.Session.FindDynamic->TimeSet.SourceName, "second.wqv");
    EXPECT_EQ(form.windowTitle().toStdString(), "Quorvane Patern Recognition:  second.wqv  daily");
}

} // namespace

// Model windows as the worksheet sees them: by their class names.
class TBradley_Hand : public platform::Form
{
};
// The test registers this class by its name as text, so the class and the string must be renamed
// together.
class TComposite_Hand : public platform::Form
{
};
class TMM_Intermarket : public platform::Form
{
};

namespace {

// Covers three sorts of window: one of a registered model kind, one registered as hand-built, and
// one whose kind the worksheet knows. Only the first two are named in the message after saving.
TEST_F(WorksheetWindowsTest, SaveNamesTheOpenModelWindowsItDoesNotKeep)
{
    Loaded();
    ModelKind bradley;
    bradley.ClassName = "TBradley_Hand";
    RegisterModelKind(bradley);
    ModelKind intermarket;
    intermarket.ClassName = "TMM_Intermarket";
    RegisterModelKind(intermarket);
    RegisterHandBuiltModelWindowClass("TComposite_Hand");
    WorksheetModelKind kept;
    kept.Prefix = "INTERMARKET_MODEL_";
    // The kind hands over no writers, yet its window is left out of the message. Being registered
    // with the worksheet is what counts, not how much is written.
    kept.Windows = [] { return std::vector<WorksheetWindowWriter>{}; };
    RegisterWorksheetModelKind(kept);
    {
        TBradley_Hand b;
        b.setWindowTitle(QStringLiteral("Bradley Barometer"));
        TComposite_Hand c;
        c.setWindowTitle(QStringLiteral("Astronomy (Composite)"));
        TMM_Intermarket i;
        i.setWindowTitle(QStringLiteral("Intermarket Analysis"));
        // This window is never shown. It has the same class as b, so its absence from the list
        // proves that only visible windows are named.
        TBradley_Hand hidden;
        hidden.setWindowTitle(QStringLiteral("closed"));
        for (QWidget* w : std::initializer_list<QWidget*>{&b, &c, &i})
            w->show();
        EXPECT_EQ(OpenWindowsNotKeptInWorksheets(),
                  (std::vector<std::string>{"Bradley Barometer", "Astronomy (Composite)"}));
        SaveAs("hand", "saved!\r\n\r\nA worksheet does not keep these open windows; save their models on "
                       "their own:\r\n  Bradley Barometer\r\n  Astronomy (Composite)");
    }
    // The windows went out of scope with the block above, so nothing is left to name.
    EXPECT_TRUE(OpenWindowsNotKeptInWorksheets().empty());
    // The fixture's destructor takes back worksheet kinds only; the model kinds and the hand-built
    // class registered here have to be removed by the test itself.
    UnregisterWorksheetModelKind("INTERMARKET_MODEL_");
    UnregisterHandBuiltModelWindowClass("TComposite_Hand");
    UnregisterModelKind("TMM_Intermarket");
    UnregisterModelKind("TBradley_Hand");
}

TEST_F(WorksheetWindowsTest, KeepingTheLastBarsTellsTheModelWindows)
{
    TForm1& form = Loaded();
    // Gets one entry for each opening, so its length also shows that the model kind was opened
    // exactly once each time.
    std::vector<bool> dropped;
    RegisterNetKind([&dropped](const WorksheetOpening& Opening) { dropped.push_back(Opening.BarsDropped); });
    SaveAs("last", "saved!");
    Open("last.wqv", [](TWWTSK_Dowload& w) {
        w.ComboBox1->setCurrentIndex(1);
        w.SpinEdit1->setValue(100);
    });
    EXPECT_EQ(form.Session.FindDynamic->TimeSet.Count(), 100);
    EXPECT_EQ(dropped, std::vector<bool>{true});
    // All bars kept: nothing dropped.
    Open("last.wqv");
    // The full history is back, so keeping 100 bars shortened only the loaded series and not the
    // worksheet file.
    EXPECT_GT(form.Session.FindDynamic->TimeSet.Count(), 100);
    EXPECT_EQ(dropped, (std::vector<bool>{true, false}));
}

// A main window whose "Calculate" notes how the opening stands when it begins (the worksheet's
// progress window out of the way, the chart painted with the opened history on its grid), and is
// broken off at once when asked.
class TWatchedCalculation : public TForm1
{
public:
    using TForm1::TForm1;
    // Called when a calculation asks for its monitor, which makes it the moment to record the
    // state before any computing. The base monitor is kept, with its progress, and only
    // shouldBreak is replaced when BreakOff is set.
    WorkMonitor CalculationMonitor() override
    {
        ProgressWindowShown = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            ProgressWindowShown = ProgressWindowShown || (dynamic_cast<TWTSK_Process*>(w) && w->isVisible());
        ChartShownBefore = ChartPaints > 0;
        LastStatusBefore = StatusBar1->PanelText(2);
        WorkMonitor m = TForm1::CalculationMonitor();
        if (BreakOff) m.shouldBreak = [] { return true; };
        return m;
    }
    bool BreakOff = false;
    // Starts as true, so a test that expects false also fails when no calculation began at all.
    bool ProgressWindowShown = true;
    bool ChartShownBefore = false;
    std::string LastStatusBefore; // the "Last:" panel as the calculation starts
    int ChartPaints = 0;          // paints of the chart over the history named Watched on its own grid
    std::string Watched;

protected:
    // Counts a paint only if the history already bears the watched name and the grid has at least
    // as many points as the history has bars. A paint of the earlier history, or one before the
    // grid fits, does not count. The event is then passed on, so the chart is still drawn.
    bool eventFilter(QObject* Watched_, QEvent* Event) override
    {
        const TTime_Set& history = Session.FindDynamic->TimeSet;
        if (Watched_ == PaintBoxM && Event->type() == QEvent::Paint && history.SourceName == Watched &&
            GlobalBarCount >= history.Count())
            ++ChartPaints;
        return TForm1::eventFilter(Watched_, Event);
    }
};

// "Open QV Worksheet" shows the history and its chart before the table is computed, with the
// calculation's own progress and Break and the status bar naming its last bar; broken off, the worksheet
// stays open (named, its status shown) without its model windows; computed, the model windows come back after
// the table.
TEST_F(WorksheetWindowsTest, TheChartStandsBeforeTheTableAndABreakLeavesTheWorksheetOpen)
{
    // The watching window is shown first, so that Loaded finds it and does not make a plain main
    // window.
    auto& form = Shown<TWatchedCalculation>();
    form.PaintBoxM->installEventFilter(&form);
    Loaded();
    std::vector<bool> computedAtOpen;
    RegisterNetKind(
        [&](const WorksheetOpening&) { computedAtOpen.push_back(form.Session.FindDynamic->TableComputed); });
    SaveAs("staged", "saved!");
    const TTime_Set& saved = form.Session.FindDynamic->TimeSet;
    // The text is built now because saved refers to the live series, which the next load replaces
    // with the hourly history.
    const std::string savedLast =
        "Last: " + saved.DateTimeTextFull(1, true, false, false, false, saved.LastTime);
    Loaded("hourly_2023.txt");
    // A text no history could produce: if the opening failed to update the panel before the
    // calculation, this one would be found there.
    form.StatusBar1->SetPanelText(2, "Last: of the history open before");
    form.Session.LastWorksheetName.clear();
    form.Watched = "staged.wqv";

    form.BreakOff = true;
    Open("staged.wqv", nullptr, CalculationBrokenOffMessage);
    const TFindDynamic& f = *form.Session.FindDynamic;
    EXPECT_FALSE(form.ProgressWindowShown);
    EXPECT_TRUE(form.ChartShownBefore);
    EXPECT_EQ(form.LastStatusBefore, savedLast);
    EXPECT_FALSE(f.TableComputed);
    EXPECT_EQ(f.TimeSet.SourceName, "staged.wqv");
    EXPECT_EQ(form.Session.LastWorksheetName, WorkFile("staged.wqv"));
    // The net kind was saved in the worksheet but is not opened after a break, since the table it
    // would follow was not completed.
    EXPECT_TRUE(computedAtOpen.empty());

    form.BreakOff = false;
    Open("staged.wqv");
    EXPECT_FALSE(form.ProgressWindowShown);
    EXPECT_TRUE(f.TableComputed);
    EXPECT_EQ(computedAtOpen, std::vector<bool>{true});
    form.PaintBoxM->removeEventFilter(&form);
}

TEST_F(WorksheetWindowsTest, FailuresKeepTheOldFileAndWhatIsLoaded)
{
    TForm1& form = Loaded();
    SaveAs("kept", "saved!");
    const std::string file = WorkFile("kept.wqv");
    // The bytes of the good worksheet, compared again after a failed save under the same name.
    // That name is what would expose a save that writes straight over the old file.
    const std::string before = testsupport::ReadBytes(file);

    // A writer that fails half-way, while the main window is disabled.
    bool disabledWhileWriting = false;
    WorksheetModelKind broken;
    broken.Prefix = "PHENOMENA_";
    broken.Windows = [&] {
        return std::vector<WorksheetWindowWriter>{[&](const WorksheetFiles&) {
            disabledWhileWriting = !Form1->isEnabled();
            throw std::runtime_error("the phenomena window broke off");
        }};
    };
    RegisterWorksheetModelKind(broken);
    SaveAs("kept", "Cannot save worksheet into file" + file + " !");
    EXPECT_TRUE(disabledWhileWriting);
    // The window must be enabled again on the failing path too, or the user could no longer work
    // with it after the message.
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(testsupport::ReadBytes(file), before);

    // A damaged worksheet is refused before anything is replaced.
    const int bars = form.Session.FindDynamic->TimeSet.Count();
    const double lbc = form.Session.LbcProfile->GetLBC();
    testsupport::WriteBytes(WorkFile("broken.wqv"), "Task File:Data\r\nQV_STRATEGY_1\r\n");
    Open("broken.wqv", nullptr, "cannot be opened");
    EXPECT_EQ(form.Session.FindDynamic->TimeSet.Count(), bars);
    EXPECT_EQ(form.Session.LbcProfile->GetLBC(), lbc);
}

TEST_F(WorksheetWindowsTest, AnUpdateFromTheClipboardReplacesTheHistoryWithThePastedBars)
{
    TForm1& form = Loaded();
    SaveAs("clip", "saved!", [](TWTSK_Save& s) {
        s.CheckBox1->setChecked(true); // "Update Automatically"
        s.FFr_DF1->ComboBox1->setCurrentIndex(6);
        // The change handler is called directly, so the frame takes over the new source without
        // depending on a signal from the combo box. The chosen index becomes DataFeeding.Kind, 6
        // here.
        s.FFr_DF1->ComboBox1Change();
    });
    ASSERT_EQ(form.Session.FindDynamic->TimeSet.DataFeeding.Kind, 6);
    const std::string pasted =
        "//NONINTRADAY\n01/02/2024,117,118,116,117.5,1000\n01/03/2024,117.5,119,117,118.5,1100\n"
        "01/04/2024,118.5,119.5,118,119,1200\n";
    {
        // Open queues an answer for the file window only. Here the clipboard window follows as a
        // second modal window, so both answers are scripted by hand in that order.
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& browser = dynamic_cast<TWWTSK_Dowload&>(w);
            browser.SelectFile("clip.wqv");
            browser.BitBtn1->click();
            return browser.ModalResult();
        });
        script.AnswerModal([&](QWidget& w) {
            auto& clip = dynamic_cast<TFF_Open7_Clip&>(w);
            // The calendar starts five days before the worksheet's last bar (2023-12-29).
            EXPECT_EQ(clip.DateTimePicker1->date(), QDate(2023, 12, 24));
            clip.Memo1->setPlainText(QString::fromStdString(pasted));
            return platform::mrOk;
        });
        form.RunCommand("SpeedButton45Click");
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // Exactly the three pasted bars: the worksheet's own history is replaced, not extended.
    EXPECT_EQ(form.Session.FindDynamic->TimeSet.Count(), 3);
    EXPECT_TRUE(std::filesystem::exists(ProgramPath("TIME_SET") / "f128.txt"));
}

TEST_F(WorksheetWindowsTest, AnUpdateFromESignalSaysItIsNotAvailableAndKeepsTheWorksheetsHistory)
{
    TForm1& form = Loaded();
    auto* feed = new TWW_DataFeed;
    SaveAs("esignal", "saved!", [](TWTSK_Save& s) {
        s.CheckBox1->setChecked(true);
        s.FFr_DF1->ComboBox1->setCurrentIndex(2);
        s.FFr_DF1->ComboBox1Change();
    });
    ASSERT_EQ(form.Session.FindDynamic->TimeSet.DataFeeding.Kind, 2);
    // Every day of the program's own file, the one that closed unchanged too.
    const int bars = form.Session.FindDynamic->TimeSet.Count();
    EXPECT_EQ(bars, 250);
    // The message does not end the opening: the history and the chosen source are still taken from
    // the worksheet, only without an update.
    Open("esignal.wqv", nullptr, "not available on this system");
    EXPECT_EQ(form.Session.FindDynamic->TimeSet.Count(), bars);
    EXPECT_EQ(feed->FFr_DF1->ComboBox1->currentIndex(), 2); // the frame shows the worksheet's source
    EXPECT_TRUE(feed->isHidden());
}

// Records that a script run began.
class RecordingHost : public ScriptRunHost
{
public:
    void OpenStageWindow(ScriptRunContext&) override { ++runs; }
    int runs = 0;
};

TEST_F(WorksheetWindowsTest, AScriptRunsOnlyFromSolutionsAndOnlyWhenTheUserAgrees)
{
    TForm1& form = Loaded();
    RecordingHost host;
    SetScriptRunHost(&host);
    // This hook is what the opening calls with the script's name. It passes the name to the real
    // script run, so the checks on folder and consent are tested, not imitated.
    WorksheetScriptRunner() = [](const std::string& Script) {
        RunSolutionScript(Script, ByteSetRange(0, 250), 0, false);
    };
    std::filesystem::create_directories(ProgramPath("Solutions"));
    testsupport::WriteBytes(ProgramPath("Solutions") / "run.qv", "Calculate:\r\n");
    // Both scripts have the same content, so only their place can explain why one is offered and
    // the other is not.
    testsupport::WriteBytes(testsupport::TestHome() / "elsewhere.qv", "Calculate:\r\n");
    struct Case
    {
        std::string Script;
        bool Asked;
        bool Yes;
        // The total of runs so far, since the host is shared by all cases. It goes 0 after No, 1
        // after Yes, 2 after Yes with the full path, and stays 2 for the scripts outside Solutions
        // and the missing one.
        int Runs;
    };
    const std::string question = RunScriptQuestion("run.qv");
    for (const Case& c : {Case{"run.qv", true, false, 0}, Case{"run.qv", true, true, 1},
                          Case{(ProgramPath("Solutions") / "run.qv").string(), true, true, 2},
                          Case{"../elsewhere.qv", false, false, 2},
                          Case{(testsupport::TestHome() / "elsewhere.qv").string(), false, false, 2},
                          Case{"missing.qv", false, false, 2}}) {
        SaveAs("script", "saved!",
               [&](TWTSK_Save& s) { s.Edit2->setText(QString::fromStdString(c.Script)); });
        {
            platform::DialogScript script;
            script.AnswerModal([](QWidget& w) {
                auto& browser = dynamic_cast<TWWTSK_Dowload&>(w);
                browser.SelectFile("script.wqv");
                browser.BitBtn1->click();
                return browser.ModalResult();
            });
            // In a case that must not ask, no answer is queued, so the script describes an opening
            // with the file window alone.
            if (c.Asked) script.AnswerYesNo(c.Yes, question);
            form.RunCommand("SpeedButton45Click");
            EXPECT_EQ(script.Remaining(), 0u) << c.Script;
        }
        EXPECT_EQ(host.runs, c.Runs) << c.Script;
    }
    // The host is a local variable, so the pointer to it has to be cleared before the test ends.
    // The script runner is reset here as well because the fixture's destructor does not do it.
    SetScriptRunHost(nullptr);
    WorksheetScriptRunner() = nullptr;
}

} // namespace
