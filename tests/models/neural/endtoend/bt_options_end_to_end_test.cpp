// "Back Testing Options" in a whole program run, offscreen: the main window's command opens the
// dialog, OK keeps the edited settings, and the five that the trader options file holds are in it
// when the program has ended; a second run reads them back.
#include "core/settings/settings_records.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "models/neural/ui/btoptions/bt_options_dialog.hpp"
#include "platform/program_folder.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/setting_guard.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace qv;

namespace {

std::string FileValue(const std::filesystem::path& File, const std::string& Key)
{
    for (const std::string& line : testsupport::ReadLines(File))
        if (line.rfind(Key + "=", 0) == 0) return line.substr(Key.size() + 1);
    return "<absent>";
}

} // namespace

TEST(BackTestingOptionsSession, TheFiveKeysReachTheTraderOptionsAtExit)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::SettingGuard<std::int32_t> steps(BackTestOptions().BackupAfterSteps),
        width(BackTestOptions().ImageWidth), height(BackTestOptions().ImageHeight),
        quality(BackTestOptions().ImageQuality), bars(BackTestOptions().ValidateBars);
    testsupport::SettingGuard<bool> strictly(BackTestOptions().StrictlyStyle),
        fast(BackTestOptions().FastCalculations);
    testsupport::SettingGuard<std::string> report(BackTestOptions().ReportName),
        backup(BackTestOptions().BackupName);

    testsupport::RunProgramWith([](TForm1& Form) {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWWQV_NN_BT_Opt&>(window);
            w.SpinBackupAfterSteps->setValue(12);
            w.SpinImageWidth->setValue(777);
            w.SpinImageHeight->setValue(555);
            w.ScrollImageQuality->setValue(60);
            w.CheckStrictlyStyle->setChecked(false);
            w.CheckFastCalculations->setChecked(true);
            w.EditReportName->setText(QStringLiteral("weekly"));
            w.ButtonOk->click();
            return w.ModalResult();
        });
        Form.RunCommand("BackTestinOptions1Click");
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(BackTestOptions().ImageWidth, 777);
        EXPECT_EQ(BackTestOptions().ReportName, "weekly");
    });

    const std::filesystem::path ini = platform::ProgramFolder() / "Quorvane_ini1b_0.ini";
    EXPECT_EQ(FileValue(ini, "BT_BackUp_After_N_Steps"), "12");
    EXPECT_EQ(FileValue(ini, "BT_Image_W"), "777");
    EXPECT_EQ(FileValue(ini, "BT_Image_H"), "555");
    EXPECT_EQ(FileValue(ini, "BT_Image_Q"), "60");
    EXPECT_EQ(FileValue(ini, "BT_Strictly_Style"), "0");

    // A new run starts from the file: the five come back, the others are the run's own.
    BackTestOptions().ImageWidth = 400;
    BackTestOptions().BackupAfterSteps = 0;
    BackTestOptions().StrictlyStyle = true;
    testsupport::RunProgramWith([](TForm1&) {
        EXPECT_EQ(BackTestOptions().ImageWidth, 777);
        EXPECT_EQ(BackTestOptions().BackupAfterSteps, 12);
        EXPECT_FALSE(BackTestOptions().StrictlyStyle);
    });
}
