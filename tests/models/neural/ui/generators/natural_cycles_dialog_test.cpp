// "Natural Cycles": the defaults, "Hour of Day" enabled only for intraday prices whatever the stored
// tick, the granularity boxes following it, the events of OK and the settings of OK and Cancel.
#include "core/programpaths/program_paths.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/ui/generators/natural_cycles_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Same purpose as in the other generator tests, but this dialog keeps its settings in a file of
// its own. Without it the dialogs fall back on the defaults checked below.
void FreshSettings()
{
    const std::filesystem::path ini = ProgramPath("Ini\\natural_cycles.ini");
    std::filesystem::remove(ini);
    std::filesystem::create_directories(ini.parent_path());
}

// Runs the dialog with Edit, then OK or Cancel; gives the events added.
int RunDialog(TEvList& List, bool Intraday, const std::function<void(TQV_NN_Inputs_Sesonal&)>& Edit, bool Ok)
{
    platform::DialogScript script;
    // Queued before the dialog function is called, since that call returns just after the dialog
    // closes. Edit runs on the open window, so a test can also place checks inside it.
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TQV_NN_Inputs_Sesonal&>(window);
        Edit(w);
        (Ok ? w.ButtonOk : w.ButtonCancel)->click();
        return w.ModalResult();
    });
    return ExecuteNaturalCycleInputs(List, Intraday);
}

TEST(NaturalCyclesDialog, DefaultsAndTheHourOfDay)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    TQV_NN_Inputs_Sesonal daily(false);
    EXPECT_EQ(daily.windowTitle(), "Natural Cycles");
    EXPECT_TRUE(daily.CheckAnnual->isChecked());
    EXPECT_EQ(daily.ComboAnnualAccuracy->currentText(), "15 days");
    EXPECT_EQ(daily.ComboMoonAccuracy->currentText(), "12 hours");
    // The tick and the enabled state are separate: this box is ticked by default, yet disabled
    // while "Hour of Day" is off.
    EXPECT_TRUE(daily.CheckHour->isChecked());
    EXPECT_FALSE(daily.CheckHourOfDay->isChecked());
    EXPECT_FALSE(daily.CheckHourOfDay->isEnabled());
    EXPECT_FALSE(daily.CheckHour->isEnabled());
    TQV_NN_Inputs_Sesonal intraday(true);
    // With nothing stored the default tick follows the constructor's flag: off for daily prices,
    // on for intraday. The first dialog is still open and has stored nothing that could affect
    // this one.
    EXPECT_TRUE(intraday.CheckHourOfDay->isChecked());
    EXPECT_TRUE(intraday.CheckHourOfDay->isEnabled());
    EXPECT_TRUE(intraday.Check10Min->isEnabled());
    // Unticking takes effect on the granularity boxes at once, with no handler called by hand.
    intraday.CheckHourOfDay->setChecked(false);
    EXPECT_FALSE(intraday.Check10Min->isEnabled());
}

TEST(NaturalCyclesDialog, OkAddsTheEventsAndSettingsComeBack)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    TEvList list;
    // The annual cycle gives 24 events, the hours 24, and the ten-minute slots 24 * 6 = 144, which
    // makes 192.
    EXPECT_EQ(RunDialog(
                  list, true, [](TQV_NN_Inputs_Sesonal& w) { w.Check10Min->setChecked(true); }, true),
              24 + 24 + 144);
    ASSERT_EQ(list.Count(), 192);
    // The last ten-minute slot of the day starts at 143 * 10 = 1430 and ends at 1439. The end is
    // inclusive, so neighbouring slots do not overlap.
    EXPECT_EQ(list.Item(191).Event.Calendar.DAY5, 1430);
    EXPECT_EQ(list.Item(191).Event.Calendar.DAY6, 1439);
    // Stored ticked, but daily prices: the box is disabled and adds nothing.
    TEvList daily;
    EXPECT_EQ(RunDialog(
                  daily, false,
                  [](TQV_NN_Inputs_Sesonal& w) {
                      // Checked inside the edit function because the dialog exists just while it
                      // runs. The tick comes from the OK above, and the disabled state from the
                      // daily prices.
                      EXPECT_TRUE(w.CheckHourOfDay->isChecked());
                      EXPECT_FALSE(w.CheckHourOfDay->isEnabled());
                      // Takes the annual events out, so the expected count comes from the moon
                      // phases alone. Hour events added in spite of the disabled box would raise
                      // it above 30.
                      w.CheckAnnual->setChecked(false);
                      w.CheckMoonPhases->setChecked(true);
                      w.ComboMoonAccuracy->setCurrentIndex(1);
                  },
                  true),
              30);
    // Thirty events share the circle of 360 degrees, so each covers 12, and the first one ends at
    // 12.
    EXPECT_EQ(daily.Item(0).Event.Angle.AN6, 12.0);
}

TEST(NaturalCyclesDialog, CancelAddsNothingButKeepsTheSettings)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    TEvList list;
    // This box is unticked by default: the 192 events counted in the OK test leave no room for
    // days of the week. Finding it ticked below therefore shows that Cancel stored it.
    EXPECT_EQ(RunDialog(
                  list, false, [](TQV_NN_Inputs_Sesonal& w) { w.CheckDaysOfWeek->setChecked(true); }, false),
              0);
    EXPECT_EQ(list.Count(), 0);
    // Built for daily prices again. It reads the settings file in its constructor, so no dialog
    // has to be run to see what Cancel saved.
    TQV_NN_Inputs_Sesonal again(false);
    EXPECT_TRUE(again.CheckDaysOfWeek->isChecked());
}

} // namespace
