// A planetary figure end to end, offscreen, through what a user clicks: a crafted metrics file (the
// Sun alone moving a degree a day) in a fresh program folder; "Open Price History File" with the
// daily fixture; "Calculate"; "Planetary Equidistant Lines" with the "Planetary Time" dialog answered
// Sun, Sun, "Geo"; the two anchors placed with the mouse; the vertical lines probed at the pixels of
// the moments every anchor-to-anchor distance apart; "Save QV Worksheet"; in a second run "Open QV
// Worksheet" brings the figure back and its lines with it. Each session runs as a process of its own.
#include "../../astro/planetarytime/metrics_fixture.hpp"
#include "app/ui/mainwindow/chartmouse/figure_commands.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/primitive.hpp"
#include "chart/ui/chart_mouse_session.hpp"
#include "chart/ui/figures/planetary_time_dialog.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "prices/series/time_set.hpp"
#include "program/program_services.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"
#include "support/window_test_support.hpp"
#include "support/worksheet_session.hpp"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace qv;
using namespace chartsession;
using testsupport::CloseWithYes;
using testsupport::RunProgramWith;

constexpr const char* SessionVariable = "QUORVANE_PLANETARY_FIGURES_SESSION";
constexpr platform::TColor Navy = 0x800000;

// The lines of the one figure in the painted chart: each moment of its list in view a whole number
// of anchor distances from point 1, with a full-height line at its pixel column; the number drawn.
int ProbeLines(TForm1& Form)
{
    const TRect r = Form.ChartRect;
    const TPrimitive& f = dynamic_cast<const TPrimitive&>(*Form.FindDynamic->TimeSet.Figures.at(0));
    const QImage image = PaintChart(Form);
    EXPECT_GE(f.Line_Times.size(), 3u);
    const auto px = [&](double t) { return ValueToPixel(r.Left, r.Right, Form.ViewTMin, Form.ViewTMax, t); };
    const double step = f.t_max - f.t_min;
    int drawn = 0;
    for (const auto& [t, y] : f.Line_Times) {
        if (t < Form.ViewTMin || t > Form.ViewTMax) continue;
        // Every moment lies a whole number of anchor distances from point 1.
        const double k = (t - f.t_min) / step;
        EXPECT_NEAR(k, std::round(k), 1e-3) << t;
        const int x = px(t);
        if (x <= r.Left + 1 || x >= r.Right - 1) continue;
        int on = 0;
        for (int yy = r.Top; yy < r.Bottom; ++yy)
            if (Near(image, x, yy, Navy)) ++on;
        EXPECT_GT(on, (r.Bottom - r.Top) * 3 / 4) << "a full-height line at " << x;
        ++drawn;
    }
    EXPECT_GE(drawn, 3);
    return drawn;
}

void PlanetarySession(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt");
    ASSERT_EQ(Form.FindDynamic->TimeSet.Count(), 249);
    Form.BitBtn1->click(); // "Calculate"
    Form.Timer1Timer();
    PaintChart(Form);
    const TRect r = Form.ChartRect;
    ASSERT_GT(r.Right - r.Left, 200);

    QAction* item = Form.FigureItems.at("PlanetaryEquidistantLines1");
    ASSERT_TRUE(item->isEnabled());
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWW_Primitive_PT&>(window);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Planetary Time"));
            w.ComboBoxObj1->setCurrentIndex(0);
            w.ComboBoxObj2->setCurrentIndex(0);
            w.ComboBoxZod->setCurrentIndex(0);
            w.BitBtnOK->click();
            return w.ModalResult();
        });
        item->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_TRUE(Form.Mouse.DrawnFigure);
    // Stored as placed: the properties dialog is another window's business.
    Form.Mouse.DrawnFigure->Edit_On_Complete = false;
    const QPoint a = At(r, 0.3, 0.7), b = At(r, 0.4, 0.4);
    Drag(Form, a, b); // point 1 at the press, point 2 at the release
    ASSERT_EQ(Form.FindDynamic->TimeSet.Figures.size(), 1u);
    const TPrimitive& f = dynamic_cast<const TPrimitive&>(*Form.FindDynamic->TimeSet.Figures[0]);
    EXPECT_EQ(f.Kind, TFigureKind::PlanetaryLines);
    EXPECT_EQ(f.Pl_Time_Lines_Obj1, 0);
    EXPECT_EQ(f.Pl_Time_Lines_Obj2, 0);
    ASSERT_GT(f.t_max, f.t_min);
    const int drawn = ProbeLines(Form);
    EXPECT_GE(drawn, 3);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWTSK_Save&>(window);
            w.Edit1->setText("planetary");
            w.CheckBox2->setChecked(false);
            w.Timer1Timer();
            w.BitBtn1->click();
            return w.ModalResult();
        });
        script.AnswerMessage(platform::mrOk, "saved!");
        Form.Timer1Timer();
        Form.SpeedButton46->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    std::ofstream(fs::path(testsupport::TestHome()) / "planetary_session1.txt")
        << drawn << ' ' << f.Line_Times.size();
    CloseWithYes(Form);
}

void ReopenSession(TForm1& Form)
{
    testsupport::OpenWorksheet(Form, "planetary.wqv");
    ASSERT_EQ(Form.FindDynamic->TimeSet.Figures.size(), 1u);
    const TPrimitive& f = dynamic_cast<const TPrimitive&>(*Form.FindDynamic->TimeSet.Figures[0]);
    EXPECT_EQ(f.Kind, TFigureKind::PlanetaryLines);
    PaintChart(Form);
    const int drawn = ProbeLines(Form);
    std::ofstream(fs::path(testsupport::TestHome()) / "planetary_session2.txt")
        << drawn << ' ' << f.Line_Times.size();
    CloseWithYes(Form);
}

testing::AssertionResult RunSession(const fs::path& Home, int Session)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVANE_HOME"), QString::fromStdString(Home.string()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromLatin1(SessionVariable), QString::number(Session));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                  {QStringLiteral("--gtest_filter=PlanetaryFiguresEndToEndSession.DISABLED_Run*"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!process.waitForFinished(600000)) return testing::AssertionFailure() << "the session hangs";
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << process.readAll().toStdString();
}

TEST(PlanetaryFiguresEndToEndSession, DISABLED_Run)
{
    if (qgetenv(SessionVariable) == "1") RunProgramWith(PlanetarySession);
    if (qgetenv(SessionVariable) == "2") RunProgramWith(ReopenSession);
}

TEST(PlanetaryFiguresEndToEnd, EquidistantLinesPlacedWithTheMouseAndKeptInTheWorksheet)
{
    const fs::path home = testsupport::FreshFolder("planetary_figures_home");
    metricstest::WriteMetrics(home / "Metrics_qv_v7.dat",
                              {metricstest::CraftedMetric(0, 0, 0, [](double u) { return 0.5 * u; })});
    ASSERT_TRUE(RunSession(home, 1));
    ASSERT_TRUE(fs::exists(home / "Work" / "planetary.wqv"));
    ASSERT_TRUE(RunSession(home, 2));
    // The worksheet keeps the figure, and its lines come back.
    const auto read = [&](const char* Name) {
        std::ifstream in(home / Name);
        std::string text;
        std::getline(in, text);
        return text;
    };
    EXPECT_FALSE(read("planetary_session1.txt").empty());
    EXPECT_EQ(read("planetary_session2.txt"), read("planetary_session1.txt"));
}

} // namespace
