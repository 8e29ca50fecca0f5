/*
 * Checks how member lists turn into bit sets and back, and how a saver copies memory areas and
 * puts them back. The large set is filled from text lines or member by member, then read through
 * Members, its text forms or its raw bytes, so parsing, formatting and bit layout are checked
 * against each other. The two small sets are probed just inside and outside their ranges. The
 * saver is used in the order save, change, restore, and its copies last until they are cleared.
 */
#include "events/definition/bit_sets.hpp"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qv;

// Asks for each number in the range instead of reading the bytes, so the result is in ascending
// order and does not depend on the bit layout.
std::vector<std::int64_t> Members(const BitSet310001& set)
{
    std::vector<std::int64_t> m;
    for (std::int64_t n = 0; n <= BitSet310001Last; ++n)
        if (BitSet310001Contains(set, n)) m.push_back(n);
    return m;
}

TEST(BitSet310001, LinesToMembersAndBack)
{
    // On the heap, because one bit for each of some 310,000 members takes about 38 KB.
    auto set = std::make_unique<BitSet310001>();
    // A range may be given high end first: "5..3" holds 3, 4 and 5, and is written back in
    // ascending order.
    EXPECT_TRUE(BitSet310001FromStrings(*set, {"5..3", "7"}));
    EXPECT_EQ(Members(*set), (std::vector<std::int64_t>{3, 4, 5, 7}));
    std::string text = "old";
    BitSet310001ToText(*set, text);
    EXPECT_EQ(text, "3..5,7");
    std::vector<std::string> lines = {"old"};
    BitSet310001ToStrings(*set, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"3..5", "7"}));

    // A new read starts from an empty set; words split at blanks and commas.
    EXPECT_TRUE(BitSet310001FromStrings(*set, {" 1..10, 433 ", "", "433,,12"}));
    BitSet310001ToText(*set, text);
    EXPECT_EQ(text, "1..10,12,433");
}

TEST(BitSet310001, BadWordsAndRangeEnds)
{
    // A bad word makes the result false, but the good words around it still count: "1,x,9" gives 1
    // and 9. Numbers outside the range are no error; they are dropped or the range is clipped, so
    // "310000..310005" leaves 310000. A half-readable range such as "5.." adds nothing, not even
    // its 5.
    struct Case
    {
        std::vector<std::string> lines;
        bool ok;
        std::vector<std::int64_t> members;
    } cases[] = {
        {{"1,x,9"}, false, {1, 9}},
        {{"310000..310005"}, true, {310000}},
        {{"-3..2"}, true, {0, 1, 2}},
        {{"2..-3"}, true, {0, 1, 2}},
        {{"-5", "310001", "4"}, true, {4}},
        {{"5..", "6..y", "2.5", "8"}, false, {8}},
        {{"2147483647..2147483646"}, true, {}},
    };
    auto set = std::make_unique<BitSet310001>();
    for (const Case& c : cases) {
        EXPECT_EQ(BitSet310001FromStrings(*set, c.lines), c.ok) << c.lines[0];
        EXPECT_EQ(Members(*set), c.members) << c.lines[0];
    }
}

TEST(BitSet310001, RunsAtTheEndsAndEmptySet)
{
    auto set = std::make_unique<BitSet310001>();
    // Old contents in both outputs show that an empty set replaces them and does not just add
    // nothing.
    std::string text = "x";
    std::vector<std::string> lines = {"x"};
    BitSet310001ToText(*set, text);
    BitSet310001ToStrings(*set, lines);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(lines.empty());

    // The neighbours 7, 8, 9 and 255, 256 cross byte borders, which must not split a run. 310001
    // lies past the last member and is ignored.
    for (std::int64_t n : {0, 7, 8, 9, 255, 256, 309998, 309999, 310000, 310001})
        BitSet310001Include(*set, n);
    BitSet310001ToText(*set, text);
    EXPECT_EQ(text, "0,7..9,255..256,309998..310000");
    // Member n is bit n mod 8 of byte n div 8.
    EXPECT_EQ(set->Bytes[0], 0x81);
    // Members 8 and 9 are bits 0 and 1 of byte 1, hence 0x03; 255 is bit 7 of byte 31 and 256 is
    // bit 0 of byte 32.
    EXPECT_EQ(set->Bytes[1], 0x03);
    EXPECT_EQ(set->Bytes[31], 0x80);
    EXPECT_EQ(set->Bytes[32], 0x01);
    BitSet310001Clear(*set);
    EXPECT_FALSE(BitSet310001Contains(*set, 310000));
}

TEST(BitSetSmall, RangesOfMembers)
{
    BitSet2048 a;
    BitSet2048Include(a, 2048);
    BitSet2048Include(a, -1);
    // Neither 2048 nor -1 may touch a byte, so the whole array is compared with that of a new set.
    EXPECT_EQ(a.Bytes, BitSet2048{}.Bytes);
    BitSet2048Include(a, 2047);
    EXPECT_TRUE(BitSet2048Contains(a, 2047));
    EXPECT_EQ(a.Bytes[255], 0x80);
    BitSet2048Clear(a);
    EXPECT_FALSE(BitSet2048Contains(a, 2047));

    BitSet4096 b;
    BitSet4096Include(b, 4095);
    BitSet4096Include(b, 10);
    EXPECT_FALSE(BitSet4096Contains(b, 4096));
    EXPECT_FALSE(BitSet4096Contains(b, -1));
    EXPECT_TRUE(BitSet4096Contains(b, 4095));
    BitSet4096Exclude(b, 4095);
    // Excluding a number outside the range must be harmless to the members inside it.
    BitSet4096Exclude(b, 4096);
    EXPECT_FALSE(BitSet4096Contains(b, 4095));
    EXPECT_TRUE(BitSet4096Contains(b, 10));
}

TEST(TSaver, RestoresEveryAreaAsSavedAndIgnoresThe51st)
{
    // One area more than the saver holds, each filled with its own index, so a copy restored to
    // the wrong place would show.
    std::array<std::array<int, 4>, 51> areas{};
    for (int i = 0; i < 51; ++i)
        areas[i].fill(i);
    TSaver saver;
    for (auto& a : areas)
        saver.Save(a.data(), sizeof a);
    EXPECT_EQ(saver.Count(), 50);

    // Two changes follow the save, so Restore must bring back the saved state and not the state
    // before the last change.
    for (int change = 1; change <= 2; ++change)
        for (auto& a : areas)
            a.fill(-change);
    saver.Restore();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(areas[i][3], i) << i;
    // The 51st save was ignored, so this area keeps the -2 of the second change.
    EXPECT_EQ(areas[50][0], -2);

    areas[7].fill(100);
    saver.Restore(); // the copies stay
    EXPECT_EQ(areas[7][0], 7);

    saver.Clear();
    EXPECT_EQ(saver.Count(), 0);
    areas[7].fill(100);
    // With no copies left, Restore writes nothing and the 100 stays.
    saver.Restore();
    EXPECT_EQ(areas[7][0], 100);

    // Copies go back first to last, so of an area saved twice the later copy stays.
    int value = 1;
    saver.Save(&value, sizeof value);
    value = 2;
    saver.Save(&value, sizeof value);
    value = 3;
    saver.Restore();
    EXPECT_EQ(value, 2);
}

} // namespace
