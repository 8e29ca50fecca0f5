// "AutoRegerssion Model": the 111 kinds, the counts and the signature as the controls change, the
// fuzzy groups, the events of OK, the momentum lag's lowered maximum and the settings of OK and Cancel.
#include "core/programpaths/program_paths.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/ui/generators/autoregression_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/valuekinds/value_kind_names.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Each number serves both as a row in the check list and as an index into the value kind name
// tables, so the two must keep the same order.
constexpr int Close = 3, Rsi = 6;

// Clears stored settings so that a dialog starts from its defaults, and makes sure the folder
// exists for the settings it writes. Call it after the test's own program folder is set up,
// because the path is resolved against the program folder. Removing a file that is not there is
// not an error.
void FreshSettings()
{
    const std::filesystem::path ini = ProgramPath("Ini\\Defaul_Inputs.ini");
    std::filesystem::remove(ini);
    std::filesystem::create_directories(ini.parent_path());
}

// Opens the dialog, applies Edit, presses OK or Cancel, and returns what the dialog function
// reports: the number of events added, 0 on Cancel. The script must be filled before the call,
// which blocks until the dialog closes.
int RunDialog(TEvList& List, const std::function<void(TSS_S50_AddPrice3_QV&)>& Edit, bool Ok)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TSS_S50_AddPrice3_QV&>(window);
        Edit(w);
        (Ok ? w.ButtonOk : w.ButtonCancel)->click();
        return w.ModalResult();
    });
    return ExecuteAutoregressionInputs(List);
}

TEST(AutoregressionDialog, CountsSignatureAndGroups)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    TSS_S50_AddPrice3_QV w;
    EXPECT_EQ(w.windowTitle(), "AutoRegerssion Model");
    ASSERT_EQ(w.CheckListKinds->count(), 111);
    EXPECT_EQ(w.CheckListKinds->item(Close)->text().toStdString(), ValueKindNames[Close]);
    EXPECT_EQ(w.LabelCount->text(), "0 Events");
    w.CheckListKinds->item(Close)->setCheckState(Qt::Checked);
    w.CheckListKinds->item(Rsi)->setCheckState(Qt::Checked);
    // One mark for each of the 15 lags of the default order, so no lag is left out of the count.
    w.EditMask->setText(QString(15, '1'));
    w.RefreshCount();
    // By the product used in the OK test, Close gives 15 lags * 2 * 9 = 270. That leaves 75 for
    // Rsi, or 5 a lag.
    EXPECT_EQ(w.LabelCount->text(), "345 Events");
    // The label and the signature show different numbers for order 15: 8 here and 7 below. The
    // labels fit half the order rounded to the even number, 7.5 to 8 and, for order 13, 6.5 to 6.
    EXPECT_EQ(w.LabelHorizon->text(), "Prediction Horizon = 8 price bars");
    EXPECT_EQ(w.EditSignature->text().toStdString(),
              "AutoRegression:: Horizon=7; Indicators:" + ValueKindNames[Close] + "," + ValueKindNames[Rsi] +
                  "  [Order=15 M Lag=2 Grade=4]");
    w.SpinOrder->setValue(13);
    w.RefreshHorizon();
    EXPECT_EQ(w.LabelHorizon->text(), "Prediction Horizon = 6 price bars");
    // The description follows the current row, which is separate from the ticks: a row can be
    // ticked without being current.
    w.CheckListKinds->setCurrentRow(Rsi);
    EXPECT_EQ(w.LabelDescription->text().toStdString(), ValueKindFullNames[Rsi]);
    w.ComboNeurons->setCurrentIndex(1);
    EXPECT_EQ(w.LabelCount->text(), "39 Events"); // 3 a lag, 13 lags
    // isHidden() reports whether the group itself was hidden, which works although this window is
    // never shown. isVisible() would be false for every control here.
    EXPECT_TRUE(w.GroupFuzzyGrade->isHidden());
    EXPECT_TRUE(w.GroupMomentumLag->isHidden());
}

TEST(AutoregressionDialog, OkAddsTheEventsAndSettingsComeBack)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    TEvList list;
    EXPECT_EQ(RunDialog(
                  list,
                  [](TSS_S50_AddPrice3_QV& w) {
                      EXPECT_EQ(w.SpinMomentumLag->maximum(), 2);
                      w.CheckListKinds->item(Close)->setCheckState(Qt::Checked);
                      // A low order keeps the count small: 2 lags * 2 * 9 = 36 events for one
                      // kind.
                      w.SpinOrder->setValue(2);
                  },
                  true),
              2 * 2 * 9);
    EXPECT_EQ(list.Item(0).Event._T, EventKind::PriceMove);
    EXPECT_EQ(list.Item(0).Event.PriceMove.PRICE5, Close);
    // A new dialog has nothing but the stored settings to go by, so it proves that OK wrote them.
    TSS_S50_AddPrice3_QV again;
    EXPECT_EQ(again.SpinOrder->value(), 2);
    EXPECT_EQ(again.CheckListKinds->item(Close)->checkState(), Qt::Checked);
    EXPECT_EQ(again.CheckListKinds->item(Rsi)->checkState(), Qt::Unchecked);
    // Cancel must return 0 and leave the 36 events alone, yet the changed combo box is still
    // stored, as the third dialog shows.
    EXPECT_EQ(RunDialog(
                  list, [](TSS_S50_AddPrice3_QV& w) { w.ComboNeurons->setCurrentIndex(1); }, false),
              0);
    EXPECT_EQ(list.Count(), 36);
    TSS_S50_AddPrice3_QV third;
    EXPECT_EQ(third.ComboNeurons->currentIndex(), 1);
}

} // namespace
