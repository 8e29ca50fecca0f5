// The efficiency test of one astrological event offscreen over a daily history: too short a history,
// the event mode label, a continuous event on every bar, the trades of a selection with 'Min %', the
// hover label, the strip, the spreadsheet button and message 1352.
#include "core/lists/byte_set.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "eventsui/efficiency/astro_event_efficiency_window.hpp"
#include "eventsui/knowledge/knowledge_window.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/setting_guard.hpp"
#include "support/window_test_support.hpp"

#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::T0;

// A calendar event whose day set holds 1 to 7, so it is true on every daily bar. `_CM` 0 makes it
// continuous, which the window labels "C" and does not let the mouse select on.
TEventDef EveryDay()
{
    TEventDef d{};
    d._T = EventKind::Calendar;
    d._CM = 0;
    d.Calendar.DAY1 = 0;
    d.Calendar.DAY2 = MakeByteSet({1, 2, 3, 4, 5, 6, 7});
    return d;
}

// `_CM` 1 makes the event instantaneous, the kind whose offsets can be selected. Tests that need
// known moments overwrite the window's Occurrences instead of relying on this definition.
TEventDef Instant()
{
    TEventDef d{};
    d._T = EventKind::Aspect;
    d._CM = 1;
    return d;
}

// The windows receive a pointer to the grid, so TearDown destroys them while that member still
// exists. Progress display is switched off before each test.
class EventWindow : public testing::Test
{
protected:
    void SetUp() override { ProgressDisplayEnabled = false; }
    void TearDown() override { platform::DestroyApplicationForms(); }
    // Fill the grid's history before calling this, since the window reads it as it opens. The
    // resize and processEvents settle the layout, so widths and pixel positions read afterwards
    // are final.
    TSS_S8* Open(const TEventDef& d)
    {
        TSS_S8* w = RunAstroEventEfficiencyTest(d, &*grid, nullptr, QFont());
        w->resize(680, 540);
        QCoreApplication::processEvents();
        return w;
    }
    testsupport::SettingGuard<bool> progress{ProgressDisplayEnabled};
    gridtest::Grid grid;
};

TEST_F(EventWindow, TooShortAHistoryShowsNotEnoughInfo)
{
    // With N at 10, a bar needs ten neighbours on both sides; among 15 bars none has them, so the
    // averages stay 0 and the diagram is a plain grey.
    grid.DailyHistory(std::vector<double>(15, 100.0));
    TSS_S8* w = Open(Instant());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Efficiency Test for Astrological Event"));
    EXPECT_EQ(w->SpinEdit1->value(), 10);
    EXPECT_EQ(w->SpinEdit1->maximum(), 370);
    for (double v : w->Table.AvgChange)
        EXPECT_EQ(v, 0);
    EXPECT_EQ(w->PaintBox1->RenderPicture().pixelColor(3, 3), QColor(192, 192, 192));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("!"));
    EXPECT_TRUE(w->Label3->styleSheet().contains(QStringLiteral("red")));
    // Message 1352 closes it.
    const QPointer<TSS_S8> alive(w);
    w->Perform(platform::WM_DATA_RELEASED, 0, 0);
    // A deferred deletion waits for the event loop, so it is delivered here by hand before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(EventWindow, AContinuousEventOnEveryBarCountsTheInnerBarsAtEveryOffset)
{
    std::vector<double> closes;
    for (int b = 1; b <= 60; ++b)
        closes.push_back(100 + b);
    grid.DailyHistory(closes);
    TSS_S8* w = Open(EveryDay());
    EXPECT_EQ(w->Label3->text(), QStringLiteral("C"));
    EXPECT_TRUE(w->Label3->styleSheet().contains(QStringLiteral("yellow")));
    // An inner bar b needs b - 10 >= 1 and b + 10 <= 60, which leaves 40 bars. The same bars serve
    // every offset, hence one count for all 21 entries; offset j sits at index j + 10.
    for (int j = -10; j <= 10; ++j)
        EXPECT_EQ(w->Table.ChangeCount[static_cast<std::size_t>(j + 10)], 40) << j; // bars 11..50
    // No selection for a continuous event.
    w->PaintBox1->RenderPicture();
    ASSERT_FALSE(w->PointPixels.empty());
    w->PaintBox1MouseDown(w->PointPixels[0].x(), w->PointPixels[0].y());
    EXPECT_EQ(w->FromOffset, NoOffset);
}

TEST_F(EventWindow, ASelectionTakesTheTradesAboveMinPercentAndTheHoverLabelShowsTheOffset)
{
    // The price-point rules: both ends at the bar at or before their moment, priced at the Close.
    testsupport::SettingGuard<std::int32_t> endMode{InvolvedPrices().TEnd},
        endKind{InvolvedPrices().TEndIndex};
    InvolvedPrices().TEnd = -1;
    InvolvedPrices().TEndIndex = 0;
    // A flat history leaves just two price changes: +4.99 % and +5.01 %, one on either side of the
    // 5 % limit used below.
    std::vector<double> closes(80, 100.0);
    closes[20] = 104.99; // bar 21
    closes[40] = 105.01; // bar 41
    grid.DailyHistory(closes);
    TSS_S8* w = Open(Instant());
    w->SpinEdit1->setValue(5);
    // T0 is bar 1, so these moments are bars 20 and 40, and offset 1 lands on the raised bars 21
    // and 41. They are set before the click, which rebuilds the table from them with N = 5.
    w->Occurrences = {T0 + 19 * Day, T0 + 39 * Day};
    w->BitBtn1Click();
    ASSERT_TRUE(w->Table.Selectable());
    w->PaintBox1->RenderPicture();
    // Offsets -5..5 map to indices 0..10. The pixels are read after a render, and a new N or size
    // would need another one.
    const auto point = [&](int j) { return w->PointPixels[static_cast<std::size_t>(j + 5)]; };
    w->PaintBox1MouseMove(point(2).x(), point(2).y());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("dT=2"));
    EXPECT_FALSE(w->Image1->isHidden());
    // The picture at the diagram's top right: a profile point (yellow, purple rim) under the cross.
    const QImage picture = w->Image1->pixmap().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(9, 9), QColor(255, 255, 0));
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, 4), QColor(Qt::black));
    int rim = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            rim += picture.pixelColor(x, y) == QColor(128, 0, 128);
    EXPECT_GT(rim, 10);
    // QRect's right() is the last column inside the rectangle, so two columns stay free at the
    // paint box's edge.
    EXPECT_EQ(w->Image1->geometry().right(), w->PaintBox1->width() - 3);
    w->PaintBox1MouseMove(-50, -50);
    EXPECT_TRUE(w->Image1->isHidden());
    // Press on 1, release on 0: the interval 0..1, both trades.
    w->PaintBox1MouseDown(point(1).x(), point(1).y());
    w->PaintBox1MouseUp(point(0).x(), point(0).y());
    EXPECT_EQ(w->FromOffset, 0);
    EXPECT_EQ(w->ToOffset, 1);
    ASSERT_EQ(w->ListBox1->count(), 2);
    EXPECT_EQ(w->UpCount, 2);
    // Called directly, so the button and label are brought up to date without waiting for the
    // timer.
    w->Timer1Timer();
    EXPECT_TRUE(w->BitBtn2->isEnabled());
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Price change distribution"));
    // 'Min %' 5 drops the 4.99 % trade.
    w->Edit1->setValue(5);
    w->PaintBox1MouseDown(point(0).x(), point(0).y());
    w->PaintBox1MouseUp(point(1).x(), point(1).y());
    ASSERT_EQ(w->ListBox1->count(), 1);
    // The survivor is the second occurrence's trade, now at index 0: the limit filters Trades as
    // well as the list.
    EXPECT_NEAR(w->Trades[0].ExitPrice, 105.01, 1e-9);
    // A release off every point clears the selection.
    w->PaintBox1MouseDown(point(0).x(), point(0).y());
    w->PaintBox1MouseUp(-100, -100);
    EXPECT_EQ(w->FromOffset, NoOffset);
    // The spreadsheet button hands (k, P[k]) on.
    platform::DialogScript script;
    // The answer is queued before the click because the dialog is modal. Even when it is
    // cancelled, the exported pairs remain to be checked.
    script.AnswerModal([](QWidget&) { return platform::mrCancel; });
    w->SpeedButton1Click();
    // N = 5 gives 2 * 5 + 1 pairs, so index 0 is offset -5 and index 6 is offset 1.
    ASSERT_EQ(w->ExportedPairs.size(), 11u);
    EXPECT_EQ(w->ExportedPairs[0].first, -5);
    EXPECT_EQ(w->ExportedPairs[6].second, w->Table.Avg(1));
}

TEST_F(EventWindow, TheKnowledgeWindowsHookOpensIt)
{
    grid.DailyHistory(std::vector<double>(40, 100.0));
    InstallAstroEventEfficiencyTest();
    ASSERT_TRUE(static_cast<bool>(KnowledgeEfficiencyTest()));
    platform::Form parent;
    KnowledgeEfficiencyTest()(Instant(), &*grid, parent);
    int open = 0;
    // The list covers the application's forms of every type, so the cast picks out the efficiency
    // windows.
    for (platform::Form* f : platform::AllForms())
        open += dynamic_cast<TSS_S8*>(f) != nullptr;
    EXPECT_EQ(open, 1);
    // The hook is global and outlives the test, so it is emptied for the tests that follow.
    KnowledgeEfficiencyTest() = nullptr;
}

TEST_F(EventWindow, TheStripDragPastItsRightEdgeEndsTheIntervalAtTheLastMoment)
{
    grid.DailyHistory(std::vector<double>(60, 100.0));
    TSS_S8* w = Open(Instant());
    QWidget* strip = w->PaintBox3;
    const int width = strip->width();
    // The press, release and sample points are fractions of this width and would run together on a
    // strip without a layout.
    ASSERT_GT(width, 50);
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(width / 4, 5));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(width + 300, 5));
    // The release lies 300 pixels outside the strip, yet the interval stops at the history's last
    // moment.
    EXPECT_EQ(w->Testing.To, grid->TMax);
    EXPECT_GT(w->Testing.From, grid->TMin);
    const QImage picture = static_cast<TFlickerFreePaintBox*>(strip)->RenderPicture();
    // The interval starts at a quarter of the width: three quarters lies inside it and is green,
    // one eighth lies before it and stays white.
    EXPECT_EQ(picture.pixelColor(width * 3 / 4, 2), QColor(0, 255, 0));
    EXPECT_EQ(picture.pixelColor(width / 8, 2), QColor(Qt::white));
    // This button puts the start of the interval back to the history's first moment.
    w->BitBtn4Click();
    EXPECT_EQ(w->Testing.From, grid->TMin);
}

} // namespace
