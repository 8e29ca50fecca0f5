/*
 * Tests the window in which a cycle is picked by dragging over a price chart, and the hook through
 * which the event editor opens it. Mouse and timer handlers are called directly: a press, moves
 * with the button held and a move without it make up a drag, and the timer handler then brings
 * buttons and read-outs up to date. What was picked is checked in the Pick data, in the red
 * columns of the rendered picture and in the event definition handed back.
 */
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "events/definition/event_def.hpp"
#include "eventsui/editor/easy_cycle_pick.hpp"
#include "models/marketstat/ui/easycycle/easy_cycle_install.hpp"
#include "models/marketstat/ui/easycycle/easy_cycle_picker.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

struct EasyCyclePickerTest : ::testing::Test
{
    // Declared first and so destroyed last, after the grid and the window; the window in turn goes
    // before the grid it points to.
    testsupport::OwnProgramFolder home;
    gridtest::Grid grid;
    std::unique_ptr<TWW_EdEv_PickCycle> w;

    void SetUp() override
    {
        testsupport::Application();
        std::vector<double> closes;
        // A sine between 90 and 110 with a period of 2 pi / 0.2, about 31 bars.
        for (int i = 0; i < 300; ++i)
            closes.push_back(100 + 10 * std::sin(i * 0.2));
        grid.DailyHistory(closes);
        TTime_Set& s = grid->TimeSet;
        s.BuildTimeList(s.Bar(s.Count())->Time);
        w = std::make_unique<TWW_EdEv_PickCycle>();
        // Set before show, since the view is expected to start at the first bar as soon as the
        // window is visible.
        w->Series = &*grid;
        w->show();
        w->PaintBox1->resize(600, 300);
    }
    int Width() const { return w->PaintBox1->width(); }
    // The red columns (tops) along one row of the bar band.
    std::vector<int> RedColumns()
    {
        const QImage image = w->PaintBox1->RenderPicture();
        std::vector<int> xs;
        // One row at 90 % of the height is enough, as the marks are vertical; in a picture 300
        // high it is row 270.
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, image.height() * 90 / 100) == qRgb(255, 0, 0)) xs.push_back(x);
        return xs;
    }
};

TEST_F(EasyCyclePickerTest, AClickLeavesOkDisabledAndADragEnablesIt)
{
    EXPECT_EQ(w->ComboBox1->currentText().toStdString(), "Pick up Top");
    EXPECT_TRUE(w->SpeedButton1->isChecked());
    EXPECT_TRUE(w->CheckBox1->isChecked() && w->CheckBox2->isChecked());
    EXPECT_DOUBLE_EQ(w->Pick.ViewFrom, grid->TimeSet.Bar(1)->Time);
    w->PaintBox1MouseDown(100, 50);
    w->PaintBox1MouseMove(100, 50, false);
    // Called by hand because the buttons change state in the timer handler, and the test does not
    // wait for a tick.
    w->Timer1Timer();
    EXPECT_FALSE(w->BitBtn1->isEnabled());
    EXPECT_FALSE(w->SpeedButton3->isEnabled());
    w->PaintBox1MouseDown(100, 50);
    w->PaintBox1MouseMove(160, 80, true);
    w->PaintBox1MouseMove(160, 80, false);
    // -9999 stands for no drag in progress; the move without a button has ended it.
    EXPECT_EQ(w->OriginX, -9999);
    w->Timer1Timer();
    EXPECT_TRUE(w->BitBtn1->isEnabled());
    EXPECT_EQ(w->Panel2->text().toStdString().rfind("Period= ", 0), 0u);
    // Tops one period apart.
    const std::vector<int> red = RedColumns();
    ASSERT_GE(red.size(), 3u);
    // The drag from x = 100 to 160 is one whole period of 60 pixels; 2 pixels are allowed for
    // rounding.
    EXPECT_NEAR(red[1] - red[0], 60, 2);
    // A new choice of the mouse action clears the cycle.
    w->ComboBox1->setCurrentIndex(1);
    EXPECT_FALSE(w->Pick.HasCycle());
}

TEST_F(EasyCyclePickerTest, FeaturesMoreThanTwoThousandPeriodsAwayAreNotDrawn)
{
    // A period of a tenth of a bar: the view holds about 3,000 periods.
    w->Pick.T1 = w->Pick.ViewFrom;
    w->Pick.T2 = w->Pick.ViewFrom + 0.1 * grid->TimeSet.BarPeriod;
    w->CheckBox1->setChecked(false);
    const std::vector<int> red = RedColumns();
    ASSERT_FALSE(red.empty());
    // 2000 periods of a tenth of a bar reach 200 bars into the view, about two thirds of its
    // width.
    const double lastDrawn = w->Pick.ViewFrom + 2000 * (w->Pick.T2 - w->Pick.T1);
    const int limit = static_cast<int>(
        std::ceil((lastDrawn - w->Pick.ViewFrom) / (w->Pick.ViewTo - w->Pick.ViewFrom) * Width()));
    EXPECT_LE(red.back(), limit + 1);
    // Keeps the check above meaningful: the cut-off has to lie inside the picture, or the limit
    // could never be seen.
    EXPECT_LT(limit + 10, Width());
}

TEST_F(EasyCyclePickerTest, ZoomAndViewButtonsKeepAtLeastThreeBarPeriods)
{
    const double from = w->Pick.ViewFrom, to = w->Pick.ViewTo;
    w->SpeedButton2->setChecked(true);
    // Two pixels are under three bar periods here.
    w->PaintBox1MouseDown(100, 50);
    // The view shows about 300 bars on 600 pixels, so 2 pixels are about one bar period and the
    // zoom is refused.
    w->PaintBox1MouseMove(102, 60, true);
    w->PaintBox1MouseUp(102, 60);
    EXPECT_EQ(w->Pick.ViewFrom, from);
    EXPECT_EQ(w->Pick.ViewTo, to);
    w->PaintBox1MouseDown(100, 50);
    w->PaintBox1MouseMove(400, 60, true);
    w->PaintBox1MouseUp(400, 60);
    EXPECT_GT(w->Pick.ViewFrom, from);
    EXPECT_LT(w->Pick.ViewTo, to);
    // Later against the end narrows the view, never below three bar periods.
    w->SpeedButton8Click();
    // Far more clicks than are needed, so that the view ends at its limit whatever the step of one
    // click.
    for (int k = 0; k < 300; ++k)
        w->SpeedButton6->click();
    EXPECT_DOUBLE_EQ(w->Pick.ViewTo, to);
    EXPECT_GE(w->Pick.ViewTo - w->Pick.ViewFrom, 3 * grid->TimeSet.BarPeriod - 1e-12);
    EXPECT_LT(w->Pick.ViewTo - w->Pick.ViewFrom, 4 * grid->TimeSet.BarPeriod);
    // "Bar" view: the period read-out in bars.
    w->SpeedButton8Click();
    // Leaves the zoom tool, so that the next drag picks a cycle again.
    w->SpeedButton1->setChecked(true);
    w->ComboBoxViewTime->setCurrentIndex(1);
    w->PaintBox1MouseDown(100, 50);
    w->PaintBox1MouseMove(160, 80, true);
    w->PaintBox1MouseMove(160, 80, false);
    EXPECT_NE(w->Panel2->text().toStdString().find(" bars"), std::string::npos);
}

TEST(EasyCyclePicker, TheEditorsHookOpensThePickerAndHandsTheCycleOver)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    gridtest::Grid grid;
    grid.DailyHistory(std::vector<double>(100, 50.0));
    TEventDef def{};
    // The hook is shared by the whole program; it is cleared here to test the call without a
    // window, and again at the end for the tests that follow.
    EasyCyclePicker() = nullptr;
    EXPECT_FALSE(PickEasyCycle(*grid, nullptr, nullptr, def));
    InstallEasyCycleWindow();
    {
        platform::DialogScript script;
        // Runs while the picker is open as a modal window. The cast to a reference throws if some
        // other window was opened.
        script.AnswerModal([](QWidget& W) {
            auto& p = dynamic_cast<TWW_EdEv_PickCycle&>(W);
            p.PaintBox1MouseDown(50, 40);
            // A single move with the button already up both sets the second point and ends the
            // drag.
            p.PaintBox1MouseMove(150, 40, false);
            p.Timer1Timer();
            EXPECT_TRUE(p.BitBtn1->isEnabled());
            p.BitBtn1->click();
            return p.ModalResult();
        });
        ASSERT_TRUE(PickEasyCycle(*grid, nullptr, nullptr, def));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(def._T, EventKind::NumericSeries);
    EXPECT_EQ(def.NumericSeries.NEV1, 4);
    EXPECT_GT(def.NumericSeries.NEV3, 0);
    // Cancel gives nothing.
    platform::DialogScript cancel;
    cancel.AnswerModal([](QWidget&) { return static_cast<int>(platform::mrCancel); });
    EXPECT_FALSE(PickEasyCycle(*grid, nullptr, nullptr, def));
    EasyCyclePicker() = nullptr;
}

} // namespace
