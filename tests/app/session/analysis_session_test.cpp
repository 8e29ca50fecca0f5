/*
 * Checks that an analysis session owns its objects, lends them to the rest of the program and
 * tells listeners about changes. A test builds a TAnalysisSession on the stack; some register it
 * with SetProgramSession, after which ProgramSeries, ProgramEvents and ProgramKnowledge read
 * through it. Listeners write to variables of the test, which are then compared with the expected
 * sequence or count. The registered session is shared by the whole process, so a session's end has
 * to clear it: the first test starts by expecting null.
 */
#include "app/lbc/predictor_profile.hpp"
#include "app/session/analysis_session.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/lists/events_list.hpp"
#include "events/lists/single_events_list.hpp"
#include "prices/events/price_events.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;

// Records what the session announced, with the program session's objects as the listener saw them.
struct Recorder
{
    // One announcement. The flags are worked out inside the callback, because the objects may be
    // freed again before the test looks.
    struct Heard
    {
        TSessionChange Change;
        bool SeriesReachable;
        bool EventsListReachable;
    };
    std::vector<Heard> Changes;
    // The callable holds this, so the Recorder must neither move nor die while the session can
    // still announce to it.
    TAnalysisSession::Listener Listener()
    {
        return [this](TAnalysisSession& s, TSessionChange c) {
            // The null test comes first because two null pointers would also compare equal and
            // count as reachable.
            Changes.push_back({c, ProgramSeries() != nullptr && ProgramSeries() == s.FindDynamic.get(),
                               ProgramEvents() != nullptr && ProgramEvents() == s.EventsList.get()});
        };
    }
};

TEST(AnalysisSession, OwnsTheObjectsTheProgramReadsThroughIt)
{
    // No session: the program has none of the objects.
    EXPECT_EQ(ProgramSeries(), nullptr);
    EXPECT_EQ(ProgramEvents(), nullptr);
    EXPECT_EQ(ProgramKnowledge(), nullptr);
    {
        TAnalysisSession session;
        SetProgramSession(&session);
        // Registering a session makes nothing: the program still reads null until MakeObjects
        // runs.
        EXPECT_EQ(session.FindDynamic, nullptr);
        EXPECT_EQ(ProgramSeries(), nullptr);
        session.MakeObjects();
        // These stop the test, since with null on both sides the comparisons below would pass.
        ASSERT_NE(session.FindDynamic, nullptr);
        ASSERT_NE(session.SingleEvents, nullptr);
        ASSERT_NE(session.PriceEvents, nullptr);
        ASSERT_NE(session.EventsList, nullptr);
        EXPECT_EQ(ProgramSeries(), session.FindDynamic.get());
        EXPECT_EQ(ProgramEvents(), session.EventsList.get());

        session.MakeKnowledge(nullptr);
        EXPECT_EQ(ProgramKnowledge(), session.Knowledge.get());
        session.MakeLbcProfile();
        EXPECT_NE(session.LbcProfile, nullptr);

        // Made again: new objects, the program reads the new ones.
        session.MakeObjects();
        // Compared with the session's present pointer, not with a remembered address, which the
        // allocator may hand out again.
        EXPECT_EQ(ProgramSeries(), session.FindDynamic.get());
        EXPECT_EQ(ProgramEvents(), session.EventsList.get());

        // Freed: nothing of them is left to read.
        session.FreeAll();
        EXPECT_EQ(ProgramSeries(), nullptr);
        EXPECT_EQ(ProgramEvents(), nullptr);
        EXPECT_EQ(ProgramKnowledge(), nullptr);
        // Made once more so that the end of the scope has live objects to free.
        session.MakeObjects();
    }
    // The session's end frees everything and leaves the program without a session.
    EXPECT_EQ(ProgramSession(), nullptr);
    EXPECT_EQ(ProgramSeries(), nullptr);
}

TEST(AnalysisSession, AnnouncesEachChangeToItsListenersInOrder)
{
    TAnalysisSession session;
    SetProgramSession(&session);
    // Destroyed before the session, as locals go in reverse order. The test must therefore leave
    // nothing made, or a late announcement could reach dead recorders.
    Recorder a, b;
    std::vector<std::string> order;
    const int idA = session.AddListener(a.Listener());
    session.AddListener(b.Listener());
    // Adds one entry for each announcement whatever its kind; only the count is compared below.
    session.AddListener([&order](TAnalysisSession&, TSessionChange) { order.push_back("third"); });

    session.MakeObjects();
    session.MakeKnowledge(nullptr);
    session.MakeLbcProfile();
    session.Announce(TSessionChange::View);
    session.FreeAll();
    // Freeing what is already free announces nothing.
    session.FreeAll();

    // Seven entries: three makes, the view, then three frees in the reverse order of making. The
    // second FreeAll adds none.
    const std::vector<TSessionChange> expected{
        TSessionChange::ObjectsMade, TSessionChange::KnowledgeMade,   TSessionChange::LbcProfileMade,
        TSessionChange::View,        TSessionChange::LbcProfileFreed, TSessionChange::KnowledgeFreed,
        TSessionChange::ObjectsFreed};
    // Stops the test on a wrong count, because the loop indexes a.Changes by the length of
    // expected.
    ASSERT_EQ(a.Changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(a.Changes[i].Change, expected[i]) << i;
        EXPECT_EQ(b.Changes[i].Change, expected[i]) << i;
    }
    // Made: the listener already reads the objects; freed: they are gone before it hears.
    EXPECT_TRUE(a.Changes.front().SeriesReachable && a.Changes.front().EventsListReachable);
    EXPECT_FALSE(a.Changes.back().SeriesReachable || a.Changes.back().EventsListReachable);
    EXPECT_EQ(order.size(), expected.size());

    // A removed listener hears no more.
    session.RemoveListener(idA);
    session.Announce(TSessionChange::View);
    EXPECT_EQ(a.Changes.size(), expected.size());
    // The recorder still registered goes from 7 entries to 8, while the removed one stays at 7.
    EXPECT_EQ(b.Changes.size(), expected.size() + 1);
}

TEST(AnalysisSession, AListenerMayRemoveAnotherWhileItIsTold)
{
    TAnalysisSession session;
    int second = 0;
    int heardBySecond = 0;
    // Captures second by reference, because the id is known only once the next AddListener
    // returns.
    session.AddListener([&](TAnalysisSession& s, TSessionChange) { s.RemoveListener(second); });
    second = session.AddListener([&](TAnalysisSession&, TSessionChange) { ++heardBySecond; });
    session.Announce(TSessionChange::View);
    // The first listener runs first and removes the second before its turn. Telling a copy of the
    // list made beforehand would give 1 here.
    EXPECT_EQ(heardBySecond, 0);
}

TEST(AnalysisSession, FreesInOrderTheLbcProfileTheKnowledgeThenTheObjects)
{
    TAnalysisSession session;
    session.MakeObjects();
    session.MakeKnowledge(nullptr);
    session.MakeLbcProfile();
    // What each announcement finds still made.
    std::vector<std::string> seen;
    // Added after the makes, so it hears only what FreeAll announces. Each entry describes the
    // session at that moment, and a wrong order shows up as a "late" or "early" text.
    session.AddListener([&seen](TAnalysisSession& s, TSessionChange c) {
        if (c == TSessionChange::LbcProfileFreed)
            seen.push_back(s.Knowledge && s.FindDynamic ? "profile; knowledge and objects stay"
                                                        : "profile late");
        if (c == TSessionChange::KnowledgeFreed)
            seen.push_back(!s.LbcProfile && s.FindDynamic ? "knowledge; objects stay" : "knowledge late");
        if (c == TSessionChange::ObjectsFreed)
            seen.push_back(!s.LbcProfile && !s.Knowledge && !s.FindDynamic && !s.EventsList &&
                                   !s.PriceEvents && !s.SingleEvents
                               ? "objects last"
                               : "objects early");
    });
    session.FreeAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"profile; knowledge and objects stay",
                                              "knowledge; objects stay", "objects last"}));
}

TEST(AnalysisSession, TheProgramSessionIsClearedWhenItEnds)
{
    {
        // No objects are made, so the clearing is shown not to depend on there being something to
        // free.
        TAnalysisSession session;
        SetProgramSession(&session);
        EXPECT_EQ(ProgramSession(), &session);
    }
    EXPECT_EQ(ProgramSession(), nullptr);
}

} // namespace

namespace {

using namespace qv;

TEST(AnalysisSessionNotices, TheMessengersHearAfterEveryViewAndAHoldTellsItsNoticesAtItsEnd)
{
    TAnalysisSession session;
    std::vector<std::string> heard;
    // Makes a listener that writes its label and the number of the change. Who is copied into the
    // inner lambda because the parameter is gone once hear returns.
    auto hear = [&heard](const char* Who) {
        return [&heard, Who](TAnalysisSession&, const TSessionNotice& n) {
            heard.push_back(std::string(Who) + ":" + std::to_string(static_cast<int>(n.Change)));
        };
    };
    // Added first but expected last: the role outweighs the order of adding, while the two views
    // keep theirs.
    session.AddListener(hear("messenger"), TListenerRole::Messenger);
    session.AddListener(hear("view1"));
    session.AddListener(hear("view2"));
    const std::string view = std::to_string(static_cast<int>(TSessionChange::View));
    const std::string lbc = std::to_string(static_cast<int>(TSessionChange::LbcMoved));
    session.Announce(TSessionChange::View);
    EXPECT_EQ(heard, (std::vector<std::string>{"view1:" + view, "view2:" + view, "messenger:" + view}));

    heard.clear();
    {
        // Holds nest. The end of the inner one releases nothing while the outer one lives.
        const TAnalysisSession::NoticeHold outer(session);
        {
            const TAnalysisSession::NoticeHold inner(session);
            session.Announce(TSessionChange::LbcMoved);
        }
        session.Announce(TSessionChange::View);
        EXPECT_TRUE(heard.empty()); // held until the last hold ends
    }
    // The held notices come out in the order they were announced, each told to both views and then
    // the messenger before the next one starts.
    EXPECT_EQ(heard, (std::vector<std::string>{"view1:" + lbc, "view2:" + lbc, "messenger:" + lbc,
                                               "view1:" + view, "view2:" + view, "messenger:" + view}));
}

TEST(AnalysisSessionCommands, CalculatingAnEmptyModelClearsItsStateAndSaysThereIsNothing)
{
    TAnalysisSession session;
    session.MakeObjects();
    // Set to values other than the cleared ones, so that the checks below can see the reset.
    session.EventsCalculated = 1;
    session.EventsViewMode = 2;
    session.EventItemCaptions[0] = "old";
    std::vector<TEventsOutcome> outcomes;
    session.AddListener([&](TAnalysisSession&, const TSessionNotice& n) {
        if (n.Change == TSessionChange::EventsCalculated) outcomes.push_back(n.Events);
    });
    // Another list becomes the session's own: here an empty one.
    TEventsList empty;
    // The outcome is both returned and announced; the vector with one element also shows that it
    // is announced just once.
    EXPECT_EQ(session.CalculateEvents("L1", 0, empty), TEventsOutcome::NoItems);
    EXPECT_EQ(outcomes, std::vector<TEventsOutcome>{TEventsOutcome::NoItems});
    EXPECT_EQ(session.EventsCalculated, 0);
    EXPECT_EQ(session.EventsViewMode, 0);
    EXPECT_TRUE(session.EventItemCaptions[0].empty());
}

TEST(AnalysisSessionCommands, LbcCommandsNeedAProfileAndSayHowTheWindowsHearThem)
{
    TAnalysisSession session;
    std::vector<TLbcNotice> moves;
    // The filter matters because making the objects and the profile announces changes too, which
    // must not count as moves.
    session.AddListener([&](TAnalysisSession&, const TSessionNotice& n) {
        if (n.Change == TSessionChange::LbcMoved) moves.push_back(n.Lbc);
    });
    // Without a profile each command returns false and announces nothing.
    EXPECT_FALSE(session.PlaceLbc(1000.0));
    EXPECT_FALSE(session.PlaceLbcAtLastBar());
    EXPECT_FALSE(session.ShiftLbc(1));
    EXPECT_FALSE(session.ShiftLbcAndView(1));
    EXPECT_TRUE(moves.empty());
    session.MakeObjects();
    session.MakeLbcProfile();
    // The second argument reaches the listeners unchanged in the notice's Lbc field, with one
    // notice for one move.
    EXPECT_TRUE(session.PlaceLbc(1000.0, TLbcNotice::PlainRepaintThenModelWindows));
    EXPECT_EQ(session.LbcProfile->GetLBC(), 1000.0);
    EXPECT_EQ(moves, std::vector<TLbcNotice>{TLbcNotice::PlainRepaintThenModelWindows});
}

} // namespace
