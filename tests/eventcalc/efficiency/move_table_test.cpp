// The move table around an event's occurrences: averages per offset in both offset modes, the
// filters that leave occurrences out, the testing interval, the control curve and the memory check.
#include "core/notify/work_monitor.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/efficiency/move_table.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::T0;

// Bars 1..Count with the close 100 + b at bar b.
struct RisingHistory
{
    // Every close is exactly 1 above the one before, so the expected move over j bars is simply j,
    // and in percent 100 * j / (100 + b) around bar b.
    explicit RisingHistory(int Count)
    {
        std::vector<double> closes;
        for (int b = 1; b <= Count; ++b)
            closes.push_back(100 + b);
        grid.DailyHistory(closes);
    }
    // Bars count from 1 and bar 1 is at T0, hence b - 1.
    double TOfBar(int b) const { return T0 + (b - 1) * Day; }
    EfficiencySettings Settings(int N, OffsetMode Mode)
    {
        // -1 means no LBC bar, so the interval covers the whole history.
        const TestingInterval all = InitialTestingInterval(*grid, -1);
        EfficiencySettings s;
        s.N = N;
        s.Mode = Mode;
        s.TestFrom = all.From;
        s.TestTo = all.To;
        // A fixed seed keeps the random control moments the same from run to run.
        s.ControlSeed = 7;
        return s;
    }
    gridtest::Grid grid;
};

class MoveTableTest : public ::testing::Test
{
protected:
    // The kind of value is a global and not part of EfficiencySettings: 0 gives percent, 1
    // differences. Tests that depend on it set it before they build.
    testsupport::SettingGuard<std::uint8_t> option{Effic_Test_Value_Kind1};
};

TEST_F(MoveTableTest, AveragesThePercentOrDifferenceMoveInBothOffsetModes)
{
    RisingHistory h(80);
    const std::vector<double> at = {h.TOfBar(20), h.TOfBar(40), h.TOfBar(60)};
    // The closes at bars 20, 40 and 60 are 120, 140 and 160. One bar is worth 0.8333, 0.7143 and
    // 0.625 percent there, 0.7242 on average, which gives the 7.2421 expected at offset 10.
    const double perBar = (100.0 / 120 + 100.0 / 140 + 100.0 / 160) / 3;
    // The history has one bar a day without gaps, so j days and j bars reach the same bar and both
    // modes must give the same averages.
    for (OffsetMode mode : {OffsetMode::Time, OffsetMode::PriceBars}) {
        Effic_Test_Value_Kind1 = 0;
        MoveTable table;
        ASSERT_EQ(BuildMoveTable(*h.grid, at, h.Settings(10, mode), table), BuildOutcome::Built);
        EXPECT_NEAR(table.Avg(10), 7.2421, 5e-5);
        for (int j = -10; j <= 10; ++j) {
            EXPECT_NEAR(table.Avg(j), j * perBar, 1e-9) << j << " mode " << static_cast<int>(mode);
            // The vectors start at offset -10, so offset j is at index j + 10.
            EXPECT_EQ(table.ChangeCount[static_cast<std::size_t>(j + 10)], 3) << j;
        }
        EXPECT_EQ(table.UsedCount, 3);
        ASSERT_EQ(table.OccurrenceChanges.size(), 3u);
        // Occurrence 1 is bar 40 with the close 140; seven bars earlier the close is 133, a move
        // of -5 percent.
        EXPECT_NEAR(table.OccurrenceChanges[1].GetValue(-7), -700.0 / 140, 1e-9);
        EXPECT_TRUE(table.Selectable());

        // The same table is filled again without being cleared, so sums left over from the first
        // build would show up in these averages.
        Effic_Test_Value_Kind1 = 1;
        ASSERT_EQ(BuildMoveTable(*h.grid, at, h.Settings(10, mode), table), BuildOutcome::Built);
        for (int j = -10; j <= 10; ++j)
            EXPECT_NEAR(table.Avg(j), j, 1e-9) << j;
    }
}

TEST_F(MoveTableTest, TooShortAHistoryBuildsNothing)
{
    Effic_Test_Value_Kind1 = 0;
    // 19 bars cannot hold the 21 offsets from -10 to 10.
    RisingHistory h(19);
    MoveTable table;
    EXPECT_EQ(
        BuildMoveTable(*h.grid, std::vector<double>{h.TOfBar(10)}, h.Settings(10, OffsetMode::Time), table),
        BuildOutcome::TooShort);
    // Even a refused build leaves a table of full size filled with zeros, so code that reads it by
    // offset stays within bounds.
    ASSERT_EQ(table.AvgChange.size(), 21u);
    for (double v : table.AvgChange)
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(table.Selectable());
}

TEST_F(MoveTableTest, OccurrencesNearTheEdgesOrAtAZeroPriceDoNotCount)
{
    Effic_Test_Value_Kind1 = 0;
    RisingHistory h(80);
    // An occurrence 5 bars after the first bar is left out at every offset and in the used count.
    {
        MoveTable table;
        // Ten days before bar 6 there is no bar, and EmptyValue is no moment at all, so bar 40 is
        // the one occurrence left.
        ASSERT_EQ(BuildMoveTable(*h.grid, std::vector<double>{h.TOfBar(6), h.TOfBar(40), EmptyValue},
                                 h.Settings(10, OffsetMode::Time), table),
                  BuildOutcome::Built);
        EXPECT_EQ(table.UsedCount, 1);
        for (int j = -10; j <= 10; ++j) {
            EXPECT_NEAR(table.Avg(j), j * 100.0 / 140, 1e-9) << j;
            // The occurrence left out keeps its place in the list with an empty array, so index i
            // still belongs to moment i.
            EXPECT_EQ(table.OccurrenceChanges[0].GetValue(j), EmptyValue);
        }
    }
    // A Close of 0 at the culmination adds 0 and is not counted; its array stays empty.
    h.grid->TimeSet.Bar(40)->Values[3] = 0;
    MoveTable table;
    ASSERT_EQ(BuildMoveTable(*h.grid, std::vector<double>{h.TOfBar(20), h.TOfBar(40)},
                             h.Settings(10, OffsetMode::PriceBars), table),
              BuildOutcome::Built);
    // The two counts differ here. The occurrence at price 0 lies within the interval and is used,
    // but it adds no change at any offset. The average is divided by ChangeCount, so it stays 500
    // / 120 = 4.1667; dividing by the used count would halve it.
    EXPECT_EQ(table.UsedCount, 2);
    // Index 15 is offset 5.
    EXPECT_EQ(table.ChangeCount[15], 1);
    EXPECT_NEAR(table.Avg(5), 500.0 / 120, 1e-9);
    for (int j = -10; j <= 10; ++j)
        EXPECT_EQ(table.OccurrenceChanges[1].GetValue(j), EmptyValue) << j;
}

TEST_F(MoveTableTest, TestingIntervalEndsAtTheLastBarOrTheLbcBar)
{
    RisingHistory h(80);
    const TestingInterval all = InitialTestingInterval(*h.grid, -1);
    EXPECT_EQ(all.FromBar, 1);
    EXPECT_EQ(all.ToBar, 80);
    EXPECT_EQ(all.From, T0);
    EXPECT_EQ(all.To, h.TOfBar(80));
    // Given a bar, the interval still starts at bar 1 and ends at that bar.
    const TestingInterval lbc = InitialTestingInterval(*h.grid, 50);
    EXPECT_EQ(lbc.ToBar, 50);
    EXPECT_EQ(lbc.To, h.TOfBar(50));

    // Occurrences after the interval's end are left out.
    EfficiencySettings s = h.Settings(5, OffsetMode::Time);
    // The end moves to bar 50, which drops the occurrence at bar 60 and leaves bar 20 with the
    // close 120.
    s.TestTo = lbc.To;
    MoveTable table;
    ASSERT_EQ(BuildMoveTable(*h.grid, std::vector<double>{h.TOfBar(20), h.TOfBar(60)}, s, table),
              BuildOutcome::Built);
    EXPECT_EQ(table.UsedCount, 1);
    EXPECT_NEAR(table.Avg(5), 500.0 / 120, 1e-9);
}

TEST_F(MoveTableTest, OneSeedGivesOneControlCurve)
{
    Effic_Test_Value_Kind1 = 0;
    RisingHistory h(400);
    std::vector<double> at;
    // 35 occurrences, each more than 10 bars from either end, so none is lost at the edges.
    for (int b = 30; b <= 370; b += 10)
        at.push_back(h.TOfBar(b));
    MoveTable first, second, other;
    EfficiencySettings s = h.Settings(10, OffsetMode::Time);
    ASSERT_EQ(BuildMoveTable(*h.grid, at, s, first), BuildOutcome::Built);
    ASSERT_EQ(BuildMoveTable(*h.grid, at, s, second), BuildOutcome::Built);
    // Only the seed changes, so a difference in the control moments can come from nothing else.
    s.ControlSeed = 8;
    ASSERT_EQ(BuildMoveTable(*h.grid, at, s, other), BuildOutcome::Built);
    EXPECT_EQ(first.ControlMoments, second.ControlMoments);
    EXPECT_EQ(first.ControlChange, second.ControlChange);
    EXPECT_NE(first.ControlMoments, other.ControlMoments);
    // The control curve uses as many random moments as there are occurrences.
    EXPECT_EQ(first.ControlMoments.size(), at.size());
    for (double t : first.ControlMoments) {
        EXPECT_GE(t, h.grid->TMin);
        EXPECT_LT(t, h.grid->TMax);
    }
    // A rising history rises around random moments too.
    EXPECT_GT(first.Control(10), 0);
    EXPECT_LT(first.Control(-10), 0);
    // At offset 0 the price is compared with itself.
    EXPECT_EQ(first.Control(0), 0);
}

TEST_F(MoveTableTest, ABuildThatNeedsMoreMemoryIsRefusedAndLeavesTheTableZero)
{
    RisingHistory h(80);
    EfficiencySettings s = h.Settings(10, OffsetMode::Time);
    // One byte less than three occurrences with N = 10 need. The exact amount is tried further
    // down and must be enough, so the limit itself is allowed.
    s.AvailableBytes = MoveTableBytes(3, 10) - 1;
    MoveTable table;
    EXPECT_EQ(
        BuildMoveTable(*h.grid, std::vector<double>{h.TOfBar(20), h.TOfBar(40), h.TOfBar(60)}, s, table),
        BuildOutcome::OutOfMemory);
    for (double v : table.AvgChange)
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(table.Selectable());
    s.AvailableBytes = MoveTableBytes(3, 10);
    EXPECT_EQ(
        BuildMoveTable(*h.grid, std::vector<double>{h.TOfBar(20), h.TOfBar(40), h.TOfBar(60)}, s, table),
        BuildOutcome::Built);
}

TEST_F(MoveTableTest, ABreakStopsThePassAndLeavesNothingToSelect)
{
    RisingHistory h(80);
    int reports = 0;
    WorkMonitor monitor;
    monitor.onProgress = [&](double) { ++reports; };
    // The break is requested once two progress reports have been made, which stops the build in
    // the middle of its pass and not before it starts.
    monitor.shouldBreak = [&] { return reports == 2; };
    MoveTable table;
    // The same moment 200 times makes the pass long enough to reach the second report.
    EXPECT_EQ(BuildMoveTable(*h.grid, std::vector<double>(200, h.TOfBar(40)),
                             h.Settings(10, OffsetMode::Time), table, &monitor),
              BuildOutcome::Broken);
    EXPECT_FALSE(table.Selectable());
}

// On a history with gaps (no weekends, a missing week) and occurrences between bars, every move is
// the one the price series' own look-ups give: the Close at or before T + j P against the Close at
// or before T, or the bar j bars after the nearest one against that bar.
TEST_F(MoveTableTest, MovesAreThoseOfThePriceSeriesLookUps)
{
    Effic_Test_Value_Kind1 = 1;
    gridtest::Grid grid;
    std::vector<double> closes;
    // The sawtooth of 17 bars on a slow rise makes neighbouring closes differ, so a look-up that
    // lands one bar off gives a wrong move and is noticed.
    for (int k = 0; k < 300; ++k)
        closes.push_back(50 + k % 17 + 0.25 * k);
    grid.DailyHistory(closes);
    TTime_Set& s = grid->TimeSet;
    // Weekdays only, and a gap of a week after bar 150, over the same grid.
    double t = T0;
    // Each fifth bar is followed by a step of three days. Bar 150 is also a fifth bar, so its step
    // is 3 + 7 = 10 days.
    for (int b = 1; b <= s.Count(); ++b) {
        s.Bar(b)->Time = t;
        t += Day * ((b % 5 == 0) ? 3 : 1) + (b == 150 ? 7 * Day : 0);
    }
    // The bar times were rewritten directly, so FirstTime and LastTime have to be worked out again
    // before TMax is taken from LastTime and before the checks below use them.
    s.CalcTimeBounds();
    grid->TMax = s.LastTime;
    std::vector<double> at;
    // Steps of 9.37 days put the occurrences at changing times of day and, in places, inside the
    // gaps.
    for (int i = 0; i < 40; ++i)
        at.push_back(T0 + (20 + i * 9.37) * Day);
    for (OffsetMode mode : {OffsetMode::Time, OffsetMode::PriceBars}) {
        const int n = 12;
        EfficiencySettings settings;
        settings.N = n;
        settings.Mode = mode;
        settings.TestFrom = grid->TMin;
        settings.TestTo = grid->TMax;
        MoveTable table;
        ASSERT_EQ(BuildMoveTable(*grid, at, settings, table), BuildOutcome::Built);
        // T + j * Day can come out slightly before a bar's time through rounding, and a look-up at
        // or before that moment would then take the previous bar. The small addition prevents
        // this.
        const double slack = Day * 1e-6;
        int compared = 0;
        for (std::size_t i = 0; i < at.size(); ++i) {
            const double T = at[i];
            // Occurrences closer than N days to either end are left out by the build, so there is
            // no move to compare.
            if (T < grid->TMin + n * Day || T > grid->TMax - n * Day) continue;
            for (int j = -n; j <= n; ++j) {
                // Both stay empty when the offset leads outside the series, and the expected move
                // is then the empty value too.
                double oldPrice = EmptyValue, newPrice = EmptyValue;
                if (mode == OffsetMode::Time) {
                    const double tj = T + j * Day;
                    if (tj >= s.FirstTime && tj <= s.LastTime) {
                        oldPrice = s.ValueAtTime(3, 1, T + slack);
                        newPrice = s.ValueAtTime(3, 1, tj + slack);
                    }
                } else if (s.ValueAtTimeEx(-1, 0, j, T) != EmptyValue) {
                    // In this mode the reference is the bar nearest to T, not the last one at or
                    // before it as in the time mode.
                    oldPrice = s.ValueAtTimeEx(3, 0, 0, T);
                    newPrice = s.ValueAtTimeEx(3, 0, j, T);
                }
                const double expected = oldPrice == EmptyValue ? EmptyValue : newPrice - oldPrice;
                EXPECT_NEAR(table.OccurrenceChanges[i].GetValue(j), expected, 1e-9)
                    << i << " " << j << " mode " << static_cast<int>(mode);
                ++compared;
            }
        }
        // At most 40 occurrences times 25 offsets, 1000 comparisons, are possible. The lower bound
        // keeps the test from passing because nearly everything was skipped.
        EXPECT_GT(compared, 600);
    }
}

} // namespace

// --- the sister tests' builds ---

namespace {

// Turns bar numbers, which count from 1, into one flag per bar at index b - 1. The bars must lie
// in 1..Count.
std::vector<std::uint8_t> Flags(int Count, std::initializer_list<int> Bars)
{
    std::vector<std::uint8_t> f(static_cast<std::size_t>(Count), 0);
    for (int b : Bars)
        f[static_cast<std::size_t>(b - 1)] = 1;
    return f;
}

} // namespace

TEST_F(MoveTableTest, AContinuousEventOnEveryBarCountsTheInnerBarsOfTheIntervalAtEveryOffset)
{
    Effic_Test_Value_Kind1 = 1; // differences
    RisingHistory h(60);
    EfficiencySettings s = h.Settings(5, OffsetMode::Time);
    s.Control = false;
    // Without the arrays just the averages and counts are built, so OccurrenceChanges stays empty
    // although every bar is flagged.
    s.FlagArrays = false;
    s.TestFrom = h.TOfBar(11);
    s.TestTo = h.TOfBar(40);
    MoveTable table;
    ASSERT_EQ(BuildBarMoveTable(*h.grid, std::vector<std::uint8_t>(60, 1), s, table), BuildOutcome::Built);
    // All flagged bars are counted here, also those outside bars 11..40; the interval limits
    // ChangeCount.
    EXPECT_EQ(table.FlaggedCount, 60);
    EXPECT_TRUE(table.OccurrenceChanges.empty());
    for (int j = -5; j <= 5; ++j) {
        EXPECT_EQ(table.ChangeCount[static_cast<std::size_t>(j + 5)], 30) << j; // bars 11..40
        EXPECT_NEAR(table.Avg(j), j, 1e-9);
    }
    // Bars near the ends never count: N + 1 .. count - N.
    s.TestFrom = h.TOfBar(1);
    s.TestTo = h.TOfBar(60);
    BuildBarMoveTable(*h.grid, std::vector<std::uint8_t>(60, 1), s, table);
    // With N = 5 and 60 bars, the bars 6..55 are left, which makes 50 although the interval covers
    // the whole history.
    EXPECT_EQ(table.ChangeCount[0], 50);
}

TEST_F(MoveTableTest, SmoothedRemovesTheDriftAndLeavesAFlatOneAlone)
{
    Effic_Test_Value_Kind1 = 1;
    RisingHistory h(60);
    EfficiencySettings s = h.Settings(4, OffsetMode::Time);
    s.Control = false;
    const std::vector<double> at = {h.TOfBar(20), h.TOfBar(30)};
    MoveTable plain, smoothed;
    BuildMoveTable(*h.grid, at, s, plain);
    s.Smoothed = true;
    BuildMoveTable(*h.grid, at, s, smoothed);
    const double d = plain.Avg(4) - plain.Avg(-4);
    // Without a drift in the plain table the comparisons below would hold even if smoothing did
    // nothing.
    ASSERT_NE(d, 0);
    EXPECT_DOUBLE_EQ(smoothed.Avg(-4), plain.Avg(-4));
    // The averages run from -4 to 4, so d is 8. The first offset keeps its value and the last
    // loses 8 * 8 / 9 = 7.11: the drift is spread over nine offsets, and the last is eight steps
    // from the first.
    EXPECT_NEAR(plain.Avg(4) - smoothed.Avg(4), 2 * 4 * d / 9, 1e-12);
    // A flat history has no drift: nothing changes.
    gridtest::Grid flat;
    flat.DailyHistory(std::vector<double>(60, 100.0));
    MoveTable f1, f2;
    s.Smoothed = false;
    // The moments taken from the rising history fit this grid as well, since both have daily bars
    // from T0.
    BuildMoveTable(*flat, at, s, f1);
    s.Smoothed = true;
    BuildMoveTable(*flat, at, s, f2);
    EXPECT_EQ(f1.AvgChange, f2.AvgChange);
}

TEST_F(MoveTableTest, FormulaBarsKeepArraysOnlyWhereFlaggedAndSkipTheEdges)
{
    RisingHistory h(40);
    EfficiencySettings s = h.Settings(10, OffsetMode::PriceBars); // "Trade Days"
    s.Control = false;
    // Plain keeps the price at the offset itself, neither a difference nor a percentage.
    // Effic_Test_Value_Kind1 therefore needs no setting in this test.
    s.Value = MoveValue::Plain;
    s.FlagsInTestingInterval = false;
    MoveTable table;
    // Never true: no event, a zero profile.
    ASSERT_EQ(BuildBarMoveTable(*h.grid, Flags(40, {}), s, table), BuildOutcome::Built);
    EXPECT_EQ(table.FlaggedCount, 0);
    EXPECT_TRUE(table.OccurrenceChanges.empty());
    for (double v : table.AvgChange)
        EXPECT_EQ(v, 0);
    // True on bar 3 with N = 10: counted and given an array, but before bar N + 1.
    BuildBarMoveTable(*h.grid, Flags(40, {3}), s, table);
    EXPECT_EQ(table.FlaggedCount, 1);
    ASSERT_EQ(table.OccurrenceChanges.size(), 1u);
    // ArrayBars names the bar each array belongs to, as arrays exist for flagged bars only and
    // their index says nothing about the bar.
    EXPECT_EQ(table.ArrayBars, std::vector<int>{3});
    EXPECT_EQ(table.OccurrenceChanges[0].GetValue(0), EmptyValue);
    EXPECT_EQ(table.UsedCount, 0);
    // "Trade Days" at k = 5 on the fourth bar from the end: no value there.
    s.N = 5;
    BuildBarMoveTable(*h.grid, Flags(40, {20, 36}), s, table);
    ASSERT_EQ(table.OccurrenceChanges.size(), 2u);
    // Five bars after bar 20 is bar 25 with the close 125, and five before is bar 15 with 115.
    EXPECT_DOUBLE_EQ(table.OccurrenceChanges[0].GetValue(5), 125);
    EXPECT_EQ(table.OccurrenceChanges[0].GetValue(-5), 115);
    EXPECT_EQ(table.UsedCount, 1); // bar 36 > count - N
    // Bar 36 + 5 would be bar 41 of 40.
    EXPECT_EQ(table.OccurrenceChanges[1].GetValue(5), EmptyValue);
    // 'Proportional': the ratio to the event's price.
    s.Value = MoveValue::Proportional;
    BuildBarMoveTable(*h.grid, Flags(40, {20}), s, table);
    EXPECT_DOUBLE_EQ(table.Avg(5), 125.0 / 120);
}

TEST_F(MoveTableTest, AProportionalValueOverAZeroPriceIsNoValue)
{
    gridtest::Grid g;
    std::vector<double> closes(30, 100.0);
    closes[14] = 0; // bar 15
    g.DailyHistory(closes);
    EfficiencySettings s;
    s.N = 2;
    s.Mode = OffsetMode::PriceBars;
    s.Control = false;
    s.Value = MoveValue::Proportional;
    s.FlagsInTestingInterval = false;
    MoveTable table;
    BuildBarMoveTable(*g, Flags(30, {15}), s, table);
    // The zero price is the divisor at each offset, so even the neighbours with a close of 100
    // give no ratio.
    for (int j = -2; j <= 2; ++j)
        EXPECT_EQ(table.OccurrenceChanges[0].GetValue(j), EmptyValue) << j;
    // Index 2 is offset 0 with N = 2; the bar is flagged but adds nothing to the count.
    EXPECT_EQ(table.ChangeCount[2], 0);
}

TEST_F(MoveTableTest, AFormulaTrueOnMostBarsAtTheLargestIntervalIsRefusedForMemory)
{
    RisingHistory h(800);
    EfficiencySettings s = h.Settings(370, OffsetMode::PriceBars);
    s.Control = false;
    s.Value = MoveValue::Plain;
    // The limit is just short of what 700 flagged bars need, and here all 800 are flagged.
    s.AvailableBytes = MoveTableBytes(700, 370) - 1;
    MoveTable table;
    EXPECT_EQ(BuildBarMoveTable(*h.grid, std::vector<std::uint8_t>(800, 1), s, table),
              BuildOutcome::OutOfMemory);
    // A refusal leaves no partly filled arrays behind: the list is empty, the averages are zero
    // and Complete stays false.
    EXPECT_TRUE(table.OccurrenceChanges.empty());
    for (double v : table.AvgChange)
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(table.Complete);
}
