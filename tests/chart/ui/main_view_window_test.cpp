// "Main Window View" and its compact form: each control writes its setting and broadcasts its
// message, the indicator list and its slot controls (panel rule, Delete, Del All, "?"), the margins
// through the main window's buttons, "Validate Interval", the colour buttons, and the magnifier's
// "Windows Property".
#include "app/lbc/predictor_profile.hpp"
#include "app/mainchart/main_chart.hpp"
#include "app/ui/registry/window_hooks.hpp"
#include "chart/ui/views/information_windows.hpp"
#include "chart/ui/views/magnify_window.hpp"
#include "chart/ui/views/main_view_window.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/settings/view_settings.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

using namespace qv;

namespace {

// Records the window messages it is sent.
class Listener : public platform::Form
{
public:
    // Codes are kept in order of arrival and their parameters are dropped. The tests compare whole
    // vectors, so a wrong order or an extra message fails as surely as a missing one.
    std::vector<int> Messages;
    // The swap leaves the record empty, so each check sees just what arrived since the last call.
    // Called before an action, it discards what earlier steps broadcast.
    std::vector<int> Take()
    {
        std::vector<int> m;
        m.swap(Messages);
        return m;
    }

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override { Messages.push_back(message); }
};

// The members' order matters. The window is declared last and so destroyed first, while the series
// it points to is still there; the setting guards and the program folder go after both.
class MainViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::Application();
        series_ = seriestest::Series(seriestest::Day);
        TTime_Set& s = *series_;
        // Close rises, falls, rises; slot 7 follows it, slot 8 goes against it.
        const double closes[] = {10, 11, 12, 11, 13};
        // The five closes move up, up, down, up. This row does the same at each of the four steps.
        const double follows[] = {1, 2, 3, 2, 4};
        // Down, down, up, down: the opposite of the close at each of the four steps.
        const double against[] = {5, 4, 3, 4, 3};
        for (int i = 0; i < 5; ++i) {
            auto* b = seriestest::AddClose(s, seriestest::At(2024, 1, 1 + i), closes[i]);
            b->Values[7] = follows[i];
            b->Values[8] = against[i];
        }
        // Seven slots get fixed names and the rest an empty one. An empty name means a free slot,
        // which has no row in the indicator list.
        for (int k = 0; k < 16; ++k)
            s.SlotNames[static_cast<std::size_t>(k)] = k < 7 ? "Value" + std::to_string(k) : "";
        for (int k = 7; k <= 9; ++k) {
            const auto u = static_cast<std::size_t>(k);
            s.SlotNames[u] = "User" + std::to_string(k);
            s.Indicators[u].Kind = 1;
            s.SlotStyle[u] = 0;
            s.ShownSlots.set(u);
        }
        // Panels 0 and 1 are in use and slots 7 and 9 share panel 0. Panel 2 is therefore the
        // first unused one, which the panel rule below depends on.
        s.SlotPanel[7] = 0;
        s.SlotPanel[8] = 1;
        s.SlotPanel[9] = 0;
        s.SlotColor[8] = 0x0000FF;
        // The series is set before the window is shown, so the list already holds the ten named
        // slots when a test starts.
        w_.Series = &s;
        w_.show();
        listener_.Take();
    }

    testsupport::OwnProgramFolder home_;
    // The controls write program-wide settings, so those the tests change are guarded here or, for
    // a single block, next to their use.
    testsupport::SettingGuard<std::int32_t> top_{Expand_MaxV_For_Close}, bottom_{Expand_MinV_For_Close},
        verify_{UseForVerify}, density_{TimeLabelDensity}, step_{QV_Vertical_Scale_Step};
    testsupport::SettingGuard<std::uint32_t> background_{QV_Screen_BkGroundColor},
        weekend_{Time_Scale_Weekend_Color}, plus_{GraphBarColorPlus};
    testsupport::SettingGuard<bool> transparent_{QV_AlphaBlendValue_Use}, priceBars_{PriceBarsShown};
    std::unique_ptr<TTime_Set> series_;
    Listener listener_;
    TSS_S13_QV w_;
};

// Looks a slot up by its name, because a row's number need not be its slot's. The names must be
// distinct for this to work. With no match it gives -1, which setCurrentRow takes as no selection.
int RowOfSlot(const TSS_S13_QV& W, int Slot)
{
    for (int r = 0; r < W.ListIndicators->count(); ++r)
        if (W.ListIndicators->item(r)->text() ==
            QString::fromStdString(W.Series->SlotNames[static_cast<std::size_t>(Slot)]))
            return r;
    return -1;
}

} // namespace

TEST_F(MainViewTest, EachControlStoresItsSettingAndBroadcastsItsMessage)
{
    EXPECT_EQ(w_.windowTitle(), "Main Window View");
    EXPECT_NEAR(w_.windowOpacity(), 240 / 255.0, 0.01);
    // 300 needs more than a byte: cut to 8 bits it would arrive as 44.
    w_.SpinTop->setValue(300);
    EXPECT_EQ(Expand_MaxV_For_Close, 300) << "not cut to 8 bits";
    EXPECT_EQ(listener_.Take(), std::vector<int>{platform::WM_REPAINT_CHARTS});
    w_.SpinValidate->setValue(40);
    EXPECT_EQ(UseForVerify, 40);
    // The order counts: the test border is brought up to date first, then the charts repaint, then
    // the model windows hear of it.
    EXPECT_EQ(listener_.Take(), (std::vector<int>{platform::WM_UPDATE_TEST_BORDER,
                                                  platform::WM_REPAINT_CHARTS, platform::WM_MODEL_WINDOWS}));
    w_.SpinValidate->setValue(0);
    EXPECT_TRUE(w_.LabelValidate->text().isEmpty());
    listener_.Take();
    // The box is toggled, not set to a fixed state, because setting a check box to the state it
    // already has emits no signal and nothing would be broadcast.
    w_.CheckTransparent->setChecked(!w_.CheckTransparent->isChecked());
    EXPECT_EQ(listener_.Take(), std::vector<int>{platform::WM_TRANSPARENCY_SETTINGS});
    // The slider runs against the setting: its far end gives 20, while a density of 100 puts it
    // back at 220 when the window is shown again below.
    w_.SliderDensity->setValue(w_.SliderDensity->maximum());
    EXPECT_EQ(TimeLabelDensity, 20);
    {
        // The guard lives in this block alone, so the header setting is back before the next
        // control is tried.
        const testsupport::SettingGuard<bool> header(ShowChartHeader);
        listener_.Take();
        EXPECT_TRUE(w_.CheckHeader->isChecked());
        w_.CheckHeader->setChecked(false);
        EXPECT_FALSE(ShowChartHeader);
        EXPECT_EQ(listener_.Take(), std::vector<int>{platform::WM_REPAINT_CHARTS});
    }
    {
        const testsupport::SettingGuard<bool> rsi(MarkRsiExtremes);
        listener_.Take();
        w_.CheckRsi->setChecked(false);
        EXPECT_FALSE(MarkRsiExtremes);
        // A view made after the change takes the new value from the setting when it is
        // constructed.
        EXPECT_FALSE(TMainChartView().PointOverbought) << "the chart's view starts with it";
        EXPECT_EQ(listener_.Take(), std::vector<int>{platform::WM_REPAINT_CHARTS});
    }

    // Colour buttons: "Background" and "Weekend" broadcast 1349 also on Cancel; the colour changes
    // only on OK.
    platform::DialogScript script;
    listener_.Take();
    const std::uint32_t was = QV_Screen_BkGroundColor;
    // The answer is queued before the click because the colour dialog is modal and is answered
    // inside click(). An empty optional stands for Cancel.
    script.AnswerColor(std::nullopt);
    w_.ButtonBackground->click();
    EXPECT_EQ(QV_Screen_BkGroundColor, was);
    EXPECT_EQ(listener_.Take(), std::vector<int>{platform::WM_REPAINT_CHARTS});
    script.AnswerColor(0x123456u);
    w_.ButtonWeekend->click();
    EXPECT_EQ(Time_Scale_Weekend_Color, 0x123456u);
    EXPECT_EQ(listener_.Take(), std::vector<int>{platform::WM_REPAINT_CHARTS});
    script.AnswerColor(std::nullopt);
    w_.ButtonPlus->click();
    EXPECT_TRUE(listener_.Take().empty()) << "the bar colours repaint on OK only";
    EXPECT_EQ(script.Remaining(), 0u);

    // Showing again reads the settings back.
    w_.hide();
    // The setting is written behind the window's back while it is hidden. It is the showing that
    // carries it into the slider.
    TimeLabelDensity = 100;
    w_.show();
    EXPECT_EQ(w_.SliderDensity->value(), 220);
    EXPECT_EQ(w_.SpinTop->value(), 300);
}

TEST_F(MainViewTest, TheIndicatorListEditsTheSlots)
{
    // Seven "Value" slots and three "User" slots; the six without a name are left out.
    ASSERT_EQ(w_.ListIndicators->count(), 10);
    // Slots 0..6 cannot be deleted.
    w_.ListIndicators->setCurrentRow(RowOfSlot(w_, 3));
    EXPECT_FALSE(w_.ButtonDelete->isEnabled());
    // Selecting a row fills the slot's controls under the busy flag. The flag has to be clear
    // again afterwards, or later changes by the user would be ignored.
    EXPECT_FALSE(w_.Busy());
    w_.ListIndicators->setCurrentRow(RowOfSlot(w_, 8));
    EXPECT_TRUE(w_.ButtonDelete->isEnabled());
    EXPECT_TRUE(w_.ColourGrid[9]->isChecked()) << "the slot's red in the grid";
    EXPECT_EQ(w_.ComboPanel->currentIndex(), 1);

    // With indicators in panels 0 and 1, "Panel 5" for slot 9 stores panel 2.
    w_.ListIndicators->setCurrentRow(RowOfSlot(w_, 9));
    listener_.Take();
    // Slot 7 stays in panel 0, so moving slot 9 out does not empty that panel, and the panels in
    // use become 0, 1 and 2 without a gap.
    w_.PanelChosen(5);
    EXPECT_EQ(w_.Series->SlotPanel[9], 2);
    EXPECT_EQ(w_.ComboPanel->currentIndex(), 2);
    EXPECT_EQ(listener_.Take(), std::vector<int>{platform::WM_REPAINT_CHARTS});

    // A colour of the grid and the check mark.
    w_.ColourGrid[12]->click();
    // One click on the grid sets both colours of the slot.
    EXPECT_EQ(static_cast<std::uint32_t>(w_.Series->SlotColor[9]), ViewGridColours[12]);
    EXPECT_EQ(static_cast<std::uint32_t>(w_.Series->SlotColor2[9]), ViewGridColours[12]);
    w_.ListIndicators->item(RowOfSlot(w_, 9))->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w_.Series->ShownSlots.test(9));

    // "?": slot 7 always moves with the close, slot 8 against it.
    {
        platform::DialogScript script;
        w_.ListIndicators->setCurrentRow(RowOfSlot(w_, 7));
        // Five bars give four steps from one bar to the next, and slot 7 agrees with the close on
        // 4 of 4, hence 100.0%.
        script.AnswerMessage(platform::mrOk,
                             "In 4 (100.0%) points the same next bar direction,\n0 (0.0%) opposite");
        w_.ButtonStats->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }

    // "Save index into file": the time-series window with the slot's five bars.
    {
        platform::DialogScript script;
        int points = 0;
        // The points are counted while the dialog is open, and Cancel then ends it. The cast to a
        // reference throws if some other window opens instead.
        script.AnswerModal([&points](QWidget& d) {
            points = dynamic_cast<TDD_SaveTimeSeries&>(d).Points.Count();
            return int(platform::mrCancel);
        });
        // The timer is ticked by hand so that the state of the save button need not wait for the
        // event loop.
        w_.Timer1Timer();
        ASSERT_TRUE(w_.ButtonSave->isEnabled());
        w_.ButtonSave->click();
        EXPECT_EQ(points, 5);
        EXPECT_EQ(script.Remaining(), 0u);
    }

    // "Delete" removes slot 8 and moves 9 down; "Del All" leaves slots 0..6.
    w_.ListIndicators->setCurrentRow(RowOfSlot(w_, 8));
    listener_.Take();
    w_.ButtonDelete->click();
    EXPECT_EQ(w_.Series->SlotNames[8], "User9");
    // The list's message comes before the repaint.
    EXPECT_EQ(listener_.Take(),
              (std::vector<int>{platform::WM_INDICATORS_CHANGED, platform::WM_REPAINT_CHARTS}));
    w_.ButtonDelAll->click();
    for (int k = 7; k < 16; ++k)
        EXPECT_TRUE(w_.Series->SlotNames[static_cast<std::size_t>(k)].empty()) << k;
    EXPECT_EQ(w_.Series->SlotNames[6], "Value6");
    EXPECT_EQ(w_.ListIndicators->count(), 7);

    // 1350 reloads the list while the dialog is shown.
    w_.Series->SlotNames[7] = "Again";
    // Writing a name into the series does not touch the list; the message makes it read the slots
    // again, seven rows plus the new one.
    w_.Perform(platform::WM_INDICATORS_CHANGED, 0, 0);
    EXPECT_EQ(w_.ListIndicators->count(), 8);

    // No row selected: nothing changes and the busy flag stays clear, so "Price Chart" repaints.
    w_.ListIndicators->setCurrentRow(-1);
    EXPECT_FALSE(w_.Busy());
    listener_.Take();
    w_.CheckPriceChart->setChecked(!w_.CheckPriceChart->isChecked());
    EXPECT_EQ(listener_.Take(), std::vector<int>{platform::WM_REPAINT_CHARTS});
    EXPECT_EQ(PriceBarsShown, w_.CheckPriceChart->isChecked());
}

TEST_F(MainViewTest, TheMainWindowsMarginButtonsStepTopAndBottomWithinTheirRange)
{
    QV_Vertical_Scale_Step = 20;
    Expand_MaxV_For_Close = 2990;
    // The first argument picks the top margin or the bottom one, the second the direction. 2990 +
    // 20 would be 3010, so the value stops at 3000, and a second step at the limit leaves it
    // there.
    w_.StepMargin(true, true);
    EXPECT_EQ(Expand_MaxV_For_Close, 3000);
    w_.StepMargin(true, true);
    EXPECT_EQ(Expand_MaxV_For_Close, 3000);
    EXPECT_EQ(w_.SpinTop->value(), 3000);
    Expand_MinV_For_Close = 15;
    // 15 - 20 would be -5, so the bottom margin stops at 0.
    w_.StepMargin(false, false);
    EXPECT_EQ(Expand_MinV_For_Close, 0);
    w_.StepMargin(false, false);
    EXPECT_EQ(Expand_MinV_For_Close, 0);
    EXPECT_EQ(w_.SpinBottom->value(), 0);
}

TEST_F(MainViewTest, TheMagnifiersWindowsPropertyOpensTheCompactDialog)
{
    InstallInformationWindows();
    EXPECT_TRUE(platform::FormClassRegistered("TSS_S13_QV"));
    EXPECT_TRUE(platform::FormClassRegistered("TSS_S13"));
    EXPECT_TRUE(platform::FormClassRegistered("TDD_Select"));
    EXPECT_TRUE(ProgramWindowHooks().StepViewMargin);
    // Declared before the magnifier and the compact dialog, both of which use it, so it outlives
    // them.
    TFindDynamic fd;
    TDD_Sel1 magnifier(&fd);
    EXPECT_EQ(magnifier.ButtonProperty->toolTip(), "Windows Property");
    TSS_S13* compact = magnifier.PropertyClick();
    ASSERT_TRUE(compact);
    EXPECT_TRUE(compact->isVisible());
    EXPECT_EQ(compact->Series, &fd.TimeSet);
    EXPECT_NEAR(compact->windowOpacity(), 210 / 255.0, 0.01);
    EXPECT_EQ(compact->ComboStyle->count(), 3);
    // The compact form has a far smaller range than the full dialog, whose top margin goes up to
    // 3000.
    EXPECT_EQ(compact->SpinTop->maximum(), 70);
    listener_.Take();
    compact->ButtonClose->click();
    EXPECT_FALSE(compact->isVisible());
    EXPECT_EQ(listener_.Take(),
              (std::vector<int>{platform::WM_UPDATE_TEST_BORDER, platform::WM_REPAINT_CHARTS}));
    // Closing merely hides the dialog, as the visibility check after the click shows, so it has to
    // be deleted here, while the series it points to still exists.
    delete compact;
}

TEST(MainViewValidate, ValidateIntervalWritesTheTestBordersDateAndZeroClearsIt)
{
    testsupport::Application();
    testsupport::OwnProgramFolder home;
    testsupport::SettingGuard<std::int32_t> verify(UseForVerify), bars(GlobalBarCount);
    TFindDynamic fd;
    for (int b = 1; b <= 20; ++b)
        seriestest::AddClose(fd.TimeSet, seriestest::At(2024, 3, b), 100 + b);
    fd.TimeSet.CalcTimeBounds();
    // Bars are counted from 1, so the range runs from bar 1 to bar 20.
    fd.TMin = fd.TimeSet.Bar(1)->Time;
    fd.TMax = fd.TimeSet.Bar(20)->Time;
    ASSERT_TRUE(fd.Allocate(20, 0));
    TPredictorProfile profile(&fd);
    profile.SetLBCAtPercent(50);
    // The border starts at 30, so that 40 below is a real change and the label has to follow it.
    UseForVerify = 30;
    profile.UpdateTestBorder();
    TSS_S13_QV w;
    w.Series = &fd.TimeSet;
    w.FindDynamic = &fd;
    w.Profile = &profile;
    w.show();
    w.SpinValidate->setValue(40);
    // The expected text is worked out from the profile after the change: border index, then time,
    // then date. It must not be empty, or a blank label would match it.
    const std::string date =
        fd.TimeSet.DateTimeText(1, true, fd.TOfIndex(profile.CalcTestBorderIndex()), false, false, 0);
    ASSERT_FALSE(date.empty());
    EXPECT_EQ(w.LabelValidate->text().toStdString(), date);
    w.SpinValidate->setValue(0);
    EXPECT_TRUE(w.LabelValidate->text().isEmpty());
}
