/*
 * Checks the list of doubles through its public calls: bounded insertion at the front, sorting,
 * copying and index errors. MakeList builds the small inputs, and Items() returns the content for
 * comparison. For random inputs LiteralSort works out the expected order on a plain vector, and
 * the list must match it item by item.
 */
#include "core/lists/double_list.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

namespace {

// An item of this value counts as empty, yet Sort compares it as the plain number 1e10, so it
// ranks above 2 and 5.
constexpr double E = 1e10;

qv::TOrvuDoubleList MakeList(std::initializer_list<double> values)
{
    qv::TOrvuDoubleList l;
    for (double v : values)
        l.Add(v);
    return l;
}

TEST(DoubleList, PushFrontBoundedDropsOneItemAtMost)
{
    auto l = MakeList({1, 2, 3}); // a, b, c
    // The bound comes first, the new item second. Three items are fewer than 4, so nothing is
    // dropped; with a bound of 3 below, the last item makes room.
    l.PushFrontBounded(4, 4);
    EXPECT_EQ(l.Items(), (std::vector<double>{4, 1, 2, 3}));
    l = MakeList({1, 2, 3});
    l.PushFrontBounded(3, 4);
    EXPECT_EQ(l.Items(), (std::vector<double>{4, 1, 2}));
    l = MakeList({1, 2, 3, 4, 5, 6}); // more than Max + 1 items: still one dropped
    l.PushFrontBounded(3, 0);
    EXPECT_EQ(l.Items(), (std::vector<double>{0, 1, 2, 3, 4, 5}));
    qv::TOrvuDoubleList empty;
    empty.PushFrontBounded(3, 7);
    EXPECT_EQ(empty.Items(), (std::vector<double>{7}));
}

TEST(DoubleList, SortDirections)
{
    struct Case
    {
        std::int8_t direction;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {1, {E, 5, 2}},  // descending: empty items gather at the front
        {-1, {2, 5, E}}, // ascending: at the end
        {0, {2, E, 5}},  // any other direction: unchanged
        {2, {2, E, 5}},
    };
    for (const auto& c : cases) {
        auto l = MakeList({2, E, 5});
        l.Sort(c.direction);
        // Without the cast the 8-bit direction would be streamed as a character.
        EXPECT_EQ(l.Items(), c.expected) << int(c.direction);
    }
}

// The exchange sort as stated: Count passes over the neighbours, swapping only out-of-order pairs.
void LiteralSort(std::vector<double>& x, int direction)
{
    if (direction != -1 && direction != 1) return;
    const int n = static_cast<int>(x.size());
    for (int pass = 0; pass < n; ++pass)
        for (int i = 0; i + 1 < n; ++i) {
            // Both comparisons are strict, so equal neighbours are never exchanged and ties keep
            // their order.
            const bool swap = direction == -1 ? x[i + 1] < x[i] : x[i + 1] > x[i];
            if (swap) std::swap(x[i], x[i + 1]);
        }
}

// Ties are told apart by the sign of zero: +0 and -0 compare equal, so their order after sorting
// shows whether equal items kept their order.
TEST(DoubleList, SortKeepsTheExchangeSortsOrderOfEqualItems)
{
    std::mt19937 rng(11);
    // Half of the eight entries are zeros, so ties are frequent; pick(0, 7) has to match the size
    // of this pool.
    const double pool[] = {0.0, -0.0, 1, -1, 2.5, E, 0.0, -0.0};
    for (int trial = 0; trial < 200; ++trial) {
        std::uniform_int_distribution<int> len(0, 80), pick(0, 7);
        std::vector<double> v;
        for (int i = len(rng); i > 0; --i)
            v.push_back(pool[pick(rng)]);
        for (std::int8_t dir : {std::int8_t(-1), std::int8_t(1)}) {
            qv::TOrvuDoubleList l;
            for (double x : v)
                l.Add(x);
            l.Sort(dir);
            std::vector<double> expected = v;
            LiteralSort(expected, dir);
            ASSERT_EQ(l.Count(), static_cast<int>(expected.size()));
            for (int i = 0; i < l.Count(); ++i) {
                ASSERT_EQ(l.GetItem(i), expected[i]);
                // ASSERT_EQ takes 0.0 and -0.0 as equal, so the sign bit is compared separately.
                ASSERT_EQ(std::signbit(l.GetItem(i)), std::signbit(expected[i]))
                    << "trial " << trial << " at " << i;
            }
        }
    }
}

TEST(DoubleList, CopiesAndIndexErrors)
{
    const auto l = MakeList({1.5, E, -2});
    const auto copy = qv::TOrvuDoubleList::CreateCopy(l);
    EXPECT_EQ(copy.Items(), l.Items());
    EXPECT_EQ(copy.ElementSize(), 8);
    // Longer than the source, so a leftover fourth 9 would show up after CopyFrom.
    qv::TOrvuDoubleList target = MakeList({9, 9, 9, 9});
    target.CopyFrom(l);
    EXPECT_EQ(target.Items(), l.Items());
    target.CopyFrom(target);
    EXPECT_EQ(target.Items(), l.Items());

    auto m = MakeList({1, 2});
    // With two items the valid indices are 0 and 1. The throwing calls must leave the content as
    // it was, which the Items() check after them confirms.
    EXPECT_THROW(m.GetItem(2), std::out_of_range);
    EXPECT_THROW(m.GetItem(-1), std::out_of_range);
    EXPECT_THROW(m.SetItem(2, 0), std::out_of_range);
    EXPECT_THROW(m.Delete(-1), std::out_of_range);
    EXPECT_THROW(m.Insert(3, 0), std::out_of_range);
    EXPECT_EQ(m.Items(), (std::vector<double>{1, 2}));
    m.Fill(E);
    EXPECT_EQ(m.Items(), (std::vector<double>{E, E}));
}

} // namespace
