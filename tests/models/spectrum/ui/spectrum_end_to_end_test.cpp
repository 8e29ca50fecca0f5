// The analyzer end to end, offscreen, through what a user clicks, in a program run of its own (this
// test binary run again with the session's test): a fresh program folder; "Open Price History File"
// with the daily fixture; "Calculate"; on the side panel's "Solutions" page "Spectrum" opens the
// "Spectrum Analyzer" on the main window's history and LBC, which calculates on showing; the diagram
// shows the spectrum, the mouse reads a period off it, a drag in magnify mode zooms, an option change
// and "Recalculate" compute it again, the price-bar target too; a random-LBC step with "Recalculate
// Spectrum" reaches it; "OK" closes it.
#include "app/lbc/predictor_profile.hpp"
#include "app/scripts/script_commands.hpp"
#include "app/ui/mainwindow/chartmouse/chart_mouse.hpp"
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/lists/events_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/neural/ui/generators/wavelet_dialog.hpp"
#include "models/spectrum/analyzer/cycle_box.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/committee/committee_window.hpp"
#include "models/spectrum/ui/harmonics/harmonics_box.hpp"
#include "models/spectrum/ui/wavelet/wavelet_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* SessionVariable = "QUORVANE_SPECTRUM_E2E_SESSION";

std::string FixtureFolder()
{
    return std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
}

int RedPixels(const QImage& Image)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb c = Image.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60) ++n;
        }
    return n;
}

// The events curve's teal pixels of the main chart right of the LBC line.
int TealPixelsPastLbc(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    {
        platform::Canvas canvas(&image);
        Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    }
    const TRect r = Form.Session.ChartRect;
    const int x = static_cast<int>(r.Left + (Form.Session.LbcProfile->GetLBC() - Form.Session.View.ViewTMin) /
                                                (Form.Session.View.ViewTMax - Form.Session.View.ViewTMin) *
                                                (r.Right - r.Left));
    int n = 0;
    for (int px = std::max(r.Left, x + 3); px < r.Right; ++px)
        for (int py = r.Top; py < r.Bottom; ++py) {
            const QRgb c = image.pixel(px, py);
            if (qRed(c) == 0 && qGreen(c) == 128 && qBlue(c) == 128) ++n;
        }
    return n;
}

TSS_S29N1* OpenAnalyzer(TForm1& Form)
{
    // The side panel's "Spectrum" button runs the analyzer's command.
    const MainCommandRow* row = FindCommandRow("SpeedButtonSpectrum");
    EXPECT_NE(row, nullptr);
    if (!row) return nullptr;
    EXPECT_STREQ(row->Hint, "Spectrum Analyzer");
    EXPECT_STREQ(row->Place, "Solutions");
    EXPECT_TRUE(MainCommandEnabled(row->Handler));
    EXPECT_TRUE(Form.RunCommand(row->Handler));
    return dynamic_cast<TSS_S29N1*>(platform::FindFormOfClass(SpectrumAnalyzerClass));
}

void Session(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, FixtureFolder(), "daily_2023.txt", 40);
    ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Count(), 249);
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);

    TSS_S29N1* w = OpenAnalyzer(Form);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->AstroSeries, Form.Session.FindDynamic.get());
    EXPECT_EQ(w->Profile, Form.Session.LbcProfile.get());
    // Calculated on showing: the history before the LBC, a third of its span as the longest period.
    ASSERT_EQ(w->Analysis.Spectrum.Count(), 1800);
    EXPECT_EQ(w->Analysis.CalcCount, 1);
    EXPECT_EQ(w->Analysis.LastBar, Form.Session.LbcProfile->CalcLBCIndex());
    EXPECT_EQ(w->ComboBox6->currentText(), "d");
    const double spanDays = (Form.Session.LbcProfile->GetLBC() - Form.Session.FindDynamic->TMin) / OneDayJC;
    EXPECT_EQ(w->SpinEdit1->value(), static_cast<int>(std::nearbyint(spanDays / 3)));
    EXPECT_NEAR(w->Analysis.PeriodMax / OneDayJC, w->SpinEdit1->value(), 1e-9);
    EXPECT_GT(w->Analysis.SpectrumMax, w->Analysis.SpectrumMin);
    const QImage picture = w->DiagramPicture();
    EXPECT_GT(RedPixels(picture), 50) << "the spectrum curve";

    // The period under the mouse.
    const int width = w->PaintBox3->width();
    w->PaintBox3MouseMove(width / 3, w->PaintBox3->height() / 2);
    EXPECT_FALSE(w->Label6->text().isEmpty());
    // A drag in magnify mode zooms into the grid.
    w->SpeedButton6->click();
    w->PaintBox3MouseDown(width / 4, 40, false);
    w->PaintBox3MouseMove(width / 2, 60);
    w->PaintBox3MouseUp(width / 2, 60, false);
    EXPECT_GT(w->Analysis.ViewFirst, 0);
    EXPECT_LT(w->Analysis.ViewLast, 1799);
    w->SpeedButton8->click();
    EXPECT_EQ(w->Analysis.ViewFirst, 0);

    // An option change drops the spectrum; "Recalculate" computes it again (with the gauge).
    w->CheckBox1->setChecked(true); // "Do Split"
    EXPECT_EQ(w->Analysis.Spectrum.Count(), 0);
    w->Timer1Timer();
    ASSERT_TRUE(w->SpeedButton2->isEnabled());
    w->SpeedButton2->click();
    ASSERT_EQ(w->Analysis.Spectrum.Count(), 1800);
    EXPECT_TRUE(w->Analysis.SplitOn);
    EXPECT_EQ(w->Analysis.SplitLabels.size(), 2u);
    EXPECT_EQ(w->Analysis.CalcCount, 2);

    // The price-bar target: periods in bars up to a third of the bar count.
    w->ComboBox4->setCurrentIndex(1);
    EXPECT_EQ(w->Analysis.Spectrum.Count(), 0);
    w->SpeedButton2->click();
    ASSERT_EQ(w->Analysis.Spectrum.Count(), 1800);
    EXPECT_EQ(w->Analysis.PeriodMin, 10);
    EXPECT_EQ(w->Analysis.PeriodMax, 249 / 3);
    EXPECT_EQ(w->Analysis.LastBar, Form.Session.LbcProfile->FindLastBarBeforeLBC());

    // A random-LBC step with "Recalculate Spectrum" recalculates the analyzer.
    RandomLbcRequest request;
    request.Mode = 1;
    request.EvenShift = -5;
    request.TrainNN = false;
    request.RecalcSpectrum = true;
    Form.RunRandomLBC(request);
    EXPECT_EQ(w->Analysis.CalcCount, 4);
    ASSERT_EQ(w->Analysis.Spectrum.Count(), 1800);
    EXPECT_EQ(w->Analysis.LastBar, Form.Session.LbcProfile->FindLastBarBeforeLBC());

    // Back on the time target: "Extr" lists cycles, "Create Cycles Wave" over all points hands the
    // wave model to the main window, which draws its events curve past the LBC.
    w->ComboBox4->setCurrentIndex(0);
    w->ComboBox2->setCurrentIndex(0);
    w->SpeedButton2->click();
    ASSERT_EQ(w->Analysis.Spectrum.Count(), 1800);
    const int chartTealBefore = TealPixelsPastLbc(Form);
    w->BitBtn1->click();
    ASSERT_GE(w->ListBox1->count(), 1);
    w->Timer1Timer();
    ASSERT_TRUE(w->BitBtnWave->isEnabled());
    w->BitBtnWave->click();
    ASSERT_EQ(Form.Session.EventsList->Count(), w->ListBox1->count());
    const TFindDynamic& f = *Form.Session.FindDynamic;
    const auto& curve = f.Curves[FormulaResultCurve].Values;
    const int lbc = Form.Session.LbcProfile->CalcLBCIndex();
    float lo = 1e30f, hi = -1e30f;
    for (int i = lbc + 1; i < static_cast<int>(curve.size()) && i <= f.BarCount(); ++i) {
        lo = std::min(lo, curve[static_cast<std::size_t>(i)]);
        hi = std::max(hi, curve[static_cast<std::size_t>(i)]);
    }
    EXPECT_GT(hi, lo) << "the wave model's curve moves past the LBC";
    EXPECT_GT(TealPixelsPastLbc(Form), chartTealBefore + 20) << "the events curve drawn past the LBC";

    // "Wavelet": the diagram takes the target; "Calculate" paints the grid in colour, with the cycle
    // under a click handed back to the analyzer.
    w->Timer1Timer();
    ASSERT_TRUE(w->BitBtn15->isEnabled());
    w->BitBtn15->click();
    TSS_S29N_Wavelet& wavelet = *w->WaveletWindow;
    ASSERT_TRUE(wavelet.isVisible());
    wavelet.resize(700, 520);
    wavelet.BitBtn1->click();
    ASSERT_TRUE(wavelet.Grid.Calculated);
    {
        const QImage image = wavelet.PaintBox1->RenderPicture();
        const TRect plot = wavelet.PlotRect();
        int coloured = 0;
        for (int y = plot.Top; y < plot.Bottom; y += 3)
            for (int x = plot.Left; x < plot.Right; x += 3) {
                const QRgb c = image.pixel(x, y);
                if (qBlue(c) > 150 && qRed(c) < 100) ++coloured; // the low end of "blue-red-yellow"
            }
        EXPECT_GT(coloured, 50) << "the wavelet grid painted";
        // "Price Chart" paints the history's bars in white over the grid.
        wavelet.CheckBox4->setChecked(true);
        const QImage bars = wavelet.PaintBox1->RenderPicture();
        wavelet.CheckBox4->setChecked(false);
        int whiter = 0;
        for (int y = plot.Top; y < plot.Bottom; ++y)
            for (int x = plot.Left; x < plot.Right; ++x)
                if (bars.pixel(x, y) == qRgb(255, 255, 255) && image.pixel(x, y) != qRgb(255, 255, 255))
                    ++whiter;
        EXPECT_GT(whiter, 100) << "the price bars over the grid";
        const int cycles = w->ListBox1->count();
        wavelet.MouseMove((plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2, false);
        wavelet.MouseDown((plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2);
        wavelet.MouseUp((plot.Left + plot.Right) / 2 + 2, (plot.Top + plot.Bottom) / 2);
        EXPECT_EQ(w->ListBox1->count(), cycles + 1);
        EXPECT_EQ(wavelet.ListBox1->count(), cycles + 1);
    }
    // "Harmonics Box": the cycles' weighted waves and their sum in red.
    w->Timer1Timer();
    ASSERT_TRUE(w->BitBtn16->isEnabled());
    w->BitBtn16->click();
    auto* box = dynamic_cast<TSS_S29NN_Gr*>(platform::FindFormOfClass("TSS_S29NN_Gr"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CheckListBox1->count(), w->ListBox1->count());
    box->resize(700, 450);
    EXPECT_GT(RedPixels(box->PaintBox1->RenderPicture()), 50) << "the sum curve";
    box->close();
    // The committee panel adds the spectrum to the standing "Spectrum Committee" window.
    w->SpeedButton16->click();
    w->SpeedButton14->click();
    auto* committee = dynamic_cast<TWSp_Committee*>(platform::FindFormOfClass(SpectrumCommitteeClass));
    ASSERT_NE(committee, nullptr);
    EXPECT_TRUE(committee->isVisible());
    {
        platform::DialogScript names;
        names.AnswerModal([](QWidget&) { return platform::mrOk; }); // the proposed name
        w->SpeedButton15->click();
    }
    ASSERT_EQ(committee->Committee.Names.size(), 1u);
    EXPECT_EQ(committee->Committee.Names[0], "daily_2023.txt");
    committee->resize(600, 400);
    EXPECT_GT(RedPixels(committee->PaintBox1->RenderPicture()), 50) << "the member drawn in red";
    // The network wavelets see the member as the committee's current spectrum.
    {
        const WaveletCommitteeSource& source = WaveletCommittee();
        ASSERT_TRUE(source.HoldsSpectrum && source.Spectrum && source.Paint);
        EXPECT_TRUE(source.HoldsSpectrum());
        EXPECT_EQ(source.Spectrum().Count(), committee->Committee.Members[0].Count());
    }
    committee->hide();

    // The cycle list dragged onto the main chart: its data names the analyzer, which the chart takes
    // while a cycle is selected, and the drop builds the wave model again.
    const auto& hooks = ChartMouseHooks();
    ASSERT_TRUE(hooks.AcceptsCycleDrop && hooks.DropCycle);
    QMimeData drag;
    drag.setData(QString::fromLatin1(SpectrumCycleDragFormat), QByteArray::number(WindowHandle(w)));
    w->ListBox1->setCurrentRow(-1);
    EXPECT_FALSE(hooks.AcceptsCycleDrop(&drag)) << "no cycle selected";
    w->ListBox1->setCurrentRow(0);
    EXPECT_TRUE(hooks.AcceptsCycleDrop(&drag));
    QMimeData other;
    other.setText(QStringLiteral("text"));
    EXPECT_FALSE(hooks.AcceptsCycleDrop(&other));
    w->ListBox1->item(0)->setCheckState(Qt::Unchecked);
    hooks.DropCycle(&drag, true);
    EXPECT_EQ(Form.Session.EventsList->Count(), w->ListBox1->count() - 1);

    // "OK" closes the window.
    w->BitBtn8->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::FindFormOfClass(SpectrumAnalyzerClass), nullptr);

    // A scenario script of the five spectrum commands: the cycles' events end on the events clipboard
    // and the analyzer closes.
    EventsClipboardClear();
    ScriptRun().Prepare();
    for (const char* line : {"RunMacro@Run_Spectrum@@", "RunMacro@SPECTRUM_GET_QV_OPTIONS@@",
                             "RunMacro@SPECTRUM_LOAD_TARGET@none.QV@", "RunMacro@SPECTRUM_EXTRACT_CYCLES@@",
                             "RunMacro@SPECTRUM_CLOSE@@"}) {
        ExecuteScriptLine(line);
        EXPECT_FALSE(ScriptRun().ScriptBreak) << line;
    }
    EXPECT_GT(EventsClipboard().Count(), 0);
    EXPECT_EQ(EventsClipboard().Count(), CycleBoxEvents().Count());
    ScriptRun().Prepare();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::FindFormOfClass(SpectrumAnalyzerClass), nullptr);

    platform::DialogScript script;
    script.AnswerMessage(platform::mrYes, ExitQuestion);
    Form.close();
}

TEST(SpectrumEndToEndSession, DISABLED_Run)
{
    if (qgetenv(SessionVariable) == "1") testsupport::RunProgramWith(Session);
}

TEST(SpectrumEndToEnd, TheMainWindowOpensTheAnalyzerWhichFindsTheCycles)
{
    const fs::path home = testsupport::TestHome();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVANE_HOME"), QString::fromStdString(home.string()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromLatin1(SessionVariable), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                  {QStringLiteral("--gtest_filter=SpectrumEndToEndSession.DISABLED_Run*"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(process.waitForFinished(600000)) << "the session hangs";
    const std::string output = process.readAll().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(process.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
