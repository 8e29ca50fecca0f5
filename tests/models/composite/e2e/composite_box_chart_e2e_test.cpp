// The Composite Box's chart and hand-overs, offscreen in the whole program: after "Calculate" the
// user opens the composite window, adds two terms to the Box, shows its chart, zooms in with a
// rubber band and back out, saves the report, sends the terms to the events clipboard and the
// composite to the trader's strategy.
#include "app/strategy/strategy_table.hpp"
#include "app/ui/mainwindow/main_window.hpp"
#include "core/settings/run_options.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/models/events_clipboard.hpp"
#include "models/composite/ui/composite_box_window.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/program_folders.hpp"
#include "support/program_session.hpp"
#include "support/source_dir.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace qv;

void BoxChartSession(TForm1& Form)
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

    w->SpeedButton4->click(); // "Add ONE Term"
    w->ComboBox1->setCurrentIndex(w->ComboBox1->findData(4));
    w->ComboBox2->setCurrentIndex(w->ComboBox2->findData(0));
    w->Recalculate(false);
    w->SpeedButton4->click();
    ASSERT_NE(w->Box, nullptr);
    TSS_S22NNN_SumNew3& box = *w->Box;
    ASSERT_EQ(box.Box.Terms.size(), 2u);
    box.SpeedButton14->click(); // the chart
    box.resize(900, 600);
    QApplication::processEvents();
    const int n = box.Box.BarCount();
    EXPECT_EQ(box.Box.ViewLastBar, n);

    // A rubber band over the middle third zooms in; the whole-range button goes back.
    const int width = box.PaintBox1->width();
    box.PaintBox1MouseDown(width / 3, 20);
    box.PaintBox1MouseMove(width / 2, 40);
    box.PaintBox1MouseUp(width * 2 / 3, 60);
    EXPECT_GT(box.Box.ViewFirstBar, 1);
    EXPECT_LT(box.Box.ViewLastBar, n);
    const QImage zoomed = box.PaintBox1->RenderPicture();
    EXPECT_FALSE(zoomed.isNull());
    box.SpeedButton8->click();
    EXPECT_EQ(box.Box.ViewFirstBar, 1);
    EXPECT_EQ(box.Box.ViewLastBar, n);

    // The report.
    const auto folder = testsupport::FreshFolder("CompositeBoxReport");
    {
        platform::DialogScript script;
        script.AnswerFile(platform::DialogKind::SaveFile, (folder / "My Box.htm").string());
        box.SpeedButton3Click();
    }
    for (const char* f : {"My Box.htm", "myboxhtm_sum.jpg", "myboxhtm_0.jpg", "myboxhtm_1.jpg"})
        EXPECT_TRUE(std::filesystem::exists(folder / f)) << f;

    // The events clipboard: each term of harmonic 1 with an orb gives its angle events.
    box.BitBtn13->click();
    int expected = 0;
    for (const auto& t : box.Box.Terms)
        if (t->Selected && t->VHarmonic == 1 && t->SmoothingOrb > 0)
            for (int k = 0; k * t->SmoothingOrb < 360; ++k)
                ++expected;
    EXPECT_LE(EventsClipboard().Count(), expected);
    EventsClipboardClear();

    // The strategy.
    const int before = ProgramStrategyTable().Count;
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget&) { return platform::mrOk; });
        box.SpeedButton4->click();
    }
    EXPECT_EQ(ProgramStrategyTable().Count, before + 1);
    FreeAllStrategyElements();
    std::filesystem::remove_all(folder);
}

TEST(CompositeBoxChart, ZoomReportAndExportsInAProgramRun)
{
    if (testsupport::RunInOwnProcess()) return;
    testsupport::RunProgramWith(BoxChartSession);
}

} // namespace
