/*
 * Checks the lists that pair a number with text, integers or another number: sorting, lookup,
 * deletion, interval merging and random sampling of periods. Sorting takes up most of it:
 * LiteralExchangeSort is the reference, and each list has to reach the same order, ties and NaN
 * included. Records carry their original position as an id, stored in a field the sort does not
 * use as its key, so the ids read back afterwards show how equal values were arranged.
 * BreakingMonitor stops a sort after a chosen number of polls, and the partial order and reported
 * progress are compared with the reference stopped at the same pass. The last test fixes the
 * random seed before it draws.
 */
#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"
#include "core/lists/pair_lists.hpp"
#include "core/random/random.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using qv::TOrvuDoubleAndDoubleList;
using qv::TOrvuDoubleAndIntList;
using qv::TOrvuDoubleAndStringList;

// The exchange sort as first written: at most Count passes over the neighbours, a swap when the
// later item sorts strictly before the earlier one. Records the percentage of every pass that
// swapped and stops after `breakAfter` such passes (the stop button pressed), or after a pass
// without a swap when `stopWhenSorted` is set.
struct LiteralRun
{
    // One whole percentage for each pass that swapped, in order of the passes.
    std::vector<int> percents;
};

// Sorts v in place by the double that key returns for an item. With breakAfter at -1 the count of
// swapping passes never matches it, so the sort runs to its end.
template <class T, class Key>
LiteralRun LiteralExchangeSort(std::vector<T>& v, int direction, Key key, bool stopWhenSorted,
                               int breakAfter = -1)
{
    LiteralRun run;
    if (direction != -1 && direction != 1) return run;
    const int n = static_cast<int>(v.size());
    int swappingPasses = 0;
    for (int pass = 0; pass < n; ++pass) {
        bool swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            const double a = key(v[static_cast<std::size_t>(i)]);
            const double b = key(v[static_cast<std::size_t>(i + 1)]);
            // Strict comparisons keep ties in order. A comparison with NaN is false, so a NaN is
            // never swapped and nothing moves past it.
            if (direction == -1 ? b < a : b > a) {
                std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i + 1)]);
                swapped = true;
            }
        }
        if (swapped) {
            // The last possible pass counts as 100%: with n = 5, pass 1 gives 25. In the default
            // rounding mode halves go to the even number, so n = 9 gives 12 for 12.5.
            run.percents.push_back(n > 1 ? static_cast<int>(std::nearbyint(pass * 100.0 / (n - 1))) : 0);
            // Checked after recording, so the pass that triggers the stop still reports its
            // percentage.
            if (++swappingPasses == breakAfter) return run;
        }
        // A pass without a swap leaves the same order for the next one, so stopping here saves
        // time but changes neither the result nor the percentages.
        if (!swapped && stopWhenSorted) break;
    }
    return run;
}

// The id is the position at creation and tells records with equal values apart.
struct Rec
{
    double value;
    int id;
};

// Values are multiples of 0.5 from -3.0 upwards. A small number of distinct values forces ties; it
// must be at least 1 for the range of pick to be valid.
std::vector<Rec> RandomRecords(std::mt19937& rng, int n, int distinct)
{
    std::uniform_int_distribution<int> pick(0, distinct - 1);
    std::vector<Rec> recs;
    for (int i = 0; i < n; ++i)
        recs.push_back({pick(rng) * 0.5 - 3.0, i});
    return recs;
}

// The id goes into Int1, from where IdsOf reads it back after the sort.
TOrvuDoubleAndStringList StringListOf(const std::vector<Rec>& recs)
{
    TOrvuDoubleAndStringList list;
    for (const auto& r : recs)
        list.Add("item" + std::to_string(r.id), 0, r.value, 0, r.id, 0);
    return list;
}

std::vector<int> IdsOf(const TOrvuDoubleAndStringList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.Count(); ++i)
        ids.push_back(list.GetItem(i).Int1);
    return ids;
}

std::vector<int> IdsOf(const std::vector<Rec>& recs)
{
    std::vector<int> ids;
    for (const auto& r : recs)
        ids.push_back(r.id);
    return ids;
}

// A monitor that asks for a break at the k-th poll and keeps the reported percentages.
struct BreakingMonitor
{
    int breakAt;
    int polls = 0;
    std::vector<int> percents;
    qv::WorkMonitor monitor;
    // Both callbacks capture this object's address, so it must stay where it was built for as long
    // as the monitor is in use.
    explicit BreakingMonitor(int k) : breakAt(k)
    {
        // Progress arrives as a fraction. Rounding recovers the whole percentage where truncation
        // could lose one: 0.29 * 100 falls just below 29 in binary.
        monitor.onProgress = [this](double f) { percents.push_back(static_cast<int>(std::lround(f * 100))); };
        // The poll is counted before the comparison, so k = 1 stops at the first poll. The answer
        // is true just once.
        monitor.shouldBreak = [this] { return ++polls == breakAt; };
    }
};

// Drops a value equal to the one before it, so {10, 10, 20} becomes {10, 20}; the same value
// further on would be kept.
std::vector<int> WithoutRepeats(const std::vector<int>& v)
{
    std::vector<int> out;
    for (int x : v)
        if (out.empty() || out.back() != x) out.push_back(x);
    return out;
}

TEST(PairListSort, SmallCasesKeepTheOrderOfEqualValues)
{
    struct Case
    {
        std::vector<double> values;
        int direction;
        std::vector<int> ids; // original positions in the sorted order
    };
    const double E = qv::EmptyValue;
    // Direction -1 is ascending, 1 descending. In the first row the ones come from positions 1 and
    // 3 and the twos from 0 and 2, and each group keeps that order.
    const Case cases[] = {
        {{2, 1, 2, 1}, -1, {1, 3, 0, 2}},
        {{2, 1, 2, 1}, 1, {0, 2, 1, 3}},
        {{5, 5, 5}, -1, {0, 1, 2}},
        {{5, 5, 5}, 1, {0, 1, 2}},
        {{2, E, 5}, -1, {0, 2, 1}}, // the empty value sorts as the number 1e10
        {{2, E, 5}, 1, {1, 2, 0}},
        {{3, 1, 2}, 0, {0, 1, 2}}, // any other direction leaves the list
        {{3, 1, 2}, 2, {0, 1, 2}},
        {{}, -1, {}},
        {{7}, 1, {0}},
    };
    for (const auto& c : cases) {
        TOrvuDoubleAndStringList s;
        TOrvuDoubleAndIntList di;
        TOrvuDoubleAndDoubleList dd;
        // The same values go into all three lists, with the original position in Int1 or Tag.
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            s.Add("", 0, c.values[i], 0, static_cast<int>(i), 0);
            di.Add(c.values[i], static_cast<int>(i), 0);
            dd.Add(c.values[i], 0, static_cast<int>(i));
        }
        s.Sort(c.direction);
        // The second argument chooses the key: false sorts by the value, true by Int1.
        di.Sort(c.direction, false);
        dd.SortByX(c.direction);
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            // The address difference is the index of the row, which works because c is a reference
            // into the table.
            EXPECT_EQ(s.GetItem(static_cast<int>(i)).Int1, c.ids[i]) << "string list, case " << &c - cases;
            EXPECT_EQ(di.GetItem(static_cast<int>(i)).Int1, c.ids[i]) << "int list, case " << &c - cases;
            EXPECT_EQ(dd.GetItem(static_cast<int>(i)).Tag, c.ids[i]) << "pair list, case " << &c - cases;
        }
    }
}

TEST(PairListSort, ByIntAndByAbsoluteValue)
{
    // Int2 holds the position at insertion. The second sort starts from the result of the first,
    // so its ties follow that order and not the order of insertion.
    TOrvuDoubleAndIntList list;
    list.Add(-3, 2, 0);
    list.Add(1, 1, 1);
    list.Add(3, 2, 2);
    list.Add(-1, 0, 3);
    list.Sort(-1, true); // Int1 2,1,2,0 -> 0,1,2,2 (ties kept)
    EXPECT_EQ(list.GetItem(0).Int2, 3);
    EXPECT_EQ(list.GetItem(1).Int2, 1);
    EXPECT_EQ(list.GetItem(2).Int2, 0);
    EXPECT_EQ(list.GetItem(3).Int2, 2);
    list.SortByAbsValue(1); // |v| 1,1,3,3 in current order ids 3,1,0,2 -> 0,2,3,1
    EXPECT_EQ(list.GetItem(0).Int2, 0);
    EXPECT_EQ(list.GetItem(1).Int2, 2);
    EXPECT_EQ(list.GetItem(2).Int2, 3);
    EXPECT_EQ(list.GetItem(3).Int2, 1);
}

// Every sort of the pair lists against the literal exchange sort, on random data with many ties.
TEST(PairListSort, MatchesTheExchangeSortOnRandomDataWithTies)
{
    std::mt19937 rng(20261221);
    for (int trial = 0; trial < 300; ++trial) {
        // Sizes run from 1 to 40 and the distinct values from 1 to 7, so lists of one item and
        // lists of equal values are covered too.
        const int n = 1 + trial % 40;
        const auto recs = RandomRecords(rng, n, 1 + trial % 7);
        for (int direction : {-1, 1}) {
            auto expected = recs;
            LiteralExchangeSort(
                expected, direction, [](const Rec& r) { return r.value; }, true);
            auto s = StringListOf(recs);
            s.Sort(direction);
            ASSERT_EQ(IdsOf(s), IdsOf(expected)) << "trial " << trial;

            TOrvuDoubleAndIntList di, byInt, byAbs;
            TOrvuDoubleAndDoubleList dd;
            for (const auto& r : recs) {
                di.Add(r.value, r.id, 0);
                // Doubling a multiple of 0.5 gives an exact integer, so this key has the same
                // order and ties as the value and can share its expected result. The id moves to
                // Int2 because Int1 is now the key.
                byInt.Add(0, static_cast<int>(r.value * 2), r.id);
                byAbs.Add(r.value, r.id, 0);
                dd.Add(r.value, 0, r.id);
            }
            di.Sort(direction, false);
            byInt.Sort(direction, true);
            byAbs.SortByAbsValue(direction);
            dd.SortByX(direction);
            // Values lie between -3 and 0, so sorting by magnitude reverses their order and needs
            // its own reference.
            auto expectedAbs = recs;
            LiteralExchangeSort(
                expectedAbs, direction, [](const Rec& r) { return std::fabs(r.value); }, false);
            for (int i = 0; i < n; ++i) {
                const auto u = static_cast<std::size_t>(i);
                ASSERT_EQ(di.GetItem(i).Int1, expected[u].id);
                ASSERT_EQ(byInt.GetItem(i).Int2, expected[u].id);
                ASSERT_EQ(dd.GetItem(i).Tag, expected[u].id);
                ASSERT_EQ(byAbs.GetItem(i).Int1, expectedAbs[u].id);
            }
        }
    }
}

// A stop after k passes leaves the order those k passes reach, and the progress reported up to
// then is the pass percentages of the literal sort.
TEST(PairListSort, BreakLeavesTheOrderOfThePassesMade)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 200; ++trial) {
        const int n = 2 + trial % 30;
        const auto recs = RandomRecords(rng, n, 2 + trial % 5);
        for (int direction : {-1, 1}) {
            auto full = recs;
            const auto fullRun = LiteralExchangeSort(
                full, direction, [](const Rec& r) { return r.value; }, true);
            const int swappingPasses = static_cast<int>(fullRun.percents.size());
            // The last k is one more than the number of swapping passes, so the reference finishes
            // before its stop and the list has to end fully sorted.
            for (int k = 1; k <= swappingPasses + 1; ++k) {
                auto expected = recs;
                const auto run = LiteralExchangeSort(
                    expected, direction, [](const Rec& r) { return r.value; }, true, k);
                // A new monitor for each k, since its poll count and percentages carry over
                // between sorts. The test expects one poll for each pass that swaps.
                BreakingMonitor m(k);
                auto s = StringListOf(recs);
                s.Sort(direction, &m.monitor);
                ASSERT_EQ(IdsOf(s), IdsOf(expected)) << "trial " << trial << " k " << k;
                EXPECT_EQ(m.percents, WithoutRepeats(run.percents));
            }
        }
    }
}

TEST(PairListSort, NaNKeysStopItemsAsTheExchangeSortDoes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaNs split the list into {3, 1}, {2, 0} and {-1, -5}, which sort separately. Ascending,
    // the ids become 1, 0, 2, 4, 3, 5, 6, 8, 7 after one pass; descending, nothing moves. A sort
    // that relied on a consistent ordering could give another result.
    std::vector<Rec> recs = {{3, 0}, {1, 1}, {nan, 2}, {2, 3}, {0, 4}, {nan, 5}, {nan, 6}, {-1, 7}, {-5, 8}};
    for (int direction : {-1, 1}) {
        auto expected = recs;
        LiteralExchangeSort(
            expected, direction, [](const Rec& r) { return r.value; }, true);
        auto s = StringListOf(recs);
        s.Sort(direction);
        EXPECT_EQ(IdsOf(s), IdsOf(expected));
        for (int k = 1; k <= 3; ++k) {
            auto partial = recs;
            LiteralExchangeSort(
                partial, direction, [](const Rec& r) { return r.value; }, true, k);
            BreakingMonitor m(k);
            auto t = StringListOf(recs);
            t.Sort(direction, &m.monitor);
            EXPECT_EQ(IdsOf(t), IdsOf(partial)) << k;
        }
    }
}

TEST(PairListSort, ItemsKeepTheirAddressWhenSorted)
{
    TOrvuDoubleAndStringList list;
    list.Add("b", 0, 2, 0, 0, 0);
    list.Add("a", 0, 1, 0, 0, 0);
    // The address is taken before the sort and must then belong to index 1: callers may hold on to
    // an item while the list is reordered.
    const auto* b = &list.GetItem(0);
    list.Sort(-1);
    EXPECT_EQ(&list.GetItem(1), b);
}

TEST(DoubleAndStringList, TextLookupDeleteAndCopy)
{
    TOrvuDoubleAndStringList list;
    list.Add("Mars", 0x0000FF, 1.5, 0xFFFFFF, 4, 5);
    list.Add("mars", 0, 2.5, 0, 0, 0);
    list.Add("Mars", 0, 3.5, 0, 0, 0);
    // The lookup respects case and returns the first match, so the second "Mars" at index 2 is not
    // found.
    EXPECT_EQ(list.IndexOfText("mars"), 1);
    EXPECT_EQ(list.IndexOfText("Mars"), 0);
    EXPECT_EQ(list.IndexOfText("MARS"), -1);

    auto copy = TOrvuDoubleAndStringList::CreateCopy(list);
    // Changing the copy must not reach the original, so the items themselves are duplicated.
    copy.GetItem(0).Text = "Venus";
    EXPECT_EQ(list.GetItem(0).Text, "Mars");
    EXPECT_EQ(copy.GetItem(0).Colour, 0x0000FF);
    EXPECT_EQ(copy.GetItem(0).TextColour, 0xFFFFFF);
    EXPECT_EQ(copy.GetItem(0).Int2, 5);

    // Delete ignores an index outside this list, whereas GetItem throws for one.
    list.Delete(-1);
    list.Delete(3);
    EXPECT_EQ(list.Count(), 3);
    list.Delete(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(1).Value, 3.5);
    EXPECT_THROW(list.GetItem(2), std::out_of_range);
    EXPECT_THROW(list.GetItem(-1), std::out_of_range);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(DoubleAndIntList, DeleteIndicesCountsInTheListAsItWas)
{
    struct Case
    {
        std::vector<std::int32_t> indices;
        std::vector<int> left; // Int1 of the items left
    };
    // The indices refer to the list before any deletion, a repeated one counts once, and those
    // outside the list are ignored. Deleting 2, 0, 2 one after another would also remove the 4,
    // leaving {1, 3} instead of {1, 3, 4}.
    const Case cases[] = {
        {{2, 0, 2}, {1, 3, 4}},
        {{}, {0, 1, 2, 3, 4}},
        {{-1, 5, 99}, {0, 1, 2, 3, 4}},
        {{4, 3, 2, 1, 0}, {}},
    };
    for (const auto& c : cases) {
        TOrvuDoubleAndIntList list;
        for (int i = 0; i < 5; ++i)
            list.Add(i * 1.0, i, 0);
        qv::TOrvuIntegerList indices;
        for (std::int32_t i : c.indices)
            indices.Add(i);
        list.DeleteIndices(indices);
        std::vector<int> left;
        for (int i = 0; i < list.Count(); ++i)
            left.push_back(list.GetItem(i).Int1);
        EXPECT_EQ(left, c.left);
    }
    TOrvuDoubleAndIntList list;
    // Add returns the index of the new item. IndexOfInt searches Int1 and gives the first match.
    EXPECT_EQ(list.Add(1, 7, 0), 0);
    EXPECT_EQ(list.Add(1, 8, 0), 1);
    EXPECT_EQ(list.Add(1, 7, 0), 2);
    EXPECT_EQ(list.IndexOfInt(7), 0);
    EXPECT_EQ(list.IndexOfInt(8), 1);
    EXPECT_EQ(list.IndexOfInt(9), -1);
}

TEST(SingleAndTripleLists, StoreSinglePrecision)
{
    qv::TOrvuSingleAndIntList s;
    EXPECT_EQ(s.Add(0.1f, 3), 0);
    EXPECT_EQ(s.GetItem(0).Value, 0.1f);
    qv::TOrvuTripleSingleList t;
    t.Add(0.1f, 2.0f, -3.5f, 7);
    // Widening 0.1f to double does not give 0.1, so the expected value goes through the same
    // conversion.
    EXPECT_EQ(t.GetItem(0).A, static_cast<double>(0.1f)); // kept as the single's value
    EXPECT_EQ(t.GetItem(0).C, -3.5);
    EXPECT_EQ(t.GetItem(0).Tag, 7);
}

TEST(DoubleAndDoubleList, AddIntervalMerges)
{
    struct Case
    {
        std::vector<std::pair<double, double>> before;
        double from, to;
        std::vector<std::pair<double, double>> after;
    };
    // An interval is widened when it holds one end of the new one. Adding 4 to 7 to {3, 5} and {6,
    // 9}: 4 lies in the first, which grows to {3, 7}, and the second stays although they now
    // overlap. Adding 1 to 9 to {3, 5} finds neither end inside, so it is appended.
    const Case cases[] = {
        {{}, 5, 3, {{3, 5}}},                       // ends swapped
        {{{3, 5}}, 4, 8, {{3, 8}}},                 // To beyond the end widens it
        {{{3, 5}}, 1, 4, {{1, 5}}},                 // From before the start widens it
        {{{3, 5}}, 3.5, 4, {{3, 5}}},               // inside: nothing changes
        {{{3, 5}}, 1, 9, {{3, 5}, {1, 9}}},         // covering: appended beside it
        {{{3, 5}}, 6, 7, {{3, 5}, {6, 7}}},         // apart: appended
        {{{3, 5}}, 5, 6, {{3, 6}}},                 // touching at the end
        {{{3, 5}, {6, 9}}, 4, 7, {{3, 7}, {6, 9}}}, // only the first is changed, none joined
        {{{1, 2}, {6, 9}}, 4, 7, {{1, 2}, {4, 9}}}, // the first interval that holds an end
    };
    for (const auto& c : cases) {
        TOrvuDoubleAndDoubleList list;
        for (auto [x, y] : c.before)
            list.Add(x, y, 0);
        list.AddInterval(c.from, c.to);
        ASSERT_EQ(list.Count(), static_cast<int>(c.after.size())) << c.from << " " << c.to;
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(list.GetItem(static_cast<int>(i)).X, c.after[i].first) << c.from << " " << c.to;
            EXPECT_EQ(list.GetItem(static_cast<int>(i)).Y, c.after[i].second) << c.from << " " << c.to;
        }
    }
}

TEST(DoubleAndDoubleList, FindIntervalCountDefinedAndDelete)
{
    const double E = qv::EmptyValue;
    TOrvuDoubleAndDoubleList list;
    list.Add(8, 6, 0); // ends stored in reverse
    list.Add(1, 3, 0);
    list.Add(E, 2, 0);
    // The product (X - v)(Y - v) is not positive when v lies between the ends, whichever is stored
    // first: (8 - 7)(6 - 7) = -1. At an end it is 0, so 6 counts as inside.
    EXPECT_EQ(list.FindInterval(7), 0);
    EXPECT_EQ(list.FindInterval(6), 0);
    EXPECT_EQ(list.FindInterval(2), 1);
    EXPECT_EQ(list.FindInterval(5), 2); // (1e10 - 5)(2 - 5) < 0
    EXPECT_EQ(list.FindInterval(0), -1);
    EXPECT_EQ(list.FindInterval(-5), -1);
    EXPECT_EQ(list.CountDefined(), 2);

    // Taken before the deletion, so its count of 3 shows that the copy does not share its items
    // with the list.
    auto copy = TOrvuDoubleAndDoubleList::CreateCopy(list);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(copy.Count(), 3);
    // Unlike the text list, this one throws when asked to delete outside its range.
    EXPECT_THROW(list.Delete(2), std::out_of_range);
    EXPECT_THROW(list.Delete(-1), std::out_of_range);
}

} // namespace

// Periods drawn in proportion to the power fall in the intervals of the strong pairs, about N of
// them, appended after what the list held; a spectrum that is no distribution gives nothing.
TEST(PairListSamplePeriods, DrawsInProportionToThePowerWithinEachInterval)
{
    // Fixes the sequence of random numbers, so the counts below come out the same on each run.
    qv::SetRandSeed(12345);
    qv::TOrvuDoubleAndDoubleList spectrum;
    // A pair's power applies from its period up to the next one. Powers 3 and 1 share the 400
    // draws as 300 in 20 to 30 and 100 in 30 to 40; zero and negative powers draw nothing.
    for (const auto& [period, power] : {std::pair{10.0, 0.0}, {20.0, 3.0}, {30.0, 1.0}, {40.0, -2.0}})
        spectrum.Add(period, power, 0);
    qv::TOrvuDoubleList periods;
    periods.Add(-1);
    spectrum.SamplePeriods(400, periods);
    // The leading 1 is the item already held; the margin of 2 leaves room for rounding the number
    // of draws.
    ASSERT_GE(periods.Count(), 1 + 398);
    ASSERT_LE(periods.Count(), 1 + 402);
    EXPECT_EQ(periods.GetItem(0), -1);
    int first = 0, second = 0;
    // Starts at 1 to pass over the -1 that was there before the draws.
    for (int i = 1; i < periods.Count(); ++i) {
        const double p = periods.GetItem(i);
        ASSERT_GE(p, 20.0);
        ASSERT_LT(p, 40.0);
        (p < 30 ? first : second) += 1;
    }
    EXPECT_NEAR(first, 300, 8);
    EXPECT_NEAR(second, 100, 8);

    // Samples into an empty list and tells whether it stayed empty.
    const auto none = [](std::initializer_list<std::pair<double, double>> Pairs) {
        qv::TOrvuDoubleAndDoubleList l;
        for (const auto& [x, y] : Pairs)
            l.Add(x, y, 0);
        qv::TOrvuDoubleList out;
        l.SamplePeriods(100, out);
        return out.Count() == 0;
    };
    // In turn: a single pair has no interval, the periods fall, the periods are equal, the first
    // period is 0, and no power is positive.
    EXPECT_TRUE(none({{10, 1}}));
    EXPECT_TRUE(none({{20, 1}, {10, 1}}));
    EXPECT_TRUE(none({{10, 1}, {10, 1}}));
    EXPECT_TRUE(none({{0, 1}, {10, 1}}));
    EXPECT_TRUE(none({{10, 0}, {20, -1}}));
}
