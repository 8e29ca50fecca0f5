// The market and astro tools end to end, offscreen, in two processes on one fresh program folder:
//   1. the daily fixture; "Similar Periods Finder" (the best analogue past the last bar), "Intermarket
//      Analysis" with a second instrument's list (answered by the file dialog; the "leading" line and
//      its curve past the last bar), the Bradley Barometer from an events clipboard holding a
//      Sun-Mercury conjunction (its curve on the main chart), "Square of Nine" (a level line across the
//      main chart), "Phenomena" in mode 1 (the Sun's bands), "Planetary Lines" (a Sun line in its box),
//      the Williams & McWhirter Analyzer (its curve); "Save QV Worksheet" with the Finder, the
//      intermarket, the phenomena and the planetary-lines windows; closed with Yes;
//   2. the program again; "Open QV Worksheet" brings the four windows back with their settings and
//      the same pixels on the main chart.
// A session writes what it saw into "tools_session<N>.txt" of the program folder.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "astro/planetarytime/metrics_fixture.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/astromodels/cycles/cycle_history.hpp"
#include "models/astromodels/ui/bradley/bradley_window.hpp"
#include "models/astromodels/ui/cycles/cycle_windows.hpp"
#include "models/astromodels/ui/phenomena/phenomena_window.hpp"
#include "models/similarity/ui/intermarket/intermarket_window.hpp"
#include "models/similarity/ui/periods/similarity_window.hpp"
#include "models/similarity/ui/planetlines/pl_lines_window.hpp"
#include "models/similarity/ui/square9/square9_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "prices/series/time_set.hpp"
#include "prices/ui/indicator_dialog_base.hpp"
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
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* SessionVariable = "QUORVANE_TOOLS_SESSION";

using Seen = testsupport::SessionValues;

void Write(const Seen& Values, int Session)
{
    testsupport::WriteSessionValues("tools", Values, Session);
}

Seen Read(const fs::path& Home, int Session)
{
    return testsupport::ReadSessionValues(Home, "tools", Session);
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

QImage MainChart(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    return image;
}

// Pixels of Colour in the main chart's price area from column FromX on.
int ChartPixels(TForm1& Form, platform::TColor Colour, int FromX = -1)
{
    const QImage image = MainChart(Form);
    const TRect r = Form.Session.ChartRect;
    int n = 0;
    for (int px = std::max(r.Left, FromX); px < r.Right; ++px)
        for (int py = r.Top; py < r.Bottom; ++py) {
            const QRgb c = image.pixel(px, py);
            n += platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) == Colour;
        }
    return n;
}

// Pixels of Colour anywhere in the main chart box (its separate panels included).
int ImagePixels(TForm1& Form, platform::TColor Colour)
{
    const QImage image = MainChart(Form);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) == Colour;
        }
    return n;
}

int LastBarX(TForm1& Form)
{
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    const double lastT = history.Bar(history.Count())->Time;
    const TRect r = Form.Session.ChartRect;
    return static_cast<int>(r.Left + (lastT - Form.Session.View.ViewTMin) /
                                         (Form.Session.View.ViewTMax - Form.Session.View.ViewTMin) *
                                         (r.Right - r.Left)) +
           3;
}

// The pixels each window of the worksheet leaves on the main chart, each alone on it.
void ProbeWorksheetWindows(TForm1& Form, Seen& Values)
{
    const auto finders = Open<TMM_Simalarity1>();
    const auto inter = Open<TMM_Intermarket>();
    const auto phenomena = Open<TMM_Phenomen1>();
    const auto lines = Open<TMM_Pl_Lines>();
    ASSERT_EQ(finders.size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]->Box.size(), 1u);
    ASSERT_EQ(inter.size(), 1u);
    ASSERT_EQ(phenomena.size(), 1u);
    // On the main chart, as the user puts them there after opening the worksheet.
    finders[0]->ServePanel->SeparateButton->setChecked(false);
    inter[0]->ServePanel->SeparateButton->setChecked(false);
    auto alone = [&](TPredictorForm* Shown) {
        for (TPredictorForm* w :
             std::initializer_list<TPredictorForm*>{finders[0], inter[0], phenomena[0], lines[0]})
            w->GetServePanel()->ShowBox->setChecked(w == Shown);
    };
    const int last = LastBarX(Form);
    alone(finders[0]);
    Values["finder_px"] = std::to_string(ChartPixels(Form, finders[0]->LineColor, last));
    alone(inter[0]);
    ASSERT_EQ(inter[0]->Instruments.size(), 1u);
    Values["inter_px"] = std::to_string(ChartPixels(Form, inter[0]->Instruments[0]->Row.Color, last));
    alone(phenomena[0]);
    const TOrvuDoubleAndStringList& sun = phenomena[0]->Result.Bodies[SlotSun];
    ASSERT_GE(sun.Count(), 2);
    Values["band_px"] =
        std::to_string(ImagePixels(Form, static_cast<platform::TColor>(sun.GetItem(1).Colour)));
    alone(lines[0]);
    Values["lines_px"] =
        std::to_string(ChartPixels(Form, static_cast<platform::TColor>(lines[0]->Box[0]->Def.Color)));
    Values["lines_box"] = std::to_string(lines[0]->Box[0]->Def.Body1) + "," +
                          std::to_string(lines[0]->Box[0]->Def.Harmonic) + "," +
                          std::to_string(lines[0]->Box[0]->Values.Count());
    for (TPredictorForm* w :
         std::initializer_list<TPredictorForm*>{finders[0], inter[0], phenomena[0], lines[0]})
        w->GetServePanel()->ShowBox->setChecked(true);
    Values["finder_spin"] = std::to_string(finders[0]->SpinEdit1->value());
    Values["inter_spin"] = std::to_string(inter[0]->SpinEdit1->value());
    Values["phenomena_mode"] = std::to_string(phenomena[0]->Result.Mode);
    Values["phenomena_sun"] = std::to_string(sun.Count());
    Values["separate"] = std::to_string(finders[0]->IsInSeparatePanel()) + "," +
                         std::to_string(inter[0]->IsInSeparatePanel()) + "," +
                         std::to_string(phenomena[0]->IsInSeparatePanel());
    Values["view"] = std::to_string(Form.Session.View.ViewFirstIdx) + "," +
                     std::to_string(Form.Session.View.ViewLastIdx) + "," +
                     std::to_string(Form.Session.View.AxisMode) + "," +
                     std::to_string(Form.Session.FindDynamic->BarCount());
    Values["chosen"] = std::to_string(phenomena[0]->Chosen.count());
}

void FirstSession(TForm1& Form)
{
    Seen values;
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 60);
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    ASSERT_GE(history.Count(), 240);
    Form.BitBtn1->click(); // "Calculate": the bodies of the grid
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
    Form.Timer1Timer();

    // "Similar Periods Finder": the best analogue past the last bar.
    ASSERT_TRUE(Form.RunCommand("BitBtn9Click"));
    ASSERT_EQ(Open<TMM_Simalarity1>().size(), 1u);
    TMM_Simalarity1& finder = *Open<TMM_Simalarity1>().front();
    ASSERT_GT(finder.Model.Matches.Count(), 0);
    finder.ServePanel->SeparateButton->setChecked(false);
    finder.SpinEdit1->setValue(40);
    finder.BitBtn1Click(); // search again with it
    EXPECT_GT(ChartPixels(Form, finder.LineColor, LastBarX(Form)), 20);

    // "Intermarket Analysis": a second instrument that leads the history by 5 bars.
    TSmallTickArray leader;
    leader.Name = "Leader";
    for (int b = 1; b <= history.Count(); ++b) {
        leader.Items.push_back(
            {history.Bar(b)->Time, history.Bar(std::min(b + 5, history.Count()))->Close()});
        leader.Times.push_back(history.Bar(b)->Time);
    }
    leader.Count = static_cast<std::int32_t>(leader.Items.size());
    leader.SetClasses(1);
    const fs::path folder = platform::ProgramFolder() / "Intermarket";
    fs::create_directories(folder);
    leader.SaveToFiles((folder / "Leader.pt1").string());
    TSmallTickArray1 line;
    line.Source.Kind = 0;
    line.Source.FileName = (folder / "Leader.pt1").string();
    const fs::path list = folder / "One.intermarket";
    {
        TSpecIniFile ini(list.string());
        ini.WriteInteger("OPTIONS", "COUNT", 1);
        ini.WriteString("OPTIONS", "C0", line.InstrumentToText(0xFF0000));
        ini.WriteInteger("CONTROLS", "SpinEdit1", 100);
        ini.WriteInteger("CONTROLS", "SpinEdit3", 20);
        ini.UpdateFile();
    }
    ASSERT_TRUE(Form.RunCommand("BitBtn21Click"));
    ASSERT_EQ(Open<TMM_Intermarket>().size(), 1u);
    TMM_Intermarket& inter = *Open<TMM_Intermarket>().front();
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile, list.string());
        inter.BitBtn2->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(inter.Instruments.size(), 1u);
    const TIntermarketRow& row = inter.Instruments[0]->Row;
    ASSERT_GT(row.Results->count(), 0);
    EXPECT_EQ(row.Results->itemText(0).toStdString().rfind("leading (lag=5)", 0), 0u);
    inter.ServePanel->SeparateButton->setChecked(false);
    EXPECT_GT(ChartPixels(Form, row.Color, LastBarX(Form)), 3);

    // The Bradley Barometer from the events clipboard: the events file of the Sun-Moon conjunction
    // turned into a Sun-Mercury one.
    const fs::path events = testsupport::FreshFolder("tools_events") / "sun_mercury.lmd";
    {
        std::string text = testsupport::ReadBytes(fs::path(QUORVANE_SOURCE_DIR) / "tests/app/fixtures" /
                                                  "sun_moon_conjunction.lmd");
        const std::size_t a4 = text.find("\nA4=1,");
        ASSERT_NE(a4, std::string::npos);
        text.replace(a4, 6, "\nA4=2,");
        testsupport::WriteBytes(events, text);
    }
    TEvList model;
    ASSERT_EQ(model.LoadFromFile(events.string(), "", 0), 1);
    model.SetDefaultGroups();
    ASSERT_TRUE(EventsClipboardCopy(model));
    ASSERT_TRUE(Form.RunCommand("BradleyBarometer1Click"));
    ASSERT_EQ(Open<TBradley_New_QV>().size(), 1u);
    TBradley_New_QV& bradley = *Open<TBradley_New_QV>().front();
    ASSERT_TRUE(bradley.Model->Computed);
    bradley.ServePanel->SeparateButton->setChecked(false);
    Form.ComboBoxViewTime->setCurrentIndex(0);
    Form.ComboBoxViewTimeChange();
    const platform::TColor barometer = bradley.ColorGrid1->Color(bradley.LineColor);
    finder.ServePanel->ShowBox->setChecked(false);
    inter.ServePanel->ShowBox->setChecked(false);
    bradley.ServePanel->ShowBox->setChecked(false);
    const int without = ChartPixels(Form, barometer);
    bradley.ServePanel->ShowBox->setChecked(true);
    EXPECT_GT(ChartPixels(Form, barometer), without + 30) << "the barometer";
    finder.ServePanel->ShowBox->setChecked(true);
    inter.ServePanel->ShowBox->setChecked(true);
    bradley.close();
    Settle();

    // "Square of Nine": the 45-degree cells as level lines across the main chart.
    ASSERT_TRUE(Form.RunCommand("SquareofNine1Click"));
    ASSERT_EQ(Open<TWWQV_Sq9>().size(), 1u);
    TWWQV_Sq9& square = *Open<TWWQV_Sq9>().front();
    square.SpinEdit2->setValue(8);
    square.resize(900, 700);
    square.FlickerFreePaintBox1->RenderPicture();
    const TSq9Cell& cell = square.Square.Cell(100); // on the ring of the fixture's prices
    square.MouseMove(cell.X + square.Square.CellW / 2, cell.Y + square.Square.CellH / 2);
    ASSERT_EQ(square.CurrentCell, 100);
    square.MarkDivisions(45);
    EXPECT_GT(square.ListBox1->count(), 0);
    EXPECT_GT(ChartPixels(Form, platform::RGBColor(255, 102, 97)), 0) << "a level line";
    square.close();
    Settle();

    // "Phenomena" in mode 1: the Sun's sign bands.
    ASSERT_TRUE(Form.RunCommand(PhenomenaCommand));
    ASSERT_EQ(Open<TMM_Phenomen1>().size(), 1u);
    TMM_Phenomen1& phenomena = *Open<TMM_Phenomen1>().front();
    phenomena.ComboBox1->setCurrentIndex(PhenomenaPositions);
    phenomena.Chosen = MakeByteSet({SlotSun});
    phenomena.BitBtn1->click();
    ASSERT_GE(phenomena.Result.Bodies[SlotSun].Count(), 7);

    // "Planetary Lines": a Sun line into the box (the Sun's metrics half a degree a grid step).
    metricstest::WriteMetrics(fs::path(platform::ProgramFolder()) / "Metrics_qv_v7.dat",
                              {metricstest::CraftedMetric(0, 0, 0, [](double u) { return 0.5 * u; })});
    ASSERT_TRUE(GlobalPlanetaryTime().Initialize(0, 0, 0));
    auto* linesRow = Form.findChild<QAction*>(QStringLiteral("PlanetaryLinesWindow1"));
    ASSERT_NE(linesRow, nullptr);
    linesRow->trigger();
    Settle();
    ASSERT_EQ(Open<TMM_Pl_Lines>().size(), 1u);
    TMM_Pl_Lines& lines = *Open<TMM_Pl_Lines>().front();
    lines.PopupMenu1->actions()[0]->trigger(); // "Sun"
    ASSERT_NE(lines.Preview, nullptr);
    lines.SpeedButton3->click(); // into the box
    ASSERT_EQ(lines.Box.size(), 1u);

    // The Williams & McWhirter Analyzer over the default model, the new and full moons' charts.
    {
        TCir_History cycles(nullptr);
        TEventDef sun;
        sun._T = EventKind::ZodiacPosition;
        sun.ZodiacPosition.P0 = 1;
        sun.ZodiacPosition.P1 = MakeByteSet({SlotSun});
        sun.ZodiacPosition.P3 = MakeByteSet({10, 11, 12});
        cycles.Events.push_back({sun, 2.0});
        fs::create_directories(CycleModelFolderPath());
        ASSERT_TRUE(cycles.SaveToFile((fs::path(CycleModelFolderPath()) / DefaultCycleModelName).string()));
    }
    ASSERT_TRUE(Form.RunCommand(CycleAnalyzerCommand));
    Settle();
    ASSERT_EQ(Open<TCIR_WW>().size(), 1u);
    TCIR_WW& analyzer = *Open<TCIR_WW>().front();
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& W) {
            auto& chooser = dynamic_cast<TCIR_ChW&>(W);
            chooser.ComboBox1->setCurrentIndex(1);
            chooser.BitBtn1->click();
            return chooser.ModalResult();
        });
        analyzer.BitBtn1->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_TRUE(analyzer.History->Calculated);
    EXPECT_EQ(analyzer.History->Curve[1], 2.0f); // January: the Sun in Capricorn
    analyzer.close();
    Settle();

    ProbeWorksheetWindows(Form, values);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& w = dynamic_cast<TWTSK_Save&>(window);
            w.Edit1->setText("tools");
            w.SpinEdit1->setValue(60);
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
    testsupport::OpenWorksheet(Form, "tools.wqv", [](platform::DialogScript& script) {
        // The intermarket window asks its bar count.
        script.AnswerModal([](QWidget& w) {
            dynamic_cast<TMMM_Intermarket_LastNBars&>(w).ComboBox1->setCurrentIndex(0);
            return 1;
        });
    });
    Settle();
    ProbeWorksheetWindows(Form, values);
    Write(values, 2);
    testsupport::CloseWithYes(Form);
}

testing::AssertionResult RunSession(int Session, const fs::path& Home)
{
    return testsupport::RunSessionProcess(SessionVariable, std::to_string(Session),
                                          "ToolsEndToEndSession.DISABLED_Run*", Home);
}

TEST(ToolsEndToEndSession, DISABLED_Run)
{
    const QByteArray session = qgetenv(SessionVariable);
    if (session == "1") testsupport::RunProgramWith(FirstSession);
    if (session == "2") testsupport::RunProgramWith(SecondSession);
}

TEST(ToolsEndToEnd, FinderIntermarketBradleySquarePhenomenaLinesCyclesSaveRestartAndOpen)
{
    const fs::path home = testsupport::FreshFolder("tools_home");
    ASSERT_TRUE(RunSession(1, home));
    ASSERT_TRUE(fs::exists(home / "Work" / "tools.wqv"));
    ASSERT_TRUE(RunSession(2, home));
    const Seen before = Read(home, 1), after = Read(home, 2);
    ASSERT_FALSE(before.empty());
    testsupport::ExpectSameValues(before, after);
    EXPECT_GT(std::stoi(before.at("finder_px")), 20);
    EXPECT_GT(std::stoi(before.at("inter_px")), 3);
    EXPECT_GT(std::stoi(before.at("band_px")), 100);
    EXPECT_GT(std::stoi(before.at("lines_px")), 20);
}

} // namespace
