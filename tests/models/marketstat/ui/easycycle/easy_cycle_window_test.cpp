/*
 * Tests the window that builds cycles over a price chart and sums them into a composite. The
 * fixture shows it over 200 daily bars; the tests then add cycles by drag, by drop or straight
 * into the model, and check the model, the list and the rendered picture. Time and bar scales run
 * through all of it: a cycle belongs to one of them and takes part only while the window or chart
 * uses that scale. Other cases cover zooming, saved settings, the hand-over to the program-wide
 * strategy table and drawing on the main chart. Handlers of buttons and timers are often called
 * directly, so no test waits for real time.
 */
#include "app/strategy/strategy_table.hpp"
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/ui/controls/check_list_box.hpp"
#include "core/ui/controls/num_inp.hpp"
#include "core/ui/dialogs/stock_index_frame.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "eventsui/strategy/strategy_dialogs.hpp"
#include "models/common/ui/hooks/model_hooks.hpp"
#include "models/marketstat/ui/easycycle/easy_cycle_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "support/application.hpp"
#include "support/program_folders.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <sstream>

namespace {

using namespace qv;

// Times are counted in units of 36525 days, so this is one day and, for daily bars, about one bar.
constexpr double Day = 1.0 / 36525.0;

// A sine of 40 bars between 105 and 135.
std::vector<double> Closes(int N)
{
    std::vector<double> c;
    for (int i = 0; i < N; ++i)
        c.push_back(120 + 15 * std::sin(2 * std::numbers::pi * i / 40.0));
    return c;
}

struct EasyCycleWindowTest : ::testing::Test
{
    testsupport::OwnProgramFolder home;
    gridtest::Grid grid;
    TViewedInterval view;
    // A plain pointer, deleted in TearDown; that runs before the members are destroyed, so the
    // grid and the view are still there while the window closes.
    TWW_EdEv_PickCycle1A* w = nullptr;

    void SetUp() override
    {
        testsupport::Application();
        grid.DailyHistory(Closes(200));
        TTime_Set& s = grid->TimeSet;
        s.BuildTimeList(s.Bar(s.Count())->Time);
        // Slot 3 is the price scale that later tests look for, in the strategy element's ScaleSlot
        // and in VisibleMin[3] and VisibleMax[3].
        s.SlotNames[3] = "Close";
        s.SlotStyle[3] = 1;
        w = new TWW_EdEv_PickCycle1A;
        // The series and the view are set before show, because the window fills its defaults and
        // its whole range from them when it appears.
        w->AstroSeries = &*grid;
        w->View = &view;
        w->CreateServicePanel(nullptr);
        w->resize(804, 568);
        w->show();
        w->FlickerFreePaintBox1->resize(600, 400);
    }
    void TearDown() override { delete w; }
    QImage Picture() { return w->FlickerFreePaintBox1->RenderPicture(); }
    double T(int Bar) { return grid->TimeSet.Bar(Bar)->Time; }
    // A wave of the time scale added as a cycle.
    void AddWave(double Days, double Y1, double Y2)
    {
        // The two times are one full period apart. The levels are the wave's ends, so 100 and 110
        // give an amplitude of 5 around 105, and the wave stands at its upper end at T(10).
        w->Model.Append(TSingleCycle::CreateHarmonic(CycleTimeScale, T(10), T(10) + Days * Day, Y1, Y2, 1.0));
        // Append changes the model only; the list box has to be rebuilt to show the new cycle.
        w->RefreshCycleList();
    }
    // Counts the pixels of one colour down a single column.
    int Count(const QImage& I, int X, QRgb C)
    {
        int n = 0;
        for (int y = 0; y < I.height(); ++y)
            n += I.pixel(X, y) == C;
        return n;
    }
};

TEST_F(EasyCycleWindowTest, ShowingSetsTheDefaultsAndTheWholeRange)
{
    EXPECT_EQ(w->windowTitle().toStdString(), "Duvo Duzod");
    EXPECT_EQ(w->ComboBoxViewTime->currentText().toStdString(), "Time");
    EXPECT_EQ(w->ComboBox1->currentText().toStdString(), "Bottom->Top (Top->Bottom)");
    EXPECT_EQ(w->ComboBox2->currentText().toStdString(), "Real Scale");
    EXPECT_EQ(w->ComboBox3->currentText().toStdString(), "0.5%");
    EXPECT_TRUE(w->CheckBox2->isChecked() && w->CheckBox1->isChecked() && w->CheckBox5->isChecked());
    EXPECT_FALSE(w->CheckBox3->isChecked() || w->CheckBox7->isChecked());
    EXPECT_EQ(w->SpinEdit1->value(), 50);
    EXPECT_FALSE(w->ServePanel->SeparateButton->isChecked());
    EXPECT_DOUBLE_EQ(w->Model.WinTimeFrom, grid->TOfIndex(1));
    EXPECT_DOUBLE_EQ(w->Model.WinTimeTo, grid->TOfIndex(grid->BarCount()));
    EXPECT_EQ(w->Model.WinBarFrom, 1);
    // Bars are numbered from 1, so the last index is one less than the length of the list.
    EXPECT_EQ(w->Model.WinBarTo, grid->TimeSet.BarTimes.Count() - 1);
    EXPECT_EQ(w->Oscillator.Count(), 200);
    // 1e10 is the mark for an empty value; by bar 150 the oscillator must have real ones.
    EXPECT_NE(w->Oscillator[150], 1e10);
    // The four tools: one down at a time.
    w->SpeedButton3->click();
    EXPECT_TRUE(w->SpeedButton3->isChecked());
    EXPECT_FALSE(w->SpeedButton5->isChecked());
    EXPECT_EQ(w->Tool(), TEasyCycleTool::Line);
    // Nothing to act on: the buttons are disabled.
    w->Timer1Timer();
    EXPECT_FALSE(w->BitBtn1->isEnabled());
    EXPECT_FALSE(w->BitBtn3->isEnabled());
    EXPECT_FALSE(w->SpeedButton12->isEnabled());
    EXPECT_TRUE(w->Panel9->isHidden());
}

TEST_F(EasyCycleWindowTest, TheStripAndTheTermsFollowTermsAndView)
{
    const int h = w->FlickerFreePaintBox1->height();
    const QRgb yellow = qRgb(255, 255, 0);
    w->CheckBox6->setChecked(false);
    QImage plain = Picture();
    EXPECT_EQ(Count(plain, 3, yellow), 0);
    // Without the strip the chart reaches down to about three quarters of the height.
    EXPECT_GE(w->Model.ChartRect.Bottom, h * 74 / 100);
    w->CheckBox6->setChecked(true);
    QImage strip = Picture();
    // Probes at 60 %, 45 % and 80 % of the height show that the strip lies between the chart and
    // the bar band. With it the chart ends at half the height.
    EXPECT_EQ(strip.pixel(3, h * 60 / 100), yellow);
    EXPECT_NE(strip.pixel(3, h * 45 / 100), yellow);
    EXPECT_NE(strip.pixel(3, h * 80 / 100), yellow);
    EXPECT_LE(w->Model.ChartRect.Bottom, h / 2 + 1);
    // Amplitudes 5 and 10: the smaller blue at half the strip, the larger red at full height.
    AddWave(40, 100, 110);
    AddWave(30, 100, 120);
    QImage terms = Picture();
    const int top = h * 50 / 100, bottom = h * 75 / 100;
    // Both start at the strip's bottom, so a colour that is not drawn at all fails the checks
    // below.
    int redTop = bottom, blueTop = bottom;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < terms.width(); ++x) {
            if (terms.pixel(x, y) == qRgb(255, 0, 0)) redTop = std::min(redTop, y);
            if (terms.pixel(x, y) == qRgb(0, 0, 255)) blueTop = std::min(blueTop, y);
        }
    EXPECT_LE(redTop, top + 3);
    // Heights are relative to the largest amplitude: 5 / 10 is half the strip. At a height of 400
    // the strip runs from 200 to 300 and blue tops out near 250.
    EXPECT_NEAR(blueTop, (top + bottom) / 2, 4);
}

TEST_F(EasyCycleWindowTest, ADragMakesTheTemporaryElementWithItsMarksAndReadOut)
{
    QImage before = Picture();
    const int width = w->FlickerFreePaintBox1->width();
    // Bar mode, one bar a pixel: a drag over 10 bars reads twice that.
    w->ComboBoxViewTime->setCurrentIndex(1);
    w->Model.WinBarFrom = 1;
    // The range spans as many bars as the box has pixels, which makes one pixel one bar.
    w->Model.WinBarTo = 1 + width;
    w->FlickerFreePaintBox1MouseDown(100, 50);
    w->FlickerFreePaintBox1MouseMove(110, 80, true);
    w->FlickerFreePaintBox1MouseMove(110, 80, false);
    // -10000 stands for no drag; the second move without a button then leaves the element as it
    // is.
    EXPECT_EQ(w->DragX0, -10000);
    w->FlickerFreePaintBox1MouseMove(110, 80, false);
    // The default choice "Bottom->Top (Top->Bottom)" takes the drag as half a period, so 10 bars
    // read as 20.
    EXPECT_EQ(w->Panel4->text().toStdString(), "20.00000 bars");
    const double bars = w->Model.TempBarX2 - w->Model.TempBarX1;
    EXPECT_NEAR(bars, 20, 1e-9);
    w->Timer1Timer();
    EXPECT_TRUE(w->BitBtn1->isEnabled());
    EXPECT_FALSE(w->Panel9->isHidden());
    // "Top" marks in red one period apart.
    w->CheckBox1->setChecked(false);
    QImage marks = Picture();
    const double a = w->Model.TempBarX1, d = bars;
    // Turns a bar position into a pixel column, using the width of the picture just rendered.
    const auto x = [&](double p) {
        // The picture's own width: showing the tool bar's panel may have narrowed the chart.
        return static_cast<int>(std::lround((p - w->Model.WinBarFrom) * marks.width() /
                                            (w->Model.WinBarTo - w->Model.WinBarFrom)));
    };
    const int y = w->FlickerFreePaintBox1->height() - 2;
    EXPECT_EQ(marks.pixel(x(a), y), qRgb(255, 0, 0));
    EXPECT_EQ(marks.pixel(x(a + d), y), qRgb(255, 0, 0));
    // Halfway between two tops, 10 bars on, there must be no red mark.
    EXPECT_NE(marks.pixel(x(a + d / 2), y), qRgb(255, 0, 0));
    // "Add" makes the wave of the bar scale; in time mode it reads "Not use".
    w->BitBtn1Click();
    ASSERT_EQ(w->Model.Cycles.size(), 1u);
    EXPECT_EQ(w->Model.Cycles[0].Scale, CycleBarScale);
    EXPECT_EQ(w->CheckListBox1->ItemText(0).find("Cycle "), 0u);
    w->ComboBoxViewTime->setCurrentIndex(0);
    EXPECT_EQ(w->CheckListBox1->ItemText(0), "Not use");
    EXPECT_EQ(w->CheckListBox1->item(0)->checkState(), Qt::PartiallyChecked);
    // The only cycle belongs to the bar scale, so the time scale has nothing to sum and gives the
    // empty value instead of 0.
    EXPECT_EQ(w->Model.Composite(T(50), CycleTimeScale), 1e10);
}

TEST_F(EasyCycleWindowTest, TheViewButtonsZoomMoveAndRepeat)
{
    w->ComboBoxViewTime->setCurrentIndex(1);
    // Many more clicks than needed, to run into the limit whatever the zoom step. The range is in
    // whole bars, so the test allows 3 to 9 instead of one exact width.
    for (int k = 0; k < 200; ++k)
        w->SpeedButton9Click();
    EXPECT_GE(w->Model.WinBarTo - w->Model.WinBarFrom, 3);
    EXPECT_LT(w->Model.WinBarTo - w->Model.WinBarFrom, 10);
    const int narrowest = w->Model.WinBarTo - w->Model.WinBarFrom;
    // At the limit a further click must change nothing at all.
    w->SpeedButton9Click();
    EXPECT_EQ(w->Model.WinBarTo - w->Model.WinBarFrom, narrowest);
    w->SpeedButton8Click();
    // "Later" at the end narrows the view.
    const int width = w->Model.WinBarTo - w->Model.WinBarFrom;
    w->SpeedButton10Click();
    EXPECT_LT(w->Model.WinBarTo - w->Model.WinBarFrom, width);
    // The view cannot move past the last bar, so its end stays and only its start comes closer.
    EXPECT_EQ(w->Model.WinBarTo, grid->TimeSet.BarTimes.Count() - 1);
    // A held button repeats on the timer; a released one does not.
    const int from = w->Model.WinBarFrom;
    // setDown changes the state without sending a click, so the move seen below comes from the
    // timer handler alone.
    w->SpeedButton11->setDown(true);
    w->Timer5Timer();
    EXPECT_LT(w->Model.WinBarFrom, from);
    w->SpeedButton11->setDown(false);
    const int held = w->Model.WinBarFrom;
    w->Timer5Timer();
    EXPECT_EQ(w->Model.WinBarFrom, held);
    // A bar-mode zoom rectangle also moves the time view; a zoom button in bar mode does not.
    const double t0 = w->Model.WinTimeFrom;
    w->SpeedButton9Click();
    EXPECT_EQ(w->Model.WinTimeFrom, t0);
    // Chooses the zoom rectangle as the tool; the drag that follows would otherwise draw an
    // element.
    w->SpeedButton6->click();
    w->FlickerFreePaintBox1MouseDown(100, 50);
    w->FlickerFreePaintBox1MouseMove(400, 150, true);
    w->FlickerFreePaintBox1MouseUp(400, 150);
    EXPECT_NE(w->Model.WinTimeFrom, t0);
    // The time view starts exactly at the time of the first bar in the bar view.
    EXPECT_DOUBLE_EQ(w->Model.WinTimeFrom, grid->TimeSet.BarTimes.GetItem(w->Model.WinBarFrom));
    // Time mode: zoom-in stops before three bar periods.
    w->ComboBoxViewTime->setCurrentIndex(0);
    for (int k = 0; k < 200; ++k)
        w->SpeedButton9Click();
    EXPECT_GE(w->Model.WinTimeTo - w->Model.WinTimeFrom, 3 * grid->TimeSet.BarPeriod);
    EXPECT_LT(w->Model.WinTimeTo - w->Model.WinTimeFrom, 4 * grid->TimeSet.BarPeriod);
}

TEST_F(EasyCycleWindowTest, ThePartKeepsTheControlsAndTheCyclesInOrder)
{
    AddWave(40, 100, 110);
    AddWave(20, 100, 104);
    // One cycle of the bar scale among time-scale ones, so the order and the scale both have to
    // survive the file.
    w->Model.Append(TSingleCycle::CreateLine(CycleBarScale, 1, 50, 100, 130));
    w->RefreshCycleList();
    // Each control gets a value other than its default, or a setting that was not loaded would go
    // unnoticed.
    w->CheckBox3->setChecked(true);
    w->CheckBox2->setChecked(false);
    w->ComboBox1->setCurrentIndex(1);
    w->ComboBox2->setCurrentIndex(1);
    w->NumInp3->SetValue(2.5);
    w->ComboBoxViewTime->setCurrentIndex(1);
    const auto folder = testsupport::FreshFolder("easy_cycle_part");
    const std::string file = (folder / "part.ini").string();
    w->SaveSettings(file);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Pins the layout of the file: the count comes first, then one line for each cycle, numbered
    // from 0.
    EXPECT_NE(text.str().find("[ELEMENTS]\nCount=3\nE0=2@"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("E2="), std::string::npos);

    auto* r = new TWW_EdEv_PickCycle1A;
    r->AstroSeries = &*grid;
    r->View = &view;
    r->show();
    // Loaded after show, so that the defaults set on showing cannot replace the values from the
    // file.
    r->LoadSettings(file);
    ASSERT_EQ(r->Model.Cycles.size(), 3u);
    // Comparing the text form covers everything about a cycle that the file can hold.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r->Model.Cycles[static_cast<std::size_t>(i)].ToLine(),
                  w->Model.Cycles[static_cast<std::size_t>(i)].ToLine());
    EXPECT_EQ(r->ComboBoxViewTime->currentIndex(), 1);
    EXPECT_TRUE(r->CheckBox3->isChecked());
    EXPECT_FALSE(r->CheckBox2->isChecked());
    EXPECT_EQ(r->ComboBox1->currentIndex(), 1);
    EXPECT_EQ(r->ComboBox2->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(r->NumInp3->Value()), 2.5);
    // In bar mode the time-scale cycles read "Not use".
    EXPECT_EQ(r->CheckListBox1->ItemText(1), "Not use");
    delete r;
}

TEST_F(EasyCycleWindowTest, ADropOfTheAnalyzersCycleFitsAWaveOnlyOnItsOwnMetric)
{
    // The analyzer's drag as the spectrum family's reader hands it: a cycle of its "Metric: Price
    // Bars" list (view 1) and its line; other data carries no cycle.
    std::string line = "   20.0000000000  17  Cycle";
    // The reader is a program-wide hook; it is kept here and put back at the end so that other
    // tests find it unchanged.
    const auto saved = DraggedCycleReader();
    // Captures line by reference, so the later change to line alters what the next drop delivers.
    DraggedCycleReader() = [&](const QMimeData* Data) -> std::optional<DraggedCycle> {
        if (!Data || Data->text() != "cycle") return std::nullopt;
        return DraggedCycle{1, line};
    };
    QMimeData data;
    data.setText("cycle");
    // The window is still in time mode, while the dragged cycle is measured in price bars, so both
    // hover and drop are refused.
    EXPECT_FALSE(w->FormDragOver(&data));
    EXPECT_FALSE(w->FlickerFreePaintBox1DragDrop(&data));
    EXPECT_TRUE(w->Model.Cycles.empty());
    w->ComboBoxViewTime->setCurrentIndex(1);
    EXPECT_TRUE(w->FormDragOver(&data));
    ASSERT_TRUE(w->FlickerFreePaintBox1DragDrop(&data));
    ASSERT_EQ(w->Model.Cycles.size(), 1u);
    EXPECT_EQ(w->Model.Cycles[0].Kind, CycleFitted);
    // The period is the number at the start of the line; the 17 after it is not used for it.
    EXPECT_DOUBLE_EQ(w->Model.Cycles[0].Period, 20);
    // The drop also switches the scale choice, which was "Real Scale" after showing.
    EXPECT_EQ(w->ComboBox2->currentText().toStdString(), "Relative Scale");
    // A line that does not begin with a number adds nothing.
    line = "Cycle of 20 bars";
    EXPECT_FALSE(w->FlickerFreePaintBox1DragDrop(&data));
    EXPECT_EQ(w->Model.Cycles.size(), 1u);
    QMimeData other;
    // The text looks like a period, but the reader does not recognise the data, and that alone
    // decides.
    other.setText("20");
    EXPECT_FALSE(w->FormDragOver(&other));
    DraggedCycleReader() = saved;
}

TEST_F(EasyCycleWindowTest, ToStrategyHandsTheCompositeOverUnlessTheTableIsFull)
{
    // The table belongs to the program and not to the fixture, so it is emptied both before and
    // after the test.
    FreeAllStrategyElements();
    AddWave(40, 100, 110);
    {
        platform::DialogScript script;
        // Answers the dialog while it is open: the name is already filled in, and OK accepts it.
        script.AnswerModal([](QWidget& W) {
            auto& d = dynamic_cast<TSS_S31&>(W);
            EXPECT_EQ(d.Edit1->text().toStdString(), "Duvo Duzod");
            d.BitBtn1Click();
            return d.ModalResult();
        });
        w->SpeedButton12Click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // In an empty table the composite goes into the first element.
    auto* e = dynamic_cast<TCurveElement*>(ProgramStrategyTable().Element(1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name, "Duvo Duzod");
    EXPECT_EQ(e->ScaleSlot, 3);
    // Bar 10 is where the wave from 100 to 110 has its top.
    EXPECT_NEAR(e->ValueAtBar(10), 110, 1e-3);
    // Elements are numbered from 1 up to and including StrategySlotCount; element 1 is already
    // taken, so this fills the table.
    for (int s = 2; s <= StrategySlotCount; ++s)
        ProgramStrategyTable().SetElement(s, std::make_unique<TStrategyElement>());
    // No answer is prepared, since a full table must not lead to a dialog.
    platform::DialogScript none;
    w->SpeedButton12Click();
    EXPECT_EQ(none.Remaining(), 0u);
    FreeAllStrategyElements();
}

TEST_F(EasyCycleWindowTest, TheMainChartGetsTheCompositeOfItsAxisAndItsScaleWidened)
{
    AddWave(40, 60, 200);
    TTime_Set& s = grid->TimeSet;
    // First the ranges of the prices alone, 105 to 135; the next call then widens them to the
    // wave's 60 to 200.
    s.CalcRangesInPeriod(true, T(1), T(200), 10000.0);
    w->ExtendChartScale(CycleTimeScale, T(1), T(200));
    EXPECT_NEAR(s.VisibleMin[3], 60, 0.1);
    EXPECT_NEAR(s.VisibleMax[3], 200, 0.1);
    view.ViewTMin = T(1);
    view.ViewTMax = T(200);
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::Canvas canvas(&image);
    // Green, because no other part of this white picture is expected to use it, so any green pixel
    // is the composite line.
    w->ApplyLineColor(0x00FF00);
    w->InfoShape->SetBrushColor(0x00FF00);
    w->DrawOnChart(canvas, TRect{0, 0, 399, 199}, TRect{0, 0, 399, 199}, true, false, 1);
    int green = 0;
    for (int y = 0; y < 200; ++y)
        green += image.pixel(200, y) == qRgb(0, 255, 0);
    EXPECT_GT(green, 0);
    // A bar axis sums only bar-scale cycles: none here.
    image.fill(Qt::white);
    w->DrawOnChart(canvas, TRect{0, 0, 399, 199}, TRect{0, 0, 399, 199}, true, true, 1);
    green = 0;
    for (int y = 0; y < 200; ++y)
        green += image.pixel(200, y) == qRgb(0, 255, 0);
    EXPECT_EQ(green, 0);
}

} // namespace
