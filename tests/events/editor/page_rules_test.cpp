// The rules of reading the editor's pages that need no control.
#include "events/editor/page_rules.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(PageRules, RangesAreOrderedAndEqualEndsMakeAnInstant)
{
    struct Case
    {
        int Kind;
        double From, To, WantFrom, WantTo;
        int Instant;
    } cases[] = {
        {4, 30, 10, 10, 30, 0}, {4, 15, 15, 15, 15, 1}, {5, -0.5, 1, -0.5, 1, 0}, {6, 2, 2, 2, 2, 1}};
    for (const Case& c : cases) {
        TEventDef d;
        d._T = static_cast<std::uint8_t>(c.Kind);
        // _CM starts as the opposite of the expected value, so the rule has to write it in both
        // directions: to 1 for equal ends and to 0 for a real range.
        d._CM = static_cast<std::uint8_t>(1 - c.Instant);
        // Each kind keeps its range in different fields. The pointers let one set of checks serve
        // the three kinds, and a new kind in the table needs its own line here, or they stay null.
        double *from = nullptr, *to = nullptr;
        if (c.Kind == 4) from = &d.PositionRange.C4, to = &d.PositionRange.C5;
        if (c.Kind == 5) from = &d.SpeedRange.V4, to = &d.SpeedRange.V5;
        if (c.Kind == 6) from = &d.SpeedDifference.D5, to = &d.SpeedDifference.D6;
        *from = c.From, *to = c.To;
        ApplyRangeRule(d);
        EXPECT_EQ(*from, c.WantFrom) << c.Kind;
        EXPECT_EQ(*to, c.WantTo) << c.Kind;
        EXPECT_EQ(d._CM, c.Instant) << c.Kind;
    }
}

TEST(PageRules, FamOrbitPatternCalendarAndAngleFunctions)
{
    // FAM: orb 0 is an instant without a motion flag, whatever the list shows.
    TEventDef fam;
    fam._T = 8;
    fam.Angle.AN6 = 0;
    ApplyFamRule(fam, 1);
    EXPECT_EQ(fam._CM, 1);
    EXPECT_EQ(fam.Angle.AN8, 0);
    // A later nonzero orb clears the instant flag again and lets the chosen motion item, here 2,
    // through to AN8.
    fam.Angle.AN6 = 2;
    ApplyFamRule(fam, 2);
    EXPECT_EQ(fam._CM, 0);
    EXPECT_EQ(fam.Angle.AN8, 2);
    EXPECT_EQ(FamMotionItem(0), 0);
    // The stored value 3 has no item of its own and falls back to item 0.
    EXPECT_EQ(FamMotionItem(3), 0);
    EXPECT_EQ(FamMotionItem(1), 1);
    EXPECT_EQ(FamMotionItem(2), 2);
    // Orbit: orb 0 sets the flag, a later 4 degrees keeps it.
    TEventDef orbit;
    orbit._T = 9;
    orbit.OrbitPoint.O4 = 0;
    ApplyOrbitRule(orbit);
    EXPECT_EQ(orbit._CM, 1);
    // This differs from the FAM rule above, where a nonzero orb put _CM back to 0. Here the rule
    // only ever sets the flag in these steps, so the order of the calls matters.
    orbit.OrbitPoint.O4 = 4;
    ApplyOrbitRule(orbit);
    EXPECT_EQ(orbit._CM, 1);
    // Pattern orb 0°06' is raised to 0.2.
    EXPECT_EQ(PatternOrb(0.1), 0.2);
    EXPECT_EQ(PatternOrb(3), 3);
    // 09:30 is minute 570; a negative time truncates toward zero.
    EXPECT_EQ(MinutesOfDay(9.5), 570);
    // 23.9999 hours is 1439.994 minutes. Cutting off the fraction gives 1439, the last minute of
    // the day, where rounding up would give 1440. In the next line -0.6 becomes 0.
    EXPECT_EQ(MinutesOfDay(23.9999), 1439);
    EXPECT_EQ(MinutesOfDay(-0.01), 0);
    EXPECT_EQ(SmallestYearDigit(MakeByteSet({7, 3})), 3);
    // 12 is not a decimal digit, so this set holds no usable year digit and the result is -1.
    EXPECT_EQ(SmallestYearDigit(MakeByteSet({12})), -1);
    for (int f = 0; f < 24; ++f) {
        const bool instant = (f >= 3 && f <= 8) || (f >= 14 && f <= 16) || f == 21 || f == 22;
        EXPECT_EQ(AngleFunctionIsInstant(f), instant) << f;
    }
}

TEST(PageRules, AsteroidListKeepsTheSeventySmallest)
{
    TAsteroidList slots{};
    // A line may hold several entries and ranges. They are expanded and sorted into the slots, and
    // unused slots are 0, which marks the end of the list. The text form folds runs together
    // again, as in 1..3.
    EXPECT_TRUE(AsteroidListFromLines({"5 1..3", "433"}, slots));
    EXPECT_EQ(slots[0], 1);
    EXPECT_EQ(slots[3], 5);
    EXPECT_EQ(slots[4], 433);
    EXPECT_EQ(slots[5], 0);
    EXPECT_EQ(AsteroidListText(slots), "1..3,5,433");
    // The range holds 80 numbers for 70 slots. The result is false, yet the slots are still filled
    // with the smallest, 1001 to 1070, so a caller can warn and keep the shortened list.
    EXPECT_FALSE(AsteroidListFromLines({"1001..1080"}, slots));
    EXPECT_EQ(slots[0], 1001);
    EXPECT_EQ(slots[69], 1070);
    EXPECT_EQ(AsteroidLimitMessage(), "No more than 70 in one event!");
}

TEST(PageRules, PictureChartPairs)
{
    // Each row holds the two list items and then the code they share. The code is not simply
    // counted up from the items: 0 and 0 give 3, while 1 and 0 give 0.
    const int pairs[4][3] = {{0, 0, 3}, {0, 1, 1}, {1, 0, 0}, {1, 1, 2}};
    for (const auto& p : pairs) {
        EXPECT_EQ(PictureChartsCode(p[0], p[1]), p[2]);
        int a = -1, b = -1;
        ASSERT_TRUE(PictureChartsOfCode(p[2], a, b));
        EXPECT_EQ(a, p[0]);
        EXPECT_EQ(b, p[1]);
    }
    EXPECT_EQ(PictureChartsCode(-1, 0), -1);
    int a = 7, b = 7;
    // An unknown code returns false and leaves the caller's value alone, so a still holds 7.
    EXPECT_FALSE(PictureChartsOfCode(4, a, b));
    EXPECT_EQ(a, 7);
}

} // namespace
