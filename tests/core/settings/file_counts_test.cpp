// Counts read from files, held to what the files hold.
#include "core/settings/file_counts.hpp"
#include "core/settings/settings_file.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace qv;

TEST(FileCounts, ACountAboveWhatTheFileHoldsIsDamageAndReadsWhatItHolds)
{
    constexpr long long Max = std::numeric_limits<int>::max();
    const struct
    {
        long long Declared, Available;
        int Count;
        bool Damaged;
    } cases[] = {
        {-5, 3, 0, false}, // a negative count has always read as none
        {0, 0, 0, false},
        {3, 3, 3, false},
        {2, 3, 2, false},
        {4, 3, 3, true},
        {Max, 3, 3, true},
        {Max, Max + 10, static_cast<int>(Max), false}, // what a file holds beyond an int reads as the most
        {5, -1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Declared << " of " << c.Available);
        const TFileCount bounded = BoundFileCount(c.Declared, c.Available);
        EXPECT_EQ(bounded.Count, c.Count);
        EXPECT_EQ(bounded.Damaged, c.Damaged);
    }
}

// The items a count can describe: the run of the items' sections (or keys) from item 0 that hold a
// key, never more than the count asks for; a blank section, a gap or another section is no item.
TEST(FileCounts, ItemsAreTheRunOfTheirSectionsOrKeysThatHoldKeys)
{
    const TSpecIniFile ini(platform::IniFile::InMemory{},
                           "[Options]\r\nCount=9\r\n[Term0]\r\nKind=0\r\n[term1]\r\nW=1\r\n[Term2]\r\n\r\n"
                           "[Term3]\r\nKind=1\r\n[SUP]\r\nCOUNT=9\r\nSUP0=1\r\nsup1=2\r\nSUP3=4\r\n");
    auto term = [](int i) { return "Term" + std::to_string(i); };
    auto sup = [](int i) { return "SUP" + std::to_string(i); };
    EXPECT_EQ(FileItemSections(ini, 9, term), 2) << "Term2 holds no key";
    EXPECT_EQ(FileItemSections(ini, 1, term), 1);
    EXPECT_EQ(FileItemSections(ini, -3, term), 0);
    EXPECT_EQ(FileItemSections(ini, 2147483647, [](int i) { return "X" + std::to_string(i); }), 0);
    EXPECT_EQ(FileItemKeys(ini, "SUP", 2147483647, sup), 2) << "SUP2 is missing";
    EXPECT_EQ(FileItemKeys(ini, "SUP", 1, sup), 1);
    EXPECT_EQ(FileItemKeys(ini, "none", 5, sup), 0);
}

// An item's reader learns whether its section held any key it asked for; keys of other sections,
// and keys the section holds that the reader never asks for, do not count.
TEST(FileCounts, AnItemWhoseSectionHoldsNoneOfItsKeysIsSeen)
{
    const TSpecIniFile ini(platform::IniFile::InMemory{},
                           "[Shared]\r\nMode=1\r\n[Term0]\r\nKind=2\r\n[Term1]\r\nJunk=1\r\n");
    auto read = [&](const std::string& Section) {
        const TItemKeysRead keys(ini, Section);
        ini.ReadInteger("Shared", "Mode", 0);
        ini.ReadInteger(Section, "Kind", 0);
        ini.ReadString(Section, "Header", "");
        return keys.Found();
    };
    EXPECT_TRUE(read("Term0"));
    EXPECT_TRUE(read("TERM0")) << "section names compared as the file compares them";
    EXPECT_FALSE(read("Term1"));
    EXPECT_FALSE(read("Term2"));
    EXPECT_EQ(DamagedItemMessage("box.cmss", "Term1", "a term"),
              "The file \"box.cmss\" is damaged: its section [Term1] holds none of the keys of a term; what "
              "was loaded stays as it was.");
}

TEST(FileCounts, TheMessageNamesFileKeyAndBoth)
{
    const std::string text = DamagedCountMessage("m.cyc", "COUNT", 2147483647, 2);
    EXPECT_EQ(
        text,
        "The file \"m.cyc\" is damaged: its COUNT is 2147483647, but it holds only 2 sections; what was "
        "loaded stays as it was.");
    EXPECT_EQ(
        DamagedCountMessage("t.pt1", "Count1", 9, 1, "records", "the records it holds are read"),
        "The file \"t.pt1\" is damaged: its Count1 is 9, but it holds only 1 records; the records it holds "
        "are read.");
}

} // namespace
