// The first composite version end to end, offscreen, through the commands a user clicks, in two
// processes on one fresh program folder:
//   1. "Open Price History File" with five years of daily bars (fixtures/daily_5y.txt), "Calculate",
//      Options "Composite" = "Version 1"; the composite command opens "Astronomy (Composite)"; Sun and
//      Moon, "Geo", "1H": the term diagram shows the yellow title band and the distribution and goes
//      into a picture file through "Print/Copy/Save"; "Add ONE
//      Term to Composite Box": the Box shows one term and a black sum line, the term picture its title
//      and aspect marks, its events export fills the events clipboard and its strategy hand-over adds a
//      strategy curve; "Save Composite Terms List File"; "Report" with "Create", "Geo Longitude" only,
//      "1H", "Angle Difference" only: the document and its JPEG pictures in "Temp", "Results" filled,
//      the events clipboard holding the events, the gauge at 100;
//   2. the same history and option; the terms file opened into a new Box gives the same sum at probe
//      bars, and added once more doubles it.
// A session writes what it saw into "composite_v1_session<N>.txt" of the program folder.
#include "app/options/options_dialog_values.hpp"
#include "app/strategy/strategy_table.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/options/options_window.hpp"
#include "core/base/empty_value.hpp"
#include "core/pictures/picture_settings.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/run_options.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/dialogs/picture_dialog.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/ev_list.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/composite/ui/report_options_dialog.hpp"
#include "models/composite/ui/version1/composite_box_window1.hpp"
#include "models/composite/ui/version1/composite_version1_install.hpp"
#include "models/composite/ui/version1/composite_window1.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace qv;

constexpr const char* SessionVariable = "QUORVANE_COMPOSITE_V1_E2E_SESSION";
using Seen = std::map<std::string, std::string>;

std::string FixtureFolder()
{
    return std::string(QUORVANE_SOURCE_DIR) + "/tests/models/composite/e2e/fixtures";
}

void Write(const Seen& Values, int Session)
{
    std::ofstream out(ProgramPath("composite_v1_session" + std::to_string(Session) + ".txt"));
    for (const auto& [k, v] : Values)
        out << k << '=' << v << '\n';
}

Seen Read(const fs::path& Home, int Session)
{
    Seen values;
    std::ifstream in(Home / ("composite_v1_session" + std::to_string(Session) + ".txt"));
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

int CountColour(const QImage& Image, QRgb Colour)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += Image.pixel(x, y) == Colour;
    return n;
}

// History, "Calculate", Options "Composite" = "Version 1", the composite command.
TSS_S22_New* OpenFirstVersion(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, FixtureFolder(), "daily_5y.txt", 40);
    EXPECT_GT(Form.Session.FindDynamic->TimeSet.Count(), 1200);
    Form.BitBtn1->click(); // "Calculate"
    EXPECT_TRUE(Form.Session.FindDynamic->TableComputed);
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& w) {
            auto& dialog = dynamic_cast<TSS_MTOptions&>(w);
            dialog.ComboBoxModelVersions[0]->setCurrentIndex(0); // "Composite": "Version 1"
            dialog.BitBtn1->click();
            return dialog.ModalResult();
        });
        Form.Timer1Timer();
        Form.BitBtn4->click(); // "Options"
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(CompositeModelVersion, 0);
    Form.PageControl1->setCurrentWidget(Form.TabSheet1);
    Form.Timer1Timer();
    auto* astro = Form.findChild<QAbstractButton*>("SpeedButton18");
    EXPECT_NE(astro, nullptr);
    if (!astro) return nullptr;
    astro->click();
    return CompositeVersion1Window();
}

void Choose(QComboBox* Box, int Item)
{
    Box->setCurrentIndex(Item);
    emit Box->activated(Item);
}

void FirstSession(TForm1& Form)
{
    Seen values;
    TSS_S22_New* w = OpenFirstVersion(Form);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Astronomy (Composite)");
    // The body lists show the bodies' glyphs as the chart draws them.
    EXPECT_EQ(w->ComboBox1->itemText(w->ComboBox1->findData(0)), QString(QChar(0x2609)));
    Choose(w->ComboBox1, w->ComboBox1->findData(0)); // Sun
    Choose(w->ComboBox2, w->ComboBox2->findData(1)); // Moon
    Choose(w->ComboBox5, 0);                         // "Geo"
    Choose(w->ComboBox6, 0);                         // "1H"
    ASSERT_TRUE(w->Calc.TermValid);
    w->PaintBox1->resize(600, 360);
    const QImage diagram = w->PaintBox1->RenderPicture();
    EXPECT_EQ(diagram.pixel(3, 3), qRgb(255, 255, 0)) << "the yellow title band";
    const TRect plot = w->LastTermDiagram.PlotRect;
    int ink = 0;
    for (int y = plot.Top + 1; y < plot.Bottom - 1; ++y)
        for (int x = plot.Left + 1; x < plot.Right - 1; ++x)
            ink += diagram.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 500) << "the distribution";
    // "Print/Copy/Save" puts the term diagram into a picture file.
    Pictures().PictureFileName = (ProgramPath("Temp") / "Term.bmp").string();
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& d) {
            dynamic_cast<TDD_Picture&>(d).RadioButton1->setChecked(true);
            return static_cast<int>(platform::mrOk);
        });
        w->SpeedButton33->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(QImage(QString::fromStdString((ProgramPath("Temp") / "Term.bmp").string())).size(),
              w->PaintBox1->size());

    w->SpeedButton4->setEnabled(true);
    w->SpeedButton4->click(); // "Add ONE Term to Composite Box"
    ASSERT_TRUE(w->Box);
    TSS_S22NNN_SumNew1& box = *w->Box;
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.Box.Box.Terms.size(), 1u);
    EXPECT_EQ(box.Panel1->text(), "1 Terms");
    box.PaintBox1->resize(600, 300);
    EXPECT_GT(CountColour(box.PaintBox1->RenderPicture(), qRgb(0, 0, 0)), 100) << "the black sum line";
    // The term picture of the selected line: the yellow title and the seven aspect marks.
    box.CheckListBox1->setCurrentRow(0);
    box.PaintBox2->resize(500, 200);
    EXPECT_EQ(box.PaintBox2->RenderPicture().pixel(2, 2), qRgb(255, 255, 0));
    EXPECT_EQ(box.LastTermPicture.Title.rfind("Composite Moon - Sun angle Geo  Orb=", 0), 0u)
        << box.LastTermPicture.Title;
    EXPECT_EQ(box.LastTermPicture.MarkText.size(), 7u);
    // "To Events Clipboard as FAM model" and the strategy hand-over.
    box.Timer1Timer();
    EventsClipboardClear();
    box.BitBtn13->click();
    EXPECT_GT(EventsClipboard().Count(), 0);
    values["box_events"] = std::to_string(EventsClipboard().Count());
    const int strategies = ProgramStrategyTable().Count;
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget&) { return platform::mrOk; });
        box.SpeedButton4->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(ProgramStrategyTable().Count, strategies + 1);
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile,
                          (ProgramPath(ProgramFolder("DYN")) / "v1.cmss").string());
        box.BitBtn10->click(); // "Save Composite Terms List File"
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_TRUE(fs::exists(ProgramPath(ProgramFolder("DYN")) / "v1.cmss"));
    const int n = box.Box.Bars();
    for (int probe : {n / 5, n / 2, n * 4 / 5})
        values["sum" + std::to_string(probe)] = Text(box.Box.Box.CompositeCurve.GetValue(probe));

    // "Report" with "Create", "Geo Longitude" only, "1H", "Angle Difference" only.
    w->SpeedButton18->click(); // "Report Panel"
    EXPECT_TRUE(w->GroupBox10->isVisible());
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& D) {
            auto& d = dynamic_cast<TSS_S22_AddSum1A&>(D);
            for (QCheckBox* c :
                 {d.CheckBox1, d.CheckBox8, d.CheckBox10, d.CheckBox9, d.CheckBox18, d.CheckBox6})
                c->setChecked(c == d.CheckBox1);
            d.CheckBox15->setChecked(true);
            d.CheckBox16->setChecked(false);
            for (int i = 0; i < d.CheckListBox1->Count(); ++i)
                d.CheckListBox1->SetChecked(i, i == 0);
            d.ComboBox2->setCurrentIndex(1); // "Create"
            d.ComboBox1->setCurrentIndex(0); // "All Terms"
            d.UpdateFilterState();
            d.BitBtn1->click();
            return d.ModalResult();
        });
        w->BitBtn3->click(); // "Report"
        EXPECT_EQ(script.Remaining(), 0u);
    }
    const fs::path temp = ProgramPath(ProgramFolder("Temp"));
    EXPECT_TRUE(fs::exists(temp / "CompositeTemp.htm"));
    EXPECT_TRUE(fs::exists(temp / "temp_geo_angle_0_1_angl_0.jpg"));
    EXPECT_GT(w->ListBox1->count(), 0);
    EXPECT_GT(EventsClipboard().Count(), 0);
    EXPECT_EQ(w->ProgressBar1->value(), 100) << "the report's gauge at its last term";
    EXPECT_TRUE(w->Panel13->isHidden());
    values["results"] = std::to_string(w->ListBox1->count());
    Write(values, 1);
    testsupport::CloseWithYes(Form);
}

void SecondSession(TForm1& Form)
{
    Seen values;
    TSS_S22_New* w = OpenFirstVersion(Form);
    ASSERT_NE(w, nullptr);
    w->BitBtn1->click(); // "Composite Box"
    ASSERT_TRUE(w->Box);
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile,
                          (ProgramPath(ProgramFolder("DYN")) / "v1.cmss").string());
        w->Box->BitBtn9->click(); // "Open Composite Terms List File"
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(w->Box->Box.Box.Terms.size(), 1u);
    const int n = w->Box->Box.Bars();
    for (int probe : {n / 5, n / 2, n * 4 / 5})
        values["sum" + std::to_string(probe)] = Text(w->Box->Box.Box.CompositeCurve.GetValue(probe));
    // "Add Composite Terms List File" with the same file: two terms, the sum doubled.
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile,
                          (ProgramPath(ProgramFolder("DYN")) / "v1.cmss").string());
        w->Box->BitBtn11->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(w->Box->Box.Box.Terms.size(), 2u);
    EXPECT_EQ(w->Box->Panel1->text(), "2 Terms");
    for (int probe : {n / 5, n / 2, n * 4 / 5}) {
        const double one = std::stod(values["sum" + std::to_string(probe)]);
        if (IsEmptyValue(one)) continue;
        EXPECT_NEAR(w->Box->Box.Box.CompositeCurve.GetValue(probe), 2 * one,
                    1e-9 * std::max(1.0, std::abs(one)))
            << probe;
    }
    Write(values, 2);
    testsupport::CloseWithYes(Form);
}

TEST(CompositeV1Session, DISABLED_Run)
{
    const QByteArray session = qgetenv(SessionVariable);
    if (session == "1") testsupport::RunProgramWith(FirstSession);
    if (session == "2") testsupport::RunProgramWith(SecondSession);
}

TEST(CompositeV1EndToEnd, ATermSavedByOneProgramGivesTheSameSumInTheNext)
{
    const fs::path home = testsupport::FreshFolder("composite_v1_e2e_home");
    ASSERT_TRUE(
        testsupport::RunSessionProcess(SessionVariable, "1", "CompositeV1Session.DISABLED_Run*", home));
    ASSERT_TRUE(
        testsupport::RunSessionProcess(SessionVariable, "2", "CompositeV1Session.DISABLED_Run*", home));
    const Seen before = Read(home, 1), after = Read(home, 2);
    ASSERT_FALSE(before.empty());
    EXPECT_NE(before.at("results"), "0");
    for (const auto& [key, value] : before) {
        if (key.rfind("sum", 0) != 0) continue;
        ASSERT_TRUE(after.count(key)) << key;
        EXPECT_EQ(after.at(key), value) << key;
    }
}

} // namespace
