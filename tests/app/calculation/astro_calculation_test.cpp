/*
 * Checks CalculateAstroSeries and FillGridPrices on small grids: a pass without astronomy, a
 * history without bars, and a pass with astronomy followed by one that its monitor breaks off. E
 * marks an empty price.
 */
#include "app/calculation/astro_calculation.hpp"
#include "core/chart/chart_record.hpp"
#include "core/notify/work_monitor.hpp"
#include "eventcalc/support/grid_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::E;
using gridtest::Grid;
using gridtest::T0;

// Closes 10, 20, 30 on three days; a grid of 9 half-day steps from the day before the history to the
// day after it.
void HalfDayGrid(Grid& g)
{
    g.DailyHistory({10, 20, 30});
    g->TMin = T0 - Day;
    g->TMax = T0 + 3 * Day;
    // Four days over 9 points make 8 gaps of half a day, so the closes fall on grid bars 3, 5 and
    // 7.
    g->Allocate(9, 0);
}

std::vector<double> GridPrices(const TFindDynamic& s)
{
    std::vector<double> p;
    // Grid bars count from 1, so element k of the result is bar k + 1.
    for (int b = 1; b <= s.TableBars(); ++b)
        p.push_back(s.Bar(b).GridPrice);
    return p;
}

TEST(AstroCalculation, WithoutAstronomyTheSeriesIsComputedAndTheGridPricesFilled)
{
    Grid g;
    HalfDayGrid(g);
    // Set beforehand, so that the check below shows the pass resetting it.
    g->FormulaComputed = true;
    AstroCalculationSettings settings;
    settings.UseAstro = false;
    TChartRecord work;
    ASSERT_TRUE(CalculateAstroSeries(*g, settings, work));
    EXPECT_TRUE(g->TableComputed);
    EXPECT_FALSE(g->FormulaComputed);
    EXPECT_EQ(g->TimeSet.Calculating, 1); // until the window has repainted
    // Between two closes the price is interpolated: bar 4 lies midway, (10 + 20) / 2 = 15. Bars
    // before the first close and after the last stay empty.
    const std::vector<double> want = {E, E, 10, 15, 20, 25, 30, E, E};
    const std::vector<double> got = GridPrices(*g);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(got[k], want[k], 1e-9) << "grid bar " << k + 1;
}

TEST(AstroCalculation, AHistoryWithoutBarsLeavesEveryGridPriceEmpty)
{
    Grid g(5);
    g->TMin = T0;
    g->TMax = T0 + 4 * Day;
    g->Bar(3).GridPrice = 7; // what an earlier history left
    FillGridPrices(*g);
    EXPECT_EQ(GridPrices(*g), std::vector<double>(5, E));
}

TEST(AstroCalculation, TheBarTableIsComputedWithAstronomyAndABreakLeavesItNotComputed)
{
    Grid g;
    HalfDayGrid(g);
    AstroCalculationSettings settings;
    settings.UseAsteroids = true;
    TChartRecord work;
    ASSERT_TRUE(CalculateAstroSeries(*g, settings, work));
    EXPECT_TRUE(g->TableComputed);
    EXPECT_EQ(g->BodyFlags[10], 1); // the asteroids kept by the object options
    EXPECT_NE(g->Bar(5).T, 0.0);

    // A marker outside the closes' range: had the broken pass filled the prices, bar 5 would read
    // 20 again.
    g->Bar(5).GridPrice = 99;
    WorkMonitor breakAtOnce;
    breakAtOnce.shouldBreak = [] { return true; };
    // Changed between the passes, so the flag falling to 0 shows that the object options are
    // applied before the break takes effect.
    settings.UseAsteroids = false;
    EXPECT_FALSE(CalculateAstroSeries(*g, settings, work, &breakAtOnce));
    EXPECT_FALSE(g->TableComputed);
    EXPECT_EQ(g->TimeSet.Calculating, 0);
    EXPECT_EQ(g->BodyFlags[10], 0);
    EXPECT_EQ(g->Bar(5).GridPrice, 99); // the rest of the pass did not run
}

} // namespace
