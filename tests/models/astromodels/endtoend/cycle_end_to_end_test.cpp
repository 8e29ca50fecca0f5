// The Williams & McWhirter Analyzer in a whole program run, offscreen: "Tools" "Williams & McWhirter
// Analyzer" opens it over the loaded history with the events of "Default.CYC"; "Create New Model"
// with new or full moons computes the charts and the curve; a click on the drawing lists the chart
// in force; the standing "Cycle Chart" window shows it and hides when the analyzer closes.
#include "app/ui/mainwindow/main_window.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/astromodels/ui/cycles/cycle_windows.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/daily_price_file.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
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
    testsupport::WriteDailyPriceFile(File, QDate(2023, 1, 2), Count,
                                     [](int i) { return 100 + 10 * std::sin(i / 9.0); });
}

TCIR_WW* Analyzer()
{
    for (platform::Form* f : platform::ApplicationForms())
        if (auto* w = dynamic_cast<TCIR_WW*>(f); w && w->isVisible()) return w;
    return nullptr;
}

void Session(TForm1& Form)
{
    const fs::path data = testsupport::FreshFolder("cycle_data");
    WriteDailyPrices(data / "prices.txt", 120);
    testsupport::OpenPriceHistory(Form, data.string(), "prices.txt", 20);
    ASSERT_GT(Form.Session.FindDynamic->BarCount(), 100);

    // The default model: the Sun in Capricorn .. Pisces, weight 2.
    TCir_History model(nullptr);
    TEventDef sun;
    sun._T = EventKind::ZodiacPosition;
    sun.ZodiacPosition.P0 = 1;
    sun.ZodiacPosition.P1 = MakeByteSet({SlotSun});
    sun.ZodiacPosition.P3 = MakeByteSet({10, 11, 12});
    model.Events.push_back({sun, 2.0});
    const fs::path dyn = CycleModelFolderPath();
    fs::create_directories(dyn);
    ASSERT_TRUE(model.SaveToFile((dyn / DefaultCycleModelName).string()));

    ASSERT_TRUE(Form.RunCommand(CycleAnalyzerCommand)); // "Tools" - "Williams & McWhirter Analyzer"
    platform::ProcessPendingEvents();
    TCIR_WW* w = Analyzer();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), CycleAnalyzerCaption);
    ASSERT_EQ(w->History->Events.size(), 1u);
    EXPECT_FALSE(w->Panel2->isVisible());

    platform::DialogScript script;
    script.AnswerModal([](QWidget& W) {
        auto& chooser = dynamic_cast<TCIR_ChW&>(W);
        EXPECT_EQ(chooser.windowTitle().toStdString(), CycleModelCaption);
        chooser.ComboBox1->setCurrentIndex(2);
        chooser.BitBtn1->click();
        return chooser.ModalResult();
    });
    w->BitBtn1->click();
    ASSERT_TRUE(w->History->Calculated);
    EXPECT_TRUE(w->Panel2->isVisible());
    EXPECT_EQ(w->ComboBox1->currentIndex(), 2);
    // A new or full moon every half synodic month over the bars, with the one before and the one after.
    const double days = (Form.Session.FindDynamic->TMax - Form.Session.FindDynamic->TMin) * 36525.0;
    EXPECT_NEAR(w->ListBox1->count(), days / 14.765 + 2, 1.5);
    EXPECT_EQ(w->History->Curve[1], 2.0f); // January: the Sun in Capricorn
    EXPECT_EQ(w->History->Curve[static_cast<std::size_t>(w->History->BarCount())], 0.0f);

    // A click in the middle of the drawing lists the chart in force.
    QWidget* box = w->PaintBox1;
    const QPointF p(box->width() / 2, 30);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, p, box->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    }
    const int chart = w->History->ChartIndexAtT(w->MomentAtX(box->width() / 2));
    ASSERT_GE(chart, 0);
    EXPECT_EQ(w->ListBox1->currentRow(), chart);
    ASSERT_GE(w->ListBox2->count(), 1);
    EXPECT_EQ(w->ListBox2->item(w->ListBox2->count() - 1)->text().left(4).toStdString(), "SUM ");

    // "Chart": the standing Cycle Chart window shows the wheel; it hides when the analyzer closes.
    w->BitBtn5->click();
    auto* cycleChart = dynamic_cast<TCIR_Chart*>(platform::FindFormOfClass(CycleChartClass));
    ASSERT_NE(cycleChart, nullptr);
    EXPECT_TRUE(cycleChart->isVisible());
    EXPECT_TRUE(cycleChart->HasChart);
    w->close();
    platform::ProcessPendingEvents();
    EXPECT_EQ(Analyzer(), nullptr);
    EXPECT_FALSE(cycleChart->isVisible());
    EXPECT_EQ(cycleChart->History, nullptr);
}

TEST(AstroModelsEndToEnd, WilliamsMcWhirterAnalyzerFromTheToolsMenu)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::OwnProgramFolder home;
    testsupport::RunProgramWith(Session);
}

} // namespace
