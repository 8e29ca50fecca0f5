#include "models/marketstat/spread/spread.hpp"
#include "prices/series/series_fixture.hpp"

#include <gtest/gtest.h>

using namespace qv;
using seriestest::At;
using seriestest::Day;
using seriestest::E;

namespace {

std::unique_ptr<TTime_Set> Closes(double First, const std::vector<double>& C)
{
    auto s = seriestest::Series(Day);
    for (std::size_t k = 0; k < C.size(); ++k)
        seriestest::AddClose(*s, First + static_cast<double>(k) * Day, C[k]);
    s->CalcTimeBounds();
    return s;
}

} // namespace

TEST(Spread, AveragesBeginAtTheFirstCommonBarAndRunWithAlpha)
{
    EXPECT_DOUBLE_EQ(SpreadAlpha(2), 2.0 / 3.0);
    const double t0 = At(2024, 1, 1);
    auto a = Closes(t0, {10, 12, 11, 13});
    auto b = Closes(t0, {20, 20, 22, 21});
    const TSpreadCurve c = CalcSpread(*a, *b, 2);
    ASSERT_EQ(c.SpreadValues.size(), 5u);
    ASSERT_EQ(c.ClosePairs.size(), 5u);
    EXPECT_EQ(c.SpreadValues[0], E);
    EXPECT_DOUBLE_EQ(c.SpreadValues[1], 0.0);
    // By hand: E1, E2 with alpha 2/3.
    double e1 = 10, e2 = 20;
    const double al = 2.0 / 3.0;
    const double c1[] = {12, 11, 13}, c2[] = {20, 22, 21};
    for (int k = 0; k < 3; ++k) {
        e1 = (1 - al) * e1 + al * c1[k];
        e2 = (1 - al) * e2 + al * c2[k];
        EXPECT_NEAR(c.SpreadValues[static_cast<std::size_t>(k + 2)], c1[k] / e1 - c2[k] / e2, 1e-12) << k;
    }
    EXPECT_EQ(c.ClosePairs[3].Tag, 3);
    EXPECT_DOUBLE_EQ(c.ClosePairs[3].X, 11);
    EXPECT_DOUBLE_EQ(c.ClosePairs[3].Y, 22);
}

TEST(Spread, LoadedBarsOutsideTheSecondHistoryTakeItsFirstOrLastClose)
{
    const double t0 = At(2024, 1, 1);
    auto a = Closes(t0, {10, 10, 10, 10, 10, 10});
    // The second history covers days 2..3 only.
    auto b = Closes(t0 + 2 * Day, {5, 7});
    const TSpreadCurve c = CalcSpread(*a, *b, 15);
    ASSERT_EQ(c.ClosePairs.size(), 7u);
    EXPECT_DOUBLE_EQ(c.ClosePairs[1].Y, 5); // before it begins: its first close
    EXPECT_DOUBLE_EQ(c.ClosePairs[3].Y, 5);
    EXPECT_DOUBLE_EQ(c.ClosePairs[4].Y, 7);
    EXPECT_DOUBLE_EQ(c.ClosePairs[6].Y, 7); // after it ends: its last close
}

TEST(Spread, EmptyClosesLeaveGapsAndAnEmptySecondHistoryGivesNothing)
{
    const double t0 = At(2024, 1, 1);
    auto a = Closes(t0, {10, E, 12, 13});
    auto b = Closes(t0, {20, 20, 20, 20});
    const TSpreadCurve c = CalcSpread(*a, *b, 3);
    EXPECT_EQ(c.SpreadValues[2], E);
    EXPECT_EQ(c.ClosePairs[2].X, E);
    // The average skipped the gap: bar 3 continues from bar 1's averages.
    const double al = 0.5, e1 = 0.5 * 10 + al * 12;
    EXPECT_NEAR(c.SpreadValues[3], 12 / e1 - 1.0, 1e-12);
    auto none = seriestest::Series(Day);
    const TSpreadCurve empty = CalcSpread(*a, *none, 3);
    EXPECT_EQ(empty.SpreadValues.size(), 1u);
    EXPECT_EQ(empty.ClosePairs.size(), 5u);
    EXPECT_TRUE(SpreadVisibleRuns(empty.SpreadValues, *a, false, t0, t0 + 10 * Day).Runs.empty());
}

TEST(Spread, VisibleRunsBreakAtGapsAndTheViewsEdgesAndKeepTheLastBar)
{
    const double t0 = At(2024, 1, 1);
    auto a = Closes(t0, {10, 11, E, 12, 13, 14});
    auto b = Closes(t0, {20, 21, 22, 23, 24, 25});
    const TSpreadCurve c = CalcSpread(*a, *b, 4);
    // Time axis, every bar in view: two runs, bars 1-2 and 4-6; the last bar is in.
    TSpreadRuns r = SpreadVisibleRuns(c.SpreadValues, *a, false, t0, t0 + 5 * Day);
    ASSERT_EQ(r.Runs.size(), 2u);
    EXPECT_EQ(r.Runs[0].size(), 2u);
    ASSERT_EQ(r.Runs[1].size(), 3u);
    EXPECT_DOUBLE_EQ(r.Runs[1].back().H, a->Bar(6)->Time);
    // Bar axis over bars 2..5: bar 2 alone, then 4-5.
    r = SpreadVisibleRuns(c.SpreadValues, *a, true, 2, 5);
    ASSERT_EQ(r.Runs.size(), 2u);
    EXPECT_EQ(r.Runs[0].size(), 1u);
    EXPECT_DOUBLE_EQ(r.Runs[1].front().H, 4);
    EXPECT_DOUBLE_EQ(r.Runs[1].back().H, 5);
    EXPECT_LE(r.Min, r.Max);
}
