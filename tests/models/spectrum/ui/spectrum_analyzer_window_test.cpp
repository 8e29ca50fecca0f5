/*
 * Drives the spectrum analyzer window over an artificial price series whose one cycle is known, so
 * that periods, counts and view limits can be checked as numbers. The fixture wires table, profile
 * and target into a window that is not yet shown; showing it runs the first calculation, and the
 * tests then click controls, call handlers or broadcast messages and read the results from the
 * window's Analysis. Tests that need a setting in place at opening make it before the show. The
 * break flag and the LBC refresh option are program-wide, so the tests that touch them also take
 * care of their state.
 */
#include "app/lbc/predictor_profile.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/stockindex/indicator_descriptor.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "models/spectrum/ui/analyzer/spectrum_analyzer_window.hpp"
#include "models/spectrum/ui/balloon/info_balloon.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace qv;

// Bar k closes at 100 + 10 * sin(2 * pi * k / Period). With a period of 20, bar 0 gives 100, bar 5
// gives 110, bar 15 gives 90, and bar 20 is back at 100. Period must not be 0, and a Count of 0
// gives an empty series.
std::vector<double> SineCloses(int Count, double Period)
{
    std::vector<double> closes;
    for (int k = 0; k < Count; ++k)
        closes.push_back(100 + 10 * std::sin(2 * std::numbers::pi * k / Period));
    return closes;
}

// The close as the target.
TIndicatorDescriptor Close()
{
    TIndicatorDescriptor d;
    d.Kind = 0;
    d.ValueKind = 3;
    return d;
}

// The member order matters: the profile is built on the table's address, so the table comes first
// and is destroyed last. The window holds plain pointers to both and is deleted in TearDown, while
// they still exist.
class SpectrumAnalyzerWindowTest : public ::testing::Test
{
protected:
    // Everything the first calculation reads is set here, but the window stays hidden, so each
    // test can still change controls or requests before it calls show().
    void SetUp() override
    {
        profile.SetLBCAtLastBar();
        window = new TSS_S29N1;
        window->AstroSeries = &*table;
        window->Profile = &profile;
        window->DefaultIndicator = Close();
    }
    // Deleting a null pointer does nothing; the test in which the window may delete itself relies
    // on this.
    void TearDown() override { delete window; }
    gridtest::PricedMarkedTable table{SineCloses(400, 20), 4, 1};
    TPredictorProfile profile{&*table};
    TSS_S29N1* window = nullptr;
};

TEST_F(SpectrumAnalyzerWindowTest, TheControlsCarryTheirNamesAndCreationValues)
{
    // The lookup goes by Qt object name, not by C++ member, so a control created without its name
    // fails here and the message says which one.
    for (const char* name :
         {"SpeedButton1",  "SpeedButton6",  "SpeedButton8",  "SpeedButton7",  "SpeedButton9",
          "SpeedButton10", "SpeedButton11", "SpinEdit13",    "Gauge1",        "Frame_Stock_Index1",
          "ComboBox4",     "SpinEdit6",     "SpinEdit1",     "ComboBox6",     "SpinEdit14",
          "ComboBox2",     "NumInp3",       "LongEditMask1", "SpeedButton2",  "PaintBox3",
          "ListBox1",      "SpinEdit5",     "NumInp2",       "ComboBox1",     "ComboBox3",
          "SpinEdit8",     "CheckBox1",     "SpinEdit10",    "CheckListBox1", "CheckListBox2",
          "TrackBar1",     "BitBtn8",       "BitBtn9"})
        EXPECT_NE(window->findChild<QObject*>(name), nullptr) << name;
    EXPECT_EQ(window->windowTitle(), "Spectrum Analyzer");
    EXPECT_EQ(window->ComboBox1->currentText(), "Fourier (Covariance)");
    EXPECT_EQ(window->ComboBox3->currentText(), "Bartlett");
    EXPECT_EQ(window->ComboBox4->currentText(), "Metric: Time");
    EXPECT_EQ(window->NumInp3->value(), 12);
    EXPECT_EQ(window->SpinEdit7->value(), 8);
    EXPECT_EQ(window->SpinEdit5->value(), 1800);
    EXPECT_EQ(window->TrackBar1->value(), 150);
    EXPECT_TRUE(window->SpeedButton1->isChecked());
    // isHidden() reports the control's own hidden state. isVisible() would be false for every
    // child here, as the window has not been shown.
    EXPECT_TRUE(window->Gauge1->isHidden());
    EXPECT_EQ(window->CheckListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // The windows of other issues: present and disabled.
    EXPECT_FALSE(window->BitBtn15->isEnabled());
    EXPECT_FALSE(window->BitBtn16->isEnabled());
    // The cycles' own buttons are live.
    EXPECT_TRUE(window->BitBtnAll->isEnabled());
    EXPECT_TRUE(window->BitBtn1->isEnabled());
}

TEST_F(SpectrumAnalyzerWindowTest, ShowingCalculatesAndTheDiagramShowsTheSpectrum)
{
    window->show();
    // 400 daily bars, LBC at the last: a third of the span is the default maximum (133 days).
    EXPECT_EQ(window->ComboBox6->currentText(), "d");
    EXPECT_EQ(window->SpinEdit1->value(), 133);
    EXPECT_EQ(window->SpinEdit14->value(), 133);
    ASSERT_EQ(window->Analysis.Spectrum.Count(), 1800);
    // Showing fills several controls, yet it must lead to one calculation, not one per control.
    EXPECT_EQ(window->Analysis.CalcCount, 1);
    // The strongest period is the 20-day sine.
    int best = 0;
    // Finds the index of the largest amplitude; the strict comparison keeps the first of equal
    // ones. PeriodAt turns the index into a period, and dividing by OneDayJC gives days.
    for (int i = 1; i < window->Analysis.Spectrum.Count(); ++i)
        if (window->Analysis.Spectrum.GetItem(i) > window->Analysis.Spectrum.GetItem(best)) best = i;
    EXPECT_NEAR(window->Analysis.PeriodAt(best) / OneDayJC, 20, 0.5);
    const QImage picture = window->DiagramPicture();
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));
    // The window as the screen shows it (also "spectrum_analyzer.png" in the build folder).
    const QImage shown = testsupport::RenderWindow(*window, "spectrum_analyzer");
    EXPECT_EQ(shown.width(), window->width());

    // An option change clears the spectrum (the setup page again) until "Recalculate".
    window->TrackBar1->setValue(300);
    // The slider moved from its creation value of 150 to 300, and the spectrum is gone as soon as
    // setValue returns, with no event processing in between.
    EXPECT_EQ(window->Analysis.Spectrum.Count(), 0);
    EXPECT_EQ(window->DiagramPicture().pixel(window->PaintBox3->width() - 2, window->PaintBox3->height() - 2),
              qRgb(192, 192, 192));
    // The timer's handler is called directly instead of waiting for a tick. It has to enable the
    // button first, because Qt ignores click() on a disabled button.
    window->Timer1Timer();
    ASSERT_TRUE(window->SpeedButton2->isEnabled());
    window->SpeedButton2->click();
    ASSERT_EQ(window->Analysis.Spectrum.Count(), 1800);
    EXPECT_EQ(window->Analysis.EmphasisPower, 0);
    EXPECT_TRUE(window->Gauge1->isHidden());

    // The price-bar target hides the unit box and uses the bars field.
    window->ComboBox4->setCurrentIndex(1);
    EXPECT_TRUE(window->ComboBox6->isHidden());
    EXPECT_FALSE(window->SpinEdit14->isHidden());
    // These limits are plain bar numbers, unlike the time metric's periods, which are divided by
    // OneDayJC to get days.
    EXPECT_EQ(window->Analysis.PeriodMin, 10);
    EXPECT_EQ(window->Analysis.PeriodMax, 133);

    // "Other Metrics ...": the metric is computed over the grid; without planetary-time data its
    // unit is unknown and every amplitude is 0.
    window->ComboBox4->setCurrentIndex(2);
    EXPECT_TRUE(window->BitBtnhooseMetric->isEnabled());
    EXPECT_EQ(window->Metric.AstroSeries, &*table);
    window->SpeedButton2->click();
    ASSERT_EQ(window->Analysis.Spectrum.Count(), 1800);
    // The zero is expected only when the metric has no step. Point 900, the middle of the 1800,
    // stands for the whole spectrum.
    if (IsEmptyValue(window->Metric.Step)) EXPECT_EQ(window->Analysis.Spectrum.GetItem(900), 0);
}

TEST_F(SpectrumAnalyzerWindowTest, TheMouseReadsPeriodsAndZooms)
{
    window->show();
    ASSERT_GT(window->Analysis.Spectrum.Count(), 0);
    window->DiagramPicture();
    const int w = window->PaintBox3->width();
    window->PaintBox3MouseMove(w / 2, 50);
    EXPECT_FALSE(window->Label6->text().isEmpty());
    // A drag of more than 10 grid steps in magnify mode zooms; a short one does not.
    window->SpeedButton6->setChecked(true);
    window->PaintBox3MouseDown(w / 2, 50, false);
    // One pixel covers roughly 1800 / w grid steps, which is below ten once the box is wider than
    // 180 pixels. The drag over a quarter of the width further down covers about 450 steps.
    window->PaintBox3MouseUp(w / 2 + 1, 50, false);
    EXPECT_EQ(window->Analysis.ViewFirst, 0);
    EXPECT_EQ(window->Analysis.ViewLast, 1799);
    window->PaintBox3MouseDown(w / 4, 50, false);
    window->PaintBox3MouseUp(w / 2, 50, false);
    EXPECT_GT(window->Analysis.ViewFirst, 0);
    EXPECT_LT(window->Analysis.ViewLast, 1799);
    // Returns to the full range first, so that the 108 expected after the next button is counted
    // from point 0 of the full view.
    window->SpeedButton8->click();
    EXPECT_EQ(window->Analysis.ViewFirst, 0);
    EXPECT_EQ(window->Analysis.ViewLast, 1799);
    window->SpeedButton9->click();
    EXPECT_EQ(window->Analysis.ViewFirst, 108);
}

TEST_F(SpectrumAnalyzerWindowTest, ABarsRequestOfTheOpenerChoosesTheFrame)
{
    // Has to be set before the show, which turns it into control values: the field receives 120,
    // the part above 100'000'000, and the frame box switches to the period-dependent choice.
    window->OpenBarsRequest = 100'000'120;
    window->show();
    EXPECT_EQ(window->ComboBox2->currentText(), "Depending on Period");
    EXPECT_EQ(window->LongEditMask1->value(), 120);
}

TEST_F(SpectrumAnalyzerWindowTest, TheSpectrumOptionsOfAStyleSetTheControls)
{
    // Where the creation value is known, the option differs from it, such as 9 against 12 in
    // NumInp3 and 11 against 8 in SpinEdit7, so a control that was not set cannot pass by chance.
    FixedCycleOptionsRec o;
    o.MinCycle = 7;
    o.BasicIntervalKind = 2;
    o.IntervalBars = 300;
    o.IntervalCycles = 9;
    o.Overtones = 4;
    o.MinOvertone = 11;
    o.MetricKind = 1;
    o.Restriction = 250;
    o.CriticalPeriod = 80;
    o.WaveForm = 2;
    o.WaveFormBorders = 1;
    o.StrongestCycles = 9;
    window->ApplySpectrumOptions(o);
    EXPECT_EQ(window->SpinEdit6->value(), 7);
    EXPECT_EQ(window->ComboBox2->currentText(), "Last %x Bars");
    EXPECT_EQ(window->LongEditMask1->value(), 300);
    EXPECT_EQ(window->NumInp3->value(), 9);
    EXPECT_EQ(window->SpinEdit3->value(), 4);
    EXPECT_EQ(window->SpinEdit7->value(), 11);
    EXPECT_EQ(window->ComboBox4->currentText(), "Metric: Price Bars");
    EXPECT_EQ(window->BarsCap, 250);
    EXPECT_EQ(window->SpinEdit8->value(), 80);
    EXPECT_EQ(window->ComboBox8->currentText(), "Triangle");
    EXPECT_EQ(window->ComboBox9->currentText(), "Back");
    EXPECT_EQ(window->SpinEditBestXCycles->value(), 9);
    // The calculation then takes the last bars below the cap.
    window->show();
    window->SpeedButton2Click();
    // The cap of 250 wins over the 300 bars of the interval: the first bar is 400 - 250 = 150,
    // whereas 300 bars would start at 100.
    EXPECT_EQ(window->Analysis.FirstBar, 400 - 250);
}

TEST_F(SpectrumAnalyzerWindowTest, TheBreakKeysSetTheProgramsBreakFlag)
{
    // The last two are the Cyrillic small and capital Che, which share the X key on a Russian
    // keyboard. They are sent with key code 0, so only the event's text can identify them.
    for (const QString& key :
         {QStringLiteral("x"), QStringLiteral("X"), QString(QChar(0x0447)), QString(QChar(0x0427))}) {
        // The flag is program-wide and stays set, so without this reset the first key's success
        // would hide a failure of the later ones.
        platform::ClearBreakFlag();
        QKeyEvent press(QEvent::KeyPress,
                        key == QStringLiteral("x") || key == QStringLiteral("X") ? Qt::Key_X : 0,
                        Qt::NoModifier, key);
        QCoreApplication::sendEvent(window, &press);
        EXPECT_TRUE(platform::BreakRequested()) << key.toStdString();
    }
    platform::ClearBreakFlag();
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    QCoreApplication::sendEvent(window, &other);
    EXPECT_FALSE(platform::BreakRequested());
}

TEST_F(SpectrumAnalyzerWindowTest, ANewPriceHistoryClosesTheWindow)
{
    window->show();
    // A QPointer turns null when its object is destroyed, so it can be tested after the broadcast,
    // when the raw pointer may dangle.
    QPointer<TSS_S29N1> alive(window);
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    // Deferred deletions are asked for by type, because they normally wait for an event loop and
    // none is running here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!alive || !alive->isVisible());
    // Without this TearDown would delete the window a second time.
    if (!alive) window = nullptr;
}

TEST_F(SpectrumAnalyzerWindowTest, MessagesOfTheProgram)
{
    window->show();
    ASSERT_GT(window->Analysis.Spectrum.Count(), 0);
    // The target selector reports a change: the spectrum waits for "Recalculate".
    window->Frame_Stock_Index1->NotifyEnabled = true;
    window->Frame_Stock_Index1->AAAAStockIndexChanged();
    EXPECT_EQ(window->Analysis.Spectrum.Count(), 0);
    // Brings the spectrum back, since the refresh checks below need one that can be kept, replaced
    // or dropped.
    window->SpeedButton2Click();
    ASSERT_GT(window->Analysis.Spectrum.Count(), 0);
    // The LBC moved: by the refresh option the spectrum stays (0), is dropped (1) or recalculated (2);
    // another notice of the main window changes nothing.
    testsupport::SettingGuard<std::int32_t> refresh(QV_Update_Spectrum_When_LBC_Changed);
    // Counts are compared with this value. The options run in the order 0, 2, 1 because dropping
    // empties the spectrum and so has to come last.
    const int before = window->Analysis.CalcCount;
    QV_Update_Spectrum_When_LBC_Changed = 0;
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_VIEW_CHANGED, 0);
    EXPECT_EQ(window->Analysis.Spectrum.Count(), 1800);
    QV_Update_Spectrum_When_LBC_Changed = 2;
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_VIEW_CHANGED, 0);
    EXPECT_EQ(window->Analysis.Spectrum.Count(), 1800);
    // A size of 1800 looks the same for a kept and a recalculated spectrum; only the counter tells
    // them apart. Exactly one more also shows that option 0 did not calculate.
    EXPECT_EQ(window->Analysis.CalcCount, before + 1);
    QV_Update_Spectrum_When_LBC_Changed = 1;
    // Sent while option 1 is active, so a repaint notice mistaken for a moved LBC would empty the
    // spectrum.
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_REPAINT, 0);
    EXPECT_EQ(window->Analysis.Spectrum.Count(), 1800);
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_VIEW_CHANGED, 0);
    EXPECT_EQ(window->Analysis.Spectrum.Count(), 0);
    EXPECT_EQ(window->Analysis.CalcCount, before + 1);
    platform::BroadcastToForms(platform::WM_OPTIONS_CHANGED, 0, 0);
    platform::BroadcastToForms(platform::WM_INDICATORS_CHANGED, 0, 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SpectrumAnalyzerWindowTest, TheWindowWithItsCommitteePanelFitsASmallScreen)
{
    window->show();
    // The panel has to be open before measuring, as Qt layouts leave hidden widgets out of the
    // minimum size.
    window->SpeedButton16Click(); // "Spectrum Committee Panel"
    ASSERT_TRUE(window->GroupCommittee->isVisible());
    // 1366 x 768 less a title bar and a task bar.
    const QSize least = window->minimumSizeHint();
    EXPECT_LE(least.height(), 700);
    EXPECT_LE(least.width(), 1366);
}

TEST_F(SpectrumAnalyzerWindowTest, TheGuidedTourExplainsTheControlsUntilABalloonIsBroken)
{
    window->show();
    platform::SetBreakFlag(false);
    std::vector<std::string> texts;
    platform::DialogScript script;
    // Both answers are queued before the click, because the balloons are modal and run inside it.
    // They are used in order, one per balloon.
    script.AnswerModal([&](QWidget& w) {
        auto& balloon = dynamic_cast<TWW_InfoHelp&>(w);
        texts.push_back(balloon.Text);
        balloon.SpeedButton1Click(); // "Next (N)"
        return platform::mrOk;
    });
    script.AnswerModal([&](QWidget& w) {
        auto& balloon = dynamic_cast<TWW_InfoHelp&>(w);
        texts.push_back(balloon.Text);
        balloon.SpeedButton2Click(); // "Break (X)"
        return platform::mrOk;
    });
    window->SpeedButtonTour->click();
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_EQ(texts.size(), 2u) << "the break ends the tour";
    EXPECT_EQ(texts[0], "First of all you should to define the index you want to analyze.");
    EXPECT_FALSE(platform::BreakRequested()) << "the next long work is not stopped by it";
}

} // namespace
