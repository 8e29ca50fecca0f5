#include "core/lists/distributed_list.hpp"

#include <gtest/gtest.h>

namespace {

constexpr double E = 1e10;

constexpr auto Linear = qv::LinearBinInterpolate;

TEST(DistributedList, BuildCases)
{
    struct Case
    {
        std::vector<double> items;
        int n, bins;
        std::vector<double> bounds;
    };
    std::vector<double> twenty;
    for (int i = 20; i >= 1; --i)
        twenty.push_back(i);
    const Case cases[] = {
        {{5, 1, 7, 3, 2, 6, 4}, 10, 1, {1, 7}}, // 7 div 5 = 1 bin
        {twenty, 4, 4, {1, 6, 11, 15, 20}},     // picks 4.75 -> 5, 9.5 -> 10 (halves to even), 14.25 -> 14
        {{3, E, 1}, 5, 1, {1, 3}},              // Count div 5 = 0 gives 1 bin; empties left out
        {twenty, 0, 1, {1, 20}},
    };
    for (const auto& c : cases) {
        qv::TOrvuDoubleDistributedList l;
        for (double v : c.items)
            l.Add(v);
        l.Build(c.n);
        EXPECT_EQ(l.BinCount, c.bins);
        EXPECT_EQ(l.Bounds, c.bounds);
    }
}

TEST(DistributedList, LongListsAreThinnedAndEmptyOnesGetNoBins)
{
    qv::TOrvuDoubleDistributedList l;
    for (int i = 0; i < 6000; ++i)
        l.Add(i);
    l.Build(2); // every 6th item: 0, 6, ..., 5994; the middle pick 499.5 rounds to 500
    EXPECT_EQ(l.BinCount, 2);
    EXPECT_EQ(l.Bounds, (std::vector<double>{0, 3000, 5994}));

    qv::TOrvuDoubleDistributedList empty;
    empty.Add(E);
    empty.Build(3);
    EXPECT_EQ(empty.BinCount, 0);
    EXPECT_TRUE(empty.Bounds.empty());
}

qv::TOrvuDoubleDistributedListCentral Twelve()
{
    qv::TOrvuDoubleDistributedListCentral l;
    for (double v : {4.0, -1.0, 2.0, -5.0, 6.0, -3.0, 1.0, -6.0, 5.0, -2.0, 3.0, -4.0})
        l.Add(v);
    return l;
}

TEST(DistributedListCentral, BuildsTheSelectedLevels)
{
    auto l = Twelve();
    l.Build(qv::MakeByteSet({3, 1, 21, 200}));
    EXPECT_EQ(l.CellCount(3), 2); // min(12 div 5, 3)
    EXPECT_EQ(l.Cell(3, 0), 0);
    EXPECT_EQ(l.Cell(3, 1), 3); // sorted 1..6, pick 2.5 -> 2
    EXPECT_EQ(l.Cell(3, 2), 6);
    EXPECT_EQ(l.Cell(3, -1), -3); // sorted -1..-6, nearest to 0 first
    EXPECT_EQ(l.Cell(3, -2), -6);
    for (int level : {2, 4, 20})
        EXPECT_EQ(l.CellCount(level), 0) << level; // not selected, or outside 2..20

    // A side without values keeps what it had.
    for (int i = 0; i < l.Count(); ++i)
        if (l.GetItem(i) < 0) l.SetItem(i, E);
    l.Build(qv::MakeByteSet({3}));
    EXPECT_EQ(l.CellCount(3), 2);
    EXPECT_EQ(l.Cell(3, 1), 3);
    EXPECT_EQ(l.Cell(3, -2), -6);
}

TEST(DistributedListCentral, RangeAndLinearPlace)
{
    auto l = Twelve();
    l.Add(E);
    l.CalcRange();
    EXPECT_EQ(l.MinValue, -6);
    EXPECT_EQ(l.MaxValue, 6);
    EXPECT_EQ(qv::LinearBinInterpolate(2, 4, 3.5, 0, 1), 0.75);
    EXPECT_EQ(qv::LinearBinInterpolate(2, 2, 3, 0.5, 1), 0.5); // no width: A
}

TEST(DistributedListCentral, LocateCases)
{
    auto l = Twelve();
    l.Build(qv::MakeByteSet({3}));
    struct Case
    {
        double x;
        int bin;
        double fraction;
    };
    const Case cases[] = {
        {0, 0, 0},     {7, 2, 1}, // beyond the largest bound
        {6, 2, 1},                // on it: the last bin, interpolated to its top
        {3, 1, 1},                // exactly a bound: the first bin that holds it
        {1.5, 1, 0.5}, {4.5, 2, 0.5}, {-7, -2, 1}, {-3, -1, 1}, {-4.5, -2, 0.5},
    };
    for (const auto& c : cases) {
        int bin = 99;
        double fraction = 99;
        l.Locate(3, bin, c.x, fraction, Linear, 0, 1);
        EXPECT_EQ(bin, c.bin) << c.x;
        EXPECT_DOUBLE_EQ(fraction, c.fraction) << c.x;
    }
    int bin = 99;
    double fraction = 99;
    l.Locate(25, bin, 2, fraction, Linear, 0, 1); // no such level
    EXPECT_EQ(bin, 0);
    EXPECT_EQ(fraction, 0);
    l.Locate(5, bin, 2, fraction, Linear, 0, 1); // never built: zero cells, 2 lies beyond them
    EXPECT_EQ(bin, 0);
    EXPECT_EQ(fraction, 1);
}

} // namespace
