/*
 * Checks the hypothesis list in memory and the two kinds of file written from it, on scratch
 * folders. SaveToFile writes every item with only the sign of its ratio as weight, while
 * WritePredictionFile writes just the selected items with the ratio itself. Both number the
 * sections from Event0, remove event sections left by a longer earlier save and keep unrelated
 * keys. Loading goes through the same sections, gives items with fresh figures and returns how
 * many did not fit into the list.
 */
#include "core/programpaths/program_paths.hpp"
#include "core/settings/settings_file.hpp"
#include "events/definition/default_event_defs.hpp"
#include "events/definition/event_ini.hpp"
#include "events/hypotheses/hypothesis_list.hpp"
#include "events/lists/event_equality.hpp"
#include "support/program_folders.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace qv;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// An aspect of body B to the Sun.
THypothesisItem Hypothesis(int B, double Ratio = 1.0, bool Instant = false)
{
    THypothesisItem item;
    item.Event = DefaultEventDefs()[EventKind::Aspect];
    // The item starts as the default aspect event, and only the body sets and _CM are changed, so
    // two hypotheses with the same B and Instant have equal events.
    item.Event.Aspect.A1 = MakeByteSet({static_cast<std::uint8_t>(B)});
    item.Event.Aspect.A4 = MakeByteSet({0});
    item.Event._CM = Instant ? 1 : 0;
    item.Ratio = Ratio;
    return item;
}

// Bodies run from 1 to 9 and start again, so item 9 has the same event as item 0. Ratios are 1 and
// nothing is selected.
THypothesisList ListOf(int Count)
{
    THypothesisList list;
    for (int i = 0; i < Count; ++i)
        list.Add(Hypothesis(1 + i % 9));
    return list;
}

TEST(HypothesisFigures, RatioSignAndPercentText)
{
    // From 1 up the text is (r - 1) * 100, below 1 it is (1 / r - 1) * 100: 0.8 gives 1.25 - 1 =
    // 25% and -2 gives -0.5 - 1 = -150%. A ratio of 0 cannot be inverted and reads as 0% with sign
    // 1. Numbers are padded to six places before the percent sign.
    const struct
    {
        double ratio;
        int sign;
        const char* text;
    } cases[] = {
        {0.999, -1, "  0.10%"}, {0, 1, "  0.00%"},    {1, 1, "  0.00%"}, {0.8, -1, " 25.00%"},
        {1.25, 1, " 25.00%"},   {0.5, -1, "100.00%"}, {2, 1, "100.00%"}, {-2, -1, "-150.00%"},
    };
    for (const auto& c : cases) {
        THypothesisItem item;
        item.Ratio = c.ratio;
        EXPECT_EQ(HypothesisRatioSign(item), c.sign) << c.ratio;
        EXPECT_EQ(RatioPercentText(c.ratio), c.text) << c.ratio;
    }
}

TEST(HypothesisList, SaveThenLoadGivesTheEventsWithTheirWeightSigns)
{
    ScratchFolder dir;
    const std::string file = (dir / "set.HYP").string();
    THypothesisList list;
    const double ratios[] = {0.999, 0, 1, 2.5};
    for (int i = 0; i < 4; ++i)
        list.Add(Hypothesis(i + 1, ratios[i], i == 3));
    // Marked is set to show that it does not travel through the file; the loaded items have 0.
    list.Item(2).Marked = 1;
    // Carriage return and line feed each become a space, hence two spaces in the header. A line
    // break would end the value in the ini file.
    ASSERT_TRUE(list.SaveToFile(file, "Two\r\nlines"));

    TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadString("OPTIONS", "HEADER", ""), "Two  lines");
    // Only the side of the ratio is kept: 0.999 becomes -1 and 2.5 becomes 1, so the ratio cannot
    // be recovered from this file.
    const double weights[] = {-1, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ini.ReadDouble("Event" + std::to_string(i), "WEIGHT", 0), weights[i]) << i;
        // The default "none" comes back only when the key is absent, which tells a missing key
        // from an empty one.
        EXPECT_EQ(ini.ReadString("Event" + std::to_string(i), "Orb_Prop", "none"), "none");
    }
    EXPECT_EQ(THypothesisList::ReadHeader(file), "Two  lines");

    // Two old items, one with a total, must be gone after a load that does not append.
    THypothesisList back = ListOf(2);
    back.Item(0).Total = 7;
    EXPECT_EQ(back.LoadFromFile(file, false), 0);
    ASSERT_EQ(back.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(EventsEqual(back.Item(i).Event, list.Item(i).Event)) << i;
        EXPECT_EQ(back.Item(i).Marked, 0);
        EXPECT_EQ(back.Item(i).Total, 0);
    }
    // Item 3 was built with Instant, so _CM has to survive the round trip.
    EXPECT_EQ(back.Item(3).Event._CM, 1);
    EXPECT_EQ(back.LoadFromFile(file, true), 0); // appended
    EXPECT_EQ(back.Count(), 8);
}

TEST(HypothesisList, SavingFewerHypothesesLeavesTheOtherSectionsAsTheyWere)
{
    ScratchFolder dir;
    const std::string file = (dir / "set.HYP").string();
    ASSERT_TRUE(ListOf(5).SaveToFile(file, "five"));
    {
        TSpecIniFile ini(file);
        ini.WriteString("OPTIONS", "OWNER", "kept");
        ini.WriteString("Notes", "A", "1");
        // A key that saving does not write itself: Event4 must be removed as a whole section, not
        // key by key.
        ini.WriteString("Event4", "EXTRA", "x");
        // The edits must be on the disk before the next SaveToFile, which keeps what it finds
        // there.
        ini.UpdateFile();
    }
    ASSERT_TRUE(ListOf(3).SaveToFile(file, "three"));
    TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadString("OPTIONS", "HEADER", ""), "three");
    EXPECT_EQ(ini.ReadString("OPTIONS", "OWNER", ""), "kept");
    EXPECT_EQ(ini.ReadString("Notes", "A", ""), "1");
    // Three hypotheses fill Event0 to Event2, so Event2 is the last section that must still be
    // there.
    EXPECT_NE(ini.ReadString("Event2", "_H", "none"), "none");
    for (const char* gone : {"Event3", "Event4"}) {
        EXPECT_EQ(ini.ReadString(gone, "_H", "none"), "none") << gone;
        EXPECT_EQ(ini.ReadString(gone, "EXTRA", "none"), "none") << gone;
    }
    THypothesisList back;
    back.LoadFromFile(file, false);
    EXPECT_EQ(back.Count(), 3);
}

TEST(HypothesisList, LoadingStopsAtTheFirstSectionThatCannotBeRead)
{
    ScratchFolder dir;
    const std::string file = (dir / "gap.HYP").string();
    ASSERT_TRUE(ListOf(4).SaveToFile(file, "gap"));
    {
        TSpecIniFile ini(file);
        ini.EraseSection("Event2");
        ini.UpdateFile();
    }
    THypothesisList list;
    EXPECT_EQ(list.LoadFromFile(file, false), 0);
    // The load stops at the gap with two items, whereas ReadEvents returns three for the same
    // file, so one cannot replace the other.
    EXPECT_EQ(list.Count(), 2); // sections 0, 1, 3
    EXPECT_EQ(THypothesisList::ReadEvents(file, 50).size(), 3u);

    // A missing file reads as empty and clears the list; nothing is made on the disk.
    EXPECT_EQ(list.LoadFromFile((dir / "none.HYP").string(), false), 0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(THypothesisList::ReadHeader((dir / "none.HYP").string()), "Nonname");

    // A damaged file loads the sections that read.
    std::string bytes = ReadBytes(file);
    // Cuts the file just before Event1, so Event0 is the one event section left whole.
    bytes.resize(bytes.find("[Event1]"));
    static const char damage[] = "[Even\x01\xff\0\0t1]garbage=\n";
    // The length is passed because the text holds zero bytes, where a plain C string would end;
    // the - 1 drops the closing zero.
    WriteBytes(dir / "cut.HYP", bytes + std::string(damage, sizeof damage - 1));
    list.Add(Hypothesis(5));
    EXPECT_EQ(list.LoadFromFile((dir / "cut.HYP").string(), true), 0);
    // One item added above plus Event0 appended from the damaged file.
    EXPECT_EQ(list.Count(), 2);
}

TEST(HypothesisList, AFileThatCannotBeReadLeavesTheList)
{
    ScratchFolder dir;
    // A folder with the file's name exists but cannot be opened for reading. Unlike a missing
    // file, it must not clear the list, even without append.
    std::filesystem::create_directories(dir / "folder.HYP"); // there, but no file to read
    THypothesisList list = ListOf(3);
    for (bool append : {false, true}) {
        // The 0 says that nothing was left out, not that a file was read.
        EXPECT_EQ(list.LoadFromFile((dir / "folder.HYP").string(), append), 0);
        EXPECT_EQ(list.Count(), 3);
    }
}

TEST(HypothesisList, TheListHoldsAtMost12000AndSaysHowManyWereLeftOut)
{
    ScratchFolder dir;
    const std::string file = (dir / "three.HYP").string();
    ASSERT_TRUE(ListOf(3).SaveToFile(file, "three"));
    // One place is free, so of the three events in the file the first goes in and two are counted
    // as left out.
    THypothesisList list = ListOf(HypothesisCapacity - 1);
    EXPECT_EQ(list.LoadFromFile(file, true), 2);
    EXPECT_EQ(list.Count(), HypothesisCapacity);
    EXPECT_TRUE(EventsEqual(list.Item(HypothesisCapacity - 1).Event, Hypothesis(1).Event));
    // A full list refuses both Add and Insert with false and drops no item to make room.
    EXPECT_FALSE(list.Add(Hypothesis(2)));
    EXPECT_FALSE(list.Insert(0, Hypothesis(2)));
    EXPECT_EQ(list.Count(), HypothesisCapacity);
}

TEST(HypothesisList, DeletingKeepsTheOrderAndFiguresOfTheOthers)
{
    THypothesisList list;
    for (int i = 0; i < 4; ++i) {
        THypothesisItem item = Hypothesis(i + 1);
        item.Total = 10 * i;
        list.Add(item);
    }
    list.Delete(1);
    // An index past the end is ignored, so the count stays at 3.
    list.Delete(7); // outside: nothing
    ASSERT_EQ(list.Count(), 3);
    const int totals[] = {0, 20, 30};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.Item(i).Total, totals[i]);
    EXPECT_TRUE(list.Insert(1, Hypothesis(9)));
    EXPECT_TRUE(EventsEqual(list.Item(1).Event, Hypothesis(9).Event));
    // The insert at 1 moves the item with total 20 from index 1 to index 2.
    EXPECT_EQ(list.Item(2).Total, 20);
}

TEST(PredictionFile, HoldsTheSelectedHypothesesWithTheirRatiosAsWeights)
{
    ScratchFolder dir;
    const std::string file = (dir / "pick.PRD").string();
    // Five selected items are written first so that the later, shorter write has old sections to
    // remove.
    THypothesisList five = ListOf(5);
    for (int i = 0; i < 5; ++i)
        five.Item(i).SortSelected = 1;
    ASSERT_TRUE(WritePredictionFile(five, file, "five"));
    {
        TSpecIniFile ini(file);
        ini.WriteString("OPTIONS", "OWNER", "kept");
        ini.UpdateFile();
    }

    // Six hypotheses, three of them selected: they become Event0..Event2 in list order.
    THypothesisList list;
    const double ratios[] = {2.5, 1.0, 0.4, 1.0, 1.75, 1.0};
    for (int i = 0; i < 6; ++i) {
        list.Add(Hypothesis(i + 1, ratios[i], i == 4));
        list.Item(i).SortSelected = i % 2 == 0 || i == 4 ? 1 : 0;
    }
    // With item 2 taken out, items 0 and 4 remain. They become Event0 and Event1, and Event2 to
    // Event4 of the first write must go.
    list.Item(2).SortSelected = 0;
    // The tab and the line feed each become a space, which leaves one at the end of the header.
    ASSERT_TRUE(WritePredictionFile(list, file, "three\tpicked\n"));

    TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadString("OPTIONS", "HEADER", ""), "three picked ");
    EXPECT_EQ(ini.ReadString("OPTIONS", "OWNER", ""), "kept");
    const double weights[] = {2.5, 1.75}; // items 0 and 4
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(ini.ReadDouble(HypothesisSection(k), "WEIGHT", 0), weights[k]) << k;
    EXPECT_EQ(ini.ReadString("Event0", "Orb_Prop", "none"), "none");
    for (const char* gone : {"Event2", "Event3", "Event4"})
        EXPECT_EQ(ini.ReadString(gone, "_H", "none"), "none") << gone;

    // Read back as a hypothesis list: the selected events in order, figures to be computed anew.
    THypothesisList back;
    EXPECT_EQ(back.LoadFromFile(file, false), 0);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_TRUE(EventsEqual(back.Item(0).Event, list.Item(0).Event));
    EXPECT_TRUE(EventsEqual(back.Item(1).Event, list.Item(4).Event));
    // The file holds the weight 1.75, but loading does not take it over as the ratio; the item
    // keeps 1.
    EXPECT_EQ(back.Item(1).Ratio, 1.0);
    EXPECT_EQ(THypothesisList::ReadHeader(file, ""), "three picked ");
    // The second argument is the answer for a missing file, replacing "Nonname".
    EXPECT_EQ(THypothesisList::ReadHeader((dir / "none.PRD").string(), ""), "");
}

TEST(PredictionFile, ThreeOverFiveLeavesEvents3And4WithoutKeys)
{
    ScratchFolder dir;
    const std::string file = (dir / "over.PRD").string();
    // Both rounds write to the same file, the longer list first.
    for (int count : {5, 3}) {
        THypothesisList list = ListOf(count);
        for (int i = 0; i < count; ++i)
            list.Item(i).SortSelected = 1;
        ASSERT_TRUE(WritePredictionFile(list, file, "x"));
    }
    TSpecIniFile ini(file);
    EXPECT_NE(ini.ReadString("Event2", "_H", "none"), "none");
    for (const char* gone : {"Event3", "Event4"})
        EXPECT_TRUE(ini.ReadSection(gone).empty()) << gone;
}

TEST(PredictionFile, NamesWithOrWithoutTheExtensionGiveTheSameFiles)
{
    const std::string dyn = ProgramFolder(HypothesisFolder);
    for (const char* typed : {"Pick", "Pick.PRD", "Pick.prd", "Pick.INF"}) {
        // A typed extension is replaced by the requested one whatever its case, so "Pick.INF"
        // still gives the prediction file. The folder text already ends in its separator, as the
        // name is joined directly to it.
        EXPECT_EQ(PredictionFolderName(typed, PredictionExtension), dyn + "Pick.PRD") << typed;
        EXPECT_EQ(PredictionFolderName(typed, PredictionNotesExtension), dyn + "Pick.INF") << typed;
    }
}

} // namespace
