// The chart figures end to end, offscreen, through what a user clicks. Each session is a process of
// its own (this test binary run again with one session's test), on the program folder the first
// left behind:
//   1. a fresh program folder; "Open Price History File" with the daily fixture; "Calculate"; with
//      the "Fast Charting" buttons of "Tend Line", "Fibonacci" and "Gann Fans" each figure drawn by a
//      press, moves and a release on the chart; "Main Window View" "Top" 300 moves the bars down;
//      the figures' pixels probed; "Save QV Worksheet" as "figures"; a second trend line from the
//      first one's start, and a press there in the edit mode offers both in "Choose Figure"; closed
//      with Yes;
//   2. the program again; "Open QV Worksheet" with "figures.wqv" brings back the three figures with
//      their names, points and pixels, the price bars and the top margin of 300;
//   3. a fresh program folder: "Fibonacci" placed opens its "Charting Tool" on "Fib", a 23.6 %
//      retracement is added and OK keeps the figure with that level painted; a right press on its
//      anchor in the edit mode opens the tool again and "Delete" removes it with the notice 1420;
//   4. a fresh program folder: the "128", pitchfork, Gann square, percentage, text and date mark,
//      rectangle, triangle, harmonic wave, 2 wings wave, equidistant lines, advanced levels, Fourier
//      and Harmonic strings and the price chart slice placed from their buttons and menu items, each
//      opening the Charting Tool on its own page where it has one and seen on the chart; "AR (MESA)
//      String" only answers "Under construction!".
// A session writes what it saw into "figures_session<N>.txt" of the program folder.
#include "app/ui/mainwindow/chartmouse/figure_commands.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "chart/figures/primitive.hpp"
#include "chart/tool/figure_edits.hpp"
#include "chart/ui/chart_mouse_session.hpp"
#include "chart/ui/figures/choose_figure_window.hpp"
#include "chart/ui/tool/charting_tool_window.hpp"
#include "chart/ui/views/main_view_window.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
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
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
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

constexpr const char* SessionVariable = "QUORVANE_FIGURES_SESSION";
constexpr platform::TColor Navy = 0x800000, Blue = 0xFF0000;

using Seen = testsupport::SessionValues;

void Write(const Seen& Values, int Session)
{
    testsupport::WriteSessionValues("figures", Values, Session);
}

Seen Read(const fs::path& Home, int Session)
{
    return testsupport::ReadSessionValues(Home, "figures", Session);
}

std::string Exact(double V)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", V);
    return text;
}

// A figure's value as its worksheet section keeps it (ten decimals).
std::string Stored(double V)
{
    char text[60];
    std::snprintf(text, sizeof text, "%.10f", V);
    return text;
}

const TPrimitive& FigureAt(TForm1& Form, std::size_t I)
{
    return dynamic_cast<const TPrimitive&>(*Form.Session.FindDynamic->TimeSet.Figures.at(I));
}

// The pixels of each figure in the painted chart: the trend line's navy along its segment, the
// Fibonacci 61.8 % level's blue row and column, the Gann fan's navy rays right of its origin.
void Probe(TForm1& Form, Seen& Values)
{
    const QImage image = PaintChart(Form);
    const std::string session = qgetenv(SessionVariable).toStdString();
    image.save(
        QString::fromStdString((testsupport::TestHome() / ("figures_chart" + session + ".png")).string()));
    const TRect r = Form.Session.ChartRect;
    const auto px = [&](double t) {
        return ValueToPixel(r.Left, r.Right, Form.Session.View.ViewTMin, Form.Session.View.ViewTMax, t);
    };
    const auto py = [&](double p) {
        return ValueToPixel(r.Bottom, r.Top, Form.Session.ViewPriceLo, Form.Session.ViewPriceHi, p);
    };
    ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Figures.size(), 3u);
    // The trend line.
    const TPrimitive& line = FigureAt(Form, 0);
    const int x1 = px(line.t_min), y1 = py(line.price_min), x2 = px(line.t_max), y2 = py(line.price_max);
    int on = 0;
    for (int i = 0; i <= 40; ++i)
        if (Near(image, x1 + (x2 - x1) * i / 40, y1 + (y2 - y1) * i / 40, Navy)) ++on;
    EXPECT_GT(on, 25) << "the dashed trend line";
    Values["line_pixels"] = std::to_string(on);
    Values["line_xy"] =
        std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," + std::to_string(y2);
    Values["view"] = Exact(Form.Session.View.ViewTMin) + "," + Exact(Form.Session.View.ViewTMax) + "," +
                     Exact(Form.Session.ViewPriceLo) + "," + Exact(Form.Session.ViewPriceHi) + "," +
                     std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) +
                     "," + std::to_string(r.Bottom);
    // The Fibonacci retracement: its 61.8 % level across the chart and its time level over its height.
    const TPrimitive& fib = FigureAt(Form, 1);
    const int fy = py(fib.price_min + (fib.price_max - fib.price_min) * 0.618);
    const int fx = px(fib.t_min + (fib.t_max - fib.t_min) * 0.618);
    int row = 0, column = 0;
    for (int x = r.Left; x < r.Right; ++x)
        if (Pixel(image, x, fy) == Blue) ++row;
    for (int y = r.Top; y < r.Bottom; ++y)
        if (Pixel(image, fx, y) == Blue) ++column;
    EXPECT_GT(row, (r.Right - r.Left) * 3 / 4) << "the level over the whole width";
    EXPECT_GT(column, (r.Bottom - r.Top) * 3 / 4) << "the time level";
    Values["fib_pixels"] = std::to_string(row) + "," + std::to_string(column);
    // The Gann fan: the 1x2 ray from point 1 through (x2, y1 - (y1 - y2) / 2), navy right of the
    // trend line's end.
    const TPrimitive& fan = FigureAt(Form, 2);
    const int g1 = px(fan.t_min), h1 = py(fan.price_min), g2 = px(fan.t_max), h2 = py(fan.price_max);
    int ray = 0;
    for (int i = 1; i <= 40; ++i)
        if (Near(image, g1 + (g2 - g1) * i / 40, h1 + (h2 - h1) / 2 * i / 40, Navy)) ++ray;
    EXPECT_GT(ray, 25) << "the 1x2 ray";
    Values["fan_pixels"] = std::to_string(ray);
    // The price part the worksheet brings back: its bars, first and last moments.
    const TTime_Set& bars = Form.Session.FindDynamic->TimeSet;
    Values["bars"] = std::to_string(bars.Count()) + "," + Exact(bars.Bar(1)->Time) + "," +
                     Exact(bars.Bar(bars.Count())->Time);
    for (std::size_t i = 0; i < 3; ++i) {
        const TPrimitive& f = FigureAt(Form, i);
        std::string name = f.GetKindName();
        for (char& c : name)
            if (c == ' ') c = '_';
        Values["figure" + std::to_string(i)] = name + "," + Stored(f.t_min) + "," + Stored(f.price_min) +
                                               "," + Stored(f.t_max) + "," + Stored(f.price_max);
    }
}

void FirstSession(TForm1& Form)
{
    Seen values;
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt");
    ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Count(), 249);
    Form.BitBtn1->click(); // "Calculate"
    Form.Timer1Timer();    // the command states, as the main window's timer sets them
    PaintChart(Form);      // the chart's rectangle and ranges for the mouse
    const TRect r = Form.Session.ChartRect;
    ASSERT_GT(r.Right - r.Left, 200);
    struct Stroke
    {
        const char* Button;
        double Ax, Ay, Bx, By;
    };
    for (const Stroke& s : {Stroke{"SpeedButtonTrendLineFast", 0.05, 0.8, 0.3, 0.3},
                            {"SpeedButtonFibonacciFast", 0.4, 0.75, 0.6, 0.35},
                            {"SpeedButtonGannFansFast", 0.7, 0.85, 0.85, 0.55}}) {
        const std::size_t before = Form.Session.FindDynamic->TimeSet.Figures.size();
        QToolButton* button = Form.FigureButtons.at(s.Button);
        ASSERT_TRUE(button->isEnabled()) << s.Button;
        EXPECT_EQ(button->toolTip().isEmpty(), false);
        button->click();
        ASSERT_TRUE(Form.Mouse.DrawnFigure) << s.Button;
        Drag(Form, At(r, s.Ax, s.Ay), At(r, s.Bx, s.By));
        ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Figures.size(), before + 1)
            << s.Button << ": kept without a dialog";
        EXPECT_FALSE(Form.Mouse.DrawnFigure);
        EXPECT_FALSE(button->isChecked()) << "the button comes up";
        PaintChart(Form);
    }
    EXPECT_EQ(FigureAt(Form, 0).GetKindName(), "Trend Line");
    EXPECT_EQ(FigureAt(Form, 1).GetKindName(), "Fibonacci retracements");
    EXPECT_EQ(FigureAt(Form, 2).GetKindName(), "Gann Fans");
    // "Main Window View": "Top" 300 widens the price range above the bars, which move down; the
    // setting goes with the trader options into the next run.
    {
        const double highBefore = Form.Session.ViewPriceHi;
        Form.RunCommand("SpeedButton26Click");
        auto* view = dynamic_cast<TSS_S13_QV*>(platform::FindFormOfClass("TSS_S13_QV"));
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->Series, &Form.Session.FindDynamic->TimeSet);
        view->SpinTop->setValue(300);
        EXPECT_EQ(Expand_MaxV_For_Close, 300);
        PaintChart(Form);
        EXPECT_GT(Form.Session.ViewPriceHi, highBefore);
        // The main window's margin buttons step it through the window's "Top".
        ASSERT_TRUE(Form.SpinButton1->isEnabled());
        const auto arrows = Form.SpinButton1->findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        arrows[0]->click();
        EXPECT_EQ(Expand_MaxV_For_Close, 300 + QV_Vertical_Scale_Step);
        EXPECT_EQ(view->SpinTop->value(), Expand_MaxV_For_Close);
        arrows[1]->click();
        EXPECT_EQ(Expand_MaxV_For_Close, 300);
        view->close();
        values["top"] = std::to_string(Expand_MaxV_For_Close);
    }
    Probe(Form, values);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWTSK_Save&>(window);
            w.Edit1->setText("figures");
            w.CheckBox2->setChecked(false); // the LBC where it stands
            w.Timer1Timer();
            w.BitBtn1->click();
            return w.ModalResult();
        });
        script.AnswerMessage(platform::mrOk, "saved!");
        Form.Timer1Timer();
        EXPECT_TRUE(Form.SpeedButton46->isEnabled());
        Form.SpeedButton46->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // Two figures under one click in the edit mode: a second trend line drawn from the first one's
    // start (after the save); a press on that shared point offers both in "Choose Figure" (Cancel
    // takes neither).
    {
        PaintChart(Form);
        const TRect c = Form.Session.ChartRect;
        const auto px = [&](double t) {
            return ValueToPixel(c.Left, c.Right, Form.Session.View.ViewTMin, Form.Session.View.ViewTMax, t);
        };
        const auto py = [&](double p) {
            return ValueToPixel(c.Bottom, c.Top, Form.Session.ViewPriceLo, Form.Session.ViewPriceHi, p);
        };
        const QPoint start(px(FigureAt(Form, 0).t_min), py(FigureAt(Form, 0).price_min));
        Form.FigureButtons.at("SpeedButtonTrendLineFast")->click();
        Drag(Form, start, At(c, 0.3, 0.9));
        ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Figures.size(), 4u);
        PaintChart(Form);
        Form.SpeedButtonPrimiteveEdit->setChecked(true);
        int offered = 0;
        platform::DialogScript script;
        script.AnswerModal([&offered](QWidget& window) {
            auto& w = dynamic_cast<TWWA_T_Set_Primitive&>(window);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Choose Figure"));
            offered = w.ListBox1->count();
            w.BitBtn2->click();
            return w.ModalResult();
        });
        Mouse(Form, QEvent::MouseMove, start, Qt::NoButton);
        Mouse(Form, QEvent::MouseButtonPress, start, Qt::LeftButton);
        Mouse(Form, QEvent::MouseButtonRelease, start, Qt::NoButton);
        EXPECT_EQ(script.Remaining(), 0u) << "Choose Figure opened";
        EXPECT_EQ(offered, 2);
        Form.SpeedButtonPrimiteveEdit->setChecked(false);
    }
    Write(values, 1);
    CloseWithYes(Form);
}

void SecondSession(TForm1& Form)
{
    Seen values;
    EXPECT_TRUE(Form.Session.FindDynamic->TimeSet.Figures.empty());
    testsupport::OpenWorksheet(Form, "figures.wqv");
    ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Figures.size(), 3u);
    values["top"] = std::to_string(Expand_MaxV_For_Close);
    PaintChart(Form);
    Probe(Form, values);
    Write(values, 2);
    CloseWithYes(Form);
}

// Counts the notices that the figure list changed.
class FigureNotices : public platform::Form
{
public:
    int Count = 0;

protected:
    void OnMessage(int Message, platform::WParam, platform::LParam) override
    {
        if (Message == FiguresRemovedMessage) ++Count;
    }
};

void ToolSession(TForm1& Form)
{
    Seen values;
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt");
    Form.BitBtn1->click();
    Form.Timer1Timer();
    PaintChart(Form);
    const TRect r = Form.Session.ChartRect;
    FigureNotices notices;
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWW_Primitive&>(window);
            EXPECT_EQ(w.PageControl1->tabText(w.PageControl1->currentIndex()), QStringLiteral("Fib"));
            EXPECT_EQ(w.BitBtnDelete->text(), QStringLiteral("Cancel"));
            w.PageControlFib->setCurrentIndex(1);
            w.NumInpRetracement->setValue(23.6);
            w.ButtonAddRetracement->click();
            w.BitBtnOK->click();
            return w.ModalResult();
        });
        QToolButton* button = Form.FigureButtons.at("SpeedButtonFibonacci");
        ASSERT_TRUE(button->isEnabled());
        button->click();
        Drag(Form, At(r, 0.4, 0.75), At(r, 0.6, 0.35));
        EXPECT_EQ(script.Remaining(), 0u) << "the tool opened once";
    }
    ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Figures.size(), 1u) << "OK keeps the placed figure";
    EXPECT_EQ(notices.Count, 1);
    const TPrimitive& fib = FigureAt(Form, 0);
    const int n = FibRatioCount(fib.FibRatios);
    ASSERT_GT(n, 0);
    EXPECT_EQ(fib.FibRatios[n - 1].Value, 23.6);
    const platform::TColor color = static_cast<platform::TColor>(fib.FibRatios[n - 1].PenColor);
    const QImage image = PaintChart(Form);
    const auto py = [&](double p) {
        return ValueToPixel(r.Bottom, r.Top, Form.Session.ViewPriceLo, Form.Session.ViewPriceHi, p);
    };
    const auto px = [&](double t) {
        return ValueToPixel(r.Left, r.Right, Form.Session.View.ViewTMin, Form.Session.View.ViewTMax, t);
    };
    const int y = py(fib.price_min + (fib.price_max - fib.price_min) * 0.236);
    int row = 0;
    for (int x = r.Left; x < r.Right; ++x)
        if (Near(image, x, y, color)) ++row;
    EXPECT_GT(row, (r.Right - r.Left) * 3 / 4) << "the 23.6 % level across the chart";

    // Right press on point 1 in the edit mode: "Delete".
    Form.SpeedButtonPrimiteveEdit->setChecked(true);
    const QPoint anchor(px(fib.t_min), py(fib.price_min));
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWW_Primitive&>(window);
            EXPECT_EQ(w.BitBtnDelete->text(), QStringLiteral("Delete"));
            w.BitBtnDelete->click();
            return w.ModalResult();
        });
        Mouse(Form, QEvent::MouseMove, anchor, Qt::NoButton);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(anchor),
                          Form.PaintBoxM->mapToGlobal(QPointF(anchor)), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(Form.PaintBoxM, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(anchor),
                            Form.PaintBoxM->mapToGlobal(QPointF(anchor)), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(Form.PaintBoxM, &release);
        EXPECT_EQ(script.Remaining(), 0u) << "the tool opened on the figure";
    }
    EXPECT_TRUE(Form.Session.FindDynamic->TimeSet.Figures.empty()) << "deleted";
    EXPECT_EQ(notices.Count, 2);
    Form.SpeedButtonPrimiteveEdit->setChecked(false);
    values["tool"] = "done";
    Write(values, 3);
    CloseWithYes(Form);
}

// The rest of the toolbox: each figure placed from its button or menu item with the mouse (a press,
// moves and a release; three clicks for three points), kept (OK in its Charting Tool where it opens
// one) and seen on the chart.
void ToolboxSession(TForm1& Form)
{
    Seen values;
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt");
    Form.BitBtn1->click();
    Form.Timer1Timer();
    QImage before = PaintChart(Form);
    const TRect r = Form.Session.ChartRect;
    struct Placement
    {
        const char* Control;
        bool Button; // a button of the figure panel, else a menu item
        int Kind, SubKind;
        double Ax, Ay, Bx, By, Cx, Cy; // Cx < 0: two points
    };
    for (const Placement& p : {Placement{"SpeedButton128Fast", true, 4, 0, 0.2, 0.8, 0.35, 0.3, 0.5, 0.6},
                               {"SpeedButtonPitchforkFast", true, 5, 0, 0.1, 0.5, 0.3, 0.3, 0.3, 0.7},
                               {"GannSquare1", false, 14, 0, 0.4, 0.6, 0.5, 0.4, -1, 0},
                               {"SpeedButtonPercentage", true, 15, 0, 0.6, 0.7, 0.6, 0.3, -1, 0},
                               {"SpeedButtonText", true, 9, 0, 0.7, 0.2, 0.7, 0.2, -1, 0},
                               {"SpeedButtonDateMark", true, 9, 1, 0.75, 0.5, 0.75, 0.5, -1, 0},
                               {"Ractangle1", false, 10, 0, 0.8, 0.3, 0.9, 0.5, -1, 0},
                               {"Triangle1", false, 10, 2, 0.1, 0.9, 0.2, 0.7, 0.3, 0.9},
                               {"HarmonicWave1", false, 11, 0, 0.45, 0.8, 0.5, 0.65, -1, 0},
                               {"N2WingWave1", false, 11, 2, 0.05, 0.1, 0.1, 0.2, 0.15, 0.1},
                               {"EquidistantLines1", false, 11, 7, 0.52, 0.5, 0.58, 0.5, -1, 0}}) {
        const std::size_t count = Form.Session.FindDynamic->TimeSet.Figures.size();
        platform::DialogScript script;
        if (std::string(p.Control).find("Fast") == std::string::npos) // the others open their tool
            script.AnswerModal([&p](QWidget& window) {
                auto& w = dynamic_cast<TWW_Primitive&>(window);
                // On the page of the figure's kind, the only one shown.
                EXPECT_EQ(w.PageControl1->currentIndex(), p.Kind) << p.Control;
                EXPECT_EQ(w.PageControl1->tabText(p.Kind),
                          QString::fromLatin1(ChartingToolPageCaption(p.Kind)));
                for (int k = 0; k < w.PageControl1->count(); ++k)
                    EXPECT_EQ(w.PageControl1->isTabVisible(k), k == p.Kind) << p.Control;
                w.BitBtnOK->click();
                return w.ModalResult();
            });
        if (p.Button) {
            QToolButton* button = Form.FigureButtons.at(p.Control);
            ASSERT_TRUE(button->isEnabled()) << p.Control;
            button->click();
        } else {
            Form.FigureItems.at(p.Control)->trigger();
        }
        ASSERT_TRUE(Form.Mouse.DrawnFigure) << p.Control;
        if (p.Cx < 0) {
            Drag(Form, At(r, p.Ax, p.Ay), At(r, p.Bx, p.By));
        } else {
            // Three points are placed by three clicks.
            for (const QPoint c : {At(r, p.Ax, p.Ay), At(r, p.Bx, p.By), At(r, p.Cx, p.Cy)}) {
                Mouse(Form, QEvent::MouseMove, c, Qt::NoButton);
                Mouse(Form, QEvent::MouseButtonPress, c, Qt::LeftButton);
                Mouse(Form, QEvent::MouseButtonRelease, c, Qt::NoButton);
            }
        }
        ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Figures.size(), count + 1) << p.Control << ": kept";
        const TPrimitive& f = FigureAt(Form, count);
        EXPECT_EQ(FigureKindNumber(f.Kind), p.Kind) << p.Control;
        const int sub = f.Kind == TFigureKind::TextMark    ? f.Text_Orientation
                        : f.Kind == TFigureKind::Geometric ? f.Figure_Kind
                        : f.Kind == TFigureKind::Waves     ? f.Cycle_Kind
                                                           : 0;
        EXPECT_EQ(sub, p.SubKind) << p.Control;
        EXPECT_EQ(script.Remaining(), 0u) << p.Control << ": its Charting Tool opened once";
        const QImage after = PaintChart(Form);
        const int changed = Changed(before, after, r);
        EXPECT_GT(changed, 40) << p.Control << ": drawn on the chart";
        values[p.Control] = std::to_string(changed);
        before = after;
    }
    // The advanced levels from their button, the strings and the price chart slice from the "More"
    // menu: two points by a drag, the slice's four by clicks.
    struct Advanced
    {
        const char* Control;
        bool Button;
        int Kind, SubKind;
        std::vector<std::pair<double, double>> Points;
    };
    for (const Advanced& p :
         {Advanced{"SpeedButtonAdvancedLevels", true, 12, 0, {{0.3, 0.5}, {0.45, 0.4}}},
          Advanced{"FourierString1", false, 16, 0, {{0.2, 0.6}, {0.5, 0.3}}},
          Advanced{"HarmonicString1", false, 16, 2, {{0.25, 0.7}, {0.55, 0.35}}},
          Advanced{"PriceChartSlice1", false, 20, 0, {{0.1, 0.5}, {0.2, 0.5}, {0.9, 0.3}, {0.85, 0.6}}}}) {
        const std::size_t count = Form.Session.FindDynamic->TimeSet.Figures.size();
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWW_Primitive&>(window);
            w.BitBtnOK->click();
            return w.ModalResult();
        });
        if (p.Button)
            Form.FigureButtons.at(p.Control)->click();
        else
            Form.FigureItems.at(p.Control)->trigger();
        ASSERT_TRUE(Form.Mouse.DrawnFigure) << p.Control;
        if (p.Points.size() == 2) {
            Drag(Form, At(r, p.Points[0].first, p.Points[0].second),
                 At(r, p.Points[1].first, p.Points[1].second));
        } else {
            for (const auto& [x, y] : p.Points) {
                const QPoint c = At(r, x, y);
                Mouse(Form, QEvent::MouseMove, c, Qt::NoButton);
                Mouse(Form, QEvent::MouseButtonPress, c, Qt::LeftButton);
                Mouse(Form, QEvent::MouseButtonRelease, c, Qt::NoButton);
            }
        }
        ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Figures.size(), count + 1) << p.Control << ": kept";
        const TPrimitive& f = FigureAt(Form, count);
        EXPECT_EQ(FigureKindNumber(f.Kind), p.Kind) << p.Control;
        if (f.Kind == TFigureKind::Strings) {
            EXPECT_EQ(f.Primitive1617_Kind, p.SubKind) << p.Control;
        }
        const QImage after = PaintChart(Form);
        const int changed = Changed(before, after, r);
        EXPECT_GT(changed, 40) << p.Control << ": drawn on the chart";
        values[p.Control] = std::to_string(changed);
        before = after;
    }
    {
        // "AR (MESA) String" only answers.
        const std::size_t count = Form.Session.FindDynamic->TimeSet.Figures.size();
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Under construction!");
        Form.FigureItems.at("ARMESAString1")->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_FALSE(Form.Mouse.DrawnFigure);
        EXPECT_EQ(Form.Session.FindDynamic->TimeSet.Figures.size(), count);
    }
    // The percentage figure stands at its second point's time; the data mark names its date.
    const TPrimitive& percentage = FigureAt(Form, 3);
    EXPECT_EQ(percentage.t_min, percentage.t_max);
    const TPrimitive& mark = FigureAt(Form, 5);
    EXPECT_EQ(mark.GetKindName(), "Data Mark: " + mark.Text_Text);
    EXPECT_NE(mark.Text_Text, "Text");
    Write(values, 4);
    CloseWithYes(Form);
}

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
                  {QStringLiteral("--gtest_filter=FiguresEndToEndSession.DISABLED_Run*"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!process.waitForFinished(600000))
        return testing::AssertionFailure() << "session " << Session << " hangs";
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "session " << Session << ":\n" << process.readAll().toStdString();
}

TEST(FiguresEndToEndSession, DISABLED_Run)
{
    const QByteArray session = qgetenv(SessionVariable);
    if (session == "1") RunProgramWith(FirstSession);
    if (session == "2") RunProgramWith(SecondSession);
    if (session == "3") RunProgramWith(ToolSession);
    if (session == "4") RunProgramWith(ToolboxSession);
}

TEST(FiguresEndToEnd, DrawnWithTheMouseSavedAndOpenedAgain)
{
    const fs::path home = testsupport::FreshFolder("figures_home");
    ASSERT_TRUE(RunSession(1, home));
    ASSERT_TRUE(fs::exists(home / "Work" / "figures.wqv"));
    ASSERT_TRUE(RunSession(2, home));
    const Seen before = Read(home, 1), after = Read(home, 2);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.at("top"), "300");
    for (const char* key : {"figure0", "figure1", "figure2", "view", "line_xy", "top", "bars"})
        EXPECT_EQ(after.count(key) ? after.at(key) : "(none)", before.at(key)) << key;
    // The worksheet keeps the points to ten decimals, which may move a far level by a pixel; the
    // pixels found along each figure stay within a few of the first session's.
    const auto numbers = [](const std::string& Text) {
        std::vector<int> v;
        std::stringstream in(Text);
        std::string item;
        while (std::getline(in, item, ','))
            v.push_back(std::stoi(item));
        return v;
    };
    for (const char* key : {"line_pixels", "fib_pixels", "fan_pixels"}) {
        ASSERT_TRUE(after.count(key)) << key;
        const std::vector<int> a = numbers(after.at(key)), b = numbers(before.at(key));
        ASSERT_EQ(a.size(), b.size()) << key;
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], b[i], 3) << key;
    }
}

} // namespace

namespace {

TEST(FiguresEndToEnd, FibonacciEditedInItsChartingToolThenDeleted)
{
    const fs::path home = testsupport::FreshFolder("charting_tool_home");
    ASSERT_TRUE(RunSession(3, home));
    EXPECT_EQ(Read(home, 3)["tool"], "done");
}

} // namespace

namespace {

TEST(FiguresEndToEnd, TheRestOfTheToolboxPlacedAndDrawn)
{
    const fs::path home = testsupport::FreshFolder("toolbox_home");
    ASSERT_TRUE(RunSession(4, home));
    EXPECT_EQ(Read(home, 4).size(), 15u);
}

} // namespace
