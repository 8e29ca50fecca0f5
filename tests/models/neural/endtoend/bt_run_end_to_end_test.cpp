// A back-testing run on a "Neural Net" window in a whole program run, offscreen: a daily history,
// "Calculate", "NN"; the window's model (weekday criteria, one output) is the "Current Model" of a
// scenario of two definitions run over three LBC positions each. The report and its pictures go to
// "Reports", the best model is applied, the history and the window's LBC stay as they were and the
// main window is given back.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/random/random.hpp"
#include "core/settings/settings_records.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/backtestrun/backtest_placement.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/ui/backtest/bt_chooser.hpp"
#include "models/neural/ui/backtest/bt_editor.hpp"
#include "models/neural/ui/backtest/bt_run_dialog.hpp"
#include "models/neural/ui/backtest/bt_window_run.hpp"
#include "models/neural/ui/btresults/bt_view_window.hpp"
#include "models/neural/ui/naivetest/naive_index_dialog.hpp"
#include "models/neural/ui/outputsmaster/outputs_master_window.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/traininginterval/training_interval_dialog.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/setting_guard.hpp"
#include "support/source_dir.hpp"
#include "weekday_criteria.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// The end of a run shows the results viewer over the run's scenario; the user closes it.
void CloseTheResultsViewer(platform::DialogScript& Script)
{
    Script.AnswerModal([](QWidget& window) {
        auto& v = dynamic_cast<TWWQV_NN_BT_View&>(window);
        EXPECT_EQ(v.windowTitle().toStdString(), "BackTesting Result");
        return platform::mrCancel;
    });
}

// A dialog opened at the mouse cursor near the screen's corner stays inside the screen with its
// buttons (when it fits the screen at all), and fits a 1366 x 768 screen with a frame around it.
void ExpectInsideTheScreen(QWidget& Window, const QPushButton& Ok)
{
    platform::ProcessPendingEvents();
    const std::string title = Window.windowTitle().toStdString();
    EXPECT_LE(Window.width() + 8, 1366) << title;
    EXPECT_LE(Window.height() + 36, 768) << title;
    EXPECT_TRUE(Window.rect().contains(QRect(Ok.mapTo(&Window, QPoint(0, 0)), Ok.size()))) << title;
    const QRect area = Window.screen()->availableGeometry();
    if (Window.width() + 8 <= area.width() && Window.height() + 36 <= area.height())
        EXPECT_TRUE(area.contains(Window.geometry()))
            << title << " " << Window.geometry().x() << "," << Window.geometry().y() << " " << Window.width()
            << "x" << Window.height() << " in " << area.width() << "x" << area.height();
}

// The output of the weekday scenario: a rise of 0.5 %.
TOutputDefinition RiseOutput()
{
    TOutputDefinition up;
    up.OutKind = 0;
    up.CriticalChange = 0.005;
    up.FullName = up.ShortName = "rise";
    return up;
}

// The end of a run shows the results viewer; the run dialog's "Current Best" then is kept in Best.
void KeepCurrentBestAndCloseTheViewer(platform::DialogScript& Script, std::string& Best)
{
    Script.AnswerModal([&Best](QWidget& window) {
        EXPECT_NE(dynamic_cast<TWWQV_NN_BT_View*>(&window), nullptr);
        if (TWWQV_NN_BT_3* d = ActiveBackTestDialog()) Best = d->Memo1->toPlainText().toStdString();
        return platform::mrCancel;
    });
}

// "Current Best" (its first line, the best cell) says what the results count for that cell.
void ExpectCurrentBestAsTheResults(TBack_Testing_Info& Info, const std::string& Best)
{
    const auto firstLine = [](const std::string& Text) { return Text.substr(0, Text.find_first_of("\r\n")); };
    EXPECT_EQ(firstLine(Best), firstLine(Info.BestWorstText(-1)));
    const TBTCell cell = Info.BestCell(0);
    ASSERT_TRUE(cell.Found);
    std::int32_t count = 0;
    Info.ScoreResults(nullptr, count, nullptr);
    const TBT_Score& score = Info.Scores(0, cell.Output, cell.Part, cell.Criterion);
    EXPECT_EQ(score.Right, cell.Right);
    EXPECT_EQ(score.Wrong, cell.Wrong);
    const std::string counts = "(+" + std::to_string(score.Right) + "/-" + std::to_string(score.Wrong) + ")";
    EXPECT_NE(firstLine(Best).find(counts), std::string::npos) << Best << " " << counts;
}

// The window's model: weekday criteria, the one output "rise".
void PrepareWeekdayModel(TWWQV_NN& w)
{
    TTQV_NN_Window& panel = *w.QV_NN_Window1;
    const std::string file = nnendtoend::WeekdayCriteriaFile();
    ASSERT_TRUE(nnendtoend::SaveWeekdayCriteria(file));
    ASSERT_TRUE(panel.Model.ReadCriteria(file));
    ASSERT_TRUE(panel.Model.AddOutput(RiseOutput()));
    panel.RefreshOutputs();
}

// A scenario over the window's model: two "Current Model" definitions, three LBC steps each, with
// pictures; the window's LBC 20 bars before the end.
void FillWeekdayScenario(TForm1& Form, TWWQV_NN& w, TBack_Testing_Info& info)
{
    const TNNPanelModel& model = w.QV_NN_Window1->Model;
    const TOutputDefinition up = RiseOutput();
    info.Name = "weekdays <test>";
    BackTestOptions().ReportName = "my report (1)"; // a new scenario stamps the names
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
        std::make_unique<TStockEventStruct>(Form.Session.FindDynamic->TimeSet, up, model.TimeAxis.Count()));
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
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    Form.ModelLinks().Profile->SetLBC(history.Bar(history.Count() - 20)->Time);
}

} // namespace

TEST(BackTestRunSession, RunsAScenarioOnTheNeuralNetWindow)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::SettingGuard report(BackTestOptions().ReportName);
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click(); // "Calculate"
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        TWWQV_NN& w = *NeuralNetWindows().front();
        TTQV_NN_Window& panel = *w.QV_NN_Window1;
        TNNPanelModel& model = panel.Model;

        PrepareWeekdayModel(w);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        TBack_Testing_Info info;
        FillWeekdayScenario(Form, w, info);
        const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
        const double lbc = Form.ModelLinks().Profile->GetLBC();
        std::vector<double> closes;
        for (int i = 1; i <= history.Count(); ++i)
            closes.push_back(history.Bar(i)->Values[3]);

        const QString mainCaption = Form.windowTitle(),
                      displayName = QGuiApplication::applicationDisplayName();
        platform::DialogScript script;
        CloseTheResultsViewer(script);
        script.AnswerMessage(platform::mrOk, "The best model Current Model is set in your Neural Network!");
        RunBackTestingOn(w, info, false);
        EXPECT_EQ(script.Remaining(), 0u);
        // The captions as they were (no name left to every window's caption), the status bar on the
        // LBC where it stands, and no "Wait: Neural Net is Training..." over the best model now set.
        EXPECT_EQ(Form.windowTitle(), mainCaption);
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), displayName);
        EXPECT_EQ(Form.StatusPanelText(1), LbcStatusText(*Form.ModelLinks().Profile));
        EXPECT_EQ(w.NoResultNotice(), "Click \"Training\" button to train the neural net!");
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

// The step pictures are whole (their last row and column take the chart's white ground) and the
// same bytes whether the run takes one part or eight; the run dialog's "Current Best" at the end
// counts the last step too, as the results do.
TEST(BackTestRunSession, StepPicturesAreWholeAndTheSameOnAnyNumberOfParts)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::SettingGuard report(BackTestOptions().ReportName);
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click(); // "Calculate"
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        TWWQV_NN& w = *NeuralNetWindows().front();
        PrepareWeekdayModel(w);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const std::filesystem::path reports = ProgramPath(ProgramFolder("Reports"));
        std::vector<std::string> pictures[2];
        for (int run = 0; run < 2; ++run) {
            TBack_Testing_Info info;
            FillWeekdayScenario(Form, w, info);
            info.Models.resize(1);
            platform::DialogScript script;
            std::string best;
            KeepCurrentBestAndCloseTheViewer(script, best);
            script.AnswerMessage(platform::mrOk,
                                 "The best model Current Model is set in your Neural Network!");
            SetRandSeed(77);
            RunBackTestingOn(w, info, false, run == 0 ? 1 : 8);
            EXPECT_EQ(script.Remaining(), 0u);
            ExpectCurrentBestAsTheResults(info, best);
            for (int n = 1; n <= 3; ++n)
                pictures[run].push_back(
                    testsupport::ReadBytes(reports / ("myreport1_" + std::to_string(n) + ".jpg")));
        }
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(n + 1);
            ASSERT_FALSE(pictures[0][static_cast<std::size_t>(n)].empty());
            EXPECT_TRUE(pictures[0][static_cast<std::size_t>(n)] == pictures[1][static_cast<std::size_t>(n)]);
            QImage image;
            ASSERT_TRUE(
                image.loadFromData(QByteArray::fromStdString(pictures[0][static_cast<std::size_t>(n)])));
            ASSERT_EQ(image.size(),
                      QSize(BackTestOptions().ImageWidth + 1, BackTestOptions().ImageHeight + 1));
            for (const QPoint p : {QPoint(BackTestOptions().ImageWidth, 0),
                                   QPoint(BackTestOptions().ImageWidth, BackTestOptions().ImageHeight / 2),
                                   QPoint(BackTestOptions().ImageWidth / 2, BackTestOptions().ImageHeight),
                                   QPoint(BackTestOptions().ImageWidth, BackTestOptions().ImageHeight)})
                EXPECT_GT(qGray(image.pixel(p)), 230) << p.x() << "," << p.y();
        }
    });
}

// "Delay" runs one definition at a time and waits after each step; "Skip" in the first definition's
// wait ends it (its step not done) without a question, and the second still runs every step.
TEST(BackTestRunSession, DelayRunsOneDefinitionAtATimeAndSkipEndsTheCurrentOne)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click();
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        TWWQV_NN& w = *NeuralNetWindows().front();
        TNNPanelModel& model = w.QV_NN_Window1->Model;
        const std::string file = nnendtoend::WeekdayCriteriaFile();
        ASSERT_TRUE(nnendtoend::SaveWeekdayCriteria(file));
        ASSERT_TRUE(model.ReadCriteria(file));
        TOutputDefinition up;
        up.OutKind = 0;
        up.CriticalChange = 0.005;
        up.FullName = up.ShortName = "rise";
        ASSERT_TRUE(model.AddOutput(up));
        const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
        Form.ModelLinks().Profile->SetLBC(history.Bar(history.Count() - 20)->Time);

        TBack_Testing_Info info;
        info.Name = "delay";
        for (int hidden : {3, 5}) {
            TBT_Model_Info m;
            m.Name = CurrentModelName;
            m.IntervalKind = 1;
            m.Bars = m.ContinueBars = 60;
            m.TrainLength = m.ContinueLength = 100;
            m.Hidden = hidden;
            info.Models.push_back(m);
        }
        info.Outputs.push_back(std::make_unique<TStockEventStruct>(Form.Session.FindDynamic->TimeSet, up,
                                                                   model.TimeAxis.Count()));
        info.Outputs.back()->FullName = "rise";
        TBT_Test_Info correlation;
        correlation.Kind = btCorrelation;
        correlation.Horizon = 10;
        info.Criteria = {correlation};
        info.IncrementLBCTimes = 2;
        info.IncrementShift = 5;
        info.NormalizeLBC = 0;
        SaveTrainingSettings(info.GeneralOptions);

        // The run dialog as the user sees it: "Delay" 1 at once, "Skip" in the first step's wait.
        std::vector<std::string> seen; // the "Current Model" caption at every change
        std::string historyAtSkip;
        bool skipped = false;
        int ticks = 0; // the dialog's passes of the event loop since the caption last changed
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            TWWQV_NN_BT_3* d = ActiveBackTestDialog();
            if (d == nullptr) return;
            d->SpinEdit2->setValue(1);
            const std::string label = d->Label1->text().toStdString();
            ++ticks;
            if (!label.empty() && (seen.empty() || seen.back() != label)) {
                seen.push_back(label);
                ticks = 0;
            }
            // Still the first definition many passes on: the run waits after its step.
            if (!skipped && ticks >= 25 && label.find("(1/2)") != std::string::npos &&
                d->Label2->text().startsWith("LBC : ")) {
                skipped = true;
                historyAtSkip = d->RichEdit2->toPlainText().toStdString();
                d->BitBtn3->click();
            }
        });
        watch.start();
        platform::DialogScript script; // "Skip" asks nothing
        CloseTheResultsViewer(script);
        script.AnswerMessage(platform::mrOk, "The best model Current Model is set in your Neural Network!");
        RunBackTestingOn(w, info, false);
        watch.stop();
        EXPECT_EQ(script.Remaining(), 0u);

        ASSERT_TRUE(skipped);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_NE(seen[0].find("(1/2)"), std::string::npos);
        EXPECT_NE(seen[1].find("(2/2)"), std::string::npos) << "the second definition only after the first";
        const std::size_t first = historyAtSkip.find("Model : ");
        EXPECT_TRUE(first == std::string::npos ||
                    historyAtSkip.find("Model : ", first + 1) == std::string::npos)
            << "the second definition had not started: " << historyAtSkip;
        for (int s = 0; s <= 2; ++s) {
            EXPECT_EQ(info.Marks(0, 0, 0, s, 0), 0) << s;
            EXPECT_EQ(info.Marks(1, 0, 0, s, 0), 1) << s;
        }
        EXPECT_EQ(ActiveBackTestDialog(), nullptr);
    });
}

// The window's "Back Testing" menu: the best training interval over five windows adopts the selected
// one; message 1412 runs the naive forecast test over a scenario until "Close".
TEST(BackTestRunSession, BestTrainingIntervalAndNaiveForecastTest)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click();
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        TWWQV_NN& w = *NeuralNetWindows().front();
        TNNPanelModel& model = w.QV_NN_Window1->Model;
        const std::string file = nnendtoend::WeekdayCriteriaFile();
        ASSERT_TRUE(nnendtoend::SaveWeekdayCriteria(file));
        ASSERT_TRUE(model.ReadCriteria(file));
        TOutputDefinition up;
        up.OutKind = 0;
        up.CriticalChange = 0.005;
        up.FullName = up.ShortName = "rise";
        ASSERT_TRUE(model.AddOutput(up));
        const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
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
        info.Outputs.push_back(std::make_unique<TStockEventStruct>(Form.Session.FindDynamic->TimeSet, up,
                                                                   model.TimeAxis.Count()));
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

// 'Execute BackTesting Scenario': the chooser lists the scenarios of "Lib", shows "<b>No Info</b>"
// for one without description, blocks OK for missing model files, and runs the chosen one to its end
// (read into the window's scenario, whose "Create Pictures" no editor has set: no report).
TEST(BackTestRunSession, ChooserRunsAScenarioOfLib)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click();
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        TWWQV_NN& w = *NeuralNetWindows().front();
        TTQV_NN_Window& panel = *w.QV_NN_Window1;
        TNNPanelModel& model = panel.Model;
        const std::string hyp = nnendtoend::WeekdayCriteriaFile();
        ASSERT_TRUE(nnendtoend::SaveWeekdayCriteria(hyp));
        ASSERT_TRUE(model.ReadCriteria(hyp));
        TOutputDefinition up;
        up.OutKind = 0;
        up.CriticalChange = 0.005;
        up.FullName = up.ShortName = "rise";
        const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
        Form.ModelLinks().Profile->SetLBC(history.Bar(history.Count() - 20)->Time);

        for (const std::string& name : {std::string(CurrentModelName), std::string("gone.hyp")}) {
            TBack_Testing_Info info;
            TBT_Model_Info m;
            m.Name = name;
            m.IntervalKind = 1;
            m.Bars = m.ContinueBars = 60;
            m.TrainLength = m.ContinueLength = 300;
            m.Hidden = 3;
            info.Models = {m};
            info.Outputs.push_back(std::make_unique<TStockEventStruct>(Form.Session.FindDynamic->TimeSet, up,
                                                                       model.TimeAxis.Count()));
            info.Outputs.back()->FullName = "rise";
            TBT_Test_Info c;
            c.Kind = btCorrelation;
            c.Horizon = 10;
            info.Criteria = {c};
            info.IncrementLBCTimes = 1;
            info.IncrementShift = 5;
            info.NormalizeLBC = 0;
            info.CreatePictures = 1;
            std::string message;
            ASSERT_TRUE(info.SaveToFile(
                ProgramPath(ProgramFolder("Lib") + (name == "gone.hyp" ? "b_gone.bt" : "a_one.bt")).string(),
                false, message))
                << message;
        }

        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& c = dynamic_cast<TWWQV_NN_BT_Open&>(window);
            EXPECT_EQ(c.ListBox1->count(), 2);
            c.ListBox1->setCurrentRow(-1);
            c.Timer1Timer();
            EXPECT_FALSE(c.BitBtn1->isEnabled()) << "no selection";
            c.ListBox1->setCurrentRow(1);
            c.Timer1Timer();
            EXPECT_EQ(c.Panel3->text(), "Error! Can not find files: gone.hyp;!");
            EXPECT_FALSE(c.BitBtn1->isEnabled()) << "missing model files";
            c.ListBox1->setCurrentRow(0);
            c.Timer1Timer();
            EXPECT_TRUE(c.BitBtn1->isEnabled());
            EXPECT_TRUE(c.WebBrowser1->toHtml().contains("No Info"));
            c.BitBtn1->click();
            return c.ModalResult();
        });
        CloseTheResultsViewer(script);
        script.AnswerMessage(platform::mrOk, "The best model Current Model is set in your Neural Network!");
        QAction* item = w.BackTestingMenu->menu()->findChild<QAction*>("ExecuteBackTestingScenario1");
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
        // The run ended with its best model applied: the scenario's output is the window's.
        ASSERT_EQ(model.Outputs.size(), 1u);
        EXPECT_EQ(model.Outputs[0]->FullName, "rise");
        EXPECT_EQ(ActiveBackTestDialog(), nullptr);
    });
}

// 'Create/Edit BackTesting Scenario': one output (the outputs master), one "Current Model"
// definition ("Add Input") and one criterion ("Add Backtesting Criteria") made in the editor, S 1,
// saved into "Lib"; the chooser opens it again into the window's scenario, which keeps the editor's
// "Create Pictures", and runs it to its end with its report.
TEST(BackTestRunSession, EditorMakesAScenarioTheChooserRuns)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::SettingGuard zigzag(ZigzagSettings);
    testsupport::SettingGuard report(BackTestOptions().ReportName);
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click();
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        TWWQV_NN& w = *NeuralNetWindows().front();
        TNNPanelModel& model = w.QV_NN_Window1->Model;
        const std::string hyp = nnendtoend::WeekdayCriteriaFile();
        ASSERT_TRUE(nnendtoend::SaveWeekdayCriteria(hyp));
        ASSERT_TRUE(model.ReadCriteria(hyp));
        const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
        Form.ModelLinks().Profile->SetLBC(history.Bar(history.Count() - 20)->Time);
        const std::string saved = ProgramPath(ProgramFolder("Lib") + "made.bt").string();

        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& e = dynamic_cast<TWWQV_NN_BT&>(window);
            EXPECT_EQ(e.Info.ModelCount(), 0);
            e.SpeedButton1->click(); // "Add Output"
            e.SpeedButton4->click(); // "Add Inputs"
            e.SpeedButton7->click(); // "Add Criteria"
            EXPECT_EQ(e.Info.OutputCount(), 1);
            EXPECT_EQ(e.Info.ModelCount(), 1);
            EXPECT_EQ(e.Info.CriteriaCount(), 1);
            e.ComboBox1->setCurrentIndex(0);
            e.SpinEdit1->setValue(1);
            e.SpinEdit2->setValue(5);
            e.Edit1->setText(QStringLiteral("made"));
            e.CheckBox2->click(); // "Create Pictures" (not a key of the file)
            EXPECT_EQ(e.Info.CreatePictures, 1);
            e.BitBtn9->click(); // "Calculate!": the naive forecast test over this scenario
            e.Timer1Timer();
            EXPECT_EQ(e.Panel17->text(), "1");
            EXPECT_TRUE(e.BitBtn4->isEnabled());
            e.BitBtn4->click(); // "Save"
            EXPECT_FALSE(e.Changed);
            e.BitBtn2->click(); // "Close"
            return e.ModalResult();
        });
        script.AnswerModal([](QWidget& window) {
            auto& o = dynamic_cast<TDSS_50Add_New&>(window);
            ExpectInsideTheScreen(o, *o.BitBtn2);
            o.Pages->setCurrentIndex(TurningPointsPage);
            o.SpeedButton1->setChecked(true);
            o.BitBtn6->click();
            o.BitBtn2->click();
            return o.ModalResult();
        });
        script.AnswerModal([](QWidget& window) {
            auto& z = dynamic_cast<TII_I3&>(window);
            z.ComboBox2->setCurrentIndex(1);
            z.ScrollBar1->setValue(64);
            z.BitBtn1->click();
            return z.ModalResult();
        });
        script.AnswerModal([](QWidget& window) {
            auto& a = dynamic_cast<TWWQV_NN_BT_1&>(window);
            ExpectInsideTheScreen(a, *a.BitBtn1);
            EXPECT_EQ(a.CheckListBox1->item(0)->text(), "Current Model");
            a.CheckListBox1->item(0)->setCheckState(Qt::Checked);
            a.Edit1->setText(QStringLiteral("60"));
            a.SpinEdit2->setValue(300);
            a.SpinEdit4->setValue(3);
            a.Timer1Timer();
            EXPECT_EQ(a.Panel3->text(), "1 models choosen");
            a.BitBtn1->click();
            return a.ModalResult();
        });
        script.AnswerModal([](QWidget& window) {
            auto& c = dynamic_cast<TWWQV_NN_BT_2&>(window);
            ExpectInsideTheScreen(c, *c.BitBtn1);
            c.ComboBox1->setCurrentIndex(7);
            EXPECT_TRUE(c.TradesPanel->isVisibleTo(&c));
            EXPECT_FALSE(c.Panel1->isVisibleTo(&c));
            c.ComboBox1->setCurrentIndex(btCoincidenceClose);
            c.Edit1->setText(QStringLiteral("10"));
            c.BitBtn1->click();
            return c.ModalResult();
        });
        script.AnswerModal([](QWidget& window) {
            auto& d = dynamic_cast<TWNaive_Index&>(window);
            d.BitBtn2->click(); // "Close"
            return d.ModalResult();
        });
        script.AnswerFile(platform::DialogKind::SaveFile, saved);
        // The editor opens its dialogs at the mouse cursor: here near the screen's lower right corner.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCursor::setPos(screen.right() - 20, screen.bottom() - 20);
        w.BackTestingMenu->menu()->findChild<QAction*>("CreateEditBackTestingScenario1")->trigger();
        ASSERT_TRUE(std::filesystem::exists(saved));

        script.AnswerModal([](QWidget& window) {
            auto& c = dynamic_cast<TWWQV_NN_BT_Open&>(window);
            c.SelectByName("MADE.BT");
            EXPECT_EQ(c.ChosenFile().substr(c.ChosenFile().size() - 7), "made.bt");
            c.Timer1Timer();
            c.BitBtn1->click();
            return c.ModalResult();
        });
        CloseTheResultsViewer(script);
        script.AnswerMessage(platform::mrOk, "is set in your Neural Network!");
        w.BackTestingMenu->menu()->findChild<QAction*>("ExecuteBackTestingScenario1")->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
        ASSERT_EQ(model.Outputs.size(), 1u);
        EXPECT_EQ(ActiveBackTestDialog(), nullptr);
        const std::filesystem::path reports = ProgramPath(ProgramFolder("Reports"));
        // (The scenario read stamped the report name anew.)
        const std::string base = BackTestReportBaseName(BackTestOptions().ReportName);
        const std::string page = testsupport::ReadBytes(reports / base);
        const std::string second = BackTestPictureName(base, 2);
        EXPECT_NE(page.find("src=\"" + second + "\""), std::string::npos)
            << "the chooser's run wrote its report";
        EXPECT_TRUE(std::filesystem::exists(reports / second));

        // The main window's command opens a new "Neural Net" window with the editor.
        script.AnswerModal([](QWidget& window) {
            auto& e = dynamic_cast<TWWQV_NN_BT&>(window);
            e.BitBtn2->click();
            return e.ModalResult();
        });
        const std::size_t open = NeuralNetWindows().size();
        ASSERT_TRUE(Form.RunCommand("CreateBackTestingSceanario1Click"));
        EXPECT_EQ(NeuralNetWindows().size(), open + 1);
        EXPECT_EQ(script.Remaining(), 0u);
    });
}
