// The main window's command map walked row by row: every row's control exists with its caption or
// hint and shortcut and runs the command the row names; a row is enabled exactly when its command and
// its window exist and its command-state rule holds, with no history, with one, after "Calculate"
// and after the events are calculated; the rows that wait for later windows switch on when those
// register.
#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/ui/mainwindow/chartmouse/figure_commands.hpp"
#include "app/ui/mainwindow/command_states.hpp"
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "core/chart/chart_data_editor.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/main_window_session.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

// A fixed clock for the start-up, so that the outcome does not hang on the day the tests are run.
const platform::LocalClockTime Now{2024, 3, 1, 15, 30, 20, 0};

// What a row waits for: a command of a later unit, a window class, a model-window kind, the chart
// data dialog or the chart figures' layer.
enum class Wants { Command, Window, Kind, Dialog, Figures };
// What decides how Name is read: as a command, a form class or a model kind to register. For
// Dialog and Figures the name only informs the reader, because a single shared service serves all
// such rows.
struct Waiting
{
    Wants What;
    const char* Name;
};

// The rows disabled for want of a unit that is not built yet, by control.
const std::multimap<std::string, Waiting>& WaitingRows()
{
    // A multimap because one control can wait for two things: NatalChart1 needs both its command
    // and the TSS_Natal window, and stays off until both exist. The reverse also occurs, as
    // TWW_EdEv holds back several controls. A row added to the command map for a unit that is not
    // there yet needs an entry here, or ExpectStates will expect it to be enabled; the entry goes
    // when the unit arrives.
    static const std::multimap<std::string, Waiting> rows = {
        {"FirstTradeData1", {Wants::Dialog, "SpeedButton4Click"}},
        {"TMinTmax1", {Wants::Command, "SpeedButton12Click"}},
        {"ZURModelsEditor1", {Wants::Window, "TWW_EdEv"}},
        {"MainWindowView1", {Wants::Window, "TSS_S13_QV"}},
        {"PriceDataInformation1", {Wants::Window, "TSS_S18"}},
        {"CurrentInformation1", {Wants::Command, "CurrentInformation1Click"}},
        {"NN_EnableNeuralNetBuySellSignals1", {Wants::Window, "TWWQV_NN"}},
        {"NN_DisableNeuralNetBuySellSignals1", {Wants::Window, "TWWQV_NN"}},
        {"SpreadAnalysis1", {Wants::Kind, qv::SpreadClass}},
        {"SetRandomLBC1", {Wants::Command, "SetRandomLBC1Click"}},
        {"RevealingAstronomicalCycles1", {Wants::Command, "RevealingAstronomicalCycles1Click"}},
        {"SpectrumCommittee1", {Wants::Command, "SpectrumCommittee1Click"}},
        {"SquareofNine1", {Wants::Command, "SquareofNine1Click"}},
        {"AnalogyFinder1", {Wants::Command, "AnalogyFinder1Click"}},
        {"SupportResistanceLineAnalyzer1", {Wants::Command, "SupportResistanceLineAnalyzer1Click"}},
        {"GoldenMeanAnalyzer1", {Wants::Command, "BitBtn45Click"}},
        {"WilliamsMcWhirterAnalyzer1", {Wants::Command, "WilliamsMcWhirterAnalyzer1Click"}},
        {"PlanetaryLinesWindow1", {Wants::Command, "PlanetaryLinesWindow1Click"}},
        {"Phenomena1", {Wants::Command, "Phenomena1Click"}},
        {"BestPlanetaryPicture1", {Wants::Command, "BestPlanetaryPicture1Click"}},
        {"AstroCyclePeriods1", {Wants::Command, "AstroCyclePeriods1Click"}},
        {"NatalChart1", {Wants::Command, "NatalChart1Click"}},
        {"NatalChart1", {Wants::Window, "TSS_Natal"}},
        {"BackTestinOptions1", {Wants::Command, "BackTestinOptions1Click"}},
        {"ViewBackTestingResults1", {Wants::Command, "ViewBackTestingResults1Click"}},
        {"RunBackTestingScenario1", {Wants::Command, "RunBackTestingScenario1Click"}},
        {"CreateBackTestingSceanario1", {Wants::Command, "CreateBackTestingSceanario1Click"}},
        {"SpeedButtonDataFeeding", {Wants::Window, "TWW_DataFeed"}},
        {"SpeedButton12", {Wants::Command, "SpeedButton12Click"}},
        {"SpeedButton4", {Wants::Dialog, "SpeedButton4Click"}},
        {"SpeedButton25", {Wants::Command, "SpeedButton25Click"}},
        {"SpeedButton26", {Wants::Window, "TSS_S13_QV"}},
        {"SpeedButton17", {Wants::Window, "TSS_S18"}},
        {"SpeedButtonLBCManually", {Wants::Command, "SpeedButtonLBCManuallyClick"}},
        {"SpeedButton13", {Wants::Command, "SpeedButton13Click"}},
        {"BitBtn4", {Wants::Command, "BitBtn4Click"}},
        {"SpeedButtonStrat", {Wants::Command, "SpeedButtonStratClick"}},
        {"SpeedButtonChartPanel", {Wants::Window, "TWW_Primitive_Panel"}},
        {"SpeedButton57", {Wants::Window, "TWW_Primitive_Panel"}},
        {"SpeedButton58", {Wants::Command, "SpeedButtonStratClick"}},
        {"SpeedButton59", {Wants::Window, "TWW_EdEv"}},
        {"BitBtn9", {Wants::Kind, qv::SimilarityClass}},
        {"BitBtn20", {Wants::Kind, qv::ZigzagSimilarityClass}},
        {"TPAnalyzer1", {Wants::Command, "TPAnalyzer1Click"}},
        {"EasyCycle1", {Wants::Command, "CreateEasyCycleWindow"}},
        {"TurboCycles1", {Wants::Command, "CreateTurboCyclesWindow"}},
        {"BitBtn21", {Wants::Kind, qv::IntermarketClass}},
        {"SpeedButtonSpectrum", {Wants::Command, "SpeedButtonSpectrumClick"}},
        {"SpeedButtonSpectrum", {Wants::Window, "TSS_S29N1"}},
        {"SpeedButton18", {Wants::Command, "SpeedButton18Click"}},
        {"SpeedButton61", {Wants::Command, "SpeedButton61Click"}},
        {"SpeedButton62", {Wants::Window, "TWW_EdEv"}},
        {"SpeedButton28", {Wants::Command, "SpeedButton28Click"}},
        {"SpeedButton29", {Wants::Window, "TSS_S8_QV"}},
        {"BitBtn6", {Wants::Window, "TWW_EdEv"}},
        {"BitBtn12", {Wants::Command, "BitBtn12Click"}},
        {"BitBtn3", {Wants::Command, "BitBtn3Click"}},
        {"BitBtn16", {Wants::Command, "BitBtn16Click"}},
        {"BitBtn999", {Wants::Window, "TWW_EdEv"}},
        {"BitBtn13", {Wants::Window, "TSS_S3"}},
        {"BitBtn14", {Wants::Command, "BitBtn14Click"}},
        {"BitBtn14", {Wants::Window, "TSS_FastView"}},
        {"MainWindowView2", {Wants::Window, "TSS_S13_QV"}},
        {"Strategy1", {Wants::Command, "SpeedButtonStratClick"}},
        {"ClearStrategy1", {Wants::Command, "ClearStrategy1Click"}},
        {"AddIndicator1", {Wants::Command, "SpeedButton25Click"}},
        {"ZURtoStrategy1", {Wants::Command, "SpeedButton53Click"}},
        {"ModelfromULElibrary1", {Wants::Window, "TWW_EdEv"}},
        {"ModelfromULElibraryandCalculate1", {Wants::Window, "TWW_EdEv"}},
        {"Clipboard1", {Wants::Command, "Clipboard1Click"}},
        {"Clipboard1", {Wants::Window, "TWWQV_Clipboard"}},
        {"SpeedButton53", {Wants::Command, "SpeedButton53Click"}},
        {"DeleteZUREvent1", {Wants::Window, "TWW_EdEv"}},
        {"Options1", {Wants::Command, "BitBtn4Click"}},
        {"GannSquare1", {Wants::Figures, "GannSquare1Click"}},
        {"FourierString1", {Wants::Figures, "FourierString1Click"}},
        {"HarmonicString1", {Wants::Figures, "HarmonicString1Click"}},
        {"ARMESAString1", {Wants::Figures, "ARMESAString1Click"}},
        {"PriceChartSlice1", {Wants::Figures, "PriceChartSlice1Click"}},
        {"MultiPlanetaryFanfixedscale1", {Wants::Figures, "MultiPlanetaryFanfixedscale1Click"}},
        {"MultiPlanetaryFanfreescale1", {Wants::Figures, "MultiPlanetaryFanfreescale1Click"}},
        {"PlanetaryFan1", {Wants::Figures, "PlanetaryFan1Click"}},
        {"ChaosTheory1", {Wants::Command, "ChaosTheory1Click"}},
        {"P1", {Wants::Command, "P1Click"}},
        {"StatisticInformation1", {Wants::Command, "StatisticInformation1Click"}},
        {"BradleyBarometer1", {Wants::Kind, qv::BradleyClass}},
        {"Ephemeris1", {Wants::Command, "Ephemeris1Click"}},
        {"PlanetaryLines1", {Wants::Command, "PlanetaryLines1Click"}},
        {"PlanetaryLinesOptmizer1", {Wants::Kind, qv::PlanetaryLinesOptimizerClass}},
        {"PlanetaryPicture1", {Wants::Command, "PlanetaryPicture1Click"}},
        {"CostomizeAspects1", {Wants::Command, "CostomizeAspects1Click"}},
        {"CustomizeObjects1", {Wants::Command, "CustomizeObjects1Click"}},
        {"EclipseFinder1", {Wants::Command, "EclipseFinder1Click"}},
        {"DailyAspects1", {Wants::Command, "SpeedButton20Click"}},
    };
    return rows;
}

// The commands the program's start registers from layers the main window does not link.
constexpr const char* ProgramCommands[] = {"SpeedButton2Click", "BitBtn46Click", "SpeedButton22Click",
                                           "SpeedButton45Click", "SpeedButton46Click"};

// Builds a shown main window over a fresh start-up for each test. Commands, form classes, model
// kinds and services live in registries outside the window, so whatever a test adds there has to
// be taken out again by the destructor.
class CommandMapTest : public startuptest::StartupTestBase
{
protected:
    // The guards are built before the body turns the progress display off, so they meet the
    // settings as they were.
    CommandMapTest() : progress_(qv::ProgressDisplayEnabled), features_(qv::ProgramFeatureSet)
    {
        // Qt needs its application object before the first widget is created, so this comes ahead
        // of the window.
        testsupport::Application();
        qv::StartupOptionsAndCharts(Now);
        qv::ProgressDisplayEnabled = false;
        for (const char* name : ProgramCommands)
            qv::RegisterMainCommand(name, [] {});
        form_ = testsupport::NewMainWindow();
        form_->show();
        // Lets Qt deliver the events of the first showing before a test looks at the controls.
        QApplication::processEvents();
    }
    ~CommandMapTest() override
    {
        for (const char* name : ProgramCommands)
            qv::UnregisterMainCommand(name);
        // Runs for every test, also for those that never called RegisterWaitingUnits, and meets
        // shared names such as TWW_EdEv repeatedly; unregistering therefore has to accept a name
        // that is not registered.
        for (const auto& [control, w] : WaitingRows()) {
            if (w.What == Wants::Command) qv::UnregisterMainCommand(w.Name);
            if (w.What == Wants::Window) platform::UnregisterFormClass(w.Name);
            if (w.What == Wants::Kind) qv::UnregisterModelKind(w.Name);
        }
        // These two are single shared services and not entries in a registry, so they are emptied
        // once, outside the loop.
        qv::ChartDataEditor() = nullptr;
        qv::ChartFigureServices() = {};
        // The fixture owns the window through a plain pointer. It is deleted while the hooks are
        // still in place, and the hooks and remaining forms are cleared after it.
        delete form_;
        qv::ClearMainWindowHooks();
        platform::DestroyApplicationForms();
    }
    // Plays the arrival of the missing units by registering something under every name in
    // WaitingRows. The commands do nothing and the factories return null, because only their
    // existence affects the state of a row; a test must not go on to open one of these windows.
    // The destructor undoes all of it.
    static void RegisterWaitingUnits()
    {
        for (const auto& [control, w] : WaitingRows()) {
            if (w.What == Wants::Command) qv::RegisterMainCommand(w.Name, [] {});
            // Each Figures row sets the same factory again; one assignment serves them all.
            if (w.What == Wants::Figures)
                qv::ChartFigureServices().Create = [](int, int, qv::TTime_Set&, int) {
                    return std::unique_ptr<qv::TPrimitiveAbstract>();
                };
            if (w.What == Wants::Dialog)
                qv::ChartDataEditor() = [](qv::TChartRecord&, int, const std::string&,
                                           const qv::TChartDataDialogOptions&) { return false; };
            if (w.What == Wants::Window) platform::RegisterFormClass(w.Name, [] { return nullptr; });
            // A model kind is found by its class name, so the name and a factory are all that is
            // filled in.
            if (w.What == Wants::Kind) {
                qv::ModelKind kind;
                kind.ClassName = w.Name;
                kind.Create = [] { return nullptr; };
                qv::RegisterModelKind(std::move(kind));
            }
        }
    }
    // Reads the state that was set on the control itself. QWidget::isEnabled() is also false when
    // a parent is disabled, and the charting panel is off without a history, so its buttons would
    // all look disabled whatever their rules say. WA_ForceDisabled is set only by disabling the
    // widget explicitly. An action has no such parent, so its isEnabled() will do. Anything that
    // is not an action is taken to be a widget.
    static bool Enabled(const QObject* control)
    {
        if (const auto* a = qobject_cast<const QAction*>(control)) return a->isEnabled();
        // The control's own state, whatever its panel's.
        return !static_cast<const QWidget*>(control)->testAttribute(Qt::WA_ForceDisabled);
    }
    // Every row's state against its rule in the window's present state.
    void ExpectStates(bool UnitsRegistered, const char* When)
    {
        // The refresh comes first, so that the controls and the inputs read on the next line
        // describe the same moment.
        form_->RefreshCommandStates();
        const qv::CommandStateInputs in = form_->CommandInputs();
        for (const qv::MainCommandRow& row : qv::MainCommandMap()) {
            // Separators and headings run no command, so they have no state to check.
            if (row.IsSeparator() || row.Handler[0] == '\0') continue;
            const qv::CommandStateRule* rule = qv::FindCommandStateRule(row.Control);
            // A row without a rule depends on nothing in the window's state and counts as holding.
            const bool holds = !rule || rule->Holds(in);
            // Taken from the table and the caller's word and not from the registries, so that the
            // expectation stays independent of the lookup being tested.
            const bool waits = WaitingRows().count(row.Control) != 0 && !UnitsRegistered;
            // Both conditions are needed. MainWindowView1 with a history has its rule fulfilled
            // but waits for TSS_S13_QV, so it is off; with the units registered it goes on; with
            // the history removed it is off again although the window class exists.
            EXPECT_EQ(Enabled(form_->CommandControl(row)), holds && !waits) << row.Control << " " << When;
        }
    }
    // Gives the window a small history of n bars, evenly spaced from TMin. The spacing of the
    // times is the same 1/36525 as BarPeriod, and the two must stay equal for the series to be
    // regular.
    void AddBars(int n)
    {
        qv::TTime_Set& s = form_->Session.FindDynamic->TimeSet;
        s.BarPeriod = 1.0 / 36525.0;
        for (int k = 0; k < n; ++k) {
            auto* b = s.NewBar();
            b->Time = form_->Session.FindDynamic->TMin + k / 36525.0;
            // Every slot is marked empty first, so that those not filled below read as having no
            // value.
            b->Values.fill(qv::EmptyValue);
            // The first four slots of a bar get one and the same price, rising by 1 from bar to
            // bar: with n = 30 the first bar holds 100 and the last 129.
            for (int slot = 0; slot < 4; ++slot)
                b->Values[static_cast<std::size_t>(slot)] = 100.0 + k;
        }
        // The bounds and the time list are derived from the bars, so they are worked out only
        // after the last bar is in.
        s.CalcTimeBounds();
        s.BuildTimeList(form_->Session.FindDynamic->TMax);
    }

    testsupport::SettingGuard<bool> progress_;
    testsupport::SettingGuard<unsigned> features_;
    qv::TForm1* form_ = nullptr;
};

TEST_F(CommandMapTest, EveryRowHasItsControlAndRunsTheCommandItNames)
{
    std::vector<std::string> run;
    // Notes the name of each command the window is asked to run; the test compares these names and
    // not the effects of the commands.
    form_->CommandFilter = [&run](const std::string& name) {
        run.push_back(name);
        return true;
    };
    // A button in a disabled panel stays disabled even after its own setEnabled(true), and click()
    // on it does nothing, so no command would be recorded.
    form_->Panel11->setEnabled(true); // the charting panel is off without a history
    std::set<std::string> menus;
    std::set<QObject*> seen; // a pop-up item shared with a menu
    for (QAction* a : form_->MainMenu1->actions())
        menus.insert(qv::CaptionAsRead(a->text().toStdString()));
    for (const qv::MainCommandRow& row : qv::MainCommandMap()) {
        if (row.IsSeparator()) continue;
        // For a main menu row, Place is the title of the menu, which has to be on the bar.
        if (row.Surface == qv::CommandSurface::MainMenu) {
            EXPECT_TRUE(menus.count(row.Place)) << row.Place;
        }
        // Must exist before anything else can be asked of it, hence the assertion that ends the
        // test.
        QObject* control = form_->CommandControl(row);
        ASSERT_NE(control, nullptr) << row.Control;
        run.clear();
        if (auto* a = qobject_cast<QAction*>(control)) {
            // Both sides are compared as read, because the window adds accelerator marks that the
            // map's captions need not have.
            EXPECT_EQ(qv::CaptionAsRead(a->text().toStdString()), qv::CaptionAsRead(row.Caption))
                << row.Control;
            // A row with an empty shortcut expects an action that has none.
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(row.Shortcut))) << row.Control;
            EXPECT_EQ(a->isCheckable(), row.Checkable) << row.Control;
            // The checked state is compared at the first visit only. Triggering a checkable action
            // flips it, so when a second row leads to the same action its state no longer has to
            // match the map.
            if (seen.insert(a).second) {
                EXPECT_EQ(a->isChecked(), row.Checked) << row.Control;
            }                                     // as designed
            if (row.Handler[0] == '\0') continue; // a heading
            // Switched on by hand so that the rows still waiting for a unit are tried as well;
            // whether a row should be enabled is checked by the next test.
            a->setEnabled(true);
            a->trigger();
        } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_EQ(b->text().toStdString(), row.Caption) << row.Control;
            // A check box is compared by its text alone; its hint is left out.
            if (!qobject_cast<QCheckBox*>(b)) {
                EXPECT_EQ(b->toolTip().toStdString(), row.Hint) << row.Control;
            }
            b->setEnabled(true);
            b->click();
        } else if (auto* box = qobject_cast<QComboBox*>(control)) {
            // Moves 0 to 1 and 1 to 0, because a combo box reports a change only when the index
            // really differs.
            box->setCurrentIndex(1 - box->currentIndex());
        }
        // Exactly one: none means the control is not connected, two that it is connected twice. It
        // has to end the test on failure, since front() needs an element.
        ASSERT_EQ(run.size(), 1u) << row.Control;
        EXPECT_EQ(run.front(), row.Handler) << row.Control;
    }
    // Compared as key sequences, so the order in which the modifiers are written does not matter.
    EXPECT_EQ(form_->MenuItem("SolutionPanel1")->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+F3")));
}

// Walks one window through its states in the order a user would reach them, checking the whole map
// at each stage and a few controls by name, so that a mistake shared by the rules and ExpectStates
// would still show.
TEST_F(CommandMapTest, RowsFollowTheStateAndSwitchOnWhenTheirUnitsRegister)
{
    ExpectStates(false, "with no history");
    EXPECT_FALSE(form_->MenuItem("AddPriceData1")->isEnabled());
    AddBars(30);
    ExpectStates(false, "with a history");
    EXPECT_TRUE(form_->MenuItem("AddPriceData1")->isEnabled());
    // A history alone is not enough for this button; it waits for the events to be calculated.
    EXPECT_FALSE(form_->SpeedButtonFlip->isEnabled());
    form_->BitBtn1Click();
    // Proves that the click really calculated; without it the next check would only repeat the
    // stage before.
    ASSERT_TRUE(form_->Session.FindDynamic->TableComputed);
    ExpectStates(false, "after Calculate");
    // The flag is set directly, since the command states need only the flag and not the calculated
    // events.
    form_->Session.EventsCalculated = 1;
    ExpectStates(false, "after the events Calculate");
    EXPECT_TRUE(form_->SpeedButtonFlip->isEnabled());
    // Every state is now reached, so the only thing still holding this item back is its
    // unregistered window.
    EXPECT_FALSE(form_->MenuItem("MainWindowView1")->isEnabled());

    RegisterWaitingUnits();
    ExpectStates(true, "with every unit registered");
    EXPECT_TRUE(form_->MenuItem("MainWindowView1")->isEnabled());
    // Back to no history: the history commands go off again, registered or not.
    form_->Session.FindDynamic->TimeSet.ClearBars();
    // Both flags are put back by hand along with the bars, so that the inputs again match those of
    // the first stage.
    form_->Session.EventsCalculated = 0;
    form_->Session.FindDynamic->TableComputed = false;
    ExpectStates(true, "with no history, every unit registered");
    EXPECT_FALSE(form_->MenuItem("MainWindowView1")->isEnabled());
}

// Without the mouse: every menu of the bar opens with Alt and a letter of its own, and every item of a
// menu has a letter, its own unless every letter of its caption is taken; the captions read as the
// map has them.
TEST_F(CommandMapTest, EveryMenuAndItemHasAnAcceleratorOfItsOwn)
{
    // Gives the key behind the ampersand without its Alt, or 0 when the text has no mnemonic:
    // "&File" gives the key F. Letter case makes no difference to the key.
    const auto letterOf = [](const QString& text) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        return mnemonic.isEmpty() ? 0 : mnemonic[0].key();
    };
    std::set<int> titles;
    for (QAction* title : form_->MainMenu1->actions()) {
        const int key = letterOf(title->text());
        EXPECT_NE(key, 0) << title->text().toStdString();
        EXPECT_TRUE(titles.insert(key).second) << title->text().toStdString();
        // Begun afresh for each menu, as letters need to differ only within one menu.
        std::set<int> items;
        for (QAction* a : title->menu()->actions()) {
            if (a->isSeparator()) continue;
            const int k = letterOf(a->text());
            EXPECT_NE(k, 0) << a->text().toStdString();
            // A letter not used before in this menu is all that is asked; what follows concerns
            // repeated letters alone.
            if (items.insert(k).second) continue;
            for (const QChar c : QString::fromStdString(qv::CaptionAsRead(a->text().toStdString())))
                if (c.isLetterOrNumber()) {
                    // A repeated letter is accepted only if every letter and digit of the caption
                    // was already taken by an item above it. The ampersand is put in front of the
                    // character so that it passes through the same conversion as the menu texts.
                    EXPECT_TRUE(items.count(letterOf(QStringLiteral("&") + c)))
                        << a->text().toStdString() << " shares a letter while " << QString(c).toStdString()
                        << " is free";
                }
        }
    }
    EXPECT_EQ(form_->MainMenu1->actions().front()->text().toStdString(), "&File");
    EXPECT_EQ(form_->MenuItem("OpenProject1")->text().toStdString(), "&Open Price History File");
    // The doubled ampersand that Qt needs to show a plain one is read back as a single character.
    EXPECT_EQ(qv::CaptionAsRead(form_->MenuItem("WilliamsMcWhirterAnalyzer1")->text().toStdString()),
              "Williams & McWhirter Analyzer")
        << "the plain ampersand stays one";

    // The first free initial, else the first free letter; none when all are taken.
    EXPECT_EQ(qv::WithAccelerators({"Open", "Options", "Other"}),
              (std::vector<std::string>{"&Open", "O&ptions", "O&ther"}));
    // Only the letter actually chosen is used up: the G of Golden stays free for Ugly. An empty
    // caption comes back empty.
    EXPECT_EQ(qv::WithAccelerators({"Ulvaric's Golden", "Ugly", ""}),
              (std::vector<std::string>{"&Ulvaric's Golden", "U&gly", ""}));
    // The first caption takes A and the second B, which leaves nothing for the last two. Each of
    // them then shares the letter it begins with and does not go without one. The doubled
    // ampersand is passed over and kept.
    EXPECT_EQ(qv::WithAccelerators({"A && B", "ab", "b", "Ba"}),
              (std::vector<std::string>{"&A && B", "a&b", "&b", "&Ba"}));
    // A single ampersand marks an accelerator and disappears; a doubled one stands for the
    // character itself.
    EXPECT_EQ(qv::CaptionAsRead("Williams && Mc&Whirter"), "Williams & McWhirter");
}

TEST_F(CommandMapTest, EveryMenuOpensAndLaterUnitsAreGreyed)
{
    // As a new user meets it: each menu of the bar opens; the items of units still to come are grey.
    for (QAction* a : form_->MainMenu1->actions()) {
        QMenu* menu = a->menu();
        ASSERT_NE(menu, nullptr);
        // popup() returns at once, whereas exec() would wait for a choice and hold up the test.
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        EXPECT_TRUE(menu->isVisible()) << a->text().toStdString();
        // Closed again before the next menu is opened, so that each is seen to open by itself.
        menu->hide();
    }
    // Among them they wait for a dialog, a command and a window, none of which this test
    // registers. No refresh is asked for here, so these are the states the window comes up with.
    for (const char* item : {"FirstTradeData1", "TMinTmax1", "ZURModelsEditor1", "CurrentInformation1"})
        EXPECT_FALSE(form_->MenuItem(item)->isEnabled()) << item;
    // Usable from the start, before any price history is loaded.
    for (const char* item : {"OpenProject1", "About1", "HelpOnline1", "MainPanael1", "Close1"})
        EXPECT_TRUE(form_->MenuItem(item)->isEnabled()) << item;
}

} // namespace
