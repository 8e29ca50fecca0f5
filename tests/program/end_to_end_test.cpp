// The program end to end, offscreen, through the commands a user clicks. Each session is a process of
// its own (this test binary run again with one session's test), so the second starts with every
// program-wide value at its start value, on the program folder the first left behind:
//   1. a fresh program folder; "Open Price History File" with the daily fixture and a forecast
//      horizon of 40 bars; "Calculate"; on the side panel's events page "Read Model" with the
//      Sun-Moon conjunction (an events-list file) and the events "Calculate"; back on "Solutions"
//      the main chart shows the bars, the LBC line at 85 % between the two fills and the events
//      curve at the new moons past the LBC; "Add Indicator" with the MACD histogram; "Save QV
//      Worksheet" as "e2e"; closed with Yes;
//   2. the program again; "Open QV Worksheet" with "e2e.wqv" brings back the bar count, the grid, the
//      LBC, the view, the axis mode, the events model and its curve, the indicator, and the same pixels.
// A session writes what it saw into "e2e_session<N>.txt" of the program folder.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/addindicator/add_indicator_window.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/startup/program_startup.hpp"
#include "app/ui/worksheet/download_worksheet_window.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/seriesunit/astro_series_unit.hpp"
#include "events/lists/events_list.hpp"
#include "events/ui/models/read_model_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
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
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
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
using testsupport::CloseWithYes;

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
using Seen = testsupport::SessionValues;

void Write(const Seen& Values, int Session)
{
    testsupport::WriteSessionValues("e2e", Values, Session);
}

Seen Read(const fs::path& Home, int Session)
{
    return testsupport::ReadSessionValues(Home, "e2e", Session);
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
    const TRect r = Form.Session.ChartRect;
    ASSERT_GT(r.Right - r.Left, 100);
    // The LBC line: a teal column with its red triangle to the right and its blue one to the left at
    // the chart's top (the events curve is drawn in teal too).
    const int top = r.Top + 7, y = r.Top + 20;
    int x = -1;
    for (int px = r.Left + 3; px < r.Right - 3 && x < 0; ++px)
        if (Pixel(image, px, y) == Teal && Pixel(image, px + 2, top) == platform::clRed &&
            Pixel(image, px - 2, top) == platform::clBlue)
            x = px;
    ASSERT_GE(x, 0) << "no LBC line";
    const double expected = r.Left + (Form.Session.LbcProfile->GetLBC() - Form.Session.View.ViewTMin) /
                                         (Form.Session.View.ViewTMax - Form.Session.View.ViewTMin) *
                                         (r.Right - r.Left);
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
    // The events curve stands in the main panel at the first new moon past the LBC (2023-11-13).
    const TFindDynamic& f = *Form.Session.FindDynamic;
    int moon = f.IndexOfTClamped(JulianCenturies1900(2023, 11, 13, 9.45));
    while (moon > 1 && f.Curves[FormulaResultCurve].Values[static_cast<std::size_t>(moon)] == 0)
        --moon;
    const int curveX = static_cast<int>(
        r.Left + (f.TOfIndex(moon) - Form.Session.View.ViewTMin) /
                     (Form.Session.View.ViewTMax - Form.Session.View.ViewTMin) * (r.Right - r.Left));
    int curvePixels = 0;
    for (int px = std::max(curveX - 2, x + 2); px <= curveX + 2; ++px)
        for (int py = r.Top; py < r.Bottom; ++py)
            if (Pixel(image, px, py) == Teal) ++curvePixels;
    EXPECT_GT(curveX, x);
    EXPECT_GT(curvePixels, 10) << "the events curve at x " << curveX;
    Values["curve_x"] = std::to_string(curveX) + "," + std::to_string(curvePixels);
    Values["lbc_x"] = std::to_string(x);
    Values["fill_left"] = std::to_string(left);
    Values["fill_right"] = std::to_string(right);
}

// The grid bars where the events curve (the formula's result) is not 0, as one text.
std::string CurveBars(const TFindDynamic& F)
{
    std::string bars;
    const auto& values = F.Curves[FormulaResultCurve].Values;
    for (int i = 1; i <= F.BarCount() && i < static_cast<int>(values.size()); ++i)
        if (values[static_cast<std::size_t>(i)] != 0 && values[static_cast<std::size_t>(i)] < 1e9f)
            bars += (bars.empty() ? "" : ",") + std::to_string(i);
    return bars.empty() ? "none" : bars;
}

// The curve is on at a grid bar within a day of the new moons after the LBC and off at the full moons
// between them. (An aspect holds in orb only when the bar before is in orb too: around the conjunction
// of 2024-01-11 11:57 UT the bar before is 12.1 degrees away, so that new moon shows no bar.)
void ExpectNewMoons(const TFindDynamic& F, double Lbc)
{
    const auto& values = F.Curves[FormulaResultCurve].Values;
    ASSERT_GT(static_cast<int>(values.size()), F.BarCount());
    auto on = [&](int Y, int M, int D, double Hour) {
        const int i = F.IndexOfTClamped(JulianCenturies1900(Y, M, D, Hour));
        for (int k = std::max(1, i - 1); k <= std::min(F.BarCount(), i + 1); ++k)
            if (values[static_cast<std::size_t>(k)] != 0) return true;
        return false;
    };
    // New moons (universal time) of 2023-11-13 09:27, 2023-12-12 23:32, 2024-02-09 22:59; full moons
    // 2023-11-27, 2023-12-27, 2024-01-25.
    EXPECT_GT(JulianCenturies1900(2023, 11, 13, 9.45), Lbc);
    EXPECT_TRUE(on(2023, 11, 13, 9.45));
    EXPECT_TRUE(on(2023, 12, 12, 23.53));
    EXPECT_TRUE(on(2024, 2, 9, 22.98));
    EXPECT_FALSE(on(2023, 11, 27, 9.27));
    EXPECT_FALSE(on(2023, 12, 27, 0.55));
    EXPECT_FALSE(on(2024, 1, 25, 17.9));
}

// The names of the indicator slots 7..15 in use, joined by "|".
std::string Indicators(const TForm1& Form)
{
    std::string names;
    const TTime_Set& s = Form.Session.FindDynamic->TimeSet;
    for (std::size_t k = 7; k < 16; ++k)
        if (!s.SlotNames[k].empty()) names += (names.empty() ? "" : "|") + s.SlotNames[k];
    return names;
}

void Record(TForm1& Form, Seen& Values)
{
    const TFindDynamic& f = *Form.Session.FindDynamic;
    Values["bars"] = std::to_string(f.TimeSet.Count());
    Values["n"] = std::to_string(GlobalBarCount);
    Values["tmin"] = Exact(f.TMin);
    Values["tmax"] = Exact(f.TMax);
    Values["lbc"] = Exact(Form.Session.LbcProfile->GetLBC());
    Values["view"] = std::to_string(Form.Session.View.ViewFirstIdx) + "," +
                     std::to_string(Form.Session.View.ViewLastIdx) + "," +
                     std::to_string(Form.Session.View.ViewFirstBar) + "," +
                     std::to_string(Form.Session.View.ViewLastBar);
    Values["axis"] = std::to_string(Form.Session.View.AxisMode) + "," +
                     std::to_string(Form.ComboBoxViewTime->currentIndex());
    Values["computed"] = f.TableComputed ? "1" : "0";
    Values["events"] = std::to_string(Form.Session.EventsList->Count()) + "," +
                       std::to_string(Form.Session.EventsCalculated);
    Values["curve"] = CurveBars(f);
    Values["indicators"] = Indicators(Form);
}

// Session 1: a history, "Calculate", the worksheet saved.
void FirstSession(TForm1& Form)
{
    Seen values;
    // The shell's own standing windows stand from the start.
    for (const char* name : {"TWMTExpertTools", "TSS_S2", "TSS_IntervalN", "TW_AdvisorZIVuv", "TSS_S1",
                             "TUUQV_UseObj", "TWW_Current_Info", "TWW_DataFeed", "TWW_EdEv"})
        EXPECT_NE(platform::FindFormOfClass(name), nullptr) << name;
    testsupport::OpenPriceHistory(Form, FixtureFolder(), "daily_2023.txt", 40); // past 2024-02-15
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    ASSERT_EQ(history.Count(), 249); // the trading days of 2023 in the fixture
    // The grid reaches past 2024-02-15.
    EXPECT_GT(Form.Session.FindDynamic->TMax, JulianCenturies1900(2024, 2, 15, 0));
    const double first = history.Bar(1)->Time, last = history.Bar(history.Count())->Time;
    EXPECT_NEAR(Form.Session.LbcProfile->GetLBC(), first + 0.85 * (last - first), 1e-12);

    Form.BitBtn1->click(); // "Calculate"
    EXPECT_TRUE(Form.Session.FindDynamic->TableComputed);

    // The events page: "Read Model" with the Sun-Moon conjunction, then its "Calculate".
    Form.PageControl1->setCurrentWidget(Form.TabSheet2);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            dynamic_cast<TDD_GetHypFile&>(window).Result = FixtureFolder() + "/sun_moon_conjunction.lmd";
            return platform::mrOk;
        });
        Form.BitBtn999->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(Form.Session.EventsList->Count(), 1);
    Form.Timer1Timer(); // the command states: the events "Calculate" needs the computed bar table
    ASSERT_TRUE(Form.BitBtn7->isEnabled());
    Form.BitBtn7->click();
    EXPECT_EQ(Form.Session.EventsCalculated, 1);
    ExpectNewMoons(*Form.Session.FindDynamic, Form.Session.LbcProfile->GetLBC());
    Form.PageControl1->setCurrentWidget(Form.TabSheet1);
    // A narrower view than the whole grid, so that the worksheet has a view of its own to bring back.
    const int wholeLast = Form.Session.View.ViewLastIdx;
    Form.SpeedButton9->click();
    Form.SpeedButton9->click();
    EXPECT_LT(Form.Session.View.ViewLastIdx, wholeLast);
    ProbeChart(Form, values);

    // "Add Indicator": the MACD histogram, which asks no parameters, kept by the worksheet.
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TSS_AddIndex&>(window);
            w.ListBox1->setCurrentRow(3);
            w.ListBox1Click();
            EXPECT_GE(w.PreviewSlot, 7);
            return platform::mrOk;
        });
        EXPECT_TRUE(Form.RunCommand("SpeedButton25Click"));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(Indicators(Form), "MACD Histogram (12,26,9)");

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
    EXPECT_EQ(Form.Session.FindDynamic->TimeSet.Count(), 0);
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
    EXPECT_TRUE(Form.Session.FindDynamic->TableComputed);
    EXPECT_EQ(Form.Session.EventsCalculated, 1);
    ExpectNewMoons(*Form.Session.FindDynamic, Form.Session.LbcProfile->GetLBC());
    ProbeChart(Form, values);
    Record(Form, values);
    Write(values, 2);
    CloseWithYes(Form);
}

// One session in a process of its own, in the program folder Home; its output when it fails.
// Session N in a process of its own on Home (a pattern, so that the test main keeps Home as the program
// folder of both sessions).
testing::AssertionResult RunSession(int Session, const fs::path& Home)
{
    return testsupport::RunSessionProcess(SessionVariable, std::to_string(Session),
                                          "EndToEndSession.DISABLED_Run*", Home);
}

// The session the variable names, run by RunSession.
TEST(EndToEndSession, DISABLED_Run)
{
    const QByteArray session = qgetenv(SessionVariable);
    if (session == "1") testsupport::RunProgramWith(FirstSession);
    if (session == "2") testsupport::RunProgramWith(SecondSession);
}

TEST(EndToEnd, HistoryCalculateSaveRestartAndOpen)
{
    const fs::path home = testsupport::FreshFolder("e2e_home");
    ASSERT_TRUE(RunSession(1, home));
    ASSERT_TRUE(fs::exists(home / "Work" / "e2e.wqv"));
    // The neural nets' advanced options are written at shut-down.
    EXPECT_TRUE(fs::exists(home / "QVNN_Advanced_Opt2007.ini"));
    ASSERT_TRUE(RunSession(2, home));
    const Seen before = Read(home, 1), after = Read(home, 2);
    ASSERT_FALSE(before.empty());
    for (const char* key : {"bars", "n", "tmin", "tmax", "lbc", "view", "axis", "computed", "lbc_x",
                            "fill_left", "fill_right", "indicators"})
        EXPECT_EQ(after.count(key) ? after.at(key) : "(none)", before.at(key)) << key;
}

} // namespace
