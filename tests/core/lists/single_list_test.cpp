/*
 * Checks a list of doubles whose stored values lose some precision: editing, index and overflow
 * errors, and the minimum and maximum over the whole list, over a range or after trimming.
 * MakeList builds the inputs through Add, so the expected numbers are what Add stored. The value
 * 1e10 stands for an empty item, and 1e300 and -1e300 come back when no value is left to compare.
 * LiteralTrimmedRange repeats the trimming in plain steps, and the last test compares TrimmedRange
 * with it on random lists.
 */
#include "core/lists/single_list.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

namespace {

constexpr double E = 1e10;

qv::TOrvuSingleList MakeList(std::initializer_list<double> values)
{
    qv::TOrvuSingleList l;
    for (double v : values)
        l.Add(v);
    return l;
}

// The item 0.1 comes back about 2.3e-14 too large, while 1e10 and -3 come back exactly. The edits
// run from {0.1, 1e10, -3} to {0.1, 1e10, 0.5}, then {7, 0.1, 1e10, 0.5}, then {7, 1e10, 0.5}.
TEST(SingleList, KeepsValuesAsSixByteReals)
{
    auto l = MakeList({0.1, E, -3});
    EXPECT_EQ(l.GetItem(0), 0.10000000000002274);
    EXPECT_EQ(l.GetItem(1), E);
    EXPECT_EQ(l.GetItem(2), -3);
    EXPECT_EQ(l.ElementSize(), 8);
    l.SetItem(2, 0.5);
    l.Insert(0, 7);
    l.Delete(1);
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.GetItem(0), 7);
    EXPECT_EQ(l.GetItem(2), 0.5);

    const auto copy = qv::TOrvuSingleList::CreateCopy(l);
    ASSERT_EQ(copy.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.GetItem(i), l.GetItem(i));
    l.Fill(2);
    EXPECT_EQ(l.GetItem(1), 2);
}

TEST(SingleList, RefusesBadIndicesAndOutOfRangeValues)
{
    auto l = MakeList({1, 2});
    EXPECT_THROW(l.GetItem(2), std::out_of_range);
    EXPECT_THROW(l.Insert(3, 0), std::out_of_range);
    EXPECT_THROW(l.Delete(-1), std::out_of_range);
    // The size of 1e39 is past what the stored form can hold, although a double holds it easily.
    EXPECT_THROW(l.Add(1e39), std::overflow_error);
    EXPECT_THROW(l.SetItem(0, -1e39), std::overflow_error);
    EXPECT_THROW(l.Fill(std::nan("")), std::overflow_error);
    ASSERT_EQ(l.Count(), 2); // unchanged
    EXPECT_EQ(l.GetItem(0), 1);
    EXPECT_EQ(l.GetItem(1), 2);
}

TEST(SingleList, MinMaxAndTrimmedRange)
{
    double mn = 0, mx = 0;
    qv::TOrvuSingleList().MinMax(mn, mx);
    EXPECT_EQ(mn, 1e300);
    EXPECT_EQ(mx, -1e300);
    MakeList({4, E, -1, 2}).MinMax(mn, mx);
    EXPECT_EQ(mn, -1);
    EXPECT_EQ(mx, 4);
    // The last argument names the value to skip, here -1. Items 1 to 3 are 1e10, -1 and 2, so 1e10
    // now counts as an ordinary number and becomes the maximum.
    MakeList({4, E, -1, 2}).MinMaxRange(mn, mx, 1, 3, -1);
    EXPECT_EQ(mn, 2);
    EXPECT_EQ(mx, E);

    const auto ten = MakeList({3, 10, 1, 4, 9, 2, 8, 5, 7, 6});
    struct Case
    {
        int percent, maxRemoved;
        double min, max;
    };
    // With ten values, 60 percent asks for 4 removals: the first round takes 1 and 10, the second
    // 2 and 9, leaving 3 to 8.
    const Case cases[] = {
        {100, 0, 2, 9}, // the first round takes place even for 100 percent
        {100, 50, 2, 9},        {80, 50, 2, 9},
        {60, 50, 3, 8},         {60, 3, 3, 8}, // 2 removals < 3 after one round, 4 after two
        {0, 50, 1e300, -1e300},
    };
    for (const auto& c : cases) {
        ten.TrimmedRange(static_cast<std::uint8_t>(c.percent), c.maxRemoved, mn, mx);
        EXPECT_EQ(mn, c.min) << c.percent << " " << c.maxRemoved;
        EXPECT_EQ(mx, c.max) << c.percent << " " << c.maxRemoved;
    }
    MakeList({E, 5, E}).TrimmedRange(50, 10, mn, mx); // values already 1e10 count as removed
    EXPECT_EQ(mn, 1e300);
    EXPECT_EQ(mx, -1e300);
}

// The rounds as stated on a copy: first minimum and first maximum (strict comparisons), both marked.
void LiteralTrimmedRange(std::vector<double> x, int percent, int maxRemoved, double& mn, double& mx)
{
    // The size includes empty items. For {1e10, 5, 1e10} at 50 percent this is 1.5, rounded to 2.
    const long long target = static_cast<long long>(std::nearbyint((100.0 - percent) * x.size() / 100.0));
    long long removed = 0;
    do {
        int lo = -1, hi = -1;
        double a = 1e300, b = -1e300;
        for (int i = 0; i < static_cast<int>(x.size()); ++i) {
            if (x[i] == E) continue;
            if (x[i] < a) {
                a = x[i];
                lo = i;
            }
            if (x[i] > b) {
                b = x[i];
                hi = i;
            }
        }
        // No value is left, so lo and hi are still -1 and must not be used as indices.
        if (lo < 0) break;
        x[lo] = E;
        x[hi] = E;
        // A round counts as two removals even when one remaining value was both minimum and
        // maximum.
        removed += 2;
    } while (removed < target && removed < maxRemoved);
    mn = 1e300;
    mx = -1e300;
    for (double v : x)
        if (v != E) {
            mn = std::min(mn, v);
            mx = std::max(mx, v);
        }
}

TEST(SingleList, TrimmedRangeAgreesWithTheRoundsOnRandomData)
{
    std::mt19937 rng(23);
    for (int trial = 0; trial < 1000; ++trial) {
        std::uniform_int_distribution<int> len(0, 30), val(-2, 2), pct(0, 100), maxr(0, 40), empty(0, 4);
        std::vector<double> v;
        qv::TOrvuSingleList l;
        for (int i = len(rng); i > 0; --i) {
            v.push_back(empty(rng) == 0 ? E : val(rng) * 0.1);
            l.Add(v.back());
            // The reference must work on the value as stored. With the unrounded 0.1 the exact
            // comparisons below would fail.
            v.back() = l.GetItem(l.Count() - 1);
        }
        const int percent = pct(rng), maxRemoved = maxr(rng);
        double mn1, mx1, mn2, mx2;
        l.TrimmedRange(static_cast<std::uint8_t>(percent), maxRemoved, mn1, mx1);
        LiteralTrimmedRange(v, percent, maxRemoved, mn2, mx2);
        ASSERT_EQ(mn1, mn2) << trial;
        ASSERT_EQ(mx1, mx2) << trial;
    }
}

} // namespace
