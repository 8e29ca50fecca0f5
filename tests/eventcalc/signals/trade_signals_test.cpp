// Trade marks over the grid: their cleaning and the simulated trading on them.
#include "eventcalc/signals/trade_signals.hpp"
#include "eventcalc/support/grid_fixture.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using gridtest::Day;
using gridtest::E;
using gridtest::Grid;
using gridtest::T0;

// Marks over bars Lo..Hi.
qv::TDArray Marks(int Lo, const std::vector<double>& values)
{
    qv::TDArray a(Lo, Lo + static_cast<int>(values.size()) - 1);
    for (std::size_t i = 0; i < values.size(); ++i)
        a.SetValue(Lo + static_cast<int>(i), values[i]);
    return a;
}

std::vector<double> Values(const qv::TDArray& a)
{
    std::vector<double> v;
    for (int i = a.Lo; i <= a.Hi; ++i)
        v.push_back(a.GetValue(i));
    return v;
}

struct Result
{
    double TotalReturn = 0, PriceRatio = 0, AnnualReturn = 0, ShareRatio = 0, HoldDays = 0;
    std::int32_t Trades = 0, Gains = 0, Losses = 0;
    std::vector<std::string> Lines;
};

Result Simulate(const qv::TFindDynamic& f, const qv::TDArray& marks)
{
    Result r;
    qv::SimulateSignalTrading(f, marks, r.TotalReturn, r.PriceRatio, r.AnnualReturn, r.ShareRatio, r.Trades,
                              r.HoldDays, &r.Lines, r.Gains, r.Losses);
    return r;
}

TEST(TradeSignalsTest, BarPricesAreTheClosesNearestToTheGridMoments)
{
    Grid g;
    g.DailyHistory({10, 11, E, 13}, 6);
    EXPECT_EQ(qv::SignalBarPrice(*g, 1), 10);
    EXPECT_EQ(qv::SignalBarPrice(*g, 2), 11);
    EXPECT_EQ(qv::SignalBarPrice(*g, 3), E);
    EXPECT_EQ(qv::SignalBarPrice(*g, 6), 13); // the forecast takes the last bar's Close
    Grid empty(3);
    EXPECT_EQ(qv::SignalBarPrice(*empty, 2), E);
}

TEST(TradeSignalsTest, CleaningOpensWithAPricedBuyAndAlternates)
{
    struct Case
    {
        std::vector<double> Closes;
        int Bars;
        std::vector<double> Marks; // bars 1..
        double Threshold;
        std::vector<double> Kept;
    };
    const Case cases[] = {
        // The leading sell goes; the buy opens; the sell moves 20 %: kept at 10 %, not at 30 %.
        {{10, 10, 12}, 3, {1, -1, 1}, 10, {0, -1, 1}},
        {{10, 10, 12}, 3, {1, -1, 1}, 30, {0, -1, 0}},
        // A second buy before a sell is cleared; so is a sell that does not move.
        {{10, 10, 10, 20, 30}, 5, {-1, -1, 1, 1, -1}, 5, {-1, 0, 0, 1, -1}},
        // A buy without a price does not open and is cleared; the next one does.
        {{10, E, 12, 15}, 4, {0, -1, -1, 1}, 0, {0, 0, -1, 1}},
        // Threshold 0 keeps every alternating mark, also one without a price.
        {{10, E, 10, 10}, 4, {-1, 1, -1, 1}, 0, {-1, 1, -1, 1}},
        // After the history's end every alternating mark stays, whatever the threshold.
        {{10, 10}, 5, {-1, 0, 1, -1, 1}, 50, {-1, 0, 1, -1, 1}},
        // No opening buy: only the buys without a price are cleared.
        {{10, E, 12}, 3, {1, -1, 1}, 10, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        Grid g;
        g.DailyHistory(c.Closes, c.Bars);
        qv::TDArray marks = Marks(1, c.Marks);
        qv::ClipSignals(*g, marks, c.Threshold);
        EXPECT_EQ(Values(marks), c.Kept) << c.Threshold;
    }
}

TEST(TradeSignalsTest, CleaningWithALastKeptPriceOfZero)
{
    Grid g;
    g.DailyHistory({0, 5, 6});
    qv::TDArray marks = Marks(1, {-1, 1, -1});
    qv::ClipSignals(*g, marks, 10); // the move from 0 counts as none
    EXPECT_EQ(Values(marks), (std::vector<double>{-1, 0, 0}));
}

TEST(TradeSignalsTest, ABuyAtTenAndASellAtTwelve)
{
    Grid g;
    g.DailyHistory({10, 11, 12, 12});
    const Result r = Simulate(*g, Marks(0, {0, -1, 0, 1, 0}));
    EXPECT_DOUBLE_EQ(r.TotalReturn, 120);
    EXPECT_DOUBLE_EQ(r.ShareRatio, 100);
    EXPECT_EQ(r.Gains, 1);
    EXPECT_EQ(r.Losses, 0);
    EXPECT_EQ(r.Trades, 2);
    EXPECT_EQ(r.HoldDays, 0);
    EXPECT_DOUBLE_EQ(r.PriceRatio, 120);
    // Two days from buy to sell: 1.2 a year at 365.25 / 2.
    EXPECT_NEAR(r.AnnualReturn, 100 * std::exp(std::log(1.2) * 365.25 / 2), 1e-6 * r.AnnualReturn);
    ASSERT_EQ(r.Lines.size(), 2u);
    // The date and time in the history's zone (the program's date order, month first), two blanks,
    // the price and "$".
    EXPECT_EQ(r.Lines[0], "Buy 01.03.2000  00:00  10.00$");
    EXPECT_EQ(r.Lines[1], "Sell 01.05.2000  00:00  12.00$");
}

TEST(TradeSignalsTest, AnnualReturnOverAYear)
{
    std::vector<double> closes(366, 10.0);
    closes.back() = 12;
    Grid g;
    g.DailyHistory(closes);
    std::vector<double> m(closes.size() + 2, 0.0);
    m[1] = -1;
    m[366] = 1;
    const Result r = Simulate(*g, Marks(0, m));
    EXPECT_NEAR(r.AnnualReturn, 120.0150, 5e-5);
    EXPECT_NEAR(r.AnnualReturn, 100 * std::exp(std::log(1.2) * 365.25 / 365), 1e-9);
}

TEST(TradeSignalsTest, OpeningsAndSkippedMarks)
{
    struct Case
    {
        std::vector<double> Closes;
        std::vector<double> Marks; // bars 0..
        double TotalReturn;
        std::int32_t Trades, Gains, Losses;
        double HoldDays;
    };
    const Case cases[] = {
        // One opening mark: a trade, no return.
        {{10, 11}, {0, -1, 0, 0}, 0, 1, 0, 0, 0},
        // A buy at price 0 after the opening sell is skipped.
        {{10, 0, 8}, {0, 1, -1, 0, 0}, 0, 1, 0, 0, 0},
        // Sell 10, buy 8 (a gain), sell 6 (a loss): 1 share, then 10 / 8 shares sold at 6.
        {{10, 8, 6}, {0, 1, -1, 1, 0}, 75, 3, 1, 1, 1.0 / 3},
        // Two buys in a row (no cleaning): the second buys again with the same cash (50 shares at 20,
        // a loss), the sell at 40 makes 2000 of the 1000.
        {{10, 20, 40, 40}, {0, -1, -1, 0, 1, 0}, 200, 3, 1, 1, 2.0 / 3},
        // Bars 1, 3, 7: the days between the later trades (4) over the three trades.
        {{10, 10, 12, 12, 12, 12, 9}, {0, -1, 0, 1, 0, 0, 0, -1, 0}, 120, 3, 2, 0, 4.0 / 3},
    };
    for (const Case& c : cases) {
        Grid g;
        g.DailyHistory(c.Closes);
        const Result r = Simulate(*g, Marks(0, c.Marks));
        EXPECT_NEAR(r.TotalReturn, c.TotalReturn, 1e-9) << c.Closes.size();
        EXPECT_EQ(r.Trades, c.Trades);
        EXPECT_EQ(r.Gains, c.Gains);
        EXPECT_EQ(r.Losses, c.Losses);
        EXPECT_NEAR(r.HoldDays, c.HoldDays, 1e-12);
        EXPECT_EQ(r.Lines.size(), static_cast<std::size_t>(c.Trades));
    }
}

TEST(TradeSignalsTest, BuyAndHoldRatio)
{
    Grid g;
    g.DailyHistory({10, 20, 25, 40, 50});
    // The first priced buy and the last priced sell strictly inside the array.
    EXPECT_DOUBLE_EQ(Simulate(*g, Marks(1, {-1, -1, 1, 1, 0})).PriceRatio, 200); // 20 -> 40
    // Without a sell inside, the simulation's last price stands in.
    EXPECT_DOUBLE_EQ(Simulate(*g, Marks(1, {0, -1, 0, 0, 1})).PriceRatio, 250); // 20 -> 50
    // No marks at all: 1.0.
    EXPECT_DOUBLE_EQ(Simulate(*g, Marks(1, {0, 0, 0, 0, 0})).PriceRatio, 100);
}

} // namespace
