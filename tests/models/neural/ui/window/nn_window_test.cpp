// The "Neural Net" window: the panel's view settings in "Ini\nn_controls.ini", the refusal to close
// while training, a new price history closing it, and the notice on the chart before any result.
#include "app/lbc/predictor_profile.hpp"
#include "app/ui/registry/main_window_services.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/programpaths/program_paths.hpp"
#include "core/settings/bar_count.hpp"
#include "core/settings/settings_file.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/time/julian_time.hpp"
#include "core/ui/controls/long_edit_mask.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "models/neural/backtest/backtest_info.hpp"
#include "models/neural/net/nn_settings.hpp"
#include "models/neural/outputs/output_definition.hpp"
#include "models/neural/ui/panel/nn_panel_window.hpp"
#include "models/neural/ui/resultspanel/results_panel.hpp"
#include "models/neural/ui/training/distr_learn_window.hpp"
#include "models/neural/ui/training/learning_rate_dialog.hpp"
#include "models/neural/ui/window/nn_window.hpp"
#include "platform/canvas/canvas.hpp"
#include "platform/pending_events.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"
#include "window_world.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

using namespace qv;

namespace {

// A window over 60 daily bars with its panel initialised (no main window).
struct WindowWorld
{
    // The members exist before this body runs, so the bars and the view range are filled in place.
    // Axis entry i later stands for bar i + 1, as bars count from 1 and axis entries from 0.
    WindowWorld() { nnwindowtest::FillDailyBars(series, view); }
    TFindDynamic series;
    // The profile is given the address of this object's own series. The series is therefore
    // declared first: it is constructed earlier and destroyed later than the profile that refers
    // to it.
    TPredictorProfile profile{&series};
    TViewedInterval view;
};

// The program's results panel that a test's window made without a chart area goes with the test.
struct ResultsPanelOfTheTest
{
    // Runs at the end of the test. The panel is deleted just when there was none at construction;
    // one that already stood before the test is left alone. If none was made at all, the delete
    // gets a null pointer and does nothing.
    ~ResultsPanelOfTheTest()
    {
        if (!had) delete NeuralNetResultsPanel();
    }
    // Read once, when the guard is constructed, so the guard has to be declared before the code
    // that may create the panel.
    bool had = NeuralNetResultsPanel() != nullptr;
};

} // namespace

TEST(NeuralNetWindow, TheViewSettingsFile)
{
    // Declared before both windows, so it is still in force while they are destroyed.
    testsupport::OwnProgramFolder home;
    WindowWorld s;
    {
        // The first window lives in a block of its own. It is gone before the second one is made,
        // so the values found there must have come through the settings file and not from a live
        // window.
        TWWQV_NN w;
        w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
        EXPECT_EQ(w.windowTitle(), "1  Neural Net");
        TTQV_NN_Window& p = *w.QV_NN_Window1;
        // Both model boxes are switched off on purpose. The file records that state, and the
        // second window has to turn it into a usable one: it comes up with the NN box ticked.
        p.CheckBox_Show_NN->setChecked(false);
        p.CheckBox_Show_BB->setChecked(false);
        p.SpinEdit3->setValue(7);
        p.SpinEdit1->setValue(5000);
        p.ComboBox2->setCurrentIndex(1);
        p.LongEditMask1->SetValue(33);
        // Writes the panel's current state to the settings file; the control changes above have to
        // come before it.
        p.SpeedButton31Click();
        const TSpecIniFile ini(ProgramPath(ProgramFolder() + NNControlsFile));
        // The default text "<absent>" tells a key that was not written from one that was written
        // with an empty value, which an empty default could not do.
        for (const char* key :
             {"CheckBox_Show_NN", "CheckBox_Show_BB", "CheckBox_PrCh", "CheckBox_PrEvent1", "CheckBox_MP",
              "CheckBox_Show_BuySell", "SpinEdit3", "SpinEdit_PrL", "SpinEdit1", "ComboBox2", "LongEditMask1",
              "NumInp1", "CheckBox2", "CheckBox7Reconstruct", "ComboBox5Reconstruct", "SpinEdit10Reconstruct",
              "NumInp3Reconstruct"})
            EXPECT_NE(ini.ReadString("OPTIONS", key, "<absent>"), "<absent>") << key;
    }
    TWWQV_NN again;
    again.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    TTQV_NN_Window& p = *again.QV_NN_Window1;
    EXPECT_EQ(p.SpinEdit3->value(), 7);
    EXPECT_EQ(p.SpinEdit1->value(), 5000);
    EXPECT_EQ(p.ComboBox2->currentIndex(), 1);
    EXPECT_EQ(p.LongEditMask1->Value(), 33);
    EXPECT_TRUE(p.CheckBox_Show_NN->isChecked()) << "both model boxes off: the NN box";
    // The corrected box also has to reach the network's description. Otherwise the panel would
    // show a model that the training does not use.
    EXPECT_TRUE(p.Model.Net->Description.TrainNeuralNet);
    EXPECT_FALSE(p.Model.Net->Description.TrainLinearModel);
}

TEST(NeuralNetWindow, ClosingWhileTrainingIsRefusedAndANewHistoryCloses)
{
    WindowWorld s;
    // Made with new and not deleted here, because the window is to go away by closing itself.
    // After the last ProcessPendingEvents() the pointer must not be used.
    auto* w = new TWWQV_NN;
    w->Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    w->Tag = 1;
    w->show();
    // The flag is set by hand, so the refusal is tested without a real run. No loop is there to
    // clear it, and it stays true for the rest of the test.
    w->QV_NN_Window1->Model.TrainingRunning = true;
    {
        // The script answers the message box that close() opens, so the test does not wait for a
        // user. Remaining() at 0 proves that the expected message really appeared.
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk,
                             "You should stop Neural Net training!\r\nPress \"Stop\" button.");
        w->close();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(NeuralNetWindows().size(), 1u);
    // A new price history stops the training and closes the window.
    w->Perform(platform::WM_DATA_RELEASED, 0, 0);
    // Perform() has set both stop flags by the time it returns, but the window itself goes later,
    // through the event queue. That is why the model can still be read here, before the pending
    // events are processed.
    EXPECT_TRUE(w->QV_NN_Window1->Model.StopTraining);
    EXPECT_TRUE(w->QV_NN_Window1->Model.AbortTraining);
    platform::ProcessPendingEvents();
    // The window closed although TrainingRunning is still true: the refusal that stops a user's
    // close() does not hold back a new price history.
    EXPECT_TRUE(NeuralNetWindows().empty());
}

// Training runs under the window's busy guard: meanwhile the commands are disabled, another long
// action is refused and so is closing (with the message); an error thrown out of the run is shown,
// and the buttons, the running flag and the guard are back; a new history during the run closes the
// window once the run has ended.
TEST(NeuralNetWindow, TheBusyGuardOfTraining)
{
    // Declared first and so destroyed last, after the other locals of the test.
    const ResultsPanelOfTheTest panel;
    WindowWorld s;
    auto* w = new TWWQV_NN;
    w->Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    w->Tag = 1;
    w->show();
    TTQV_NN_Window& p = *w->QV_NN_Window1;
    TNNPanelModel& m = p.Model;
    TOutputDefinition d;
    d.FullName = "close";
    ASSERT_TRUE(m.AddOutput(d));
    w->ClearInputs();
    p.RefreshOutputs();
    // With 60 bars the LBC on bar 40 leaves bars 41 to 60 behind it.
    s.profile.SetLBC(s.series.TimeSet.Bar(40)->Time);
    // Set by hand in place of a calculation of the events. Without this flag the panel gives no
    // result, as the test of the zones shows with its disabled "Recalculate" button.
    m.EventsCalculated = true;
    // What the window shows halfway through the run (the chart's repaint after its recalculation).
    std::function<void()> during;
    // The hook is the way into the middle of a run, which otherwise does not return before it
    // ends. std::exchange empties "during" before the call, so the action runs once even if it
    // causes another repaint itself. Repaints outside a run leave it waiting.
    p.RepaintMainChartHook = [&] {
        if (m.TrainingRunning && during) std::exchange(during, nullptr)();
    };
    // The findings are stored here and checked after the run. They start as false, so the test
    // also fails if the hook was never reached.
    bool refused = false, mastersOff = false, stopShown = false;
    during = [&] {
        // The run already holds the guard, so this nested call must return false and must not
        // execute its action.
        refused = !p.RunBusy([] {});
        mastersOff = !p.SpeedButton3->isEnabled() && !p.SpeedButton10->isEnabled();
        stopShown = p.SpeedButton1->isHidden() && !p.SpeedButton2->isHidden();
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, StopTrainingFirstText);
        // Called from inside the run: the window must survive this, since RunTraining() is still
        // on the stack and works with it.
        w->close();
        EXPECT_EQ(script.Remaining(), 0u) << "closing during training is refused with the message";
    };
    w->RunTraining(3);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(mastersOff);
    EXPECT_TRUE(stopShown);
    EXPECT_TRUE(w->isVisible());
    // The three steps were completed despite the refused action and the refused close. This total
    // is carried on into the next runs.
    EXPECT_EQ(m.TotalSteps, 3);
    EXPECT_TRUE(p.SpeedButton3->isEnabled()) << "the commands are enabled again";

    // An error out of the run.
    during = [] { throw std::runtime_error("the disk is full"); };
    {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, "the disk is full");
        w->RunTraining(3);
        EXPECT_EQ(script.Remaining(), 0u);
    }
    // The clean-up after an error has to match that of a normal end. A flag or guard left set
    // would refuse each later command and also the closing of the window.
    EXPECT_FALSE(m.TrainingRunning);
    EXPECT_FALSE(platform::BusyGuard::IsBusy(w));
    EXPECT_FALSE(p.SpeedButton1->isHidden());
    EXPECT_TRUE(p.SpeedButton2->isHidden());
    EXPECT_TRUE(p.SpeedButton9->isEnabled());
    // Asks the guard itself and not just the buttons: a RunBusy() that returns true shows that the
    // window can be taken again.
    EXPECT_TRUE(p.RunBusy([] {})) << "the next action runs";

    // A new price history halfway through: the run stops, then the window closes.
    during = [&] {
        w->Perform(platform::WM_DATA_RELEASED, 0, 0);
        EXPECT_TRUE(w->isVisible()) << "not while the run holds the window";
    };
    w->RunTraining(5000); // the first recalculation after 1000 steps
    // The total counts over all runs: 3 steps of the first, 3 of the one that failed in its
    // repaint, and 1000 up to the first recalculation of this one make 1006. Of the 5000 steps
    // asked for, none follows the stop request.
    EXPECT_EQ(m.TotalSteps, 1006) << "the run stopped at once";
    platform::ProcessPendingEvents();
    EXPECT_TRUE(NeuralNetWindows().empty());
}

TEST(NeuralNetWindow, BeforeAnyResultTheChartTellsToWait)
{
    WindowWorld s;
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    TOutputDefinition d;
    d.FullName = "out";
    // The output is put straight into the model, with a target as long as the time axis.
    // RefreshOutputs() has to follow, so that the panel and the lines belonging to output 0 match
    // the new list.
    w.QV_NN_Window1->Model.Outputs.push_back(
        std::make_unique<TStockEventStruct>(s.series.TimeSet, d, w.QV_NN_Window1->Model.TimeAxis.Count()));
    w.QV_NN_Window1->RefreshOutputs();
    // Counts whatever differs from the white background, not a particular colour. The canvas has a
    // block of its own, so painting is finished before the pixels are read.
    auto redPixels = [&] {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            platform::Canvas canvas(&image);
            w.DrawOnChart(canvas, {0, 0, 400, 200}, {0, 0, 400, 200}, true, false, 1);
        }
        return testsupport::PixelsUnlike(image, image.rect(), qRgb(255, 255, 255), 10);
    };
    // Neither model line has an entry yet, so the notice is the thing that leaves marks on the
    // picture.
    EXPECT_GT(redPixels(), 20) << WaitTrainingText;
    // With a line beyond the LBC the line is drawn instead, in the output's colour.
    TNNPanelModel& m = w.QV_NN_Window1->Model;
    for (int i = 0; i < m.TimeAxis.Count(); ++i) {
        // 1e10 marks an entry without a value. Entries 0 to 49 are empty, and entry 50 starts the
        // line at 0.5 + 0.01 * 50 = 1.0, rising by 0.01 each. The linear model's line stays empty
        // throughout.
        m.NNLine[0].Add(i < 50 ? 1e10 : 0.5 + 0.01 * i);
        m.LinLine[0].Add(1e10);
    }
    // Green alone reads the same in both byte orders, so this value can be compared with qRgb(0,
    // 0xAA, 0) directly.
    m.Outputs[0]->NNLineColor = 0x00AA00;
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::Canvas canvas(&image);
        w.DrawOnChart(canvas, {0, 0, 400, 200}, {0, 0, 400, 200}, true, false, 1);
    }
    int green = 0, left = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            if (image.pixel(x, y) == qRgb(0, 0xAA, 0)) {
                ++green;
                // The line begins at entry 50, well to the right of x = 250. Green further left
                // would mean that an empty entry was drawn as if 1e10 were a value.
                if (x < 250) ++left;
            }
    EXPECT_GT(green, 50);
    EXPECT_EQ(left, 0) << "nothing where the line is empty";

    // On the bar axis the line lies over the same bars, the entries after the last bar one
    // position each.
    const TTime_Set& h = s.series.TimeSet;
    // The line starts at entry 50, so the history must have more than 50 bars for part of the line
    // to lie over real bars.
    ASSERT_GT(h.Count(), 50);
    s.view.ViewFirstBar = 1;
    // Entry Count() - 1 is the moment of the last bar; the entries after it take one position
    // each. With 60 bars and an axis of, say, 65 entries the view ends at 60 + 5 = 65, so the last
    // entry meets the right edge.
    s.view.ViewLastBar = static_cast<int>(h.TimeToPosition(m.TimeAxis.GetItem(h.Count() - 1))) +
                         (m.TimeAxis.Count() - h.Count());
    QImage bars(400, 200, QImage::Format_RGB32);
    bars.fill(Qt::white);
    {
        platform::Canvas canvas(&bars);
        // The fifth argument selects the bar axis. The calls with false place the entries by time
        // between ViewTMin and ViewTMax instead.
        w.DrawOnChart(canvas, {0, 0, 400, 200}, {0, 0, 400, 200}, true, true, 1);
    }
    int onBars = 0, rightmost = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            if (bars.pixel(x, y) == qRgb(0, 0xAA, 0)) {
                ++onBars;
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GT(onBars, 50);
    // The view was made to end at the last entry, so the line must come within 10 pixels of the
    // right edge. Entries after the last bar that were dropped or squeezed together would leave it
    // short.
    EXPECT_GE(rightmost, 390) << "the line runs to the last entry";
}

// The segments of a line: none across a gap of the history or wider than 550 pixels; "Highlight" keeps
// the colour on [LBC, LBC + H] and fades the rest into silver (all of it for a negative H).
TEST(NeuralNetWindow, SegmentsGapsAndHighlight)
{
    WindowWorld s;
    // A gap of 20 days after bar 30: the bars after it form a new segment.
    TTime_Set& h = s.series.TimeSet;
    // All bars from 31 on move by the same 20 days, so their own spacing is unchanged and just one
    // gap arises, between bars 30 and 31.
    for (int b = 31; b <= h.Count(); ++b)
        h.Bar(b)->Time += 20 * OneDayJC;
    // The ends of the series and of the view move with the bars. Otherwise the shifted bars would
    // lie beyond the right edge of the picture.
    s.series.TMax += 20 * OneDayJC;
    s.view.ViewTMax = s.series.TMax;
    // The segment numbers have to be worked out again from the changed times. This happens before
    // the window is connected, so its time axis is built with the gap already in place.
    h.CalcTimeBounds();
    ASSERT_NE(h.Bar(30)->SegmentNo, h.Bar(31)->SegmentNo);
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    TNNPanelModel& m = w.QV_NN_Window1->Model;
    TOutputDefinition d;
    m.Outputs.push_back(std::make_unique<TStockEventStruct>(h, d, m.TimeAxis.Count()));
    w.QV_NN_Window1->RefreshOutputs();
    for (int i = 0; i < m.TimeAxis.Count(); ++i) {
        // A constant value gives a flat line at half the height of the chart, so the checks need
        // to search just a few rows around y = 50.
        m.NNLine[0].Add(0.5);
        m.LinLine[0].Add(1e10);
    }
    // In these colour values red is the low byte: 0x0000FF appears in the picture as qRgb(255, 0,
    // 0).
    m.Outputs[0]->NNLineColor = 0x0000FF;
    s.profile.SetLBC(m.TimeAxis.GetItem(40));
    // The width decides how long a segment gets. With bars a day apart the view spans about 80
    // days, gap included: 800 pixels give some 10 per bar, 60000 some 750, which is over the limit
    // of 550.
    auto draw = [&](int Width) {
        QImage image(Width, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        w.DrawOnChart(canvas, {0, 0, Width, 100}, {0, 0, Width, 100}, true, false, 1);
        return image;
    };
    // Repeats the time scale of the chart: the share of the view's time span, times the width. It
    // holds here because the chart's rectangle begins at x = 0 and fills the image.
    auto px = [&](double T, int Width) {
        return static_cast<int>((T - s.view.ViewTMin) / (s.view.ViewTMax - s.view.ViewTMin) * Width);
    };
    const int y = 50; // the flat line stands in the middle
    QImage image = draw(800);
    // Entries 29 and 30 are bars 30 and 31, the two sides of the gap. The middle between them is
    // as far as possible from both line ends, so pen width and rounding do not matter.
    const int gap = (px(m.TimeAxis.GetItem(29), 800) + px(m.TimeAxis.GetItem(30), 800)) / 2;
    int inGap = 0;
    for (int dy = -3; dy <= 3; ++dy)
        inGap += image.pixel(gap, y + dy) != qRgb(255, 255, 255);
    EXPECT_EQ(inGap, 0) << "no segment across the gap";
    // The counterpart of the gap check: at entry 10 the line must be there, in its full colour.
    // Without it the empty gap would also pass if nothing were drawn at all.
    const int before = px(m.TimeAxis.GetItem(10), 800);
    bool drawn = false;
    for (int dy = -3; dy <= 3; ++dy)
        drawn |= image.pixel(before, y + dy) == qRgb(255, 0, 0);
    EXPECT_TRUE(drawn);
    // Wider than 550 pixels: no segment at all on a very wide chart.
    EXPECT_EQ(testsupport::PixelsUnlike(draw(60000).copy(0, 0, 60000, 100), QRect(0, 0, 60000, 100),
                                        qRgb(255, 255, 255), 0),
              0);

    const platform::TColor faded = HighlightBlend(0x0000FF, 0.24);
    // With a negative highlight no segment keeps the colour, not even the one at the LBC. The
    // search below therefore covers the whole width.
    w.QV_NN_Window1->SpinEdit6->setValue(-2);
    image = draw(800);
    bool anyRed = false, anyFaded = false;
    for (int x = 0; x < 800; ++x)
        for (int dy = -3; dy <= 3; ++dy) {
            const QRgb c = image.pixel(x, y + dy);
            anyRed |= c == qRgb(255, 0, 0);
            anyFaded |= c == qRgb(platform::RedOf(faded), platform::GreenOf(faded), platform::BlueOf(faded));
        }
    EXPECT_FALSE(anyRed) << "-2 fades every segment";
    EXPECT_TRUE(anyFaded);
    // The weight 0.24 belongs to the line's colour and 0.76 to silver (192, 192, 192). Red gives
    // 255 * 0.24 + 192 * 0.76 = 207.12, so 207; green and blue give 192 * 0.76 = 145.92, so 146.
    EXPECT_EQ(HighlightBlend(0x0000FF, 0.24), platform::RGBColor(207, 146, 146));
}

// "Show Target (Price Events)" draws the output's target in its colour; "Separate Panel" puts the
// model's legend mark left of the rectangle's top-left corner.
TEST(NeuralNetWindow, TheTargetAndTheLegendMarkOnTheChart)
{
    WindowWorld s;
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    TNNPanelModel& m = w.QV_NN_Window1->Model;
    TOutputDefinition d;
    d.OutKind = 2; // a price index: a line target
    m.Outputs.push_back(std::make_unique<TStockEventStruct>(s.series.TimeSet, d, m.TimeAxis.Count()));
    w.QV_NN_Window1->RefreshOutputs();
    for (int i = 0; i < m.TimeAxis.Count(); ++i) {
        m.NNLine[0].Add(0.5);
        m.LinLine[0].Add(1e10);
    }
    m.Outputs[0]->NNLineColor = 0x0000FF;
    m.Outputs[0]->TargetLineColor = static_cast<std::int32_t>(platform::clTeal);
    m.WindowColour = static_cast<std::int32_t>(platform::clFuchsia);
    auto draw = [&] {
        QImage image(420, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        // The rectangle starts at x = 20 and leaves a strip on its left, because the legend mark
        // is drawn outside the chart. With a left edge at 0 the mark would fall off the image.
        w.DrawOnChart(canvas, {20, 0, 420, 100}, {20, 0, 420, 100}, true, false, 1);
        return image;
    };
    // Counts exact matches only, so pixels blended at the edge of a line are left out.
    auto count = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    const QRgb teal = qRgb(0, 128, 128), fuchsia = qRgb(255, 0, 255);
    // Both buttons are off for the first picture. It shows that neither colour comes from anything
    // else, so the later finds are due to the buttons.
    w.ServePanel->SeparateButton->setChecked(false);
    w.ServePanel->TargetButton->setChecked(false);
    QImage plain = draw();
    EXPECT_EQ(count(plain, teal), 0);
    EXPECT_EQ(count(plain, fuchsia), 0);
    w.ServePanel->TargetButton->setChecked(true);
    w.ServePanel->SeparateButton->setChecked(true);
    QImage marked = draw();
    EXPECT_GT(count(marked, teal), 20) << "the target";
    // The point (14, 5) lies 6 pixels left of the rectangle's edge at 20 and 5 below its top,
    // inside the strip kept free for the mark.
    EXPECT_EQ(marked.pixel(14, 5), fuchsia) << "the legend mark";

    // A scale rectangle of its own gets the one value scale of the draw.
    w.ServePanel->SeparateButton->setChecked(false);
    w.ServePanel->TargetButton->setChecked(false);
    // Add() appends, so the flat line is cleared first; otherwise the line would have two entries
    // for each moment. The new values swing between 0.2 and 0.8 and give the scale a real range.
    m.NNLine[0].Clear();
    for (int i = 0; i < m.TimeAxis.Count(); ++i)
        m.NNLine[0].Add(i % 2 == 0 ? 0.2 : 0.8);
    // The chart keeps its place from x = 60 on, and just the scale's rectangle changes. The count
    // stops at x = 54, a few pixels before the chart, so that the width of the line's pen is not
    // taken for a scale.
    const auto scaleInk = [&](const TRect& Scale) {
        QImage image(420, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            platform::Canvas canvas(&image);
            w.DrawOnChart(canvas, {60, 0, 420, 100}, Scale, true, false, 1);
        }
        return testsupport::PixelsUnlike(image, QRect(0, 0, 55, 100), qRgb(255, 255, 255),
                                         0); // the pen is 2 wide
    };
    EXPECT_EQ(scaleInk({60, 0, 420, 100}), 0) << "no scale on the chart's own rectangle";
    EXPECT_GT(scaleInk({0, 0, 60, 100}), 10);
}

// "Next Bar Arrow" marks the segment from the LBC, never with "Highlight" 0; the line's signals.
TEST(NeuralNetWindow, TheNextBarArrowNeedsAHighlightAndTheSignalMarks)
{
    WindowWorld s;
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    TNNPanelModel& m = w.QV_NN_Window1->Model;
    TOutputDefinition d;
    m.Outputs.push_back(std::make_unique<TStockEventStruct>(s.series.TimeSet, d, m.TimeAxis.Count()));
    w.QV_NN_Window1->RefreshOutputs();
    for (int i = 0; i < m.TimeAxis.Count(); ++i) {
        // Even entries are low and odd ones high, so every segment has a slope, and it is known
        // where the peaks are.
        m.NNLine[0].Add(i % 2 == 0 ? 0.2 : 0.8);
        m.LinLine[0].Add(1e10);
    }
    s.profile.SetLBC(m.TimeAxis.GetItem(20));
    auto draw = [&](int H, bool Arrow) {
        w.QV_NN_Window1->SpinEdit6->setValue(H);
        w.QV_NN_Window1->CheckBox9->setChecked(Arrow);
        QImage image(800, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        w.DrawOnChart(canvas, {0, 0, 800, 100}, {0, 0, 800, 100}, true, false, 1);
        return image;
    };
    // The two pictures differ in nothing but the arrow's box, so any difference between them is
    // the arrow. With a highlight of 0 in the next check the same pair must be identical.
    EXPECT_NE(draw(5, true), draw(5, false)) << "the arrow's head";
    EXPECT_EQ(draw(0, true), draw(0, false));

    // "Buy/Sell Signals": the line's marks at their segments' starts.
    const QImage without = draw(0, false);
    w.QV_NN_Window1->CheckBox_Show_BuySell->setChecked(true);
    // One code per axis moment, 0 for no signal. The list gets its full length first, since the
    // entry set next must exist.
    m.NNSignals[0].assign(static_cast<std::size_t>(m.TimeAxis.Count()), 0);
    m.NNSignals[0][31] = -1; // a buy at a high point: its arrow hangs below it inside the chart
    const QImage with = draw(0, false);
    EXPECT_NE(with, without);
    // The signal itself is unchanged, so the difference from the picture before can only come from
    // this box.
    w.QV_NN_Window1->CheckBox8->setChecked(true);
    EXPECT_NE(draw(0, false), with) << "the mark with its date";
}

// "Predictable Zones (PZ)": "Recalculate" finds output 0's zones only with the box ticked, and a
// separate panel shows them as a grey band along its bottom 10 pixels, under the entries that have a
// zone value.
TEST(NeuralNetWindow, ThePredictableZonesBoxAndItsBand)
{
    WindowWorld s;
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    TTQV_NN_Window& p = *w.QV_NN_Window1;
    TNNPanelModel& m = p.Model;
    TOutputDefinition d;
    d.FullName = "close";
    ASSERT_TRUE(m.AddOutput(d));
    w.ClearInputs();
    p.RefreshOutputs();
    s.profile.SetLBC(s.series.TimeSet.Bar(20)->Time);
    // The timer's handler is called directly, so the test does not have to wait for a tick. It is
    // what brings the state of "Recalculate" up to date.
    p.Timer1Timer();
    EXPECT_FALSE(p.BitBtn3->isEnabled()) << "no result without calculated events";
    m.EventsCalculated = true;
    // The second call is needed: the flag alone does not enable the button, and click() on a
    // disabled Qt button does nothing.
    p.Timer1Timer();
    p.CheckBox3->setChecked(false);
    p.BitBtn3->click();
    EXPECT_EQ(m.NNLine[0].Count(), m.TimeAxis.Count()) << "\"Recalculate\" calculates the result";
    // The same click did fill the model's line, so the empty zone line is due to the unticked box
    // and not to a calculation that failed to run.
    EXPECT_EQ(m.PZLine[0].Count(), 0);
    p.CheckBox3->setChecked(true);
    p.SpinEdit4->setValue(10);
    p.SpinEdit5->setValue(3);
    p.NumInp2->setValue(0.5);
    // Checks which control feeds which setting, before the calculation uses them.
    const TNNPanelSettings settings = p.ReadSettings();
    EXPECT_TRUE(settings.PredictableZones);
    EXPECT_EQ(settings.PZWindow, 10);
    EXPECT_EQ(settings.PZResolution, 3);
    EXPECT_DOUBLE_EQ(settings.PZFilter, 0.5);
    p.BitBtn3->click();
    ASSERT_GT(m.PZLine[0].Count(), 0) << "the zones of output 0";
    // The bound is the smaller of the LBC index and the line's length, so no entry beyond the line
    // is read. Entries before the LBC must be empty.
    for (int i = 0; i < std::min(m.LBCIndex(), m.PZLine[0].Count()); ++i)
        EXPECT_EQ(m.PZLine[0].GetItem(i), 1e10) << "before the LBC, entry " << i;

    // The band: zone values on entries 30 .. 39 only.
    m.PZLine[0].Clear();
    for (int i = 0; i < m.TimeAxis.Count(); ++i)
        m.PZLine[0].Add(i >= 30 && i < 40 ? 0.6 : 1e10);
    auto draw = [&](bool Separate, bool Zones) {
        w.ServePanel->SeparateButton->setChecked(Separate);
        p.CheckBox3->setChecked(Zones);
        QImage image(700, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::Canvas canvas(&image);
        w.DrawOnChart(canvas, {20, 0, 700, 100}, {20, 0, 700, 100}, true, false, 1);
        return image;
    };
    const QRgb grey = qRgb(128, 128, 128);
    // QRect's right() and bottom() are the last pixels inside the rectangle, hence the <= in both
    // loops.
    auto greyIn = [&](const QImage& image, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += image.pixel(x, y) == grey;
        return n;
    };
    // The chart's rectangle begins at x = 20 and is 700 - 20 = 680 wide, so an entry's x is 20
    // plus its rounded share of 680.
    auto px = [&](int i) {
        return 20 + static_cast<int>(std::lround((m.TimeAxis.GetItem(i) - s.view.ViewTMin) /
                                                 (s.view.ViewTMax - s.view.ViewTMin) * 680));
    };
    const QImage band = draw(true, true);
    // Each entry's part of the band reaches to the next entry, so zones on 30 to 39 end at the
    // position of entry 40. The checks leave a pixel or two out at both ends for rounding.
    const int x1 = px(30), x2 = px(40);
    EXPECT_EQ(greyIn(band, QRect(x1 + 1, 90, x2 - x1 - 2, 10)), (x2 - x1 - 2) * 10)
        << "the band under 30 .. 39";
    EXPECT_EQ(greyIn(band, QRect(0, 0, 700, 90)), 0) << "only the bottom 10 pixels";
    EXPECT_EQ(greyIn(band, QRect(0, 90, x1 - 1, 10)), 0);
    EXPECT_EQ(greyIn(band, QRect(x2 + 1, 90, 700 - x2 - 1, 10)), 0);
    EXPECT_EQ(greyIn(draw(true, false), QRect(0, 90, 700, 10)), 0) << "the box unticked";
    EXPECT_EQ(greyIn(draw(false, true), QRect(0, 90, 700, 10)), 0) << "on the main chart itself";
}

TEST(NeuralNetWindow, TheHeaderButtonRenamesTheWindow)
{
    WindowWorld s;
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    // The answer has to be registered before the click: the dialog is modal, and click() does not
    // return until it is closed.
    platform::DialogScript script;
    script.AnswerModal([](QWidget& window) {
        // A cast to a reference throws when the window is of another class, so a wrong dialog
        // cannot pass unnoticed.
        auto& input = dynamic_cast<QInputDialog&>(window);
        EXPECT_EQ(input.windowTitle(), "Neural Network");
        EXPECT_EQ(input.labelText(), "Type Header");
        EXPECT_EQ(input.textValue(), "1  Neural Net");
        // 60 characters are typed to reach the limit: the title keeps the first 50.
        input.setTextValue(QString(60, QLatin1Char('h')));
        return int(platform::mrOk);
    });
    w.BitBtn1->click();
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(w.windowTitle(), QString(50, QLatin1Char('h')));
}

TEST(NeuralNetWindow, TheResultsPanelButtonShowsThePanelOverTheChartAndOneWindowHoldsIt)
{
    testsupport::OwnProgramFolder home;
    // The guard is made before the assignment, so it can put the earlier bar count back when the
    // test ends.
    testsupport::SettingGuard<std::int32_t> bars(GlobalBarCount);
    GlobalBarCount = 60;
    WindowWorld s;
    // Declared before the two windows and so destroyed after them. The chart box is its child and
    // is deleted with it, which is why it needs no delete; the same goes for the panel once it has
    // this parent.
    QWidget chartArea;
    chartArea.resize(400, 300);
    auto* chartBox = new QWidget(&chartArea);
    chartBox->setGeometry(30, 20, 300, 250);
    chartArea.show();
    TWWQV_NN w1;
    TWWQV_NN w2;
    w1.Connect(&s.series, &s.profile, &s.view, chartBox, nullptr);
    w2.Connect(&s.series, &s.profile, &s.view, chartBox, nullptr);
    w2.SetTitle("Second");
    TTQV_NN_Window& p1 = *w1.QV_NN_Window1;
    TTQV_NN_Window& p2 = *w2.QV_NN_Window1;

    p1.SpeedButton9->click();
    TQV_NN_InfoWindow* panel = NeuralNetResultsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &chartArea) << "over the main chart";
    EXPECT_EQ(panel->geometry(), chartBox->geometry()) << "covering the chart box only";
    // Only the chart box is moved, and no call is made to the panel: it has to notice the change
    // by itself.
    chartBox->setGeometry(10, 10, 200, 100);
    EXPECT_EQ(panel->geometry(), chartBox->geometry()) << "following it";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(w1.OwnsResultsPanel());
    EXPECT_EQ(panel->Panel1->text(), " Results Panel: " + w1.windowTitle());
    EXPECT_TRUE(panel->SpeedButton9->isChecked()) << "the twin";

    // The main window's "Shift right" reaches the owner's range through the slot.
    p1.Model.ViewFirst = 10;
    p1.Model.ViewLast = 40;
    // The command goes in at the shared panel but must act on the model of the window that holds
    // it. Both ends of the range move by 2, so its width of 30 is kept.
    panel->RunViewSlot(static_cast<int>(MainViewCommand::ShiftRight));
    EXPECT_EQ(p1.Model.ViewFirst, 12);
    EXPECT_EQ(p1.Model.ViewLast, 42);

    // The second window takes it: 1386 releases the first one's button.
    p2.SpeedButton9->click();
    // The panel has one owner at a time. The loser's button must come up too; otherwise it would
    // claim a panel that now shows the other window's results.
    EXPECT_FALSE(p1.SpeedButton9->isChecked());
    EXPECT_TRUE(p2.SpeedButton9->isChecked());
    EXPECT_TRUE(w2.OwnsResultsPanel());
    EXPECT_FALSE(w1.OwnsResultsPanel());
    EXPECT_EQ(panel->Panel1->text(), " Results Panel: Second");
    EXPECT_TRUE(panel->isVisible());

    // The panel's own toggle hides it through the owner's button; "Disable ..." does the same.
    panel->SpeedButton9->click();
    // The panel does not hide itself alone: the owner's button has to follow, so that the next
    // click on it shows the panel again and does not just release the button.
    EXPECT_FALSE(p2.SpeedButton9->isChecked());
    EXPECT_FALSE(panel->isVisible());
    p2.SpeedButton9->click();
    EXPECT_TRUE(panel->isVisible());
    w2.HideInfoPanel1->trigger();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(p2.SpeedButton9->isChecked());
}

// A panel first made by a window without a chart moves over the chart of the next window that shows it.
TEST(NeuralNetWindow, TheResultsPanelMadeWithoutAChartMovesOverTheNextWindowsChart)
{
    testsupport::OwnProgramFolder home;
    testsupport::SettingGuard<std::int32_t> bars(GlobalBarCount);
    GlobalBarCount = 60;
    WindowWorld s;
    {
        // This window is gone at the end of the block, but the panel it made outlives it. The next
        // window therefore finds an existing panel and must give it a new parent instead of making
        // another.
        TWWQV_NN lone;
        lone.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
        lone.QV_NN_Window1->SpeedButton9->click();
        ASSERT_NE(NeuralNetResultsPanel(), nullptr);
    }
    // Declared before the second window and so destroyed after it. The panel becomes its child and
    // is deleted along with it.
    QWidget chartArea;
    chartArea.resize(400, 300);
    auto* chartBox = new QWidget(&chartArea);
    chartBox->setGeometry(30, 20, 300, 250);
    chartArea.show();
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, chartBox, nullptr);
    w.QV_NN_Window1->SpeedButton9->click();
    TQV_NN_InfoWindow* panel = NeuralNetResultsPanel();
    ASSERT_NE(panel, nullptr);
    // Visibility alone would not be enough: a panel left without a parent could be visible as a
    // window of its own, beside the chart.
    EXPECT_EQ(panel->parentWidget(), &chartArea);
    EXPECT_EQ(panel->geometry(), chartBox->geometry());
    EXPECT_TRUE(panel->isVisible());
}

TEST(NeuralNetWindow, TheColourTransparencyNaiveTestAndWindowModeMessages)
{
    testsupport::OwnProgramFolder home;
    testsupport::SettingGuard<bool> use(QV_AlphaBlendValue_Use);
    testsupport::SettingGuard<std::uint8_t> alpha(QV_AlphaBlendValue);
    WindowWorld s;
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    w.show();
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    // The colour travels in the message's last parameter and has to arrive in three places: the
    // window, its model and the small service panel.
    w.Perform(platform::WM_NN_WINDOW_COLOUR, 0, static_cast<platform::LParam>(platform::clTeal));
    EXPECT_EQ(w.LineColor, platform::clTeal);
    EXPECT_EQ(w.QV_NN_Window1->Model.WindowColour, static_cast<std::int32_t>(platform::clTeal));
    EXPECT_EQ(w.ServePanel->Color, platform::clTeal);

    QV_AlphaBlendValue_Use = true;
    // The setting runs from 0 to 255, so 102 / 255 gives an opacity of 0.4.
    QV_AlphaBlendValue = 102;
    w.Perform(platform::WM_TRANSPARENCY_SETTINGS, 0, 0);
    EXPECT_NEAR(w.windowOpacity(), 0.4, 0.01);
    // The value stays at 102. The switch alone must bring back full opacity.
    QV_AlphaBlendValue_Use = false;
    w.Perform(platform::WM_TRANSPARENCY_SETTINGS, 0, 0);
    EXPECT_NEAR(w.windowOpacity(), 1.0, 0.01);

    int tests = 0;
    TBack_Testing_Info scenario;
    // The hook is static and shared by all windows of this class. It is put back right after the
    // message, because the lambda refers to locals of this test and must not be called once they
    // are gone.
    const auto hook = TWWQV_NN::NaiveTestHook;
    TWWQV_NN::NaiveTestHook = [&](TWWQV_NN& window, TBack_Testing_Info& s) {
        // Adds 1 only if both the window and the scenario are the very objects of this test, so a
        // copy of either would leave the count at 0.
        tests += &window == &w && &s == &scenario;
    };
    // The scenario's address is passed as an integer, so the object must be alive while the
    // message is handled. Perform() handles it before it returns.
    w.Perform(platform::WM_NN_NAIVE_TEST, 0, reinterpret_cast<platform::LParam>(&scenario));
    TWWQV_NN::NaiveTestHook = hook;
    EXPECT_EQ(tests, 1);

    // The first parameter is 1 when the main window is minimized and 0 when it is restored. The
    // window gives up its place on top meanwhile and takes it back afterwards.
    w.Perform(platform::WM_MAIN_WINDOW_MINIMIZED, 1, 0);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isMinimized());
    w.Perform(platform::WM_MAIN_WINDOW_MINIMIZED, 0, 0);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(w.isMinimized());
    TWWQV_NN hidden;
    hidden.Perform(platform::WM_MAIN_WINDOW_MINIMIZED, 1, 0);
    // Changing the flags of a Qt window hides it, so a visible one has to be shown again
    // afterwards. For a window that was not shown before, that step must be left out.
    EXPECT_FALSE(hidden.isVisible()) << "a window not shown yet stays hidden";
    EXPECT_FALSE(hidden.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(NeuralNetWindow, RepaintAndLBCMessagesReachTheResultsPanelOfItsOwner)
{
    testsupport::OwnProgramFolder home;
    testsupport::SettingGuard<std::int32_t> bars(GlobalBarCount);
    GlobalBarCount = 60;
    WindowWorld s;
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    w.QV_NN_Window1->SpeedButton9->click();
    TQV_NN_InfoWindow* panel = NeuralNetResultsPanel();
    ASSERT_TRUE(w.OwnsResultsPanel());
    // Both cursor lines are given real positions first, so the reset by the repaint message can be
    // seen.
    panel->MoveCursorLine(0, 30);
    panel->MoveCursorLine(1, 40);
    w.Perform(platform::WM_REPAINT_CHARTS, 1001, 0);
    EXPECT_EQ(panel->CursorLineX[0], TQV_NN_InfoWindow::NoTrackingLine);
    EXPECT_EQ(panel->CursorLineX[1], TQV_NN_InfoWindow::NoTrackingLine);

    // Moving the LBC in the profile is followed by the message that tells the window about it. The
    // panel's caption is then compared with the model's own count of bars after the LBC.
    s.profile.SetLBC(s.series.TimeSet.Bar(50)->Time);
    w.Perform(platform::WM_MODEL_WINDOWS, 1001, 0);
    EXPECT_EQ(panel->Panel2->text().toStdString(),
              std::to_string(w.QV_NN_Window1->Model.BarsAfterLBC()) + " test points");
    w.QV_NN_Window1->SpeedButton9->click();
    EXPECT_FALSE(panel->isVisible());
}

TEST(NeuralNetWindow, TheLearningRateAndTrainingRegimeButtons)
{
    testsupport::OwnProgramFolder home;
    // The learning rate belongs to the program-wide settings, and the dialog really changes it.
    // The guard restores it for the other tests.
    testsupport::SettingGuard<double> rate(NeuralSettings().LearningRate);
    testsupport::SettingGuard<std::int32_t> bars(GlobalBarCount);
    // Different from the 60 bars of the series on purpose: a 70 in the dialog can only have come
    // from the program's setting.
    GlobalBarCount = 70;
    WindowWorld s;
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    TTQV_NN_Window& p = *w.QV_NN_Window1;
    {
        platform::DialogScript script;
        script.AnswerModal([](QWidget& window) {
            auto& l = dynamic_cast<TWWQV_NN_Opt_LR&>(window);
            l.SpeedButton1->click(); // "Fast"
            l.BitBtn1->click();
            return l.ModalResult();
        });
        p.SpeedButton24->click();
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_NEAR(NeuralSettings().LearningRate, 0.2, 1e-12);

    // Starts from a kind that neither pass chooses and from an empty list of codes, so what is
    // found afterwards was set by the dialog.
    p.Model.Regime.Kind = 1;
    p.Model.Regime.Importance.clear();
    // Each pass opens the dialog once and needs a script of its own. Ending with 0 shows that a
    // regime can also be changed back from a higher kind.
    for (const int kind : {4, 0}) {
        platform::DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& r = dynamic_cast<TMM_NN_DistrLearn&>(window);
            EXPECT_EQ(r.TimeAxis, &p.Model.TimeAxis);
            EXPECT_EQ(r.LastBar, 70) << "the program's bars";
            r.ComboBox1->setCurrentIndex(kind);
            r.BitBtn1->click();
            return r.ModalResult();
        });
        p.BitBtn2->click();
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_EQ(p.Model.Regime.Kind, kind);
    }
    EXPECT_EQ(static_cast<int>(p.Model.Regime.Importance.size()), p.Model.TimeAxis.Count())
        << "one code per axis moment";
    ASSERT_TRUE(p.DistrLearn);
    // The dialog is kept by the panel after its first use. The pointer is remembered, so that a
    // dialog made anew for the next call would be noticed.
    const TMM_NN_DistrLearn* kept = p.DistrLearn;
    platform::DialogScript script;
    script.AnswerModal([](QWidget&) { return int(platform::mrCancel); });
    // Cancelling must be reported as false, so the caller can tell it from an accepted choice.
    EXPECT_FALSE(p.TrainingRegimeClick());
    EXPECT_EQ(p.DistrLearn.data(), kept) << "made once";
}

// "Stop Options": each stop rule shows its own controls, "Manually Only" none; the correlation
// rule's lines are one "NN " and one "LIN " per output, all ticked, and an unticked line stays out of
// the run's rule. The step counter shows a run's progress.
TEST(NeuralNetWindow, TheStopRuleShowsItsControls)
{
    WindowWorld s;
    TWWQV_NN w;
    w.Connect(&s.series, &s.profile, &s.view, nullptr, nullptr);
    TTQV_NN_Window& p = *w.QV_NN_Window1;
    const std::vector<QWidget*> steps = {p.LongEditMask1, p.Label16, p.Label17, p.BitBtn6};
    const std::vector<QWidget*> correlation = {p.Label7,    p.NumInp1, p.SpeedButton20, p.CheckListBox2,
                                               p.ComboBox2, p.Label6,  p.ComboBox6};
    // Asks isHidden() and not isVisible(): the window is never shown in this test, so isVisible()
    // would be false for all its controls. isHidden() tells what was set on the control itself.
    const auto shown = [](const std::vector<QWidget*>& Widgets, bool Shown) {
        for (const QWidget* c : Widgets)
            EXPECT_EQ(!c->isHidden(), Shown) << c->objectName().toStdString();
    };
    // The initial choice is index 2, "Manually Only", with no controls of its own. Index 0 is the
    // rule by steps, index 1 the one by correlation.
    EXPECT_EQ(p.ComboBoxStop->currentIndex(), 2);
    shown(steps, false);
    shown(correlation, false);
    p.ComboBoxStop->setCurrentIndex(0);
    shown(steps, true);
    shown(correlation, false);
    p.ComboBoxStop->setCurrentIndex(1);
    shown(steps, false);
    shown(correlation, true);
    p.ComboBoxStop->setCurrentIndex(2);
    shown(steps, false);
    shown(correlation, false);

    TOutputDefinition d;
    d.FullName = "out";
    p.Model.Outputs.push_back(
        std::make_unique<TStockEventStruct>(s.series.TimeSet, d, p.Model.TimeAxis.Count()));
    p.RefreshOutputs();
    // One output gives two lines, the neural model's first. The count is asserted because item()
    // returns null for a row that does not exist.
    ASSERT_EQ(p.CheckListBox2->count(), 2);
    EXPECT_EQ(p.CheckListBox2->item(0)->text(), "NN out");
    EXPECT_EQ(p.CheckListBox2->item(1)->text(), "LIN out");
    EXPECT_EQ(p.CheckListBox2->item(1)->checkState(), Qt::Checked);
    p.CheckListBox2->item(1)->setCheckState(Qt::Unchecked);
    // The flags follow the order of the list: "NN out" is ticked and gives true, "LIN out" was
    // unticked and gives false.
    EXPECT_EQ(p.ReadTrainingRun(true).StopCurves, (std::vector<bool>{true, false}));
    // The step counter while a run of fixed length goes on, and without a length.
    p.ShowTrainingSteps(1234, 50, 200);
    // The first number is the total over all runs; the percentage is the progress of this one: 50
    // of 200 steps are 25%.
    EXPECT_EQ(p.Panel11->text(), "1234 (25%)");
    p.ShowTrainingSteps(1240, 60, 0);
    // A length of 0 means a run without an end, for which there is no percentage, so the total
    // stands alone.
    EXPECT_EQ(p.Panel11->text(), "1240");
    // "Ok" takes K steps of 1..100000; a bad number is refused with the box's message and the value
    // stays.
    p.LongEditMask1->SetValue(20);
    // setText() only imitates typing. The value becomes 500 when "Ok" is pressed, and the 20 set
    // before makes that change visible.
    p.LongEditMask1->setText(QStringLiteral("500"));
    p.BitBtn6->click();
    EXPECT_EQ(p.LongEditMask1->Value(), 500);
    // Three kinds of bad input: no number at all, one below the range and one above it. Each has
    // to leave the last accepted value, 500, in place.
    for (const auto& [bad, message] : {std::pair{"abc", "'abc' is no valid numeric input."},
                                       std::pair{"0", "Value must be between 1 and 100000"},
                                       std::pair{"100001", "Value must be between 1 and 100000"}}) {
        platform::DialogScript script;
        script.AnswerMessage(platform::mrOk, message);
        p.LongEditMask1->setText(QString::fromLatin1(bad));
        p.BitBtn6->click();
        EXPECT_EQ(script.Remaining(), 0u) << bad;
        EXPECT_EQ(p.LongEditMask1->Value(), 500) << bad;
    }
    // The upper limit itself is still allowed, while 100001 was refused.
    p.LongEditMask1->setText(QStringLiteral("100000"));
    p.BitBtn6->click();
    EXPECT_EQ(p.LongEditMask1->Value(), 100000);
}
