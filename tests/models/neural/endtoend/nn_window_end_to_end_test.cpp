// The "Neural Net" window in a whole program run, offscreen: a daily history, "Calculate"; the
// solutions page's "NN" opens "1  Neural Net"; the outputs master defines one output (tops of 2 % swings),
// "Read NN Criteria" reads a criteria file of "Lib", "Train % Steps" 2 trains 2000 steps and "Main Window"
// puts the projection onto the main chart right of the LBC in the window's colour. A network job
// (message 1402) opens "2  Neural Net" and trains it; "Set LBC manually" moves the LBC.
#include "app/lbc/predictor_profile.hpp"
#include "app/nntarget/nn_target.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "core/text/file_names.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "models/astromodels/ui/ptolemy/ptolemy_window.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/ui/lbcdialog/lbc_dialog.hpp"
#include "models/neural/ui/outputsmaster/outputs_master_window.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/readnet/read_net_dialog.hpp"
#include "models/neural/ui/savenet/save_net_dialog.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "net_state.hpp"
#include "platform/canvas/canvas.hpp"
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
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Pixels of Colour in the main chart's price area right of the moment T.
int PixelsRightOf(TForm1& Form, platform::TColor Colour, double T)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    {
        platform::Canvas canvas(&image);
        Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    }
    const TRect r = Form.Session.ChartRect;
    const TViewedInterval& view = *Form.ModelLinks().View;
    const int x0 = ValueToPixel(r.Left, r.Right, view.ViewTMin, view.ViewTMax, T);
    int count = 0;
    for (int px = std::max(x0 + 1, r.Left); px < r.Right; ++px)
        for (int py = r.Top; py < r.Bottom; ++py) {
            const QRgb c = image.pixel(px, py);
            count += platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) == Colour;
        }
    return count;
}

} // namespace

TEST(NeuralNetWindowSession, TrainsAndProjectsBeyondTheLBC)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder; // the models it saves are its own
    testsupport::SettingGuard zigzag(ZigzagSettings);
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click(); // "Calculate"
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        ASSERT_EQ(NeuralNetWindows().size(), 1u);
        TWWQV_NN& w = *NeuralNetWindows().front();
        EXPECT_EQ(w.windowTitle(), "1  Neural Net");
        TTQV_NN_Window& panel = *w.QV_NN_Window1;
        TNNPanelModel& model = panel.Model;
        EXPECT_GT(model.TimeAxis.Count(), Form.Session.FindDynamic->TimeSet.Count())
            << "the horizon follows the bars";

        // "NN Outputs Master": one output, the tops of 2 % swings.
        {
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& o = dynamic_cast<TDSS_50Add_New&>(window);
                o.Pages->setCurrentIndex(TurningPointsPage);
                o.SpeedButton1->setChecked(true);
                o.BitBtn6->click();
                o.BitBtn2->click();
                return o.ModalResult();
            });
            script.AnswerModal([](QWidget& window) {
                auto& z = dynamic_cast<TII_I3&>(window);
                z.ComboBox2->setCurrentIndex(1);
                z.ScrollBar1->setValue(64); // 2 % swings
                z.BitBtn1->click();
                return z.ModalResult();
            });
            panel.Timer1Timer();
            panel.SpeedButton3->click();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        ASSERT_EQ(model.Outputs.size(), 1u);
        EXPECT_EQ(model.Outputs[0]->NNLineColor, static_cast<std::int32_t>(w.LineColor));

        // "Read NN Criteria": the weekdays of a criteria file in "Lib".
        const std::string file = nnendtoend::WeekdayCriteriaFile();
        ASSERT_TRUE(nnendtoend::SaveWeekdayCriteria(file));
        {
            platform::DialogScript script;
            script.AnswerFile(platform::DialogKind::OpenFile, file);
            panel.Timer1Timer();
            panel.SpeedButton15->click();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        EXPECT_EQ(model.InputEvents.Count(), 5);
        ASSERT_TRUE(model.Net);
        EXPECT_EQ(model.Net->InputCount(), 5);

        // "Train % Steps" 2, "Training".
        panel.ComboBoxStop->setCurrentIndex(0);
        panel.LongEditMask1->SetValue(2);
        panel.Timer1Timer();
        ASSERT_TRUE(panel.SpeedButton1->isEnabled());
        panel.SpeedButton1->click();
        EXPECT_TRUE(model.EventsCalculated);
        EXPECT_EQ(model.TotalSteps, 2000);
        EXPECT_EQ(model.EffectiveInputs, 5) << "every weekday occurs before the LBC";
        panel.Timer1Timer();
        EXPECT_EQ(panel.Panel17->text(), "5(5)->32->1");

        // "Main Window": the projection right of the LBC in the window's colour.
        panel.Timer1Timer();
        panel.BitBtn1->click();
        ASSERT_EQ(model.NNLine[0].Count(), model.TimeAxis.Count());
        w.ServePanel->SeparateButton->setChecked(false);
        const double lbc = Form.ModelLinks().Profile->GetLBC();
        const int with = PixelsRightOf(Form, w.LineColor, lbc);
        w.ServePanel->ShowBox->setChecked(false);
        const int without = PixelsRightOf(Form, w.LineColor, lbc);
        EXPECT_GT(with - without, 20) << with << " " << without;
        w.ServePanel->ShowBox->setChecked(true);

        // The panel's own chart: the NN line in the output's colour inside the price area (below
        // the legend); "Show  NN Model" off leaves only the legend.
        ASSERT_GT(model.RangeNNLine[0].Count(), 0);
        const auto chartInk = [&] {
            QImage chart(600, 300, QImage::Format_RGB32);
            {
                platform::Canvas canvas(&chart);
                panel.DrawChart(canvas, TRect{0, 0, 600, 300}, true);
            }
            const platform::TColor colour = static_cast<platform::TColor>(model.Outputs[0]->NNLineColor);
            int n = 0;
            for (int py = 20; py < panel.PriceArea.Bottom; ++py)
                for (int px = 0; px < 600; ++px) {
                    const QRgb c = chart.pixel(px, py);
                    n += platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) == colour;
                }
            return n;
        };
        const int lineInk = chartInk();
        EXPECT_EQ(panel.PriceArea.Bottom, Form.Session.FindDynamic->TimeSet.ShownSlots.test(4) ? 150 : 225);
        panel.CheckBox_Show_NN->setChecked(false);
        const int noLineInk = chartInk();
        panel.CheckBox_Show_NN->setChecked(true);
        EXPECT_GT(lineInk - noLineInk, 20) << lineInk << " " << noLineInk;

        // The upper plot: a drag right to left sets the displayed range, a short one is a click
        // that moves the level mark and keeps the range.
        {
            const int G = GlobalBarCount;
            panel.PlotMouseUp(false, 800, 200, 1000, false);
            EXPECT_EQ(model.ViewFirst, static_cast<int>(std::lround(1 + 200.0 * (G - 1) / 1000)));
            EXPECT_EQ(model.ViewLast, static_cast<int>(std::lround(1 + 800.0 * (G - 1) / 1000)));
            EXPECT_GT(model.RangeNNLine[0].Count(), 0);
            const int first = model.ViewFirst, last = model.ViewLast;
            LevelMark.Value = 1e10;
            panel.PlotMouseUp(true, 500, 501, 1000, false);
            EXPECT_NE(LevelMark.Value, 1e10);
            EXPECT_EQ(model.ViewFirst, first);
            EXPECT_EQ(model.ViewLast, last);
            // The read-out: before the LBC training in blue, past the last bar forecasting in magenta.
            platform::TColor tag = 0;
            const std::string training = panel.PlotMouseMove(false, 1, 1000, tag);
            EXPECT_EQ(training.substr(training.size() - 10), "  Training");
            EXPECT_EQ(tag, 0xFF0000u);
            const std::string forecasting = panel.PlotMouseMove(false, 999, 1000, tag);
            EXPECT_EQ(forecasting.substr(forecasting.size() - 12), " Forecasting");
            EXPECT_EQ(tag, 0xFF00FFu);
            EXPECT_NE(ChartCursorMoment, 1e10);
        }

        // "Save Neural Net" asks for a name and the description, then writes the three files.
        const std::string saved = ProgramPath(ProgramFolder("QV_Neural_Net") + "weekdays.nn1").string();
        {
            platform::DialogScript script;
            script.AnswerFile(platform::DialogKind::SaveFile, saved);
            script.AnswerModal([](QWidget& window) {
                auto& d = dynamic_cast<TWWQV_NN_Write&>(window);
                d.EditAuthor->setText(QStringLiteral("Session"));
                d.BitBtn1->click();
                return d.ModalResult();
            });
            panel.Timer1Timer();
            panel.SpeedButton12->click();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        EXPECT_EQ(model.ModelFileName, saved);
        for (const char* ext : {".nn1", ".nn2", ".nn3"})
            EXPECT_TRUE(std::filesystem::exists(ChangeFileExt(saved, ext))) << ext;

        // A network job: "2  Neural Net", trained.
        TNNRequest request;
        request.ShowNN = 1;
        request.ShowBB = 1;
        request.RegimeKind = 0;
        std::int32_t wp = 0;
        std::intptr_t lp = 0;
        PackNNRequest(request, wp, lp);
        NNRequestFields = {6.0, 8, "job"};
        Form.Perform(platform::WM_NN_FOR_TARGET, wp, lp);
        platform::ProcessPendingEvents();
        ASSERT_EQ(NeuralNetWindows().size(), 2u);
        TWWQV_NN& job = *NeuralNetWindows().back();
        EXPECT_TRUE(job.Trained());
        EXPECT_EQ(job.QV_NN_Window1->Model.Outputs.size(), 1u);
        EXPECT_EQ(job.QV_NN_Window1->Model.Outputs[0]->NNLineColor, static_cast<std::int32_t>(job.LineColor));
        EXPECT_EQ(job.QV_NN_Window1->Model.NNLine[0].Count(), job.QV_NN_Window1->Model.TimeAxis.Count());

        // "Open Existing Neural Net" in the job's window: the saved model, listed and read back.
        {
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& r = dynamic_cast<TWWQV_NN_Read&>(window);
                EXPECT_EQ(r.StringGrid1->rowCount(), 2);
                r.StringGrid1->setCurrentCell(1, 1);
                r.Timer1Timer();
                r.BitBtn2->click();
                return r.ModalResult();
            });
            job.QV_NN_Window1->Timer1Timer();
            job.QV_NN_Window1->SpeedButton10->click();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        TNNPanelModel& loaded = job.QV_NN_Window1->Model;
        EXPECT_EQ(ChangeFileExt(loaded.ModelFileName, ".nn1"), ChangeFileExt(saved, ".nn1"));
        EXPECT_EQ(loaded.Net->Description.Author.Str(), "Session");
        // The net comes back as it was saved: weights, steps, inputs and both lines (it is not
        // trained on the way).
        const std::map<std::string, std::string> trained = nnendtoend::NetState(model);
        EXPECT_EQ(nnendtoend::NetState(loaded), trained);
        EXPECT_EQ(job.QV_NN_Window1->Panel11->text(), "2000");
        // A set written before the training state was kept beside the net counts as 3000 steps, and
        // its inputs are seen over the training bars: the same lines.
        {
            TSpecIniFile nn1(ChangeFileExt(saved, ".nn1"));
            nn1.EraseSection("NN_TRAINING");
            nn1.UpdateFile();
            ASSERT_TRUE(job.QV_NN_Window1->OpenModelFiles(ChangeFileExt(saved, ".nn1"),
                                                          ChangeFileExt(saved, ".nn2"),
                                                          ChangeFileExt(saved, ".nn3"), false, saved));
            std::map<std::string, std::string> older = trained;
            older["steps"] = "3000";
            EXPECT_EQ(nnendtoend::NetState(loaded), older);
        }

        // The worksheet kind: a record triple per window in creation order; a triple opens a window
        // with that model.
        const WorksheetModelKind* sheet = FindWorksheetModelKind("NN_TERMS_NN1_");
        ASSERT_NE(sheet, nullptr);
        const std::vector<WorksheetWindowWriter> writers = sheet->Windows();
        ASSERT_EQ(writers.size(), 2u);
        const std::filesystem::path temp = testsupport::FreshFolder("nn_worksheet");
        const WorksheetFiles files = {(temp / "a.nn1").string(), (temp / "b.nn2").string(),
                                      (temp / "c.nn3").string()};
        writers[0](files);
        {
            TTrainingRegime regime;
            std::string error;
            const auto stored = TNeuroNet::LoadFromFile(files[2], regime, error);
            ASSERT_TRUE(stored) << error;
            EXPECT_EQ(stored->Link(3, 0, 2).Weight, model.Net->Link(3, 0, 2).Weight) << "bit for bit";
        }
        WorksheetOpening opening;
        sheet->Open(files, opening);
        ASSERT_EQ(NeuralNetWindows().size(), 3u);
        TNNPanelModel& reopened = NeuralNetWindows().back()->QV_NN_Window1->Model;
        EXPECT_EQ(nnendtoend::NetState(reopened), trained);

        // "Set LBC manually": the LBC at bar 100, its date in status panel 1.
        {
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& d = dynamic_cast<TWW_TestVerify1&>(window);
                d.ListBox1->setCurrentRow(99);
                d.BitBtn1->click();
                return d.ModalResult();
            });
            ASSERT_TRUE(Form.RunCommand("SpeedButtonLBCManuallyClick"));
            EXPECT_EQ(script.Remaining(), 0u);
        }
        EXPECT_EQ(Form.ModelLinks().Profile->GetLBC(), Form.Session.FindDynamic->TimeSet.Bar(100)->Time);
        EXPECT_EQ(Form.StatusPanelText(1).substr(0, 5), "LBC: ");
    });
}

// In the running program every command of the model library has its dialog: "Add Aspects Model"
// opens the aspects model window, whose events join the inputs with the plain numeric one.
TEST(NeuralNetWindowSession, TheModelLibraryReachesTheProgramsDialogs)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder folder;
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click();
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        TTQV_NN_Window& panel = *NeuralNetWindows().front()->QV_NN_Window1;
        auto* menu = panel.findChild<QMenu*>(QStringLiteral("PopupMenu3"));
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        for (QAction* a : menu->findChildren<QAction*>())
            if (!a->objectName().isEmpty()) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& d = dynamic_cast<TDD_Ptolemy&>(window);
            d.BitBtn2->click(); // OK
            return d.ModalResult();
        });
        panel.Timer1Timer();
        panel.findChild<QAction*>(QStringLiteral("PtolemyAspectsModel1"))->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(panel.Model.InputEvents.Count(), 361) << "the aspects and the plain numeric event";
        EXPECT_TRUE(panel.Model.ModelFileName.empty());
    });
}
