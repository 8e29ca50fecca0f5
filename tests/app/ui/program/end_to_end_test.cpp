// The program end to end, offscreen, through the commands a user clicks. Each session is a process of
// its own (this test binary run again with one session's test), so the second starts with every
// program-wide value at its start value, on the program folder the first left behind:
//   1. a fresh program folder; "Open Price History File" with the daily fixture and a forecast
//      horizon of 40 bars; the main chart shows the bars and the LBC line at 85 % between the two
//      fills; "Calculate"; "Save QV Worksheet" as "e2e"; closed with Yes;
//   2. the program again; "Open QV Worksheet" with "e2e.wqv" brings back the bar count, the grid, the
//      LBC, the view and the axis mode, and the same pixels.
// A session writes what it saw into "e2e_session<N>.txt" of the program folder.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/program/program_services.hpp"
#include "app/ui/startup/program_startup.hpp"
#include "app/ui/worksheet/download_worksheet_window.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "core/base/program_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/shared/astro_series_unit.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "prices/series/time_set.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* SessionVariable = "QUORVANE_E2E_SESSION";
const platform::TColor Teal = platform::RGBColor(0, 128, 128);

std::string FixtureFolder()
{
    return std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures";
}

platform::TColor Pixel(const QImage& Image, int X, int Y)
{
    const QRgb c = Image.pixel(X, Y);
    return platform::RGBColor(qRed(c), qGreen(c), qBlue(c));
}

// What a session saw, as "key value" lines.
using Seen = std::map<std::string, std::string>;

void Write(const Seen& Values, int Session)
{
    std::ofstream out(fs::path(testsupport::TestHome()) / ("e2e_session" + std::to_string(Session) + ".txt"));
    for (const auto& [key, value] : Values)
        out << key << ' ' << value << '\n';
}

Seen Read(const fs::path& Home, int Session)
{
    Seen values;
    std::ifstream in(Home / ("e2e_session" + std::to_string(Session) + ".txt"));
    std::string key, value;
    while (in >> key >> value)
        values[key] = value;
    return values;
}

std::string Exact(double V)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", V);
    return text;
}

// The main chart painted into an image, and its probes: the column of the LBC line on a row near the
// chart's bottom, the fills left and right of it, and how many pixels of the chart are neither.
void ProbeChart(TForm1& Form, Seen& Values)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    {
        platform::Canvas canvas(&image);
        Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    }
    image.save(QString::fromStdString((testsupport::TestHome() / "e2e_chart.png").string()));
    const TRect r = Form.ChartRect;
    ASSERT_GT(r.Right - r.Left, 100);
    const int y = r.Bottom - 3;
    std::vector<int> teal;
    for (int x = r.Left; x < r.Right; ++x)
        if (Pixel(image, x, y) == Teal) teal.push_back(x);
    ASSERT_FALSE(teal.empty()) << "no LBC line on row " << y;
    EXPECT_LE(teal.back() - teal.front(), 1);
    const int x = teal.front();
    // The LBC stands at 85 % of the history; the view is the whole grid.
    const double expected = r.Left + (Form.LbcProfile->GetLBC() - Form.ViewTMin) /
                                         (Form.ViewTMax - Form.ViewTMin) * (r.Right - r.Left);
    EXPECT_NEAR(x, expected, 2.0);
    const platform::TColor left = Pixel(image, x - 4, y), right = Pixel(image, x + 4, y);
    EXPECT_NE(left, right) << "the two fills";
    int bars = 0;
    for (int px = r.Left; px < r.Right; ++px)
        for (int py = r.Top; py < r.Bottom; ++py) {
            const platform::TColor c = Pixel(image, px, py);
            if (c != left && c != right && c != Teal) ++bars;
        }
    EXPECT_GT(bars, 500) << "the price bars";
    Values["lbc_x"] = std::to_string(x);
    Values["fill_left"] = std::to_string(left);
    Values["fill_right"] = std::to_string(right);
}

void Record(TForm1& Form, Seen& Values)
{
    const TFindDynamic& f = *Form.FindDynamic;
    Values["bars"] = std::to_string(f.TimeSet.Count());
    Values["n"] = std::to_string(GlobalBarCount);
    Values["tmin"] = Exact(f.TMin);
    Values["tmax"] = Exact(f.TMax);
    Values["lbc"] = Exact(Form.LbcProfile->GetLBC());
    Values["view"] = std::to_string(Form.ViewFirstIdx) + "," + std::to_string(Form.ViewLastIdx) + "," +
                     std::to_string(Form.ViewFirstBar) + "," + std::to_string(Form.ViewLastBar);
    Values["axis"] =
        std::to_string(Form.AxisMode) + "," + std::to_string(Form.ComboBoxViewTime->currentIndex());
    Values["computed"] = f.TableComputed ? "1" : "0";
}

// Runs the program block the way main() does, with Session run inside its message loop once the main
// window stands; Session ends by closing the main window.
void RunProgram(const std::function<void(TForm1&)>& Session)
{
    testsupport::Application();
    ASSERT_TRUE(PrepareProgramFolder());
    InstallProgramServices();
    AstroSeriesUnitStart();
    RegisterShellWindows();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!Form1 || QThread::currentThread()->loopLevel() < 1) return;
        poll.stop();
        Session(*Form1);
        // Whatever the session did, the program ends.
        if (Form1 && !Form1->ClosingFlag) {
            platform::DialogScript script;
            script.AnswerMessage(platform::mrYes, ExitQuestion);
            Form1->close();
        }
    });
    poll.start();
    EXPECT_EQ(ProgramStartup(*qobject_cast<QApplication*>(QCoreApplication::instance())), 0);
    AstroSeriesUnitEnd();
}

void CloseWithYes(TForm1& Form)
{
    platform::DialogScript script;
    script.AnswerMessage(platform::mrYes, ExitQuestion);
    Form.close();
    EXPECT_EQ(script.Remaining(), 0u);
}

// Session 1: a history, "Calculate", the worksheet saved.
void FirstSession(TForm1& Form)
{
    Seen values;
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TFF_Open&>(window);
            w.SetFolder(FixtureFolder());
            EXPECT_TRUE(w.SelectFile("daily_2023.txt"));
            w.FileListBox1Click();
            w.SpinEdit1Bars->setValue(40); // past 2024-02-15
            w.CheckBox5->setChecked(true); // no exchange location window
            w.BitBtn1Click();
            EXPECT_TRUE(w.Loaded);
            w.BitBtn2Click();
            return w.ModalResult();
        });
        Form.RunCommand("OpenProject1Click");
        EXPECT_EQ(script.Remaining(), 0u);
    }
    const TTime_Set& history = Form.FindDynamic->TimeSet;
    ASSERT_EQ(history.Count(), 249); // the trading days of 2023 in the fixture
    // The grid reaches past 2024-02-15.
    EXPECT_GT(Form.FindDynamic->TMax, JulianCenturies1900(2024, 2, 15, 0));
    const double first = history.Bar(1)->Time, last = history.Bar(history.Count())->Time;
    EXPECT_NEAR(Form.LbcProfile->GetLBC(), first + 0.85 * (last - first), 1e-12);

    Form.BitBtn1->click(); // "Calculate"
    EXPECT_TRUE(Form.FindDynamic->TableComputed);
    // A narrower view than the whole grid, so that the worksheet has a view of its own to bring back.
    const int wholeLast = Form.ViewLastIdx;
    Form.SpeedButton9->click();
    Form.SpeedButton9->click();
    EXPECT_LT(Form.ViewLastIdx, wholeLast);
    ProbeChart(Form, values);

    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWTSK_Save&>(window);
            w.Edit1->setText("e2e");
            w.SpinEdit1->setValue(40);
            w.CheckBox2->setChecked(false); // the LBC where it stands
            w.Timer1Timer();
            w.BitBtn1->click();
            return w.ModalResult();
        });
        script.AnswerMessage(platform::mrOk, "saved!");
        Form.Timer1Timer(); // the command states, as the main window's timer sets them
        EXPECT_TRUE(Form.SpeedButton46->isEnabled());
        Form.SpeedButton46->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    Record(Form, values);
    Write(values, 1);
    CloseWithYes(Form);
}

// Session 2: the worksheet opened in a program that starts afresh.
void SecondSession(TForm1& Form)
{
    Seen values;
    EXPECT_EQ(Form.FindDynamic->TimeSet.Count(), 0);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWWTSK_Dowload&>(window);
            EXPECT_TRUE(w.SelectFile("e2e.wqv"));
            w.BitBtn1->click();
            return w.ModalResult();
        });
        Form.Timer1Timer();
        EXPECT_TRUE(Form.SpeedButton45->isEnabled());
        Form.SpeedButton45->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_TRUE(Form.FindDynamic->TableComputed);
    ProbeChart(Form, values);
    Record(Form, values);
    Write(values, 2);
    CloseWithYes(Form);
}

// One session in a process of its own, in the program folder Home; its output when it fails.
testing::AssertionResult RunSession(int Session, const fs::path& Home)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVANE_HOME"), QString::fromStdString(Home.string()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromLatin1(SessionVariable), QString::number(Session));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                  // A pattern, so that the test main keeps Home as the program folder of both sessions.
                  {QStringLiteral("--gtest_filter=EndToEndSession.DISABLED_Run*"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!process.waitForFinished(600000))
        return testing::AssertionFailure() << "session " << Session << " hangs";
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "session " << Session << ":\n" << process.readAll().toStdString();
}

// The session the variable names, run by RunSession.
TEST(EndToEndSession, DISABLED_Run)
{
    const QByteArray session = qgetenv(SessionVariable);
    if (session == "1") RunProgram(FirstSession);
    if (session == "2") RunProgram(SecondSession);
}

TEST(EndToEnd, HistoryCalculateSaveRestartAndOpen)
{
    const fs::path home = testsupport::FreshFolder("e2e_home");
    ASSERT_TRUE(RunSession(1, home));
    ASSERT_TRUE(fs::exists(home / "Work" / "e2e.wqv"));
    ASSERT_TRUE(RunSession(2, home));
    const Seen before = Read(home, 1), after = Read(home, 2);
    ASSERT_FALSE(before.empty());
    for (const char* key :
         {"bars", "n", "tmin", "tmax", "lbc", "view", "axis", "computed", "lbc_x", "fill_left", "fill_right"})
        EXPECT_EQ(after.count(key) ? after.at(key) : "(none)", before.at(key)) << key;
}

} // namespace
