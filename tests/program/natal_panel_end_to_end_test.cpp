// A whole program run, offscreen, through the natal chart, the periods table and the charting panel:
// the standing windows exist hidden after the start-up; "Tools" "Astro Cycle Periods" tabulates the
// bodies of the loaded history; the chart-panel button shows the Charting Panel over the chart, whose
// list follows the chart's figures and copies one; "Tools" "Natal Chart" shows the natal chart.
#include "app/ui/mainwindow/chartmouse/figure_commands.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/orvu_font_form.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/astromodels/ui/natal/natal_window.hpp"
#include "models/astromodels/ui/periods/periods_window.hpp"
#include "models/similarity/ui/chartingpanel/charting_panel.hpp"
#include "models/similarity/ui/mirror/mirror_window.hpp"
#include "platform/canvas/symbol_glyphs.hpp"
#include "platform/code_page.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_placement.hpp"
#include "prices/series/time_set.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace qv;

void WriteDailyPrices(const fs::path& File, int Count)
{
    testsupport::WriteDailyPriceFile(File, QDate(2021, 1, 4), Count, [](int i) {
        return 100 + 0.02 * i + 6 * std::sin(i * 2 * 3.14159265358979 / 29.53);
    });
}

template <class T> T* Visible()
{
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<T*>(f); w && w->isVisible()) return w;
    return nullptr;
}

void Session(TForm1& Form)
{
    // The standing windows were made hidden by the start-up.
    for (const char* name : {NatalClass, ChartingPanelClass, MirrorClass}) {
        platform::Form* w = platform::FindFormOfClass(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isVisible()) << name;
    }
    const fs::path data = testsupport::FreshFolder("natal_panel_data");
    WriteDailyPrices(data / "prices.txt", 400);
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 20);
    ASSERT_GT(Form.Session.FindDynamic->BarCount(), 300);

    // "Tools" "Astro Cycle Periods".
    ASSERT_TRUE(Form.RunCommand(PeriodsCommand));
    platform::ProcessPendingEvents();
    TWW_Periods* periods = Visible<TWW_Periods>();
    ASSERT_NE(periods, nullptr);
    const SynodicPeriodTable& table = periods->Table();
    ASSERT_FALSE(table.Bodies.empty());
    EXPECT_EQ(periods->DrawGrid1->rowCount(), static_cast<int>(table.Bodies.size()) + 1);
    const auto sun = std::find(table.Bodies.begin(), table.Bodies.end(), 0);
    const auto moon = std::find(table.Bodies.begin(), table.Bodies.end(), 1);
    if (sun != table.Bodies.end() && moon != table.Bodies.end()) {
        const auto i = static_cast<std::size_t>(sun - table.Bodies.begin());
        const auto j = static_cast<std::size_t>(moon - table.Bodies.begin());
        EXPECT_NEAR(table.Periods[i][j], 29.53, 0.05);
    }
    periods->close();
    platform::ProcessPendingEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Visible<TWW_Periods>(), nullptr);

    // The chart-panel button shows the Charting Panel over the main chart.
    ASSERT_TRUE(Form.RunCommand("SpeedButtonChartPanelClick"));
    platform::ProcessPendingEvents();
    auto* panel = Visible<TWW_Primitive_Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Chart, Form.ChartBox());
    const auto& create = ChartFigureServices().Create;
    ASSERT_TRUE(create);
    TTime_Set& history = Form.Session.FindDynamic->TimeSet;
    history.Figures.push_back(create(1, 0, history, 0));
    platform::BroadcastToForms(FiguresRemovedMessage, 0, 0);
    ASSERT_EQ(panel->CheckListBox1->count(), 1);
    panel->CheckListBox1->setCurrentRow(0);
    panel->CheckListBox1->item(0)->setSelected(true);
    panel->TimerTick(); // the panel's clock enables "Make Copy" for the selected figure
    panel->ButtonCopy->click();
    EXPECT_EQ(history.Figures.size(), 2u);
    EXPECT_EQ(panel->CheckListBox1->count(), 2);
    panel->ButtonClear->click();
    EXPECT_TRUE(history.Figures.empty());
    panel->hide();

    // "Tools" "Natal Chart" shows the natal chart with its wheel, positions and aspects.
    Form.Timer1Timer();
    auto* row = Form.findChild<QAction*>(QStringLiteral("NatalChart1"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->isEnabled());
    row->trigger();
    platform::ProcessPendingEvents();
    auto* natal = Visible<TSS_Natal>();
    ASSERT_NE(natal, nullptr);
    EXPECT_GT(natal->ListBox1->count(), 0);
    // Both lists show their lines whole, inside the screen.
    for (const QListWidget* list : {natal->ListBox1, natal->ListBox2})
        for (int i = 0; i < list->count(); ++i) {
            const std::string text = platform::FromUnicode(list->item(i)->text());
            const int drawn =
                GlyphItemWidth(GlyphItemKind::ListBox, text, list->visualItemRect(list->item(i)).height());
            EXPECT_LE(drawn, list->viewport()->width()) << platform::SymbolText(text).toStdString();
        }
    EXPECT_TRUE(platform::AvailableArea(natal).contains(natal->frameGeometry()));
    // The picture button sits at the wheel's top right corner, clear of the chart's name at the left.
    EXPECT_EQ(natal->SpeedButton1->geometry().right() + 1, natal->PaintBox1->width());
    natal->PaintBox1->repaint();
    EXPECT_GT(natal->PaintCount, 0);
    natal->hide();
}

TEST(NatalPeriodsPanelEndToEnd, StandingWindowsPeriodsTableAndChartingPanel)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder home;
    testsupport::RunProgramWith(Session);
}

} // namespace
