// "Back Testing Options": the controls show the settings and the program's "Reports" folder, OK
// writes all eleven (names cut to 100 characters), Cancel none, and the main window's command opens it.
#include "app/ui/registry/main_commands.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_records.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "models/neural/ui/btoptions/bt_options_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/application.hpp"
#include "support/setting_guard.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace qv;
using testsupport::SettingGuard;

namespace {

// Every setting back as it was after the test.
struct AllSettings
{
    // BackTestOptions() gives access to one record shared by the tests, so a change left behind
    // would reach the next test. There are eleven guards, grouped by field type because the guard
    // is a template on that type. A new setting needs a guard here too.
    SettingGuard<std::string> report{BackTestOptions().ReportName}, backup{BackTestOptions().BackupName};
    SettingGuard<std::int32_t> steps{BackTestOptions().BackupAfterSteps}, width{BackTestOptions().ImageWidth},
        height{BackTestOptions().ImageHeight}, quality{BackTestOptions().ImageQuality},
        bars{BackTestOptions().ValidateBars};
    SettingGuard<bool> strictly{BackTestOptions().StrictlyStyle}, first{BackTestOptions().FirstOutputAstro},
        fast{BackTestOptions().FastCalculations};
    SettingGuard<double> minR{BackTestOptions().ValidateMinR};
};

// Changes every control of the dialog.
void EditEverything(TWWQV_NN_BT_Opt& w, const std::string& Name)
{
    // The values used here differ from the defaults that the Cancel test expects, for example 800
    // against 400 for the width and 70 against 85 for the quality. A setting written by mistake
    // therefore shows up there, and one left unwritten shows up in the OK test.
    w.EditReportName->setText(QString::fromStdString(Name));
    w.EditBackupName->setText(QStringLiteral("my_backup"));
    w.SpinBackupAfterSteps->setValue(25);
    w.SpinImageWidth->setValue(800);
    w.SpinImageHeight->setValue(600);
    w.ScrollImageQuality->setValue(70);
    w.CheckStrictlyStyle->setChecked(false);
    w.CheckFirstOutputAstro->setChecked(false);
    w.CheckFastCalculations->setChecked(true);
    w.EditValidateMinR->setValue(-0.25);
    w.SpinValidateBars->setValue(120);
}

} // namespace

TEST(BackTestingOptions, ShowsTheSettingsAndTheReportsFolder)
{
    testsupport::Application();
    // Must come before the assignments below, because a guard can restore just what it saw when it
    // was built.
    AllSettings keep;
    BackTestOptions().ImageQuality = 90;
    BackTestOptions().ValidateMinR = 0.5;
    // Built after the two settings are changed and never shown, so the checks below prove that the
    // constructor alone fills the controls.
    TWWQV_NN_BT_Opt w;
    EXPECT_EQ(w.windowTitle(), "Back Testing Options");
    const QString reports = QString::fromStdString(ProgramFolder("Reports"));
    EXPECT_EQ(w.LabelReportFolder->text(), reports);
    EXPECT_EQ(w.LabelBackupFolder->text(), reports);
    // The escaped literal ends in one backslash: the folder text carries its trailing separator,
    // so a file name can be appended directly.
    EXPECT_TRUE(reports.endsWith(QStringLiteral("Reports\\")));
    EXPECT_EQ(w.EditReportName->text().toStdString(), BackTestOptions().ReportName);
    EXPECT_EQ(w.ScrollImageQuality->value(), 90);
    // The label must already agree with the scroll bar on opening, not just after the first move.
    EXPECT_EQ(w.LabelImageQuality->text(), "90");
    // 0.5 has an exact binary form, so plain equality is enough for this double.
    EXPECT_EQ(w.EditValidateMinR->value(), 0.5);
    // The controls' own ranges.
    EXPECT_EQ(w.SpinImageWidth->minimum(), 10);
    EXPECT_EQ(w.SpinImageWidth->maximum(), 2000);
    // Qt silently clamps a value set outside a control's range. The test values have to stay
    // inside: a quality of 45 would become 50, while the 70 used by EditEverything passes
    // unchanged.
    EXPECT_EQ(w.ScrollImageQuality->minimum(), 50);
    EXPECT_EQ(w.SpinBackupAfterSteps->maximum(), 100000);
}

TEST(BackTestingOptions, CancelLeavesEverySetting)
{
    testsupport::Application();
    AllSettings keep;
    platform::DialogScript script;
    // The answer is queued before the dialog opens, because a modal dialog does not return until
    // it is closed. The script runs this function on the open window.
    script.AnswerModal([](QWidget& window) {
        // A cast to a reference throws if another window opened, so a wrong dialog cannot pass
        // unnoticed.
        auto& w = dynamic_cast<TWWQV_NN_BT_Opt&>(window);
        EditEverything(w, "changed");
        w.ButtonCancel->click();
        return w.ModalResult();
    });
    ExecuteBackTestingOptions();
    // Proves that the dialog really opened and was answered. Without this the unchanged settings
    // below would also pass if nothing had happened.
    EXPECT_EQ(script.Remaining(), 0u);
    // The expected values from here on are the program's defaults, so they hold just as long as
    // the other tests restore what they change. A quality of 90 left over from the first test
    // would fail the check for 85.
    EXPECT_EQ(BackTestOptions().ReportName, "qv_bt_report");
    EXPECT_EQ(BackTestOptions().BackupName, "qv_bt_backup");
    EXPECT_EQ(BackTestOptions().BackupAfterSteps, 0);
    EXPECT_EQ(BackTestOptions().ImageWidth, 400);
    EXPECT_EQ(BackTestOptions().ImageHeight, 300);
    EXPECT_EQ(BackTestOptions().ImageQuality, 85);
    EXPECT_TRUE(BackTestOptions().StrictlyStyle);
    EXPECT_TRUE(BackTestOptions().FirstOutputAstro);
    EXPECT_FALSE(BackTestOptions().FastCalculations);
    EXPECT_EQ(BackTestOptions().ValidateMinR, 0.15);
    EXPECT_EQ(BackTestOptions().ValidateBars, 0);
}

TEST(BackTestingOptions, OkWritesAllElevenAndCutsLongNames)
{
    testsupport::Application();
    AllSettings keep;
    // One character over the limit, the smallest length that shows the cut: 101 go in and 100 are
    // expected back.
    const std::string longName(101, 'r');
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TWWQV_NN_BT_Opt&>(window);
        EditEverything(w, longName);
        w.ButtonOk->click();
        return w.ModalResult();
    });
    // Comes before the command is run. This test opens the dialog through the command name, where
    // the Cancel test calls it directly, so the link from the main window is covered as well.
    InstallBackTestingOptions();
    // The name is looked up as text, so its spelling must match the registered one exactly.
    EXPECT_TRUE(RunMainCommand("BackTestinOptions1Click"));
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(BackTestOptions().ReportName, longName.substr(0, 100));
    EXPECT_EQ(BackTestOptions().BackupName, "my_backup");
    EXPECT_EQ(BackTestOptions().BackupAfterSteps, 25);
    EXPECT_EQ(BackTestOptions().ImageWidth, 800);
    EXPECT_EQ(BackTestOptions().ImageHeight, 600);
    EXPECT_EQ(BackTestOptions().ImageQuality, 70);
    EXPECT_FALSE(BackTestOptions().StrictlyStyle);
    EXPECT_FALSE(BackTestOptions().FirstOutputAstro);
    EXPECT_TRUE(BackTestOptions().FastCalculations);
    // A negative minimum must survive the trip through the number field into the setting.
    EXPECT_EQ(BackTestOptions().ValidateMinR, -0.25);
    EXPECT_EQ(BackTestOptions().ValidateBars, 120);
}
