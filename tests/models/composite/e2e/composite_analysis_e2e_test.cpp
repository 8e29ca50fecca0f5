// A whole composite analysis end to end, offscreen, through the commands a user clicks, in two
// processes on one fresh program folder:
//   1. "Open Price History File" with five years of daily bars (fixtures/daily_5y.txt), "Calculate",
//      "Astronomy (Composite)"; "Annual Cycle" puts the green "Current Composite" past the LBC on the
//      main chart; "Add ONE Term to Composite Box" for the annual cycle and for the Moon ("Geo");
//      the Box's "Optimize" with "Optimize Weights"; the "Composite Box" curve on the main chart in
//      the window's colour; "Save Composite Terms List File"; "Save QV Worksheet"; closed with Yes;
//   2. "Open QV Worksheet" brings back the window, its hidden Box of two terms, their weights, the
//      composite at probe bars and the same pixels of the Box's curve; "Open Composite Terms List
//      File" gives the same terms; a variation run with "Do not Create" over the Sun and the Moon
//      fills "Results".
// A session writes what it saw into "composite_session<N>.txt" of the program folder.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "models/composite/ui/optimization_dialog.hpp"
#include "models/composite/ui/report_options_dialog.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"
#include "support/worksheet_session.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* SessionVariable = "QUORVANE_COMPOSITE_E2E_SESSION";
using Seen = std::map<std::string, std::string>;

std::string FixtureFolder()
{
    return std::string(QUORVANE_SOURCE_DIR) + "/tests/models/composite/e2e/fixtures";
}

QImage PaintMainChart(TForm1& Form)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    platform::Canvas canvas(&image);
    Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    return image;
}

// Pixels of the colour and the rightmost column holding one.
std::pair<int, int> Ink(const QImage& Image, platform::TColor Colour)
{
    int count = 0, right = -1;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb c = Image.pixel(x, y);
            if (platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) != Colour) continue;
            ++count;
            right = std::max(right, x);
        }
    return {count, right};
}

void Write(const Seen& Values, int Session)
{
    std::ofstream out(ProgramPath("composite_session" + std::to_string(Session) + ".txt"));
    for (const auto& [k, v] : Values)
        out << k << '=' << v << '\n';
}

Seen Read(const fs::path& Home, int Session)
{
    Seen values;
    std::ifstream in(Home / ("composite_session" + std::to_string(Session) + ".txt"));
    std::string line;
    while (std::getline(in, line))
        if (const auto eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
}

std::string Text(double V)
{
    std::ostringstream s;
    s.precision(17);
    s << V;
    return s.str();
}

// The Box as the sessions compare it.
void RecordBox(TForm1& Form, TSS_S22_NewNew& W, Seen& Values)
{
    const auto& box = W.Box->Box;
    Values["terms"] = std::to_string(box.Terms.size());
    for (std::size_t k = 0; k < box.Terms.size(); ++k) {
        Values["header" + std::to_string(k)] = box.Terms[k]->Header;
        Values["w" + std::to_string(k)] = Text(box.Terms[k]->W);
    }
    const int n = box.CompositeCurve.Hi;
    for (int probe : {n / 5, n / 2, n * 4 / 5})
        Values["c" + std::to_string(probe)] = Text(box.CompositeCurve.GetValue(probe));
    // The Box's curve alone on the main chart.
    for (int entry = 0; entry < 4; ++entry)
        W.CheckListBox1->SetChecked(entry, entry == 0);
    const QImage chart = PaintMainChart(Form);
    Values["box_ink"] = std::to_string(Ink(chart, W.LineColors[0]).first);
}

TSS_S22_NewNew* CompositeWindow()
{
    return dynamic_cast<TSS_S22_NewNew*>(platform::FindFormOfClass(CompositeClass));
}

void FirstSession(TForm1& Form)
{
    Seen values;
    testsupport::OpenPriceHistory(Form, FixtureFolder(), "daily_5y.txt", 40);
    ASSERT_GT(Form.Session.FindDynamic->TimeSet.Count(), 1200);
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
    Form.PageControl1->setCurrentWidget(Form.TabSheet1);
    const std::int32_t version = CompositeModelVersion;
    CompositeModelVersion = 1;
    Form.Timer1Timer();
    auto* astro = Form.findChild<QAbstractButton*>("SpeedButton18");
    ASSERT_NE(astro, nullptr);
    astro->click();
    CompositeModelVersion = version;
    TSS_S22_NewNew* w = CompositeWindow();
    ASSERT_NE(w, nullptr);

    w->ComboBox1->setCurrentIndex(2);
    w->TermControlChanged();
    w->StandardCycleClick(0); // "Annual Cycle" of the "*" menu
    ASSERT_TRUE(w->Calc.TermValid);
    EXPECT_EQ(w->ComboBox6->currentText().toStdString(), "1H");
    const QImage annual = PaintMainChart(Form);
    const TRect r = Form.Session.ChartRect;
    const double lbcX = r.Left + (Form.Session.LbcProfile->GetLBC() - Form.Session.View.ViewTMin) /
                                     (Form.Session.View.ViewTMax - Form.Session.View.ViewTMin) *
                                     (r.Right - r.Left);
    const auto green = Ink(annual, platform::RGBColor(0, 128, 0));
    EXPECT_GT(green.first, 50);
    EXPECT_GT(green.second, lbcX + 5) << "the green \"Current Composite\" past the LBC";

    w->SpeedButton4->click(); // the annual cycle
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findData(1));
    w->ComboBox2->setCurrentIndex(w->ComboBox2->findData(1));
    w->TermControlChanged();
    w->SpeedButton4->click(); // the Moon in "Geo"
    ASSERT_TRUE(w->Box);
    TSS_S22NNN_SumNew3& box = *w->Box;
    w->BitBtn1->click(); // "Sum" shows the Box
    ASSERT_EQ(box.Box.Terms.size(), 2u);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& D) {
            auto& d = dynamic_cast<TS_S22NNN_SumNew3_Opt_WW&>(D);
            d.ComboBox1->setCurrentIndex(0);
            d.ComboBox2->setCurrentIndex(0); // "Optimize Weights"
            d.ComboBox1Change();
            d.BitBtn1->click();
            return d.ModalResult();
        });
        box.BitBtn3->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_NE(box.Box.Terms[0]->W, 1.0);
    // The Box's curve on the main chart in the window's colour.
    w->CheckListBox1->SetChecked(0, true);
    EXPECT_EQ(w->LineColors[0], w->GetLineColor());
    EXPECT_GT(Ink(PaintMainChart(Form), w->LineColors[0]).first, 50);
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile,
                          (ProgramPath(ProgramFolder("DYN")) / "e2e").string());
        box.BitBtn10->click(); // "Save Composite Terms List File"
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_TRUE(fs::exists(ProgramPath(ProgramFolder("DYN")) / "e2e.cmss"));
    RecordBox(Form, *w, values);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& s = dynamic_cast<TWTSK_Save&>(window);
            s.Edit1->setText("compe2e");
            s.SpinEdit1->setValue(40);
            s.CheckBox2->setChecked(false); // the LBC where it stands
            s.Timer1Timer();
            s.BitBtn1->click();
            return s.ModalResult();
        });
        script.AnswerMessage(platform::mrOk, "saved!");
        Form.Timer1Timer();
        Form.SpeedButton46->click(); // "Save QV Worksheet"
        EXPECT_EQ(script.Remaining(), 0u);
    }
    Write(values, 1);
    testsupport::CloseWithYes(Form);
}

void SecondSession(TForm1& Form)
{
    Seen values;
    testsupport::OpenWorksheet(Form, "compe2e.wqv");
    TSS_S22_NewNew* w = CompositeWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Box);
    EXPECT_FALSE(w->Box->isVisible()) << "the Box comes back hidden";
    RecordBox(Form, *w, values);
    // "Open Composite Terms List File" of the window gives the same terms.
    std::vector<std::string> headers;
    for (const auto& t : w->Box->Box.Terms)
        headers.push_back(t->Header);
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile,
                          (ProgramPath(ProgramFolder("DYN")) / "e2e.cmss").string());
        w->BitBtn26->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    std::vector<std::string> opened;
    for (const auto& t : w->Box->Box.Terms)
        opened.push_back(t->Header);
    EXPECT_EQ(opened, headers);
    // A variation run with "Do not Create" over the Sun and the Moon fills "Results".
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& D) {
            auto& d = dynamic_cast<TSS_S22_AddSum1A&>(D);
            d.ComboBox2->setCurrentIndex(0);
            d.ComboBox1->setCurrentIndex(0);
            d.UpdateFilterState();
            for (QCheckBox* c :
                 {d.CheckBox1, d.CheckBox8, d.CheckBox10, d.CheckBox9, d.CheckBox18, d.CheckBox6})
                c->setChecked(c == d.CheckBox1);
            d.CheckBox15->setChecked(true);
            *d.BodySet = MakeByteSet({0, 1});
            d.BitBtn1->click();
            return d.ModalResult();
        });
        w->BitBtn3->click(); // "Report"
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(w->ReportSteps, 3);
    EXPECT_GT(w->ListBox1->count(), 0);
    values["results"] = std::to_string(w->ListBox1->count());
    Write(values, 2);
    testsupport::CloseWithYes(Form);
}

TEST(CompositeAnalysisSession, DISABLED_Run)
{
    const QByteArray session = qgetenv(SessionVariable);
    if (session == "1") testsupport::RunProgramWith(FirstSession);
    if (session == "2") testsupport::RunProgramWith(SecondSession);
}

TEST(CompositeAnalysisEndToEnd, AnAnalysisSavedAndOpenedInANewProgram)
{
    const fs::path home = testsupport::FreshFolder("composite_e2e_home");
    ASSERT_TRUE(
        testsupport::RunSessionProcess(SessionVariable, "1", "CompositeAnalysisSession.DISABLED_Run*", home));
    ASSERT_TRUE(fs::exists(home / "Work" / "compe2e.wqv"));
    ASSERT_TRUE(
        testsupport::RunSessionProcess(SessionVariable, "2", "CompositeAnalysisSession.DISABLED_Run*", home));
    const Seen before = Read(home, 1), after = Read(home, 2);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.at("terms"), "2");
    for (const auto& [key, value] : before) {
        ASSERT_TRUE(after.count(key)) << key;
        const std::string& again = after.at(key);
        // The files keep weights with ten decimals: the weights and sums agree to that (and the pixels
        // of the Box's curve exactly).
        if (key[0] == 'w' || key[0] == 'c')
            EXPECT_NEAR(std::stod(again), std::stod(value), 1e-8 + 1e-6 * std::fabs(std::stod(value))) << key;
        else
            EXPECT_EQ(again, value) << key;
    }
    EXPECT_NE(after.count("results") ? after.at("results") : "0", "0");
}

} // namespace
