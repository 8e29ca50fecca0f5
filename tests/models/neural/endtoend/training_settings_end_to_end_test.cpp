// The network road through the training settings in a whole program run, offscreen: the inputs
// master opens a committed criteria file (weekdays and two wavelet periods) and adds the natural
// cycles; the outputs master defines a "Price Indices" output; "Learning Rate" sets 0.1, the intervals
// dialog the verifying share and "Training Regime" all bars; 2000 steps of training take the results
// panel over the main chart, whose "Shift right" then moves the panel's range and leaves the chart's
// view; the wavelet periods make the nonlinear spectrum; "Save Neural Net" writes the model, "Read
// Neural Net" lists it, and the net read back has the same spectrum.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/mainwindow/status_bar.hpp"
#include "app/ui/registry/main_window_services.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/file_names.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/definition/event_def.hpp"
#include "events/models/ev_list.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/ui/generators/natural_cycles_dialog.hpp"
#include "models/neural/ui/inputsmaster/inputs_master_window.hpp"
#include "models/neural/ui/nonlinspectrum/nonlin_spectrum_window.hpp"
#include "models/neural/ui/outputsmaster/outputs_master_window.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/readnet/read_net_dialog.hpp"
#include "models/neural/ui/resultspanel/results_panel.hpp"
#include "models/neural/ui/savenet/save_net_dialog.hpp"
#include "models/neural/ui/training/distr_learn_window.hpp"
#include "models/neural/ui/training/learning_rate_dialog.hpp"
#include "models/neural/ui/training/test_verify_dialog.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/printing.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/setting_guard.hpp"
#include "support/source_dir.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Gives the RMS of each spectrum entry, in the order of the entries. It runs on the trained net
// and again on the net read back, so the two results can be compared as plain vectors.
std::vector<double> SpectrumRMS(const TEvList& Inputs, TNeuroNet& Net)
{
    std::vector<double> rms;
    // The loop binds to a data member of the call's result, so a result returned by value lives
    // until the loop ends. With an accessor function in place of the member, that lifetime would
    // no longer be certain.
    for (const auto& info : FillNonLinearSpectrum(Inputs, Net).Infos)
        rms.push_back(info->RMS);
    return rms;
}

} // namespace

TEST(NeuralNetTrainingSettingsSession, TheNetworkRoadThroughTheSettingsWindowsAndTheResultsPanel)
{
    // A true result ends the body here, so the guards, the folder and the program session below
    // are set up only in a process where the call gives false.
    if (testsupport::RunInOwnProcess()) return;
    // The guards and the folder stand outside the lambda, so they outlive the whole program run.
    // They cover the two global settings that the steps below write: the learning rate and the
    // verifying share.
    testsupport::SettingGuard<double> rate(NeuralSettings().LearningRate);
    testsupport::SettingGuard<std::int32_t> verifying(VerifyingPercent);
    testsupport::OwnProgramFolder folder; // the models it saves are its own
    // A failed ASSERT returns from this lambda only. The dialog answers nested in it return an
    // int, where the bare return of ASSERT would not compile, so they use EXPECT.
    testsupport::RunProgramWith([](TForm1& Form) {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click(); // "Calculate"
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        // The window, its panel and the model are held by reference up to the last check, so this
        // network window has to stay open throughout.
        TWWQV_NN& w = *NeuralNetWindows().front();
        TTQV_NN_Window& panel = *w.QV_NN_Window1;
        TNNPanelModel& model = panel.Model;

        // "NN Criteria Master": the committed file, then the natural cycles.
        {
            // Answers are queued before the click that opens the dialogs, because that click does
            // not return until the dialogs are closed. The script has to live until then, hence
            // the block around each step.
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& m = dynamic_cast<TTQV_NN_Inputs&>(window);
                // This click asks for the file and the SpeedButton14 click opens the cycles
                // dialog, so both later answers are used up while this handler is still running.
                // The outer window's answer therefore has to be queued ahead of the cycles
                // dialog's.
                m.SpeedButton1->click();
                EXPECT_EQ(m.Inputs.Count(), 12) << "eleven and the plain numeric event";
                m.SpeedButton14->click();
                m.BitBtn1->click();
                // The button click sets the modal result; the handler hands it on as the outcome
                // of the dialog, so it has to be read after the click.
                return m.ModalResult();
            });
            script.AnswerFile(platform::DialogKind::OpenFile,
                              std::string(QUORVANE_SOURCE_DIR) +
                                  "/tests/models/neural/endtoend/data/weekdays_waves.HYP");
            script.AnswerModal([](QWidget& window) {
                auto& d = dynamic_cast<TQV_NN_Inputs_Sesonal&>(window);
                d.ButtonOk->click();
                return d.ModalResult();
            });
            // Qt's click() does nothing on a disabled button. No event loop runs between these
            // steps, so the panel's timer handler is called by hand before the button is used.
            panel.Timer1Timer();
            panel.SpeedButton7->click();
            // Zero remaining answers proves that the window, the file choice and the nested dialog
            // all really came up; a dialog that never opened would leave its answer behind.
            EXPECT_EQ(script.Remaining(), 0u);
        }
        // Checks the model and not the dialog, so the list must have reached the panel. The bound
        // leaves open how many natural cycles are added.
        ASSERT_GT(model.InputEvents.Count(), 11);
        int wavelets = 0;
        for (int i = 0; i < model.InputEvents.Count(); ++i)
            wavelets += model.InputEvents.Item(i).Event._T == EventKind::Wavelet;
        EXPECT_EQ(wavelets, 6) << "two periods at three phases";

        // "NN Outputs Master": an output of its "Price Indices" page.
        {
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& o = dynamic_cast<TDSS_50Add_New&>(window);
                EXPECT_EQ(o.Pages->tabText(o.Pages->currentIndex()), "Price Indices");
                o.BitBtn6->click();
                o.BitBtn2->click();
                return o.ModalResult();
            });
            panel.Timer1Timer();
            panel.SpeedButton3->click();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        ASSERT_EQ(model.Outputs.size(), 1u);
        // The net is dereferenced from here on, so a missing one has to stop the run at this
        // point.
        ASSERT_TRUE(model.Net);
        // Each input event feeds one input of the net, so the net has to match the list chosen in
        // the step before.
        EXPECT_EQ(model.Net->InputCount(), model.InputEvents.Count());

        // "Learning Rate": "Regular".
        {
            // Starting from a different rate makes sure that the 0.1 found afterwards comes from
            // the dialog and was not there already.
            NeuralSettings().LearningRate = 0.05;
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& l = dynamic_cast<TWWQV_NN_Opt_LR&>(window);
                l.SpeedButton2->click();
                EXPECT_EQ(l.Label1->text(), "Learning Rate=0.100");
                l.BitBtn1->click();
                return l.ModalResult();
            });
            EXPECT_TRUE(ExecuteLearningRateDialog());
        }
        EXPECT_NEAR(NeuralSettings().LearningRate, 0.1, 1e-12);

        // The intervals: 60 % of the span after the LBC verifies.
        TPredictorProfile& profile = *Form.ModelLinks().Profile;
        // Kept to show that accepting the intervals dialog changes only the share. The comparison
        // below is exact because the value should not be touched at all, not even recomputed.
        const double lbc = profile.GetLBC();
        {
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& d = dynamic_cast<TWW_TestVerify&>(window);
                d.SpinEdit1->setValue(60);
                // Nothing processes events between setting the spin box and pressing the button,
                // so the dialog's timer handler is run by hand in between.
                d.Timer1Timer();
                d.BitBtn1->click();
                return d.ModalResult();
            });
            EXPECT_TRUE(ExecuteTestVerifyDialog(-1, -1, &profile));
        }
        EXPECT_EQ(VerifyingPercent, 60);
        EXPECT_EQ(profile.GetLBC(), lbc);

        // "Training Regime": all price bars.
        {
            // The dialog is built directly here, so its three links are set by hand before Edit.
            // It borrows them: the session keeps the FindDynamic object, and the dialog is gone at
            // the end of the block, before its parent window.
            TMM_NN_DistrLearn regime(&w);
            regime.FindDynamic = Form.Session.FindDynamic.get();
            regime.Profile = &profile;
            regime.TimeAxis = &model.TimeAxis;
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& r = dynamic_cast<TMM_NN_DistrLearn&>(window);
                r.ComboBox1->setCurrentIndex(0);
                r.BitBtn1->click();
                return r.ModalResult();
            });
            EXPECT_TRUE(regime.Edit(model.Regime));
        }
        EXPECT_EQ(model.Regime.Kind, 0);

        // 2000 steps; training takes the results panel over the main chart.
        panel.ComboBoxStop->setCurrentIndex(0);
        // With the first stop choice selected, the value counts thousands of steps: 2 gives the
        // 2000 checked below.
        panel.LongEditMask1->SetValue(2);
        panel.Timer1Timer();
        ASSERT_TRUE(panel.SpeedButton1->isEnabled());
        // Training runs to its end inside this click, which is why the step count can be read on
        // the next line.
        panel.SpeedButton1->click();
        EXPECT_EQ(model.TotalSteps, 2000);
        TQV_NN_InfoWindow* results = NeuralNetResultsPanel();
        ASSERT_NE(results, nullptr);
        // Both widgets share a parent, so their geometries are in the same coordinates and can be
        // compared directly.
        EXPECT_EQ(results->parentWidget(), Form.PaintBoxM->parentWidget());
        EXPECT_EQ(results->geometry(), Form.PaintBoxM->geometry()) << "over the chart, the tools stay free";
        EXPECT_TRUE(results->isVisible());
        EXPECT_TRUE(panel.SpeedButton9->isChecked());
        EXPECT_TRUE(panel.SpeedButton9->isEnabled()) << "enabled again after training";

        // The main window's "Shift right" moves the panel's range, not the chart's view.
        const TViewedInterval before = *Form.ModelLinks().View;
        const int first = model.ViewFirst, last = model.ViewLast;
        // A range that already ends at the last bar would have no room to move right, and the
        // checks after the shift would mean nothing.
        ASSERT_LT(last, GlobalBarCount);
        ASSERT_TRUE(Form.RunCommand("SpeedButton10Click"));
        EXPECT_GT(model.ViewFirst, first);
        EXPECT_GT(model.ViewLast, last);
        // Compared with a copy taken before the command; a kept pointer would show the current
        // values on both sides.
        EXPECT_EQ(Form.ModelLinks().View->ViewTMin, before.ViewTMin);
        EXPECT_EQ(Form.ModelLinks().View->ViewTMax, before.ViewTMax);

        // The plots' mouse: the read-out with its zone colour in the main status bar, a drag over
        // the upper plot drawn as a rectangle and taken as the range, "Set LBC" of the plots' menu.
        QWidget* upper = results->PaintBox1;
        const int width = upper->width();
        // The second argument is 0 for a press, 1 for a move and 2 for a release; true in the
        // third marks the press that opens the menu. The last pixel column lies in the forecasting
        // zone, column 1 in the training zone.
        w.PlotMouse(false, 1, false, width - 1, 10);
        EXPECT_TRUE(QString::fromStdString(Form.StatusPanelText(0)).endsWith(QStringLiteral(" Forecasting")));
        EXPECT_EQ(Form.StatusBar1->Tag, 0xFF00FF);
        w.PlotMouse(false, 1, false, 1, 10);
        EXPECT_EQ(Form.StatusBar1->Tag, 0xFF0000) << "training";
        // The drag runs from right to left on purpose: the rectangle's left edge must follow the
        // moving end, and the range must still come out with the smaller bar first.
        w.PlotMouse(false, 0, false, width * 3 / 4, 10);
        w.PlotMouse(false, 1, false, width / 4, 20);
        EXPECT_EQ(results->DragBox, 0);
        EXPECT_EQ(results->DragRect.Left, width / 4);
        w.PlotMouse(false, 2, false, width / 4, 20);
        // DragBox is 0 while the upper plot is being dragged over and -1 when no drag is active.
        EXPECT_EQ(results->DragBox, -1);
        const int G = GlobalBarCount;
        // Pixels map linearly to bars, x = 0 to bar 1 and x = width to bar G. With a width of 400
        // and 261 bars, x = 100 gives 1 + 100 * 260 / 400 = 66 and x = 300 gives 196.
        EXPECT_EQ(model.ViewFirst, static_cast<int>(std::lround(1 + (width / 4) * double(G - 1) / width)));
        EXPECT_EQ(model.ViewLast, static_cast<int>(std::lround(1 + (width * 3 / 4) * double(G - 1) / width)));
        w.PlotMouse(false, 0, true, width / 2, 10);
        EXPECT_TRUE(w.HideInfoPanel1->isEnabled());
        // The press returns with the menu still open, so it is closed here and the action is
        // triggered directly. The action carries no position; it has to use the x remembered from
        // the press.
        w.PopupMenu_NN_Panel->close();
        w.MenuSetLBC->trigger();
        const double t1 = Form.Session.FindDynamic->TOfIndex(1), t2 = Form.Session.FindDynamic->TOfIndex(G);
        // The LBC is interpolated in time between the first and last bar, not by bar number. width
        // / 2 stays in brackets because the pressed x was an integer: a width of 401 gives 200 /
        // 401, not one half.
        EXPECT_NEAR(profile.GetLBC(), t1 + (t2 - t1) * (width / 2) / width, 1e-9) << "the pressed x";

        // "Main Screen as picture" takes the owner's chart in the size of the lower plot.
        {
            QWidget* source = nullptr;
            MainWindowServiceHooks::Painter paint;
            ASSERT_TRUE(MainWindowServices().ResultsPanelPicture(source, paint));
            EXPECT_EQ(source, results->PaintBox2);
            QImage picture(300, 200, QImage::Format_RGB32);
            picture.fill(Qt::black);
            {
                // The inner block destroys the canvas before the pixels are read, so its drawing
                // on the image is finished by then.
                platform::Canvas canvas(&picture);
                paint(canvas, TRect{0, 0, 300, 200});
            }
            EXPECT_NE(picture.pixelColor(150, 100), QColor(Qt::black)) << "painted";
        }
        // The main window's "Pic" takes that chart to the clipboard (the same picture the panel
        // draws) and to the printer (a PDF here).
        {
            const auto answer = [](int Destination) {
                // Destination is captured by value because the handler runs after this call has
                // returned. 1 selects RadioButton2, used for the clipboard, and 2 selects
                // RadioButton3, used for the printer.
                return [Destination](QWidget& w) {
                    auto& d = dynamic_cast<TDD_Picture&>(w);
                    (Destination == 1 ? d.RadioButton2 : d.RadioButton3)->setChecked(true);
                    // The picture is compared with a direct DrawChart call that is given no header
                    // text, so the header is emptied.
                    d.HeaderEdit->clear();
                    return int(platform::mrOk);
                };
            };
            platform::DialogScript script;
            script.AnswerModal(answer(1));
            ASSERT_TRUE(Form.RunCommand("SpeedButton33Click"));
            // Both images need the same pixel format, since QImage's comparison depends on it.
            const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(copied.isNull());
            QImage drawn(copied.size(), QImage::Format_RGB32);
            // A new QImage has uninitialised pixels; without the fill, any spot the chart leaves
            // unpainted could differ by chance.
            drawn.fill(Qt::white);
            {
                platform::Canvas canvas(&drawn);
                panel.DrawChart(canvas, TRect{0, 0, drawn.width(), drawn.height()}, true);
            }
            EXPECT_TRUE(copied == drawn) << "the panel's chart, not the main chart";
            const std::filesystem::path pdf = testsupport::TestHome() / "nn_chart.pdf";
            platform::SetPrinterOutputFile(pdf.string());
            script.AnswerModal(answer(2));
            ASSERT_TRUE(Form.RunCommand("SpeedButton33Click"));
            platform::SetPrinterOutputFile("");
            EXPECT_EQ(testsupport::ReadBytes(pdf).substr(0, 5), "%PDF-");
            EXPECT_EQ(script.Remaining(), 0u);
        }

        // The nonlinear spectrum of the wavelet periods.
        const std::vector<double> spectrum = SpectrumRMS(model.InputEvents, *model.Net);
        // The spectrum has one entry for each period, not for each input: the six wavelets fall
        // into two entries.
        EXPECT_EQ(spectrum.size(), 2u);
        {
            // A QPointer turns null if the window is deleted, so it does not dangle after close().
            QPointer<TWWQV_NN_NonLinSpectr> s = panel.SpeedButton23Click(); // "Non Linear Spectrum"
            ASSERT_TRUE(s);
            EXPECT_EQ(s->Points.Count(), 2);
            EXPECT_EQ(s->Points.GetItem(0).X, 20.0);
            EXPECT_EQ(s->Points.GetItem(1).X, 45.0);
            s->close();
        }

        // "Save Neural Net", then "Read Neural Net" lists it.
        const std::string saved = ProgramPath(ProgramFolder("QV_Neural_Net") + "road.nn1").string();
        {
            platform::DialogScript script;
            script.AnswerFile(platform::DialogKind::SaveFile, saved);
            script.AnswerModal([](QWidget& window) {
                auto& d = dynamic_cast<TWWQV_NN_Write&>(window);
                d.EditAuthor->setText(QStringLiteral("Road"));
                d.BitBtn1->click();
                return d.ModalResult();
            });
            panel.Timer1Timer();
            panel.SpeedButton12->click();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        // The parts of a saved net share one base name and differ only in the extension, so the
        // other paths are derived from the chosen .nn1 name.
        for (const char* ext : {".nn2", ".nn3"})
            EXPECT_TRUE(std::filesystem::exists(ChangeFileExt(saved, ext))) << ext;
        std::string chosen;
        {
            platform::DialogScript script;
            script.AnswerModal([](QWidget& window) {
                auto& r = dynamic_cast<TWWQV_NN_Read&>(window);
                // One header row and one net: the program folder belongs to this test alone, so no
                // other saved nets are listed. Row 1 is therefore the net just saved.
                EXPECT_EQ(r.StringGrid1->rowCount(), 2);
                EXPECT_EQ(r.StringGrid1->item(1, 0)->text(), "Y");
                EXPECT_TRUE(r.StringGrid1->item(1, 4)->text().contains(QStringLiteral("->")));
                EXPECT_FALSE(r.StringGrid1->item(1, 5)->text().isEmpty()) << "Created";
                r.StringGrid1->setCurrentCell(1, 1);
                // Run by hand after the row is selected, so the dialog can take up the selection
                // before the button is pressed.
                r.Timer1Timer();
                r.BitBtn2->click();
                return r.ModalResult();
            });
            bool asTemplate = true;
            ASSERT_TRUE(ExecuteReadNeuralNetDialog(nullptr, asTemplate, chosen, 300));
        }
        TTrainingRegime back;
        std::string error;
        const auto loaded = TNeuroNet::LoadFromFile(ChangeFileExt(chosen, ".nn3"), back, error);
        ASSERT_TRUE(loaded) << error;
        // The comparison is exact, with the same input events on both sides. A weight rounded on
        // its way through the file could already make the vectors differ.
        EXPECT_EQ(SpectrumRMS(model.InputEvents, *loaded), spectrum) << "the same net";
        EXPECT_EQ(back.Kind, 0);
    });
}
