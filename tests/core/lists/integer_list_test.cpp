/*
 * Checks the integer list's searches, sums, copies and index errors, and the boolean list's
 * storage. The most frequent value is tested twice: on a table of small cases with known answers,
 * and on random lists against LiteralMostFrequent, a slow reference that works on a plain vector.
 * Both the value and its count have to agree.
 */
#include "core/lists/boolean_list.hpp"
#include "core/lists/integer_list.hpp"

#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

namespace {

qv::TOrvuIntegerList MakeList(std::initializer_list<int> values)
{
    qv::TOrvuIntegerList l;
    for (int v : values)
        l.Add(v);
    return l;
}

TEST(IntegerList, MostFrequentCases)
{
    struct Case
    {
        std::initializer_list<int> items;
        int marker, result, count;
    };
    const Case cases[] = {
        {{3, 5, 3, 5, 0, 0, 0}, 0, 3, 2}, // tie: the value found first wins; the marker is ignored
        {{5, 3, 3, 5}, 0, 5, 2},
        {{0, 0, 0}, 0, 0, 0},       // only markers
        {{}, -1, -1, 0},            // empty list
        {{7, 1, 1, 7, 1}, 1, 7, 2}, // the marker is not counted even when most frequent
        {{-2, 4, 4, -2, 4}, 9, 4, 3},
    };
    for (const auto& c : cases) {
        const auto l = MakeList(c.items);
        // Starts at a value no case expects, so the check on count also proves that MostFrequent
        // writes it, even for an empty list.
        int count = -99;
        EXPECT_EQ(l.MostFrequent(c.marker, count), c.result);
        EXPECT_EQ(count, c.count);
    }
}

// The passes as the algorithm states them: on a copy, take the first non-marker item, count and
// overwrite its occurrences; keep the strictly larger count.
int LiteralMostFrequent(std::vector<int> copy, int marker, int& count)
{
    int best = 0, result = marker;
    if (copy.empty()) {
        count = 0;
        return marker;
    }
    // Each round turns at least one item into the marker, so the loop ends once only markers are
    // left.
    for (;;) {
        int first = -1;
        for (int i = 0; i < static_cast<int>(copy.size()); ++i)
            if (copy[i] != marker) {
                first = i;
                break;
            }
        if (first < 0) break;
        const int v = copy[first];
        int c = 0;
        for (int& x : copy)
            if (x == v) {
                ++c;
                x = marker;
            }
        // A strict comparison lets the value found first win a tie: in {3, 5, 3, 5} the 3 sets
        // best to 2, and the 5, also counted twice, does not replace it.
        if (c > best) {
            best = c;
            result = v;
        }
    }
    count = best;
    return result;
}

TEST(IntegerList, MostFrequentAgreesWithTheRepeatedPassesOnRandomLists)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 300; ++trial) {
        // Eight possible values in up to 60 items make ties common, and the marker is drawn from
        // the same range, so it often occurs in the list.
        std::uniform_int_distribution<int> len(0, 60), val(-3, 4);
        qv::TOrvuIntegerList l;
        std::vector<int> v;
        for (int i = len(rng); i > 0; --i) {
            v.push_back(val(rng));
            l.Add(v.back());
        }
        const int marker = val(rng);
        int c1 = 0, c2 = 0;
        ASSERT_EQ(l.MostFrequent(marker, c1), LiteralMostFrequent(v, marker, c2));
        ASSERT_EQ(c1, c2);
    }
}

TEST(IntegerList, SearchesAndSums)
{
    const qv::TOrvuIntegerList empty;
    EXPECT_EQ(empty.IndexOf(3), -1);
    EXPECT_EQ(empty.Sum(), 0);
    EXPECT_FALSE(empty.HasNear(0, 100));

    auto l = MakeList({4, -2, 9, -2});
    EXPECT_EQ(l.IndexOf(-2), 1);
    EXPECT_EQ(l.CountOf(-2), 2);
    EXPECT_EQ(l.Sum(), 9);
    // The tolerance is inclusive: 9 is exactly 2 away from 11, but 3 away from 12.
    EXPECT_TRUE(l.HasNear(11, 2));
    EXPECT_FALSE(l.HasNear(12, 2));
    auto big = MakeList({2147483647, 2147483647});
    EXPECT_EQ(big.Sum(), 4294967294LL);                     // no wrap-around
    // The distance is 4294967295; in 32-bit arithmetic it would wrap to -1 and seem near.
    EXPECT_FALSE(big.HasNear(-2147483647 - 1, 2147483647)); // a distance beyond 32 bits

    l.Fill(1);
    EXPECT_EQ(l.Sum(), 4);
}

TEST(IntegerList, CopiesAndIndexErrors)
{
    const auto l = MakeList({1, 2, 3});
    const auto copy = qv::TOrvuIntegerList::CreateCopy(l);
    EXPECT_EQ(copy.Items(), l.Items());
    EXPECT_EQ(copy.ElementSize(), 4);

    auto m = MakeList({1, 2, 3});
    EXPECT_THROW(m.GetItem(3), std::out_of_range);
    EXPECT_THROW(m.SetItem(-1, 0), std::out_of_range);
    EXPECT_THROW(m.Delete(3), std::out_of_range);
    EXPECT_THROW(m.Insert(4, 0), std::out_of_range);
    EXPECT_EQ(m.Items(), (std::vector<std::int32_t>{1, 2, 3}));
    // An index equal to the count appends, while 4 threw above. The content goes from {1, 2, 3, 4}
    // to {0, 1, 2, 3, 4}, and Delete(2) then removes the 2.
    m.Insert(3, 4);
    m.Insert(0, 0);
    m.Delete(2);
    EXPECT_EQ(m.Items(), (std::vector<std::int32_t>{0, 1, 3, 4}));
}

TEST(BooleanList, StoresInOrderAndChecksIndices)
{
    qv::TOrvuBooleanList b;
    b.Add(true);
    b.Add(false);
    // Inserting at 1 moves the stored false to index 2.
    b.Insert(1, true);
    ASSERT_EQ(b.Count(), 3);
    EXPECT_TRUE(b.GetItem(0));
    EXPECT_TRUE(b.GetItem(1));
    EXPECT_FALSE(b.GetItem(2));
    EXPECT_EQ(b.ElementSize(), 1);
    EXPECT_THROW(b.GetItem(3), std::out_of_range);
    b.Delete(0);
    EXPECT_EQ(b.Count(), 2);
    b.Clear();
    EXPECT_EQ(b.Count(), 0);
}

} // namespace
