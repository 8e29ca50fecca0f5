// A "Neural Net" window end to end, offscreen, in two processes on one fresh program folder, through
// what a user clicks:
//   1. a daily history, "Calculate"; the solutions page's "NN"; "NN Outputs Master" defines the tops
//      of 2 % swings; the model library's "Extract Cycles from Spectrum" takes an analyzer's cycles as
//      the inputs, "Add Graded Speed Model" the shipped model file; "Train % Steps" 2 and "Main
//      Window" put the projection onto the main chart past the LBC; "Astro Box" opens the weighted
//      inputs as a barometer; "Save projection line AFTER LBC only" writes one line per moment from
//      the LBC on; a scenario script with the spectrum network macro leaves a trained "Spectrum
//      Model" network whose line stands past the LBC; an analyzer's cycles dropped on "Step 2:
//      Criteria" become the inputs and train 5000 steps; "Revealing Astronomical Cycles" asks for an
//      "Astro Model" network trained on its terms; "Set LBC" at the right edge of the upper plot
//      stops at the last bar; "Save QV Worksheet", closed with Yes;
//   2. the program again; "Open QV Worksheet" brings both networks back as they were: the same
//      weights, steps, outputs, inputs (and those taking part), lines and pixels past the LBC, and the
//      results panel shown with the same range and the same lines in its plots.
// A session writes what it saw into "nn_session<N>.txt" of the program folder.
#include "app/lbc/predictor_profile.hpp"
#include "app/scripts/script_commands.hpp"
#include "app/scripts/script_runner.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/lists/byte_set.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/astromodels/ui/bradley/bradley_window.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "models/neural/endtoend/net_state.hpp"
#include "models/neural/net/neuro_net.hpp"
#include "models/neural/ui/outputsmaster/outputs_master_window.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/resultspanel/results_panel.hpp"
#include "models/neural/ui/window/nn_library_menus.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "models/spectrum/analyzer/cycle_box.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/terms/planetary_terms_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"
#include "support/worksheet_session.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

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

QAction* MenuItem(QWidget& Owner, const char* Menu, const char* Item)
{
    auto* menu = Owner.findChild<QMenu*>(QString::fromLatin1(Menu));
    return menu ? menu->findChild<QAction*>(QString::fromLatin1(Item)) : nullptr;
}

constexpr const char* SessionVariable = "QUORVANE_NN_SESSION";

// Per network, in creation order: its model (see NetState) and the pixels of its line right of the
// LBC with only its line on the main chart.
void ProbeNetworks(TForm1& Form, testsupport::SessionValues& Values)
{
    const std::vector<TWWQV_NN*> windows = NeuralNetWindows();
    Values["networks"] = std::to_string(windows.size());
    const double lbc = Form.ModelLinks().Profile->GetLBC();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const TNNPanelModel& m = windows[i]->QV_NN_Window1->Model;
        const std::string key = "nn" + std::to_string(i) + "_";
        for (const auto& [name, value] : nnendtoend::NetState(m))
            Values[key + name] = value;
        Values[key + "axis"] = std::to_string(m.TimeAxis.Count());
        if (m.Outputs.empty()) continue;
        for (TWWQV_NN* other : windows)
            other->ServePanel->ShowBox->setChecked(other == windows[i]);
        windows[i]->ServePanel->SeparateButton->setChecked(false);
        const auto colour = static_cast<platform::TColor>(m.Outputs[0]->NNLineColor);
        const int with = PixelsRightOf(Form, colour, lbc);
        windows[i]->ServePanel->ShowBox->setChecked(false);
        Values[key + "line_px"] = std::to_string(with - PixelsRightOf(Form, colour, lbc));
    }
    for (TWWQV_NN* w : windows)
        w->ServePanel->ShowBox->setChecked(true);
    // The results panel: shown or not, the window that owns it and its range, and how much its upper
    // plot draws (the whole history with the displayed range marked).
    // The first network's "Enable/Disable Neural Net Results Panel", as the user shows the panel.
    if (!windows.empty() && !windows.front()->OwnsResultsPanel()) {
        TTQV_NN_Window& first = *windows.front()->QV_NN_Window1;
        first.SpeedButton9->setChecked(true);
        first.SpeedButton9Click();
        platform::ProcessPendingEvents();
    }
    TQV_NN_InfoWindow* panel = NeuralNetResultsPanel();
    Values["panel_shown"] = panel != nullptr && !panel->isHidden() ? "1" : "0";
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i]->OwnsResultsPanel()) {
            const TNNPanelModel& m = windows[i]->QV_NN_Window1->Model;
            Values["panel_owner"] = std::to_string(i);
            Values["panel_range"] = std::to_string(m.ViewFirst) + ".." + std::to_string(m.ViewLast);
            // Pixels of the colour Colour, or (0) any but white, that a plot draws.
            const auto drawn = [](const auto& Paint, platform::TColor Colour) {
                QImage plot(400, 150, QImage::Format_RGB32);
                plot.fill(Qt::white);
                if (Paint) {
                    platform::Canvas canvas(&plot);
                    Paint(canvas, TRect{0, 0, 400, 150});
                }
                const QRgb wanted = qRgb(Colour & 0xFF, (Colour >> 8) & 0xFF, (Colour >> 16) & 0xFF);
                int n = 0;
                for (int y = 0; y < plot.height(); ++y)
                    for (int x = 0; x < plot.width(); ++x)
                        n += Colour == 0 ? plot.pixel(x, y) != qRgb(255, 255, 255)
                                         : plot.pixel(x, y) == wanted;
                return std::to_string(n);
            };
            Values["panel_upper_px"] = drawn(panel->PaintUpper, 0);
            if (!m.Outputs.empty())
                Values["panel_lower_line_px"] =
                    drawn(panel->PaintLower, static_cast<platform::TColor>(m.Outputs[0]->NNLineColor));
        }
}

} // namespace

namespace {

void FirstSession(TForm1& Form)
{
    {
        testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                      "daily_2023.txt", 40);
        Form.BitBtn1->click(); // "Calculate"
        platform::ProcessPendingEvents();
        ASSERT_TRUE(Form.RunCommand("SpeedButton13Click"));
        ASSERT_EQ(NeuralNetWindows().size(), 1u);
        TWWQV_NN& w = *NeuralNetWindows().front();
        TTQV_NN_Window& panel = *w.QV_NN_Window1;
        TNNPanelModel& model = panel.Model;

        // "NN Outputs Master": the tops of 2 % swings.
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
                z.ScrollBar1->setValue(64);
                z.BitBtn1->click();
                return z.ModalResult();
            });
            panel.Timer1Timer();
            panel.SpeedButton3->click();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        ASSERT_EQ(model.Outputs.size(), 1u);

        // The model library: "Extract Cycles from Spectrum", the analyzer answered with OK.
        QAction* extract = MenuItem(panel, "PopupMenu3", "ExtractCyclesfromSpectrum1");
        ASSERT_NE(extract, nullptr);
        ASSERT_TRUE(extract->isEnabled()) << "the spectrum layer installs the analyzer";
        QPointer<TSS_S29N1> analyzer;
        int boxEvents = 0;
        {
            platform::DialogScript script;
            script.AnswerModal([&](QWidget& window) {
                auto& a = dynamic_cast<TSS_S29N1&>(window);
                analyzer = &a;
                EXPECT_GT(a.ListBox1->count(), 0) << "it extracted by itself";
                a.BitBtn8->click(); // OK
                boxEvents = CycleBoxEvents().Count();
                return a.ModalResult();
            });
            panel.Timer1Timer();
            extract->trigger();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        EXPECT_TRUE(analyzer.isNull()) << "the analyzer is freed after the pick";
        ASSERT_GT(boxEvents, 1);
        EXPECT_EQ(model.InputEvents.Count(), boxEvents + 1) << "the cycles and the plain numeric event";
        ASSERT_TRUE(model.Net);
        EXPECT_EQ(model.Net->InputCount(), model.InputEvents.Count());
        EXPECT_TRUE(model.ModelFileName.empty());
        EXPECT_FALSE(model.EventsCalculated);

        // "Add Graded Speed Model" > "Planets + Moon": the standard model file the program ships in
        // "Lib", appended; the plain numeric event stays single.
        {
            TEvList shipped;
            shipped.LoadFromFile(ProgramPath(ProgramFolder("Lib") + "stand_graded_speed.hyp").string(), "",
                                 0);
            ASSERT_GT(shipped.Count(), 0);
            const int before = model.InputEvents.Count();
            QAction* graded = MenuItem(panel, "PopupMenu3", "Planets1");
            ASSERT_NE(graded, nullptr);
            panel.Timer1Timer();
            graded->trigger();
            int numeric = 0;
            for (int i = 0; i < shipped.Count(); ++i)
                numeric += shipped.Item(i).Event._T == 30;
            EXPECT_EQ(model.InputEvents.Count(), before + shipped.Count() - numeric);
            EXPECT_EQ(model.Net->InputCount(), model.InputEvents.Count());
        }

        // "Train % Steps" 2, "Training", "Main Window".
        panel.ComboBoxStop->setCurrentIndex(0);
        panel.LongEditMask1->SetValue(2);
        panel.Timer1Timer();
        ASSERT_TRUE(panel.SpeedButton1->isEnabled());
        panel.SpeedButton1->click();
        EXPECT_EQ(model.TotalSteps, 2000);
        panel.Timer1Timer();
        panel.BitBtn1->click();
        ASSERT_EQ(model.NNLine[0].Count(), model.TimeAxis.Count());
        w.ServePanel->SeparateButton->setChecked(false);
        const double lbc = Form.ModelLinks().Profile->GetLBC();
        const int with = PixelsRightOf(Form, w.LineColor, lbc);
        w.ServePanel->ShowBox->setChecked(false);
        const int without = PixelsRightOf(Form, w.LineColor, lbc);
        w.ServePanel->ShowBox->setChecked(true);
        EXPECT_GT(with - without, 20) << with << " " << without;

        // "Astro Box": the inputs weighted by the trained linear model open as a "Bradley Barometer"
        // model on the main window.
        const auto barometers = [] {
            std::vector<TBradley_New_QV*> open;
            for (platform::Form* f : platform::ApplicationForms())
                if (auto* b = dynamic_cast<TBradley_New_QV*>(f); b && b->isVisible()) open.push_back(b);
            return open;
        };
        ASSERT_TRUE(barometers().empty());
        QPushButton* astroBox = panel.findChild<QPushButton*>(QStringLiteral("BitBtn4"));
        ASSERT_NE(astroBox, nullptr);
        astroBox->click();
        platform::ProcessPendingEvents();
        ASSERT_EQ(barometers().size(), 1u);
        // Closed again: its panel would change the main chart's price area.
        barometers().front()->close();
        platform::ProcessPendingEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::ProcessPendingEvents();

        // "Save projection line AFTER LBC only": one line per moment from the LBC on.
        int expected = 0;
        for (int i = 0; i < model.TimeAxis.Count(); ++i)
            expected += model.TimeAxis.GetItem(i) >= lbc && model.NNLine[0].GetItem(i) != 1e10;
        ASSERT_GT(expected, 0);
        const std::string file = (testsupport::TestHome() / "projection.txt").string();
        {
            platform::DialogScript script;
            script.AnswerModal([&](QWidget& window) {
                auto& s = dynamic_cast<TDD_SaveTimeSeries&>(window);
                EXPECT_EQ(s.Points.Count(), expected);
                platform::DialogScript inner;
                inner.AnswerFile(platform::DialogKind::SaveFile, file);
                s.BitBtn1Click();
                return platform::mrOk;
            });
            panel.CheckListBox1->setCurrentRow(0);
            QAction* save = MenuItem(panel, "PopupMenu4", "SaveprojectionlineAFTERLBConly1");
            ASSERT_NE(save, nullptr);
            save->trigger();
            EXPECT_EQ(script.Remaining(), 0u);
        }
        std::ifstream in(file);
        int lines = 0;
        bool someNonZero = false;
        for (std::string line; std::getline(in, line);) {
            lines += !line.empty();
            someNonZero =
                someNonZero || line.find_first_of("123456789", line.rfind(' ')) != std::string::npos;
        }
        EXPECT_TRUE(someNonZero) << "the tops target has no range: the line on the net's scale";
        EXPECT_GE(lines, expected) << "a line per moment (and the header lines)";
        EXPECT_LE(lines, expected + 2);

        // A scenario script calling the spectrum network macro over the target the portfolio writes
        // to "Solutions": the analyzer's cycles become a "Spectrum Model" network, trained, whose line
        // stands past the LBC.
        model.WriteOutputsFile(ProgramPath(ProgramFolder("Solutions") + "Target.out"), nullptr);
        const std::filesystem::path script = ProgramPath(ProgramFolder("Solutions") + "spectrum_nn.qv");
        std::ofstream(script) << "RunMacro@MACRO_SPECTRUM_NN_MODEL\n";
        RunSolutionScript(script.string(), ByteSetRange(0, 100), 0, false);
        platform::ProcessPendingEvents();
        EXPECT_FALSE(ScriptRun().ScriptBreak) << "every command of the macro is known";
        ASSERT_EQ(NeuralNetWindows().size(), 2u);
        TWWQV_NN& spectral = *NeuralNetWindows().back();
        EXPECT_NE(spectral.windowTitle().toStdString().find("Spectrum Model"), std::string::npos);
        TNNPanelModel& sm = spectral.QV_NN_Window1->Model;
        EXPECT_TRUE(spectral.Trained());
        EXPECT_EQ(sm.TotalSteps, 7000);
        ASSERT_EQ(sm.Outputs.size(), 1u) << "the outputs of Target.out";
        EXPECT_GT(sm.InputEvents.Count(), 1) << "the analyzer's cycles from the clipboard";
        ASSERT_EQ(sm.NNLine[0].Count(), sm.TimeAxis.Count());
        // Its line is drawn in its output's colour (the one Target.out carries); the first window's
        // line is hidden.
        const auto colour = static_cast<platform::TColor>(sm.Outputs[0]->NNLineColor);
        w.ServePanel->ShowBox->setChecked(false);
        spectral.ServePanel->SeparateButton->setChecked(false);
        const int withMacro = PixelsRightOf(Form, colour, lbc);
        spectral.ServePanel->ShowBox->setChecked(false);
        const int withoutMacro = PixelsRightOf(Form, colour, lbc);
        EXPECT_GT(withMacro - withoutMacro, 20) << withMacro << " " << withoutMacro;
    }
    // The analyzer's extracted cycles dropped on the first network's "Step 2: Criteria": refused
    // while it trains, otherwise its ticked cycles replace the inputs and the net trains 5000 steps.
    {
        TWWQV_NN& w = *NeuralNetWindows().front();
        TNNPanelModel& m = w.QV_NN_Window1->Model;
        ASSERT_TRUE(Form.RunCommand("SpeedButtonSpectrumClick"));
        platform::ProcessPendingEvents();
        TSS_S29N1* analyzer = nullptr;
        for (platform::Form* f : platform::ApplicationForms())
            if (auto* a = dynamic_cast<TSS_S29N1*>(f); a && a->isVisible()) analyzer = a;
        ASSERT_NE(analyzer, nullptr);
        analyzer->BitBtn1Click(); // "Extr"
        ASSERT_GT(analyzer->ListBox1->count(), 0);
        analyzer->ListBox1->setCurrentRow(0);
        QAbstractItemModel* list = analyzer->ListBox1->model();
        const std::unique_ptr<QMimeData> drag(list->mimeData({list->index(0, 0)}));
        ASSERT_NE(drag, nullptr);
        const int inputs = m.InputEvents.Count();
        m.TrainingRunning = true;
        EXPECT_FALSE(DropCyclesOnCriteria(w, drag.get()));
        m.TrainingRunning = false;
        EXPECT_EQ(m.InputEvents.Count(), inputs);
        EXPECT_TRUE(DropCyclesOnCriteria(w, drag.get()));
        TEvList clipboard;
        EventsClipboardPaste(clipboard);
        EXPECT_GT(clipboard.Count(), 0);
        EXPECT_EQ(m.InputEvents.Count(), clipboard.Count() + 1)
            << "the Cycle Box's events and the numeric one";
        EXPECT_EQ(m.TotalSteps, 5000) << "the net rebuilt for the new inputs, then trained";
        w.MainWindow();
        analyzer->close();
        platform::ProcessPendingEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // "Revealing Astronomical Cycles" with "Create NN Projection Line": its terms go to the events
    // clipboard and its network request opens an "Astro Model" network trained on them.
    {
        const std::size_t before = NeuralNetWindows().size();
        ASSERT_TRUE(Form.RunCommand("RevealingAstronomicalCycles1Click"));
        platform::ProcessPendingEvents();
        TTQV_Pl_Terms* terms = nullptr;
        for (platform::Form* f : platform::ApplicationForms())
            if (auto* t = dynamic_cast<TTQV_Pl_Terms*>(f); t && t->isVisible()) terms = t;
        ASSERT_NE(terms, nullptr);
        terms->CheckBox1->setChecked(true);
        terms->BitBtn1->click();
        platform::ProcessPendingEvents();
        TEvList clipboard;
        EventsClipboardPaste(clipboard);
        ASSERT_EQ(NeuralNetWindows().size(), before + 1);
        TWWQV_NN& astro = *NeuralNetWindows().back();
        EXPECT_EQ(astro.windowTitle().toStdString().find("Astro Model"), 0u)
            << astro.windowTitle().toStdString();
        const TNNPanelModel& m = astro.QV_NN_Window1->Model;
        EXPECT_GT(clipboard.Count(), 1);
        EXPECT_EQ(m.InputEvents.Count(), clipboard.Count()) << "the terms' inputs, not the numeric one alone";
        EXPECT_TRUE(astro.Trained());
        terms->close();
        astro.close();
        platform::ProcessPendingEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::ProcessPendingEvents();
        EXPECT_EQ(NeuralNetWindows().size(), before);
    }
    // "Set LBC" at the right edge of the upper plot, which spans the whole axis past the last bar:
    // the LBC goes to the end of the history. Then back where it was.
    {
        TWWQV_NN& w = *NeuralNetWindows().front();
        TPredictorProfile& profile = *Form.ModelLinks().Profile;
        const double kept = profile.GetLBC();
        const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
        w.QV_NN_Window1->PlotMouseUp(false, 400, 400, 400, true);
        EXPECT_EQ(profile.GetLBC(), history.Bar(history.Count())->Time);
        profile.SetLBC(kept);
        platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, 1001, 0);
        platform::ProcessPendingEvents();
    }
    testsupport::SessionValues values;
    ProbeNetworks(Form, values);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& s = dynamic_cast<TWTSK_Save&>(window);
            s.Edit1->setText("nn");
            s.SpinEdit1->setValue(40);      // the horizon the history was opened with
            s.CheckBox2->setChecked(false); // the LBC where it stands
            s.Timer1Timer();
            s.BitBtn1->click();
            return s.ModalResult();
        });
        script.AnswerMessage(platform::mrOk, "saved!");
        Form.Timer1Timer();
        Form.SpeedButton46->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    testsupport::WriteSessionValues("nn", values, 1);
    testsupport::CloseWithYes(Form);
}

void SecondSession(TForm1& Form)
{
    testsupport::OpenWorksheet(Form, "nn.wqv");
    platform::ProcessPendingEvents();
    testsupport::SessionValues values;
    ProbeNetworks(Form, values);
    testsupport::WriteSessionValues("nn", values, 2);
    testsupport::CloseWithYes(Form);
}

} // namespace

TEST(NeuralNetProgramSession, DISABLED_Run)
{
    const QByteArray session = qgetenv(SessionVariable);
    if (session == "1") testsupport::RunProgramWith(FirstSession);
    if (session == "2") testsupport::RunProgramWith(SecondSession);
}

TEST(NeuralNetProgram, CyclesFromTheSpectrumTrainProjectAndComeBackWithTheWorksheet)
{
    const std::filesystem::path home = testsupport::FreshFolder("nn_home");
    for (int session : {1, 2})
        ASSERT_TRUE(testsupport::RunSessionProcess(SessionVariable, std::to_string(session),
                                                   "NeuralNetProgramSession.DISABLED_Run*", home));
    ASSERT_TRUE(std::filesystem::exists(home / "Work" / "nn.wqv"));
    const testsupport::SessionValues before = testsupport::ReadSessionValues(home, "nn", 1);
    const testsupport::SessionValues after = testsupport::ReadSessionValues(home, "nn", 2);
    ASSERT_EQ(before.count("networks"), 1u);
    EXPECT_EQ(before.at("networks"), "2");
    for (const char* key : {"nn0_line_px", "nn1_line_px"})
        EXPECT_GT(std::stoi(before.at(key)), 20) << key;
    EXPECT_EQ(before.at("nn0_steps"), "5000");
    EXPECT_EQ(before.at("nn1_steps"), "7000");
    testsupport::ExpectSameValues(before, after);
}
