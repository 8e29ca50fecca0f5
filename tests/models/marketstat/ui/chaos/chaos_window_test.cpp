/*
 * Checks the chaos window over random walks of daily closes: its two calculated pages, the
 * reactions to the mouse, a refused input, the limit for automatic calculation and the fit on a
 * small screen. Mouse handlers are called directly with pixel positions, and the results are read
 * from the window's Hurst and Phase data, its text boxes and its rendered pictures. Geometry is
 * taken from the window or its plot function, so the tests do not depend on fixed pixel positions
 * inside the plots.
 */
#include "core/ui/dialogs/number_field.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "models/marketstat/ui/chaos/chaos_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/application.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace qv;

namespace {

// A random walk of daily closes.
std::vector<double> Walk(int N)
{
    // The fixed seed gives the same walk on every run of one build, and a longer walk begins with
    // the closes of a shorter one.
    std::mt19937_64 random(99);
    std::normal_distribution<double> step(0, 0.01);
    std::vector<double> closes(static_cast<std::size_t>(N));
    double level = 100;
    // Each close multiplies the last by exp(step), so the level stays above zero however the steps
    // fall.
    for (double& c : closes)
        c = level *= std::exp(step(random));
    return closes;
}

int RedPixels(TFlickerFreePaintBox& Box)
{
    const QImage image = Box.RenderPicture();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) ++n;
    return n;
}

// An empty text still gives one empty line, so the size of the result is never 0.
QStringList Lines(const QPlainTextEdit* Edit)
{
    return Edit->toPlainText().split(QLatin1Char('\n'));
}

// A window shown over a random walk of Bars daily bars.
struct Opened
{
    // The comma expression fixes the order: the application exists before any widget, and the grid
    // has its history before the window receives the pointer.
    explicit Opened(int Bars) : Window((testsupport::Application(), grid.DailyHistory(Walk(Bars)), &*grid))
    {
        Window.resize(827, 665);
        Window.show();
    }
    // Must stay declared before Window: members are built in this order and destroyed in reverse,
    // so the grid outlives the window that points to it.
    gridtest::Grid grid;
    TWW_QVMemoryStatus Window;
};

} // namespace

TEST(ChaosWindow, OpensCalculatedAndReadsThePeriodUnderTheMouse)
{
    Opened opened(800);
    TWW_QVMemoryStatus& w = opened.Window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quorvane: Chaos Theory"));
    EXPECT_TRUE(w.CheckBox1->isChecked());
    EXPECT_EQ(w.ComboBox2->currentText(), QStringLiteral("66%"));
    // Both pages computed at once.
    EXPECT_GE(w.Hurst().RsPoints.Count(), 10);
    EXPECT_FALSE(IsEmptyValue(w.Hurst().HAll));
    // Half the number of bars: 800 / 2 = 400.
    EXPECT_EQ(w.Hurst().Periodogram.Count(), 400);
    EXPECT_GT(w.Phase().Points.Count(), 100);
    EXPECT_GT(RedPixels(*w.FlickerFreePaintBox1), 50);

    // The diagram's middle: the period, its bars and both split exponents.
    w.FlickerFreePaintBox1->RenderPicture(); // lays out the diagram rectangle
    const TRect d = w.DiagramRect();
    ASSERT_GT(d.Right - d.Left, 100);
    w.DiagramMouseMove((d.Left + d.Right) / 2);
    EXPECT_FALSE(IsEmptyValue(w.Hurst().ChosenPeriodDays));
    EXPECT_EQ(w.Hurst().BreakPixel, (d.Left + d.Right) / 2);
    EXPECT_EQ(w.Hurst().LowerText.rfind("H(<period)=", 0), 0u);
    EXPECT_EQ(w.Hurst().UpperText.rfind("H(>period)=", 0), 0u);

    // "DFA" blanks the diagram until the next calculation.
    w.ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(w.Hurst().RsPoints.Count(), 0);
    EXPECT_EQ(RedPixels(*w.FlickerFreePaintBox1), 0);
    const double rs = w.Hurst().HAll;
    w.BitBtn1->click();
    EXPECT_GT(w.Hurst().RsPoints.Count(), 0);
    EXPECT_NE(w.Hurst().HAll, rs);
}

TEST(ChaosWindow, TheZoneTellsItsPointsAndTheDistributionFillsTheInfoBox)
{
    Opened opened(400);
    TWW_QVMemoryStatus& w = opened.Window;
    w.PageControl1->setCurrentIndex(1);
    w.ComboBox3->setCurrentIndex(PhaseNextBar); // recalculates ("Auto recalculate")
    EXPECT_TRUE(w.Panel5->isVisibleTo(&w));
    EXPECT_FALSE(w.NumInp1->isVisibleTo(&w));
    const int points = w.Phase().Points.Count();
    ASSERT_GT(points, 100);
    EXPECT_EQ(static_cast<int>(w.Phase().PointLines.size()), Lines(w.RichEdit1).size());

    // A zone over the whole plot holds every point.
    const QWidget* box = w.FlickerFreePaintBox5;
    // The plot rectangle is computed from the box's own size with its origin at 0, the coordinates
    // the mouse handlers take.
    const TRect plot = PhasePlotRect(TRect{0, 0, box->width(), box->height()});
    w.PhaseMouseDown(plot.Left, plot.Top, true);
    w.PhaseMouseMove(plot.Right, plot.Bottom, true, false);
    QStringList memo = Lines(w.Memo1);
    ASSERT_EQ(memo.size(), 3);
    // Both %1 marks take the same number, so 390 points would read "100.00% active  (390 from
    // 390)".
    const QString all = QStringLiteral("100.00% active  (%1 from %1)").arg(points);
    EXPECT_TRUE(memo[2].startsWith(all)) << memo[2].toStdString();
    // The right button moves the zone: its centre under the mouse.
    w.PhaseMouseMove(plot.Right, plot.Bottom, false, true);
    // With its centre on the right edge, half of the zone lies outside the plot, so it no longer
    // holds all the points.
    EXPECT_NEAR((w.Zone().X1 + w.Zone().X2) / 2, w.Phase().MaxX, 1e-9);
    EXPECT_FALSE(Lines(w.Memo1)[2].startsWith(all));

    // "X distribution" rewrites the left box with the table.
    w.ComboBox4->setCurrentIndex(1);
    // The picture is rendered before the memo is read, because the table is expected there once
    // the plot has been painted.
    w.FlickerFreePaintBox5->RenderPicture();
    EXPECT_EQ(Lines(w.Memo1).value(0), QStringLiteral("XMin  XMax  Plus  Minus  %Plus"));

    // The time strip highlights the bar under the mouse.
    w.TimeStripMouseMove(w.PaintBox1->width() / 2);
    // The middle of a strip over 400 bars is near bar 200; 50 bars either way leave room for
    // margins.
    EXPECT_GT(w.HighlightedBar(), 150);
    EXPECT_LT(w.HighlightedBar(), 250);
}

TEST(ChaosWindow, APastedLetterInXMinIsRefusedByCalculate)
{
    Opened o(600);
    o.Window.PageControl1->setCurrentIndex(1);
    const double before = o.Window.NumInp2->value();
    // The script has to exist before the click, since it answers the message box that would
    // otherwise wait for a user.
    platform::DialogScript script;
    script.AnswerMessage(platform::mrOk, "'abc' is no valid numeric input.");
    o.Window.NumInp2->setText("abc");
    o.Window.BitBtn2->click();
    // Nothing left in the script means that the message really appeared.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(o.Window.NumInp2->value(), before) << "never 0";
}

TEST(ChaosWindow, LargeHistoriesWaitForTheUserAndANewHistoryClosesTheWindow)
{
    testsupport::Application();
    // The two sizes sit on both sides of the limit: 50000 bars are still calculated on opening,
    // 50001 are not.
    for (const int bars : {50001, 50000}) {
        gridtest::Grid grid;
        grid.DailyHistory(Walk(bars));
        QPointer<TWW_QVMemoryStatus> w = new TWW_QVMemoryStatus(&*grid);
        w->show();
        EXPECT_EQ(w->CheckBox1->isChecked(), bars == 50000) << bars;
        EXPECT_EQ(w->Hurst().RsPoints.Count() > 0, bars == 50000) << bars;
        EXPECT_EQ(w->Phase().Points.Count() > 0, bars == 50000) << bars;
        platform::BroadcastToForms(platform::WM_DATA_RELEASED, 0, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        // A null pointer here makes this a no-op; it frees the window only if the check above
        // failed.
        delete w.data();
    }
}

TEST(ChaosPictures, TheDistributionNeedsMoreThanFifteenValues)
{
    testsupport::Application();
    for (const int n : {15, 16}) {
        HurstResult r;
        for (int i = 0; i < n; ++i)
            r.Distribution.Add(std::sin(i * 1.3));
        QImage image(200, 120, QImage::Format_RGB32);
        // Black to start with, so an all-white result for 15 values proves that the painter clears
        // the area even when it draws no distribution.
        image.fill(Qt::black);
        {
            // The inner scope ends the canvas before the pixels of its image are read.
            platform::Canvas canvas(&image);
            PaintIndexDistribution(canvas, TRect{0, 0, 200, 120}, r);
        }
        int notWhite = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) ++notWhite;
        EXPECT_EQ(notWhite > 0, n == 16) << n;
    }
}

TEST(ChaosWindow, FitsASmallScreenWithItsCalculateButtonsInSight)
{
    Opened o(600);
    // 1366 x 768 less a title bar and a task bar.
    const QSize least = o.Window.minimumSizeHint();
    EXPECT_LE(least.height(), 700);
    EXPECT_LE(least.width(), 1366);
    o.Window.resize(least);
    // Lets the layout settle at the new size; the page switched to below needs the same before its
    // button is measured.
    QCoreApplication::processEvents();
    for (int page : {0, 1}) {
        o.Window.PageControl1->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QPushButton* calculate = page == 0 ? o.Window.BitBtn1 : o.Window.BitBtn2;
        ASSERT_TRUE(calculate->isVisible()) << page;
        // The button's position is relative to its parent, so it is mapped to the window before
        // the whole rectangle is tested.
        const QRect r(calculate->mapTo(&o.Window, QPoint(0, 0)), calculate->size());
        EXPECT_TRUE(o.Window.rect().contains(r)) << page;
    }
}
