/*
 * Drives the advisor's message window and its cursor glide without real waiting or a user. Modal
 * windows are answered by a script queued before the call that shows them, and their timer handler
 * is called by hand while a manual clock moves forward. The tests cover how long a message stays
 * up for its text length, which keys set the caller's break flag, a note that stays until it is
 * closed by code, and the arithmetic and early stop of the glide.
 */
#include "core/ui/dialogs/advisor_window.hpp"
#include "platform/ui/long_work.hpp"
#include "platform/ui/timer.hpp"
#include "support/manual_clock.hpp"
#include "support/program_folders.hpp"
#include "support/window_test_support.hpp"

#include <QLabel>
#include <QListWidget>

namespace {

using platform::DialogScript;

using testsupport::ManualClock;

// Runs the advisor through the script and gives the time (after showing) at which it closed, by
// ticking its 300 ms timer on the manual clock.
std::int64_t ClosingDelay(const std::function<void()>& show)
{
    ManualClock clock;
    // Stays -1 if the script never gets a window, which matches none of the expected delays.
    std::int64_t closedAfter = -1;
    DialogScript script;
    script.AnswerModal([&](QWidget& window) {
        auto& w = dynamic_cast<qv::TWW_MergeText1&>(window);
        EXPECT_EQ(qv::CurrentAdvisorWindow(), &w);
        const std::int64_t start = clock.now;
        // Steps of 100 ms make the measured delay exact to that step. The limit of 100 steps is
        // 10000 ms, just above the longest expected delay of 9000, so a window that never closes
        // fails the comparison instead of hanging the test.
        for (int tick = 0; tick < 100 && !w.Closed(); ++tick) {
            clock.now += 100;
            w.Timer1Timer();
        }
        closedAfter = clock.now - start;
        return int(platform::mrOk);
    });
    show();
    EXPECT_EQ(qv::CurrentAdvisorWindow(), nullptr);
    return closedAfter;
}

TEST(AdvisorWindow, ClosingDelays)
{
    testsupport::Application();
    // The two lengths sit on either side of the limit: with 14 characters a message stays 4000 ms,
    // with 15 it stays 9000. The brief form changes at the same length, from 3000 to 5000.
    const std::string text14(14, 'a'), text15(15, 'a');
    EXPECT_EQ(ClosingDelay([&] { qv::ShowAdvisorMessage(text14, nullptr); }), 4000);
    EXPECT_EQ(ClosingDelay([&] { qv::ShowAdvisorMessage(text15, nullptr); }), 9000);
    EXPECT_EQ(ClosingDelay([&] { qv::ShowAdvisorBrief(text14); }), 3000);
    EXPECT_EQ(ClosingDelay([&] { qv::ShowAdvisorBrief(text15); }), 5000);
}

TEST(AdvisorWindow, KeysCloseAndTheBreakKeySetsTheFlag)
{
    testsupport::Application();
    struct Case
    {
        char16_t key;
        bool withFlag;
        bool flagAfter;
    };
    // The break key counts in both cases as Latin x and as the Cyrillic letter che, which shares
    // its key on a Russian layout. Any other key, here "a", closes the window but leaves the flag
    // alone, and the last case closes it with no flag to set.
    const Case cases[] = {
        {u'x', true, true},      {u'X', true, true},  {u'\u0447', true, true},
        {u'\u0427', true, true}, {u'a', true, false}, {u'x', false, false},
    };
    for (const auto& c : cases) {
        bool flag = false;
        DialogScript script;
        script.AnswerModal([&](QWidget& window) {
            auto& w = dynamic_cast<qv::TWW_MergeText1&>(window);
            EXPECT_EQ(w.Panel1->isHidden(), !c.withFlag); // the bottom panel only with a flag
            EXPECT_EQ(w.Label1->text(), "Look here");
            w.KeyPressed(c.key);
            EXPECT_TRUE(w.Closed());
            return int(platform::mrOk);
        });
        qv::ShowAdvisorMessage("Look here", c.withFlag ? &flag : nullptr);
        EXPECT_EQ(flag, c.flagAfter) << int(c.key);
    }
}

TEST(AdvisorWindow, NoteStaysUntilClosed)
{
    testsupport::Application();
    ManualClock clock;
    qv::TWW_MergeText1* note = nullptr;
    // The call returns with the window still open and hands it back through the pointer, which
    // CloseAdvisorNote later sets to null.
    qv::ShowAdvisorNote("Wait", note);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Duration, qv::AdvisorNoteDuration);
    EXPECT_TRUE(note->Panel1->isHidden());
    clock.now += 1000000;
    note->Timer1Timer();
    EXPECT_FALSE(note->Closed());
    qv::CloseAdvisorNote(note);
    EXPECT_EQ(note, nullptr);
}

TEST(AdvisorGlide, TargetsAndSteps)
{
    EXPECT_EQ(qv::GlideTargetInControl(QRect(0, 0, 100, 40), false), QPoint(50, 20));
    // With true the target keeps the horizontal centre but lies 5 pixels below the top edge,
    // instead of at the middle height of 100.
    EXPECT_EQ(qv::GlideTargetInControl(QRect(0, 0, 100, 200), true), QPoint(50, 5));
    EXPECT_EQ(qv::GlidePoint({0, 0}, {70, 140}, 0, 70), QPoint(0, 0));
    EXPECT_EQ(qv::GlidePoint({0, 0}, {70, 140}, 35, 70), QPoint(35, 70));
    EXPECT_EQ(qv::GlidePoint({0, 0}, {70, 140}, 70, 70), QPoint(70, 140));
    // One third of the way from 10 to 11 is 10.33, which rounds back to 10.
    EXPECT_EQ(qv::GlidePoint({10, 10}, {11, 10}, 1, 3), QPoint(10, 10)); // rounded
}

TEST(AdvisorGlide, BreakFlagStopsTheGlideAndRestoresTheCursor)
{
    testsupport::Application();
    QListWidget target;
    platform::SetBreakFlag(true);
    EXPECT_EQ(qv::AnimateCursorToControlSlow(nullptr, &target), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Must be lowered before the next two calls, or they would stop at once as well.
    platform::SetBreakFlag(false);
    EXPECT_EQ(qv::AnimateCursorToControl(nullptr, &target), 71);
    EXPECT_EQ(qv::GlideCursorToControl(nullptr, &target), 61);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
