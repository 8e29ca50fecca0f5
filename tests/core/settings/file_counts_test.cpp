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

TEST(FileCounts, SectionsAreCountedOnceAndTheMessageNamesFileKeyAndBoth)
{
    const TSpecIniFile ini(platform::IniFile::InMemory{}, "[A]\r\nx=1\r\n[B]\r\n[a]\r\ny=2\r\n");
    EXPECT_EQ(FileSectionCount(ini), 2);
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
