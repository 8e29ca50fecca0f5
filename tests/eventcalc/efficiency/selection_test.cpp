// A selection on the efficiency curve: the hit test, the trade lines, the trades of a range and the
// one-bar moves of one offset in both offset modes, and the statistics with their verdict.
#include "core/random/random.hpp"
#include "core/settings/trader_settings.hpp"
#include "eventcalc/efficiency/selection.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "support/setting_guard.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace qv;
using gridtest::Day;
using gridtest::T0;

// Daily bars 1..Count with the Close 100 + b at bar b and a Low far below it, so that a trade
// priced at the Low shows.
struct Rising
{
    explicit Rising(int Count)
    {
        std::vector<double> closes;
        for (int b = 1; b <= Count; ++b)
            closes.push_back(100 + b);
        grid.DailyHistory(closes);
        for (int b = 1; b <= Count; ++b)
            grid->TimeSet.Bar(b)->Values[2] = 1;
    }
    double TOfBar(int b) const { return T0 + (b - 1) * Day; }
    void SetClose(int b, double C) { grid->TimeSet.Bar(b)->Values[3] = C; }
    SelectionScope Scope(OffsetMode Mode)
    {
        SelectionScope scope{Mode, grid->TimeSet.Bar(1)->Time, grid->TimeSet.LastTime};
        scope.Rules = CurrentInvolvedPriceRules();
        return scope;
    }
    gridtest::Grid grid;
};

constexpr const char* Template = "%8.4f$->%8.4f$=%8.4f$";

class Selection : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::int32_t> begin{InvolvedPrices().TBeg};
    testsupport::SettingGuard<std::int32_t> end{InvolvedPrices().TEnd};
    void SetUp() override
    {
        InvolvedPrices().TBeg = -1; // the bars at or before both moments
        InvolvedPrices().TEnd = -1;
    }
};

TEST_F(Selection, HitTestTakesTheFirstPointWithinFivePixelsBothWays)
{
    // Offsets -2..2.
    const std::vector<OffsetPixel> px = {{10, 50}, {20, 50}, {30, 40}, {34, 44}, {60, 10}};
    EXPECT_EQ(HitTestOffset(px, 2, 15, 55), -2); // 5 both ways: the first of two in reach
    EXPECT_EQ(HitTestOffset(px, 2, 16, 50), -1);
    EXPECT_EQ(HitTestOffset(px, 2, 32, 42), 0); // offsets 0 and 1 in reach: 0 first
    EXPECT_EQ(HitTestOffset(px, 2, 39, 44), 1);
    EXPECT_EQ(HitTestOffset(px, 2, 66, 10), NoOffset); // 6 pixels off
    EXPECT_EQ(HitTestOffset(px, 2, 60, 4), NoOffset);
    EXPECT_EQ(HitTestOffset({}, 2, 10, 50), NoOffset);

    EXPECT_EQ(OffsetHintText(0), "Culmination");
    EXPECT_EQ(OffsetHintText(3), "3 after culminataion");
    EXPECT_EQ(OffsetHintText(-2), "2 before culminataion");
}

TEST_F(Selection, TradeLinePadsEachNumberToTheTemplatesWidth)
{
    EXPECT_EQ(TradeLineText(Template, 1.2345, 1.25), "  1.2345$->  1.2500$=  0.0155$");
    EXPECT_EQ(TradeLineText("%12.2f$->%12.2f$=%12.2f$", 1500, 1450.5),
              "     1500.00$->     1450.50$=      -49.50$");
    EXPECT_EQ(TradeLineText("%8.2f$->%8.2f$=%8.2f$", 100.0, 104.5), "  100.00$->  104.50$=    4.50$");
}

TEST_F(Selection, RangeTradesBuyAtFromAndSellAtToAtTheClose)
{
    Rising h(60);
    const std::vector<double> at = {h.TOfBar(20), gridtest::E, h.TOfBar(40), h.TOfBar(58)};
    for (OffsetMode mode : {OffsetMode::Time, OffsetMode::PriceBars}) {
        const TradeListing r = SelectionTrades(*h.grid, at, -3, 5, h.Scope(mode), Template);
        ASSERT_EQ(r.Trades.size(), 2u) << static_cast<int>(mode); // the empty one and bar 58 + 5 give none
        ASSERT_EQ(r.Lines.size(), 2u);
        EXPECT_EQ(r.Trades[0].EntryPrice, 117);
        EXPECT_EQ(r.Trades[0].ExitPrice, 125);
        EXPECT_NEAR(r.Trades[0].EntryMoment, h.TOfBar(17), 1e-12);
        EXPECT_EQ(r.Trades[0].EventMoment, h.TOfBar(20));
        EXPECT_EQ(r.Trades[1].EntryPrice, 137);
        EXPECT_EQ(r.Lines[1], "137.0000$->145.0000$=  8.0000$");
    }

    // The testing interval ends before the second trade's exit.
    SelectionScope s = h.Scope(OffsetMode::PriceBars);
    s.TestTo = h.TOfBar(44);
    EXPECT_EQ(SelectionTrades(*h.grid, at, -3, 5, s, Template).Trades.size(), 1u);
    s.Mode = OffsetMode::Time;
    EXPECT_EQ(SelectionTrades(*h.grid, at, -3, 5, s, Template).Trades.size(), 1u);

    // Equal prices: a trade of neither side in 'Price Bars'; 'Time' steps the entry back instead.
    h.SetClose(17, 125);
    const TradeListing bars = SelectionTrades(*h.grid, at, -3, 5, h.Scope(OffsetMode::PriceBars), Template);
    ASSERT_EQ(bars.Trades.size(), 2u);
    EXPECT_EQ(bars.Trades[0].EntryPrice, 125);
    const TradeListing time = SelectionTrades(*h.grid, at, -3, 5, h.Scope(OffsetMode::Time), Template);
    ASSERT_EQ(time.Trades.size(), 2u);
    EXPECT_EQ(time.Trades[0].EntryPrice, 116);
    SetRandSeed(1);
    const SelectionStatistics st =
        ComputeSelectionStatistics(h.grid->TimeSet, bars.Trades, 5, -3, h.TOfBar(1), h.TOfBar(60));
    EXPECT_EQ(st.Cases, 2);
    EXPECT_EQ(st.UpCount, 1);
    EXPECT_EQ(st.DownCount, 0);
    EXPECT_EQ(st.ChiSquare.FromOffset, -3); // the range in order
    EXPECT_EQ(st.ChiSquare.ToOffset, 5);
}

TEST_F(Selection, OneOffsetListsTheOneBarMovesWithStarsWhereTheyAreEqual)
{
    Rising h(60);
    h.SetClose(43, 142); // bar 42's Close again
    const std::vector<double> at = {h.TOfBar(20), h.TOfBar(40), h.TOfBar(57)};
    for (OffsetMode mode : {OffsetMode::Time, OffsetMode::PriceBars}) {
        const TradeListing r = OffsetMoves(*h.grid, at, 2, h.Scope(mode), Template);
        ASSERT_EQ(r.Lines.size(), 2u) << static_cast<int>(mode); // bar 59 has no bar after the next
        EXPECT_EQ(r.Lines[0], "122.0000$->123.0000$=  1.0000$");
        EXPECT_EQ(r.Lines[1], "*****");
        EXPECT_NEAR(r.Trades[1].EntryMoment, h.TOfBar(42), 1e-12);
        EXPECT_EQ(r.Trades[1].EventMoment, h.TOfBar(40));
    }
    // A move from the first bar is not listed.
    EXPECT_EQ(OffsetMoves(*h.grid, at, -19, h.Scope(OffsetMode::PriceBars), Template).Lines.size(), 2u);
}

TEST_F(Selection, VerdictAgainstChance)
{
    struct Case
    {
        int Up, Down;
        double PercentUp, PercentDown;
        int UpExpected, DownExpected;
    };
    // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4.
    for (const Case& c : {Case{100, 50, 50, 50, 75, 75}, Case{3, 2, 50, 50, 2, 2}, Case{4, 3, 50, 50, 4, 4},
                          Case{0, 0, 60, 40, 0, 0}}) {
        SelectionStatistics s;
        s.UpCount = c.Up;
        s.DownCount = c.Down;
        s.PercentUp = c.PercentUp;
        s.PercentDown = c.PercentDown;
        FillSelectionVerdict(s, -3, 5);
        EXPECT_EQ(s.ChiSquare.UpExpected, c.UpExpected) << c.Up;
        EXPECT_EQ(s.ChiSquare.DownExpected, c.DownExpected) << c.Up;
    }
    SelectionStatistics s;
    s.UpCount = 100;
    s.DownCount = 50;
    s.PercentUp = s.PercentDown = 50;
    FillSelectionVerdict(s, 0, 4);
    EXPECT_NEAR(s.ChiSquare.ChiSquare, 8.33, 0.005);
    EXPECT_EQ(s.ChiSquare.Direction, 1);
    EXPECT_EQ(s.Verdict, "Ch Sq= 8.33 (P=99.61%) up");

    // A one-bar testing interval has no chance sample: 0 % and 0 %, and no verdict.
    Rising h(30);
    const std::vector<TInfo> trades = {{h.TOfBar(5), 105, 107, h.TOfBar(6)},
                                       {h.TOfBar(9), 109, 108, h.TOfBar(9)}};
    SetRandSeed(2);
    const SelectionStatistics one =
        ComputeSelectionStatistics(h.grid->TimeSet, trades, 0, 2, h.TOfBar(10), h.TOfBar(10));
    EXPECT_EQ(one.UpCount, 1);
    EXPECT_EQ(one.DownCount, 1);
    EXPECT_EQ(one.PercentUp, 0);
    EXPECT_EQ(one.PercentDown, 0);
    EXPECT_EQ(one.ChiSquare.UpExpected, 0);
    EXPECT_EQ(one.Verdict, "...");
    // Over the whole rising history every chance move rises.
    const SelectionStatistics all =
        ComputeSelectionStatistics(h.grid->TimeSet, trades, 0, 2, h.TOfBar(1), h.TOfBar(30));
    EXPECT_EQ(all.PercentUp, 100);
    EXPECT_EQ(all.ChiSquare.UpExpected, 2);
    EXPECT_EQ(all.ChiSquare.DownExpected, 0);
}

} // namespace

namespace {

TEST_F(Selection, FormulaBarsTradeBetweenTheirOffsetBarsAndCountApartFromTheTrades)
{
    Rising h(40);
    const std::vector<int> bars = {20, 38};
    // "Trade Days": the Closes 2 bars before and 3 after; bar 38 + 3 lies past the history.
    TradeListing days = FlaggedBarTrades(*h.grid, bars, -2, 3, h.Scope(OffsetMode::PriceBars), Template);
    ASSERT_EQ(days.Trades.size(), 1u);
    EXPECT_EQ(days.Trades[0].EntryPrice, 118);
    EXPECT_EQ(days.Trades[0].ExitPrice, 123);
    EXPECT_EQ(days.Trades[0].EntryMoment, h.TOfBar(18));
    // "Absolute Time": both moments strictly inside the testing interval.
    SelectionScope scope = h.Scope(OffsetMode::Time);
    TradeListing time = FlaggedBarTrades(*h.grid, {20}, -2, 3, scope, Template);
    ASSERT_EQ(time.Trades.size(), 1u);
    EXPECT_EQ(time.Trades[0].ExitPrice, 123);
    scope.TestFrom = h.TOfBar(18);
    EXPECT_TRUE(FlaggedBarTrades(*h.grid, {20}, -2, 3, scope, Template).Trades.empty());
    // The counts: a rise for bar 20, none for bar 38 (its exit lies past the history).
    const SelectionStatistics s = FlaggedBarStatistics(*h.grid, bars, 3, -2, h.Scope(OffsetMode::PriceBars));
    EXPECT_EQ(s.UpCount, 1);
    EXPECT_EQ(s.DownCount, 0);
    EXPECT_EQ(s.ChiSquare.FromOffset, -2);
    EXPECT_FALSE(s.Verdict.empty());
}

} // namespace
