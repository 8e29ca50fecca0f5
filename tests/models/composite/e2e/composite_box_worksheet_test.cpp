// The Composite Box in the worksheet, offscreen in the whole program: a composite window without a
// Box writes nothing; with a two-term Box it writes the terms and its display state, and opening
// them again gives a new composite window with a hidden Box of the same terms and composite values.
// Saved with "Save QV Worksheet" and opened after a restart, the window comes back with the term it
// was saved with and the same correlations, its own and its Box's.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/ui/worksheet/download_worksheet_window.hpp"
#include "app/ui/worksheet/save_task_window.hpp"
#include "app/worksheet/worksheet_records.hpp"
#include "core/settings/run_options.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace qv;

void BoxWorksheetSession(TForm1& Form)
{
    testsupport::OpenPriceHistory(Form, std::string(QUORVANE_SOURCE_DIR) + "/tests/app/fixtures",
                                  "daily_2023.txt", 40);
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
    const std::int32_t version = CompositeModelVersion;
    CompositeModelVersion = 1;
    Form.Timer1Timer();
    auto* astro = Form.findChild<QAbstractButton*>("SpeedButton18");
    ASSERT_NE(astro, nullptr);
    astro->click();
    CompositeModelVersion = version;
    auto* w = dynamic_cast<TSS_S22_NewNew*>(platform::FindFormOfClass(CompositeClass));
    ASSERT_NE(w, nullptr);

    const WorksheetModelKind* kind = FindWorksheetModelKind("COMPOSITE_TERMS_");
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(kind->Windows().empty()) << "a window without a Box writes nothing";

    // Two terms: the Sun's cycle, then Mars and Jupiter.
    w->SpeedButton4->click();
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findData(4));
    w->ComboBox2->setCurrentIndex(w->ComboBox2->findData(5));
    w->Recalculate(false);
    ASSERT_TRUE(w->Calc.TermValid);
    w->SpeedButton4->click();
    ASSERT_NE(w->Box, nullptr);
    ASSERT_EQ(w->Box->Box.Terms.size(), 2u);
    w->Box->Box.Terms[1]->W = -0.5;
    w->Box->RecalculateSum();
    w->ServePanel->SeparateButton->setChecked(false);
    w->CheckListBox1->SetChecked(3, true);

    std::vector<WorksheetWindowWriter> writers = kind->Windows();
    ASSERT_EQ(writers.size(), 1u);
    const auto folder = testsupport::FreshFolder("CompositeBoxWorksheet");
    const WorksheetFiles files = {(folder / "Temp.$$$").string(), (folder / "Temp1.$$$").string()};
    writers[0](files);
    ASSERT_TRUE(std::filesystem::exists(files[0]));
    ASSERT_TRUE(std::filesystem::exists(files[1]));

    WorksheetOpening opening;
    kind->Open(files, opening);
    TSS_S22_NewNew* reopened = nullptr;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* c = dynamic_cast<TSS_S22_NewNew*>(f); c && c != w) reopened = c;
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->IsInSeparatePanel());
    EXPECT_TRUE(reopened->CheckListBox1->Checked(3));
    ASSERT_NE(reopened->Box, nullptr);
    EXPECT_FALSE(reopened->Box->isVisible());
    const auto& a = w->Box->Box;
    const auto& b = reopened->Box->Box;
    ASSERT_EQ(b.Terms.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(b.Terms[k]->Header, a.Terms[k]->Header);
        EXPECT_EQ(b.Terms[k]->Obj1, a.Terms[k]->Obj1);
        EXPECT_EQ(b.Terms[k]->W, a.Terms[k]->W);
    }
    int compared = 0;
    for (int i = 1; i <= a.CompositeCurve.Hi; ++i) {
        ASSERT_EQ(b.CompositeCurve.GetValue(i), a.CompositeCurve.GetValue(i)) << i;
        compared += IsEmptyValue(a.CompositeCurve.GetValue(i)) ? 0 : 1;
    }
    EXPECT_GT(compared, 100);
    std::filesystem::remove_all(folder);
}

TEST(CompositeBoxWorksheet, ABoxSavedAndOpenedAgainKeepsItsTermsAndValues)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(BoxWorksheetSession);
}

// --- across a restart ---

constexpr const char* RestartVariable = "QUORVANE_COMPOSITE_RESTART";

// Ten years of weekday bars of a seeded random walk: date, open, high, low, close, volume.
void WriteDailyHistory(const std::filesystem::path& File)
{
    std::ofstream out(File);
    std::mt19937 random(188);
    std::normal_distribution<double> step(0, 0.015);
    double price = 30;
    for (QDate d(1995, 1, 3); d <= QDate(2004, 12, 31); d = d.addDays(1)) {
        if (d.dayOfWeek() > 5) continue;
        const double open = price;
        price = std::max(1.0, open * (1 + step(random)));
        char line[96];
        std::snprintf(line, sizeof line, "%02d/%02d/%04d %.2f %.2f %.2f %.2f 250000\r\n", d.month(), d.day(),
                      d.year(), open, std::max(open, price) * 1.004, std::min(open, price) * 0.996, price);
        out << line;
    }
}

TSS_S22_NewNew* OnlyCompositeWindow()
{
    return dynamic_cast<TSS_S22_NewNew*>(platform::FindFormOfClass(CompositeClass));
}

// What the user reads of the window and its Box, one line each, and the Box's curve at a few bars.
std::vector<std::string> Readings(TSS_S22_NewNew& W)
{
    std::vector<std::string> r = {W.ComboBox1->currentText().toStdString(),
                                  W.ComboBox2->currentText().toStdString(),
                                  W.ComboBox6->currentText().toStdString(), W.Panel8->text().toStdString(),
                                  W.Box ? W.Box->Panel8->text().toStdString() : "no Box"};
    if (W.Box)
        for (int i = 1; i <= W.Box->Box.CompositeCurve.Hi; i += 401) {
            char v[40];
            std::snprintf(v, sizeof v, "%.17g", W.Box->Box.CompositeCurve.GetValue(i));
            r.emplace_back(v);
        }
    return r;
}

std::filesystem::path ReadingsFile()
{
    return std::filesystem::path(platform::ProgramFolder()) / "readings.txt";
}

// The first run: with Alpha 0.3, a composite Box of four terms, then Sun-North Node at 2H in the
// window, saved with the Save Task window's proposals and the LBC kept where it stands.
void SaveBeforeRestart(TForm1& Form)
{
    const auto data = std::filesystem::path(platform::ProgramFolder()) / "data";
    std::filesystem::create_directories(data);
    WriteDailyHistory(data / "DAILY.txt");
    testsupport::OpenPriceHistory(Form, data.string(), "DAILY.txt");
    Form.BitBtn1->click(); // "Calculate"
    ASSERT_TRUE(Form.Session.FindDynamic->TableComputed);
    CompositeModelVersion = 1;
    Form.Timer1Timer();
    Form.findChild<QAbstractButton*>("SpeedButton18")->click();
    TSS_S22_NewNew* w = OnlyCompositeWindow();
    ASSERT_NE(w, nullptr);
    w->NumInp3->SetValue(0.3);
    w->BitBtn7->click(); // Alpha, which the Box's terms read too
    for (const auto& [a, b] : {std::pair{0, 0}, std::pair{4, 5}, std::pair{1, 0}, std::pair{5, 6}}) {
        w->ComboBox1->setCurrentIndex(w->ComboBox1->findData(a));
        w->ComboBox2->setCurrentIndex(w->ComboBox2->findData(b));
        w->Recalculate(false);
        w->SpeedButton4->click();
    }
    ASSERT_NE(w->Box, nullptr);
    ASSERT_EQ(w->Box->Box.Terms.size(), 4u);
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findData(0));
    w->ComboBox2->setCurrentIndex(w->ComboBox2->findData(30)); // the North Node
    w->ComboBox6->setCurrentIndex(1);                          // 2H
    w->Recalculate(false);
    const std::vector<std::string> saved = Readings(*w);
    ASSERT_EQ(saved[1], "North Node");
    ASSERT_EQ(saved[3].rfind("Correlation=", 0), 0u) << saved[3];
    ASSERT_EQ(saved[4].rfind("Correlation=", 0), 0u) << saved[4];
    std::ofstream out(ReadingsFile());
    for (const std::string& line : saved)
        out << line << "\n";
    out.close();

    platform::DialogScript script;
    script.AnswerModal([](QWidget& x) {
        auto& save = dynamic_cast<TWTSK_Save&>(x);
        EXPECT_EQ(save.SpinEdit1->value(), PREDICT_SPAN) << "the horizon the history was opened with";
        save.Edit1->setText("composite");
        save.CheckBox2->setChecked(false); // the LBC where it stands
        save.Timer1Timer();
        save.BitBtn1->click();
        return save.ModalResult();
    });
    script.AnswerMessage(platform::mrOk, "saved!");
    Form.RunCommand("SpeedButton46Click");
    EXPECT_EQ(script.Remaining(), 0u);
}

void OpenAfterRestart(TForm1& Form)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& x) {
        auto& browser = dynamic_cast<TWWTSK_Dowload&>(x);
        EXPECT_TRUE(browser.SelectFile("composite.wqv"));
        browser.BitBtn1->click();
        return browser.ModalResult();
    });
    Form.RunCommand("SpeedButton45Click");
    TSS_S22_NewNew* w = OnlyCompositeWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Readings(*w), testsupport::ReadLines(ReadingsFile()));
}

TEST(CompositeWorksheetRestartSession, DISABLED_Run)
{
    const QByteArray run = qgetenv(RestartVariable);
    if (run == "1") testsupport::RunProgramWith(SaveBeforeRestart);
    if (run == "2") testsupport::RunProgramWith(OpenAfterRestart);
}

TEST(CompositeBoxWorksheet, AfterARestartTheWindowKeepsItsTermAndTheCorrelationsItWasSavedWith)
{
    const std::filesystem::path home = testsupport::FreshFolder("composite_worksheet_restart");
    const std::string filter = "CompositeWorksheetRestartSession.DISABLED_Run*";
    ASSERT_TRUE(testsupport::RunSessionProcess(RestartVariable, "1", filter, home));
    ASSERT_TRUE(testsupport::RunSessionProcess(RestartVariable, "2", filter, home));
}

} // namespace
