// The 'Efficiency Test' window offscreen over a daily history: its settings file, the testing
// interval (the strip's drag, 'All', message 1374), a definition without occurrences, a build that
// needs more memory than there is, message 1352, and the mouse's selection on the main diagram.
#include "core/programpaths/program_paths.hpp"
#include "core/ui/dialogs/info_windows.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "eventsui/efficiency/efficiency_test_window.hpp"
#include "eventsui/efficiency/events_information_window.hpp"
#include "platform/ini_file.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace qv;
namespace fs = std::filesystem;

class EfficiencyWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<double> closes;
        for (int b = 1; b <= 120; ++b)
            closes.push_back(100 + b);
        grid.DailyHistory(closes);
        fs::remove(Settings());
    }
    void TearDown() override
    {
        platform::DestroyApplicationForms();
        fs::remove(Settings());
    }
    static fs::path Settings() { return ProgramPath(ProgramFolder() + "EffTest.ini"); }
    TSS_S8_QV* Open(const TEventDef& d)
    {
        return RunEventEfficiencyTest(d, &*grid, nullptr, QFont(), nullptr, nullptr, 5u);
    }
    testsupport::SettingGuard<bool> progress{ProgressDisplayEnabled};
    gridtest::Grid grid;
};

TEST_F(EfficiencyWindow, WithoutOccurrencesItShowsNotEnoughInfoAndKeepsN)
{
    ProgressDisplayEnabled = false;
    TEventDef d{};
    d._CM = 0; // not instantaneous: nothing is computed
    TSS_S8_QV* w = Open(d);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Efficiency Test"));
    EXPECT_EQ(w->SpinEdit1->value(), 10); // no settings file
    EXPECT_EQ(w->SpinEdit1->maximum(), 370);
    ASSERT_EQ(w->ComboBox2->count(), 1);
    EXPECT_EQ(w->ComboBox2->itemText(0), QStringLiteral("#Before/After"));
    const QImage main = w->PaintBox1->RenderPicture();
    EXPECT_FALSE(w->PaintedCurve);
    EXPECT_EQ(main.pixelColor(3, 3), QColor(192, 192, 192));
    w->Timer1Timer();
    EXPECT_EQ(w->SpeedButton3->text(), QStringLiteral("Price Chart"));
    EXPECT_FALSE(w->SpeedButton1->isEnabled()); // 'Time' mode
    w->ComboBox1->setCurrentIndex(1);
    w->Timer1Timer();
    EXPECT_TRUE(w->SpeedButton1->isEnabled());

    w->SpinEdit1->setValue(17);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::IniFile(Settings()).ReadInteger("OPTIONS", "EffTest", 0), 17);
    // Read back within the design range: 17 stays, 50 becomes 30.
    EXPECT_EQ(Open(d)->SpinEdit1->value(), 17);
    {
        std::ofstream(Settings()) << "[OPTIONS]\nEffTest=50\n";
    }
    EXPECT_EQ(Open(d)->SpinEdit1->value(), 30);
}

TEST_F(EfficiencyWindow, StripDragAllAndMessage1374SetTheTestingInterval)
{
    ProgressDisplayEnabled = false;
    TEventDef d{};
    d._CM = 0;
    TSS_S8_QV* w = Open(d);
    w->resize(632, 521);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Testing.FromBar, 1);
    EXPECT_EQ(w->Testing.ToBar, 120);
    QWidget* strip = w->PaintBox3;
    const int width = strip->width();
    ASSERT_GT(width, 50);
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(width / 4, 5));
    QTest::mouseMove(strip, QPoint(width / 2, 8));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(width / 2, 8));
    EXPECT_GT(w->Testing.FromBar, 20);
    EXPECT_LT(w->Testing.ToBar, 70);
    const QImage picture = static_cast<TFlickerFreePaintBox*>(strip)->RenderPicture();
    EXPECT_EQ(picture.pixelColor(width * 3 / 8, 5), QColor(138, 255, 139));
    EXPECT_EQ(picture.pixelColor(width * 7 / 8, 5), QColor(Qt::white));
    // Past the right edge: the interval ends at the history's last moment.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(width / 2, 5));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(width + 300, 5));
    EXPECT_EQ(w->Testing.To, grid->TMax);
    EXPECT_EQ(w->Testing.ToBar, 120);
    w->Perform(platform::WM_MODEL_WINDOWS, 0, 0);
    EXPECT_EQ(w->Testing.FromBar, 1);
    EXPECT_EQ(w->Testing.From, grid->TMin);
    w->Testing.FromBar = 50;
    w->BitBtn3->click(); // 'All'
    EXPECT_EQ(w->Testing.FromBar, 1);
}

TEST_F(EfficiencyWindow, ABuildWithoutTheMemoryItNeedsSaysSoAndMessage1352Closes)
{
    ProgressDisplayEnabled = false;
    TEventDef d{};
    d._CM = 0;
    TSS_S8_QV* w = Open(d);
    w->Occurrences = {grid->TMin + 40 * gridtest::Day, grid->TMin + 60 * gridtest::Day};
    w->BitBtn1->click();
    EXPECT_TRUE(w->Table.Complete);
    EXPECT_NE(w->Table.Avg(5), 0);
    w->MemoryLimit = 10;
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Out of memory !");
        w->BitBtn1->click();
    }
    EXPECT_FALSE(w->Table.Complete);
    for (double v : w->Table.AvgChange)
        EXPECT_EQ(v, 0);
    w->PaintBox1->RenderPicture();
    EXPECT_FALSE(w->PaintedCurve);

    // The chart panel's counts of a selection: blue down, red up and the majority's share between.
    w->FromOffset = -2;
    w->ToOffset = 3;
    w->ChiSquare.UpCount = 30;
    w->ChiSquare.UpExpected = 20;
    w->ChiSquare.DownCount = 10;
    w->ChiSquare.DownExpected = 20;
    w->PaintBox2->resize(300, 150);
    const QImage chart = w->PaintBox2->RenderPicture();
    auto inkOf = [&](QRect r, bool (*Of)(QColor)) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += Of(chart.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    auto reddish = [](QColor c) { return c.red() > 150 && c.blue() < 100 && c.green() < 100; };
    auto bluish = [](QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; };
    const int y = 150 - 15 - 20;
    EXPECT_GT(inkOf(QRect(0, y, 80, 16), bluish), 5);    // "10(20)down"
    EXPECT_GT(inkOf(QRect(220, y, 80, 16), reddish), 5); // "30(20)up"
    EXPECT_GT(inkOf(QRect(110, y, 80, 16), reddish), 5); // "75.0(50.0)%up"

    const QPointer<TSS_S8_QV> second(Open(d));
    const QPointer<TSS_S8_QV> first(w);
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST_F(EfficiencyWindow, TheMouseSelectsARangeOrListsTheOneBarMovesOfOneOffset)
{
    ProgressDisplayEnabled = false;
    TEventDef d{};
    d._CM = 0;
    TSS_S8_QV* w = Open(d);
    // Four occurrences on bars 31, 51, 71 and 91 of the rising history; bar 72's Close repeats bar 71's.
    w->Occurrences = {grid->TMin + 30 * gridtest::Day, grid->TMin + 50 * gridtest::Day,
                      grid->TMin + 70 * gridtest::Day, grid->TMin + 90 * gridtest::Day};
    grid->TimeSet.Bar(72)->Values[3] = 171;
    w->Definition._CM = 1; // instantaneous: the mouse works
    w->resize(632, 521);
    QCoreApplication::processEvents();
    w->BitBtn1->click();
    ASSERT_TRUE(w->Table.Selectable());
    w->PaintBox1->RenderPicture();
    ASSERT_EQ(w->PointPixels.size(), 21u);
    const auto at = [&](int j) { return w->PointPixels[static_cast<std::size_t>(j + 10)]; };
    QWidget* main = w->PaintBox1;

    // Hover.
    QTest::mouseMove(main, at(3));
    EXPECT_EQ(w->HintPanel->text(), QStringLiteral("3 after culminataion"));
    EXPECT_FALSE(w->HintPanel->isHidden());
    QTest::mouseMove(main, at(-2) + QPoint(5, -5));
    EXPECT_EQ(w->HintPanel->text(), QStringLiteral("2 before culminataion"));
    QTest::mouseMove(main, at(0));
    EXPECT_EQ(w->HintPanel->text(), QStringLiteral("Culmination"));

    // A drag from 5 to -3 selects -3..5: one trade per occurrence, all rising.
    QTest::mousePress(main, Qt::LeftButton, {}, at(5));
    QTest::mouseRelease(main, Qt::LeftButton, {}, at(-3));
    EXPECT_EQ(w->FromOffset, -3);
    EXPECT_EQ(w->ToOffset, 5);
    ASSERT_EQ(w->ListBox1->count(), 4);
    // The program's inclusion rules sell at the bar after the one at the exit moment.
    EXPECT_EQ(w->ListBox1->item(0)->text().toStdString(), "128.00000$->137.00000$= 9.00000$");
    EXPECT_EQ(w->ChiSquare.UpCount, 4);
    EXPECT_EQ(w->ChiSquare.DownCount, 0);
    EXPECT_EQ(w->ChiSquare.FromOffset, -3);
    EXPECT_EQ(w->Panel2->text(), QStringLiteral("...")); // too few trades for a verdict
    w->ListBox1->setCurrentRow(2);
    EXPECT_EQ(w->SelectedMoment, grid->TMin + 70 * gridtest::Day);
    EXPECT_EQ(w->SelectedBar, 71);
    // The price chart around that moment: the price scale in the left fifth, the bars over the chart's
    // top three quarters with the moment's red line in their middle, the time axis below.
    w->SpeedButton3->setChecked(true);
    w->PaintBox2->resize(200, 100);
    const QImage chart = w->PaintBox2->RenderPicture();
    const auto dark = [&](int x0, int y0, int x1, int y1) { // inked, the red line left out
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += chart.pixelColor(x, y) != QColor(Qt::white) && chart.pixelColor(x, y) != QColor(Qt::red);
        return n;
    };
    EXPECT_EQ(chart.pixelColor(120, 40), QColor(Qt::red)); // 20 % + half of the rest
    EXPECT_GT(dark(0, 0, 40, 75), 0);                      // the price scale
    EXPECT_GT(dark(40, 0, 200, 74), 0);                    // the bars
    EXPECT_GT(dark(40, 76, 200, 100), 0);                  // the time axis
    EXPECT_EQ(chart.pixelColor(120, 90) == QColor(Qt::red), false);
    w->SpeedButton3->setChecked(false);

    // Press and release on one point: the one-bar moves there, "*****" where the Closes are equal.
    QTest::mousePress(main, Qt::LeftButton, {}, at(0));
    QTest::mouseRelease(main, Qt::LeftButton, {}, at(0) + QPoint(5, 5));
    EXPECT_EQ(w->FromOffset, NoOffset);
    EXPECT_EQ(w->ToOffset, NoOffset);
    ASSERT_EQ(w->ListBox1->count(), 4);
    EXPECT_EQ(w->ListBox1->item(0)->text().toStdString(), "131.00000$->132.00000$= 1.00000$");
    EXPECT_EQ(w->ListBox1->item(2)->text(), QStringLiteral("*****"));
    EXPECT_EQ(w->ChiSquare.UpCount, 0);

    // A release away from every point clears the list and the selection.
    QTest::mousePress(main, Qt::LeftButton, {}, at(-4));
    QTest::mouseRelease(main, Qt::LeftButton, {}, at(-4) + QPoint(6, 0));
    EXPECT_EQ(w->FromOffset, NoOffset);
    EXPECT_EQ(w->ListBox1->count(), 0);
    EXPECT_TRUE(w->Trades.empty());

    // A recompute of offsets outside the present -N..N selects nothing.
    w->FromOffset = -12;
    w->ToOffset = 4;
    w->Recompute();
    EXPECT_EQ(w->FromOffset, NoOffset);
    EXPECT_EQ(w->ListBox1->count(), 0);
    w->FromOffset = 0;
    w->ToOffset = 4;
    w->Recompute();
    EXPECT_EQ(w->ListBox1->count(), 4);

    // 'Simple Strategy': a line selects its pair; one made for a larger N selects nothing.
    std::vector<std::unique_ptr<TSimpleStrategyInfo>> records;
    records.push_back(std::make_unique<TSimpleStrategyInfo>(TSimpleStrategyInfo{-3, 5, 3, 1, 2, {"a   b"}}));
    records.push_back(std::make_unique<TSimpleStrategyInfo>(TSimpleStrategyInfo{-12, 4, 1, 0, 1, {}}));
    EXPECT_TRUE(w->GroupBox1->isHidden());
    w->ShowStrategies(std::move(records));
    EXPECT_FALSE(w->GroupBox1->isHidden());
    ASSERT_EQ(w->ListBox2->count(), 2);
    EXPECT_EQ(w->ListBox2->item(0)->text(), QStringLiteral("Long  3 bef. -> 5 aft. 75.00% Up (3/1)"));
    QTest::mouseClick(w->ListBox2->viewport(), Qt::LeftButton, {},
                      w->ListBox2->visualItemRect(w->ListBox2->item(0)).center());
    EXPECT_EQ(w->FromOffset, -3);
    EXPECT_EQ(w->ToOffset, 5);
    EXPECT_EQ(w->ListBox1->count(), 4);
    w->BitBtn5->click(); // 'Recommended Strategy'
    bool shown = false;
    for (platform::Form* f : platform::AllForms())
        if (auto* list = dynamic_cast<TWW_Info_Univerial*>(f)) {
            shown = list->windowTitle() == QStringLiteral("Simple Strategy") &&
                    list->ListBox1->count() == 1 &&
                    list->ListBox1->item(0)->text() == QStringLiteral("a   b");
            list->close();
        }
    EXPECT_TRUE(shown);
    w->ListBox2Click(1);
    EXPECT_EQ(w->FromOffset, NoOffset);
    EXPECT_EQ(w->ListBox1->count(), 0);
    w->BitBtn4->click(); // 'Hide'
    EXPECT_TRUE(w->GroupBox1->isHidden());

    // 'Best Strategy': every long pair of -10..10, the best selected.
    w->Timer1Timer();
    ASSERT_TRUE(w->BitBtn2->isEnabled());
    w->BitBtn2->click();
    EXPECT_FALSE(w->GroupBox1->isHidden());
    EXPECT_EQ(w->ListBox2->count(), 210); // 20 + 19 + ... + 1 pairs
    EXPECT_NE(w->FromOffset, NoOffset);
    EXPECT_LT(w->FromOffset, w->ToOffset);
    ASSERT_GE(w->ListBox2->currentRow(), 0);
    const TSimpleStrategyInfo& best = *w->Strategies[static_cast<std::size_t>(w->ListBox2->currentRow())];
    EXPECT_EQ(best.BuyOffset, w->FromOffset);
    EXPECT_EQ(best.SellOffset, w->ToOffset);
    EXPECT_EQ(best.Wins, 4); // the history only rises
    EXPECT_EQ(w->ListBox1->count(), 4);
    // 'Recommended Strategy' rebuilds the best record's lines from its pair's evaluation.
    w->BitBtn5->click();
    bool listed = false;
    for (platform::Form* f : platform::AllForms())
        if (auto* list = dynamic_cast<TWW_Info_Univerial*>(f); list && list->isVisible()) {
            for (int i = 0; i < list->ListBox1->count(); ++i)
                listed = listed || list->ListBox1->item(i)->text() == QStringLiteral("All transactions:");
            list->close();
        }
    EXPECT_TRUE(listed);

    // The events-information button opens the window with the selection.
    ASSERT_TRUE(w->SpeedButton2->isEnabled());
    w->SpeedButton2->click();
    ASSERT_TRUE(w->Information);
    EXPECT_TRUE(w->Information->isVisible());
    EXPECT_EQ(w->Information->SpinEdit1->value(), w->FromOffset);
    EXPECT_EQ(w->Information->SpinEdit2->value(), w->ToOffset);
    EXPECT_EQ(w->Information->Result.Wins, 4);
    EXPECT_EQ(w->Information->SpinEdit1->minimum(), -10);
}

} // namespace
