// The spectrum and market-statistics windows end to end, offscreen, in two processes on one fresh
// program folder:
//   1. a generated daily history of 1,200 bars and "Calculate"; "Dozaz Avivar" (its projection right
//      of the LBC), "zig" with the zigzag dialog (a zigzag slot), "Duvo Duzod" (a cycle added by a
//      drag, its curve on the chart), "Turning Points Astro Indicator" (the standard model,
//      "Calculate", its curve), "Chaos Theory" (H(all)), "Statistics" (the panels), the formula's
//      correlation button, "Zigzag Similarity" (a list line, its overlay), "TP Analyzer" (its
//      ratios); "Save QV Worksheet" with the Dozaz Avivar and Duvo Duzod windows; closed with Yes;
//   2. the program again; "Open QV Worksheet" brings both back with their settings and pixels.
// A session writes what it saw into "market_session<N>.txt" of the program folder.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "core/base/empty_value.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/common/ui/zigzag/zigzag_dialog.hpp"
#include "models/marketstat/ui/chaos/chaos_window.hpp"
#include "models/marketstat/ui/correlation/event_correlation_window.hpp"
#include "models/marketstat/ui/easycycle/easy_cycle_window.hpp"
#include "models/marketstat/ui/statistics/statistics_window.hpp"
#include "models/marketstat/ui/tpanalyzer/tp_analyzer_window.hpp"
#include "models/marketstat/ui/tpstats/tp_astro_indicator_window.hpp"
#include "models/marketstat/ui/zigsimilarity/zig_similarity_window.hpp"
#include "models/spectrum/ui/turbomodel/turbo_cycles_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/worksheet_session.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* SessionVariable = "QUORVANE_MARKET_SESSION";

using Seen = testsupport::SessionValues;

void Write(const Seen& Values, int Session)
{
    testsupport::WriteSessionValues("market", Values, Session);
}

Seen Read(const fs::path& Home, int Session)
{
    return testsupport::ReadSessionValues(Home, "market", Session);
}

// A random walk of 1,200 days from 2015-01-05: turning points of every size.
void WriteWalk(const fs::path& File)
{
    std::ofstream out(File);
    out << "//NONINTRADAY\n";
    QDate day(2015, 1, 5);
    std::uint32_t state = 2027;
    double p = 100;
    for (int t = 1; t <= 1200; ++t, day = day.addDays(1)) {
        state = state * 1103515245u + 12345u;
        p *= 1 + (static_cast<double>((state >> 8) % 2001) - 1000) / 50000.0;
        char line[128];
        std::snprintf(line, sizeof line, "%02d/%02d/%04d,%.4f,%.4f,%.4f,%.4f,1000\n", day.month(), day.day(),
                      day.year(), p, p * 1.004, p * 0.996, p);
        out << line;
    }
}

template <class T> std::vector<T*> Open()
{
    std::vector<T*> found;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<T*>(f); w && w->isVisible()) found.push_back(w);
    return found;
}

void Settle()
{
    platform::ProcessPendingEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::ProcessPendingEvents();
}

QImage Paint(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    return image;
}

void Mouse(QWidget* Target, QEvent::Type Type, int X, int Y, Qt::MouseButtons Held)
{
    const QPointF at(X, Y);
    QMouseEvent e(Type, at, Target->mapToGlobal(at),
                  Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Held, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &e);
}

// Pixels a window adds to the main chart in its colour: with its line shown and not.
int OwnPixels(TForm1& Form, TPredictorForm& W, platform::TColor Colour)
{
    const QRgb colour = qRgb(static_cast<int>(Colour & 0xFF), static_cast<int>((Colour >> 8) & 0xFF),
                             static_cast<int>((Colour >> 16) & 0xFF));
    const QImage with = Paint(Form);
    W.GetServePanel()->ShowBox->setChecked(false);
    const QImage without = Paint(Form);
    W.GetServePanel()->ShowBox->setChecked(true);
    int n = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            n += with.pixel(x, y) == colour && without.pixel(x, y) != colour;
    return n;
}

void ProbeWorksheetWindows(TForm1& Form, Seen& Values)
{
    const auto turbo = Open<TTTQV_Turbo_Spectrum10>();
    const auto cycles = Open<TWW_EdEv_PickCycle1A>();
    ASSERT_EQ(turbo.size(), 1u);
    ASSERT_EQ(cycles.size(), 1u);
    ASSERT_EQ(cycles[0]->Model.Cycles.size(), 1u);
    // Each alone on the chart.
    cycles[0]->GetServePanel()->ShowBox->setChecked(false);
    Values["turbo_px"] = std::to_string(OwnPixels(Form, *turbo[0], turbo[0]->LineColor));
    cycles[0]->GetServePanel()->ShowBox->setChecked(true);
    turbo[0]->GetServePanel()->ShowBox->setChecked(false);
    const QImage with = Paint(Form);
    cycles[0]->GetServePanel()->ShowBox->setChecked(false);
    Values["cycles_changed"] = with != Paint(Form) ? "1" : "0";
    cycles[0]->GetServePanel()->ShowBox->setChecked(true);
    turbo[0]->GetServePanel()->ShowBox->setChecked(true);
    Values["turbo_spin5"] = std::to_string(turbo[0]->SpinEdit5->value());
    Values["turbo_cycles"] = std::to_string(turbo[0]->Model.DominantCycles.size());
    std::string line = cycles[0]->Model.Cycles[0].ToLine();
    for (char& c : line)
        if (c == ' ' || c == '\t') c = '_';
    Values["cycle_line"] = line;
}

void FirstSession(TForm1& Form)
{
    Seen values;
    const fs::path data = testsupport::FreshFolder("market_data");
    WriteWalk(data / "walk.txt");
    testsupport::OpenPriceHistory(Form, data.string(), "walk.txt", 40);
    ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Count(), 1200);
    Form.BitBtn1Click(); // "Calculate"
    Form.RefreshCommandStates();

    // "Dozaz Avivar": the projection right of the LBC.
    auto* turboRow = Form.findChild<QAbstractButton*>("TurboCycles1");
    ASSERT_NE(turboRow, nullptr);
    ASSERT_TRUE(turboRow->isEnabled());
    turboRow->click();
    Settle();
    ASSERT_EQ(Open<TTTQV_Turbo_Spectrum10>().size(), 1u);
    TTTQV_Turbo_Spectrum10& turbo = *Open<TTTQV_Turbo_Spectrum10>().front();
    ASSERT_FALSE(turbo.Model.DominantCycles.empty());
    turbo.SpinEdit5->setValue(3);
    EXPECT_GT(OwnPixels(Form, turbo, turbo.LineColor), 20);

    // "zig": 2 % swings accepted in the dialog join the chart.
    {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<TII_I3&>(window);
            w.ComboBox2->setCurrentIndex(1);
            w.ScrollBar1->setValue(64);
            EXPECT_GT(w.Preview.Turnings, 3);
            w.BitBtn1->click();
            return w.ModalResult();
        });
        ASSERT_TRUE(Form.RunCommand("SpeedButton27Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    bool zigzag = false;
    for (int k = 7; k < 16; ++k)
        zigzag = zigzag || Form.Session.FindDynamic->TimeSet.SlotNames[static_cast<std::size_t>(k)].rfind(
                               "Filtered Wave (Zigzag)", 0) == 0;
    EXPECT_TRUE(zigzag) << "a zigzag slot";

    // "Duvo Duzod": a cycle dragged over its chart and added; its curve on the main chart.
    auto* cycleRow = Form.findChild<QAbstractButton*>("EasyCycle1");
    ASSERT_NE(cycleRow, nullptr);
    ASSERT_TRUE(cycleRow->isEnabled());
    cycleRow->click();
    Settle();
    ASSERT_EQ(Open<TWW_EdEv_PickCycle1A>().size(), 1u);
    TWW_EdEv_PickCycle1A& cycles = *Open<TWW_EdEv_PickCycle1A>().front();
    cycles.FlickerFreePaintBox1->RenderPicture();
    QWidget* box = cycles.FlickerFreePaintBox1;
    const int y0 = cycles.Model.ChartRect.Bottom - 5, y1 = cycles.Model.ChartRect.Top + 5;
    Mouse(box, QEvent::MouseButtonPress, 100, y0, Qt::LeftButton);
    Mouse(box, QEvent::MouseMove, 160, y1, Qt::LeftButton);
    Mouse(box, QEvent::MouseButtonRelease, 160, y1, Qt::NoButton);
    Mouse(box, QEvent::MouseMove, 160, y1, Qt::NoButton);
    ASSERT_TRUE(cycles.Model.HasTemp());
    cycles.Timer1Timer();
    ASSERT_TRUE(cycles.BitBtn1->isEnabled());
    cycles.BitBtn1->click();
    ASSERT_EQ(cycles.Model.Cycles.size(), 1u);

    // "Turning Points Astro Indicator": the standard model calculated, its curve over the grid.
    ASSERT_TRUE(Form.RunCommand("P1Click"));
    Settle();
    ASSERT_EQ(Open<TWWQV_Stat_TP>().size(), 1u);
    TWWQV_Stat_TP& tp = *Open<TWWQV_Stat_TP>().front();
    TIndicatorDescriptor small = tp.ZigzagDescriptor;
    small.ZzPercent = 1.0;
    tp.ZigzagChanged(small);
    ASSERT_TRUE(tp.LoadStandardModel(GradedSpeedNoMoonModelFile));
    tp.SpinEdit1->setValue(5);
    ASSERT_TRUE(tp.BitBtn1->isEnabled());
    tp.BitBtn1->click();
    EXPECT_TRUE(tp.Calculated);
    EXPECT_EQ(static_cast<int>(tp.IndicatorCurve.size()), Form.Session.FindDynamic->TimeSet.BarTimes.Count());
    tp.close();
    Settle();

    // "Chaos Theory": H(all).
    ASSERT_TRUE(Form.RunCommand("ChaosTheory1Click"));
    Settle();
    ASSERT_EQ(Open<TWW_QVMemoryStatus>().size(), 1u);
    EXPECT_FALSE(IsEmptyValue(Open<TWW_QVMemoryStatus>().front()->Hurst().HAll));
    Open<TWW_QVMemoryStatus>().front()->close();
    Settle();

    // "Statistics": the Close of the whole history in its panels.
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& w = dynamic_cast<TWWQV_Stat&>(W);
            EXPECT_TRUE(w.Panel3->text().startsWith("Sample=1200  Mean=")) << w.Panel3->text().toStdString();
            EXPECT_TRUE(w.Panel2->text().startsWith("  Skewness="));
            return platform::mrOk;
        });
        ASSERT_TRUE(Form.RunCommand(StatisticsCommand));
        EXPECT_EQ(script.Remaining(), 0u);
    }

    // The formula's correlation button.
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& w = dynamic_cast<TWWQV_Ev_Corr&>(W);
            EXPECT_EQ(w.windowTitle().toStdString(), EventCorrelationCaption);
            w.BitBtn1Click();
            EXPECT_FALSE(w.Panel4->text().isEmpty());
            return platform::mrCancel;
        });
        ASSERT_TRUE(Form.RunCommand("BitBtn3Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }

    // "Zigzag Similarity": a line in its list and its overlay on the chart.
    Form.RefreshCommandStates();
    ASSERT_TRUE(Form.BitBtn20->isEnabled());
    Form.BitBtn20->click();
    Settle();
    ASSERT_EQ(Open<TMM_ZigSimilarity1>().size(), 1u);
    TMM_ZigSimilarity1& zs = *Open<TMM_ZigSimilarity1>().front();
    EXPECT_GT(zs.ListBox1->count(), 0);
    {
        const QImage with = Paint(Form);
        zs.ServePanel->ShowBox->setChecked(false);
        EXPECT_NE(with, Paint(Form)) << "the overlay";
    }
    zs.close();
    Settle();

    // "TP Analyzer": the ratios of the first swing height.
    auto* tpRow = Form.findChild<QPushButton*>("TPAnalyzer1");
    ASSERT_NE(tpRow, nullptr);
    ASSERT_TRUE(tpRow->isEnabled());
    tpRow->click();
    Settle();
    ASSERT_EQ(Open<TWW_Zigzag>().size(), 1u);
    EXPECT_TRUE(Open<TWW_Zigzag>().front()->Model.HasInfo());
    Open<TWW_Zigzag>().front()->close();
    Settle();

    ProbeWorksheetWindows(Form, values);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWTSK_Save&>(window);
            w.Edit1->setText("market");
            w.SpinEdit1->setValue(40);
            w.CheckBox2->setChecked(false); // the LBC where it stands
            w.Timer1Timer();
            w.BitBtn1->click();
            return w.ModalResult();
        });
        script.AnswerMessage(platform::mrOk, "saved!");
        Form.Timer1Timer();
        Form.SpeedButton46->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    Write(values, 1);
    testsupport::CloseWithYes(Form);
}

void SecondSession(TForm1& Form)
{
    Seen values;
    testsupport::OpenWorksheet(Form, "market.wqv");
    Settle();
    ProbeWorksheetWindows(Form, values);
    Write(values, 2);
    testsupport::CloseWithYes(Form);
}

testing::AssertionResult RunSession(int Session, const fs::path& Home)
{
    return testsupport::RunSessionProcess(SessionVariable, std::to_string(Session),
                                          "MarketStatisticsEndToEndSession.DISABLED_Run*", Home);
}

TEST(MarketStatisticsEndToEndSession, DISABLED_Run)
{
    const QByteArray session = qgetenv(SessionVariable);
    if (session == "1") testsupport::RunProgramWith(FirstSession);
    if (session == "2") testsupport::RunProgramWith(SecondSession);
}

TEST(MarketStatisticsEndToEnd, SpectrumAndMarketToolsSaveRestartAndOpen)
{
    const fs::path home = testsupport::FreshFolder("market_home");
    ASSERT_TRUE(RunSession(1, home));
    ASSERT_TRUE(fs::exists(home / "Work" / "market.wqv"));
    ASSERT_TRUE(RunSession(2, home));
    const Seen before = Read(home, 1), after = Read(home, 2);
    ASSERT_FALSE(before.empty());
    testsupport::ExpectSameValues(before, after);
    EXPECT_GT(std::stoi(before.at("turbo_px")), 20);
    EXPECT_EQ(before.at("cycles_changed"), "1");
    EXPECT_EQ(before.at("turbo_spin5"), "3");
}

} // namespace
