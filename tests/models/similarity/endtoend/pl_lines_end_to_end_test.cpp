// "Planetary Lines" in a whole program run, offscreen, through what a user clicks: the "Tools" row
// opens a window with its service panel and the ten planets of a daily history; the planet menu
// makes a Sun line whose family the main chart draws, with its status in the status panel; a
// horizontal shift in bars; the box, its ".pl_lines" file (a line's own colour kept; the controls
// left) and the worksheet, which restores box and controls; a new price history closes the window.
#include "../similarity_fixture.hpp"
#include "app/ui/mainwindow/commands/command_map.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "app/view/viewed_interval.hpp"
#include "astro/planetarytime/metrics_fixture.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "models/similarity/ui/planetlines/pl_lines_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/pending_events.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/time_set.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/worksheet_session.hpp"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

void WriteDailyFile(const fs::path& File, int Count)
{
    testsupport::WriteDailyPriceFile(File, QDate(2023, 1, 2), Count,
                                     [](int i) { return 100 + 20 * std::sin(i / 15.0); });
}

std::vector<TMM_Pl_Lines*> LinesWindows()
{
    std::vector<TMM_Pl_Lines*> found;
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TMM_Pl_Lines*>(f); w && !w->Closing) found.push_back(w);
    return found;
}

void Session(TForm1& Form)
{
    // The Sun geocentric, half a degree a grid step.
    metricstest::WriteMetrics(fs::path(platform::ProgramFolder()) / "Metrics_qv_v7.dat",
                              {metricstest::CraftedMetric(0, 0, 0, [](double u) { return 0.5 * u; })});
    // The program may have looked for the file before it was there.
    ASSERT_TRUE(GlobalPlanetaryTime().Initialize(0, 0, 0));
    const fs::path data = testsupport::FreshFolder("pl_lines_data");
    WriteDailyFile(data / "daily.txt", 200);
    testsupport::OpenPriceHistory(Form, data.string(), "daily.txt", 20);

    auto* row = Form.findChild<QAction*>(QStringLiteral("PlanetaryLinesWindow1"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(CaptionAsRead(row->text().toStdString()), "Planetary Lines");
    ASSERT_TRUE(row->isEnabled());
    row->trigger();
    platform::ProcessPendingEvents();
    ASSERT_EQ(LinesWindows().size(), 1u);
    TMM_Pl_Lines* w = LinesWindows()[0];
    EXPECT_EQ(w->windowTitle(), "Planetary Lines");
    ASSERT_NE(w->ServePanel, nullptr);
    EXPECT_EQ(w->ComboBox2->count(), 10) << "a daily history: the ten planets";
    EXPECT_EQ(w->ComboBox2->currentIndex(), 2);
    EXPECT_EQ(w->ListBox1->currentRow(), 6);

    // "Sun" from the planet menu: a single-body Sun line over every bar.
    const QList<QAction*> planets = w->PopupMenu1->actions();
    ASSERT_EQ(planets.size(), 10);
    EXPECT_EQ(planets[0]->text(), "Sun");
    planets[0]->trigger();
    ASSERT_NE(w->Preview, nullptr);
    EXPECT_EQ(w->Preview->Def.Body1, 0);
    EXPECT_EQ(w->Preview->Def.Body2, 0);
    const TTime_Set& history = *w->History;
    ASSERT_EQ(w->Preview->Values.Count(), history.BarTimes.Count());

    // The family on the chart: the Sun's copies, and the status after "Status: ".
    {
        const int first = w->View->ViewFirstBar, last = w->View->ViewLastBar;
        const double v = w->Preview->Values.GetItem((first + last) / 2);
        double lo = v - 300, hi = v + 300;
        w->ViewPriceLo = &lo;
        w->ViewPriceHi = &hi;
        QImage chart(400, 300, QImage::Format_RGB32);
        chart.fill(Qt::white);
        {
            platform::Canvas canvas(&chart);
            const TRect r{0, 0, 399, 299};
            w->DrawOnChart(canvas, r, r, true, true, 1);
        }
        EXPECT_EQ(w->Panel1->text(), "Status: OK");
        int red = 0;
        for (int y = 0; y < 300; ++y)
            red += chart.pixel(200, y) == qRgb(255, 0, 0);
        EXPECT_GE(red, 1);
        hi = lo - 1;
        {
            platform::Canvas canvas(&chart);
            const TRect r{0, 0, 399, 299};
            w->DrawOnChart(canvas, r, r, true, true, 1);
        }
        EXPECT_EQ(w->Panel1->text(), "Status: Price is out of range");
        w->ViewPriceLo = w->ViewPriceHi = nullptr;
    }

    // "Horizontal Shift= " 2 "bars": two bar periods back in the stored offset, the line two bars
    // to the right.
    const double at48 = w->Preview->Values.GetItem(48);
    w->NumInp2->setValue(2);
    w->ComboBox5->setCurrentIndex(1);
    w->BitBtn1->click();
    EXPECT_NEAR(w->Preview->Def.TimeOffset, -2 * history.BarPeriod / OneDayJC, 1e-12);
    EXPECT_NEAR(w->Preview->Values.GetItem(50), at48, 1e-6);
    w->NumInp2->setValue(0);
    w->BitBtn1->click();

    // Two lines into the box; the second one's colour changed in place (the options dialog's edit).
    w->SpeedButton3->click();
    w->SpinEdit1->setValue(3);
    w->SpeedButton3->click();
    ASSERT_EQ(w->Box.size(), 2u);
    ASSERT_EQ(w->CheckListBox1->count(), 2);
    EXPECT_EQ(w->CheckListBox1->item(0)->checkState(), Qt::Checked);
    w->Box[1]->Def.Color = 0x00A300;
    w->Box[1]->Def.Width = 4;
    const fs::path boxFile = fs::path(platform::ProgramFolder()) / "Work" / "two.pl_lines";
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile,
                          (fs::path(platform::ProgramFolder()) / "Work" / "two").string());
        w->SpeedButton6->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_TRUE(fs::exists(boxFile));
    // Opening the file replaces the box and leaves the controls.
    w->SpeedButton8->click();
    w->SpeedButton3->click();
    ASSERT_EQ(w->Box.size(), 1u);
    w->SpinEdit1->setValue(5);
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::OpenFile, boxFile.string());
        w->SpeedButton5->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    ASSERT_EQ(w->Box.size(), 2u);
    EXPECT_EQ(w->Box[0]->Def.Harmonic, 1);
    EXPECT_EQ(w->Box[1]->Def.Harmonic, 3);
    EXPECT_EQ(w->Box[1]->Def.Color, 0x00A300u);
    EXPECT_EQ(w->Box[1]->Def.Width, 4);
    EXPECT_EQ(w->SpinEdit1->value(), 5);
    // A box line unticked is hidden.
    w->CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w->Box[0]->Visible);

    // "Use these settings as defailt": a new window opens with this one's box and controls.
    w->SpeedButton10->click();
    ASSERT_TRUE(fs::exists(fs::path(platform::ProgramFolder()) / "Ini" / "PL_Def.ini"));
    row->trigger();
    platform::ProcessPendingEvents();
    ASSERT_EQ(LinesWindows().size(), 2u);
    TMM_Pl_Lines* second = LinesWindows()[1] == w ? LinesWindows()[0] : LinesWindows()[1];
    EXPECT_EQ(second->Box.size(), 2u);
    EXPECT_EQ(second->SpinEdit1->value(), 5);
    EXPECT_EQ(second->ComboBox2->currentIndex(), 0);
    second->close();
    platform::ProcessPendingEvents();
    ASSERT_EQ(LinesWindows().size(), 1u);

    // The worksheet keeps the window: its box and controls come back.
    testsupport::SaveWorksheet(Form, "lines");
    ASSERT_TRUE(fs::exists(fs::path(platform::ProgramFolder()) / "Work" / "lines.wqv"));
    testsupport::OpenWorksheet(Form, "lines.wqv");
    platform::ProcessPendingEvents();
    ASSERT_EQ(LinesWindows().size(), 1u);
    TMM_Pl_Lines* back = LinesWindows()[0];
    ASSERT_EQ(back->Box.size(), 2u);
    EXPECT_EQ(back->Box[1]->Def.Color, 0x00A300u);
    EXPECT_EQ(back->SpinEdit1->value(), 5);
    EXPECT_EQ(back->ComboBox2->currentIndex(), 0);
    ASSERT_NE(back->Preview, nullptr);
    EXPECT_EQ(back->Preview->Def.Harmonic, 5);

    // A new price history closes the window.
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    platform::ProcessPendingEvents();
    EXPECT_TRUE(LinesWindows().empty());
}

TEST(PlanetaryLinesEndToEnd, ToolsOpensTheWindowWhoseBoxGoesIntoFilesAndTheWorksheet)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(Session);
}

// An intraday history adds the four house points to both glyph lists.
TEST(PlanetaryLinesWindow, AnIntradayHistoryOffersTheHousePoints)
{
    testsupport::Application();
    auto hourly = similaritytest::MakeHistory(similaritytest::Wander(50), 1.0 / 24, 0, 10, 2);
    ASSERT_TRUE(hourly->IsIntraday());
    auto* w = new TMM_Pl_Lines;
    w->History = hourly.get();
    w->show();
    EXPECT_EQ(w->ComboBox2->count(), 14);
    EXPECT_EQ(w->ComboBox1->count(), 14);
    EXPECT_EQ(w->ComboBox10->count(), 51);
    w->History = nullptr;
    delete w;
}

} // namespace
