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
#include "chart/ui/tool/charting_tool_window.hpp"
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
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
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

// Tells a child process which session to play. RunSession sets it to 1, 2 or 3 and DISABLED_Run
// reads it; without it that test does nothing.
constexpr const char* SessionVariable = "QUORVANE_PLANETARY_FIGURES_SESSION";
// The colour holds red in its lowest byte and blue in its third, so this is a half-bright blue.
constexpr platform::TColor Navy = 0x800000;

// The lines of the one figure in the painted chart: each moment of its list in view a whole number
// of anchor distances from point 1, with a full-height line at its pixel column; the number drawn.
int ProbeLines(TForm1& Form)
{
    const TRect r = Form.Session.ChartRect;
    // Both at() and the cast to a reference throw if the figure is absent or of another type, so a
    // wrong figure cannot be probed by mistake.
    const TPrimitive& f = dynamic_cast<const TPrimitive&>(*Form.Session.FindDynamic->TimeSet.Figures.at(0));
    const QImage image = PaintChart(Form);
    EXPECT_GE(f.Line_Times.size(), 3u);
    // Maps a moment to a column with the chart's current time range and rectangle, the same ones
    // the painted image is based on.
    const auto px = [&](double t) {
        return ValueToPixel(r.Left, r.Right, Form.Session.View.ViewTMin, Form.Session.View.ViewTMax, t);
    };
    // With the Sun alone, moving evenly, equal angles take equal times, so the distance between
    // the anchors in time is also the spacing of the lines.
    const double step = f.t_max - f.t_min;
    int drawn = 0;
    for (const auto& [t, y] : f.Line_Times) {
        if (t < Form.Session.View.ViewTMin || t > Form.Session.View.ViewTMax) continue;
        // Every moment lies a whole number of anchor distances from point 1.
        const double k = (t - f.t_min) / step;
        // For anchors at days 10 and 14, a line at day 22 gives (22 - 10) / 4 = 3. A line at day
        // 23 would give 3.25 and fail.
        EXPECT_NEAR(k, std::round(k), 1e-3) << t;
        const int x = px(t);
        // A line on the chart's edge or right beside it is neither probed nor counted.
        if (x <= r.Left + 1 || x >= r.Right - 1) continue;
        int on = 0;
        for (int yy = r.Top; yy < r.Bottom; ++yy)
            if (Near(image, x, yy, Navy)) ++on;
        // Three quarters of the height is enough, since other drawing may cover part of a line: a
        // chart 400 pixels high needs more than 300 navy ones.
        EXPECT_GT(on, (r.Bottom - r.Top) * 3 / 4) << "a full-height line at " << x;
        ++drawn;
    }
    // Without a lower bound, a chart with no line in view would pass, as the loop would then check
    // nothing.
    EXPECT_GE(drawn, 3);
    return drawn;
}

// First session: places the figure, saves the worksheet and leaves its counts in a file for the
// parent test to compare with the second session's.
void PlanetarySession(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt");
    ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Count(), 249);
    Form.BitBtn1->click(); // "Calculate"
    Form.Timer1Timer();
    PaintChart(Form);
    const TRect r = Form.Session.ChartRect;
    // The anchors lie a tenth of the width apart, so this keeps the lines at least 20 pixels from
    // each other and their columns distinct.
    ASSERT_GT(r.Right - r.Left, 200);

    QAction* item = Form.FigureItems.at("PlanetaryEquidistantLines1");
    ASSERT_TRUE(item->isEnabled());
    {
        // The answer has to be queued before the trigger, because the dialog is modal and runs
        // inside that call.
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
    // The dialog's OK leaves a figure waiting for its points. Its editing on completion is turned
    // off next, because otherwise the release of the mouse would open the Charting Tool, for which
    // no answer is queued here.
    ASSERT_TRUE(Form.Mouse.DrawnFigure);
    // Stored as placed: the properties dialog is another window's business.
    Form.Mouse.DrawnFigure->Edit_On_Complete = false;
    // The second point is to the right of the first, so the figure spans a positive time, which
    // the check of t_max against t_min relies on.
    const QPoint a = At(r, 0.3, 0.7), b = At(r, 0.4, 0.4);
    Drag(Form, a, b); // point 1 at the press, point 2 at the release
    ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Figures.size(), 1u);
    const TPrimitive& f = dynamic_cast<const TPrimitive&>(*Form.Session.FindDynamic->TimeSet.Figures[0]);
    EXPECT_EQ(f.Kind, TFigureKind::PlanetaryLines);
    EXPECT_EQ(f.Pl_Time_Lines_Obj1, 0);
    EXPECT_EQ(f.Pl_Time_Lines_Obj2, 0);
    ASSERT_GT(f.t_max, f.t_min);
    const int drawn = ProbeLines(Form);
    EXPECT_GE(drawn, 3);
    {
        platform::DialogScript script;
        // The name given here becomes planetary.wqv in the Work folder, the file the second
        // session opens. The window's timer is ticked by hand before the click, as nothing here
        // waits for it.
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWTSK_Save&>(window);
            w.Edit1->setText("planetary");
            w.CheckBox2->setChecked(false);
            w.Timer1Timer();
            w.BitBtn1->click();
            return w.ModalResult();
        });
        // Answers are used in the order they are queued: the save window first, then its message.
        script.AnswerMessage(platform::mrOk, "saved!");
        Form.Timer1Timer();
        Form.SpeedButton46->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // Written before the window closes, since the figure belongs to the form's series. The stream
    // is a temporary, so the file is complete at the end of this statement.
    std::ofstream(fs::path(testsupport::TestHome()) / "planetary_session1.txt")
        << drawn << ' ' << f.Line_Times.size();
    CloseWithYes(Form);
}

// Second session: a new process that knows the figure from the worksheet alone. It writes its
// counts in the same form as the first.
void ReopenSession(TForm1& Form)
{
    testsupport::OpenWorksheet(Form, "planetary.wqv");
    ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Figures.size(), 1u);
    const TPrimitive& f = dynamic_cast<const TPrimitive&>(*Form.Session.FindDynamic->TimeSet.Figures[0]);
    EXPECT_EQ(f.Kind, TFigureKind::PlanetaryLines);
    PaintChart(Form);
    // Lines out of view are not counted, so the number matches the first session's only if the
    // visible time range comes back as well as the figure.
    const int drawn = ProbeLines(Form);
    std::ofstream(fs::path(testsupport::TestHome()) / "planetary_session2.txt")
        << drawn << ' ' << f.Line_Times.size();
    CloseWithYes(Form);
}

// Answers the Charting Tool the figure's placing opens: it must show the page of that caption, which
// Edit changes; then OK.
void AnswerTool(platform::DialogScript& Script, const char* Page, std::function<void(TWW_Primitive&)> Edit)
{
    // The page and the edit are captured by value because the answer runs later, when the tool
    // opens and AnswerTool has long returned.
    Script.AnswerModal([Page, Edit](QWidget& window) {
        auto& w = dynamic_cast<TWW_Primitive&>(window);
        EXPECT_EQ(w.PageControl1->tabText(w.PageControl1->currentIndex()), QString::fromLatin1(Page));
        EXPECT_TRUE(w.PageControl1->isTabVisible(w.PageControl1->currentIndex()));
        Edit(w);
        w.BitBtnOK->click();
        return w.ModalResult();
    });
}

// Third session: places three figures one after another, each through its own command and page,
// then deletes the last one.
void SlicesAndCounterSession(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt");
    Form.BitBtn1->click(); // "Calculate"
    Form.Timer1Timer();
    // The baseline for the first comparison. Each block then makes its own picture the next
    // baseline, so a comparison shows the newest figure and not the earlier ones.
    QImage before = PaintChart(Form);
    const TRect r = Form.Session.ChartRect;
    auto& figures = Form.Session.FindDynamic->TimeSet.Figures;
    // Looks up the newest figure at every call, because the list grows while the session runs.
    const auto last = [&]() -> TPrimitive& { return dynamic_cast<TPrimitive&>(*figures.back()); };
    // "Price Chart Slice" from "More": four clicks; its page turns the time scale off.
    {
        platform::DialogScript script;
        AnswerTool(script, "Price Chart Slice",
                   [](TWW_Primitive& w) { w.CheckBoxSliceScale->setChecked(false); });
        Form.FigureItems.at("PriceChartSlice1")->trigger();
        ASSERT_TRUE(Form.Mouse.DrawnFigure);
        // The tool opens once the fourth point is set, so its answer is queued before the loop.
        // The fourth point lies to the left of the third, so the points are not given in time
        // order.
        for (const QPoint c : {At(r, 0.1, 0.5), At(r, 0.2, 0.5), At(r, 0.9, 0.3), At(r, 0.85, 0.6)}) {
            Mouse(Form, QEvent::MouseMove, c, Qt::NoButton);
            Mouse(Form, QEvent::MouseButtonPress, c, Qt::LeftButton);
            Mouse(Form, QEvent::MouseButtonRelease, c, Qt::NoButton);
        }
        EXPECT_EQ(script.Remaining(), 0u) << "the slice's tool opened";
        ASSERT_EQ(figures.size(), 1u);
        EXPECT_EQ(last().Kind, TFigureKind::PriceSlice);
        // The box cleared on the tool's page has reached the stored figure.
        EXPECT_FALSE(last().Chart_View_Scale);
        const QImage after = PaintChart(Form);
        EXPECT_GT(Changed(before, after, r), 40) << "the price slice on the chart";
        before = after;
    }
    // "Planetary Adjusted Price Chart Slice": the planetary-time dialog, a drag, its page's amount.
    {
        platform::DialogScript script;
        // Two answers are needed: this one for the dialog that opens on the command, the next for
        // the tool that opens when the drag ends.
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWW_Primitive_PT&>(window);
            w.ComboBoxObj1->setCurrentIndex(0);
            w.ComboBoxObj2->setCurrentIndex(0);
            w.ComboBoxZod->setCurrentIndex(0);
            w.BitBtnOK->click();
            return w.ModalResult();
        });
        AnswerTool(script, "Planetary Price Slice", [](TWW_Primitive& w) { w.SpinSliceAmount->setValue(2); });
        Form.FigureItems.at("PlanetaryAdjustedPriceChartSlice1")->trigger();
        ASSERT_TRUE(Form.Mouse.DrawnFigure);
        Drag(Form, At(r, 0.75, 0.6), At(r, 0.8, 0.4));
        EXPECT_EQ(script.Remaining(), 0u) << "the planetary slice's dialogs opened";
        ASSERT_EQ(figures.size(), 2u);
        EXPECT_EQ(last().Kind, TFigureKind::PlanetarySlice);
        EXPECT_EQ(last().Pl_Adjusted_Chart_Amount, 2);
        const QImage after = PaintChart(Form);
        EXPECT_GT(Changed(before, after, r), 40) << "the planetary slice on the chart";
        before = after;
    }
    // "Counter": a drag, its page's font size.
    const QPoint from = At(r, 0.3, 0.8), to = At(r, 0.5, 0.7);
    {
        platform::DialogScript script;
        // Unlike the two slices, the counter is started from a tool button and not from a menu
        // item.
        AnswerTool(script, "Counters", [](TWW_Primitive& w) { w.SpinCounterFont->setValue(12); });
        Form.FigureButtons.at("SpeedButtonCounter")->click();
        ASSERT_TRUE(Form.Mouse.DrawnFigure);
        Drag(Form, from, to);
        EXPECT_EQ(script.Remaining(), 0u) << "the counter's tool opened";
        ASSERT_EQ(figures.size(), 3u);
        EXPECT_EQ(last().Kind, TFigureKind::Measuring);
        EXPECT_EQ(last().Counter_FontSize, 12);
        const QImage after = PaintChart(Form);
        EXPECT_GT(Changed(before, after, r), 40) << "the counter on the chart";
        EXPECT_NE(last().Counter_Caption, "") << "its measure";
    }
    // A right press on the counter's second point in the edit mode: its page again, "Delete".
    {
        // Painted again first, so that the view's time and price ranges are up to date when the
        // point's pixel is worked out from them.
        PaintChart(Form);
        // This reference is good only until "Delete" removes the figure, so the pixel is worked
        // out beforehand and the counter is not used after the press.
        const TPrimitive& counter = last();
        // The drag went right and up, so the second point has both the later time and the higher
        // price. For the price, bottom and top are passed the other way round, as a higher price
        // has a smaller y.
        const QPoint at(ValueToPixel(Form.Session.ChartRect.Left, Form.Session.ChartRect.Right,
                                     Form.Session.View.ViewTMin, Form.Session.View.ViewTMax, counter.t_max),
                        ValueToPixel(Form.Session.ChartRect.Bottom, Form.Session.ChartRect.Top,
                                     Form.Session.ViewPriceLo, Form.Session.ViewPriceHi, counter.price_max));
        Form.SpeedButtonPrimiteveEdit->setChecked(true);
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWW_Primitive&>(window);
            EXPECT_EQ(w.PageControl1->tabText(w.PageControl1->currentIndex()), QStringLiteral("Counters"));
            EXPECT_EQ(w.BitBtnDelete->text(), QStringLiteral("Delete"));
            w.BitBtnDelete->click();
            return w.ModalResult();
        });
        Mouse(Form, QEvent::MouseMove, at, Qt::NoButton);
        // Built by hand for the right button. In Qt the last button argument is the set still held
        // down, so it names the right button on the press and none on the release.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), Form.PaintBoxM->mapToGlobal(QPointF(at)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        // sendEvent delivers at once, so a tool opened by the press is answered and closed before
        // the call returns.
        QCoreApplication::sendEvent(Form.PaintBoxM, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), Form.PaintBoxM->mapToGlobal(QPointF(at)),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Form.PaintBoxM, &release);
        EXPECT_EQ(script.Remaining(), 0u) << "the counter's tool opened again";
        EXPECT_EQ(figures.size(), 2u) << "deleted";
        // The edit mode is switched off again before the form is closed.
        Form.SpeedButtonPrimiteveEdit->setChecked(false);
    }
    std::ofstream(fs::path(testsupport::TestHome()) / "planetary_session3.txt") << figures.size();
    CloseWithYes(Form);
}

// Runs one session in a process of its own and waits for it. A failed session hands its whole
// output to the caller's assertion.
testing::AssertionResult RunSession(const fs::path& Home, int Session)
{
    QProcess process;
    // The child inherits the parent's environment and gets three more values: its program folder,
    // the offscreen platform and the session's number.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVANE_HOME"), QString::fromStdString(Home.string()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromLatin1(SessionVariable), QString::number(Session));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same test program again through the Linux link to the running executable. The
    // second option is needed because gtest skips tests whose names begin with DISABLED_.
    process.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                  {QStringLiteral("--gtest_filter=PlanetaryFiguresEndToEndSession.DISABLED_Run*"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    // Waits up to ten minutes. A child still running after that is killed when the QProcess is
    // destroyed.
    if (!process.waitForFinished(600000)) return testing::AssertionFailure() << "the session hangs";
    // Both conditions are needed, since the exit code means nothing after a crash.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << process.readAll().toStdString();
}

// The prefix keeps the sessions out of an ordinary run; they are played only in the processes that
// RunSession starts.
TEST(PlanetaryFiguresEndToEndSession, DISABLED_Run)
{
    if (qgetenv(SessionVariable) == "1") RunProgramWith(PlanetarySession);
    if (qgetenv(SessionVariable) == "2") RunProgramWith(ReopenSession);
    if (qgetenv(SessionVariable) == "3") RunProgramWith(SlicesAndCounterSession);
}

TEST(PlanetaryFiguresEndToEnd, EquidistantLinesPlacedWithTheMouseAndKeptInTheWorksheet)
{
    // The two sessions share this one folder, which is how the worksheet gets from the first to
    // the second. It is made afresh, so files of an earlier run cannot satisfy the checks.
    const fs::path home = testsupport::FreshFolder("planetary_figures_home");
    // The metrics have to be in the folder before the first session starts, since the planetary
    // lines are worked out from them.
    metricstest::WriteMetrics(home / "Metrics_qv_v7.dat",
                              {metricstest::CraftedMetric(0, 0, 0, [](double u) { return 0.5 * u; })});
    ASSERT_TRUE(RunSession(home, 1));
    ASSERT_TRUE(fs::exists(home / "Work" / "planetary.wqv"));
    ASSERT_TRUE(RunSession(home, 2));
    // The worksheet keeps the figure, and its lines come back.
    const auto read = [&](const char* Name) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(home / Name);
        std::string text;
        std::getline(in, text);
        return text;
    };
    // Checked first, because two absent files would both read as empty and compare equal below.
    EXPECT_FALSE(read("planetary_session1.txt").empty());
    EXPECT_EQ(read("planetary_session2.txt"), read("planetary_session1.txt"));
}

TEST(PlanetaryFiguresEndToEnd, TheSlicesAndTheCounterOpenTheirOwnPagesFromTheirCommands)
{
    const fs::path home = testsupport::FreshFolder("planetary_slices_home");
    metricstest::WriteMetrics(home / "Metrics_qv_v7.dat",
                              {metricstest::CraftedMetric(0, 0, 0, [](double u) { return 0.5 * u; })});
    // The session's own checks arrive through its exit code; the file read next adds that it got
    // as far as its end.
    ASSERT_TRUE(RunSession(home, 3));
    std::ifstream in(home / "planetary_session3.txt");
    std::string kept;
    std::getline(in, kept);
    // Two slices and a counter were placed and the counter was deleted: 3 - 1 = 2.
    EXPECT_EQ(kept, "2");
}

} // namespace
