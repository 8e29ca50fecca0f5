// The events formula's 'Efficiency Test' offscreen over a daily history: a formula never true, the
// flags of a formula's series and "S. Size=", the selection by the mouse and its trades, NoInfo,
// the accuracy line and message 1352.
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "eventsui/efficiency/formula_efficiency_window.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace qv;

class FormulaWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        ProgressDisplayEnabled = false;
        std::vector<double> closes;
        for (int b = 1; b <= 120; ++b)
            closes.push_back(100 + (b % 7 < 3 ? b : -b) * 0.1 + b);
        grid.DailyHistory(closes);
        grid->Curves[FormulaResultCurve].SetSize(120);
    }
    void TearDown() override { platform::DestroyApplicationForms(); }
    TSS_S26_QV* Open(int NoInfo = 0)
    {
        TSS_S26_QV* w = RunFormulaEfficiencyTest(&*grid, QFont(), nullptr, "L1", NoInfo);
        w->resize(700, 520);
        QCoreApplication::processEvents();
        return w;
    }
    void Press(TSS_S26_QV* w, int From, int To)
    {
        w->PaintBox1->RenderPicture();
        const auto point = [&](int j) { return w->PointPixels[static_cast<std::size_t>(j + w->Table.N)]; };
        w->PaintBox1MouseDown(point(From).x(), point(From).y());
        w->PaintBox1MouseUp(point(To).x(), point(To).y());
    }
    testsupport::SettingGuard<bool> progress{ProgressDisplayEnabled};
    gridtest::Grid grid;
};

TEST_F(FormulaWindow, AFormulaNeverTrueHasNoEventsAndABlankDiagram)
{
    TSS_S26_QV* w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Efficiency Test for Events Formula"));
    EXPECT_EQ(w->ComboBox2->currentText(), QStringLiteral("Trade Days"));
    EXPECT_TRUE(w->CheckBox1->isChecked());
    EXPECT_EQ(w->SpinEdit1->maximum(), 370);
    EXPECT_EQ(w->Table.FlaggedCount, 0);
    // Without a profile the testing interval runs to the last bar.
    EXPECT_EQ(w->Testing.ToBar, 120);
    EXPECT_EQ(w->Testing.To, grid->TimeSet.Bar(120)->Time);
    ASSERT_EQ(w->ComboBox1->count(), 1);
    EXPECT_EQ(w->ComboBox1->itemText(0), QStringLiteral("#Before/After"));
    for (double v : w->Table.AvgChange)
        EXPECT_EQ(v, 0);
    const QImage diagram = w->PaintBox1->RenderPicture();
    EXPECT_EQ(testsupport::PixelsUnlike(diagram, diagram.rect(), qRgb(255, 255, 255)), 0);
    EXPECT_TRUE(w->Label2->text().startsWith(
        QString::fromUtf8("Accuracy of calculation Buy/Sell points for EVENTS FORMULA= \u00B1")));
    // Message 1352 closes it.
    const QPointer<TSS_S26_QV> alive(w);
    w->Perform(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(FormulaWindow, FlaggedBarsGiveTheSampleAndADragListsTheirTrades)
{
    auto& values = grid->Curves[FormulaResultCurve].Values;
    for (int b = 3; b <= 120; b += 9)
        values[static_cast<std::size_t>(b)] = 1;
    TSS_S26_QV* w = Open();
    int flagged = 0;
    for (int b = 1; b <= 120; ++b)
        flagged += values[static_cast<std::size_t>(b)] != 0;
    EXPECT_EQ(w->Table.FlaggedCount, flagged);
    // Bar 3 lies before N + 1: in the sample, not in the 'Scale' box.
    EXPECT_EQ(w->ComboBox1->count(), 1 + 11); // bars 12, 21, ..., 102 and "#Before/After"
    // Press on 3, release on -2: the interval -2..3, one trade per event with both prices.
    Press(w, 3, -2);
    EXPECT_EQ(w->FromOffset, -2);
    EXPECT_EQ(w->ToOffset, 3);
    EXPECT_GE(w->ListBox1->count(), 11);
    EXPECT_EQ(static_cast<std::size_t>(w->ListBox1->count()), w->Trades.size());
    EXPECT_EQ(w->Statistics.UpCount + w->Statistics.DownCount, w->Statistics.Cases);
    EXPECT_FALSE(w->Panel2->text().isEmpty());
    w->Timer1Timer();
    EXPECT_TRUE(w->SpeedButton1->isEnabled());
    // A release off every point leaves the selection.
    w->PaintBox1MouseDown(-100, -100);
    w->PaintBox1MouseUp(-100, -100);
    EXPECT_EQ(w->FromOffset, -2);
    // One point: the one-bar listing, no interval.
    Press(w, 1, 1);
    EXPECT_EQ(w->FromOffset, NoOffset);
    EXPECT_GE(w->ListBox1->count(), 11);
}

TEST_F(FormulaWindow, NoInfoKeepsTheEventsInformationButtonDisabled)
{
    auto& values = grid->Curves[FormulaResultCurve].Values;
    for (int b = 20; b <= 100; b += 10)
        values[static_cast<std::size_t>(b)] = 1;
    TSS_S26_QV* w = Open(1);
    Press(w, -1, 2);
    ASSERT_GT(w->Statistics.UpCount + w->Statistics.DownCount, 0);
    w->Timer1Timer();
    EXPECT_FALSE(w->SpeedButton1->isEnabled());
    w->SpeedButton1Click();
    EXPECT_TRUE(w->Information.isNull());
}

} // namespace
