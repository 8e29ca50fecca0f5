// "Divisors": defaults, the rebuilt check list, the events of OK, the settings written on OK and on
// Cancel and read back with the stored ticks applied after the list is rebuilt.
#include "core/programpaths/program_paths.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/ui/generators/divisors_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// The program folder's "Ini" folder without the settings file.
void FreshSettings()
{
    const std::filesystem::path ini = ProgramPath("Ini\\Defaul_Inputs.ini");
    // Returns false without failing when the file does not exist, so this also works in a folder
    // just created.
    std::filesystem::remove(ini);
    std::filesystem::create_directories(ini.parent_path());
}

TEST(DivisorsDialog, DefaultsAndTheRebuiltList)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    // Built with 11, which goes with the text "Recommend 5" below. That text is filled in even
    // while its label is hidden.
    TSS_S50_AddPrice10_QV w(11);
    EXPECT_EQ(w.windowTitle(), "Divisors");
    EXPECT_EQ(w.SpinMaxDivisor->value(), 57);
    EXPECT_EQ(w.SpinMaxDivisor->minimum(), 2);
    EXPECT_EQ(w.SpinMaxDivisor->maximum(), 200);
    EXPECT_EQ(w.ComboAlgorithm->currentText(), "Simple");
    EXPECT_EQ(w.ComboCounting->currentText(), "Straight Counting");
    EXPECT_EQ(w.LabelRecommend->text(), "Recommend 5");
    // The recommendation stays hidden with straight counting and appears with the second way of
    // counting. isHidden() can tell this without the window being shown.
    EXPECT_TRUE(w.LabelRecommend->isHidden());
    w.ComboCounting->setCurrentIndex(1);
    EXPECT_FALSE(w.LabelRecommend->isHidden());
    // Divisors run from 2 to the maximum, so there are 57 - 1 = 56 rows, and row i holds divisor i
    // + 2.
    ASSERT_EQ(w.CheckListDivisors->count(), 56);
    EXPECT_EQ(w.CheckListDivisors->item(0)->text(), "divisor 2");
    EXPECT_EQ(w.CheckListDivisors->item(55)->text(), "divisor 57");
    // Row 3, divisor 5, still exists after the list shrinks to five rows. If the rebuild kept old
    // ticks, this one would show as unticked in the loop below.
    w.CheckListDivisors->item(3)->setCheckState(Qt::Unchecked);
    w.SpinMaxDivisor->setValue(6); // all ticked again
    ASSERT_EQ(w.CheckListDivisors->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.CheckListDivisors->item(i)->checkState(), Qt::Checked) << i;
}

TEST(DivisorsDialog, OkAddsTheEventsAndSettingsComeBack)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    TEvList list;
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TSS_S50_AddPrice10_QV&>(window);
            // The maximum has to be set before a divisor is unticked, because changing it rebuilds
            // the list with everything ticked.
            w.SpinMaxDivisor->setValue(6);
            w.ComboAlgorithm->setCurrentIndex(1);
            w.ComboCounting->setCurrentIndex(1);
            w.CheckListDivisors->item(2)->setCheckState(Qt::Unchecked); // divisor 4
            w.ButtonOk->click();
            return w.ModalResult();
        });
        // Divisors 2, 3 and 5 give as many events as their value, divisor 6 gives two, and the
        // unticked 4 gives none: 2 + 3 + 5 + 2 = 12.
        EXPECT_EQ(ExecuteDivisorInputs(list, 0), 2 + 3 + 5 + 2);
    }
    // Stops here if the count is wrong, because the checks below read the last event by its index,
    // 11.
    ASSERT_EQ(list.Count(), 12);
    EXPECT_EQ(list.Item(11).Event._T, EventKind::PriceBarPattern);
    EXPECT_EQ(list.Item(11).Event.PriceBarPattern.PR_M0, 1);
    EXPECT_EQ(list.Item(11).Event.PriceBarPattern.PR_M1, 6);
    // The last event belongs to divisor 6 and holds 3, 4 and 5, the upper half of the remainders 0
    // to 5. This is why divisor 6 adds two events and not six.
    EXPECT_EQ(list.Item(11).Event.PriceBarPattern.PR_M2, MakeByteSet({3, 4, 5}));

    TSS_S50_AddPrice10_QV again;
    EXPECT_EQ(again.SpinMaxDivisor->value(), 6);
    EXPECT_EQ(again.ComboAlgorithm->currentIndex(), 1);
    EXPECT_EQ(again.ComboCounting->currentIndex(), 1);
    ASSERT_EQ(again.CheckListDivisors->count(), 5);
    // Row 2 is divisor 4, unticked before OK. The stored ticks must go in after the stored maximum
    // has rebuilt the list, or the rebuild would tick it again.
    EXPECT_EQ(again.CheckListDivisors->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(again.CheckListDivisors->item(3)->checkState(), Qt::Checked);
}

TEST(DivisorsDialog, CancelAddsNothingButKeepsTheSettings)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    FreshSettings();
    TEvList list;
    {
        // Lives in its own block, so the script is finished before the stored settings are read
        // back.
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TSS_S50_AddPrice10_QV&>(window);
            // Differs from the default 57, so the value read back below can come from nowhere but
            // the cancelled dialog.
            w.SpinMaxDivisor->setValue(8);
            w.ButtonCancel->click();
            return w.ModalResult();
        });
        EXPECT_EQ(ExecuteDivisorInputs(list, 0), 0);
    }
    EXPECT_EQ(list.Count(), 0);
    TSS_S50_AddPrice10_QV again;
    EXPECT_EQ(again.SpinMaxDivisor->value(), 8);
    // The list is rebuilt from the stored maximum: 8 - 1 = 7 rows for divisors 2 to 8.
    EXPECT_EQ(again.CheckListDivisors->count(), 7);
}

} // namespace
