/*
 * Tests the shared progress window, the estimate of the remaining time, the progress picture and a
 * paint box that draws through a picture. The Progress functions act on the one window that
 * TT_Progr() returns; its button sets a break flag that running work polls. Time is read through a
 * replaceable clock fed from gNow, so the tests advance it by hand and know the exact estimate.
 * The fixture calls ProgressDone() before and after each test, because the window and its flag
 * would otherwise carry over.
 */
#include "core/settings/view_settings.hpp"
#include "core/time/date_texts.hpp"
#include "core/ui/forms/flicker_free_paint_box.hpp"
#include "core/ui/forms/progress_window.hpp"
#include "core/ui/forms/wait_about.hpp"
#include "platform/ui/timer.hpp"
#include "platform/ui/window_messages.hpp"
#include "support/window_test_support.hpp"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The time the replaced clock reports, in milliseconds. It is a global so that the clock lambdas
// can read it without a capture.
std::int64_t gNow = 0;

class ProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gNow = 5000;
        platform::SetMillisecondClock([] { return gNow; });
        qv::ApplicationMinimized = false;
        qv::ProgressDone();
    }
    void TearDown() override
    {
        platform::SetMillisecondClock(nullptr);
        qv::ApplicationMinimized = false;
        qv::ProgressDone();
    }
};

// Counts the break messages. It only has to exist while the button is pressed, since the broadcast
// reaches it as a form.
class BreakListener : public platform::Form
{
public:
    int breaks = 0;

protected:
    void OnMessage(int message, platform::WParam, platform::LParam) override
    {
        if (message == platform::WM_PROGRESS_BREAK) ++breaks;
    }
};

TEST_F(ProgressTest, PressingBreakSetsTheFlagZeroesTheGaugeAndBroadcasts1809)
{
    BreakListener listener;
    qv::ProgressStart("Efficiency", "Testing the model", true);
    qv::TTT_Progr& w = qv::TT_Progr();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Efficiency");
    qv::ProgressSetPercent(40);
    EXPECT_EQ(w.Gauge1->Progress(), 40);
    EXPECT_FALSE(qv::ProgressCancelled());

    w.BitBtn1->click();
    EXPECT_TRUE(qv::ProgressCancelled());
    EXPECT_EQ(w.Gauge1->Progress(), 0);
    EXPECT_EQ(listener.breaks, 1);

    qv::ProgressSetPercent(50); // the flag stays until the next start
    EXPECT_TRUE(qv::ProgressCancelled());
    // The last argument decides whether the break button is shown. Starting again is also what
    // clears the flag.
    qv::ProgressStart("Again", "", false);
    EXPECT_FALSE(qv::ProgressCancelled());
    EXPECT_FALSE(qv::TT_Progr().BitBtn1->isVisibleTo(&qv::TT_Progr()));

    // click() works on a hidden button as long as it is enabled, so the flag is set again and
    // ProgressDone() has something to clear.
    qv::TT_Progr().BitBtn1->click();
    qv::ProgressDone(); // a fresh window, flag clear
    EXPECT_FALSE(qv::ProgressCancelled());
    EXPECT_FALSE(qv::TT_Progr().isVisible());
}

TEST_F(ProgressTest, AHiddenWindowOpensOnItsFirstPercentAndTheMinimisedApplicationShowsNothing)
{
    qv::ProgressSetPercent(10);
    qv::TTT_Progr& w = qv::TT_Progr();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowTitle().isEmpty());
    EXPECT_TRUE(w.BitBtn1->isVisibleTo(&w));
    qv::ProgressSetText("Step 2");
    EXPECT_EQ(w.Label1->text(), "Step 2");
    platform::BroadcastToForms(platform::WM_PROGRESS_GAUGE, 77, 0);
    EXPECT_EQ(w.Gauge1->Progress(), 77);

    // From here on the window is fetched through TT_Progr() again instead of w, since
    // ProgressDone() gives a fresh one.
    qv::ProgressDone();
    qv::ApplicationMinimized = true;
    qv::ProgressStart("Hidden", "nothing", true);
    EXPECT_FALSE(qv::TT_Progr().isVisible());
    EXPECT_TRUE(qv::TT_Progr().windowTitle().isEmpty());
    // While the application is minimised the percentage is still recorded, but it does not open
    // the window as it did above.
    qv::ProgressSetPercent(30);
    EXPECT_FALSE(qv::TT_Progr().isVisible());
    EXPECT_EQ(qv::TT_Progr().Gauge1->Progress(), 30);
}

TEST_F(ProgressTest, TheRemainingTimeFollowsTheItemsDone)
{
    qv::ProgressStart("Spectrum", "", true);
    qv::TTT_Progr& w = qv::TT_Progr();
    qv::ProgressShowRemaining(5); // no measurement yet: the panel stays as it is
    EXPECT_TRUE(w.Panel1->text().isEmpty());
    EXPECT_FALSE(w.Panel1->isVisibleTo(&w));

    qv::ProgressBeginTimer(0, 100);
    EXPECT_TRUE(w.Panel1->isVisibleTo(&w));
    // With no time elapsed there is no speed to work from, so the text must stay empty.
    qv::ProgressShowRemaining(10); // the same millisecond as the beginning
    EXPECT_TRUE(w.Panel1->text().isEmpty());
    gNow += 1000;
    qv::ProgressShowRemaining(0); // no item done
    EXPECT_TRUE(w.Panel1->text().isEmpty());
    qv::ProgressShowRemaining(10); // 100 ms an item, 90 items to go: 9 seconds
    // DurationToText() takes its duration in days, hence the division by 86400 seconds.
    EXPECT_EQ(w.Panel1->text().toStdString(), "Wait about " + qv::DurationToText(0, 9.0L / 86400.0L));
}

TEST_F(ProgressTest, EngineLoopsReportThroughAWorkMonitorAndSeeTheBreak)
{
    const qv::WorkMonitor monitor = qv::ProgressWorkMonitor();
    int steps = 0;
    for (int i = 0; i < 100; ++i) {
        monitor.Progress(i / 100.0);
        if (monitor.BreakRequested()) break;
        ++steps;
        // The click at i = 25 comes after that step was counted, giving 26 steps. The next pass
        // reports 0.26 before it sees the break, so the gauge ends at 26 although the click had
        // set it to zero.
        if (i == 25) qv::TT_Progr().BitBtn1->click();
    }
    EXPECT_EQ(steps, 26);
    EXPECT_TRUE(qv::TT_Progr().isVisible());
    EXPECT_EQ(qv::TT_Progr().Gauge1->Progress(), 26);
}

TEST_F(ProgressTest, TheSharedWindowDestroyedWithTheOtherWindowsIsMadeAgainWhenNeeded)
{
    qv::ProgressStart("x", "", true);
    // The shared window goes with the other forms, so no reference to it may be kept across this
    // call.
    platform::DestroyApplicationForms();
    qv::ProgressSetPercent(5);
    EXPECT_EQ(qv::TT_Progr().Gauge1->Progress(), 5);
}

TEST(RemainingTimeTest, EstimatesOfTheWaitAbout)
{
    EXPECT_EQ(qv::RemainingTimeText(0, 100, 10, 1000, 1000), "");
    EXPECT_EQ(qv::RemainingTimeText(0, 100, 0, 1000, 2000), "");
    // The arguments are first item, last item, items done, start and current time. Half of the 100
    // items took 1000 ms, so the other half needs one more second.
    EXPECT_EQ(qv::RemainingTimeText(0, 100, 50, 1000, 2000),
              "Wait about " + qv::DurationToText(0, 1.0L / 86400.0L));
    // Two hours for a tenth: eighteen hours to go.
    EXPECT_EQ(qv::RemainingTimeText(0, 1000, 100, 1, 1 + 2 * 3600 * 1000),
              "Wait about " + qv::DurationToText(0, 18.0L / 24.0L));

    // This test has no fixture, so it sets the clock itself and must remove it at the end.
    gNow = 100;
    platform::SetMillisecondClock([] { return gNow; });
    qv::TWaitAbout wait;
    wait.Update(5); // before Begin: nothing
    EXPECT_EQ(wait.GetText(), "");
    // The range starts at 10, so item 15 is the halfway point: 5 items took 1000 ms and 5 remain,
    // which gives one second.
    wait.Begin(10, 20);
    gNow = 1100;
    wait.Update(15);
    EXPECT_EQ(wait.GetText(), "Wait about " + qv::DurationToText(0, 1.0L / 86400.0L));
    platform::SetMillisecondClock(nullptr);
}

TEST(ProgressPictureTest, TheGaugeWindowShowsItselfAndAnswers1797)
{
    qv::TProgressPicture picture;
    EXPECT_EQ(picture.windowTitle(), "....");
    EXPECT_FALSE(picture.isVisible());
    picture.SetProgress(60);
    EXPECT_TRUE(picture.isVisible());
    EXPECT_EQ(picture.Gauge1->Progress(), 60);
    platform::BroadcastToForms(platform::WM_PROGRESS_GAUGE, 20, 0);
    EXPECT_EQ(picture.Gauge1->Progress(), 20);
}

TEST(FlickerFreePaintBoxTest, PaintsThroughAPictureOfItsColour)
{
    qv::TFlickerFreePaintBox box;
    EXPECT_EQ(box.size(), QSize(100, 100));
    EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
    box.Color = platform::clYellow;
    QWidget* sender = nullptr;
    box.OnPaint = [&](QWidget* s, platform::Canvas& canvas) {
        sender = s;
        // The handler receives a canvas whose brush already has the box's colour. The box fills
        // the background itself, so the point at (50, 50) is yellow although the handler paints
        // only a corner.
        EXPECT_EQ(canvas.brush.Color, platform::clYellow);
        canvas.brush.Color = platform::clBlue;
        canvas.FillRect(0, 0, 10, 10);
    };
    const QImage picture = testsupport::RenderWindow(box, "flicker_free_paint_box");
    EXPECT_EQ(sender, &box);
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(0, 0, 255));
    EXPECT_EQ(picture.pixelColor(50, 50), QColor(255, 255, 0));
}

} // namespace
