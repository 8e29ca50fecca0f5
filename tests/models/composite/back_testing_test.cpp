// Back-testing the Box: which LBCs are tried, what each horizon measures, and the table's cells.
#include "core/base/empty_value.hpp"
#include "core/text/number_text.hpp"
#include "core/time/date_texts.hpp"
#include "models/composite/optimization/back_testing.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::composite;

// The hooks stand in for the chart and the Box, recording each move and measured length. This lets
// the loop's order and stopping point be checked without any real composite.
TEST(BackTesting, ShiftsWhileTheShortestHorizonFollowsTheLBC)
{
    BackTestTable table;
    table.Horizons = {100, 300, 1000};
    const int L = 500, priceBars = L + 230;
    std::vector<int> moved, measured;
    int lbc = 0;
    BackTestHooks hooks;
    hooks.MoveLBC = [&](int Bar) {
        moved.push_back(Bar);
        lbc = Bar;
    };
    hooks.LBCIndex = [&] { return lbc + 1; }; // the grid bar of the LBC
    hooks.LBCMoment = [&] { return lbc * 0.01; };
    hooks.Measure = [&](int First, int Last, double& R, double& CD) {
        measured.push_back(Last - First);
        R = 0.5;
        CD = First % 2 ? 1 : -1;
    };
    std::vector<int> progress;
    hooks.Progress = [&](int Done, int Steps) { progress.push_back(Done * 100 + Steps); };
    // The text divides the bars alone, 230 / 50 = 4, and does not take the horizons into account,
    // so the run below may make fewer moves.
    EXPECT_EQ(BarsAvailableText(priceBars - L, 50), "230 bars availale; 4 shifts");
    // The shortest horizon must end within the 730 price bars: 600 + 100 fits, 650 + 100 does not,
    // so three LBCs are tried. Longer horizons are limited by the 900 grid bars: 300 fits from 501
    // and 551 (851), but not from 601 (901).
    RunBackTest(table, L, priceBars, 50, /*BarCount=*/L + 400, hooks);
    EXPECT_EQ(moved, (std::vector<int>{L, L + 50, L + 100}));
    // 1000 never fits; 300 fits only from the first LBC (501 + 300 <= 900).
    EXPECT_EQ(measured, (std::vector<int>{100, 300, 100, 300, 100}));
    // Each horizon owns two neighbouring rows, R and then CD, with one column per LBC. Row 2 is R
    // of horizon 300 and row 4 is R of horizon 1000; what was not measured stays empty.
    ASSERT_EQ(table.Results.size(), 6u);
    EXPECT_EQ(table.Results[2][2], EmptyValue);
    EXPECT_EQ(table.Results[4][0], EmptyValue);
    EXPECT_EQ(table.Moments, (std::vector<double>{5.0, 5.5, 6.0}));
    // Each entry packs Done * 100 + Steps. The total is 5, the four shifts plus the starting
    // position, and the run stops at 3 when the horizon no longer fits.
    EXPECT_EQ(progress, (std::vector<int>{105, 205, 305}));
}

TEST(BackTesting, NoHorizonMakesNoShiftAndOnlyIntegerLinesAreHorizons)
{
    EXPECT_EQ(ParseHorizons({"100", "abc", ""}), std::vector<int>{100});
    BackTestTable table;
    table.Horizons = ParseHorizons({"abc"});
    BackTestHooks hooks;
    int moves = 0;
    // Only this hook is set, because without a horizon the run must end before it needs any other.
    hooks.MoveLBC = [&](int) { ++moves; };
    RunBackTest(table, 10, 5000, 50, 5000, hooks);
    EXPECT_EQ(moves, 0);
    const auto cells = BackTestCells(
        table, [](double) { return std::string("t"); }, 1);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0], (std::vector<std::string>{"LBC/Interval", "Average", "+/- stat."}));
}

TEST(BackTesting, TheTableShowsValuesMeansAndSigns)
{
    BackTestTable table;
    table.Horizons = {100};
    table.Moments = {1, 2, 3, 4};
    table.Results = {{0.5, EmptyValue, -0.25, 0}, {1, -1, 1, EmptyValue}};
    const auto cells = BackTestCells(
        table, [](double T) { return "m" + std::to_string(static_cast<int>(T)); }, 1);
    ASSERT_EQ(cells.size(), 3u);
    // Three fixed columns come before the four moments.
    ASSERT_EQ(cells[0].size(), 7u);
    EXPECT_EQ(cells[0][3], "m1");
    EXPECT_EQ(cells[1][0], DurationToText(0, 100));
    EXPECT_EQ(cells[2][0], cells[1][0]);
    EXPECT_EQ(cells[1][3], FloatToCompactText(false, 0.5));
    EXPECT_EQ(cells[1][4], "***");
    // Empty results are left out of the mean: (1 - 1 + 1) / 3. The percentage is likewise the
    // positive share of the signed values, 2 of 3.
    EXPECT_EQ(cells[2][1], "CD=" + FloatToCompactText(false, 1.0 / 3));
    EXPECT_EQ(cells[2][2], "+2/-1 (66.67%)");
    // The zero counts in neither sign.
    EXPECT_EQ(cells[1][2], "+1/-1 (50.00%)");
    // With no signed value there is nothing to divide by, so the percentage is omitted.
    EXPECT_EQ(SignCell({EmptyValue}), "+0/-0");
    EXPECT_EQ(MeanCell({EmptyValue}, true), "**");
}

} // namespace
