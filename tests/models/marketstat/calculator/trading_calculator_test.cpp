#include "models/marketstat/calculator/trading_calculator.hpp"
#include "prices/series/series_fixture.hpp"

#include <gtest/gtest.h>
#include <vector>

using namespace qv;

namespace {

std::unique_ptr<TTime_Set> History(const std::vector<double>& Closes, const std::vector<double>& Opens = {})
{
    auto s = seriestest::Series(1);
    for (std::size_t k = 0; k < Closes.size(); ++k) {
        const double o = k < Opens.size() ? Opens[k] : Closes[k];
        seriestest::AddBar(*s, seriestest::At(2020, 1, 1) + static_cast<double>(k) * seriestest::Day, o,
                           Closes[k], Closes[k], Closes[k]);
    }
    return s;
}

TEconomic_Info Terms(int Reinvest)
{
    TEconomic_Info e;
    InitEconomicInfo(e);
    e.Capital = 1000;
    e.Reinvest = Reinvest;
    return e;
}

const std::vector<double> Rising = {100, 102, 101, 105, 104, 108, 107, 111, 110, 115};

} // namespace

TEST(TradingCalculator, ASureForecastCompoundsEveryTrade)
{
    auto h = History(Rising);
    TTradingCalculation r;
    CalculateTrading(*h, Terms(100), 100, 2, r, 7u);
    EXPECT_EQ(r.Trades, 4);
    ASSERT_EQ(r.Capitals.Count(), 100);
    ASSERT_EQ(r.Profits.Count(), 100);
    for (int k = 0; k < 100; ++k)
        EXPECT_NEAR(r.Capitals.GetItem(k), 1100, 1e-9);
    ASSERT_EQ(r.Lines.size(), 4u);
    EXPECT_EQ(r.Lines[0], "Initial capital=$1000.00");
    EXPECT_EQ(r.Lines[1], "Capital=$1100.00=110.00% (Var=0.00000%)");
    EXPECT_EQ(r.Lines[2], "Profit=$100.00=10.00% (Var=0.00000%)");
    // Nine days span 9 / 365.24 years: 4 trades in them are 162 a year.
    EXPECT_EQ(r.Lines[3], "Total trades=4  (162 trades per year)");
}

TEST(TradingCalculator, AlwaysWrongLosesOnEveryTrade)
{
    auto h = History(Rising);
    TTradingCalculation r;
    CalculateTrading(*h, Terms(0), 0, 2, r, 7u);
    EXPECT_EQ(r.Trades, 4);
    // Each trade is short on a rise: -(1000 x move / entry).
    const double expected = -1000.0 * (1.0 / 100 + 3.0 / 101 + 3.0 / 104 + 3.0 / 107);
    for (int k = 0; k < 100; ++k) {
        EXPECT_NEAR(r.Profits.GetItem(k), expected, 1e-9);
        EXPECT_NEAR(r.Capitals.GetItem(k), 1000, 1e-9);
    }
}

TEST(TradingCalculator, HorizonOneTradesOpenToCloseAndFlatTradesDoNotCount)
{
    // Bars 1..3 trade (i + 1 < 5); bar 2 opens at its close and is skipped.
    auto h = History({110, 100, 90, 95, 99}, {100, 100, 100, 100, 100});
    TTradingCalculation r;
    CalculateTrading(*h, Terms(0), 100, 1, r, 1u);
    EXPECT_EQ(r.Trades, 2);
    EXPECT_NEAR(r.Profits.GetItem(0), 100 + 100, 1e-9);
}

TEST(TradingCalculator, ShortHistoriesTradeNothingAndRunsDifferBySeed)
{
    for (const int bars : {0, 1, 2, 3}) {
        SCOPED_TRACE(bars);
        auto h = History(std::vector<double>(Rising.begin(), Rising.begin() + bars));
        TTradingCalculation r;
        CalculateTrading(*h, Terms(100), 60, 2, r, 3u);
        EXPECT_EQ(r.Trades, 0);
        EXPECT_EQ(r.Capitals.GetItem(99), 1000);
        EXPECT_EQ(r.Profits.GetItem(99), 0);
        EXPECT_EQ(r.Lines[2], "Profit=$0.00000=0.00000% (Var=0.00000%)");
    }

    auto h = History(Rising);
    TTradingCalculation a, b, c;
    CalculateTrading(*h, Terms(0), 50, 1, a, 11u);
    CalculateTrading(*h, Terms(0), 50, 2, b, 11u);
    CalculateTrading(*h, Terms(0), 50, 2, c, 11u);
    EXPECT_EQ(b.Lines, c.Lines);
    double lo = 0, hi = 0;
    b.Profits.MinMax(lo, hi);
    EXPECT_LT(lo, hi); // chance decides the side
}
