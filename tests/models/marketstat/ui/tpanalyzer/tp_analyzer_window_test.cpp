/*
 * Drives the turning point analyzer window and its two statistic windows directly, without the
 * main program, over a synthetic price history. The fixture builds the history, a view of its last
 * bars and the window, which borrows both; tests then set controls, call handlers and compare the
 * model, the texts and pictures rendered in memory. Rendering is also a step of the logic: it sets
 * the geometry that the mouse handlers read, so tests paint before they drag. The standard ratio
 * table is shared by the whole process and has to be put back after each fixture test.
 */
#include "app/ui/predictor/serve_panel.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "models/marketstat/ui/tpanalyzer/ratio_statistic_window.hpp"
#include "models/marketstat/ui/tpanalyzer/tp_analyzer_window.hpp"
#include "models/marketstat/ui/tpanalyzer/zigzag_statistic_window.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/long_work.hpp"
#include "prices/series/series_fixture.hpp"
#include "prices/series/time_set.hpp"
#include "support/paint_test_support.hpp"
#include "support/program_folders.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace qv;

// Builds a zigzag of Count straight legs, one bar per day, starting at 100. Tops lie from 120 up
// to 124.95 and bottoms from 100 down to 97.525, so each leg moves the price by more than 16 % and
// counts as a swing at the window's opening height of 5 %. Each leg takes 3 to 9 bars, so 8 legs
// give at least 25 bars and 400 legs at least 1201.
std::unique_ptr<TTime_Set> Swings(int Count)
{
    auto s = seriestest::Series(1);
    double price = 100;
    bool up = true;
    int bar = 0;
    const auto add = [&](double p) {
        seriestest::AddClose(*s, seriestest::At(2001, 1, 2) + bar * seriestest::Day, p);
        ++bar;
    };
    add(price);
    // The fixed seed makes each run build the same history. The unsigned state wraps at 32 bits,
    // which is well defined; different bits of it choose the leg's length and the scatter of its
    // end.
    std::uint32_t state = 4242;
    for (int k = 0; k < Count; ++k) {
        state = state * 1103515245u + 12345u;
        const int gap = 3 + static_cast<int>((state >> 16) % 7);
        const double wobble = static_cast<double>((state >> 8) % 100) / 100.0;
        const double target = up ? 120 + 5 * wobble : 100 - 2.5 * wobble;
        for (int j = 1; j <= gap; ++j)
            add(price + (target - price) * j / gap);
        // Moved only after the leg is complete: the inner loop interpolates from the leg's start,
        // so changing price there would bend the line.
        price = target;
        up = !up;
    }
    // The ranges are calculated last, once all bars are in.
    s->CalcRanges();
    return s;
}

// Counts exact matches only, so a blended edge pixel of a line does not count.
int CountOf(const QImage& Image, platform::TColor Color)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += platform::FromQColor(Image.pixelColor(x, y)) == Color;
    return n;
}

// Owns the history and the view that the window points to, so the window has to be gone before the
// members are destroyed; TearDown sees to that.
class TPAnalyzerWindowTest : public ::testing::Test
{
protected:
    std::unique_ptr<TTime_Set> history_;
    TViewedInterval view_;
    std::filesystem::path folder_;
    TWW_Zigzag* window = nullptr;
    // Copied when the fixture is constructed, before Open replaces the shared table with the
    // defaults.
    TStandardRatioTable saved_ = StandardRatios();

    // Runs also after a failed assertion. A window left alive would keep pointers into a destroyed
    // fixture and could still be counted by ShownAnalyzers in a later test. A null window is fine
    // for delete.
    void TearDown() override
    {
        delete window;
        StandardRatios() = saved_;
    }
    // Returns a window that is wired up but not yet shown, because the ratios file is read at
    // showing and its path must be set by then. The caller owns the result, which lets a test
    // create a second analyzer on the same history and view.
    TWW_Zigzag* Make()
    {
        auto* w = new TWW_Zigzag;
        w->History = history_.get();
        w->View = &view_;
        w->RatiosFile = folder_ / TPZigzagIniName;
        w->CreateServicePanel(nullptr);
        return w;
    }
    // The view covers the last 201 bars, n - 200 to n. Bars count from 1, so a short history is
    // clamped: 8 swings give at most 73 bars and the view then starts at bar 1.
    void Open(int Swings_ = 400)
    {
        painttest::EnsureGuiApp();
        folder_ = testsupport::FreshFolder("tp_analyzer_window");
        StandardRatios() = DefaultStandardRatios();
        history_ = Swings(Swings_);
        const int n = history_->Count();
        view_.ViewFirstBar = std::max(1, n - 200);
        view_.ViewLastBar = n;
        view_.ViewTMin = history_->Bar(view_.ViewFirstBar)->Time;
        view_.ViewTMax = history_->Bar(n)->Time;
        window = Make();
        window->show();
        QCoreApplication::processEvents();
    }
    // Besides returning the picture, painting updates ChartReady and TickRect in the window.
    QImage Distribution() { return window->PaintBox1->RenderPicture(); }
};

TEST_F(TPAnalyzerWindowTest, OpensAtFivePercentWithItsControls)
{
    Open();
    EXPECT_EQ(window->size(), QSize(572, 445));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_DOUBLE_EQ(window->Model.SwingHeight, 5);
    EXPECT_EQ(platform::FromUnicode(window->Label2->text()), " 5.000%");
    EXPECT_EQ(window->ComboBox2->currentIndex(), 1);
    EXPECT_EQ(window->ScrollBar1->value(), 200);
    EXPECT_EQ(window->ComboBox5->currentText(), "Colored Diagram"); // more than 50 ratios
    EXPECT_EQ(window->ComboBox3->currentText(), "Price");
    EXPECT_EQ(window->ComboBox8->currentIndex(), 28);
    EXPECT_EQ(window->ComboBox1->count(), 12);
    EXPECT_EQ(platform::FromUnicode(window->Label4->text()),
              std::to_string(window->Model.TPList.Count()) + " TP");
    EXPECT_EQ(platform::FromUnicode(window->Panel7->text()), window->Model.ForecastText());
    EXPECT_FALSE(window->ComboBox6->isEnabled());
    window->CheckBox5->setChecked(true);
    EXPECT_TRUE(window->ComboBox6->isEnabled());
    EXPECT_EQ(window->GetAstroMode(), 2);
    // The time kind renames the scale.
    window->ComboBox4->setCurrentIndex(2);
    EXPECT_EQ(window->ComboBox3->itemText(1), "TP Time");
    EXPECT_TRUE(window->IsTimeScale());
}

TEST_F(TPAnalyzerWindowTest, TheSliderSetsTheHeightAndTheTimerTheFilter)
{
    Open();
    window->ComboBox2->setCurrentIndex(3);
    window->ScrollBar1->setValue(400);
    EXPECT_DOUBLE_EQ(window->Model.SwingHeight, 0.5);
    EXPECT_EQ(platform::FromUnicode(window->Label2->text()), " 0.500%");
    window->ComboBox2->setCurrentIndex(0);
    window->ScrollBar1->setValue(1);
    EXPECT_DOUBLE_EQ(window->Model.SwingHeight, 0.05);
    // The count is written straight into the model and the timer handler called by hand, which
    // tests both sides of the limit without waiting: 9 keeps the filter disabled, 10 enables it.
    window->Model.InRangeCount = 9;
    window->Timer1Timer();
    EXPECT_FALSE(window->SpinEdit2->isEnabled());
    EXPECT_EQ(window->DistributionBox->title(), "Drag mouse to choose active zones");
    window->Model.InRangeCount = 10;
    window->Timer1Timer();
    EXPECT_TRUE(window->SpinEdit2->isEnabled());
    window->CheckBox2->setChecked(false);
    window->Timer1Timer();
    EXPECT_FALSE(window->ProfilePanel->isEnabled());
}

TEST_F(TPAnalyzerWindowTest, ADragMakesAZoneListedInBandsAndShownOnTheMainChart)
{
    Open();
    // Painted first because the drag positions below are taken from TickRect, which is only valid
    // once the chart is ready.
    Distribution();
    ASSERT_TRUE(window->ChartReady);
    const TRect t = window->TickRect;
    window->PaintBox1MouseDown(t.Left + 40);
    window->PaintBox1MouseUp(t.Left + 42); // 2 pixels: no zone
    EXPECT_TRUE(window->Model.Zones.empty());
    // Dragged from right to left, 120 to 30, so the zone's two values have to be put in ascending
    // order.
    window->PaintBox1MouseDown(t.Left + 120);
    window->PaintBox1MouseMove(t.Left + 30, true);
    EXPECT_NE(window->Model.CursorPrice, 1e10);
    EXPECT_NE(platform::FromUnicode(window->Panel3->text()).find("Price="), std::string::npos);
    EXPECT_EQ(window->TrackingLine.x, t.Left + 30); // the tracking line and the drag's edge follow
    EXPECT_EQ(window->DragEdge.x, t.Left + 30);
    window->PaintBox1MouseUp(t.Left + 30);
    ASSERT_EQ(window->Model.Zones.size(), 1u);
    EXPECT_EQ(window->DragEdge.x, kCursorNotDrawn);
    const TLine_Type& z = window->Model.Zones[0];
    EXPECT_LE(z.Value1, z.Value2);
    ASSERT_EQ(window->ListBox1->count(), 1);
    EXPECT_EQ(platform::FromUnicode(window->ListBox1->item(0)->text()), z.GetText(*history_));

    // On the main chart: the zone across the plot, the selected one outlined in lime.
    history_->CalcRangesInPeriod(false, view_.ViewTMin, view_.ViewTMax, 10000.0);
    window->PrepareColumn();
    // Each call paints a new picture, so lime found after the selection cannot stem from an
    // earlier drawing.
    const auto chart = [&] {
        painttest::Picture p(300, 200);
        window->DrawOnChart(p.c(), TRect{0, 0, 300, 200}, TRect{0, 0, 300, 200}, true, false, 1);
        p.Finish();
        return p;
    };
    const platform::TColor c = z.LastTopBottom == 1 ? BottomColor : TopColor;
    EXPECT_GT(chart().CountColor(TRect{0, 0, 300, 200}, c), 0);
    window->ListBox1->setCurrentRow(0);
    EXPECT_GT(chart().CountColor(TRect{0, 0, 300, 200}, Lime), 0);
    window->SpeedButton1Click();
    EXPECT_TRUE(window->Model.Zones.empty());
    EXPECT_EQ(window->ListBox1->count(), 0);
}

// Eight swings are too few for the model to have information, so painting leaves ChartReady false
// and the mouse handlers must return early. The text "kept" would be overwritten by a move that
// got through.
TEST_F(TPAnalyzerWindowTest, NoInfoShowsTheSilverBoxAndTheMouseDoesNothing)
{
    Open(8);
    ASSERT_FALSE(window->Model.HasInfo());
    const QImage p = Distribution();
    EXPECT_FALSE(window->ChartReady);
    EXPECT_EQ(platform::FromQColor(p.pixelColor(2, 2)), 0xC0C0C0u);
    window->Panel3->setText("kept");
    window->PaintBox1MouseDown(10);
    window->PaintBox1MouseMove(60, true);
    window->PaintBox1MouseUp(60);
    EXPECT_TRUE(window->Model.Zones.empty());
    EXPECT_EQ(window->Panel3->text(), "kept");
}

TEST_F(TPAnalyzerWindowTest, StandardRatiosTickAddAndLiveInTheirFile)
{
    Open();
    ASSERT_EQ(window->CheckListBox1->count(), 9);
    EXPECT_EQ(window->CheckListBox1->item(0)->text(), "0.3820");
    window->ComboBox3->setCurrentIndex(0);
    window->CheckBox6->setChecked(true);
    const int fib = CountOf(Distribution(), 0xFF00FF);
    EXPECT_GT(fib, 0);
    // Unticking clears Enabled in the shared table but leaves the entry in the list, and the lines
    // vanish from the next picture.
    for (int k = 0; k < window->CheckListBox1->count(); ++k)
        window->CheckListBox1->item(k)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(StandardRatios()[0].Enabled);
    EXPECT_EQ(window->CheckListBox1->count(), 9); // kept, unticked
    EXPECT_EQ(CountOf(Distribution(), 0xFF00FF), 0);
    window->NumInp3->setValue(0.707);
    window->BitBtn4Click();
    EXPECT_EQ(window->CheckListBox1->count(), 10);
    // Fills the remaining slots until the call returns false; equal values are accepted. This
    // bypasses the list box, which therefore shows all 30 entries only after the window is
    // reopened.
    while (AddStandardRatio(StandardRatios(), 2.5)) {
    }
    // A copy, not a reference: StandardRatios() gives access to the live table, which would
    // otherwise be compared with itself.
    const TStandardRatioTable full = StandardRatios();
    window->BitBtn4Click(); // no empty slot: nothing happens
    EXPECT_EQ(StandardRatios()[29].Value, full[29].Value);

    // Written on close, read at the next showing.
    window->close();
    QCoreApplication::processEvents();
    // Cleared so that TearDown does not delete the window a second time.
    window = nullptr; // deleted by its close
    // Qt's processEvents does not by itself carry out a deferred delete posted outside a running
    // event loop, so it is sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(std::filesystem::exists(folder_ / TPZigzagIniName));
    // Back to the 9 default ratios, so the 30 entries and the unticked first one can only come
    // from the file.
    StandardRatios() = DefaultStandardRatios();
    window = Make();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->CheckListBox1->count(), 30);
    EXPECT_FALSE(StandardRatios()[0].Enabled);
}

// Price and time samples go into separate pools of the same window, and only the price sample
// raises ZigzagCount here.
TEST_F(TPAnalyzerWindowTest, TheRatioStatisticPoolsSamples)
{
    Open();
    TWW_Zigzag_Stat& stat = *window->StatWindow;
    window->BitBtn1Click();
    EXPECT_TRUE(stat.isVisible());
    window->BitBtn2Click();
    EXPECT_EQ(stat.Pool.ZigzagCount, 1);
    EXPECT_EQ(stat.Pool.PriceRatios.Count(), window->Model.Sample.Ratios.Count());
    window->ComboBox4->setCurrentIndex(2);
    window->BitBtn2Click();
    EXPECT_EQ(stat.Pool.ZigzagCount, 1); // a time sample
    EXPECT_EQ(stat.Pool.TimeRatios.Count(), window->Model.Sample.Ratios.Count());
    // Painting sets PriceMin, which the mouse move relies on to name a ratio.
    stat.PaintBox1->RenderPicture();
    EXPECT_NE(stat.PriceMin, 1e10);
    stat.MouseMove(true, 100);
    EXPECT_EQ(platform::FromUnicode(stat.Panel2->text()).substr(0, 12), "Price Ratio=");
    stat.BitBtn1Click();
    // An unusual background colour: if each pixel has it, the emptied pool has drawn neither bars
    // nor text.
    stat.PaintBox1->Color = 0x123456;
    const QImage empty = stat.PaintBox1->RenderPicture();
    EXPECT_EQ(CountOf(empty, 0x123456), empty.width() * empty.height()); // nothing drawn
    stat.Panel2->setText("kept");
    stat.MouseMove(true, 50);
    EXPECT_EQ(stat.Panel2->text(), "kept");
    // Closing only hides it.
    stat.close();
    EXPECT_FALSE(stat.isVisible());
    EXPECT_EQ(window->StatWindow, &stat);
}

// The values 1 to 20 lose two at each end, leaving 3 to 18. Of the five ratios three get a line:
// 3, 18 and -5, which falls at 5.
TEST(RatioStatisticPicture, FibLinesStandWhereTheRatiosFallInTheRangeBothEndsIncluded)
{
    painttest::EnsureGuiApp();
    TOrvuDoubleList pool;
    for (int k = 1; k <= 20; ++k)
        pool.Add(k); // kept range 3 .. 18
    TStandardRatioTable t{};
    t[0] = {3, true};   // the left end
    t[1] = {18, true};  // the right end
    t[2] = {10, false}; // disabled
    t[3] = {-5, true};  // its negative, 5, is inside
    t[4] = {30, true};  // outside
    // Counts pixel columns with more than 10 matching pixels, so a few stray ones do not pass for
    // a line. A line two pixels wide would count twice.
    const auto columns = [&](bool Fib) {
        painttest::Picture p(200, 100);
        double lo = 0, hi = 0;
        TRect plot;
        EXPECT_TRUE(PaintRatioDistribution(p.c(), TRect{0, 0, 200, 100}, pool, "Sample Size=20", Fib,
                                           0xFF00FF, t, lo, hi, plot));
        EXPECT_EQ(lo, 3);
        EXPECT_EQ(hi, 18);
        p.Finish();
        int n = 0;
        for (int x = 0; x < 200; ++x)
            n += p.CountColor(TRect{x, 0, x + 1, 100}, 0xFF00FF) > 10;
        return n;
    };
    EXPECT_EQ(columns(true), 3);
    EXPECT_EQ(columns(false), 0);
    // An empty pool makes the painter return false and set the low end to 1e10 instead of leaving
    // the 0 passed in.
    TOrvuDoubleList empty;
    painttest::Picture p(50, 50);
    double lo = 0, hi = 0;
    TRect plot;
    EXPECT_FALSE(
        PaintRatioDistribution(p.c(), TRect{0, 0, 50, 50}, empty, "", true, 0xFF00FF, t, lo, hi, plot));
    EXPECT_EQ(lo, 1e10);
}

TEST_F(TPAnalyzerWindowTest, SumRunsOnceAtATime)
{
    Open();
    {
        // Marks work as running until the end of this block, so the first click adds nothing; the
        // same click after the block does.
        platform::BusyGuard running(window);
        window->BitBtn3Click();
        EXPECT_EQ(window->StatWindow->Pool.PriceRatios.Count(), 0);
    }
    window->SpinEdit4->setValue(3);
    window->BitBtn3Click();
    EXPECT_GT(window->StatWindow->Pool.ZigzagCount, 0);
    EXPECT_DOUBLE_EQ(window->Model.SwingHeight, 5); // restored
}

// The width reserved on the main chart is 0 for either reason, a cleared box or a time kind, but
// only the box is shown here to take the window off the list of shown analyzers.
TEST_F(TPAnalyzerWindowTest, TheServicePanelHidesTheStripAndTheTimeKindReservesNone)
{
    Open();
    painttest::Picture p(400, 200);
    EXPECT_TRUE(window->IsShownOnChart());
    EXPECT_GT(window->ColumnWidth(p.c(), 400), 0);
    EXPECT_EQ(ShownAnalyzers().size(), 1u);
    window->ServePanel->ShowBox->setChecked(false);
    EXPECT_EQ(window->ColumnWidth(p.c(), 400), 0);
    EXPECT_TRUE(ShownAnalyzers().empty());
    window->ServePanel->ShowBox->setChecked(true);
    window->ComboBox4->setCurrentIndex(2);
    EXPECT_EQ(window->ColumnWidth(p.c(), 400), 0);
}

// Alone, a time kind draws no zigzag on the chart. A second analyzer, still on its opening price
// kind, supplies the strip, and the first one then draws.
TEST_F(TPAnalyzerWindowTest, ATimeKindDrawsItsZigzagWhileAnotherAnalyzerShowsAStrip)
{
    Open();
    window->ComboBox4->setCurrentIndex(2);
    history_->CalcRangesInPeriod(false, view_.ViewTMin, view_.ViewTMax, 10000.0);
    const auto zigzag = [&] {
        painttest::Picture p(300, 200);
        window->DrawOnChart(p.c(), TRect{0, 0, 300, 200}, TRect{0, 0, 300, 200}, true, false, 1);
        p.Finish();
        return p.CountColor(TRect{0, 0, 300, 200}, window->Model.TPList.ForecastColor(Teal));
    };
    EXPECT_EQ(zigzag(), 0);
    // Local to the test, so it is destroyed before TearDown and before the history it points to.
    std::unique_ptr<TWW_Zigzag> other(Make());
    other->show();
    QCoreApplication::processEvents();
    EXPECT_GT(zigzag(), 0);
}

TEST_F(TPAnalyzerWindowTest, TheZigzagStatisticTabulatesLazilyAndExportsHtml)
{
    Open();
    // Borrows the turning points from the window's model; as a local it is gone before TearDown
    // deletes that window.
    TWW_Zigzag_Info info;
    info.TPList = &window->Model.TPList;
    info.History = history_.get();
    info.SwingHeight = window->Model.SwingHeight;
    info.show();
    const int n = window->Model.TPList.Count();
    EXPECT_EQ(platform::FromUnicode(info.windowTitle()),
              "Zigzag Statistic: " + std::to_string(n) + " turning points");
    // n turning points have n - 1 distances between neighbours, and one more row and column hold
    // the headings: 5 points would give a 5 x 5 table.
    EXPECT_EQ(info.TableModel->rowCount(), n - 1 + 1);
    EXPECT_EQ(info.TableModel->columnCount(), n - 1 + 1);
    EXPECT_EQ(info.TableModel->data(info.TableModel->index(1, 1), Qt::DisplayRole).toString().toStdString(),
              info.Statistic.Cell(1, 1));
    EXPECT_EQ(info.Panel4->text().toInt(), n - 1);
    const auto file = folder_ / "table.htm";
    info.SaveTableHtml(file);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("***"), std::string::npos);
    EXPECT_NE(text.str().find(info.Statistic.Cell(1, 1)), std::string::npos);
    info.SaveText(folder_ / "distance.txt");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "distance.txt"));
}

} // namespace
