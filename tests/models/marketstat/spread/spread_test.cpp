#include "models/marketstat/spread/spread.hpp"
#include "prices/series/series_fixture.hpp"

#include <algorithm>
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

TEST(Spread, NoSpreadOutsideTheSecondHistorysSpan)
{
    const double t0 = At(2024, 1, 1, 9.5);
    auto a = Closes(t0, {10, 11, 12, 13, 14, 15});
    struct Case
    {
        const char* What;
        double FirstHour; // of the second history's bars, on days 2 and 3
        std::vector<int> Spread;
    };
    // Bars at the loaded bars' time, and at midnight: the loaded bar of day 3 at 9:30 lies inside the
    // second history's last bar, that of day 4 after it.
    for (const Case& c : {Case{"same times", 9.5, {3, 4}}, Case{"midnight", 0, {3, 4}}}) {
        auto b = Closes(At(2024, 1, 3, c.FirstHour), {5, 7});
        const TSpreadCurve s = CalcSpread(*a, *b, 15);
        ASSERT_EQ(s.SpreadValues.size(), 7u) << c.What;
        for (int i = 1; i <= 6; ++i) {
            const bool inside = std::find(c.Spread.begin(), c.Spread.end(), i) != c.Spread.end();
            EXPECT_EQ(!IsEmptyValue(s.SpreadValues[static_cast<std::size_t>(i)]), inside)
                << c.What << " bar " << i;
            EXPECT_EQ(!IsEmptyValue(s.ClosePairs[static_cast<std::size_t>(i)].Y), inside)
                << c.What << " bar " << i;
        }
        // The averages begin at the first bar with both closes.
        EXPECT_DOUBLE_EQ(s.SpreadValues[3], 0.0) << c.What;
        EXPECT_DOUBLE_EQ(s.ClosePairs[4].Y, 7) << c.What;
        // The curve stands over the second history's days alone.
        const TSpreadRuns r = SpreadVisibleRuns(s.SpreadValues, *a, false, t0, t0 + 6 * Day);
        ASSERT_EQ(r.Runs.size(), 1u) << c.What;
        EXPECT_DOUBLE_EQ(r.Runs[0].front().H, a->Bar(3)->Time) << c.What;
        EXPECT_DOUBLE_EQ(r.Runs[0].back().H, a->Bar(4)->Time) << c.What;
    }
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
