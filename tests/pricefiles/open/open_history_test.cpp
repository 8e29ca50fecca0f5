// The Open File manager's history lists and folder-page rules without widgets: entries, the list
// order and its capacity, the files, where a long entry is drawn, the page after a folder change and
// the search boxes' rule.
#include "pricefiles/open/open_history.hpp"
#include "support/program_folders.hpp"

#include <gtest/gtest.h>

namespace {

TEST(OpenHistory, TheSameEntryTwiceLeavesOneAtTheTopAndTheSixteenthDropsTheOldest)
{
    std::vector<std::string> list;
    for (int i = 1; i <= 15; ++i)
        qv::PutOnTopOfHistory(list, qv::FileHistoryEntry("/d/f" + std::to_string(i) + ".txt", "/d", 0));
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list.front(), "/d/f15.txt*/d*0");
    EXPECT_EQ(list.back(), "/d/f1.txt*/d*0");

    // A repeat moves to the top; nothing is added or lost.
    qv::PutOnTopOfHistory(list, "/d/f7.txt*/d*0");
    EXPECT_EQ(list.size(), 15u);
    EXPECT_EQ(list[0], "/d/f7.txt*/d*0");
    EXPECT_EQ(list[1], "/d/f15.txt*/d*0");
    EXPECT_EQ(std::count(list.begin(), list.end(), "/d/f7.txt*/d*0"), 1);

    // A sixteenth distinct entry drops the oldest one.
    qv::PutOnTopOfHistory(list, "/d/f16.txt*/d*0");
    EXPECT_EQ(list.size(), 15u);
    EXPECT_EQ(list.front(), "/d/f16.txt*/d*0");
    EXPECT_EQ(list.back(), "/d/f2.txt*/d*0");
}

TEST(OpenHistory, FieldsAndPages)
{
    EXPECT_EQ(qv::FolderHistoryEntry("/data/ms", 2), "/data/ms*2");
    EXPECT_EQ(qv::HistoryEntryField("IBM*/data/ms*2", 0), "IBM");
    EXPECT_EQ(qv::HistoryEntryField("IBM*/data/ms*2", 1), "/data/ms");
    EXPECT_EQ(qv::HistoryEntryField("IBM*/data/ms*2", 3), "");
    struct Case
    {
        const char* entry;
        int index;
        int page;
    } cases[] = {
        {"IBM*/data*2", 2, 2}, {"a*/d*0", 2, 0},   {"a*/d*x", 2, -1}, {"a*/d*", 2, -1},
        {"a*/d", 2, -1},       {"a*/d*1x", 2, -1}, {"/d*1", 1, 1},    {"/d*-1", 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::HistoryEntryPage(c.entry, c.index), c.page) << c.entry;
}

TEST(OpenHistory, FilesRoundTripAndAMissingFileIsEmpty)
{
    testsupport::ScratchFolder folder;
    const std::filesystem::path file = folder / "Ini" / "OpenDirF.ini";
    EXPECT_TRUE(qv::ReadHistoryFile(file).empty());
    const std::vector<std::string> entries{"/a/b.txt*/a*0", "SOYBEANS AB/CD*/csi*1", "IBM*/ms*2"};
    ASSERT_TRUE(qv::WriteHistoryFile(file, entries));
    EXPECT_EQ(qv::ReadHistoryFile(file), entries);
    EXPECT_EQ(testsupport::ReadBytes(file), "/a/b.txt*/a*0\r\nSOYBEANS AB/CD*/csi*1\r\nIBM*/ms*2\r\n");

    // A longer file (written by hand) gives its first 15 lines.
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "/f" + std::to_string(i) + "*0\n";
    testsupport::WriteBytes(file, text);
    const std::vector<std::string> read = qv::ReadHistoryFile(file);
    ASSERT_EQ(read.size(), qv::HistoryCapacity);
    EXPECT_EQ(read.back(), "/f14*0");
}

TEST(OpenHistory, ALongEntryIsDrawnWithItsEndInView)
{
    EXPECT_EQ(qv::HistoryItemTextLeft(10, 200, 100), 11);  // fits: one pixel from the left
    EXPECT_EQ(qv::HistoryItemTextLeft(10, 200, 197), 11);  // exactly the width less 3
    EXPECT_EQ(qv::HistoryItemTextLeft(10, 200, 198), 9);   // ends 3 pixels before the right edge
    EXPECT_EQ(qv::HistoryItemTextLeft(0, 200, 500), -303); // its start is cut off
}

TEST(OpenHistory, ThePageThatIsNotEmptyWhenExactlyTwoAre)
{
    struct Case
    {
        std::array<bool, 3> empty;
        int current, page;
    } cases[] = {
        {{true, true, false}, 0, 2},   // only a MetaStock directory
        {{false, true, true}, 2, 0},   // only text files
        {{true, false, true}, 0, 1},   // only a CSI index
        {{false, false, true}, 2, 2},  // text files and CSI data: as it was
        {{true, true, true}, 1, 1},    // nothing at all
        {{false, false, false}, 1, 1}, // everything
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::PageAfterFolderChange(c.empty, c.current), c.page);
}

TEST(OpenHistory, SearchFindsTheFirstItemBeginningWithTheTextInAnyCase)
{
    const std::vector<std::string> names{"abc.txt", "Msft.asc", "MSX.txt", "ms.txt"};
    EXPECT_EQ(qv::FirstItemBeginningWith(names, "ms"), 1);
    EXPECT_EQ(qv::FirstItemBeginningWith(names, "MSX"), 2);
    EXPECT_EQ(qv::FirstItemBeginningWith(names, "ms", 2), 2);
    EXPECT_EQ(qv::FirstItemBeginningWith(names, "msftx.asc.long"), -1);
    EXPECT_EQ(qv::FirstItemBeginningWith(names, ""), 0);
    EXPECT_EQ(qv::FirstItemBeginningWith({}, "a"), -1);
}

} // namespace
