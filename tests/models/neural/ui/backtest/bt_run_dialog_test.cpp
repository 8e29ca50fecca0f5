// The run dialog's buttons over a run: "Break" asks first, "Skip" does not, "Pause" holds until it is
// released, "Backup" writes the results into "Reports", "Preview" waits for the results viewer, and
// "Background" minimises the windows and broadcasts 1424 with 0, then 1 when released.
#include "../../backtest/backtest_fixture.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/backtest_settings.hpp"
#include "models/neural/backtestrun/backtest_run.hpp"
#include "models/neural/ui/backtest/bt_run_dialog.hpp"
#include "models/neural/ui/backtest/bt_small_dialogs.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qv;

namespace {

class NoUnits : public TBackTestHost
{
public:
    std::unique_ptr<TBackTestUnit> CreateUnit(int, std::uint32_t) override { return nullptr; }
};

// A form that keeps the 1424 messages it hears.
class Listener : public platform::Form
{
public:
    std::vector<platform::WParam> Heard;

protected:
    void OnMessage(int Message, platform::WParam W, platform::LParam) override
    {
        if (Message == platform::WM_MAIN_WINDOW_MINIMIZED) Heard.push_back(W);
    }
};

} // namespace

TEST(BackTestRunDialog, ButtonsActOnTheRun)
{
    testsupport::Application();
    testsupport::OwnProgramFolder folder;
    testsupport::SettingGuard backup(BTBackupName);
    bttest::History history;
    TBack_Testing_Info info;
    BTBackupName = "backup_5_Mar_2007 9_7";
    info.Models = {bttest::Model(CurrentModelName)};
    history.AddOutput(info, "out");
    info.Criteria = {bttest::Criterion(0, 5)};
    info.AllocateResults();
    NoUnits host;
    TBackTestRunOptions options;
    options.BackupName = BTBackupName;
    TBackTestRun run(info, host, options);
    TWWQV_NN_BT_3 dialog;
    dialog.Attach(&run, &info);

    {
        platform::DialogScript script;
        script.AnswerYesNo(false, BTBreakQuestion);
        dialog.BitBtn1->click();
        EXPECT_FALSE(run.BreakFlag);
        script.AnswerYesNo(true, BTBreakQuestion);
        dialog.BitBtn1->click();
        EXPECT_TRUE(run.BreakFlag);
        dialog.BitBtn3->click(); // no question
        EXPECT_TRUE(run.SkipFlag);
        EXPECT_EQ(script.Remaining(), 0u);
    }

    dialog.BitBtn4->click();
    EXPECT_TRUE(
        std::filesystem::exists(ProgramPath(ProgramFolder("Reports") + "backup_5_Mar_2007 9_7.bt_result")));

    // "Pause" holds until it is released.
    dialog.show();
    dialog.SpeedButton1->setChecked(true);
    bool released = false;
    QTimer::singleShot(0, &dialog, [&] {
        released = true;
        dialog.SpeedButton1->setChecked(false);
    });
    dialog.WaitWhilePaused();
    EXPECT_TRUE(released);

    // "Preview" only with the results viewer.
    dialog.EnablePreview();
    EXPECT_FALSE(dialog.BitBtn2->isEnabled());
    int shown = 0;
    TWWQV_NN_BT_3::ResultsViewerHook() = [&shown](TBack_Testing_Info&, QWidget*) { ++shown; };
    dialog.EnablePreview();
    EXPECT_TRUE(dialog.BitBtn2->isEnabled());
    dialog.BitBtn2->click();
    EXPECT_EQ(shown, 1);
    TWWQV_NN_BT_3::ResultsViewerHook() = {};

    Listener listener;
    listener.show();
    dialog.SpeedButton2->click();
    EXPECT_TRUE(BTBackground);
    EXPECT_TRUE(listener.isMinimized());
    dialog.SpeedButton2->click();
    EXPECT_FALSE(BTBackground);
    EXPECT_EQ(listener.Heard, (std::vector<platform::WParam>{0, 1}));
    dialog.Detach();
}

TEST(BackTestEditorDialogs, GeneralOptionsAutoBreakAndModify)
{
    testsupport::Application();
    TTrainingSettingsSnapshot o{0.03, 0.005, 0.05, 0.8, 3, 100};
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TWWQV_NN_BT_General_Opt&>(w);
            EXPECT_DOUBLE_EQ(d.NumInp2->value(), 0.8);
            d.SpinEdit1->setValue(7);
            d.BitBtn2->click(); // Cancel
            return d.ModalResult();
        });
        EXPECT_FALSE(ExecuteBackTestGeneralOptions(o));
        EXPECT_EQ(o.ResultRedraws, 3);
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TWWQV_NN_BT_General_Opt&>(w);
            d.SpinEdit1->setValue(7);
            d.SpinEdit2->setValue(250);
            d.BitBtn1->click();
            return d.ModalResult();
        });
        EXPECT_TRUE(ExecuteBackTestGeneralOptions(o));
        EXPECT_EQ(o.ResultRedraws, 7);
        EXPECT_EQ(o.TradeSignalBars, 250);
    }
    {
        TBack_Testing_Info info;
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& d = dynamic_cast<TWWQV_NN_BT_AutoBreak&>(w);
            EXPECT_DOUBLE_EQ(d.NumInp1->value(), 54.0);
            d.CheckBox1->setChecked(true);
            d.SpinEdit1->setValue(40);
            d.BitBtn1->click();
            return d.ModalResult();
        });
        EXPECT_TRUE(ExecuteBackTestAutoBreak(info));
        EXPECT_TRUE(info.AutoBreak);
        EXPECT_EQ(info.AutoBreakMinSampleSize, 40);
    }
    // "Modify", "NN/Linear" with neither box: NN+LIN; "Amount of Hidden Neurons" every definition.
    std::vector<TBT_Model_Info> models = {bttest::Model("a"), bttest::Model("b")};
    models[0].ModelKind = 2;
    TWWQV_NN_BT_4 modify;
    modify.PageControl1->setCurrentIndex(4);
    modify.CheckBox1->setChecked(false);
    modify.Apply(models);
    EXPECT_EQ(models[0].ModelKind, 0);
    modify.PageControl1->setCurrentIndex(2);
    modify.LongEditMask2->setValue(17);
    modify.Apply(models);
    EXPECT_EQ(models[1].Hidden, 17);
}
