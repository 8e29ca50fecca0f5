/*
 * Checks whether an event falls into the marked intervals more often than their share of the bars
 * would suggest. SetHypothesisFigures turns counts into figures, TestHypothesis first gets the
 * counts from the table, and TestHypotheses does the same for a range of list items split into
 * parts. The tests follow that order, from fixed counts to a comparison of split and serial runs.
 */
#include "eventcalc/hypotheses/hypothesis_test.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "eventcalc/support/marked_table.hpp"
#include "events/lists/single_events_list.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using gridtest::MarkedTable;

TEST(HypothesisStatistic, FiguresFromTheCounts)
{
    constexpr std::uint32_t S = HypothesisSignificant, C = HypothesisSpecial;
    const struct
    {
        // With f = m / p, the ratio is inside / total / f, the expected count is total * f
        // rounded, and the band is 1.5 * sqrt(expected) / total / f. The first row has f = 0.2, so
        // 250 of 500 gives 0.5 / 0.2 = 2.5, expected 100 and a band of 15 / 500 / 0.2 = 0.15.
        int m, p, total, inside;
        double ratio;
        int expected;
        double band;
        // At f = 0.2 the significant flag starts between 120 and 121 inside. The special flag
        // needs at least 4 inside and a share that reaches both 0.75 and f: 8 of 10 fails at f =
        // 0.9 and 9 of 10 passes.
        std::uint32_t flags;
    } cases[] = {
        {20, 100, 500, 250, 2.5, 100, 0.15, S}, // significant, not concentrated (0.5 < 0.75)
        {20, 100, 0, 0, 1.0, 0, 0, 0},          // never occurs
        {20, 100, 500, 0, 1.0, 100, 0.15, 0},   // only outside: a ratio of 0 reads as 1
        {20, 100, 1000, 120, 0.6, 200, 1.5 * 14.142135623730951 / 1000 / 0.2, 0},
        {20, 100, 1000, 121, 0.605, 200, 1.5 * 14.142135623730951 / 1000 / 0.2, S},
        {20, 100, 4, 4, 5.0, 1, 1.5 / 4 / 0.2, C}, // 4 inside is enough
        {20, 100, 4, 3, 3.75, 1, 1.5 / 4 / 0.2, 0},
        {20, 100, 6, 4, 4.0 / 6 / 0.2, 1, 1.5 / 6 / 0.2, 0},   // 0.67 < 0.75 even though f is 0.2
        {90, 100, 10, 8, 0.8 / 0.9, 9, 1.5 * 3 / 10 / 0.9, 0}, // below f = 0.9
        {90, 100, 10, 9, 1.0, 9, 1.5 * 3 / 10 / 0.9, C},
        {0, 100, 500, 0, 1.0, 0, 0, 0}, // no marked bars
        {20, 0, 500, 0, 1.0, 0, 0, 0},  // no price bars: no division
    };
    for (const auto& c : cases) {
        THypothesisItem item;
        // Flags left from an earlier run must not survive, or the rows that expect 0 would fail.
        item.Flags = 3;
        SetHypothesisFigures(item, c.total, c.inside, c.m, c.p);
        SCOPED_TRACE(testing::Message() << c.m << "/" << c.p << " " << c.inside << " of " << c.total);
        EXPECT_EQ(item.Total, c.total);
        EXPECT_EQ(item.Inside, c.inside);
        EXPECT_NEAR(item.Ratio, c.ratio, 1e-4);
        EXPECT_EQ(item.Expected, c.expected);
        EXPECT_NEAR(item.Band, c.band, 1e-12);
        EXPECT_EQ(item.Flags, c.flags);
    }
}

// Twenty daily bars with Mars entering Taurus after bar 10, intervals 3..4 and 13..16 (M = 6).
class HypothesisRun : public testing::Test
{
protected:
    HypothesisRun() : table_(20), list_(&*table_)
    {
        table_.Mark(SlotMars, 10);
        table_->Intervals = {{3, 4}, {13, 16}};
    }
    // The list is given the table's address, so table_ has to be declared, and thus built, first.
    MarkedTable table_;
    THypothesisList list_;
    TSingleEventsList work_;
};

TEST_F(HypothesisRun, AnIntervalEventCountsTheBarsWhereItHoldsUpToTheLimit)
{
    ASSERT_EQ(MarkedBarCount(*table_), 6);
    THypothesisItem item;
    item.Event = gridtest::Ingress(SlotMars);
    item.Event._CM = 0; // Mars in Taurus: bars 11..20
    // The limit 18 cuts bars 11..20 to 11..18, which makes 8, and 13..16 of them are marked, which
    // makes 4. Expected is 8 * 6 / 18 = 2.67, rounded to 3.
    TestHypothesis(list_, item, 6, 18, work_, 18);
    EXPECT_EQ(item.Total, 8);
    EXPECT_EQ(item.Inside, 4);
    EXPECT_DOUBLE_EQ(item.Ratio, 0.5 / (6.0 / 18));
    EXPECT_EQ(item.Expected, 3);

    // The item still holds the figures of the run above, so this also shows that they are reset
    // when nothing counts.
    item.Event._CM = 2; // neither form: nothing counts
    TestHypothesis(list_, item, 6, 18, work_, 18);
    EXPECT_EQ(item.Total, 0);
    EXPECT_EQ(item.Ratio, 1.0);
}

TEST_F(HypothesisRun, InstantOccurrencesAfterTheLastPriceBarAreNotCounted)
{
    THypothesisItem item;
    item.Event = gridtest::Ingress(SlotMars); // the moment between bars 10 and 11
    const struct
    {
        // The moment counts at the bar after it: limit 10 leaves it out and limit 11 lets it in.
        int limit;
        std::vector<TBarInterval> intervals;
        int total, inside;
    } cases[] = {
        {10, {{10, 12}}, 0, 0},
        {11, {{10, 12}}, 1, 1},
        {20, {{13, 16}}, 1, 0},
    };
    for (const auto& c : cases) {
        table_->Intervals = c.intervals;
        TestHypothesis(list_, item, 3, 20, work_, c.limit);
        EXPECT_EQ(item.Total, c.total) << c.limit;
        EXPECT_EQ(item.Inside, c.inside) << c.limit;
        // The same work list serves all three runs and still holds one entry, so a run replaces
        // its contents instead of adding to them. The limit affects the counts, not this list.
        EXPECT_EQ(work_.Count(), 1); // the work list holds every occurrence
    }
}

} // namespace

namespace {

using namespace qv;

// A list tested in parts gets the figures of testing one item after the other.
TEST(HypothesisListInParts, FiguresMatchOneItemAfterTheOther)
{
    gridtest::MarkedTable table(200);
    for (int b = 0; b < 10; ++b)
        table.Mark(b, 10 + 17 * b);
    table->Intervals = {{3, 40}, {90, 130}, {170, 190}};
    THypothesisList serial(&*table), parted(&*table);
    // Ten bodies in two forms make 20 items, which neither 3 nor 8 parts divide evenly, so parts
    // of unequal size are covered.
    for (int b = 0; b < 10; ++b)
        for (int cm = 0; cm <= 1; ++cm) {
            THypothesisItem item;
            item.Event = gridtest::Ingress(b);
            item.Event._CM = static_cast<std::uint8_t>(cm);
            serial.Add(item);
            parted.Add(item);
        }
    // The intervals hold 38 + 41 + 21 = 100 marked bars. The value 180 is also passed as the
    // limit, so occurrences on bars 181..200 are left out.
    const int m = MarkedBarCount(*table), p = 180;
    TSingleEventsList work;
    for (int k = 0; k < serial.Count(); ++k)
        TestHypothesis(serial, serial.Item(k), m, p, work, p);
    for (int parts : {1, 3, 8}) {
        // No count can be -1, so an item that a split run skips shows up as a mismatch instead of
        // passing on the previous run's figures.
        for (int k = 0; k < parted.Count(); ++k)
            parted.Item(k).Total = -1;
        TestHypotheses(parted, 0, parted.Count() - 1, m, p, p, parts);
        for (int k = 0; k < serial.Count(); ++k) {
            SCOPED_TRACE(testing::Message() << parts << " parts, item " << k);
            EXPECT_EQ(parted.Item(k).Total, serial.Item(k).Total);
            EXPECT_EQ(parted.Item(k).Inside, serial.Item(k).Inside);
            // Exact equality is meant: splitting the list may change who computes a figure, not
            // its arithmetic.
            EXPECT_EQ(parted.Item(k).Ratio, serial.Item(k).Ratio);
            EXPECT_EQ(parted.Item(k).Flags, serial.Item(k).Flags);
        }
    }
    // Without this, two lists full of zero counts would match and prove nothing.
    EXPECT_GT(serial.Item(0).Total, 0);
    // A range outside the list tests nothing.
    TestHypotheses(parted, 5, 2, m, p, p, 4);
}

} // namespace
