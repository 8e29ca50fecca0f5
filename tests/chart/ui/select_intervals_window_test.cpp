// "Select Intervals" driven directly (no command opens it): the slots listed, a condition's marks,
// a bad percentage, the smoothing window asked until it reads, the union of two selections and the
// undo, "UnSelect", the information, and the drags.
#include "app/mainchart/main_chart.hpp"
#include "chart/ui/views/magnify_window.hpp"
#include "chart/ui/views/select_intervals_window.hpp"
#include "core/settings/bar_count.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace qv;
using namespace seriestest;

namespace {

// Ten daily bars on the program's grid of ten bar indices; closes 100, 101.5, then falling to a
// trough at bar 6 and rising again by half a point a bar.
class SelectIntervals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        const double closes[] = {100, 101.5, 101, 100, 99, 98, 98.5, 99, 99.5, 100};
        for (int b = 1; b <= 10; ++b)
            AddClose(fd_.TimeSet, b * Day, closes[b - 1]);
        fd_.TimeSet.CalcTimeBounds();
        fd_.TimeSet.CalcRanges();
        fd_.TMin = Day;
        fd_.TMax = 10 * Day;
        ASSERT_TRUE(fd_.Allocate(10, 0));
        window_ = std::make_unique<TDD_Select>(&fd_);
        window_->FormShow();
    }
    std::vector<int> Selected() const
    {
        std::vector<int> bars;
        for (int b = 1; b <= 10; ++b)
            if (fd_.IsInIntervals(b)) bars.push_back(b);
        return bars;
    }

    testsupport::OwnProgramFolder home_;
    testsupport::SettingGuard<std::int32_t> bars_{GlobalBarCount};
    TFindDynamic fd_;
    std::unique_ptr<TDD_Select> window_;
};

} // namespace

TEST_F(SelectIntervals, ConditionsMarkTheirBarsAndABadPercentChangesNothing)
{
    ASSERT_GE(window_->ListSlots->count(), 4);
    EXPECT_EQ(window_->ListSlots->currentIndex(), 3);
    EXPECT_EQ(window_->SlotOfRow[3], 3) << "the Close";
    EXPECT_EQ(window_->EditPercent->text(), QStringLiteral(" 1.0 "));
    // p = 1: 100 to 101.5 rises by 1.5 >= 1.0075, both bars.
    window_->ButtonSelect->click();
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    EXPECT_EQ(window_->LabelInformation->text(), QStringLiteral("1 intervals  occupied 20%"));
    EXPECT_TRUE(window_->GaugeResource->isVisibleTo(window_.get()));
    // A bad percentage: the message, the selection as it was.
    window_->EditPercent->setText(QStringLiteral("x.y"));
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Error in  string");
        window_->ButtonSelect->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    window_->EditPercent->setText(QStringLiteral(" 1.0 "));
    // A second condition adds its bars (the trough at 6 with w 3: bars 4..8); "Undo" returns to the first.
    window_->ListConditions->setCurrentIndex(3);
    EXPECT_FALSE(window_->EditPercent->isVisibleTo(window_.get()));
    EXPECT_TRUE(window_->SpinWindow->isVisibleTo(window_.get()));
    window_->SpinWindow->setValue(3);
    window_->ButtonSelect->click();
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 4, 5, 6, 7, 8}));
    window_->ButtonUndo->click();
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    window_->ButtonUnSelect->click();
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(window_->LabelInformation->text(), QString());
}

TEST_F(SelectIntervals, TheSmoothingWindowIsAskedUntilItReads)
{
    window_->ListConditions->setCurrentIndex(9);
    platform::DialogScript script;
    script.AnswerInput(std::string("-2")).AnswerInput(std::string("w")).AnswerInput(std::nullopt);
    window_->ButtonSelect->click(); // Cancel gives the default "0": no smoothing
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(script.Seen().size(), 3u);
    EXPECT_EQ(script.Seen()[0].caption, "Input smooth factor");
    EXPECT_EQ(script.Seen()[0].text, "Window=");
    EXPECT_FALSE(Selected().empty()) << "the turns of the raw closes";
}

TEST_F(SelectIntervals, DragsAddAndRemoveTheSameBarsEitherWay)
{
    window_->resize(640, 420);
    const int w = window_->PaintBox->width();
    window_->DragSelect(w / 2, 0, true);
    const std::vector<int> leftwards = Selected();
    window_->ButtonUnSelect->click();
    window_->DragSelect(0, w / 2, true);
    EXPECT_EQ(Selected(), leftwards);
    EXPECT_FALSE(leftwards.empty());
    // A right drag over bars that are not selected changes nothing.
    window_->DragSelect(w - 10, w - 1, false);
    EXPECT_EQ(Selected(), leftwards);
    window_->DragSelect(0, w - 1, false);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(SelectIntervals, TheMagnifierSizesItsPictureAndSelectsByDrags)
{
    testsupport::SettingGuard<std::int32_t> x(MagnifyXFactor), y(MagnifyYFactor);
    TDD_Sel1 m(&fd_);
    m.resize(700, 520);
    m.show();
    const int base = m.BaseHeight();
    m.SpinX->setValue(1);
    m.SpinY->setValue(100);
    m.RedrawClick();
    EXPECT_EQ(m.Picture.height(), base);
    EXPECT_EQ(m.Picture.width(), base) << "a square of the box height less 25";
    m.SpinX->setValue(10);
    m.RedrawClick();
    EXPECT_EQ(m.Picture.width(), 10 * m.Picture.height());
    // A picture that cannot be made: the message, the factors back.
    m.SpinX->setValue(200);
    m.SpinY->setValue(2000);
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "Not enough memory !");
        m.RedrawClick();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(MagnifyXFactor, 10);
    EXPECT_EQ(MagnifyYFactor, 100);
    EXPECT_EQ(m.SpinX->value(), 10);
    // Drags: right to left as left to right; a right drag over unselected bars changes nothing.
    const int w = m.PaintBox->width();
    m.DragSelect(w / 2, 0, true);
    const std::vector<int> leftwards = Selected();
    fd_.Intervals.clear();
    m.DragSelect(0, w / 2, true);
    EXPECT_EQ(Selected(), leftwards);
    m.DragSelect(w - 5, w - 1, false);
    EXPECT_EQ(Selected(), leftwards);
}

TEST_F(SelectIntervals, StrategyDrawsTheTradersCurvesIntoTheUpperBand)
{
    testsupport::SettingGuard<decltype(TMainChartHooks::DrawStrategyCurves)> hook{
        MainChartHooks().DrawStrategyCurves};
    std::vector<TRect> drawn;
    MainChartHooks().DrawStrategyCurves = [&drawn](platform::Canvas&, const TRect& R, int Axis, int First,
                                                   int) {
        EXPECT_EQ(Axis, 0);
        EXPECT_EQ(First, 1);
        drawn.push_back(R);
    };
    window_->show();
    (void)window_->PaintBox->grab();
    EXPECT_TRUE(drawn.empty()) << "not while unticked";
    window_->CheckBoxStrategy->setChecked(true);
    (void)window_->PaintBox->grab();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Top, 0);
    EXPECT_EQ(drawn[0].Bottom, window_->PaintBox->height() * 3 / 4);
}
