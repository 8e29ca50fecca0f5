// The analyzer's cycles in its window: "Extr" and the list, the Cycle Box and the events clipboard,
// the cycle wave model with the "Forecast Stock Memory" dialog and its committee, the wavelet
// diagram's commands and the settings and cycle files.
#include "app/lbc/predictor_profile.hpp"
#include "app/metric/composite_criteria.hpp"
#include "app/strategy/strategy_table.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/notify/form_messages.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/common/ui/criteria/criteria_frame.hpp"
#include "models/common/ui/hooks/model_hooks.hpp"
#include "models/spectrum/analyzer/cycle_box.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/committee/committee_window.hpp"
#include "models/spectrum/ui/forecastsm/forecast_sm_dialog.hpp"
#include "models/spectrum/ui/harmonics/harmonics_box.hpp"
#include "models/spectrum/ui/install/spectrum_windows.hpp"
#include "models/spectrum/ui/wavelet/wavelet_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <string>

namespace {

using namespace qv;

std::vector<double> TwoSineCloses(int Count)
{
    std::vector<double> closes;
    for (int k = 0; k < Count; ++k)
        closes.push_back(100 + 10 * std::sin(2 * std::numbers::pi * k / 20) +
                         6 * std::sin(2 * std::numbers::pi * k / 50));
    return closes;
}

// The target indicator each window opened by the fixture starts with. The settings test expects
// the same ValueKind, 3, in the reopened window, so the two must be changed together.
TIndicatorDescriptor Close()
{
    TIndicatorDescriptor d;
    d.Kind = 0;
    d.ValueKind = 3;
    return d;
}

// Records the messages every window is sent.
class Listener : public platform::Form
{
public:
    // Kept in order of arrival as {message, wParam, lParam}: index 1 of an entry is the wParam,
    // index 2 the lParam.
    std::vector<std::array<std::intptr_t, 3>> Messages;
    // Only records; it does not hand the message on to the base form.
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override
    {
        Messages.push_back({message, wParam, lParam});
    }
    // Copies out the messages with one number and keeps their order, so back() on the result is
    // the latest one. The result is a snapshot: messages that arrive later need a new call.
    std::vector<std::array<std::intptr_t, 3>> Of(int Message) const
    {
        std::vector<std::array<std::intptr_t, 3>> r;
        for (const auto& m : Messages)
            if (m[0] == Message) r.push_back(m);
        return r;
    }
};

namespace fake {
// Stands for the main window: the analyzer sends it 1404 and 1426 by its class name.
class TForm1 : public Listener
{
public:
    // The program's main window for the windows under test.
    TForm1() { platform::SetMainForm(this); }
};
} // namespace fake

// Gives each test a program folder of its own, a priced table of 500 bars, a profile over that
// table and one open analyzer. The member order matters: the profile is built on the table, so it
// is declared after it and destroyed before it, and the folder outlives both. The analyzer is a
// plain pointer that TearDown deletes while the table and the profile still exist.
class SpectrumCyclesTest : public ::testing::Test
{
protected:
    // The sender is installed first, so whatever the later steps send already reaches the forms.
    // The profile gets its LBC before the window opens on it, and the events clipboard is emptied
    // last, so a test starts with no events.
    void SetUp() override
    {
        // The engines' messages reach the windows, as in the program.
        SetFormMessageSender(
            [](int m, std::int32_t w, std::intptr_t l) { platform::BroadcastToForms(m, w, l); });
        profile.SetLBCAtPercent(80);
        profile.RecalcLBCIndex();
        window = Open();
        EventsClipboardClear();
    }
    // Opens an analyzer over the fixture's table and profile. They are assigned before show(),
    // because showing the window reads the saved settings. The caller owns the result: TearDown
    // deletes only the window held in the fixture, so a test that opens a second one deletes it
    // itself.
    TSS_S29N1* Open()
    {
        auto* w = new TSS_S29N1;
        w->AstroSeries = &*table;
        w->Profile = &profile;
        w->DefaultIndicator = Close();
        w->show();
        return w;
    }
    // The window goes first, while its table and profile are alive. The cycle box texts and the
    // events clipboard are shared by the whole program, so they are emptied for the next test. The
    // message sender is removed last, after the steps that may still send.
    void TearDown() override
    {
        delete window;
        CycleBoxTexts().clear();
        EventsClipboardClear();
        SetFormMessageSender(nullptr);
    }
    testsupport::OwnProgramFolder home;
    gridtest::PricedMarkedTable table{TwoSineCloses(500), 4, 1};
    TPredictorProfile profile{&*table};
    TSS_S29N1* window = nullptr;
};

// Extracts the cycles from a spectrum of the two sines, then removes one and finally all of them.
// CycleTexts, CycleEvents0 and CycleEvents90 are parallel lists, so after each removal their
// counts must agree.
TEST_F(SpectrumCyclesTest, ExtrListsTheSinesAndDeleteAndClearKeepTheListsAligned)
{
    ASSERT_EQ(window->Analysis.Spectrum.Count(), 1800);
    // A grid of 400 periods: each main lobe spans a few grid steps and stands above the background.
    window->SpinEdit5->setValue(400);
    // The new number of periods takes effect with this calculation; until then the spectrum holds
    // the 1800 periods the window opened with.
    window->SpeedButton2->click();
    ASSERT_EQ(window->Analysis.Spectrum.Count(), 400);
    window->BitBtn1->click();
    const auto& a = window->Analysis;
    ASSERT_GE(a.CycleTexts.size(), 2u);
    ASSERT_EQ(window->ListBox1->count(), static_cast<int>(a.CycleTexts.size()));
    EXPECT_EQ(window->ListBox1->item(0)->checkState(), Qt::Checked);
    // The two periods are sorted before the comparison, so the test does not depend on which cycle
    // is listed first. The tolerances are a few percent of each period, since a peak can only fall
    // near a grid step.
    std::vector<double> first{a.CyclePeriod(0), a.CyclePeriod(1)};
    std::sort(first.begin(), first.end());
    EXPECT_NEAR(first[0], 20, 0.5);
    EXPECT_NEAR(first[1], 50, 1.5);
    // Time-target items read as durations.
    EXPECT_NE(window->ListBox1->item(0)->text().toStdString().find("D"), std::string::npos);
    const std::size_t n = a.CycleTexts.size();
    window->ListBox1->setCurrentRow(0);
    window->BitBtn3->click();
    EXPECT_EQ(a.CycleTexts.size(), n - 1);
    EXPECT_EQ(a.CycleEvents0.Count(), static_cast<int>(n - 1));
    EXPECT_EQ(a.CycleEvents90.Count(), static_cast<int>(n - 1));
    // After the deletion the selection stays on row 0, which is now the following cycle, so
    // repeated deletes work down the list.
    EXPECT_EQ(window->ListBox1->currentRow(), 0);
    window->BitBtn4->click();
    EXPECT_EQ(window->ListBox1->count(), 0);
    EXPECT_EQ(a.CycleEvents0.Count() + a.CycleEvents90.Count(), 0);
}

// Follows the Cycle Box and the events clipboard through adding, deleting, building the harmonic
// model and clearing. The two counts have to move together at every step, and the clipboard's
// change message has to tell the other windows whether any events are left.
TEST_F(SpectrumCyclesTest, TheCycleBoxMirrorsItselfOnTheEventsClipboard)
{
    Listener listener;
    fake::TForm1 main;
    window->BitBtn1->click();
    // With the overtones at 1 each line of the box stands for two events, which is what the 2 *
    // lines below relies on: 3 lines give 6 events, and deleting one leaves 4.
    window->SpinEdit3->setValue(1);
    window->BitBtn2->click();
    const int lines = static_cast<int>(CycleBoxTexts().size());
    ASSERT_GT(lines, 0);
    EXPECT_EQ(window->ListBox2->count(), lines);
    EXPECT_EQ(window->Panel7->text().toInt(), lines);
    EXPECT_EQ(EventsClipboard().Count(), CycleBoxEvents().Count());
    EXPECT_EQ(EventsClipboard().Count(), 2 * lines);
    ASSERT_FALSE(listener.Of(EventsClipboardChangedMessage).empty());
    // The wParam says whether the clipboard holds events: 1 after the add, 0 after the clear at
    // the end of the test.
    EXPECT_EQ(listener.Of(EventsClipboardChangedMessage).back()[1], 1);
    window->ListBox2->setCurrentRow(0);
    window->BitBtn5->click();
    EXPECT_EQ(static_cast<int>(CycleBoxTexts().size()), lines - 1);
    EXPECT_EQ(EventsClipboard().Count(), 2 * (lines - 1));
    // "Harmonic Box": the box's model, weighed, on the clipboard with its group headers.
    window->BitBtn7Click();
    ASSERT_GT(window->CycleBoxModel.Count(), 0);
    window->SpeedButton5->click();
    EXPECT_EQ(EventsClipboard().Count(), window->CycleBoxModel.Count());
    // One group for each period of the box, so the headers can be matched to the periods.
    EXPECT_EQ(EventsClipboard().Zuvo_CountGroups, window->CycleBoxPeriods.Count());
    EXPECT_NE(EventsClipboard().Zuvo_Headers.find('@'), std::string::npos);
    // A weight still at 1.0 would mean that the model was copied without being weighed.
    EXPECT_NE(EventsClipboard().Item(0).Weight, 1.0);
    ASSERT_EQ(main.Of(platform::WM_OPEN_BRADLEY).size(), 1u);
    EXPECT_EQ(main.Of(platform::WM_OPEN_BRADLEY)[0][1], 100);
    window->BitBtn6->click();
    EXPECT_EQ(EventsClipboard().Count(), 0);
    EXPECT_EQ(listener.Of(EventsClipboardChangedMessage).back()[1], 0);
}

TEST_F(SpectrumCyclesTest, TheWaveButtonBuildsOneModelOrACommittee)
{
    Listener listener;
    fake::TForm1 main;
    window->BitBtn1->click();
    const int cycles = static_cast<int>(window->Analysis.CycleTexts.size());
    ASSERT_GE(cycles, 2);
    window->ListBox1->item(0)->setCheckState(Qt::Unchecked);
    // "Use All Points": no dialog, one wave per ticked cycle, 1378 with 1.
    window->ComboBox2->setCurrentIndex(0);
    window->BitBtnWave->click();
    EXPECT_EQ(EventsClipboard().Count(), cycles - 1);
    EXPECT_EQ(EventsClipboard().Item(0).Event._T, EventKind::Wave);
    ASSERT_EQ(listener.Of(platform::WM_ADOPT_EVENTS_CLIPBOARD).size(), 1u);
    EXPECT_EQ(listener.Of(platform::WM_ADOPT_EVENTS_CLIPBOARD)[0][1], 1);
    // The window and its list must be usable once the button's work has returned; a calculation
    // that left them disabled would lock the user out.
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->ListBox1->isEnabled());

    // "Depending on Period", the dialog cancelled: nothing changes.
    window->ComboBox2->setCurrentIndex(1);
    EventsClipboardClear();
    // Forgets the first run's adoption, so the counts below belong to the dialog runs alone.
    listener.Messages.clear();
    {
        // The script has to be in place before the click, because the dialog runs modally inside
        // it and the click returns only after the answer.
        platform::DialogScript script;
        script.AnswerModal([](QWidget&) { return platform::mrCancel; });
        window->BitBtnWave->click();
    }
    EXPECT_EQ(EventsClipboard().Count(), 0);
    EXPECT_TRUE(listener.Of(platform::WM_ADOPT_EVENTS_CLIPBOARD).empty());

    // The committee of two: SM Min and SM Max, both broadcast with 2, then 1426; the name is "ZUR".
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TSS_S29NN1_Forecast_SM&>(w);
            d.PageControl1->setCurrentIndex(1);
            d.NumInp2->setValue(2);
            d.NumInp3->setValue(5);
            // Two members. The dialog remembers its last values, so the number is set here and not
            // left to what an earlier opening kept.
            d.SpinEdit1->setValue(2);
            return platform::mrOk;
        });
        window->BitBtnWave->click();
    }
    const auto adopted = listener.Of(platform::WM_ADOPT_EVENTS_CLIPBOARD);
    ASSERT_EQ(adopted.size(), 2u);
    EXPECT_EQ(adopted[0][1], 2);
    EXPECT_EQ(adopted[1][1], 2);
    // The lParam carries the colour of the model's curve: red for the first member, blue for the
    // second.
    EXPECT_EQ(adopted[0][2], static_cast<std::intptr_t>(platform::clRed));
    EXPECT_EQ(adopted[1][2], static_cast<std::intptr_t>(platform::clBlue));
    EXPECT_EQ(main.Of(platform::WM_CLEAR_EVENTS_MODEL).size(), 1u);
    EXPECT_EQ(CurrentModelName(), "ZUR");
    // The clipboard holds one member's waves, not the sum of both: with 3 cycles and one unticked
    // it has 2 events, not 4.
    EXPECT_EQ(EventsClipboard().Count(), cycles - 1);
}

// Opens the dialog twice. The first instance is destroyed at the end of its scope, so the values
// the second one shows must have been kept outside the dialog. The first check needs NumInp1 at
// 3.0, so a test that changes that field would have to put it back.
TEST_F(SpectrumCyclesTest, TheForecastStockMemoryDialogKeepsCancelledValues)
{
    {
        TSS_S29NN1_Forecast_SM d;
        d.show();
        EXPECT_EQ(d.NumInp1->value(), 3.0);
        d.NumInp1->setValue(4.5);
        d.SpinEdit1->setValue(9);
        d.hide(); // Cancel closes it too
    }
    TSS_S29NN1_Forecast_SM d;
    d.show();
    EXPECT_EQ(d.NumInp1->value(), 4.5);
    EXPECT_EQ(d.SpinEdit1->value(), 9);
    // The page was not switched in either dialog, so the committee page must not be reported as
    // chosen.
    EXPECT_FALSE(d.CommitteePage());
}

// Sends the analyzer the diagram's commands without opening a diagram. Command 0 adds the chosen
// period, 5 sets the overtones from the lParam and 3 clears the list; 6 must change neither the
// overtones nor the list.
TEST_F(SpectrumCyclesTest, TheWaveletCommands)
{
    // Stands in for the diagram's read-out. Periods are passed in the table's time unit, so 33
    // days is 33 * OneDayJC, and the list shows the number of days again.
    window->WaveletChosenPeriod = [] { return std::optional<double>(33 * OneDayJC); };
    window->Perform(WM_WAVELET_COMMAND, 0, 0);
    ASSERT_EQ(window->Analysis.CycleTexts.size(), 1u);
    // The period is right-aligned to 20 characters with 10 decimals: seven blanks and 13
    // characters for 33. Then follow a blank and -1000. Tests that compare the text depend on this
    // exact layout.
    EXPECT_EQ(window->Analysis.CycleTexts[0], "       33.0000000000 -1000");
    window->Perform(WM_WAVELET_COMMAND, 5, 11);
    EXPECT_EQ(window->SpinEdit3->value(), 11);
    window->Perform(WM_WAVELET_COMMAND, 6, 3);
    EXPECT_EQ(window->SpinEdit3->value(), 11);
    EXPECT_EQ(window->Analysis.CycleTexts.size(), 1u);
    window->Perform(WM_WAVELET_COMMAND, 3, 0);
    EXPECT_TRUE(window->Analysis.CycleTexts.empty());
}

// Changes the controls, saves and compares a second window with them. The values have to differ
// from the ones a new window starts with, otherwise the comparison would hold without any saving.
// The same window then writes a cycle file and takes a choice from the metric menu.
TEST_F(SpectrumCyclesTest, SaveAsDefaultRestoresTheControlsAndTheCycleFile)
{
    window->SpinEdit3->setValue(9);
    window->SpinEdit7->setValue(11);
    window->NumInp3->setValue(4.5);
    window->ComboBox2->setCurrentIndex(1);
    window->ComboBox8->setCurrentIndex(2);
    window->ComboBox9->setCurrentIndex(1);
    window->SpinEditBestXCycles->setValue(7);
    window->SpinEdit1->setValue(77);
    window->SpeedButton4Click();
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "Ini" / SpectrumSettingsFile));
    EXPECT_TRUE(std::filesystem::exists(home.Folder() / "Ini" / SpectrumCalcSettingsFile));
    // Opened beside the first window, which still shows the changed values; what this one shows
    // can only come from the files it reads on showing.
    TSS_S29N1* again = Open();
    EXPECT_EQ(again->SpinEdit3->value(), 9);
    EXPECT_EQ(again->SpinEdit7->value(), 11);
    EXPECT_EQ(again->NumInp3->value(), 4.5);
    EXPECT_EQ(again->ComboBox2->currentIndex(), 1);
    EXPECT_EQ(again->ComboBox8->currentIndex(), 2);
    EXPECT_EQ(again->ComboBox9->currentIndex(), 1);
    EXPECT_EQ(again->SpinEditBestXCycles->value(), 7);
    EXPECT_EQ(again->TargetIndicator.ValueKind, 3);
    // The period frame's maximum is not stored.
    EXPECT_NE(again->SpinEdit1->value(), 77);
    delete again;

    // The cycle list of SP500.txt in "Depending on Period": "WWW/SP500.cyc".
    table->TimeSet.SourceName = "SP500.txt";
    // The source lies in another folder, yet the cycle file is expected in the program's own "WWW"
    // folder. Only the name of the source, with its extension replaced, goes into the path.
    table->TimeSet.SourceFile = "/somewhere/else/SP500.txt";
    window->AddCycleByPeriod(20 * OneDayJC);
    window->AddCycleByPeriod(12.5 * OneDayJC);
    const std::string name = window->SpeedButton20Click();
    ASSERT_FALSE(name.empty());
    const auto lines = testsupport::ReadLines(home.Folder() / "WWW" / "SP500.cyc");
    // A first line and then one line per cycle, in the order they were added, in days with one
    // decimal.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "20.0");
    EXPECT_EQ(lines[2], "12.5");
    window->ComboBox2->setCurrentIndex(0);
    // In "Use All Points" nothing is saved, which the empty name reports.
    EXPECT_TRUE(window->SpeedButton20Click().empty());

    // "Moon Phase Time": body 1, kind 0, coordinate 2, every cycle cleared.
    window->ComboBox4->setCurrentIndex(2);
    // Makes sure the list is not empty, so that finding it empty after the menu choice means
    // something.
    window->AddCycleByPeriod(3);
    window->MetricMenuChoice(1, 2);
    EXPECT_EQ(window->Metric.Metric.Body1, 1);
    EXPECT_EQ(window->Metric.Metric.Kind, 0);
    EXPECT_EQ(window->Metric.Metric.Coordinate, 2);
    EXPECT_TRUE(window->Analysis.CycleTexts.empty());
}

// Checks that the composite criteria travel through both settings files, first by opening a window
// and then by reading the calculation settings alone.
TEST_F(SpectrumCyclesTest, TheWaveletCyclesSettingsGoWithBothSettingsFiles)
{
    CompositeCriteriaRec criteria;
    // Reads the frame's current settings first, so that only the two fields changed below differ
    // from what it held.
    window->TFrame_Composite_Criteria1->GetSettings(criteria);
    criteria.ProjectionCycles = 9.5;
    criteria.Overtones = 4;
    window->TFrame_Composite_Criteria1->SetSettings(criteria, window->AstroSeries);
    window->SpeedButton4Click();
    for (const char* file : {SpectrumSettingsFile, SpectrumCalcSettingsFile}) {
        const auto lines = testsupport::ReadLines(home.Folder() / "Ini" / file);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "[WCYCLES]"), lines.end()) << file;
    }
    // The full settings bring the frame back on showing ...
    TSS_S29N1* again = Open();
    CompositeCriteriaRec read;
    again->TFrame_Composite_Criteria1->GetSettings(read);
    EXPECT_EQ(read.ProjectionCycles, 9.5);
    EXPECT_EQ(read.Overtones, 4);
    // ... and so do the calculation settings alone; a file without the key keeps the frame.
    criteria.ProjectionCycles = 6;
    // Puts 6 into the frame to replace the 9.5 it already shows; otherwise the read below could do
    // nothing and still pass.
    again->TFrame_Composite_Criteria1->SetSettings(criteria, again->AstroSeries);
    again->ReadCalcSettings(std::string("Ini/") + SpectrumCalcSettingsFile);
    again->TFrame_Composite_Criteria1->GetSettings(read);
    EXPECT_EQ(read.ProjectionCycles, 9.5);
    // The read has just brought 9.5 back, so 6 is set once more before the file without the key is
    // tried.
    again->TFrame_Composite_Criteria1->SetSettings(criteria, again->AstroSeries);
    testsupport::WriteBytes(home.Folder() / "Ini" / "NoCycles.ini", "[OPTIONS]\nSpinEdit5=900\n");
    again->ReadCalcSettings("Ini/NoCycles.ini");
    again->TFrame_Composite_Criteria1->GetSettings(read);
    EXPECT_EQ(read.ProjectionCycles, 6);
    // Shows that the file really was read: 900 arrived, so the 6 was kept because the key is
    // absent and not because the file was not found.
    EXPECT_EQ(again->SpinEdit5->value(), 900);
    delete again;
}

// A strategy element the committee's "Clear Strategy before calculation" frees.
class StrategyMark : public TStrategyElement
{
public:
    // The mark only has to occupy a slot of the strategy table, so it writes nothing.
    void SaveToStream(std::vector<std::uint8_t>&) const override {}
};

// Puts a mark in slot 3 of the program's strategy table and runs the committee without the clear
// option, with it, and with the option ticked but the dialog cancelled. Only the second run may
// free the mark and announce the change.
TEST_F(SpectrumCyclesTest, TheCommitteeClearsTheStrategyOnlyWhenAsked)
{
    Listener listener;
    fake::TForm1 main;
    window->BitBtn1->click();
    ASSERT_FALSE(window->Analysis.CycleTexts.empty());
    window->ComboBox2->setCurrentIndex(1);
    // One complete committee run of two members, from the click to the answered dialog. The check
    // box is set both ways explicitly, so a run does not depend on the state the one before it
    // left.
    const auto committee = [&](bool Clear) {
        platform::DialogScript script;
        script.AnswerModal([Clear](QWidget& w) {
            auto& d = dynamic_cast<TSS_S29NN1_Forecast_SM&>(w);
            d.PageControl1->setCurrentIndex(1);
            d.SpinEdit1->setValue(2);
            d.CheckBox1->setChecked(Clear);
            return platform::mrOk;
        });
        window->BitBtnWave->click();
    };
    ProgramStrategyTable().SetElement(3, std::make_unique<StrategyMark>());
    committee(false);
    EXPECT_NE(ProgramStrategyTable().Element(3), nullptr);
    EXPECT_TRUE(listener.Of(platform::WM_STRATEGY_LIST_CHANGED).empty());
    committee(true);
    EXPECT_EQ(ProgramStrategyTable().Element(3), nullptr);
    EXPECT_EQ(listener.Of(platform::WM_STRATEGY_LIST_CHANGED).size(), 1u);
    // The listener is not reset between the runs, so this is two runs of two members each.
    EXPECT_EQ(listener.Of(platform::WM_ADOPT_EVENTS_CLIPBOARD).size(), 4u);
    // A cancelled dialog clears nothing.
    ProgramStrategyTable().SetElement(3, std::make_unique<StrategyMark>());
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            dynamic_cast<TSS_S29NN1_Forecast_SM&>(w).CheckBox1->setChecked(true);
            return platform::mrCancel;
        });
        window->BitBtnWave->click();
    }
    EXPECT_NE(ProgramStrategyTable().Element(3), nullptr);
    // The table belongs to the whole program, so the mark left by the cancelled run is freed here
    // and does not reach the next test.
    FreeAllStrategyElements();
}

// Adds one cycle of 40 days in the step form with curvature 0.5 and checks that the event on the
// clipboard carries both. With the overtones at 1 the single cycle gives two events.
TEST_F(SpectrumCyclesTest, TheCycleBoxTakesTheStepFormsCurvature)
{
    window->AddCycleByPeriod(40 * OneDayJC);
    window->ComboBox8->setCurrentIndex(1);
    window->NumInp4->setValue(0.5);
    window->SpinEdit3->setValue(1);
    window->BitBtn7Click();
    ASSERT_EQ(CycleBoxEvents().Count(), 2);
    // Refers into the shared clipboard, so it is only good until the clipboard changes.
    const TEventDef& d = EventsClipboard().Item(0).Event;
    EXPECT_EQ(d._T, EventKind::NumericSeries);
    EXPECT_EQ(d.NumericSeries.NEV1, 25);
    EXPECT_EQ(d.NumericSeries.NEV9, 0.5);
    EXPECT_EQ(d.NumericSeries.NEV3, 40);
}

// Takes the diagram from its opening over the calculation, the export, picking and zooming to its
// closing. The steps build on each other: the export and the mouse need a calculated grid, and the
// counts after a click build on the cycles extracted at the start.
TEST_F(SpectrumCyclesTest, TheWaveletDiagramTakesTheTargetAndHandsPeriodsBack)
{
    // The timer's handler is called directly, so the buttons are brought up to date without
    // waiting for the event loop.
    window->Timer1Timer();
    ASSERT_TRUE(window->BitBtn15->isEnabled());
    window->BitBtn1->click(); // "Extr"
    const int cycles = static_cast<int>(window->Analysis.CycleTexts.size());
    ASSERT_GE(cycles, 2);
    window->BitBtn15->click();
    // Taken after the click, which opens the diagram. The analyzer keeps the window, so the
    // reference stays good until the end of the test, even after the diagram is closed.
    TSS_S29N_Wavelet& w = *window->WaveletWindow;
    ASSERT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Grid.Calculated);
    // The target ends at the profile's last index before the LBC limit, not at the last bar of the
    // table.
    EXPECT_EQ(w.Grid.TargetData.Count(), profile.CalcTMaxIndex());
    EXPECT_EQ(w.SpectrumPairs.Count(), window->Analysis.Spectrum.Count());
    EXPECT_EQ(w.ListBox1->count(), cycles);
    EXPECT_EQ(w.SpinEdit3->value(), window->SpinEdit3->value());
    EXPECT_TRUE(w.ComboBox6->isVisible());
    w.resize(800, 600);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Calculate the diagram first");
        EXPECT_EQ(w.SavePhaseMaxima(), "");
        // Nothing left in the script means that the message was really shown, not merely that an
        // empty name was returned.
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // Max below Min: "Calculate" is disabled, and its hint and the read-out say why.
    {
        // The range is put back afterwards, because the calculation that follows uses it.
        const int min = w.SpinEdit6->value(), max = w.SpinEdit2->value(), unit = w.ComboBox6->currentIndex();
        w.SpinEdit6->setValue(100);
        w.ComboBox6->setCurrentIndex(0); // days
        w.SpinEdit2->setValue(2);
        EXPECT_FALSE(w.BitBtn1->isEnabled());
        EXPECT_NE(w.BitBtn1->toolTip().indexOf("Max= must be longer than Min="), -1);
        EXPECT_NE(w.StatusBar1->text().indexOf("The period range is empty"), -1);
        w.SpinEdit6->setValue(min);
        w.SpinEdit2->setValue(max);
        w.ComboBox6->setCurrentIndex(unit);
        EXPECT_TRUE(w.BitBtn1->isEnabled());
        EXPECT_EQ(w.BitBtn1->toolTip(), "");
    }
    w.BitBtn1->click();
    ASSERT_TRUE(w.Grid.Calculated);
    EXPECT_FALSE(w.Panel5->isVisible());

    // "Phase Maxima": a line per inner column, its bar's date, four blanks and its count.
    {
        testsupport::ScratchFolder folder;
        const std::string file = (folder / "phase.txt").string();
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, file);
        ASSERT_EQ(w.SavePhaseMaxima(), file);
        const QStringList lines =
            QString::fromStdString(testsupport::ReadBytes(file)).split("\r\n", Qt::SkipEmptyParts);
        // The first and the last column have no line: a grid of 500 columns gives 498 lines, for
        // columns 1 to 498. The last line therefore belongs to column Columns() - 2.
        ASSERT_EQ(lines.size(), w.Grid.Columns() - 2);
        const QString last = lines.back();
        EXPECT_TRUE(last.endsWith(
            "    " + QString::asprintf("%5.2f", w.Grid.PhaseMaxCounts.GetItem(w.Grid.Columns() - 2))))
            << last.toStdString();
        EXPECT_TRUE(last.startsWith(QString::fromStdString(
            table->TimeSet.DateTimeText(0, true, w.Grid.ColumnTime(w.Grid.Columns() - 2), false, false, 0))))
            << last.toStdString();
    }

    // A click before any move over the plot adds nothing; after a move it adds the period there.
    const TRect plot = w.PlotRect();
    const int x = (plot.Left + plot.Right) / 2, y = (plot.Top + plot.Bottom) / 2;
    w.MouseDown(x, y);
    w.MouseUp(x + 3, y);
    EXPECT_EQ(static_cast<int>(window->Analysis.CycleTexts.size()), cycles);
    w.MouseMove(x, y, false);
    // The move over the plot has set the period. It stays empty until then, which is why the click
    // above added nothing.
    ASSERT_FALSE(IsEmptyValue(w.ChosenPeriod));
    EXPECT_NE(w.StatusText().find("    "), std::string::npos);
    w.MouseDown(x, y);
    // Six pixels between press and release still count as a click, not as a zoom.
    w.MouseUp(x + 6, y);
    ASSERT_EQ(static_cast<int>(window->Analysis.CycleTexts.size()), cycles + 1);
    EXPECT_EQ(window->Analysis.CycleTexts.back(),
              TSpectrumAnalysis::CycleText(w.ChosenPeriod / OneDayJC, -1000));
    EXPECT_EQ(w.ListBox1->count(), cycles + 1);
    // A drag zooms.
    w.MouseDown(plot.Left + 10, plot.Bottom - 10);
    w.MouseMove(plot.Left + 200, plot.Top + 10, true);
    w.MouseUp(plot.Left + 200, plot.Top + 10);
    EXPECT_GT(w.Grid.ViewFirstColumn, 0);
    EXPECT_LT(w.Grid.ViewLastColumn, w.Grid.Columns() - 1);
    w.BitBtn2->click();
    EXPECT_EQ(w.Grid.ViewFirstColumn, 0);

    // The list's drag names the analyzer, as the analyzer's own list does.
    {
        w.ListBox1->setCurrentRow(0);
        // mimeData() hands over a new object that the caller must delete.
        std::unique_ptr<QMimeData> data(w.ListBox1->model()->mimeData({w.ListBox1->model()->index(0, 0)}));
        ASSERT_TRUE(data);
        EXPECT_EQ(TSS_S29N1::OfCycleDrag(data.get()), window);
    }

    // Its buttons command the analyzer: the overtones, the clear.
    w.SpinEdit3->setValue(9);
    EXPECT_EQ(window->SpinEdit3->value(), 9);
    w.BitBtn5->click();
    EXPECT_TRUE(window->Analysis.CycleTexts.empty());
    EXPECT_EQ(w.ListBox1->count(), 0);

    // A grid that does not fit is refused with a message and the picture stays.
    const auto saved = TWaveletGrid::AvailableMemory();
    // The memory query is a replaceable function shared by all grids. This one reports too little
    // for any useful grid, and the original is put back right after the click so that later
    // calculations can run.
    TWaveletGrid::AvailableMemory() = [] { return 1000LL; };
    // One amplitude of the finished picture, compared after the refusal: a refused calculation
    // must leave the old grid's values as they were.
    const double kept = w.Grid.Amplitude(100, 10);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Out of memory !");
        w.BitBtn1->click();
    }
    TWaveletGrid::AvailableMemory() = saved;
    EXPECT_TRUE(w.Grid.Calculated);
    EXPECT_EQ(w.Grid.Amplitude(100, 10), kept);

    // Closing the diagram hides it; the analyzer keeps it, and the model windows' close-all passes it.
    w.close();
    // Carries out any pending deferred deletion now. If closing had scheduled the diagram for
    // deletion, it would be gone here and the pointer below empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window->WaveletWindow);
    EXPECT_FALSE(w.isVisible());
    w.show();

    // "Hide spectrum" minimises the analyzer, its release brings it back.
    w.SpeedButton2->click();
    EXPECT_EQ(w.SpeedButton2->text(), "Show spectrum");
    w.SpeedButton2->click();
    EXPECT_EQ(w.SpeedButton2->text(), "Hide spectrum");
}

// Opens the box on the extracted cycles and checks its curves, its sum, the zoom, the saved points
// and its end. The sum at a bar is the sum of the ticked cycles' curves at that bar.
TEST_F(SpectrumCyclesTest, TheHarmonicsBoxShowsTheWeightedCyclesAndTheirSum)
{
    window->Timer1Timer();
    EXPECT_FALSE(window->BitBtn16->isEnabled());
    window->BitBtn1->click();
    const int cycles = static_cast<int>(window->Analysis.CycleTexts.size());
    ASSERT_GE(cycles, 2);
    window->Timer1Timer();
    ASSERT_TRUE(window->BitBtn16->isEnabled());
    // The box frees itself, so the test holds it through a QPointer, which turns null when the
    // object is deleted. A plain pointer could not show that.
    QPointer<TSS_S29NN_Gr> box = window->BitBtn11Click();
    ASSERT_TRUE(box);
    box->resize(700, 450);
    ASSERT_EQ(static_cast<int>(box->Curves.size()), cycles);
    ASSERT_EQ(box->CheckListBox1->count(), cycles);
    EXPECT_NE(box->CheckListBox1->item(0)->text().indexOf("  Ampl="), -1);
    EXPECT_TRUE(box->CheckListBox1->item(0)->text().endsWith("%"));
    EXPECT_EQ(box->CurveColours[1], platform::clBlue);
    const int n = box->Sum.Count();
    ASSERT_EQ(n, table->BarCount());
    EXPECT_EQ(box->Target.Count(), n);
    double expected = 0;
    for (const TOrvuDoubleList& c : box->Curves)
        expected += c.GetItem(n / 2);
    EXPECT_NEAR(box->Sum.GetItem(n / 2), expected, 1e-9);
    EXPECT_EQ(box->First, 0);
    EXPECT_EQ(box->Last, n - 1);

    // A drag of 10 bars or fewer changes nothing; a longer one zooms.
    const TRect plot = box->PlotRect();
    // Turns a bar into a pixel of the current view. First and Last are read at each call, so after
    // a zoom the same bar gives another pixel.
    const auto xOf = [&](int bar) { return ValueToPixel(plot.Left, plot.Right, box->First, box->Last, bar); };
    box->MouseDown(xOf(100), 50);
    box->MouseUp(xOf(109), 50);
    EXPECT_EQ(box->First, 0);
    // -10000 marks that no press is pending; the short drag must leave that state behind although
    // it did not zoom.
    EXPECT_EQ(box->PressX, -10000);
    box->MouseDown(xOf(100), 50);
    box->MouseMove(xOf(200), 80);
    box->MouseUp(xOf(200), 80);
    // The way from bar to pixel and back rounds, so the edges may be a bar or two off.
    EXPECT_NEAR(box->First, 100, 2);
    EXPECT_NEAR(box->Last, 200, 2);
    box->SpeedButton9->click();
    EXPECT_GT(box->First, 100 - 2);
    box->SpeedButton8->click();
    EXPECT_EQ(box->Last, n - 1);

    // "Show Harmonics" off: the target and the sum take the whole plot.
    EXPECT_NE(box->UpperRect().Bottom, plot.Bottom);
    box->CheckBox1->setChecked(false);
    EXPECT_EQ(box->UpperRect().Bottom, plot.Bottom);
    EXPECT_EQ(box->UpperRect().Top, plot.Top);

    // The save lists (time, sum) pairs; unticking every cycle makes the sum all zeros.
    {
        std::unique_ptr<TDD_SaveTimeSeries> save(CreateSaveTimeSeriesForm(1, "Harmonics Box"));
        box->FillSavePoints(*save);
        ASSERT_EQ(save->Points.Count(), n);
        EXPECT_EQ(save->Points.GetItem(0).X, table->TOfIndex(1));
        // Curves count from 0 while the table's bars count from 1: point 0 has the time of bar 1,
        // point n - 1 that of bar n.
        EXPECT_NEAR(save->Points.GetItem(n - 1).X, table->TOfIndex(table->BarCount()), 1e-12);
        EXPECT_EQ(save->Points.GetItem(n / 2).Y, box->Sum.GetItem(n / 2));
    }
    for (int i = 0; i < cycles; ++i)
        box->CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
    for (int k = 0; k < n; ++k)
        ASSERT_EQ(box->Sum.GetItem(k), 0);
    // With every cycle unticked the sum has no range to scale by, and the box must still paint.
    QImage picture = box->PaintBox1->RenderPicture();
    EXPECT_FALSE(picture.isNull());

    // A new price history closes it, and it frees itself.
    box->Perform(platform::WM_DATA_RELEASED, 0, 0);
    // The deletion is only scheduled by the message; without this call the box would still exist
    // at the check below.
    QCoreApplication::sendPostedEvents(box, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

// Fills the committee first by hand and then by varying the LBC, once to the end and once stopped
// by "Break". The expected number of spectra grows from 1 over 3 to 5.
TEST_F(SpectrumCyclesTest, TheCommitteePanelAddsSpectraAndVariesTheLbc)
{
    TWSp_Committee committee;
    committee.resize(640, 420);
    // An empty committee says how to fill it.
    {
        // Counts the pixels that are not white; more than 200 of them cannot be a blank panel.
        const QImage empty = committee.PaintBox1->RenderPicture();
        int ink = 0;
        for (int y = 0; y < empty.height(); ++y)
            for (int x = 0; x < empty.width(); ++x)
                ink += empty.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(ink, 200) << "the hint";
    }
    // The analyzer only borrows this local object. The pointer is reset at the end of the test,
    // because the analyzer is deleted later, in TearDown.
    window->Committee = &committee;
    window->SpeedButton16->click();
    EXPECT_TRUE(window->GroupCommittee->isVisible());
    window->Timer1Timer();
    EXPECT_TRUE(window->SpeedButton18->isEnabled());
    EXPECT_FALSE(window->MemoCommittee->isVisible());
    EXPECT_EQ(window->Label28->text().left(5), "from ");
    ASSERT_GT(window->Analysis.Spectrum.Count(), 0);
    // "Add" under the name typed; an empty answer adds nothing.
    const auto answer = [](const char* Name) {
        return [Name](QWidget& w) {
            auto& input = dynamic_cast<QInputDialog&>(w);
            EXPECT_EQ(input.windowTitle(), "Spectrum Name");
            EXPECT_EQ(input.labelText(), "Type Name");
            input.setTextValue(QString::fromLatin1(Name));
            return platform::mrOk;
        };
    };
    {
        platform::DialogScript script;
        script.AnswerModal(answer(""));
        EXPECT_FALSE(window->SpeedButton15Click());
    }
    {
        platform::DialogScript script;
        script.AnswerModal(answer("Mine"));
        EXPECT_TRUE(window->SpeedButton15Click());
    }
    ASSERT_EQ(committee.Committee.Names.size(), 1u);
    EXPECT_EQ(committee.Committee.Names[0], "Mine");
    EXPECT_EQ(committee.Committee.Members[0].Count(), window->Analysis.Spectrum.Count());
    EXPECT_EQ(committee.CheckListBox1->count(), 1);

    // "Many" with N 2 and 30 %: spectra at 30 % of the history before its last bar and at the LBC,
    // 1374 and 1349 with 1001 around each, the LBC restored, one step mark.
    Listener listener;
    window->SpinEdit11->setValue(2);
    window->SpinEdit12->setValue(30);
    const double L0 = profile.GetLBC();
    const TTime_Set& history = table->TimeSet;
    const double first = history.Bar(1)->Time, last = history.Bar(history.Count())->Time;
    // The start lies 30 % of the history's span before its last bar. Over 1000 days that is day
    // 700, which is earlier than the LBC the fixture sets at 80 percent.
    const double from = last - 0.3 * (last - first);
    window->SpeedButton18Click();
    ASSERT_EQ(committee.Committee.Names.size(), 3u);
    EXPECT_EQ(committee.Committee.Names[1],
              "LBC=" + history.DateTimeTextFull(0, false, false, false, false, from));
    EXPECT_EQ(committee.Committee.Names[2],
              "LBC=" + history.DateTimeTextFull(0, false, false, false, false, L0));
    EXPECT_EQ(profile.GetLBC(), L0);
    int moved = 0, repainted = 0;
    for (const auto& m : listener.Messages) {
        if (m[0] == platform::WM_MODEL_WINDOWS && m[1] == platform::MODEL_WINDOWS_VIEW_CHANGED) ++moved;
        if (m[0] == platform::WM_REPAINT_CHARTS && m[1] == platform::MODEL_WINDOWS_VIEW_CHANGED) ++repainted;
    }
    // Two spectra move the LBC twice, and putting it back is the third move; each is followed by a
    // repaint request.
    EXPECT_EQ(moved, 3);
    EXPECT_EQ(repainted, 3);
    ASSERT_EQ(committee.Committee.LbcStepMarks.Count(), 1);
    // The mark is the distance between the two LBCs in days, divided by twice the number of
    // spectra: 50 days apart with N 2 gives 50 / 4 = 12.5.
    EXPECT_NEAR(committee.Committee.LbcStepMarks.GetItem(0), (L0 - from) / (2 * 2 * OneDayJC), 1e-9);
    EXPECT_FALSE(window->SpeedButton19->isEnabled());
    EXPECT_TRUE(window->GroupBox14A->isVisibleTo(window->GroupCommittee));

    // A longer run shows which spectrum it is at and how far it is, and "Break" stops it after the
    // spectrum being calculated: the LBC comes back, no step mark is added.
    window->SpinEdit11->setValue(4);
    std::vector<std::string> formats;
    // The gauge takes the place of "Vary LBC" without moving the buttons: "Break" stays under the
    // pointer that is to press it.
    const QPoint breakAt = window->SpeedButton19->mapTo(window, QPoint(0, 0));
    // Called during the run with the step counted from 0. The gauge has 100 units per spectrum, so
    // step 0 of 4 shows 100 of 400 and step 1 shows 200. The click on "Break" in step 1 comes from
    // inside the run, which finishes that spectrum and then ends.
    window->OnManyStep = [&](int Step) {
        EXPECT_EQ(window->SpeedButton19->mapTo(window, QPoint(0, 0)), breakAt) << Step;
        EXPECT_TRUE(window->GaugeMany->isVisibleTo(window->GroupCommittee));
        EXPECT_FALSE(window->GroupBox14A->isVisibleTo(window->GroupCommittee));
        EXPECT_EQ(window->GaugeMany->value(), 100 * (Step + 1));
        EXPECT_EQ(window->GaugeMany->maximum(), 400);
        EXPECT_TRUE(window->SpeedButton19->isEnabled());
        formats.push_back(window->GaugeMany->format().toStdString());
        if (Step == 1) window->SpeedButton19->click();
    };
    window->SpeedButton18Click();
    // The callback refers to local variables of this test, so it is removed before they go out of
    // scope.
    window->OnManyStep = {};
    EXPECT_EQ(formats, (std::vector<std::string>{"Spectrum 1 of 4", "Spectrum 2 of 4"}));
    // Three spectra from before and the two that were finished ahead of the stop.
    EXPECT_EQ(committee.Committee.Names.size(), 5u);
    EXPECT_EQ(committee.Committee.LbcStepMarks.Count(), 1);
    EXPECT_EQ(profile.GetLBC(), L0);
    EXPECT_FALSE(window->GaugeMany->isVisibleTo(window->GroupCommittee));
    EXPECT_TRUE(window->GroupBox14A->isVisibleTo(window->GroupCommittee));

    // "Clear" empties the committee and keeps the marked intervals.
    CommitteeIntervals().Clear();
    CommitteeIntervals().AddInterval(20, 30);
    window->BitBtnClearCom->click();
    EXPECT_TRUE(committee.Committee.Members.empty());
    EXPECT_EQ(committee.CheckListBox1->count(), 0);
    EXPECT_EQ(CommitteeIntervals().Count(), 1);
    committee.SpeedButton4->click();
    EXPECT_EQ(CommitteeIntervals().Count(), 0);
    window->Committee = nullptr;
}

} // namespace

namespace {

// What the other families' windows learn of a drag from the analyzer's list: the list's time view
// and the selected cycle's line, nothing without a selected row or for another drag.
TEST_F(SpectrumCyclesTest, TheDragReaderHandsTheSelectedCycleAndItsView)
{
    // The reader is a slot for the whole program; its earlier content is kept here and put back at
    // the end.
    const auto saved = qv::DraggedCycleReader();
    qv::InstallDraggedCycleReader();
    const auto& reader = qv::DraggedCycleReader();
    ASSERT_TRUE(reader);
    // Neither shown nor given a table: the reader needs only the list, the texts and the time
    // view.
    auto* analyzer = new qv::TSS_S29N1;
    analyzer->Analysis.CycleTexts = {"   20.0000000000  17  Cycle"};
    QMimeData data;
    // The drag carries the analyzer's window handle as decimal text, from which the reader finds
    // the window again.
    data.setData(QString::fromLatin1(qv::SpectrumCycleDragFormat),
                 QByteArray::number(qv::WindowHandle(analyzer)));
    EXPECT_FALSE(reader(&data)); // no row selected
    {
        // Signals are blocked so that the change handlers do not run on this bare window and the
        // text set by hand stays as it is.
        const QSignalBlocker quiet(analyzer->ComboBox4), list(analyzer->ListBox1);
        analyzer->ComboBox4->setCurrentIndex(1); // "Metric: Price Bars"
        analyzer->ListBox1->addItem("20 bars");
        analyzer->ListBox1->addItem("beyond the texts");
        analyzer->ListBox1->setCurrentRow(0);
    }
    std::optional<qv::DraggedCycle> cycle = reader(&data);
    ASSERT_TRUE(cycle);
    EXPECT_EQ(cycle->View, 1);
    EXPECT_EQ(cycle->Line, std::optional<std::string>("   20.0000000000  17  Cycle"));
    analyzer->ListBox1->setCurrentRow(1);
    cycle = reader(&data);
    ASSERT_TRUE(cycle);
    // Row 1 has no text behind it, since there is only one. The view is still reported and only
    // the line is left empty, so a caller must check the line before using it.
    EXPECT_FALSE(cycle->Line);
    QMimeData other;
    other.setText("20");
    EXPECT_FALSE(reader(&other));
    delete analyzer;
    qv::DraggedCycleReader() = saved;
}

} // namespace
