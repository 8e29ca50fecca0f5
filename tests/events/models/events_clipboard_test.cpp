// The events clipboard: copy, paste, clear, their messages and the hand-over file.
#include "core/notify/form_messages.hpp"
#include "events/lists/event_equality.hpp"
#include "events/models/events_clipboard.hpp"
#include "model_fixture.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using modeltest::AspectEvent;
using modeltest::RecordingServices;
using modeltest::WeekdayEvent;
namespace fs = std::filesystem;

// These tests run copy, paste, clear and save on the one clipboard model that EventsClipboard()
// hands out, while recorders stand in for the message sender and the model services. A copy takes
// a source model into the clipboard, and a paste takes it from there into a target. Copy and clear
// each report through the message sender. A copy also lets pending events run, and the re-entry
// test hooks in there. The clipboard outlives each test, so TearDown has to put it back to its
// empty state.
class EventsClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recorded wParam is what the tests look at: 1 after a copy, 0 after a clear. The
        // lambda holds this fixture, so it may not stay installed longer than the fixture lives.
        SetFormMessageSender([this](int message, std::uint32_t wParam, std::intptr_t lParam) {
            messages.emplace_back(message, wParam);
            EXPECT_EQ(lParam, 0);
        });
    }
    void TearDown() override
    {
        SetFormMessageSender(nullptr);
        EventsClipboard().Clear();
        // Groups and formula are reset separately, because a cleared clipboard can still hold
        // both, as the clear test shows. Left alone they would reach the next test.
        EventsClipboard().SetDefaultGroups();
        EventsClipboard().Formula.clear();
    }

    // Sets the fields a paste must carry over together with two it must not, Style and FileName.
    // The two events are of different kinds, so both kinds go through the copy.
    static void FillSource(TEvList& m)
    {
        m.AddEvent(AspectEvent(0, 1), "one", 2, 3, 1e10, 4);
        m.AddEvent(WeekdayEvent(2), "two", 1, 1e10, 1e10, 2.7);
        m.Header = "Copied";
        m.Formula = "L1 OR L2";
        m.Zuvo_CountGroups = 2;
        m.Zuvo_Headers = "G1@G2@";
        m.Style = 5;
        m.FileName = "source.hyp";
    }

    RecordingServices services;
    std::vector<std::pair<int, std::uint32_t>> messages;
};

TEST_F(EventsClipboardTest, OneCopyPastesIntoManyModels)
{
    TEvList source;
    FillSource(source);
    ASSERT_TRUE(EventsClipboardCopy(source));
    EXPECT_EQ(messages, (std::vector<std::pair<int, std::uint32_t>>{{EventsClipboardChangedMessage, 1}}));
    EXPECT_EQ(services.pumps, 3);

    TEvList a, b;
    // These values differ from the source's, so a paste that wrongly carried them over would show.
    a.Style = 8;
    a.CycType = 4;
    a.FileName = "a.hyp";
    // The target starts with an event of its own. The count of 2 afterwards, not 3, proves that a
    // paste replaces the list and does not append to it.
    b.AddEvent(WeekdayEvent(5), "old", 1, 1e10, 1e10, 2.7);
    ASSERT_TRUE(EventsClipboardPaste(a));
    ASSERT_TRUE(EventsClipboardPaste(b));
    EXPECT_EQ(messages.size(), 1u); // a paste tells nobody
    for (const TEvList* target : {&a, &b}) {
        ASSERT_EQ(target->Count(), 2);
        EXPECT_TRUE(EventsEqual(target->Item(0).Event, source.Item(0).Event));
        EXPECT_EQ(target->Item(1).Name, "two");
        EXPECT_EQ(target->Header, "Copied");
        EXPECT_EQ(target->Formula, "L1 OR L2");
        EXPECT_EQ(target->Zuvo_CountGroups, 2);
        EXPECT_EQ(target->Zuvo_Headers, "G1@G2@");
    }
    EXPECT_EQ(a.Style, 8); // not the clipboard's
    EXPECT_EQ(a.CycType, 4);
    EXPECT_EQ(a.FileName, "a.hyp");
    EXPECT_EQ(EventsClipboard().Count(), 2); // pasting leaves the clipboard as it was
}

TEST_F(EventsClipboardTest, ProtectionSurvivesAndClearKeepsTheFormula)
{
    TEvList source;
    FillSource(source);
    source.Protected = true;
    EventsClipboardCopy(source);
    TEvList target;
    EventsClipboardPaste(target);
    EXPECT_TRUE(target.Protected);
    std::vector<std::string> lines;
    // A protected model gives one masked line for each event, so two events make two lines of
    // asterisks.
    target.FillStrings(lines, ' ');
    EXPECT_EQ(lines, (std::vector<std::string>(2, "******")));

    ASSERT_TRUE(EventsClipboardClear());
    EXPECT_EQ(messages.back(), (std::pair<int, std::uint32_t>{EventsClipboardChangedMessage, 0}));
    // Pasting a cleared clipboard is still a full paste: it empties the target's events, header
    // and group headings and lifts its protection.
    EventsClipboardPaste(target);
    EXPECT_EQ(target.Count(), 0);
    EXPECT_EQ(target.Header, "");
    EXPECT_EQ(target.Zuvo_Headers, "");
    EXPECT_FALSE(target.Protected);
    EXPECT_EQ(target.Formula, "L1 OR L2");
    EXPECT_EQ(target.Zuvo_CountGroups, 2);

    // Copying an empty model still tells that the clipboard holds one.
    TEvList empty;
    EventsClipboardCopy(empty);
    EXPECT_EQ(messages.back(), (std::pair<int, std::uint32_t>{EventsClipboardChangedMessage, 1}));
}

TEST_F(EventsClipboardTest, HandlersInBetweenCannotStartAnotherOperation)
{
    TEvList source;
    FillSource(source);
    TEvList other;
    int refused = 0;
    // The handler runs inside the copy, at each of its 3 pumps, and tries 3 operations there. Each
    // must return false, which adds 1, so refused ends at 3 x 3 = 9.
    services.onPump = [&] {
        refused += !EventsClipboardCopy(other);
        refused += !EventsClipboardPaste(other);
        refused += !EventsClipboardClear();
        source.Clear(); // the copy already holds what source was
    };
    EventsClipboardCopy(source);
    EXPECT_EQ(refused, 3 * 3);
    EXPECT_EQ(EventsClipboard().Count(), 2);
    EXPECT_EQ(EventsClipboard().Header, "Copied");
    services.onPump = nullptr;
    EXPECT_TRUE(EventsClipboardPaste(other)); // free again afterwards
    EXPECT_EQ(other.Count(), 2);
}

TEST_F(EventsClipboardTest, HandOverFileIsPrivateAndShowsTheNotice)
{
    const std::string name = EventsClipboardHandOverFile();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(EventsClipboardHandOverFile(), name); // one name for the run
    EXPECT_TRUE(IsEventsClipboardHandOverFile(name));
    // One character more makes it another file, so a mere match of the beginning is not enough.
    EXPECT_FALSE(IsEventsClipboardHandOverFile(name + "x"));
    EXPECT_FALSE(IsEventsClipboardHandOverFile(""));

    TEvList source;
    FillSource(source);
    EventsClipboardCopy(source);
    bool noticeDuringPump = false;
    // The flag stays true once the notice was seen during a pump, so one such pump is enough.
    services.onPump = [&] { noticeDuringPump = noticeDuringPump || services.noticeVisible; };
    ASSERT_TRUE(EventsClipboard().SaveToFile(name, ""));
    EXPECT_EQ(services.noticeShown, 1);
    EXPECT_TRUE(noticeDuringPump);
    EXPECT_FALSE(services.noticeVisible);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    // The mask drops the file type bits. What is left must be read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    TEvList barometer; // the window that receives the file
    barometer.LoadFromFile(name, "", 0);
    EXPECT_EQ(barometer.Count(), 2);
    EXPECT_EQ(barometer.Header, "Copied");

    const testsupport::ScratchFolder dir;
    TEvList plain;
    // The counter still holds 1 from the save above, so it is reset before the save under an
    // ordinary name.
    services.noticeShown = 0;
    plain.SaveToFile((dir / "other.hyp").string(), "");
    EXPECT_EQ(services.noticeShown, 0);
}

} // namespace
