// The Options dialog: its pages and lists, the capacity read-outs and file, OK's storing, "Use Astro",
// Cancel's restoring, the access code, and the main window's command around it.
#include "app/options/options_dialog_values.hpp"
#include "app/options/rulership.hpp"
#include "app/startup/startup_fixture.hpp"
#include "app/startup/startup_sequence.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/options/options_commands.hpp"
#include "app/ui/options/options_window.hpp"
#include "app/ui/options/rules_window.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/predictor/released_model_window.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/price_settings.hpp"
#include "core/settings/run_options.hpp"
#include "core/settings/settings_records.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/ui/dialogs/shared_dialogs.hpp"
#include "events/ui/dialogs/swiss_options_dialog.hpp"
#include "platform/local_clock.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"
#include "support/main_window_session.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

using qv::TSS_MTOptions;

// The messages broadcast while it lives.
class TListener : public platform::Form
{
public:
    // The message number and its wParam for each broadcast, in order of arrival.
    std::vector<std::pair<int, int>> Seen;
    int Count(int Message) const
    {
        int n = 0;
        for (const auto& m : Seen)
            n += m.first == Message;
        return n;
    }

protected:
    void OnMessage(int message, platform::WParam wParam, platform::LParam) override
    {
        Seen.emplace_back(message, wParam);
    }
};

// Every value the dialog reaches is put back afterwards.
class OptionsGuards
{
protected:
    // The body runs before the members are destroyed, so the dialog's values are stored first. The
    // single guards then act last and have the final word on settings that both cover.
    ~OptionsGuards() { qv::StoreOptionsValues(values_); }
    // Taken when the fixture is built, before a test changes a setting, so it holds the values
    // from before the test.
    qv::TOptionsDialogValues values_ = qv::ProgramOptionsValues();
    testsupport::SettingGuard<qv::TChartOptions> chart_{qv::ChartOptions};
    testsupport::SettingGuard<unsigned> features_{qv::ProgramFeatureSet};
    testsupport::SettingGuard<qv::TMainFontSetting> font_{qv::MainWindowFont};
    testsupport::SettingGuard<std::uint8_t> timeStyle_{qv::TextOptions().DateOrder};
    testsupport::SettingGuard<std::int32_t> capacity_{qv::BarCapacity};
    testsupport::SettingGuard<bool> access_{qv::FuzzyAccessFlag};
    testsupport::SettingGuard<std::uint8_t> scale_{qv::ControlScalePercent};
    testsupport::SettingGuard<std::uint8_t> house_{qv::HouseSystemSetting};
};

// The guards are a base class, so they are built before this fixture's own members and destroyed
// after them, and they enclose everything a test does.
class OptionsWindow : public ::testing::Test, protected OptionsGuards
{
protected:
    OptionsWindow() { testsupport::Application(); }

    // Shows the dialog; Act works on it, then Finish (OK or Cancel) is clicked when given.
    static int Run(TSS_MTOptions& dialog, const std::function<void()>& Act, QPushButton* Finish)
    {
        // ShowModal blocks until the scripted answer returns, so the test's work has to run inside
        // that answer. The answer must be queued before the dialog is shown.
        platform::DialogScript script;
        script.AnswerModal([&](QWidget&) {
            Act();
            if (Finish) Finish->click();
            // Without a Finish button the dialog has no result yet. It is then ended as a Cancel,
            // the way a closed window would be.
            return dialog.ModalResult() == platform::mrNone ? int(platform::mrCancel) : dialog.ModalResult();
        });
        return dialog.ShowModal();
    }

    // The dialog writes the capacity file into the program folder, so every test gets a folder of
    // its own.
    testsupport::OwnProgramFolder home_;
};

TEST_F(OptionsWindow, PagesListsAndTheCapacityReadOuts)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    // The last family is chosen so that, with more than one installed, the selected row differs
    // from the first and a list that merely selects its top row fails.
    qv::MainWindowFont.Name = families.back().toStdString();
    // Minutes since midnight: 570 is 9 times 60 plus 30, shown as 9:30. It is set before the
    // dialog is created because the fields are filled then.
    qv::EsignalSpecificTimeMin = 570;
    TSS_MTOptions dialog(nullptr, nullptr, nullptr);
    const char* pages[] = {"Fonts",   "Price Chart", "Astronomy", "Trade Days (Hours)",
                           "ZUR",     "Neural Net",  "Spectrum",  "Memory and Fast ephemeris",
                           "e-Signal"};
    ASSERT_EQ(dialog.PageControl1->count(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(dialog.PageControl1->tabText(i), pages[i]);
        // The page at index 1 is hidden but still counted, so the indexes of the pages after it do
        // not move.
        EXPECT_EQ(dialog.PageControl1->isTabVisible(i), i != 1) << pages[i];
    }
    ASSERT_EQ(dialog.ListBoxFonts->count(), families.size());
    EXPECT_EQ(dialog.ListBoxFonts->item(0)->text(), families.front());
    EXPECT_EQ(dialog.ListBoxFonts->currentItem()->text(), families.back());
    EXPECT_EQ(dialog.ComboBoxHouseSystem->count(), 13);
    EXPECT_EQ(dialog.ComboBoxSidereal->count(), 18);
    EXPECT_EQ(dialog.CheckListIndexes->count(), 111);
    EXPECT_EQ(dialog.TimeEditMin->time(), QTime(9, 30));

    dialog.SpinEditCapacity->setValue(1'000'000);
    EXPECT_EQ(dialog.LabelCapacityMillions->text(), "1.0M");
    EXPECT_EQ(dialog.LabelCapacityMemory->text(), "1000000 bars use 950.0 Mb RAM");
    // The eclipse kinds show only for the search anywhere on the Earth.
    dialog.ComboBoxEclipseSearch->setCurrentIndex(qv::EclipseForPlace);
    // The dialog has not been shown, so isVisible would be false for every control. isHidden tells
    // only whether the panel itself was switched off.
    EXPECT_TRUE(dialog.PanelEclipseKinds->isHidden());
    dialog.ComboBoxEclipseSearch->setCurrentIndex(qv::EclipseAnywhere);
    EXPECT_FALSE(dialog.PanelEclipseKinds->isHidden());
}

TEST_F(OptionsWindow, AStartingRunSearchesEclipsesAnywhereOnTheEarthAt50Percent)
{
    qv::ChartOptions = qv::TChartOptions{}; // the values a run starts with (put back by the guard)
    TSS_MTOptions dialog(nullptr, nullptr, nullptr);
    EXPECT_EQ(dialog.ComboBoxEclipseSearch->currentIndex(), qv::EclipseAnywhere);
    EXPECT_EQ(dialog.SpinEditCoverage->value(), 50);
    EXPECT_FALSE(dialog.PanelEclipseKinds->isHidden());
}

TEST_F(OptionsWindow, TheLastAndTheNextSolarEclipseAreTheFindersLines)
{
    // On 1 March 2024: the annular eclipse of 14 October 2023 and the total one of 8 April 2024.
    platform::SetLocalClock([] { return platform::LocalClockTime{2024, 3, 1, 12, 0, 0, 0}; });
    qv::TextOptions().DateOrder = 0; // day first
    // The eclipse lines are made while the dialog is created, so the clock needs to be fixed only
    // around this line and is reset right after it.
    TSS_MTOptions dialog(nullptr, nullptr, nullptr);
    platform::SetLocalClock({});
    const std::string last = dialog.LabelLastEclipse->text().toStdString();
    const std::string next = dialog.LabelNextEclipse->text().toStdString();
    // Searching backwards from position 0 gives 0 only if the text begins with these words.
    EXPECT_EQ(last.rfind("Solar Eclipse ", 0), 0u) << last;
    EXPECT_NE(last.find("[Annual]  14 Oct. 2023"), std::string::npos) << last;
    EXPECT_NE(next.find("[Total]  8 Apr. 2024"), std::string::npos) << next;
}

TEST_F(OptionsWindow, TheEventsLayersSettingsButtonsOpenTheirDialogs)
{
    TSS_MTOptions dialog(nullptr, nullptr, nullptr);
    std::vector<std::string> opened;
    platform::DialogScript script;
    // Each pointer cast gives null for other dialogs, so an unexpected window adds no name and the
    // comparison of the list fails.
    const auto cancel = [&](QWidget& w) {
        if (dynamic_cast<qv::TOrbFigureDialog*>(&w)) opened.push_back("orb figure");
        if (dynamic_cast<qv::TInvolvedPricesDialog*>(&w)) opened.push_back("price points");
        if (dynamic_cast<qv::TWW_Swess*>(&w)) opened.push_back("swiss ephemeris");
        return int(platform::mrCancel);
    };
    // Answers are used up in order, one for each of the three buttons.
    script.AnswerModal(cancel).AnswerModal(cancel).AnswerModal(cancel);
    for (QPushButton* b : {dialog.BitBtnOrbisFigure, dialog.BitBtnPricePoints, dialog.BitBtnSwissEphemeris}) {
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        b->click();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"orb figure", "price points", "swiss ephemeris"}));
    EXPECT_FALSE(dialog.AstroChanged) << "cancelled";
}

TEST_F(OptionsWindow, OkStoresMinutesTotalForNoKindsAndLeavesUntouchedFieldsAsTheyWere)
{
    qv::EsignalSpecificTimeMin = 0;
    qv::EsignalSpecificTimeMax = 0;
    qv::ChartOptions.Eclipse_Min_Percent = 0; // below the field's range
    {
        TSS_MTOptions dialog(nullptr, nullptr, nullptr);
        EXPECT_EQ(Run(
                      dialog, [] {}, dialog.BitBtn1),
                  platform::mrOk);
        EXPECT_FALSE(dialog.AstroChanged);
        // The field cannot show 0, so storing what it displays would change the setting. A field
        // the user did not touch must leave the stored value alone.
        EXPECT_EQ(qv::ChartOptions.Eclipse_Min_Percent, 0);
    }
    TSS_MTOptions dialog(nullptr, nullptr, nullptr);
    Run(
        dialog,
        [&] {
            // Times are stored as minutes since midnight: 9:30 becomes 570 and 16:00 becomes 960.
            dialog.TimeEditMin->setTime(QTime(9, 30));
            dialog.TimeEditMax->setTime(QTime(16, 0));
            dialog.ComboBoxEclipseSearch->setCurrentIndex(qv::EclipseAnywhere);
            // With every kind unticked a search would have nothing to look for; OK then stores the
            // total eclipse as the only kind.
            for (QCheckBox* kind : dialog.CheckBoxEclipseKinds)
                kind->setChecked(false);
            // The index of the field is the index of the stored noise level, checked below at 3.
            dialog.SpinEditNoise[3]->setValue(2.5);
        },
        dialog.BitBtn1);
    EXPECT_EQ(qv::EsignalSpecificTimeMin, 570);
    EXPECT_EQ(qv::EsignalSpecificTimeMax, 960);
    EXPECT_EQ(qv::ChartOptions.Eclipse_Kinds, qv::EclipseKindTotal);
    EXPECT_EQ(qv::ChartOptions.Eclipse_Place_Mode, qv::EclipseAnywhere);
    EXPECT_DOUBLE_EQ(qv::BackTestNoiseLevels[3], 2.5);
    // The changed eclipse settings count as an astronomical change, unlike the untouched dialog
    // above.
    EXPECT_TRUE(dialog.AstroChanged);
}

TEST_F(OptionsWindow, ANewCapacityGoesToItsFileAndAnUnwritableFileStopsOk)
{
    // Differs from the value entered below, so OK sees a new capacity to write.
    qv::BarCapacity = 250'000;
    {
        TSS_MTOptions dialog(nullptr, nullptr, nullptr);
        platform::DialogScript script;
        // The click on OK brings up the restart message while this answer is still running. The
        // message takes the next answer in the queue, so the order of the two is fixed.
        script.AnswerModal([&](QWidget&) {
            dialog.SpinEditCapacity->setValue(1'000'000);
            dialog.BitBtn1->click();
            return dialog.ModalResult();
        });
        script.AnswerMessage(platform::mrOk,
                             "You have to restart the program to activate 1000.0 bars version!");
        EXPECT_EQ(dialog.ShowModal(), platform::mrOk);
    }
    // The file holds the plain number and a Windows line end, compared byte by byte.
    EXPECT_EQ(testsupport::ReadBytes(home_.Folder() / qv::BarCapacityFileName), "1000000\r\n");
    EXPECT_EQ(qv::BarCapacity, 250'000); // the next start takes it

    std::filesystem::remove(home_.Folder() / qv::BarCapacityFileName);
    // A directory under the file's name makes it impossible to open the file for writing. The file
    // from the first part has to be removed first, or the directory could not be created.
    std::filesystem::create_directory(home_.Folder() / qv::BarCapacityFileName);
    qv::EsignalSpecificTimeMin = 0;
    TSS_MTOptions dialog(nullptr, nullptr, nullptr);
    platform::DialogScript script;
    script.AnswerModal([&](QWidget&) {
        dialog.SpinEditCapacity->setValue(500'000);
        // A second change in the same dialog, to show that the failed OK followed by Cancel leaves
        // no other setting stored.
        dialog.TimeEditMin->setTime(QTime(9, 30));
        dialog.BitBtn1->click(); // the error is shown and the dialog stays
        EXPECT_EQ(dialog.ModalResult(), platform::mrNone);
        // The failed OK left the dialog open, so it has to be cancelled to end ShowModal.
        dialog.BitBtn2->click();
        return dialog.ModalResult();
    });
    script.AnswerMessage(platform::mrOk, qv::BarCapacityFileName);
    EXPECT_EQ(dialog.ShowModal(), platform::mrCancel);
    EXPECT_EQ(qv::EsignalSpecificTimeMin, 0);
}

TEST_F(OptionsWindow, UseAstroSwitchesTheFeatureSetAndTheAstronomyControlsAtOnce)
{
    qv::ProgramFeatureSet = qv::FeatureSetWithAstronomy;
    // Created before the dialog, because creating the dialog already broadcasts once and that
    // message is counted.
    auto* listener = new TListener;
    TSS_MTOptions dialog(nullptr, nullptr, nullptr);
    EXPECT_EQ(listener->Count(platform::WM_OPTIONS_CHANGED), 1); // ticked at creation, as a click
    EXPECT_TRUE(dialog.CheckBoxUseAstro->isChecked());
    Run(
        dialog,
        [&] {
            dialog.CheckBoxUseAstro->click();
            // The binary number has bits 0, 2 and 3 set, 1 + 4 + 8 = 13; bit 1 is clear.
            EXPECT_EQ(qv::ProgramFeatureSet, 0b01101u); // {0, 2, 3}
            EXPECT_FALSE(
                dialog.PageControl1->isTabVisible(dialog.PageControl1->indexOf(dialog.TabSheetAstronomy)));
            EXPECT_TRUE(dialog.GroupBoxModels->isHidden());
            EXPECT_EQ(listener->Count(platform::WM_OPTIONS_CHANGED), 2);
            dialog.CheckBoxUseAstro->click();
            EXPECT_EQ(qv::ProgramFeatureSet, qv::FeatureSetWithAstronomy);
            EXPECT_FALSE(dialog.GroupBoxModels->isHidden());
            // The third click leaves the option off when Cancel is pressed, so the check after it
            // can tell a kept change from a restored one.
            dialog.CheckBoxUseAstro->click();
        },
        dialog.BitBtn2);
    // Cancel does not undo it.
    EXPECT_EQ(qv::ProgramFeatureSet, qv::FeatureSetWithoutAstronomy);
    // Removed here so that it does not go on receiving the broadcasts of later tests.
    delete listener;
}

TEST_F(OptionsWindow, TheFontIsPreviewedAndCancelPutsBackOnlyTheFamilyAndTheTimeStyle)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_GE(families.size(), 2);
    // A known start: the first family, size 8, no style. Each of the three is changed below, so it
    // shows which ones Cancel restores.
    qv::MainWindowFont = {families[0].toStdString(), 8, 0};
    qv::TextOptions().DateOrder = 1;
    // Passed to the dialog as the main window, so the preview can be read from its font while the
    // dialog is still open.
    QWidget main;
    TSS_MTOptions dialog(&main, nullptr, nullptr);
    Run(
        dialog,
        [&] {
            dialog.ListBoxFonts->setCurrentRow(1);
            dialog.SpinEditFontSize->setValue(12);
            dialog.CheckBoxBold->setChecked(true);
            EXPECT_EQ(qv::MainWindowFont.Name, families[1].toStdString());
            EXPECT_EQ(main.font().pointSize(), 12);
            EXPECT_TRUE(main.font().bold());
            // Written straight to the global setting, as a change made while the dialog is open.
            // Cancel must bring back the 1 from before.
            qv::TextOptions().DateOrder = 0;
        },
        dialog.BitBtn2);
    EXPECT_EQ(qv::MainWindowFont.Name, families[0].toStdString());
    // Size and bold keep their previewed values after Cancel; only the family name returns.
    EXPECT_EQ(qv::MainWindowFont.Size, 12);
    EXPECT_EQ(qv::MainWindowFont.Style & qv::FontStyleBold, qv::FontStyleBold);
    EXPECT_EQ(qv::TextOptions().DateOrder, 1);

    // Closing the window otherwise is a Cancel too.
    TSS_MTOptions closed(&main, nullptr, nullptr);
    // No button is given, so Run ends the dialog as cancelled without a click on Cancel, and the
    // restoring must happen all the same.
    Run(
        closed,
        [&] {
            closed.ListBoxFonts->setCurrentRow(1);
            qv::TextOptions().DateOrder = 0;
        },
        nullptr);
    EXPECT_EQ(qv::MainWindowFont.Name, families[0].toStdString());
    EXPECT_EQ(qv::TextOptions().DateOrder, 1);
}

TEST_F(OptionsWindow, TheFuzzyIdSetsTheAccessFlagAsAPlainOption)
{
    TSS_MTOptions dialog(nullptr, nullptr, nullptr);
    // The last entry repeats the first, so the flag is seen going on and then off again.
    for (const auto& [text, flag] :
         {std::pair{"", false}, std::pair{"any code", true}, std::pair{"", false}}) {
        dialog.EditFuzzyId->setText(QString::fromLatin1(text));
        dialog.BitBtnFuzzyOk->click();
        EXPECT_EQ(qv::FuzzyAccessFlag, flag) << text;
    }
}

// The main window's "Options" command.
class OptionsCommand : public startuptest::StartupTestBase, protected OptionsGuards
{
protected:
    OptionsCommand()
    {
        testsupport::Application();
        // The order matters: the startup values are loaded first and the commands installed next,
        // and the main window is created last, when both are there for it to use.
        qv::StartupOptionsAndCharts({2024, 3, 1, 15, 30, 20, 0});
        qv::InstallOptionsCommands();
        form_ = testsupport::NewMainWindow();
        form_->show();
        QApplication::processEvents();
    }
    ~OptionsCommand() override
    {
        // The main window goes before the command registration and the hooks, so it never lives
        // without them.
        delete form_;
        qv::UnregisterMainCommand("BitBtn4Click");
        // The rulership test clicks OK in the rules dialog, which can replace the program's
        // tables; the saved ones are put back.
        qv::SetProgramRulershipTables(rules_);
        qv::ClearMainWindowHooks();
        platform::DestroyApplicationForms();
    }

    qv::TForm1* form_ = nullptr;
    // Initialised before the constructor body, so the copy is taken before the startup call there
    // runs.
    qv::TRulershipTables rules_ = qv::ProgramRulershipTables();
};

TEST_F(OptionsCommand, RulershipThenOkReleasesTheDataAndRefreshesAPlainOkRepaints)
{
    form_->RefreshCommandStates();
    ASSERT_NE(form_->BitBtn4, nullptr);
    EXPECT_TRUE(form_->BitBtn4->isEnabled());
    for (bool rulership : {true, false}) {
        auto* listener = new TListener;
        // Set again in each pass, because the first pass is expected to clear it.
        form_->Session.FindDynamic->TableComputed = true;
        platform::DialogScript script;
        script.AnswerModal([rulership](QWidget& w) {
            auto& dialog = static_cast<TSS_MTOptions&>(w);
            // This click opens the rules dialog inside the Options dialog. Its answer is the next
            // one in the queue and is finished before OK is clicked here.
            if (rulership) dialog.BitBtnRulership->click();
            dialog.BitBtn1->click();
            return dialog.ModalResult();
        });
        // Queued only for the pass that opens the rules dialog; in the other pass no second modal
        // dialog appears.
        if (rulership)
            script.AnswerModal([](QWidget& w) {
                auto& rules = static_cast<qv::TDD_Rules&>(w);
                rules.BitBtn1->click();
                return rules.ModalResult();
            });
        form_->BitBtn4->click();
        EXPECT_EQ(listener->Count(platform::WM_DATA_RELEASED), rulership ? 1 : 0);
        if (rulership) {
            // The count above ignores the wParam, so this also checks that the release was sent
            // with 1.
            EXPECT_NE(std::find(listener->Seen.begin(), listener->Seen.end(),
                                std::pair{platform::WM_DATA_RELEASED, 1}),
                      listener->Seen.end());
        }
        // The two results exclude each other: released data gives no plain repaint, and a plain OK
        // gives one repaint and releases nothing.
        EXPECT_EQ(listener->Count(platform::WM_REPAINT_CHARTS), rulership ? 0 : 1);
        EXPECT_EQ(listener->Count(platform::WM_SCROLL_REPEAT_CHANGED), 1);
        // The computed table survives a plain OK but not a change of the rulership tables, since
        // the events must then be computed again.
        EXPECT_EQ(form_->Session.FindDynamic->TableComputed, !rulership) << rulership;
        // Each pass has its own listener, so the counts start at zero.
        delete listener;
    }
}

TEST_F(OptionsCommand, AMoonNodeChangeAsksBeforeTheModelWindowsCloseAndNoKeepsThem)
{
    const std::uint8_t node = qv::ChartOptions.Mean_Moon_Node;
    QPointer<predictortest::TReleasedModelWindow> model =
        new predictortest::TReleasedModelWindow("Neural Net");
    model->show();
    // "No" comes first, because it must leave the window and the setting as they are for the "Yes"
    // pass to work on.
    for (bool yes : {false, true}) {
        platform::DialogScript script;
        int result = -1;
        script.AnswerModal([&](QWidget& w) {
            auto& dialog = static_cast<TSS_MTOptions&>(w);
            // Picks the entry that differs from the stored one: index 0 when the setting is 1,
            // otherwise index 1. Without a real change no question would be due.
            dialog.ComboBoxMoonNode->setCurrentIndex(node == 1 ? 0 : 1);
            dialog.BitBtn1->click();
            // Read before the possible Cancel below, so it tells what OK alone achieved.
            result = dialog.ModalResult();
            if (result == platform::mrNone) dialog.BitBtn2->click(); // No: the user cancels
            return dialog.ModalResult();
        });
        // The question is the general warning followed by the titles of the open model windows,
        // one on each line.
        script.AnswerYesNo(yes, std::string(qv::ModelWindowsCloseWarning) + "\r\n  Neural Net");
        form_->BitBtn4->click();
        EXPECT_EQ(script.Remaining(), 0u);
        if (!yes) {
            EXPECT_EQ(result, platform::mrNone) << "No leaves the dialog open";
            EXPECT_EQ(qv::ChartOptions.Mean_Moon_Node, node) << "and stores nothing";
            ASSERT_TRUE(model);
            EXPECT_TRUE(model->isVisible());
        } else {
            EXPECT_EQ(result, platform::mrOk);
            EXPECT_NE(qv::ChartOptions.Mean_Moon_Node, node);
            // A "Yes" may delete the window or only hide it, so both are accepted.
            EXPECT_TRUE(!model || !model->isVisible());
        }
    }
    // Frees the window if closing only hid it. After a deletion the pointer is null and this does
    // nothing.
    delete model.data();
}

} // namespace
