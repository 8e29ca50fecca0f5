// The Similar Periods Finder in a whole program run, offscreen, through what a user clicks: a history
// of 49 bars opens no Finder; one of 300 bars does, and the Finder's self-similarity search draws the
// best analogue past the last bar on the main chart; the worksheet saved with the Finder reopens it
// with its settings, without reading the Finder's defaults file, and searches again.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/similarity/ui/periods/similarity_window.hpp"
#include "models/similarity/ui/periodsbt/similarity_bt_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "pricefiles/ui/open/open_file_window.hpp"
#include "prices/series/time_set.hpp"
#include "program/program_services.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/window_test_support.hpp"
#include "support/worksheet_session.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

// A daily price file of Count bars from 2 January 2023 (every calendar day).
void WritePriceFile(const fs::path& File, int Count)
{
    double close = 100;
    std::uint32_t seed = 5;
    testsupport::WriteDailyPriceFile(File, QDate(2023, 1, 2), Count, [&](int i) {
        seed = seed * 1664525u + 1013904223u;
        // Steps of 0.05 .. 2.05 with a slow swing: no two bars alike.
        close += 0.05 + 2 * static_cast<double>(seed >> 8) / 16777216.0 - 1.0 * (i / 30 % 2);
        return close;
    });
}

std::vector<TMM_Simalarity1*> Finders()
{
    std::vector<TMM_Simalarity1*> found;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TMM_Simalarity1*>(f); w && !w->Closing) found.push_back(w);
    return found;
}

void OpenHistory(TForm1& Form, const fs::path& Folder, const std::string& Name)
{
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<TFF_Open&>(window);
        w.SetFolder(Folder.string());
        EXPECT_TRUE(w.SelectFile(Name));
        w.FileListBox1Click();
        w.SpinEdit1Bars->setValue(60);
        w.CheckBox5->setChecked(true);
        w.BitBtn1Click();
        EXPECT_TRUE(w.Loaded);
        w.BitBtn2Click();
        return w.ModalResult();
    });
    Form.RunCommand("OpenProject1Click");
    EXPECT_EQ(script.Remaining(), 0u);
}

// Pixels of Colour in the main chart's price area right of column X, and left of it.
std::pair<int, int> ColourAround(TForm1& Form, platform::TColor Colour, int X)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    {
        platform::Canvas canvas(&image);
        Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    }
    const TRect r = Form.Session.ChartRect;
    int right = 0, left = 0;
    for (int px = r.Left; px < r.Right; ++px)
        for (int py = r.Top; py < r.Bottom; ++py) {
            const QRgb c = image.pixel(px, py);
            if (platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) != Colour) continue;
            (px > X + 3 ? right : left) += px > X + 3 || px < X - 3;
        }
    return {left, right};
}

void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("similarity_data");
    WritePriceFile(data / "short.txt", 49);
    WritePriceFile(data / "long.txt", 300);

    OpenHistory(Form, data, "short.txt");
    ASSERT_EQ(Form.Session.FindDynamic->TimeSet.Count(), 49);
    Form.Timer1Timer();
    ASSERT_TRUE(Form.RunCommand("BitBtn9Click")); // "Similar Periods Finder"
    EXPECT_TRUE(Finders().empty());

    OpenHistory(Form, data, "long.txt");
    // The loader leaves out the exchange's holidays of the file's days.
    const int bars = Form.Session.FindDynamic->TimeSet.Count();
    ASSERT_GE(bars, 290);
    ASSERT_TRUE(Form.RunCommand("BitBtn9Click"));
    ASSERT_EQ(Finders().size(), 1u);
    TMM_Simalarity1& finder = *Finders().front();
    EXPECT_EQ(finder.Model.ModelName, "Self Similarity");
    ASSERT_GT(finder.Model.Matches.Count(), 0);
    // The best line on the main chart, past the last bar as well as over the compared bars.
    finder.ServePanel->SeparateButton->setChecked(false);
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    const double lastT = history.Bar(history.Count())->Time;
    const TRect r = Form.Session.ChartRect;
    const int lastX = static_cast<int>(
        r.Left + (lastT - Form.Session.View.ViewTMin) /
                     (Form.Session.View.ViewTMax - Form.Session.View.ViewTMin) * (r.Right - r.Left));
    ASSERT_LT(lastX, r.Right - 10);
    const auto [before, after] = ColourAround(Form, finder.LineColor, lastX);
    EXPECT_GT(after, 20) << "the analogue past the last bar";
    EXPECT_GT(before, 20);
    // The bar axis: the last bar at its entry's place among the visible entries.
    Form.ComboBoxViewTime->setCurrentIndex(1);
    Form.ComboBoxViewTimeChange();
    ASSERT_EQ(Form.Session.View.AxisMode, 1);
    const int lastBarX =
        r.Left + (history.Count() - Form.Session.View.ViewFirstBar) * (r.Right - r.Left) /
                     std::max(1, Form.Session.View.ViewLastBar - Form.Session.View.ViewFirstBar);
    ASSERT_LT(lastBarX, r.Right - 10);
    const auto [barBefore, barAfter] = ColourAround(Form, finder.LineColor, lastBarX);
    EXPECT_GT(barAfter, 20) << "the analogue past the last bar on the bar axis";
    EXPECT_GT(barBefore, 20);
    Form.ComboBoxViewTime->setCurrentIndex(0);
    Form.ComboBoxViewTimeChange();
    // Nothing else of that colour stands past the last bar: with "<" off the analogue is gone.
    finder.ServePanel->ShowBox->setChecked(false);
    EXPECT_EQ(ColourAround(Form, finder.LineColor, lastX).second, 0);
    finder.ServePanel->ShowBox->setChecked(true);

    // The worksheet keeps the Finder with its settings.
    finder.SpinEdit1->setValue(40);
    finder.CommitteeColor = 0x00336699;
    testsupport::SaveWorksheet(Form, "sim");
    ASSERT_TRUE(fs::exists(platform::ProgramFolder() / "Work" / "sim.wqv"));
    // Defaults that the reopened Finder must not read.
    {
        std::ofstream defaults(platform::ProgramFolder() / "Ini" / "TMM_Simalarity.ini");
        defaults << "[OPTIONS]\nSpinEdit1=33\nNNColor_AvCommittee=255\nMODEL=Nothing\n";
    }
    testsupport::OpenWorksheet(Form, "sim.wqv");
    platform::ProcessPendingEvents();
    const std::vector<TMM_Simalarity1*> reopened = Finders();
    ASSERT_EQ(reopened.size(), 1u);
    TMM_Simalarity1& again = *reopened.front();
    EXPECT_TRUE(again.FromWorksheet);
    EXPECT_EQ(again.SpinEdit1->value(), 40);
    EXPECT_EQ(again.CommitteeColor, 0x00336699u);
    EXPECT_EQ(again.Model.ModelName, "Self Similarity");
    EXPECT_EQ(again.Model.LastSearchedBar, bars); // "Refresh" ran
    EXPECT_GT(again.Model.Matches.Count(), 0);
}

// The "Back Testing" page: "Run" fills a "Similarity Back Testing Report" that saves its file in
// "BT", and the Finder draws its own forecast again afterwards.
void BackTestSession(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("similarity_bt_data");
    WritePriceFile(data / "long.txt", 300);
    OpenHistory(Form, data, "long.txt");
    Form.Timer1Timer();
    ASSERT_TRUE(Form.RunCommand("BitBtn9Click"));
    ASSERT_EQ(Finders().size(), 1u);
    TMM_Simalarity1& finder = *Finders().front();
    finder.ServePanel->SeparateButton->setChecked(false);
    finder.PageControl1->setCurrentIndex(4);
    finder.Edit1->setText("10 20");
    finder.Edit2->setText("5 10");
    finder.Edit3->setText("3 5");
    finder.BackTestSeed = 4;
    finder.Timer1Timer();
    ASSERT_TRUE(finder.BitBtn5->isEnabled());
    finder.BitBtn5->click();
    TMM_Similarity_BT* report = finder.BackTestReport;
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_FALSE(finder.BitBtn6->isVisible());
    EXPECT_GT(report->ListBox1->count(), 10);
    EXPECT_EQ(report->StringGrid1->rowCount(), 3);
    EXPECT_EQ(report->StringGrid1->columnCount(), 3);
    EXPECT_EQ(report->StringGrid1->item(0, 1)->text(), "Order=10");
    EXPECT_TRUE(report->StringGrid1->item(1, 1)->text().contains("% (+"));
    // The Finder's own analogue is back on the main chart.
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    const TRect r = Form.Session.ChartRect;
    const double lastT = history.Bar(history.Count())->Time;
    const int lastX = static_cast<int>(
        r.Left + (lastT - Form.Session.View.ViewTMin) /
                     (Form.Session.View.ViewTMax - Form.Session.View.ViewTMin) * (r.Right - r.Left));
    EXPECT_GT(ColourAround(Form, finder.LineColor, lastX).second, 20);
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile,
                          (platform::ProgramFolder() / "BT" / "first").string());
        report->SpeedButton2->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_TRUE(fs::exists(platform::ProgramFolder() / "BT" / "first.similarity_bt"));
    // The report outlives the Finder (asked through a guard of its own: the Finder is gone).
    const QPointer<TMM_Similarity_BT> kept = report;
    finder.close();
    platform::ProcessPendingEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Finders().empty());
    ASSERT_NE(kept.data(), nullptr);
}

TEST(SimilarityEndToEnd, BackTestRunFillsTheReportAndSavesIt)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(BackTestSession);
}

TEST(SimilarityEndToEnd, FinderOpensDrawsAndComesBackWithTheWorksheet)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}

} // namespace
