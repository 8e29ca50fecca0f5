// The composite window: its controls and options file, the recalculation dispatcher, the messages it
// answers, closing while it calculates, its curves on the main chart, and the smoothing orb dialog.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/ui/registry/main_commands.hpp"
#include "app/view/viewed_interval.hpp"
#include "composite_window_fixture.hpp"
#include "core/geometry/angles.hpp"
#include "core/random/random.hpp"
#include "core/settings/run_options.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/composite/colors/composite_colors.hpp"
#include "models/composite/composite_values.hpp"
#include "models/composite/smoothing_orbs.hpp"
#include "models/composite/ui/colors_dialog.hpp"
#include "models/composite/ui/composite_install.hpp"
#include "models/composite/ui/composite_window.hpp"
#include "models/composite/ui/orb_dialog.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form_classes.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/window_messages.hpp"
#include "prices/series/temp_array.hpp"
#include "support/paint_test_support.hpp"
#include "support/program_folders.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using comptest::E;

TEST_F(CompositeWindowTest, ShowingFillsTheListsAndCalculates)
{
    TSS_S22_NewNew& w = Open();
    EXPECT_EQ(w.windowTitle(), "Astronomy (Composite)");
    EXPECT_EQ(w.ComboBox1->count(), 15);
    EXPECT_EQ(w.ComboBox6->count(), 112);
    EXPECT_EQ(w.ComboBox6->itemText(100), "1/2H");
    EXPECT_EQ(w.ComboBox6->itemText(111), "Manual 1");
    EXPECT_EQ(w.ComboBox5->count(), 9);
    EXPECT_EQ(w.ComboBox8->currentText(), "Auto Adjust");
    EXPECT_EQ(w.ComboBox10->currentText(), "B");
    EXPECT_TRUE(w.CheckListBox1->Checked(0));
    EXPECT_TRUE(w.CheckListBox1->Checked(2));
    EXPECT_FALSE(w.CheckListBox1->Checked(3));
    EXPECT_EQ(w.CalculationCount, 1);
    EXPECT_TRUE(w.Calc.TermValid);
    EXPECT_NE(w.Calc.TermCurve.GetValue(302), E); // projected past the LBC
    EXPECT_TRUE(w.StatusBar1->currentMessage().startsWith("Target=RPO "))
        << w.StatusBar1->currentMessage().toStdString();
    for (const char* name :
         {"CheckBox7", "HEditMask6", "NumInp8", "SpinEdit4", "ComboBox13", "SpeedButtonFlip", "BitBtn17",
          "StatusBar1", "Panel29", "CheckListBox1", "ComboBox12", "ListBox3"})
        EXPECT_NE(w.findChild<QObject*>(name), nullptr) << name;
}

TEST_F(CompositeWindowTest, TheOptionsFileRoundTripsItsKeys)
{
    TSS_S22_NewNew& w = Open();
    w.CheckBox7->setChecked(true);
    w.CheckBox6->setChecked(false);
    w.ComboBox7->setCurrentIndex(2);
    w.SpinEdit2->setValue(7);
    w.NumInp8->SetValue(21);
    w.HEditMask1->SetValue(12.3);
    w.HEditMask6->SetValue(25);
    w.ComboBox4->setCurrentIndex(5);
    w.NumInp3->SetValue(0.35);
    w.CheckBox13->setChecked(false);
    w.SpinEdit4->setValue(12);
    w.CheckBox16->setChecked(true);
    const auto folder = testsupport::FreshFolder("composite_options");
    const std::string file = (folder / "options.in1").string();
    w.WriteOptions(file);
    // 28 keys under "OPTIONS", the target under "INDEX".
    std::ifstream in(file);
    std::string line, section;
    int keys = 0;
    bool index = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            section = line;
            index = index || line == "[INDEX]";
        } else if (section == "[OPTIONS]" && line.find('=') != std::string::npos)
            ++keys;
    }
    EXPECT_EQ(keys, 28);
    EXPECT_TRUE(index);
    TSS_S22_NewNew other;
    other.ReadOptions(file);
    EXPECT_TRUE(other.CheckBox7->isChecked());
    EXPECT_FALSE(other.CheckBox6->isChecked());
    EXPECT_EQ(other.ComboBox7->currentIndex(), 2);
    EXPECT_EQ(other.SpinEdit2->value(), 7);
    EXPECT_EQ(other.NumInp8->Value(), 21);
    EXPECT_NEAR(other.HEditMask1->Value(), 12.3, 1e-9);
    EXPECT_NEAR(other.HEditMask6->Value(), 25, 1e-9);
    EXPECT_EQ(other.ComboBox4->currentIndex(), 5);
    EXPECT_NEAR(static_cast<double>(other.NumInp3->Value()), 0.35, 1e-9);
    EXPECT_FALSE(other.CheckBox13->isChecked());
    EXPECT_EQ(other.SpinEdit4->value(), 12);
    EXPECT_TRUE(other.CheckBox16->isChecked());
    // A missing file leaves the defaults.
    TSS_S22_NewNew fresh;
    fresh.ReadOptions((folder / "missing.in1").string());
    EXPECT_EQ(fresh.SpinEdit2->value(), 3);
}

TEST_F(CompositeWindowTest, LinearCoordinatesForceTheFirstHarmonic)
{
    TSS_S22_NewNew& w = Open();
    for (const char* coordinate : {"Decl", "Geo Lat", "Helio Lat"}) {
        w.ComboBox5->setCurrentText("Geo");
        w.ComboBox6->setCurrentIndex(4);
        w.Recalculate();
        EXPECT_TRUE(w.ComboBox6->isEnabled());
        w.ComboBox5->setCurrentText(coordinate);
        w.ComboBox5Change();
        EXPECT_EQ(w.ComboBox6->currentText(), "1H") << coordinate;
        EXPECT_FALSE(w.ComboBox6->isEnabled()) << coordinate;
    }
}

TEST_F(CompositeWindowTest, WithoutRedrawAutomaticallyCommandsOnlyRepaint)
{
    TSS_S22_NewNew& w = Open();
    const int before = w.CalculationCount;
    const double curve = w.Calc.TermCurve.GetValue(50);
    w.CheckBox2->setChecked(false);
    w.ComboBox6->setCurrentIndex(2);
    w.TermControlChanged();
    EXPECT_EQ(w.CalculationCount, before);
    EXPECT_EQ(w.Calc.TermCurve.GetValue(50), curve);
    w.CheckBox2->setChecked(true);
    w.TermControlChanged();
    EXPECT_EQ(w.CalculationCount, before + 1);
    EXPECT_DOUBLE_EQ(w.Calc.Term.Harmonic, 3);
}

TEST_F(CompositeWindowTest, AnInvalidTermKeepsThePreviousCurve)
{
    TSS_S22_NewNew& w = Open();
    const double curve = w.Calc.TermCurve.GetValue(50);
    w.ComboBox5->setCurrentText("Phase"); // with the Sun
    w.ComboBox5Change();
    EXPECT_FALSE(w.Calc.TermValid);
    EXPECT_EQ(w.Calc.TermCurve.GetValue(50), curve);
    w.Timer1Timer();
    EXPECT_FALSE(w.SpeedButton4->isEnabled());
}

TEST_F(CompositeWindowTest, AnLbcMoveWithTheSameLastPriceBarDoesNothing)
{
    TSS_S22_NewNew& w = Open();
    EXPECT_EQ(w.LastLBCBar, -1);
    const int before = w.CalculationCount;
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_VIEW_CHANGED, 0);
    EXPECT_EQ(w.CalculationCount, before + 2); // with and without the active zones
    EXPECT_EQ(w.LastLBCBar, profile->FindLastBarBeforeLBC());
    // A move inside the same price bar (a quarter of a day) and a plain view change.
    profile->SetLBC(profile->GetLBC() + 0.25 * comptest::Day);
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_VIEW_CHANGED, 0);
    EXPECT_EQ(w.CalculationCount, before + 2);
    profile->SetLBC(grid->TOfIndex(200));
    platform::BroadcastToForms(platform::WM_MODEL_WINDOWS, platform::MODEL_WINDOWS_VIEW_CHANGED, 0);
    EXPECT_EQ(w.CalculationCount, before + 4);
}

TEST_F(CompositeWindowTest, ClosingDuringACalculationIsRefused)
{
    TSS_S22_NewNew& w = Open();
    EXPECT_FALSE(CompositeBusy());
    {
        const platform::BusyGuard busy(&w);
        EXPECT_TRUE(CompositeBusy());
        EXPECT_FALSE(w.close());
        EXPECT_TRUE(w.isVisible());
        // A new price history while the window works: it closes once the work has ended.
        platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
        EXPECT_TRUE(w.isVisible());
    }
    w.Recalculate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(CompositeWindowTest, ANewHistoryClosesTheWindow)
{
    Open();
    platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

// The curve's pixels in the price area and in the separate panel: its lowest value on the rectangle's
// bottom row and its highest on the top row; an unticked or flat curve draws nothing. (Gaps at empty
// values: the engine's curve drawing test.)
TEST_F(CompositeWindowTest, TheCurvesOnTheMainChart)
{
    TSS_S22_NewNew& w = Open();
    const platform::TColor green = platform::RGBColor(0, 128, 0);
    const TRect r{20, 10, 420, 110};
    for (bool separate : {true, false}) {
        w.ServePanel->SeparateButton->setChecked(separate);
        EXPECT_EQ(w.IsInSeparatePanel(), separate);
        painttest::Picture p(440, 130);
        w.DrawOnChart(p.c(), r, r, true, false, 1);
        p.Finish();
        EXPECT_GT(p.CountColor({r.Left, r.Bottom, r.Right + 1, r.Bottom + 1}, green), 0);
        EXPECT_GT(p.CountColor({r.Left, r.Top, r.Right + 1, r.Top + 1}, green), 0);
        EXPECT_EQ(p.CountColor({0, 0, 440, r.Top}, green), 0);
    }
    // The target curve unticked is not drawn; a flat target curve is not drawn either.
    w.CheckListBox1->SetChecked(2, false);
    w.CheckListBox1->SetChecked(3, true);
    w.Calc.TargetSeries.Fill(5);
    painttest::Picture flat(440, 130);
    w.DrawOnChart(flat.c(), r, r, true, false, 1);
    flat.Finish();
    EXPECT_EQ(flat.Ink({0, 0, 440, 130}), 0);
}

TEST_F(CompositeWindowTest, TheCommandOpensOnlyForTheSecondVersion)
{
    InstallCompositeWindow();
    EXPECT_TRUE(platform::FormClassRegistered(CompositeClass));
    const testsupport::SettingGuard<std::int32_t> keep(CompositeModelVersion);
    CompositeModelVersion = 0; // "Version 1": its class is not registered
    EXPECT_FALSE(MainCommandEnabled("SpeedButton18Click"));
    CompositeModelVersion = 1;
    EXPECT_TRUE(MainCommandEnabled("SpeedButton18Click"));
    ModelWindowLinks links;
    TSS_S22_NewNew* opened = OpenCompositeWindow(links);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Tag, 1);
    EXPECT_NE(opened->ServePanel, nullptr);
    delete opened;
}

// A number outside its box's range is refused, on leaving the box or on an OK button, with the number
// boxes' message, and the box keeps its value.
TEST_F(CompositeWindowTest, ANumberOutsideItsRangeIsRefusedWithTheMessageAndNotActedOn)
{
    TSS_S22_NewNew& w = Open();
    // A number still being typed when an OK button is pressed: refused, and nothing is computed.
    const int marked = w.AZRunCount;
    w.NumInp7->setText("150"); // "Min Changes" takes 0 .. 100
    script.AnswerMessage(platform::mrOk, "Value must be between 0 and 100");
    w.BitBtn14->click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(w.AZRunCount, marked);
    w.NumInp7->setText("3");
    w.BitBtn14->click();
    EXPECT_EQ(w.AZRunCount, marked + 1);
    EXPECT_EQ(w.NumInp7->Value(), 3);
    // Leaving a box with a number outside its range.
    w.PageControl1->setCurrentIndex(w.PageControl1->indexOf(w.NumInp1->parentWidget()));
    QApplication::setActiveWindow(&w);
    w.NumInp1->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w.NumInp1->hasFocus());
    w.NumInp1->setText("150"); // "Min Spread" takes 0 .. 100
    script.AnswerMessage(platform::mrOk, "Value must be between 0 and 100");
    w.BitBtn4->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(w.NumInp1->Value(), 0);
    EXPECT_TRUE(w.NumInp1->hasFocus());
    w.NumInp1->SetValue(0);
}

TEST(SmoothingOrbDialog, TypingStoresBothPlacesAndShowsTheAngle)
{
    const TSmoothingOrbTable keep = SmoothingOrbTable();
    SmoothingOrbTable().fill(0);
    TSS_S22_Orb dialog;
    EXPECT_EQ(dialog.windowTitle(), "Smoothing Orb");
    EXPECT_EQ(dialog.StringGrid1->rowCount(), 41);
    EXPECT_EQ(dialog.StringGrid1->item(1, 1)->text(), "*");
    dialog.ComboBox5->setCurrentIndex(2); // "Helio"
    dialog.ComboBox5Change();
    dialog.StringGrid1SetEditText(4, 6, "7,5"); // column body 3, row body 5
    EXPECT_EQ(SmoothingOrbAt(2, 3, 5), 7.5f);
    EXPECT_EQ(SmoothingOrbAt(2, 5, 3), 7.5f);
    dialog.ComboBox5Change();
    // No number typed into a cell: refused with the number boxes' message, the cell shows its orb.
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "'abc' is no valid numeric input.");
        dialog.StringGrid1->item(6, 4)->setText("abc");
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(SmoothingOrbAt(2, 3, 5), 7.5f);
    const QString shown = dialog.StringGrid1->item(6, 4)->text();
    EXPECT_EQ(dialog.StringGrid1->item(4, 6)->text(), shown);
    EXPECT_EQ(shown, QString::fromUtf8("07\u00B030'"));
    dialog.SpeedButton1Click(); // "Clear"
    EXPECT_EQ(SmoothingOrbAt(2, 3, 5), 0.0f);
    SmoothingOrbTable() = keep;
}

// --- judging the term ---

TEST_F(CompositeWindowTest, CorrelationPanelFollowsTheInterval)
{
    TSS_S22_NewNew& w = Open();
    EXPECT_EQ(w.Label28->text(), "Probab=88.60%");
    EXPECT_FALSE(w.Panel8->text().isEmpty());
    // the Sun's year has less than one cycle in 300 training bars: its correlation is not shown
    w.ComboBox10->setCurrentIndex(0);
    w.ComboBox10Change();
    EXPECT_EQ(w.Panel8->text(), "not enough info. (A interval)");
    EXPECT_FALSE(IsEmptyValue(w.Calc.CorrelationValue)); // but it is kept
    // the Moon has many; "A": the training bars 1..300 all have a price bar
    w.ComboBox1->setCurrentIndex(1);
    w.ComboBox2->setCurrentIndex(1);
    w.TermControlChanged();
    w.ComboBox10Change();
    EXPECT_EQ(w.Calc.CorrelationPairs, 300);
    EXPECT_TRUE(w.Calc.EnoughTargetPoints);
    ASSERT_FALSE(IsEmptyValue(w.Calc.CorrelationValue));
    EXPECT_TRUE(w.Panel8->text().startsWith("Correlation=")) << w.Panel8->text().toStdString();
    EXPECT_EQ(w.Panel8->styleSheet(),
              w.Calc.CorrelationValue > 0 ? "color: rgb(255, 0, 0)" : "color: rgb(0, 0, 255)");
    // "C": the test border .. the horizon
    w.ComboBox10->setCurrentIndex(3);
    w.ComboBox10Change();
    EXPECT_LT(w.Calc.CorrelationPairs, 300);
    if (w.Calc.CorrelationPairs <= 15) EXPECT_EQ(w.Panel8->text(), "not enough info. (C interval)");
}

TEST_F(CompositeWindowTest, BuySellTradesTheCurveAfterTheLBC)
{
    TSS_S22_NewNew& w = Open();
    EXPECT_EQ(w.TradeFirstBar, 300);
    EXPECT_EQ(w.TradeLastBar, N);
    EXPECT_TRUE(w.Trade.Summary.empty());
    w.ComboBox1->setCurrentIndex(1); // the Moon: a curve with many turns
    w.ComboBox2->setCurrentIndex(1);
    w.TermControlChanged();
    w.TradeFirstBar = 1; // the whole curve, as the '$' tool would set it
    w.CheckBox4->click();
    ASSERT_TRUE(w.CheckBox4->isChecked());
    EXPECT_EQ(w.Trade.Signals.Lo, 1);
    EXPECT_EQ(w.Trade.Signals.Hi, N);
    int marks = 0;
    for (int i = 1; i <= N; ++i)
        marks += w.Trade.Signals.GetValue(i) != 0;
    EXPECT_GT(marks, 0);
    ASSERT_NE(w.Trade.Profit, 0);
    EXPECT_EQ(w.Trade.Summary.rfind("Profit=", 0), 0u);
    EXPECT_NE(w.Image1->isVisibleTo(&w), w.Image2->isVisibleTo(&w));
    EXPECT_GE(w.Trade.List.size(), 2u);
    const QImage strip = static_cast<TFlickerFreePaintBox*>(w.PaintBox3)->RenderPicture();
    EXPECT_FALSE(strip.isNull());
    // unticked: the summary goes, the marks stay
    const int lo = w.Trade.Signals.Lo, hi = w.Trade.Signals.Hi;
    w.CheckBox4->click();
    EXPECT_TRUE(w.Trade.Summary.empty());
    EXPECT_FALSE(w.Image1->isVisibleTo(&w) || w.Image2->isVisibleTo(&w));
    EXPECT_EQ(w.Trade.Signals.Lo, lo);
    EXPECT_EQ(w.Trade.Signals.Hi, hi);
}

TEST_F(CompositeWindowTest, FundamentalsMarkTheActiveZoneEvents)
{
    TSS_S22_NewNew& w = Open();
    EXPECT_EQ(w.AZRunCount, 1); // the first showing marks ("None": nothing)
    EXPECT_EQ(w.AZEventCount, 0);
    auto series = std::make_unique<TTempArray>(N + 100);
    for (int i = 0; i <= N + 100; ++i)
        (*series)[i] = E;
    for (int i = 5; i <= 290; i += 3)
        (*series)[i] = (i / 3) % 2 == 0 ? 1 : -1;
    (*series)[350] = 1; // after the LBC: not an event
    w.FundamentalSeries = std::move(series);
    w.ComboBox7->setCurrentIndex(3);
    w.Recalculate(true);
    EXPECT_EQ(w.AZRunCount, 2);
    EXPECT_EQ(w.AZEventCount, 96);
    EXPECT_EQ(w.Calc.BarMarks[350], 0);
    EXPECT_EQ(w.Calc.UpMarkValues.Count() + w.Calc.DownMarkValues.Count(), 96);
    EXPECT_EQ(w.Calc.ControlGroupCount, 20);
    EXPECT_GT(w.Calc.ControlUpValues[0].Count(), 0);
    EXPECT_EQ(w.Panel17->isVisibleTo(&w), w.Calc.AZPresent);
    // a fixed seed repeats the control groups
    SetRandSeed(11);
    w.Recalculate(true);
    const auto first = w.Calc.ControlMarks;
    SetRandSeed(11);
    w.Recalculate(true);
    EXPECT_EQ(w.Calc.ControlMarks, first);
}

// The turning points are those of the program's zigzag settings, which "Zigzag" edits; the zone
// strip names the zigzag's percentage.
TEST_F(CompositeWindowTest, TurningPointsTakeTheProgramsZigzagAndItsPercentage)
{
    const testsupport::SettingGuard keep(ZigzagSettings);
    ZigzagSettings.ZzPercent = 0.5;
    // A swing of +-10 % every 40 days under one of +-1 % every 6 days.
    for (int i = 1; i <= grid->TimeSet.Count(); ++i)
        grid->TimeSet.Bar(i)->Values.fill(100 + 10 * std::sin(i * M_PI / 20) + std::sin(i * M_PI / 3));
    TSS_S22_NewNew& w = Open();
    EXPECT_EQ(w.AZIndicator, ZigzagSettings);
    w.ComboBox7->setCurrentIndex(1);
    w.Recalculate(true);
    EXPECT_GT(w.AZEventCount, 0);
    EXPECT_EQ(w.PaintView().ZigzagPercent, 0.5);
    const int marks = w.AZEventCount;

    double offered = 0;
    bool confirm = false;
    SetZigzagEditor([&](const QFont&, TIndicatorDescriptor& d, const IndicatorSlots*, int) {
        offered = d.ZzPercent;
        d.ZzPercent = 12.5;
        return confirm;
    });
    w.BitBtn6->click(); // cancelled: nothing changes
    EXPECT_EQ(offered, 0.5);
    EXPECT_EQ(ZigzagSettings.ZzPercent, 0.5);
    EXPECT_EQ(w.PaintView().ZigzagPercent, 0.5);
    confirm = true;
    const int runs = w.AZRunCount;
    w.BitBtn6->click();
    SetZigzagEditor(nullptr);
    EXPECT_EQ(ZigzagSettings.ZzPercent, 12.5);
    EXPECT_EQ(w.AZIndicator.ZzPercent, 12.5);
    EXPECT_EQ(w.AZRunCount, runs + 1);
    EXPECT_LT(w.AZEventCount, marks); // wider swings: fewer turns
    EXPECT_EQ(w.PaintView().ZigzagPercent, 12.5);
    const QImage picture = w.PaintBox1->grab().toImage();
    EXPECT_EQ(w.LastDiagram.ZoneSetting, "Zigzag 12.5%");
}

TEST_F(CompositeWindowTest, ColorLegendRecoloursTheDistributions)
{
    TSS_S22_NewNew& w = Open();
    RestoreDefaultCompositeColors();
    bool shown = false;
    script.AnswerModal([&](QWidget& dialog) {
        auto* colors = dynamic_cast<TSS_S22_Colors*>(&dialog);
        EXPECT_NE(colors, nullptr);
        if (!colors) return static_cast<int>(platform::mrCancel);
        shown = true;
        EXPECT_EQ(colors->windowTitle(), "Color Legend");
        EXPECT_EQ(colors->Buttons[MinHotColor]->text(), "Min Hot Color (small posiive)");
        script.AnswerColor(123u);
        colors->Buttons[MinHotColor]->click();
        EXPECT_EQ(w.Calc.Distribution.Color1, 123);
        script.AnswerColor(std::nullopt); // cancelled: nothing changes
        colors->Buttons[MaxHotColor]->click();
        EXPECT_EQ(CompositeColors()[MaxHotColor], 16716031);
        script.AnswerColor(456u);
        colors->Buttons[ClusteringHighColor]->click();
        EXPECT_EQ(w.Calc.UpMarksDistribution.Color2, 456);
        EXPECT_EQ(w.Calc.DownMarksDistribution.Color2, 456);
        colors->BitBtn12->click();
        EXPECT_EQ(CompositeColors(), DefaultCompositeColors());
        EXPECT_EQ(w.Calc.Distribution.Color1, 7798903);
        EXPECT_EQ(w.Calc.UpMarksDistribution.Color2, 6645503);
        return static_cast<int>(platform::mrOk);
    });
    w.BitBtn5->click();
    EXPECT_TRUE(shown);
    // the options file writes the colours too
    CompositeColors()[InactiveZonesColor] = 77;
    w.WriteOptions((testsupport::FreshFolder("composite_colors") / "options.in1").string());
    RestoreDefaultCompositeColors();
    // a missing options file still reads the colours
    w.ReadOptions((testsupport::FreshFolder("composite_colors") / "missing.in1").string());
    EXPECT_EQ(CompositeColors()[InactiveZonesColor], 77);
    RestoreDefaultCompositeColors();
}

} // namespace
