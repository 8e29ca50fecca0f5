/*
 * Exercises what keeps a window usable during long work: a guard that marks it busy, a break flag
 * set from the keyboard, a pump that lets events through every so many steps, and a timer and
 * clock. The guard works by scope: its constructor marks the window and clears the break flag, its
 * destructor frees the window again. Break flag and millisecond clock are shared by the whole
 * program, so the tests set or restore them. The last tests cover a control that holds the focus
 * while its value is refused, and lines drawn on an overlay above a widget.
 */
#include "platform/ui/desktop.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/tracking_overlay.hpp"
#include "support/window_test_support.hpp"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(BusyGuardTest, ABusyWindowRefusesASecondCommandAndRefusesToClose)
{
    platform::Form window;
    window.show();
    int runs = 0;
    // Stands for a command's handler. The guard converts to false when the window is already busy,
    // and the handler must then return without doing its work.
    auto command = [&] {
        platform::BusyGuard guard(&window);
        if (!guard) return;
        ++runs;
        EXPECT_TRUE(platform::BusyGuard::IsBusy(&window));
        // The same command again, as a click handled while events are pumped.
        platform::BusyGuard again(&window);
        EXPECT_FALSE(again.Entered());
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
    };
    command();
    EXPECT_EQ(runs, 1);
    // The guard went out of scope with the command, which frees the window and lets the close
    // below succeed.
    EXPECT_FALSE(platform::BusyGuard::IsBusy(&window));
    EXPECT_TRUE(window.close());
}

TEST(BusyGuardTest, TheGuardsNoticeTellsEachRefusedClose)
{
    platform::Form window;
    window.show();
    int told = 0;
    {
        const platform::BusyGuard guard(&window, [&] { ++told; });
        ASSERT_TRUE(guard.Entered());
        EXPECT_FALSE(window.close());
        EXPECT_FALSE(window.close());
        // A second guard of the busy window does not enter, and its notice is not the one called.
        const platform::BusyGuard again(&window, [&] { told += 100; });
        EXPECT_FALSE(again.Entered());
        EXPECT_FALSE(window.close());
    }
    // Three refused closes, one of them while the second guard existed. Had that guard's notice
    // been called, the count would be 102.
    EXPECT_EQ(told, 3);
    // With the guard gone the close goes through, and the notice is not called for it.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(told, 3);
}

TEST(BusyGuardTest, TheXKeyAndItsCyrillicTwinSetTheBreakFlagOnlyDuringLongWork)
{
    platform::Form window;
    window.show();
    // Sends the key straight to the window, with key code and text given separately, because a
    // Cyrillic layout may be recognised by the text alone.
    auto press = [&](int key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&window, &e);
    };
    // The flag is global and may still be set from earlier work.
    platform::SetBreakFlag(false);
    press(Qt::Key_X, "x");
    EXPECT_FALSE(platform::BreakRequested()); // no long work: a key like any other
    {
        platform::BusyGuard guard(&window);
        press(Qt::Key_A, "a");
        EXPECT_FALSE(platform::BreakRequested());
        press(Qt::Key_X, "X");
        EXPECT_TRUE(platform::BreakRequested());
        platform::ClearBreakFlag();
        // Key code 0 names no key, so only the text can identify this press.
        press(0, QString(QChar(0x0447))); // ч
        EXPECT_TRUE(platform::BreakRequested());
    }
    // The next long work begins with the flag cleared.
    platform::BusyGuard next(&window);
    EXPECT_FALSE(platform::BreakRequested());
    // The capital of the same letter counts as well.
    EXPECT_TRUE(platform::IsBreakKey(0, QString(QChar(0x0427))));
    EXPECT_FALSE(platform::IsBreakKey(Qt::Key_Z, "z"));
}

TEST(EventPumpTest, PendingEventsAreProcessedEveryNSteps)
{
    bool ran = false;
    // A timer of 0 ms fires only when events are processed, so it shows exactly when the pump does
    // that.
    QTimer::singleShot(0, [&] { ran = true; });
    platform::EventPump pump(300);
    // Makes 299 steps, one short of the interval; the step after the loop is the 300th and runs
    // the pending timer.
    for (int i = 1; i < 300; ++i)
        pump.Step();
    EXPECT_FALSE(ran);
    pump.Step();
    EXPECT_TRUE(ran);
}

TEST(ClockTest, TestsCanReplaceTheMillisecondClock)
{
    EXPECT_GT(platform::MillisecondsNow(), 0);
    platform::SetMillisecondClock([] { return std::int64_t(42); });
    EXPECT_EQ(platform::MillisecondsNow(), 42);
    // A null function brings the real clock back. Without this, later tests in the same process
    // would keep reading 42.
    platform::SetMillisecondClock(nullptr);
    EXPECT_NE(platform::MillisecondsNow(), 42);
}

TEST(TimerTest, OnTimerRunsFromTheEventLoopWhileEnabled)
{
    platform::Timer timer(nullptr, 0);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetEnabled(true);
    // Each pass waits for events, and the limit of 1000 passes ends the loop if other events keep
    // coming and the timer never ticks.
    for (int i = 0; i < 1000 && ticks == 0; ++i)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_GT(ticks, 0);
    timer.SetEnabled(false);
    const int stopped = ticks;
    QApplication::processEvents();
    EXPECT_EQ(ticks, stopped);
}

// A window's timer may go after the window: the window took the inner timer along, and the timer
// left behind stays stopped and is freed once.
TEST(TimerTest, ATimerThatOutlivesItsParentStaysStopped)
{
    // Kept on the heap so that it can be destroyed before the timer, the reverse of the usual
    // order.
    auto parent = std::make_unique<QObject>();
    platform::Timer timer(parent.get(), 0);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    parent.reset();
    EXPECT_FALSE(timer.Enabled());
    // Once the parent has gone, enabling the timer or changing its interval has no effect.
    timer.SetEnabled(true);
    timer.SetInterval(10);
    EXPECT_FALSE(timer.Enabled());
    QApplication::processEvents();
    EXPECT_EQ(ticks, 0);
}

TEST(FocusLeaveVetoTest, FocusReturnsToTheControlWhileItsValueIsRefused)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    second->move(0, 40);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    first->setFocus();
    QApplication::processEvents();
    if (!first->hasFocus()) GTEST_SKIP() << "this display gives no keyboard focus";

    bool valid = false;
    // The check reads the variable by reference, so setting it to true further down lets the focus
    // go without replacing the veto.
    platform::FocusLeaveVeto veto(first, [&] { return valid; });
    second->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(first->hasFocus());
    valid = true;
    second->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(second->hasFocus());
}

TEST(TrackingOverlayTest, ALineToggledTwiceIsGoneAndTheAreaIsNeverPaintedOn)
{
    QWidget area;
    area.resize(100, 80);
    // The black background gives the pixels beside the lines a known colour.
    area.setAutoFillBackground(true);
    QPalette pal = area.palette();
    pal.setColor(QPalette::Window, Qt::black);
    area.setPalette(pal);
    platform::TrackingOverlay overlay(&area);
    overlay.ToggleVertical(30, 0, 79);
    overlay.ToggleHorizontal(40, 0, 99);
    // The same position and ends as the first call, so this removes that line and only the
    // horizontal one is left.
    overlay.ToggleVertical(30, 0, 79);
    ASSERT_EQ(overlay.Lines().size(), 1u);
    EXPECT_FALSE(overlay.Lines()[0].vertical);

    const QImage picture = testsupport::RenderWindow(area, "tracking_overlay");
    // The point (50, 40) lies on the horizontal line at height 40. The point (30, 20) lay on the
    // line that was removed, so the black background must show there.
    EXPECT_EQ(picture.pixelColor(50, 40), QColor(192, 192, 192));
    EXPECT_EQ(picture.pixelColor(30, 20), QColor(0, 0, 0));
    // The overlay has to follow its widget's size, or lines in the added area would be cut off.
    area.resize(200, 90);
    EXPECT_EQ(overlay.size(), QSize(200, 90));
}

} // namespace
