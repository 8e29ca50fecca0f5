// The indicator dialogs offscreen, answered by the test script, and the command that adds an
// indicator to a series through them.
#include "core/settings/settings_file.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "platform/program_folder.hpp"
#include "platform/ui/long_work.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/ui/big_changes_dialog.hpp"
#include "prices/ui/edit_indicator.hpp"
#include "prices/ui/moving_average_dialog.hpp"
#include "prices/ui/rpo_dialog.hpp"
#include "prices/ui/smooth_momentum_dialog.hpp"
#include "prices/ui/volatility_dialog.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace seriestest;

// The main window as far as the indicator command sees it: it answers the zigzag message.
class Owner : public platform::Form
{
public:
    // One entry per message, as {message, wParam, lParam} with both parameters narrowed to int.
    std::vector<std::array<int, 3>> Messages;
    // Copied into the global ZigzagAccepted as the answer: 1 stands for an accepted window, 0 for
    // a cancelled one.
    double Accept = 1;
    double Percent = 7.5;

protected:
    // The answer goes back through two globals, not a return value, so the sender can read them as
    // soon as the message is handled. Recording comes before the filter, so an unexpected message
    // would also be counted.
    void OnMessage(int message, platform::WParam wParam, platform::LParam lParam) override
    {
        Messages.push_back({message, static_cast<int>(wParam), static_cast<int>(lParam)});
        if (message != qv::OpenZigzagWindowMessage) return;
        qv::ZigzagSettings.ZzPercent = Percent;
        qv::ZigzagAccepted = Accept;
    }
};

class IndicatorDialogs : public SeriesPasses
{
protected:
    // Accepted dialogs write these globals, and the next dialog starts from them. The guards keep
    // one test's choices out of the next: the accepted average leaves SmoothPeriod at 5, while the
    // cancelled one expects to open with 10.
    testsupport::SettingGuard<std::int32_t> period_{qv::SmoothPeriod};
    testsupport::SettingGuard<std::int32_t> method_{qv::N_I_0_Smooth_Method};
    testsupport::SettingGuard<std::int32_t> field_{qv::N_I_0_Smooth_Field};
    testsupport::SettingGuard<std::int32_t> w1_{qv::N_I_0_Smooth_Win1_Relative};
    testsupport::SettingGuard<std::int32_t> w2_{qv::N_I_0_Smooth_Win2_Relative};
    testsupport::SettingGuard<std::int32_t> w3_{qv::N_I_0_Smooth_Win3_Relative};
    testsupport::SettingGuard<qv::TIndicatorDescriptor> zigzag_{qv::ZigzagSettings};
    testsupport::SettingGuard<double> accepted_{qv::ZigzagAccepted};
    std::unique_ptr<qv::TTime_Set> s;

    void SetUp() override
    {
        testsupport::Application();
        s = Series(Day);
        const double t0 = At(2004, 1, 5);
        // Prices climb by 1 a day while the high, low and close offsets repeat every 3, 4 and 5
        // bars, so the fields do not move in step. For i = 5, which is Bar(6), the open is 105,
        // the high 104 + 5 + 2 = 111, the low 97 + 5 - 1 = 101 and the close 101 + 5 + 0 = 106.
        for (int i = 0; i < 40; ++i)
            AddBar(*s, t0 + i * Day, 100 + i, 104 + i + (i % 3), 97 + i - (i % 4), 101 + i + (i % 5),
                   1000 + i);
        // No loader ran, so the series is marked as loaded by hand, and the time bounds and ranges
        // are worked out once the bars are in.
        s->Loaded = 1;
        s->CalcTimeBounds();
        s->CalcRanges();
    }
};

template <class Window> Window& As(QWidget& w)
{
    // A cast to a reference throws std::bad_cast when another window is shown, so a wrong dialog
    // cannot be mistaken for the expected one.
    return dynamic_cast<Window&>(w);
}

TEST_F(IndicatorDialogs, ACancelledMovingAverageLeavesTheSlotFree)
{
    // Old values in slot 7 make the emptying visible: 5 has to turn into E although the dialog is
    // cancelled.
    for (int i = 1; i <= s->Count(); ++i)
        s->Bar(i)->Values[7] = 5;
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = As<qv::TII_I1>(w);
        EXPECT_EQ(d.Panel1->text(), QStringLiteral("Moving Average"));
        EXPECT_EQ(d.SpinEdit1->value(), 10) << "the program's default period";
        d.BitBtn2->click();
        return d.ModalResult();
    });
    // The slot number comes back even after Cancel, so a caller cannot take it as a sign of
    // acceptance; the empty slot name tells that nothing was added.
    EXPECT_EQ(qv::EditIndicator(*s, nullptr, 0), 7);
    EXPECT_TRUE(s->SlotNames[7].empty());
    EXPECT_EQ(s->Bar(3)->Values[7], E) << "the slot's values are emptied";
    EXPECT_FALSE(s->ShownSlots.test(7));
}

TEST_F(IndicatorDialogs, WithNineNamedSlotsNoDialogIsShown)
{
    // Slots 7 to 15 are the nine that take added indicators, and a name is what marks one as
    // taken.
    for (int k = 7; k < 16; ++k)
        s->SlotNames[static_cast<std::size_t>(k)] = "taken";
    platform::DialogScript script; // no answers: a dialog would fail the test
    for (int index = 0; index < 12; ++index)
        EXPECT_EQ(qv::EditIndicator(*s, nullptr, index), -1);
    EXPECT_EQ(qv::EditIndicator(*s, nullptr, 12), -1);
    // With slot 15 free again there is room, so the -1 below can only come from the index.
    s->SlotNames[15].clear();
    EXPECT_EQ(qv::EditIndicator(*s, nullptr, -1), -1) << "no such kind";
    EXPECT_TRUE(script.Seen().empty());
}

TEST_F(IndicatorDialogs, AnAcceptedMovingAverageIsComputedNamedAndRemembered)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = As<qv::TII_I1>(w);
        // The combo boxes give plain indexes: method 0 and field 1, the latter appearing as "High"
        // in the slot's name.
        d.SpinEdit1->setValue(5);
        d.ComboBox1->setCurrentIndex(0);
        d.ComboBox2->setCurrentIndex(1);
        d.BitBtn1->click();
        return d.ModalResult();
    });
    const int slot = qv::EditIndicator(*s, nullptr, 0);
    ASSERT_EQ(slot, 7);
    EXPECT_EQ(s->SlotNames[7], "Moving Average(W=5,High)");
    // Kind is the command's index plus one: index 0 gives 1 here, and further down 4 gives 5, 6
    // gives 7 and 11 gives 12.
    EXPECT_EQ(s->Indicators[7].Kind, 1);
    EXPECT_EQ(s->Indicators[7].MaPeriod, 5);
    EXPECT_EQ(s->SlotStyle[7], 1) << "on the price scale";
    EXPECT_TRUE(s->ShownSlots.test(7));
    double sum = 0;
    // The average looks back and includes its own bar: a period of 5 at bar 10 covers bars 6 to
    // 10. Their highs are 111, 110, 112, 114 and 113, which sum to 560 and give 112.
    for (int i = 6; i <= 10; ++i)
        sum += s->Bar(i)->High();
    EXPECT_NEAR(s->Bar(10)->Values[7], sum / 5, 1e-9);
    EXPECT_EQ(qv::SmoothPeriod, 5);
    EXPECT_EQ(qv::N_I_0_Smooth_Method, 0);
    EXPECT_EQ(qv::N_I_0_Smooth_Field, 1);
}

// One window class serves both the moving average and the indicators that need just a period; for
// the latter the unused controls are hidden.
TEST_F(IndicatorDialogs, ThePeriodDialogsHideMethodAndField)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = As<qv::TII_I1>(w);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ADX"));
        EXPECT_EQ(d.SpinEdit1->value(), 14);
        // isHidden() tells whether the control itself was hidden, whereas isVisible() would also
        // depend on the parent window being on screen.
        EXPECT_TRUE(d.ComboBox1->isHidden());
        EXPECT_TRUE(d.Label3->isHidden());
        EXPECT_FALSE(d.SpinEdit1->isHidden());
        d.SpinEdit1->setValue(9);
        d.BitBtn1->click();
        return d.ModalResult();
    });
    const int slot = qv::EditIndicator(*s, nullptr, 9);
    ASSERT_EQ(slot, 7);
    EXPECT_EQ(s->Indicators[7].AdxPeriod, 9);
    // An ADX does not share the price scale, so its slot gets 100 where the moving average got 1.
    EXPECT_EQ(s->SlotStyle[7], 100);
    EXPECT_EQ(s->SlotNames[7], "(ADX) Av. Directional Mov. (9)");
}

TEST_F(IndicatorDialogs, TheVolatilityAlphaFollowsThePeriod)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = As<qv::TII_I4>(w);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Volatility"));
        EXPECT_EQ(d.ComboBox1->currentIndex(), 1) << "Close changes by default";
        // Alpha is 2 / (period + 1): 9 gives 2 / 10 = 0.2, and the 15 set next gives 2 / 16 =
        // 0.125, the value expected in the descriptor.
        d.SpinEdit1->setValue(9);
        EXPECT_DOUBLE_EQ(d.Edit1->value(), 0.2) << "recomputed as the period changes";
        d.SpinEdit1->setValue(15);
        d.BitBtn1->click();
        return d.ModalResult();
    });
    const int slot = qv::EditIndicator(*s, nullptr, 6);
    ASSERT_EQ(slot, 7);
    EXPECT_EQ(s->Indicators[7].Kind, 7);
    // 0.125 is a power of two and exact in binary, so plain equality holds here.
    EXPECT_EQ(s->Indicators[7].VxAlpha, 0.125);
    EXPECT_EQ(s->Indicators[7].VxSource, 1);
    // rfind with position 0 tests for a prefix, which leaves open how many digits of alpha the
    // name shows.
    EXPECT_EQ(s->SlotNames[7].rfind("(VX) Volatility(C=0.1", 0), 0u) << s->SlotNames[7];
}

TEST_F(IndicatorDialogs, BigChangesAndSmoothMomentumTakeTheirDialogsValues)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = As<qv::TII_I5>(w);
        EXPECT_EQ(d.ComboBox1->currentIndex(), 1) << "per cent by default";
        EXPECT_EQ(d.Label2->text(), QStringLiteral("%"));
        // The unit label follows the combo box at once, before the dialog is accepted.
        d.ComboBox1->setCurrentIndex(0);
        EXPECT_EQ(d.Label2->text(), QStringLiteral("points"));
        d.Edit1->setValue(2.5);
        d.BitBtn1->click();
        return d.ModalResult();
    });
    script.AnswerModal([](QWidget& w) {
        auto& d = As<qv::TII_I_Sm_RCO>(w);
        EXPECT_EQ(d.ComboBox1->currentIndex(), 6) << "(H+L+C)/3 by default";
        EXPECT_EQ(d.SpinEdit1->value(), 2);
        EXPECT_EQ(d.ComboBox2->currentIndex(), 0);
        EXPECT_EQ(d.SpinEdit2->value(), 5);
        d.ComboBox1->setCurrentIndex(3);
        d.SpinEdit2->setValue(3);
        d.BitBtn1->click();
        return d.ModalResult();
    });
    // The first call uses the first queued answer and names slot 7, which is why the second call
    // gets slot 8.
    ASSERT_EQ(qv::EditIndicator(*s, nullptr, 8), 7);
    EXPECT_EQ(s->Indicators[7].Kind, 9);
    EXPECT_EQ(s->Indicators[7].BigUnit, 0);
    EXPECT_EQ(s->Indicators[7].BigThreshold, 2.5);
    EXPECT_EQ(s->SlotNames[7], "Big Changes");

    ASSERT_EQ(qv::EditIndicator(*s, nullptr, 11), 8);
    const qv::TIndicatorDescriptor& sm = s->Indicators[8];
    EXPECT_EQ(sm.Kind, 12);
    EXPECT_EQ(sm.SmField, 3);
    EXPECT_EQ(sm.SmPeriod, 2);
    EXPECT_EQ(sm.SmMethod, 0);
    EXPECT_EQ(sm.SmLag, 3);
    EXPECT_EQ(s->SlotNames[8], "Smooth MomentumSmooth Momentum(MA=2 ,Lag=3)") << "the long caption as suffix";
    EXPECT_NE(s->Bar(20)->Values[8], E) << "computed into the slot";
}

TEST_F(IndicatorDialogs, ARelativeOscillatorOfTheMedianPriceIsNamedWithIt)
{
    // Colours keep red in the lowest byte, so 255 is pure red. The dialog takes it from slot 7
    // even though that slot has no name yet.
    s->SlotColor[7] = 255;
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = As<qv::TII_I1_Relative>(w);
        EXPECT_EQ(d.ColorGrid1->currentRow(), 9) << "red preselected";
        d.SpinEdit1->setValue(1);
        d.SpinEdit2->setValue(2);
        d.SpinEdit3->setValue(0);
        d.ComboBox1->setCurrentIndex(0);
        d.ComboBox2->setCurrentIndex(7);
        d.ColorGrid1->setCurrentRow(12);
        d.SpinEdit4->setValue(3);
        d.BitBtn1->click();
        return d.ModalResult();
    });
    const int slot = qv::EditIndicator(*s, nullptr, 2);
    ASSERT_EQ(slot, 7);
    EXPECT_EQ(s->SlotNames[7], "Relative Price Oscillator(1,2,0,(H+L)/2)");
    EXPECT_EQ(s->Indicators[7].RpoField, 7);
    // MA1 of one bar less MA2 of two: half the change of (High + Low) / 2.
    const auto median = [&](int i) { return (s->Bar(i)->High() + s->Bar(i)->Low()) / 2; };
    // Bar 12 has high 117 and low 105, median 111; bar 11 has 115 and 105, median 110. The one-bar
    // average is 111, the two-bar average 110.5, and their difference 0.5 is half the change of 1.
    EXPECT_NEAR(s->Bar(12)->Values[7], (median(12) - median(11)) / 2, 1e-9);
    // 16711680 is 0xFF0000: the highest of the three bytes is blue.
    EXPECT_EQ(s->SlotColor[7], 16711680) << "blue from the grid";
    EXPECT_EQ(s->SlotWidth[7], 3);
    EXPECT_EQ(qv::N_I_0_Smooth_Field, 7);
    EXPECT_EQ(qv::N_I_0_Smooth_Win2_Relative, 2);
}

TEST_F(IndicatorDialogs, DefaultWritesTheOscillatorDefaultsFile)
{
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = As<qv::TII_I1_Relative>(w);
        d.SpinEdit1->setValue(3);
        d.SpinEdit2->setValue(21);
        d.SpinEdit3->setValue(8);
        d.ComboBox1->setCurrentIndex(2);
        d.ComboBox2->setCurrentIndex(6);
        // The defaults are written when this button is pressed, so they stay in the file although
        // the dialog is cancelled right after.
        EXPECT_TRUE(d.BitBtn3Click());
        d.BitBtn2->click();
        return d.ModalResult();
    });
    // These differ from what the script enters, so a value written back after Cancel would show:
    // w2 would become 21.
    int w1 = 1, w2 = 10, w3 = 10, method = 1, field = 3, width = 1;
    std::int32_t color = 0;
    EXPECT_FALSE(qv::ExecuteRpoDialog(nullptr, "RPO", w1, w2, w3, method, field, color, width));
    EXPECT_EQ(w2, 10) << "cancelled: nothing written back";
    const qv::TSpecIniFile ini("RPO.ini");
    // The fallback of -1 equals none of the expected values, so a missing key cannot pass for a
    // stored one.
    EXPECT_EQ(ini.ReadInteger("RPO", "N_I_0_Smooth_Method", -1), 2);
    EXPECT_EQ(ini.ReadInteger("RPO", "N_I_0_Smooth_Field", -1), 6);
    EXPECT_EQ(ini.ReadInteger("RPO", "N_I_0_Smooth_Win1_Relative", -1), 3);
    EXPECT_EQ(ini.ReadInteger("RPO", "N_I_0_Smooth_Win2_Relative", -1), 21);
    EXPECT_EQ(ini.ReadInteger("RPO", "N_I_0_Smooth_Win3_Relative", -1), 8);
}

TEST_F(IndicatorDialogs, AnOscillatorFileIsSavedAndLoadedBack)
{
    const std::string file = (platform::ProgramFolder() / "Mine.rpo").string();
    platform::DialogScript script;
    script.AnswerModal([](QWidget& w) {
        auto& d = As<qv::TII_I1_Relative>(w);
        d.SpinEdit1->setValue(4);
        d.SpinEdit3->setValue(33);
        d.ComboBox2->setCurrentIndex(5);
        d.ColorGrid1->setCurrentRow(10);
        d.SpinEdit4->setValue(6);
        d.BitBtn4->click();
        // Between saving and loading, the saved controls are set to other values, so what is
        // checked afterwards can only come from the file.
        d.SpinEdit1->setValue(1);
        d.SpinEdit3->setValue(0);
        d.ComboBox2->setCurrentIndex(0);
        d.ColorGrid1->setCurrentRow(0);
        d.SpinEdit4->setValue(1);
        d.BitBtn5->click();
        EXPECT_EQ(d.SpinEdit1->value(), 4);
        EXPECT_EQ(d.SpinEdit3->value(), 33);
        EXPECT_EQ(d.ComboBox2->currentIndex(), 5);
        EXPECT_EQ(d.ColorGrid1->currentRow(), 10);
        EXPECT_EQ(d.SpinEdit4->value(), 6);
        d.BitBtn1->click();
        return d.ModalResult();
    });
    // The two file dialogs open inside the modal answer above, from the clicks on BitBtn4 and
    // BitBtn5. Their answers therefore have to be queued before ExecuteRpoDialog runs.
    script.AnswerFile(platform::DialogKind::SaveFile, file);
    script.AnswerFile(platform::DialogKind::OpenFile, file);
    int w1 = 1, w2 = 10, w3 = 10, method = 1, field = 3, width = 1;
    std::int32_t color = 0;
    EXPECT_TRUE(qv::ExecuteRpoDialog(nullptr, "RPO", w1, w2, w3, method, field, color, width));
    EXPECT_EQ(w1, 4);
    EXPECT_EQ(w3, 33);
    EXPECT_EQ(field, 5);
    // 65280 is 0x00FF00, the green of grid row 10.
    EXPECT_EQ(color, 65280);
    EXPECT_EQ(width, 6);
    const qv::TSpecIniFile ini{std::filesystem::path(file)};
    // A saved oscillator file is keyed by control name under "OPTIONS", unlike RPO.ini, which uses
    // the names of the settings under "RPO".
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "SpinEdit3", -1), 33);
}

TEST_F(IndicatorDialogs, TheZigzagComesFromTheOwnersWindow)
{
    Owner owner;
    platform::DialogScript script; // no dialog of its own
    const int slot = qv::EditIndicator(*s, &owner, 4);
    ASSERT_EQ(owner.Messages.size(), 1u);
    // The numbers are written out, so a change to the message constant or its parameters is
    // noticed here.
    EXPECT_EQ(owner.Messages[0], (std::array<int, 3>{1363, 100, 0}));
    ASSERT_EQ(slot, 7);
    // Copied after the call because the owner changes ZigzagSettings while handling the message.
    qv::TIndicatorDescriptor expected = qv::ZigzagSettings;
    EXPECT_EQ(s->Indicators[7], expected);
    EXPECT_EQ(s->Indicators[7].Kind, 5);
    EXPECT_EQ(s->SlotNames[7], "Filtered Wave (Zigzag) (7.50%)");
    // Slot 3 holds the closes; the zigzag takes over its style and limits and so lines up with the
    // price.
    EXPECT_EQ(s->SlotStyle[7], s->SlotStyle[3]);
    EXPECT_EQ(s->SlotMin[7], s->SlotMin[3]);
    EXPECT_EQ(s->SlotMax[7], s->SlotMax[3]);

    owner.Accept = 0; // the window was cancelled
    // Slot 7 is named by now, so the next free one is 8. As with a cancelled dialog, the number is
    // returned but the slot stays without a name.
    EXPECT_EQ(qv::EditIndicator(*s, &owner, 4), 8);
    EXPECT_TRUE(s->SlotNames[8].empty());
    EXPECT_EQ(owner.Messages.size(), 2u);
}

TEST_F(IndicatorDialogs, ScenarioRunsCloseTheShownDialogAndRunItsDeferredAction)
{
    platform::DialogScript script;
    int deferred = 0;
    script.AnswerModal([&deferred](QWidget& w) {
        auto& d = As<qv::TII_I1>(w);
        qv::TIndicatorDialogUnit& unit = qv::MovingAverageDialogUnit();
        EXPECT_EQ(unit.Shown, &d);
        // The action waits for the window's activation and is used up by it: two activations are
        // sent, yet the counter stops at 1.
        unit.DeferredAction = [&deferred] { ++deferred; };
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&d, &activate);
        QApplication::sendEvent(&d, &activate);
        EXPECT_EQ(deferred, 1) << "once";
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        // The break flag is global. Clearing it first proves that the key press sets it, and
        // clearing it afterwards keeps the request from reaching later work.
        platform::ClearBreakFlag();
        QApplication::sendEvent(&d, &x);
        EXPECT_TRUE(platform::BreakRequested());
        platform::ClearBreakFlag();
        // The timer's handler is called directly, so the test does not wait for real time to pass.
        // A modal result of 0 means that the dialog is still open.
        d.Timer1Timer();
        EXPECT_EQ(d.ModalResult(), 0) << "no close request";
        // With the request set, the next tick ends the dialog, and the caller sees false, just as
        // after Cancel.
        unit.CloseRequest = true;
        d.Timer1Timer();
        return d.ModalResult();
    });
    int period = 10, method = -1, field = -1;
    EXPECT_FALSE(qv::ExecuteMovingAverageDialog(nullptr, "RSI", period, method, field, "RSI"));
    // The unit must drop its pointer when the dialog ends, or a later scenario step would reach a
    // window that is gone.
    EXPECT_EQ(qv::MovingAverageDialogUnit().Shown, nullptr);
}

} // namespace
