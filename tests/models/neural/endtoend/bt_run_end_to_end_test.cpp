// A back-testing run on a "Neural Net" window in a whole program run, offscreen: a daily history,
// "Calculate", "NN"; the window's model (weekday criteria, one output) is the "Current Model" of a
// scenario of two definitions run over three LBC positions each. The report and its pictures go to
// "Reports", the best model is applied, the history and the window's LBC stay as they were and the
// main window is given back.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/backtest_settings.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/ui/backtest/bt_run_dialog.hpp"
#include "models/neural/ui/backtest/bt_window_run.hpp"
#include "models/neural/ui/naivetest/naive_index_dialog.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/traininginterval/training_interval_dialog.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/setting_guard.hpp"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;

TEST(BackTestRunSession, RunsAScenarioOnTheNeuralNetWindow)
{
    testsupport::OwnProgramFolder folder;
    testsupport::SettingGuard report(BTReportName);
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click(); // "Calculate"
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        TWWQV_NN& w = *NeuralNetWindows().front();
        TTQV_NN_Window& panel = *w.QV_NN_Window1;
        TNNPanelModel& model = panel.Model;

        TEvList criteria;
        for (int day = 1; day <= 5; ++day) {
            TEventDef d;
            d._T = EventKind::Calendar;
            d.Calendar.DAY1 = 0;
            d.Calendar.DAY2 = MakeByteSet({day});
            criteria.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
        }
        const std::string file = ProgramPath(ProgramFolder("Lib") + "weekdays.hyp").string();
        ASSERT_TRUE(criteria.SaveToFile(file, ""));
        ASSERT_TRUE(model.ReadCriteria(file));
        TOutputDefinition up;
        up.OutKind = 0;
        up.CriticalChange = 0.005;
        up.FullName = up.ShortName = "rise";
        ASSERT_TRUE(model.AddOutput(up));
        panel.RefreshOutputs();

        TBack_Testing_Info info;
        info.Name = "weekdays <test>";
        BTReportName = "my report (1)"; // a new scenario stamps the names
        for (int hidden : {3, 5}) {
            TBT_Model_Info m;
            m.Name = CurrentModelName;
            m.IntervalKind = 1;
            m.Bars = m.ContinueBars = 60;
            m.TrainLength = m.ContinueLength = 400;
            m.Hidden = hidden;
            info.Models.push_back(m);
        }
        info.Outputs.push_back(
            std::make_unique<TStockEventStruct>(Form.FindDynamic->TimeSet, up, model.TimeAxis.Count()));
        info.Outputs.back()->FullName = "rise";
        TBT_Test_Info correlation;
        correlation.Kind = btCorrelation;
        correlation.Horizon = 10;
        TBT_Test_Info coincidence = correlation;
        coincidence.Kind = btCoincidenceClose;
        info.Criteria = {correlation, coincidence};
        info.IncrementLBCTimes = 2;
        info.IncrementShift = 5;
        info.NormalizeLBC = 0;
        info.CreatePictures = 1;
        SaveTrainingSettings(info.GeneralOptions);

        // The window's LBC 20 bars before the end: the steps at 0, +5 and +10 bars.
        const TTime_Set& history = Form.FindDynamic->TimeSet;
        Form.ModelLinks().Profile->SetLBC(history.Bar(history.Count() - 20)->Time);
        const double lbc = Form.ModelLinks().Profile->GetLBC();
        std::vector<double> closes;
        for (int i = 1; i <= history.Count(); ++i)
            closes.push_back(history.Bar(i)->Values[3]);

        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "The best model Current Model is set in your Neural Network!");
        RunBackTestingOn(w, info, false);
        EXPECT_EQ(script.Remaining(), 0u);

        const std::filesystem::path reports = ProgramPath(ProgramFolder("Reports"));
        const std::string page = testsupport::ReadBytes(reports / "myreport1.htm");
        ASSERT_FALSE(page.empty());
        for (int n = 1; n <= 6; ++n) {
            const std::string picture = "myreport1_" + std::to_string(n) + ".jpg";
            EXPECT_NE(page.find("src=\"" + picture + "\""), std::string::npos) << picture;
            EXPECT_TRUE(std::filesystem::exists(reports / picture)) << picture;
        }
        EXPECT_TRUE(std::filesystem::exists(reports / "Info.txt"));
        EXPECT_FALSE(std::filesystem::exists(ProgramPath(ProgramFolder() + "Qv_Inp_1$.SSS")));
        for (int m = 0; m < 2; ++m)
            for (int s = 0; s <= 2; ++s)
                EXPECT_EQ(info.Marks(m, 0, 0, s, 0), 1);
        EXPECT_NE(info.InputLBest, -1);
        EXPECT_EQ(info.StepTexts[1].empty(), false);

        EXPECT_EQ(Form.ModelLinks().Profile->GetLBC(), lbc);
        for (int i = 1; i <= history.Count(); ++i)
            ASSERT_EQ(history.Bar(i)->Values[3], closes[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_TRUE(Form.isEnabled());
        EXPECT_TRUE(panel.PageControl1->isEnabled());
        EXPECT_EQ(w.windowTitle(), "1  Neural Net");
        EXPECT_EQ(ActiveBackTestDialog(), nullptr);
        EXPECT_EQ(model.Outputs.size(), 1u);
    });
}

// The window's "Back Testing" menu: the best training interval over five windows adopts the selected
// one; message 1412 runs the naive forecast test over a scenario until "Close".
TEST(BackTestRunSession, BestTrainingIntervalAndNaiveForecastTest)
{
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click();
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        TWWQV_NN& w = *NeuralNetWindows().front();
        TNNPanelModel& model = w.QV_NN_Window1->Model;
        TEvList criteria;
        for (int day = 1; day <= 5; ++day) {
            TEventDef d;
            d._T = EventKind::Calendar;
            d.Calendar.DAY1 = 0;
            d.Calendar.DAY2 = MakeByteSet({day});
            criteria.AddEvent(d, "", 1, 1e10, 1e10, 2.7);
        }
        const std::string file = ProgramPath(ProgramFolder("Lib") + "weekdays.hyp").string();
        ASSERT_TRUE(criteria.SaveToFile(file, ""));
        ASSERT_TRUE(model.ReadCriteria(file));
        TOutputDefinition up;
        up.OutKind = 0;
        up.CriticalChange = 0.005;
        up.FullName = up.ShortName = "rise";
        ASSERT_TRUE(model.AddOutput(up));
        const TTime_Set& history = Form.FindDynamic->TimeSet;
        Form.ModelLinks().Profile->SetLBC(history.Bar(history.Count() - 30)->Time);

        int adopted = -1;
        {
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& d = dynamic_cast<TWWQV_NN_BT_TrainingInt&>(window);
                EXPECT_EQ(d.SpinEdit4->value(), 30);
                d.SpinEdit1->setValue(40);
                d.SpinEdit2->setValue(5);
                d.SpinEdit3->setValue(300);
                d.BitBtn1->click();
                return d.ModalResult();
            });
            script.AnswerModal([&adopted](QWidget& window) {
                auto& d = dynamic_cast<TWWQV_NN_BT_TrainingInt&>(window);
                EXPECT_TRUE(d.StringGrid1->isVisibleTo(&d));
                EXPECT_EQ(d.StringGrid1->rowCount(), 6);
                EXPECT_EQ(d.StringGrid1->item(0, 1)->text(), "NN rise");
                EXPECT_EQ(d.BitBtn1->text(), "Set Training Int.");
                adopted = d.SelectedLength();
                d.BitBtn1->click();
                return d.ModalResult();
            });
            QAction* item =
                w.BackTestingMenu->menu()->findChild<QAction*>("FidingthebestTrainingIntervalfixedLBC1");
            ASSERT_NE(item, nullptr);
            item->trigger();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        EXPECT_GE(adopted, 40);
        EXPECT_EQ(model.Regime.Kind, 1);
        EXPECT_EQ(model.Regime.LastBars, adopted);

        TBack_Testing_Info info;
        info.Outputs.push_back(
            std::make_unique<TStockEventStruct>(Form.FindDynamic->TimeSet, up, model.TimeAxis.Count()));
        info.Outputs.back()->FullName = "rise";
        info.NormalizeLBC = 0;
        info.IncrementShift = 1;
        Form.ModelLinks().Profile->SetLBC(history.Bar(history.Count() - 60)->Time);
        std::string first;
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& d = dynamic_cast<TWNaive_Index&>(window);
            d.SpinEdit4->setValue(20);
            d.CheckBox3->setChecked(true);
            d.BitBtn1->click();
            return d.ModalResult();
        });
        script.AnswerModal([&first](QWidget& window) {
            auto& d = dynamic_cast<TWNaive_Index&>(window);
            first = d.Memo1->toPlainText().toStdString();
            d.BitBtn2->click();
            return d.ModalResult();
        });
        w.Perform(platform::WM_NN_NAIVE_TEST, 0, reinterpret_cast<platform::LParam>(&info));
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(first.rfind("Sample Size: 20\n", 0), 0u) << first;
        EXPECT_NE(first.find("Model: Constant Trend:"), std::string::npos);
        EXPECT_NE(first.find("% correct answers ("), std::string::npos);
    });
}
