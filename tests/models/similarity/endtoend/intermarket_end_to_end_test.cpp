// The Intermarket Analysis window in a whole program run, offscreen, through what a user clicks:
// "Intermarket Analysis" opens the window, "Open List of Instruments" loads an ".intermarket" list and
// calculates it, the chosen lag's curve stands on the main chart past the last bar, and a worksheet
// saved with two such windows asks the bar count once when it is opened and restores both.
#include "app/ui/mainwindow/main_window.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/similarity/ui/intermarket/intermarket_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "prices/series/time_set.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/window_test_support.hpp"
#include "support/worksheet_session.hpp"

#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

// A daily price file of Count bars from 2 January 2023 with a slow swing.
void WriteSwingFile(const fs::path& File, int Count)
{
    double close = 100;
    std::uint32_t seed = 9;
    testsupport::WriteDailyPriceFile(File, QDate(2023, 1, 2), Count, [&](int i) {
        seed = seed * 1664525u + 1013904223u;
        close += 0.05 + 2 * static_cast<double>(seed >> 8) / 16777216.0 - 1.0 * (i / 30 % 2);
        return close;
    });
}

// The worksheet's Intermarket question answered with "Download ALL bars".
void AnswerAllBars(platform::DialogScript& Script)
{
    Script.AnswerModal([](QWidget& w) {
        auto& ask = dynamic_cast<TMMM_Intermarket_LastNBars&>(w);
        EXPECT_EQ(ask.windowTitle().toStdString(), "Intermarket");
        ask.ComboBox1->setCurrentIndex(0);
        return 1;
    });
}

std::vector<TMM_Intermarket*> IntermarketWindows()
{
    std::vector<TMM_Intermarket*> found;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TMM_Intermarket*>(f); w && !w->Closing) found.push_back(w);
    return found;
}

// Pixels of Colour in the main chart's price area right of column X.
int ColourRightOf(TForm1& Form, platform::TColor Colour, int X)
{
    QImage image(Form.PaintBoxM->width(), Form.PaintBoxM->height(), QImage::Format_RGB32);
    {
        platform::Canvas canvas(&image);
        Form.PaintBoxMPaint(Form.PaintBoxM, canvas);
    }
    const TRect r = Form.Session.ChartRect;
    int n = 0;
    for (int px = std::max(r.Left, X + 3); px < r.Right; ++px)
        for (int py = r.Top; py < r.Bottom; ++py) {
            const QRgb c = image.pixel(px, py);
            n += platform::RGBColor(qRed(c), qGreen(c), qBlue(c)) == Colour;
        }
    return n;
}

void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("intermarket_data");
    WriteSwingFile(data / "main.txt", 300);
    testsupport::OpenPriceHistory(Form, data.string(), "main.txt", 60);
    const TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    ASSERT_GE(history.Count(), 290);

    // The other instrument: the loaded closes 5 bars earlier, so that it leads the history by 5.
    TSmallTickArray leader;
    leader.Name = "Leader";
    for (int b = 1; b <= history.Count(); ++b) {
        const int from = std::min(b + 5, history.Count());
        leader.Items.push_back({history.Bar(b)->Time, history.Bar(from)->Close()});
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

    Form.Timer1Timer();
    ASSERT_TRUE(Form.RunCommand("BitBtn21Click")); // "Intermarket Analysis"
    ASSERT_EQ(IntermarketWindows().size(), 1u);
    TMM_Intermarket& window = *IntermarketWindows().front();
    EXPECT_EQ(window.windowTitle().toStdString(), "Intermarket Analysis");
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile, list.string());
        window.BitBtn2->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(window.Instruments.size(), 1u);
    const TIntermarketRow& row = window.Instruments[0]->Row;
    EXPECT_EQ(row.Color, 0xFF0000u);
    ASSERT_GT(row.Results->count(), 0);
    EXPECT_EQ(row.Results->itemText(0).toStdString().rfind("leading (lag=5)", 0), 0u)
        << row.Results->itemText(0).toStdString();

    // The curve reaches past the last bar on the main chart.
    window.ServePanel->SeparateButton->setChecked(false);
    const TRect r = Form.Session.ChartRect;
    const double lastT = history.Bar(history.Count())->Time;
    const int lastX = static_cast<int>(
        r.Left + (lastT - Form.Session.View.ViewTMin) /
                     (Form.Session.View.ViewTMax - Form.Session.View.ViewTMin) * (r.Right - r.Left));
    ASSERT_LT(lastX, r.Right - 10);
    EXPECT_GT(ColourRightOf(Form, row.Color, lastX), 3);

    // A second window with the same list; the worksheet keeps both.
    ASSERT_TRUE(Form.RunCommand("BitBtn21Click"));
    ASSERT_EQ(IntermarketWindows().size(), 2u);
    IntermarketWindows()[1]->LoadModel(list.string(), -1);
    IntermarketWindows()[1]->SpinEdit1->setValue(150);
    testsupport::SaveWorksheet(Form, "inter");
    ASSERT_TRUE(fs::exists(platform::ProgramFolder() / "Work" / "inter.wqv"));
    // The bar count is asked once for both windows.
    testsupport::OpenWorksheet(Form, "inter.wqv", AnswerAllBars);
    platform::ProcessPendingEvents();
    const std::vector<TMM_Intermarket*> reopened = IntermarketWindows();
    ASSERT_EQ(reopened.size(), 2u);
    std::vector<int> ws;
    for (TMM_Intermarket* w : reopened) {
        ASSERT_EQ(w->Instruments.size(), 1u);
        EXPECT_TRUE(w->Instruments[0]->Data.Computed);
        ws.push_back(w->SpinEdit1->value());
    }
    std::sort(ws.begin(), ws.end());
    EXPECT_EQ(ws, (std::vector<int>{100, 150}));
}

TEST(IntermarketEndToEnd, ListOpensCalculatesDrawsAndComesBackWithTheWorksheet)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}

// "From File" in a whole run: the price-file dialog opens in the program folder's "Intermarket"
// folder, which stands from the start; the file chosen there becomes an instrument that calculates
// and is drawn; a file that reads no bar says so and adds nothing.
void FromFileSession(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("intermarket_from_file");
    WriteSwingFile(data / "main.txt", 300);
    WriteSwingFile(data / "other.txt", 300);
    {
        std::ofstream bad(data / "broken.txt");
        bad << "no prices here\n";
    }
    testsupport::OpenPriceHistory(Form, data.string(), "main.txt", 60);
    ASSERT_TRUE(Form.RunCommand("BitBtn21Click")); // "Intermarket Analysis"
    ASSERT_EQ(IntermarketWindows().size(), 1u);
    TMM_Intermarket& window = *IntermarketWindows().front();
    const auto choose = [&](const std::string& File) {
        return [&, File](QWidget& w) {
            auto& open = dynamic_cast<TFF_Open&>(w);
            EXPECT_EQ(fs::path(open.CurrentFolder()), platform::ProgramFolder() / "Intermarket");
            EXPECT_TRUE(fs::is_directory(open.CurrentFolder()));
            open.SetFolder(data.string());
            EXPECT_TRUE(open.SelectFile(File));
            open.FileListBox1Click();
            open.ButtonDataFeedOkClick();
            return open.ModalResult();
        };
    };
    const std::int32_t capacity = BarCapacity;
    {
        platform::DialogScript script;
        script.AnswerModal(choose("other.txt"));
        window.FromFile1->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(BarCapacity, capacity) << "the program's bar capacity stays";
    ASSERT_EQ(window.Instruments.size(), 1u);
    EXPECT_EQ(window.Instruments[0]->Row.NameEdit->text().toStdString(), "other");
    EXPECT_EQ(window.Instruments[0]->Data.Count, Form.Session.FindDynamic->TimeSet.Count())
        << "every bar of the file";
    window.BitBtn5->click(); // "Calculate"
    ASSERT_TRUE(window.Instruments[0]->Data.Computed);
    ASSERT_GT(window.Instruments[0]->Row.Results->count(), 0);
    window.ServePanel->SeparateButton->setChecked(false);
    EXPECT_GT(ColourRightOf(Form, window.Instruments[0]->Row.Color, Form.Session.ChartRect.Left), 50);

    {
        platform::DialogScript script;
        script.AnswerModal(choose("broken.txt"));
        script.AnswerMessage(platform::mrOk, "broken.txt");
        window.FromFile1->trigger();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(window.Instruments.size(), 1u);

    // Save QV and Open QV: the price file's instrument is read again and calculated.
    const int bars = window.Instruments[0]->Data.Count;
    testsupport::SaveWorksheet(Form, "fromfile");
    testsupport::OpenWorksheet(Form, "fromfile.wqv", AnswerAllBars);
    platform::ProcessPendingEvents();
    const std::vector<TMM_Intermarket*> reopened = IntermarketWindows();
    ASSERT_EQ(reopened.size(), 1u);
    ASSERT_EQ(reopened[0]->Instruments.size(), 1u);
    EXPECT_EQ(reopened[0]->Instruments[0]->Data.Count, bars);
    EXPECT_EQ(reopened[0]->Instruments[0]->Row.NameEdit->text().toStdString(), "other");
    EXPECT_TRUE(reopened[0]->Instruments[0]->Data.Computed);
}

TEST(IntermarketEndToEnd, FromFileAddsTheChosenPriceFileAndAFailedLoadSaysWhy)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(FromFileSession);
}

} // namespace
