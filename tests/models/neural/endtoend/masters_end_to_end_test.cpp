// The inputs and outputs masters in a whole program run, offscreen, on a loaded daily history: the
// outputs master's "Turning Points" preview goes through the program's own zigzag dialog and gives a
// tops target; the inputs master's "Natural Cycles" through the generators' dialog, and OK gives the
// model its input set.
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "models/neural/inputs/inputs.hpp"
#include "models/neural/ui/generators/natural_cycles_dialog.hpp"
#include "models/neural/ui/inputsmaster/inputs_master_window.hpp"
#include "models/neural/ui/outputsmaster/outputs_master_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/setting_guard.hpp"
#include "support/source_dir.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;

// The first half turns tops of the price swings into a target, the second builds an input set on
// the same series. An ASSERT that fails inside the lambda leaves only the lambda, not the test
// function around it.
TEST(NeuralMastersSession, TurningPointsThroughTheZigzagDialogAndInputsThroughTheGenerators)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::SettingGuard zigzag(ZigzagSettings);
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        TFindDynamic* series = Form.Session.FindDynamic.get();
        // Stops early on a short history, since the later checks need several swings to find tops
        // in.
        ASSERT_GT(series->TimeSet.Count(), 100);
        TOrvuDoubleList axis;
        // Bars count from 1, so the loop runs to Count() inclusive. The axis ends at the last bar,
        // with no future moments.
        for (int i = 1; i <= series->TimeSet.Count(); ++i)
            axis.Add(series->TimeSet.Bar(i)->Time);
        // Kept because the flag is expected to be 1 while the zigzag dialog is open and back at
        // this value afterwards.
        const std::uint8_t flag = ZigzagSettings.ZzFlag;

        // Declared outside the block because its Definition is read again after the dialog has
        // closed.
        TDSS_50Add_New outputs;
        TOutputsMasterResult result;
        {
            // Answers are queued before the modal call, in the order the dialogs open. The second
            // runs nested in the first, during the click on BitBtn6.
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                // The reference cast throws std::bad_cast if another type of window opens, so a
                // wrong order shows up at once.
                auto& w = dynamic_cast<TDSS_50Add_New&>(window);
                w.Pages->setCurrentIndex(TurningPointsPage);
                w.SpeedButton1->setChecked(true);
                w.BitBtn6->click();
                EXPECT_TRUE(w.BitBtn2->isEnabled());
                w.BitBtn2->click();
                return w.ModalResult();
            });
            script.AnswerModal([](QWidget& window) {
                auto& z = dynamic_cast<TII_I3&>(window);
                EXPECT_EQ(ZigzagSettings.ZzFlag, 1);
                z.ComboBox2->setCurrentIndex(1);
                z.ScrollBar1->setValue(64); // 2 % swings
                z.BitBtn1->click();
                return z.ModalResult();
            });
            ASSERT_TRUE(ExecuteOutputsMaster(outputs, axis, true, QFont(), series, result));
            // Zero left means both dialogs really opened. The block then ends this script before
            // the next one is made.
            EXPECT_EQ(script.Remaining(), 0u);
        }
        EXPECT_EQ(ZigzagSettings.ZzFlag, flag);
        EXPECT_EQ(result.Code, 2);
        EXPECT_EQ(result.LongName, "TOP point (2.00%)");
        EXPECT_EQ(result.ShortName, "Trend->TOP 2.00%");
        EXPECT_TRUE(result.TopDown);
        ASSERT_TRUE(result.Bars);
        EXPECT_GT(result.Bars->Count(), 1);
        // Rebuilds the target from the definition alone; it must find as many bars as the master
        // reported.
        TStockEventStruct target(series->TimeSet, outputs.Definition, axis.Count());
        EXPECT_EQ(static_cast<int>(target.EventBars().size()), result.Bars->Count());

        TEvList model;
        std::unique_ptr<TInputs> inputs;
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TTQV_NN_Inputs&>(window);
            // Opens the generators' dialog, answered by the second handler, so the inputs are
            // counted only after it closes.
            w.SpeedButton14->click();
            EXPECT_GT(w.Inputs.Count(), 1);
            w.BitBtn1->click();
            return w.ModalResult();
        });
        script.AnswerModal([](QWidget& window) {
            auto& d = dynamic_cast<TQV_NN_Inputs_Sesonal&>(window);
            EXPECT_FALSE(d.CheckHourOfDay->isEnabled()); // daily prices
            d.ButtonOk->click();
            return d.ModalResult();
        });
        // The model goes in empty and the pointer null; both are expected filled, with one input
        // per model event.
        ASSERT_TRUE(ExecuteInputsMaster(model, inputs, 0, series, nullptr));
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_GT(model.Count(), 1);
        ASSERT_TRUE(inputs);
        EXPECT_EQ(inputs->Count(), model.Count());
    });
}
