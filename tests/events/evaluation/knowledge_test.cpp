// The knowledge base: items, the ".KNW" file, the search for active items and the dialog's hook.
#include "core/notify/form_messages.hpp"
#include "core/programpaths/program_paths.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_text.hpp"
#include "events/evaluation/knowledge.hpp"
#include "events/lists/event_equality.hpp"
#include "platform/ini_file.hpp"
#include "support/program_folders.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
namespace fs = std::filesystem;

// Kind is used directly as an index into the default definitions, so it must lie within that
// table. The lag serves the tests as a label: it tells events apart in the file and selects the
// active bars in FakeSeries.
TEventDef EventOfKind(int Kind, int Lag = 0)
{
    TEventDef d = DefaultEventDefs()[static_cast<std::size_t>(Kind)];
    d._Lag = Lag;
    return d;
}

// Info is left unset, not empty, which matters to the summary test: it expects a null note for
// such an item.
std::unique_ptr<TKnowledge> FormulaItem(const std::string& Formula, const std::vector<TEventDef>& Events,
                                        std::int32_t Status)
{
    auto item = TKnowledge::CreateEmpty();
    item->Kind = 1;
    item->Formula = Formula;
    item->Events = Events;
    item->Status = Status;
    return item;
}

// The series object: each event's series is 1 at the bars listed in its lag's entry, so a test
// chooses which items are active by the events' lags. Records every request.
class FakeSeries : public KnowledgeSeriesSource
{
public:
    int Bars = 100;
    std::vector<std::vector<int>> ActiveBars; // by lag
    struct Request
    {
        std::size_t Events;
        std::string Formula;
        int First, Last;
    };
    std::vector<Request> Requests;

    int BarCount() const override { return Bars; }
    void FormulaSeriesToArray(const std::vector<TEventDef>& Events, const std::string& Formula, int FirstBar,
                              int LastBar, bool ShowProgress, bool ShowErrors, TDArray& Out) override
    {
        EXPECT_FALSE(ShowProgress);
        EXPECT_FALSE(ShowErrors);
        Requests.push_back({Events.size(), Formula, FirstBar, LastBar});
        // Without events nothing is written to Out, so a formula item with no events ends up with
        // no values at all, as opposed to a series of zeros.
        if (Events.empty()) return;
        // The whole span is filled with zeros first, so an inactive event still has a computed
        // series. FindActive must therefore look at the values and not merely at whether the array
        // was filled.
        for (int i = FirstBar; i <= LastBar; ++i)
            Out.SetValue(i, 0);
        const auto lag = static_cast<std::size_t>(Events.front()._Lag);
        // A lag without an entry in the table leaves the zeros standing.
        if (lag >= ActiveBars.size()) return;
        // Bars outside the requested span are dropped: with LastBar 50, an event active at bar 60
        // contributes nothing.
        for (int bar : ActiveBars[lag])
            if (bar >= FirstBar && bar <= LastBar) Out.SetValue(bar, 1);
    }
};

// The window side: messages kept, the dialog answered by the test.
class FakeServices : public KnowledgeServices
{
public:
    std::vector<std::string> Messages;
    bool Accept = true;
    std::int32_t Status = 0;
    std::string Note;
    std::string Caption;

    void ShowMessage(std::string_view Text) override { Messages.emplace_back(Text); }
    // The note must arrive empty, because EditKnowledgeInfo clears it before asking. The caption
    // is recorded even when the dialog is cancelled; status and note are written only on
    // acceptance.
    bool EditInfo(std::int32_t& S, std::string& N, std::string_view C) override
    {
        EXPECT_TRUE(N.empty());
        Caption = C;
        if (!Accept) return false;
        S = Status;
        N = Note;
        return true;
    }
};

class KnowledgeTest : public ::testing::Test
{
protected:
    void SetUp() override { SetKnowledgeServices(&services_); }
    // Both hooks are program-wide and would outlive the test. The services are a member of this
    // fixture and a message sender may capture locals of a test, so leaving either installed would
    // leave it pointing at destroyed objects.
    void TearDown() override
    {
        SetKnowledgeServices(nullptr);
        SetFormMessageSender(nullptr);
    }

    std::string File(const std::string& name) const { return (home_.Folder() / name).string(); }
    std::vector<std::string> Lines(const std::string& name) const
    {
        return platform::IniFile(fs::path(File(name))).ReadAll();
    }

    testsupport::OwnProgramFolder home_;
    FakeServices services_;
    FakeSeries series_;
};

// The constant object also shows that these reads need no change to the base.
TEST_F(KnowledgeTest, ANewBaseIsEmptyAndNamesTheDefaultFile)
{
    const TKnowledgeDB db(&series_);
    EXPECT_EQ(db.Count(), 0);
    EXPECT_FALSE(db.Changed);
    EXPECT_EQ(db.FileName, ProgramFolder("DYN\\") + "Default.knw");
}

// The extension is replaced, not appended: x.txt becomes x.KNW, and FileName follows so that the
// later Save goes to the same place.
TEST_F(KnowledgeTest, SavingUnderAnotherExtensionWritesTheKnwFile)
{
    TKnowledgeDB db(&series_);
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(2), "", 1));
    EXPECT_TRUE(db.SaveAs(File("x.txt")));
    EXPECT_EQ(db.FileName, File("x.KNW"));
    EXPECT_TRUE(fs::exists(File("x.KNW")));
    EXPECT_FALSE(fs::exists(File("x.txt")));
    EXPECT_TRUE(db.Changed); // a save keeps the flag
    EXPECT_TRUE(db.Save());
    // Saving twice leaves a single file, with no temporary or backup copy beside it.
    EXPECT_EQ(testsupport::Listing(home_.Folder()), std::vector<std::string>{"x.KNW"});
}

// The first event of an item is written into the item's own section and the further ones into
// numbered ADDIT sections starting at 1. The formula item with three events thus takes ITEM-1,
// ITEM-1_ADDIT_1 and ITEM-1_ADDIT_2.
TEST_F(KnowledgeTest, TheFileHoldsItsKeysInOrder)
{
    TKnowledgeDB db(&series_);
    db.Stock = "IBM";
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(2), "", -1)); // no note: no Know_Info
    db.Add(FormulaItem("L1 AND (L2 OR L3)", {EventOfKind(2, 1), EventOfKind(8, 2), EventOfKind(30, 3)}, 2));
    auto odd = TKnowledge::CreateEmpty();
    odd->Kind = 1; // a formula item without events writes its first three keys only
    odd->Info = "note";
    db.Add(std::move(odd));
    ASSERT_TRUE(db.SaveToFile(File("k.KNW")));

    platform::IniFile ini(fs::path(File("k.KNW")));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"OPTIONS", "ITEM-0", "ITEM-1", "ITEM-1_ADDIT_1",
                                                            "ITEM-1_ADDIT_2", "ITEM-2"}));
    EXPECT_EQ(ini.ReadSection("OPTIONS"), (std::vector<std::string>{"COUNT", "STOCK", "NObjMod"}));
    EXPECT_EQ(ini.ReadString("OPTIONS", "COUNT", ""), "3");
    EXPECT_EQ(ini.ReadString("OPTIONS", "NObjMod", ""), "0");

    const std::vector<std::string> item0 = ini.ReadSection("ITEM-0");
    ASSERT_GE(item0.size(), 3u);
    // Only the leading keys are fixed here, since the keys of the event follow them in the same
    // section.
    EXPECT_EQ(std::vector<std::string>(item0.begin(), item0.begin() + 2),
              (std::vector<std::string>{"Know_T", "Know_Status"}));
    EXPECT_EQ(std::count(item0.begin(), item0.end(), "Know_Info"), 0);
    // The default "?" tells a key that is present but empty from one that is absent.
    EXPECT_EQ(ini.ReadString("ITEM-0", "_H", "?"), ""); // the event's name is empty

    const std::vector<std::string> item1 = ini.ReadSection("ITEM-1");
    ASSERT_GE(item1.size(), 4u);
    EXPECT_EQ(item1.front(), "Know_T");
    // The count and the formula come after the keys of the first event, so they are checked from
    // the end of the section, whatever number of keys the event writes.
    EXPECT_EQ(std::vector<std::string>(item1.end() - 2, item1.end()),
              (std::vector<std::string>{"Know_L_Count", "Know_Formula"}));
    EXPECT_EQ(ini.ReadString("ITEM-1", "Know_L_Count", ""), "3");
    EXPECT_EQ(ini.ReadString("ITEM-1", "_Lag", ""), "1");
    EXPECT_EQ(ini.ReadString("ITEM-1_ADDIT_1", "_Lag", ""), "2");
    EXPECT_EQ(ini.ReadString("ITEM-1_ADDIT_2", "_T", ""), "30");
    EXPECT_EQ(ini.ReadSection("ITEM-2"), (std::vector<std::string>{"Know_T", "Know_Info", "Know_Status"}));
}

TEST_F(KnowledgeTest, ABaseOfBothKindsReadsBackEqual)
{
    TKnowledgeDB db(&series_);
    db.Stock = "S&P 500";
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(2, 4), "Watch the\r\nMoon\tclosely", -2));
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(48), "", 0));
    db.Add(FormulaItem("L1\nAND L2", {EventOfKind(8), EventOfKind(13, 7)}, 1));
    ASSERT_TRUE(db.SaveToFile(File("both.KNW")));

    // No series source is given, because reading a file does not compute any series; the source
    // matters to FindActive.
    TKnowledgeDB back(nullptr);
    ASSERT_TRUE(back.Open(File("both.KNW")));
    EXPECT_FALSE(back.Changed);
    EXPECT_EQ(back.FileName, File("both.KNW"));
    EXPECT_EQ(back.Stock, "S&P 500");
    ASSERT_EQ(back.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TKnowledge& a = db.GetItem(i);
        const TKnowledge& b = back.GetItem(i);
        EXPECT_EQ(a.Kind, b.Kind) << i;
        EXPECT_EQ(a.Status, b.Status) << i;
        ASSERT_EQ(a.Events.size(), b.Events.size()) << i;
        for (std::size_t j = 0; j < a.Events.size(); ++j)
            EXPECT_TRUE(EventsEqual(a.Events[j], b.Events[j])) << i << " " << j;
    }
    // Typed texts come back with their control characters as blanks; no note reads as one blank.
    EXPECT_EQ(back.GetItem(0).Info, "Watch the  Moon closely");
    EXPECT_EQ(back.GetItem(1).Info, " ");
    // Each control character becomes one blank: the line feed here gives one, while the CR LF pair
    // in the note above gave two.
    EXPECT_EQ(back.GetItem(2).Formula, "L1 AND L2");
    EXPECT_EQ(back.GetItem(2).Info, " ");
}

TEST_F(KnowledgeTest, LoadFromFileAppendsAndOpenReplaces)
{
    TKnowledgeDB db(&series_);
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(2), "one", 0));
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(8), "two", 0));
    ASSERT_TRUE(db.SaveToFile(File("two.KNW")));

    TKnowledgeDB other(&series_);
    other.Add(TKnowledge::CreateWithInfo(EventOfKind(13), "mine", 0));
    // The item added before is gone although there was nothing to read, so opening replaces the
    // content in this case too.
    ASSERT_TRUE(other.Open(File("none.KNW"))); // a missing file opens as an empty base
    EXPECT_EQ(other.Count(), 0);
    other.Add(TKnowledge::CreateWithInfo(EventOfKind(13), "mine", 0));
    // The flag is reset so that the check after loading shows LoadFromFile setting it. The base
    // then holds 1 + 2 = 3 items, its own first, and keeps its file name, as the load merges into
    // the current file's content.
    other.Changed = false;
    const std::string name = other.FileName;
    ASSERT_TRUE(other.LoadFromFile(File("two.KNW")));
    ASSERT_EQ(other.Count(), 3);
    EXPECT_EQ(other.GetItem(0).Info, "mine");
    EXPECT_EQ(other.GetItem(2).Info, "two");
    EXPECT_TRUE(other.Changed);
    EXPECT_EQ(other.FileName, name);
    ASSERT_TRUE(other.Open(File("two.KNW")));
    EXPECT_EQ(other.Count(), 2);
    EXPECT_EQ(other.GetItem(0).Info, "one");
    EXPECT_FALSE(other.Changed);
}

// A path that exists but cannot be read is a failure, while a missing file opens as an empty base.
// Items, flag and file name must all survive the failure, and each of the two attempts reports
// once.
TEST_F(KnowledgeTest, AFileThatCannotBeReadChangesNothing)
{
    TKnowledgeDB db(&series_);
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(2), "kept", 0));
    db.Changed = false;
    fs::create_directories(File("dir.KNW")); // exists, but is no file
    EXPECT_FALSE(db.Open(File("dir.KNW")));
    EXPECT_FALSE(db.LoadFromFile(File("dir.KNW")));
    EXPECT_EQ(db.Count(), 1);
    EXPECT_FALSE(db.Changed);
    EXPECT_NE(db.FileName, File("dir.KNW"));
    EXPECT_EQ(services_.Messages,
              std::vector<std::string>(2, "The file " + File("dir.KNW") + " cannot be read!"));
}

TEST_F(KnowledgeTest, DamagedCountsReadNoMoreThanTheFileHolds)
{
    // Item and event counts far beyond the sections of the file: no more items or events than
    // the file holds sections of them (no item of defaults for the options section), and an item
    // whose section holds none of an item's keys is damage: the file is refused with a message.
    struct Case
    {
        const char* text;
        int items;          // -1: refused
        std::size_t events; // of the first item
    };
    // The sections present set the limit, not the counts. The second row has no ITEM-0, so reading
    // ends before the first item. In the fourth, ITEM-0 gives one event and ITEM-0_ADDIT_1
    // another; the gap at ADDIT_2 ends the list, so ADDIT_3 is not read and the result is 2.
    const Case cases[] = {
        {"[OPTIONS]\r\nCOUNT=3000000\r\n", 0, 0},
        {"[OPTIONS]\r\nCOUNT=200000000\r\n[ITEM-1]\r\nKnow_T=1\r\n", 0, 0},
        {"[OPTIONS]\nCOUNT=2147483647\n[ITEM-0]\nKnow_T=1\nKnow_L_Count=3000000\n", 1, 1},
        {"[OPTIONS]\nCOUNT=2\n[ITEM-0]\nKnow_T=1\nKnow_L_Count=9\n[ITEM-0_ADDIT_1]\nx=1\n"
         "[ITEM-0_ADDIT_3]\nx=1\n",
         1, 2},
        {"[OPTIONS]\nCOUNT=2\n[ITEM-0]\nKnow_T=1\n[ITEM-1]\nNoSuchKey=1\n", -1, 0},
    };
    for (const Case& c : cases) {
        testsupport::WriteBytes(File("damaged.KNW"), c.text);
        TKnowledgeDB db(&series_);
        // The item already in the base shows which way it went: a successful open drops it, even
        // when the file yields no items, and a refused one keeps it.
        db.Add(TKnowledge::CreateWithInfo(EventOfKind(2), "kept", 0));
        services_.Messages.clear();
        ASSERT_EQ(db.Open(File("damaged.KNW")), c.items >= 0) << c.text;
        if (c.items < 0) {
            ASSERT_EQ(services_.Messages.size(), 1u) << c.text;
            EXPECT_NE(services_.Messages[0].find("[ITEM-1] holds none of the keys"), std::string::npos)
                << services_.Messages[0];
            EXPECT_EQ(db.Count(), 1) << "the base stays as it was";
            continue;
        }
        ASSERT_EQ(db.Count(), c.items) << c.text;
        if (c.items > 0) EXPECT_EQ(db.GetItem(0).Events.size(), c.events) << c.text;
    }
}

TEST_F(KnowledgeTest, AReadOnlyFileIsRefused)
{
    testsupport::WriteBytes(File("ro.KNW"), "[OPTIONS]\nCOUNT=0\n");
    fs::permissions(File("ro.KNW"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    TKnowledgeDB db(&series_);
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(2), "x", 0));
    EXPECT_FALSE(db.SaveToFile(File("ro.txt")));
    // The name already carries the new extension although the save failed, so FileName alone does
    // not prove that a file was written.
    EXPECT_EQ(db.FileName, File("ro.KNW"));
    EXPECT_EQ(services_.Messages, std::vector<std::string>{"The file " + File("ro.KNW") + " is read only!"});
    EXPECT_EQ(testsupport::ReadBytes(File("ro.KNW")), "[OPTIONS]\nCOUNT=0\n");
    // Write access is given back because some platforms refuse to delete a read-only file.
    fs::permissions(File("ro.KNW"), fs::perms::owner_all, fs::perm_options::replace);
}

TEST_F(KnowledgeTest, ChangesSetTheFlagAndAddsAreAnnounced)
{
    std::vector<int> sent;
    // The sender notes every message, so its count at the end also proves that Delete and Clear
    // announce nothing, though both set the flag.
    SetFormMessageSender([&sent](int message, std::uint32_t w, std::intptr_t l) {
        EXPECT_EQ(w, 0u);
        EXPECT_EQ(l, 0);
        sent.push_back(message);
    });
    TKnowledgeDB db(&series_);
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(2), "a", 0));
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(8), "b", 0));
    EXPECT_EQ(sent, (std::vector<int>{1364, 1364}));
    EXPECT_TRUE(db.Changed);

    db.Changed = false;
    // With two items, 2 is the first index past the end and -1 the one before the start. Both are
    // ignored without touching the flag.
    for (int index : {2, -1}) {
        db.Delete(index);
        EXPECT_EQ(db.Count(), 2);
        EXPECT_FALSE(db.Changed);
    }
    db.Delete(0);
    ASSERT_EQ(db.Count(), 1);
    EXPECT_EQ(db.GetItem(0).Info, "b");
    EXPECT_TRUE(db.Changed);
    db.Changed = false;
    db.Clear();
    EXPECT_EQ(db.Count(), 0);
    EXPECT_TRUE(db.Changed);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(KnowledgeTest, FindActiveListsTheItemsWhoseSeriesHoldValues)
{
    series_.Bars = 50;
    // The position in this list is the lag: lag 0 has no active bars, lag 1 has bar 3, lag 2 bar
    // 45 and lag 3 bar 60.
    series_.ActiveBars = {{}, {3}, {45}, {60}};
    TKnowledgeDB db(&series_);
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(2, 1), "", 0));            // 0: active at bar 3
    db.Add(FormulaItem("L1 OR L2", {EventOfKind(8, 2), EventOfKind(2)}, 0)); // 1: bar 45
    db.Add(TKnowledge::CreateWithInfo(EventOfKind(2, 3), "", 0));            // 2: bar 60, beyond the bars
    db.Add(FormulaItem("L1", {}, 0));                                        // 3: no events, no values
    auto neither = TKnowledge::CreateEmpty();
    neither->Kind = -1;
    neither->Events.push_back(EventOfKind(2, 1));
    db.Add(std::move(neither)); // 4: computes nothing

    std::vector<double> progress;
    WorkMonitor monitor;
    monitor.onProgress = [&progress](double f) { progress.push_back(f); };
    std::vector<std::string> indices{"stale"};
    // The span is cut to the bars that exist, so -5 to 1000 is requested as 1 to 50. The stale
    // entry must vanish, which shows that the result list is emptied first.
    db.FindActive(-5, 1000, &monitor, indices);
    EXPECT_EQ(indices, (std::vector<std::string>{"0", "1"}));
    // Progress is the item's index divided by the number of items, 0/5 up to 4/5. Item 4 reports
    // its step as well, though it asks for no series, which is why four requests stand against
    // five reports.
    EXPECT_EQ(progress, (std::vector<double>{0, 0.2, 0.4, 0.6, 0.8}));
    ASSERT_EQ(series_.Requests.size(), 4u);
    // A single event is computed through the same path as a formula, with "L1" naming its only
    // event.
    EXPECT_EQ(series_.Requests[0].Formula, "L1");
    EXPECT_EQ(series_.Requests[0].Events, 1u);
    EXPECT_EQ(series_.Requests[1].Formula, "L1 OR L2");
    EXPECT_EQ(series_.Requests[1].Events, 2u);
    EXPECT_EQ(series_.Requests[1].First, 1);
    EXPECT_EQ(series_.Requests[1].Last, 50);

    // Twenty bars report progress, five do not.
    progress.clear();
    db.FindActive(1, 20, &monitor, indices);
    EXPECT_EQ(indices, std::vector<std::string>{"0"});
    EXPECT_EQ(progress.size(), 5u);
    progress.clear();
    // Bar 45 is the last one asked for and still counts, so the span includes both ends.
    db.FindActive(41, 45, &monitor, indices);
    EXPECT_EQ(indices, std::vector<std::string>{"1"});
    EXPECT_TRUE(progress.empty());

    TKnowledgeDB alone(nullptr);
    alone.Add(TKnowledge::CreateWithInfo(EventOfKind(2, 1), "", 0));
    // Without a source nothing can be computed. The list, which still held "1" from the search
    // above, is emptied all the same.
    alone.FindActive(1, 20, &monitor, indices);
    EXPECT_TRUE(indices.empty());
}

TEST_F(KnowledgeTest, CreateAsksThroughTheDialogAndSummariesDescribeTheItems)
{
    const TEventDef aspect = EventOfKind(2);
    services_.Status = 2;
    services_.Note = "strong";
    bool accepted = false;
    auto item = TKnowledge::Create(aspect, accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(services_.Caption, EventText(aspect, true, "MAXORB"));
    EXPECT_EQ(item->Kind, 0);
    EXPECT_EQ(item->Status, 2);
    EXPECT_EQ(item->Info, "strong");
    ASSERT_EQ(item->Events.size(), 1u);
    EXPECT_TRUE(EventsEqual(item->Events[0], aspect));

    services_.Accept = false;
    // Cancelling still returns an item that holds the event, with status 0 and no note. A caller
    // has to look at the flag, since the pointer does not tell the two outcomes apart.
    item = TKnowledge::Create(aspect, accepted);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(item->Status, 0);
    EXPECT_FALSE(item->Info.has_value());
    EXPECT_EQ(item->Events.size(), 1u);

    SetKnowledgeServices(nullptr); // headless: the dialog is cancelled
    std::int32_t status = 1;
    std::string note = "old";
    // The note is cleared even though nobody answers, while the status keeps its value; a caller
    // that wants the old note back must keep a copy.
    EXPECT_FALSE(EditKnowledgeInfo(status, note, "caption"));
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(note.empty());

    TKnowledgeSummary summary;
    auto single = TKnowledge::CreateWithInfo(aspect, "n", -1);
    single->GetSummary(summary);
    EXPECT_EQ(summary.Text, EventText(aspect, true, "MAXORB").substr(0, 100));
    EXPECT_EQ(summary.Status, -1);
    ASSERT_NE(summary.Info, nullptr);
    EXPECT_EQ(*summary.Info, "n");

    const std::vector<TEventDef> events(12, aspect);
    FormulaItem("L1 AND L2", events, 1)->GetSummary(summary);
    std::string expected = "L1 AND L2";
    // Each event's text is appended after an "@" and the result is cut to 100 characters every
    // time. Once the limit is reached nothing more gets in, so this equals one cut at the end.
    for (int i = 0; i < 12; ++i)
        expected = (expected + "@" + EventText(aspect, true, "MAXORB")).substr(0, 100);
    EXPECT_EQ(summary.Text, expected);
    EXPECT_EQ(summary.Text.size(), 100u);
    // The same summary held a note from the previous item, so GetSummary must reset the pointer
    // when an item has none.
    EXPECT_EQ(summary.Info, nullptr);
}

} // namespace
