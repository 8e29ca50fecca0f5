// Fitting and back-testing the Composite Box end to end, offscreen, through what a user clicks: a
// history is opened and calculated, "Astronomy (Composite)" adds the Sun's and the Moon's cycles to
// the Box, the Box's "Optimize" fits their weights and then chooses terms by 2D search, the window
// optimises Alpha, and "BT" back-tests the Box over the later bars, puts the LBC back and offers the
// transparency window.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/transparency/transparency_window.hpp"
#include "models/composite/ui/back_testing_window.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "models/composite/ui/optimization_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

std::string FixtureFolder()
{
    return std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
}

void OptimizationSession(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, FixtureFolder(), "daily_2023.txt", 40);
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
    Form.PageControl1->setCurrentWidget(Form.TabSheet1);
    const std::int32_t version = CompositeModelVersion;
    CompositeModelVersion = 1;
    Form.Timer1Timer();
    auto* astro = Form.findChild<QAbstractButton*>("SpeedButton18");
    ASSERT_NE(astro, nullptr);
    astro->click();
    CompositeModelVersion = version;
    auto* w = dynamic_cast<TSS_S22_NewNew*>(platform::FindFormOfClass(CompositeClass));
    ASSERT_NE(w, nullptr);

    w->SpeedButton4->click(); // "Add ONE Term to Composite Box": the Sun
    ASSERT_TRUE(w->Box);
    w->ComboBox1->setCurrentIndex(1); // the Moon
    w->ComboBox2->setCurrentIndex(1);
    w->TermControlChanged();
    w->SpeedButton4->click();
    w->BitBtn1->click(); // "Sum" shows the Box
    TSS_S22NNN_SumNew3& box = *w->Box;
    ASSERT_EQ(box.Box.Terms.size(), 2u);
    ASSERT_TRUE(box.BitBtn3->isEnabled());

    const auto optimize = [&](int Method, int Variant) {
        platform::DialogScript script;
        script.AnswerModal([Method, Variant](QWidget& D) {
            auto& dialog = dynamic_cast<TS_S22NNN_SumNew3_Opt_WW&>(D);
            dialog.ComboBox1->setCurrentIndex(0); // "Training Interval (A)"
            dialog.ComboBox1Change();
            dialog.ComboBox2->setCurrentIndex(Method);
            dialog.ComboBox2Change();
            dialog.ComboBox3->setCurrentIndex(Variant);
            dialog.ComboBox3Change();
            EXPECT_TRUE(dialog.BitBtn1->isEnabled());
            EXPECT_NE(dialog.Panel1->text().toStdString().find("bars)"), std::string::npos);
            dialog.BitBtn1->click();
            return dialog.ModalResult();
        });
        box.BitBtn3->click();
        EXPECT_EQ(script.Remaining(), 0u);
    };
    optimize(0, 0); // "Optimize Weights"
    for (const auto& t : box.Box.Terms)
        EXPECT_NE(t->W, 1.0) << "the weight is the term's covariance with the target";
    optimize(1, 2); // "Genetic Optimization", "2D Optimization"
    int chosen = 0;
    for (const auto& t : box.Box.Terms)
        chosen += t->Selected;
    EXPECT_GE(chosen, 1);
    EXPECT_FALSE(IsEmptyValue(box.Box.CorrelationValue));
    EXPECT_FALSE(IsEmptyValue(box.Box.DirectionAgreement));
    EXPECT_TRUE(box.BitBtn3->isEnabled());

    // The window's wave optimisation lists its Alphas. The window's timer holds the optimisations back
    // while the Box's runs: its command states are brought up to date first.
    w->Timer1Timer();
    ASSERT_TRUE(w->SpeedButton1OptimizeWave->isEnabled());
    w->SpeedButton1OptimizeWave->click();
    EXPECT_GT(w->ListBox2->count(), 0);

    // Back-testing: the LBC 100 bars before the last price bar, steps of 20 bars, horizon 40.
    const int priceBars = Form.Session.FindDynamic->TimeSet.Count();
    Form.Session.LbcProfile->SetLBC(Form.Session.FindDynamic->TimeSet.Bar(priceBars - 100)->Time);
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_VIEW_CHANGED, 0);
    const double lbc = Form.Session.LbcProfile->GetLBC();
    w->CheckBox14->setChecked(true);
    Form.Timer1Timer();
    w->Timer1Timer();
    ASSERT_TRUE(box.BitBtn15->isEnabled());
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& D) {
            auto& bt = dynamic_cast<TSS_S22NNN_SumNew_BT&>(D);
            bt.SpinEdit1->setValue(20);
            bt.Memo1->setPlainText("40");
            bt.BitBtn1->click();
            return bt.ModalResult();
        });
        box.BitBtn15->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_TRUE(BackTestingWindow);
    // L, L + 20, L + 40, L + 60: each leaves at least 40 bars after it.
    EXPECT_EQ(BackTestingWindow->Table.Moments.size(), 4u);
    EXPECT_EQ(BackTestingWindow->StringGrid1->rowCount(), 7);
    EXPECT_EQ(BackTestingWindow->StringGrid1->columnCount(), 3);
    EXPECT_NE(BackTestingWindow->StringGrid1->item(3, 1)->text().toStdString(), "***");
    EXPECT_EQ(Form.Session.LbcProfile->GetLBC(), lbc) << "the LBC from before the run";
    // The table's "Transparency" button shows the program's transparency window.
    BackTestingWindow->BitBtn6->click();
    ASSERT_TRUE(WWQV_Transparent);
    EXPECT_TRUE(WWQV_Transparent->isVisible());
    EXPECT_EQ(WWQV_Transparent->windowTitle(), "Transparency");
    WWQV_Transparent->close();
    BackTestingWindow->close();
}

TEST(CompositeOptimizationEndToEnd, TheBoxIsFittedAndBackTestedThroughItsButtons)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(OptimizationSession);
}

} // namespace
