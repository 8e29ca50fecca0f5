// The training settings: the intervals dialog ("Auto" by the bars needed x 1.2, Cancel restoring the
// LBC and the percentage, OK held while the verifying count is short), the regime frame in the style
// editor's hooks, the "Training Regime" window (pages, duration, importance bands and drags, the view
// range) and the learning-rate slider.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/style/style_editor_window.hpp"
#include "core/lists/double_list.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/levelmark/level_mark.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/net/training_regime.hpp"
#include "models/neural/ui/training/distr_learn_window.hpp"
#include "models/neural/ui/training/learning_rate_dialog.hpp"
#include "models/neural/ui/training/regime_frame.hpp"
#include "models/neural/ui/training/test_verify_dialog.hpp"
#include "platform/ui/form_classes.hpp"
#include "support/paint_test_support.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace qv;
using testsupport::SettingGuard;

namespace {

// Daily bars 1..N on a grid of N positions.
struct Bars
{
    // Both guards take their globals in the initialiser list, before the body overwrites
    // GlobalBarCount with n. The profile keeps to the declaration order too: it is built on the
    // address of series, so series must stay declared above it.
    explicit Bars(int n) : count(GlobalBarCount), percent(VerifyingPercent)
    {
        TTime_Set& s = series.TimeSet;
        s.BarPeriod = OneDayJC;
        for (int i = 0; i < n; ++i) {
            auto* b = s.NewBar();
            // Bars are addressed from 1 while i starts at 0, so bar k lies at 1.0 + (k - 1) *
            // OneDayJC. Later tests rely on this when they turn pixels or percentages into bars.
            b->Time = 1.0 + i * OneDayJC;
            b->Values.fill(100 + i % 7);
        }
        // The range is written by hand to match the first and last bar. With n bars it spans n - 1
        // days, for example 999 days for 1000 bars.
        series.TMin = 1.0;
        series.TMax = 1.0 + (n - 1) * OneDayJC;
        GlobalBarCount = n;
    }
    SettingGuard<std::int32_t> count;
    SettingGuard<std::int32_t> percent;
    TFindDynamic series;
    TPredictorProfile profile{&series};
};

} // namespace

// Over 1000 bars, 900 needed bars ask for 900 x 1.2 = 1080 and do not fit, while 800 ask for 960
// and do. A count of -1 leaves the button disabled as well.
TEST(TestVerifyDialog, AutoIsEnabledOnlyWhenTheNeededBarsTimesOnePointTwoFit)
{
    for (const auto& [needed, enabled] :
         {std::pair{900, false}, std::pair{800, true}, std::pair{-1, false}}) {
        Bars b(1000);
        b.profile.SetLBCAtPercent(50);
        platform::DialogScript script;
        // The answer is registered before the dialog is executed, because the call on the modal
        // dialog returns only once it is closed. The value returned by the lambda becomes the
        // dialog's result.
        script.AnswerModal([&](QWidget& window) {
            auto& d = dynamic_cast<TWW_TestVerify&>(window);
            EXPECT_EQ(d.windowTitle(), "Set Training/Verifying/Testing Intervals");
            EXPECT_EQ(d.BitBtnAuto->isEnabled(), enabled) << needed;
            return int(platform::mrOk);
        });
        EXPECT_TRUE(ExecuteTestVerifyDialog(needed, -1, &b.profile));
    }
}

TEST(TestVerifyDialog, AutoPlacesTheLBCAndCancelRestoresBothSettings)
{
    Bars b(1000);
    VerifyingPercent = 40;
    b.profile.SetLBCAtPercent(50);
    const double before = b.profile.GetLBC();
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& d = dynamic_cast<TWW_TestVerify&>(window);
        EXPECT_EQ(d.SpinEdit1->value(), 40);
        EXPECT_NEAR(d.FloatEdit1->value(), 50.0, 1e-3);
        d.BitBtnAuto->click();
        // 1000 - 800 - 1 gives bar 199, so the LBC sits 801 bars before bar 1000.
        EXPECT_EQ(b.profile.GetLBC(), b.series.TimeSet.Bar(1000 - 800 - 1)->Time)
            << "needed + 1 before the last";
        EXPECT_NEAR(d.FloatEdit1->value(), b.profile.LBCPercent(), 1e-3) << "the new percentage shown";
        d.SpinEdit1->setValue(80);
        // The spin box writes the global while the dialog is still open, which is why Cancel has
        // something to undo.
        EXPECT_EQ(VerifyingPercent, 80);
        const double lbc = b.profile.GetLBC();
        // The border lies at the verifying share of the stretch from the LBC to TMax. From bar 199
        // there are 801 days left, so 80 per cent puts it 640.8 days after the LBC.
        EXPECT_NEAR(b.profile.GetTestBorder(), lbc + 0.8 * (b.series.TMax - lbc), 1e-12);
        d.FloatEdit1->setValue(70);
        d.BitBtn3->click();
        EXPECT_NEAR(b.profile.LBCPercent(), 70.0, 1e-9);
        // The click sets the modal result, and the script hands that same value back, so the
        // outcome comes from the button itself and not from a constant in the test.
        d.BitBtn2->click();
        return d.ModalResult();
    });
    EXPECT_FALSE(ExecuteTestVerifyDialog(800, -1, &b.profile));
    // The comparison is exact: the LBC must return to the very value it had, although Auto and the
    // typed 70 per cent both moved it in between.
    EXPECT_EQ(b.profile.GetLBC(), before);
    EXPECT_EQ(VerifyingPercent, 40);
}

TEST(TestVerifyDialog, TheCountsAndTheOKHeldWhileTheVerifyingCountIsShort)
{
    Bars b(1000);
    VerifyingPercent = 50;
    // About 200 of the 1000 bars follow an LBC at 80 per cent, and the verifying share of 50 takes
    // half of them. That is below the 150 passed to the dialog further down.
    b.profile.SetLBCAtPercent(80); // about 100 verifying points
    platform::DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& d = dynamic_cast<TWW_TestVerify&>(window);
        // The first argument picks the interval: 0 counts training bars, 1 verifying bars and 3
        // testing bars, as the three labels show.
        const int verifying = b.profile.CountBarsInInterval(1, 0, 0, 0, 0);
        EXPECT_EQ(d.Label1->text().toStdString(),
                  std::to_string(b.profile.CountBarsInInterval(0, 0, 0, 0, 0)) + " Training Points");
        EXPECT_EQ(d.Label2->text().toStdString(), std::to_string(verifying) + " Verifying Points");
        EXPECT_EQ(d.Label3->text().toStdString(),
                  std::to_string(b.profile.CountBarsInInterval(3, 0, 0, 0, 0)) + " Testing Points");
        EXPECT_TRUE(TWW_TestVerify::LabelIsRed(*d.Label2)) << verifying << " is short of 150";
        EXPECT_TRUE(d.Label2->font().underline());
        // The timer handler is called directly, so the state of OK can be checked without waiting
        // for a real tick.
        d.Timer1Timer();
        EXPECT_FALSE(d.BitBtn1->isEnabled());
        // At 100 per cent all of the roughly 200 bars after the LBC are verifying bars. This
        // passes 150, so the label turns from red and underlined to black and bold.
        d.SpinEdit1->setValue(100);
        EXPECT_FALSE(TWW_TestVerify::LabelIsRed(*d.Label2));
        EXPECT_TRUE(d.Label2->font().bold());
        EXPECT_FALSE(d.Label2->font().underline());
        EXPECT_EQ(d.Label2->palette().color(QPalette::WindowText), QColor(Qt::black));
        d.Timer1Timer();
        EXPECT_TRUE(d.BitBtn1->isEnabled());
        d.BitBtn1->click();
        return d.ModalResult();
    });
    EXPECT_TRUE(ExecuteTestVerifyDialog(-1, 150, &b.profile));
    EXPECT_EQ(VerifyingPercent, 100) << "OK keeps the new percentage";
}

TEST(TestVerifyDialog, TheMainWindowViewIsClosedWhenTheDialogOpens)
{
    struct TSS_S13_QV : platform::Form
    {
    };
    platform::RegisterFormClass("TSS_S13_QV", [] { return new TSS_S13_QV; });
    platform::Form* view = platform::CreateFormOfClass("TSS_S13_QV");
    view->show();
    Bars b(100);
    platform::DialogScript script;
    script.AnswerModal([&](QWidget&) {
        // Visibility is checked inside the callback, while the dialog is open, because the view
        // has to be gone by then and not merely after closing.
        EXPECT_FALSE(view->isVisible());
        return int(platform::mrCancel);
    });
    ExecuteTestVerifyDialog(-1, -1, &b.profile);
    // The test owns the form and removes both it and its registration, so later tests in the same
    // process find neither.
    delete view;
    platform::UnregisterFormClass("TSS_S13_QV");
}

TEST(TrainingRegimeFrame, PanelsByKindAndTheChoiceThroughTheStyleEditorHooks)
{
    InstallTrainingRegimeFrame();
    StyleEditorHooks& hooks = StyleEditorServices();
    QWidget parent;
    QWidget* frame = hooks.CreateRegimeFrame(&parent);
    auto* f = dynamic_cast<TFFr_Training_Regime*>(frame);
    ASSERT_NE(f, nullptr);
    // Qt reports a child as visible only when its ancestors are shown, so without this call the
    // panel checks for kinds 1 to 3 would fail.
    parent.show();
    for (int kind = 0; kind < 5; ++kind) {
        // Bars and hidden units change with the kind, so a value left over from the previous pass
        // would be noticed. Kind 4, for example, carries 254 and 44.
        TrainingRegimeRec in{kind, 250 + kind, 12.5, 40 + kind};
        hooks.SetRegime(*frame, in);
        EXPECT_EQ(f->Panel1->isVisible(), kind == 1 || kind == 2) << kind;
        EXPECT_EQ(f->Panel2->isVisible(), kind == 3) << kind;
        const TrainingRegimeRec out = hooks.GetRegime(*frame);
        EXPECT_EQ(out.Kind, kind);
        // The values must survive even when their panel is hidden: kind 0 shows neither panel and
        // still returns 250 bars.
        EXPECT_EQ(out.Bars, 250 + kind);
        EXPECT_EQ(out.MarketMemory, 12.5);
        EXPECT_EQ(out.HiddenUnits, 40 + kind);
    }
    // The hooks are global state, so they are emptied again for the tests that follow.
    StyleEditorServices() = {};
}

TEST(TrainingRegimeFrame, TheStyleEditorShowsAndReadsBothFrames)
{
    testsupport::OwnProgramFolder home;
    InstallTrainingRegimeFrame();
    {
        // The editor lives in an inner block so that it is destroyed before the hooks are emptied
        // below.
        TWWQV_Q_Solutions_Options editor;
        auto* astro = dynamic_cast<TFFr_Training_Regime*>(editor.RegimeFrame1);
        auto* spectrum = dynamic_cast<TFFr_Training_Regime*>(editor.RegimeFrame2);
        ASSERT_NE(astro, nullptr);
        ASSERT_NE(spectrum, nullptr);
        T_QV_All_Options style;
        style.AstroRegime = {3, 500, 8.5, 16};
        style.SpectrumRegime = {2, 700, 6.0, 64};
        editor.ShowStyle(style);
        EXPECT_EQ(astro->ComboBox1->currentIndex(), 3);
        EXPECT_EQ(spectrum->SpinEdit1->value(), 700);
        // Changing one control after ShowStyle proves that ReadStyle reads the controls: 48 comes
        // back instead of the 64 in the style, while the 700 bars stay.
        spectrum->SpinEdit2->setValue(48);
        const T_QV_All_Options read = editor.ReadStyle();
        EXPECT_EQ(read.AstroRegime.Kind, 3);
        EXPECT_EQ(read.AstroRegime.MarketMemory, 8.5);
        EXPECT_EQ(read.AstroRegime.HiddenUnits, 16);
        EXPECT_EQ(read.SpectrumRegime.Bars, 700);
        EXPECT_EQ(read.SpectrumRegime.HiddenUnits, 48);
    }
    StyleEditorServices() = {};
}

namespace {

// The window over N bars with a time axis of one moment per bar.
struct RegimeWindow : Bars
{
    // The base class builds the series and the profile first, so the window can be given their
    // addresses here.
    explicit RegimeWindow(int n) : Bars(n)
    {
        for (int i = 1; i <= n; ++i)
            axis.Add(series.TimeSet.Bar(i)->Time);
        // The axis must be filled before the reset, which sizes the codes by it. Code index i then
        // belongs to bar i + 1.
        regime.ResetImportance(axis);
        w.FindDynamic = &series;
        w.Profile = &profile;
        w.TimeAxis = &axis;
        // The window gets a pointer to the regime's own vector, so what it draws or drags changes
        // the regime directly.
        w.Importance = &regime.Importance;
        w.FirstBar = 1;
        w.LastBar = n;
    }
    testsupport::OwnProgramFolder home; // the window's stored size
    TOrvuDoubleList axis;
    TTrainingRegime regime;
    // Declared last, the window is destroyed first, while the folder, the axis and the regime it
    // points to still exist.
    TMM_NN_DistrLearn w;
};

} // namespace

TEST(TrainingRegimeWindow, PagesHeightsAndTheDurationOfKindOne)
{
    RegimeWindow r(366);
    r.w.show();
    for (int kind = 0; kind < 5; ++kind) {
        r.w.ComboBox1->setCurrentIndex(kind);
        EXPECT_EQ(r.w.PageIndex(), kind);
        EXPECT_EQ(r.w.Panel1->isVisible(), kind == 1 || kind == 2);
        EXPECT_EQ(r.w.PanelDuration->isVisible(), kind == 1);
        EXPECT_EQ(r.w.Panel2->isVisible(), kind == 3);
        EXPECT_EQ(r.w.Panel3->isVisible(), kind == 4);
        EXPECT_EQ(r.w.height(), kind == 4 ? 477 : 165) << kind;
    }
    r.w.ComboBox1->setCurrentIndex(1);
    // The 366 bars span only 365 days, so 30 bars come to about 29.92 days rather than 30. The
    // panel shows at most the first 25 characters of that text.
    r.w.SpinEdit1->setValue(30);
    // 30 bars x 365 days / 366 bars.
    EXPECT_EQ(r.w.PanelDuration->text().toStdString(), DurationToText(0, 30.0L * 365 / 366).substr(0, 25));
    EXPECT_LE(r.w.PanelDuration->text().size(), 25);
}

TEST(TrainingRegimeWindow, RunsAndTheBandsAnIslandOfOneBarIsNotPainted)
{
    RegimeWindow r(100);
    std::vector<std::int32_t>& imp = r.regime.Importance;
    std::fill(imp.begin(), imp.begin() + 30, 0);
    imp[60] = 2; // an island inside "Regular"
    std::fill(imp.begin() + 80, imp.end(), 2);
    // RunEnd takes the first index of a run and returns the last one with the same code. Here the
    // runs are 0..29, 30..59, the island 60, 61..79 and 80..99.
    EXPECT_EQ(r.w.RunEnd(0), 29);
    EXPECT_EQ(r.w.RunEnd(30), 59);
    EXPECT_EQ(r.w.RunEnd(60), 60);
    EXPECT_EQ(r.w.RunEnd(80), 99);
    // 100 bars have 99 steps between them, hence the width of 990 pixels for exactly 10 pixels a
    // step.
    painttest::Picture p(990, 40);
    r.w.DrawImportanceBands(p.c(), TRect{0, 0, 990, 40}, r.series.TMin, r.series.TMax);
    p.Finish();
    // 10 pixels a bar: moment i (0-based) at 10 i.
    EXPECT_EQ(p.At(100, 20), ImportanceColor(0));
    EXPECT_EQ(p.At(450, 20), ImportanceColor(1));
    EXPECT_EQ(p.At(600, 20), ImportanceColor(1)) << "the island is stored but not painted";
    EXPECT_EQ(imp[60], 2);
    EXPECT_EQ(p.At(900, 20), ImportanceColor(2));
    EXPECT_EQ(ImportanceColor(0), platform::RGBColor(209, 209, 207));
    EXPECT_EQ(ImportanceColor(1), platform::RGBColor(255, 191, 189));
    EXPECT_EQ(ImportanceColor(2), platform::RGBColor(255, 0, 0));
}

TEST(TrainingRegimeWindow, ADragSetsThePressedCodeOrZooms)
{
    RegimeWindow r(101);
    r.w.ComboBox1->setCurrentIndex(4);
    r.w.PaintBox1->resize(1000, 200);
    // 10 pixels a bar over bars 1..101: x 200 is bar 21, x 400 bar 41.
    r.w.SpeedButtonDe->click();
    // The mouse handlers are called with plain coordinates, so the drag needs no real pointer
    // events.
    r.w.EditorMouseDown(400, 50);
    r.w.EditorMouseMove(300, 60);
    EXPECT_EQ(ChartCursorMoment, r.series.TimeSet.Bar(31)->Time);
    EXPECT_FALSE(r.w.PanelCursor->text().isEmpty());
    // The drag runs from x 400 back to x 200, and both ends count: bars 21 to 41, which are codes
    // 20 to 40, get the pressed code 0.
    r.w.EditorMouseUp(200, 60); // reversed
    EXPECT_EQ(r.w.DragX1, TMM_NN_DistrLearn::NoDrag);
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ(r.regime.Importance[i], i >= 20 && i <= 40 ? 0 : 1) << i;

    r.w.SpeedButtonZoom->click();
    r.w.EditorMouseDown(100, 0);
    r.w.EditorMouseUp(500, 0);
    EXPECT_EQ(r.w.FirstBar, 11);
    EXPECT_EQ(r.w.LastBar, 51);
    // After the zoom, 40 steps share 1000 pixels, so a bar now takes 25. x 100 is bar 15 and x 150
    // is bar 17, too close together to become a new range.
    r.w.EditorMouseDown(100, 0);
    r.w.EditorMouseUp(150, 0); // 2 bars: ignored
    EXPECT_EQ(r.w.FirstBar, 11);
    EXPECT_EQ(r.w.LastBar, 51);
    EXPECT_EQ(r.regime.Importance[5], 1) << "zooming sets no code";

    r.w.SpeedButtonEmp->click();
    // The view still shows only bars 11 to 51, yet all 101 codes change: the button works on the
    // whole history, not on the shown range.
    r.w.SpeedButtonSetAll->click();
    EXPECT_EQ(std::count(r.regime.Importance.begin(), r.regime.Importance.end(), 2), 101);
}

TEST(TrainingRegimeWindow, TheViewButtonsKeepTheRangeInsideTheBars)
{
    RegimeWindow r(1000);
    struct Case
    {
        int first, last;
        void (TMM_NN_DistrLearn::*button)();
        int wantFirst, wantLast;
    };
    // A span of 100 bars grows by 7 or shrinks by 6 at each end, and a shift moves it by 6. With
    // bars 101..107 a shift still moves by one bar, while zooming in leaves the range alone, as
    // one bar less at each end would make the ends only 4 apart.
    for (const Case& c : {Case{1, 1000, &TMM_NN_DistrLearn::ZoomOut, 1, 1000},
                          Case{101, 201, &TMM_NN_DistrLearn::ZoomOut, 94, 208},
                          Case{101, 201, &TMM_NN_DistrLearn::ZoomIn, 107, 195},
                          Case{101, 201, &TMM_NN_DistrLearn::ShiftRight, 107, 207},
                          Case{101, 201, &TMM_NN_DistrLearn::ShiftLeft, 95, 195},
                          Case{101, 107, &TMM_NN_DistrLearn::ShiftRight, 102, 108},
                          Case{101, 107, &TMM_NN_DistrLearn::ZoomIn, 101, 107},
                          Case{101, 201, &TMM_NN_DistrLearn::FullView, 1, 1000}}) {
        // The range is set directly, so each case starts from its own numbers and not from the
        // result of the one before.
        r.w.FirstBar = c.first;
        r.w.LastBar = c.last;
        (r.w.*c.button)();
        EXPECT_EQ(r.w.FirstBar, c.wantFirst) << c.first << " " << c.last;
        EXPECT_EQ(r.w.LastBar, c.wantLast) << c.first << " " << c.last;
    }
    EXPECT_FALSE(r.w.SetShownRange(10, 14)) << "fewer than 5 bars apart";
    // 15 - 10 = 5 is the smallest distance accepted, and 14 - 10 = 4 above is refused.
    EXPECT_TRUE(r.w.SetShownRange(10, 15));
}

TEST(TrainingRegimeWindow, CancelKeepsTheImportanceButNotKindBarsAndMemory)
{
    for (const bool ok : {false, true}) {
        // A fresh window and regime for each pass keep the importance edited under Cancel out of
        // the OK pass.
        RegimeWindow r(50);
        r.regime.Kind = 1;
        r.regime.LastBars = 300;
        r.regime.MarketMemory = 6.0;
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<TMM_NN_DistrLearn&>(window);
            EXPECT_EQ(w.PageIndex(), 1);
            // The stored 300 is shown unchanged although the history has only 50 bars.
            EXPECT_EQ(w.SpinEdit1->value(), 300);
            EXPECT_EQ(w.LastBar, 50);
            w.ComboBox1->setCurrentIndex(4);
            w.SpinEdit1->setValue(20);
            w.FloatEdit1->setValue(9.25);
            w.SpeedButtonSetAll->click(); // "Emphasize" is pressed at first
            return int(ok ? platform::mrOk : platform::mrCancel);
        });
        EXPECT_EQ(r.w.Edit(r.regime), ok);
        EXPECT_EQ(r.regime.Importance[10], 2) << "edited in place";
        // Kind, bars and memory are held in the controls and reach the regime only on OK, unlike
        // the codes, which the window changes through its pointer.
        EXPECT_EQ(r.regime.Kind, ok ? 4 : 1);
        EXPECT_EQ(r.regime.LastBars, ok ? 20 : 300);
        EXPECT_EQ(r.regime.MarketMemory, ok ? 9.25 : 6.0);
    }
}

TEST(LearningRateDialog, TheSliderThePresetsAndTheLabel)
{
    TWWQV_NN_Opt_LR w;
    // One slider position is a thousandth of the rate, so 155 reads as 0.155.
    w.TrackBar1->setValue(155);
    EXPECT_DOUBLE_EQ(w.GetRate(), 0.155);
    EXPECT_EQ(w.Label1->text(), "Learning Rate=0.155");
    for (const auto& [button, rate] : {std::pair{w.SpeedButton1, 0.2}, std::pair{w.SpeedButton2, 0.1},
                                       std::pair{w.SpeedButton3, 0.05}, std::pair{w.SpeedButton4, 0.01}}) {
        button->click();
        EXPECT_NEAR(w.GetRate(), rate, 1e-12) << button->text().toStdString();
    }
    w.SetRate(0.1234);
    EXPECT_EQ(w.TrackBar1->value(), 123) << "the nearest position";
    // A rate of 5 would be position 5000, so the slider stops at its upper end, 300, which is a
    // rate of 0.3.
    w.SetRate(5);
    EXPECT_EQ(w.TrackBar1->value(), 300);
    // The ticks stand at the presets 0.05, 0.1 and 0.2. The preset 0.01 has none.
    EXPECT_EQ(TWWQV_NN_Opt_LR::TickPositions, (std::array<int, 3>{50, 100, 200}));
}

TEST(LearningRateDialog, OKStoresTheRateCancelKeepsIt)
{
    // The guard is taken before the loop, which overwrites the global learning rate in both
    // passes.
    SettingGuard<double> rate(NeuralSettings().LearningRate);
    for (const bool ok : {false, true}) {
        // Each pass starts again from 0.05, which the dialog must show as position 50.
        NeuralSettings().LearningRate = 0.05;
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<TWWQV_NN_Opt_LR&>(window);
            EXPECT_EQ(w.TrackBar1->value(), 50);
            w.SpeedButton2->click();
            (ok ? w.BitBtn1 : w.BitBtn2)->click();
            return w.ModalResult();
        });
        EXPECT_EQ(ExecuteLearningRateDialog(), ok);
        // The preset button moves the slider to 0.1 in both passes, so only the closing button
        // decides whether the setting follows.
        EXPECT_NEAR(NeuralSettings().LearningRate, ok ? 0.1 : 0.05, 1e-12);
    }
}
