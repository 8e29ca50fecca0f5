/*
 * Checks how a closed trade is booked into the capital and a running sum, and how buy and sell
 * markers are painted. The booking tests start from the defaults of InitEconomicInfo and change
 * single settings. The marker tests draw on a small picture and read pixels back at places that
 * follow from the marker's size and half width.
 */
#include "prices/economics/economics.hpp"
#include "prices/series/series_fixture.hpp"
#include "support/paint_test_support.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

TEconomic_Info Plain(int Reinvest = 0)
{
    TEconomic_Info e;
    InitEconomicInfo(e);
    e.Reinvest = Reinvest;
    return e;
}

// Rows whose colour differs from white inside the column range.
int TopmostPainted(const painttest::Picture& p, int Left, int Right, int Height)
{
    // Rows are scanned from the top, so the first hit is the topmost one. Right and Height are
    // exclusive; -1 means the range is all white.
    for (int y = 0; y < Height; ++y)
        for (int x = Left; x < Right; ++x)
            if (!p.IsWhite(x, y)) return y;
    return -1;
}

} // namespace

TEST(TradeEconomics, DefaultsAndBookedResults)
{
    TEconomic_Info e;
    // Set beforehand to show that InitEconomicInfo overwrites what the caller left there.
    e.Capital = 5;
    e.Leverage = 7;
    InitEconomicInfo(e);
    EXPECT_EQ(e.Capital, 100.0);
    EXPECT_EQ(e.Spread, 0);
    EXPECT_EQ(e.Commission, 0);
    EXPECT_EQ(e.Leverage, 100);
    EXPECT_EQ(e.Reinvest, 0);
    EXPECT_EQ(e.CommissionKind, 0);

    struct Case
    {
        const char* what;
        bool isLong;
        double capital, spread, commission;
        int kind, reinvest;
        double entry, exit;
        double profit, capitalAfter;
    };
    const Case cases[] = {
        {"long, no reinvest", true, 1000, 0, 0, 0, 0, 100, 110, 100, 1000},
        {"long, all reinvested", true, 1000, 0, 0, 0, 100, 100, 110, 100, 1100},
        {"short at the entry price", false, 1000, 0, 0, 0, 0, 110, 100, 1000.0 * 10 / 110, 1000},
        {"commission in percent of the capital", true, 5000, 0, 1, 1, 0, 100, 100, -50, 5000},
        {"commission in dollars", false, 5000, 0, 7, 0, 100, 100, 100, -7, 4993},
        {"spread charged twice", true, 1000, 0.5, 0, 0, 0, 100, 100, -10, 1000},
        {"half reinvested", true, 1000, 0, 0, 0, 50, 100, 90, -100, 950},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TEconomic_Info info = Plain(c.reinvest);
        info.Spread = c.spread;
        info.Commission = c.commission;
        info.CommissionKind = c.kind;
        // The sum starts at 3, so a function that assigned its result instead of adding it would
        // fail. For the spread case, 1000 * 2 * 0.5 / 100 = 10 is lost; with half reinvested, a
        // loss of 100 takes 50 from the capital.
        double capital = c.capital, sum = 3;
        const bool booked = c.isLong ? LongTradeProfit(info, capital, sum, c.entry, c.exit)
                                     : ShortTradeProfit(info, capital, sum, c.entry, c.exit);
        EXPECT_TRUE(booked);
        EXPECT_NEAR(sum - 3, c.profit, 1e-9);
        EXPECT_NEAR(capital, c.capitalAfter, 1e-9);
    }
}

TEST(TradeEconomics, LeverageScalesAndAZeroEntryBooksNothing)
{
    TEconomic_Info info = Plain();
    // Leverage is in percent: 1000 * 1500 / 100 * (110 - 100) / 100 = 1500.
    info.Leverage = 1500;
    double capital = 1000, sum = 0;
    EXPECT_TRUE(LongTradeProfit(info, capital, sum, 100, 110));
    EXPECT_NEAR(sum, 1500, 1e-9);

    // The profit is divided by the entry price, so 0 cannot be booked; 1e10 is refused too. A
    // refused trade leaves capital and sum as they were.
    for (const double entry : {0.0, 1e10}) {
        double c = 1000, s = 0;
        EXPECT_FALSE(LongTradeProfit(info, c, s, entry, 110));
        EXPECT_FALSE(ShortTradeProfit(info, c, s, entry, 110));
        EXPECT_EQ(c, 1000);
        EXPECT_EQ(s, 0);
    }
}

TEST(TradeMarkers, HalfWidthRoundsHalfToEven)
{
    // The half width is 0.7 of the size, and a tie goes to the even neighbour: rounding half up
    // would give 11 here.
    EXPECT_EQ(MarkerHalfWidth(15), 10); // 10.5
    EXPECT_EQ(MarkerHalfWidth(10), 7);
    EXPECT_EQ(MarkerHalfWidth(5), 4);   // 3.5
    EXPECT_EQ(MarkerHalfWidth(25), 18); // 17.5
}

TEST(TradeMarkers, ApexKeptInsideTheRectangle)
{
    const platform::CanvasRect r{0, 20, 100, 80};
    {
        painttest::Picture p(100, 100);
        // y = 5 lies above the rectangle's top, so the marker is moved down whole instead of being
        // clipped.
        DrawBuyMarker(p.c(), 50, 5, r, 15, nullptr, 0, false);
        p.Finish();
        EXPECT_EQ(TopmostPainted(p, 0, 100, 100), 20); // apex on the top, base at 35
        EXPECT_FALSE(p.IsWhite(50, 34));
        EXPECT_FALSE(p.IsWhite(41, 35));
        EXPECT_TRUE(p.IsWhite(50, 37));
    }
    {
        painttest::Picture p(100, 100);
        DrawSellMarker(p.c(), 50, 95, r, 15, nullptr, 0, false);
        p.Finish();
        // Base at 65, apex on the bottom (80).
        EXPECT_EQ(TopmostPainted(p, 0, 100, 100), 65);
        EXPECT_FALSE(p.IsWhite(50, 79));
        EXPECT_TRUE(p.IsWhite(50, 82));
    }
}

TEST(TradeMarkers, FrameAndLabelOnlyForABarOfTheSeries)
{
    auto s = seriestest::Series(1);
    for (int i = 1; i <= 3; ++i)
        seriestest::AddClose(*s, seriestest::At(2020, 1, i), 100 + i);
    const platform::CanvasRect r{0, 0, 200, 100};
    // Label column: right of X + w + 3 = 63.
    auto labelPixels = [&](const TTime_Set* series, int bar) {
        painttest::Picture p(200, 100);
        DrawBuyMarker(p.c(), 50, 60, r, 15, series, bar, false);
        p.Finish();
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 63; x < 200; ++x)
                n += p.IsWhite(x, y) ? 0 : 1;
        return n;
    };
    // Bars count from 1, so 0 and 4 are the nearest numbers outside the three bars.
    EXPECT_GT(labelPixels(s.get(), 2), 0);
    EXPECT_EQ(labelPixels(s.get(), 0), 0);
    EXPECT_EQ(labelPixels(s.get(), 4), 0);
    EXPECT_EQ(labelPixels(nullptr, 2), 0);

    painttest::Picture p(200, 100);
    DrawBuyMarker(p.c(), 50, 60, r, 15, nullptr, 0, true);
    p.Finish();
    // Size 15 gives w = 10, hence 50 - 11 = 39, 50 + 11 = 61 and 60 - 15 - 1 = 44.
    EXPECT_EQ(p.At(39, 50), platform::clBlack); // X - w - 1
    EXPECT_EQ(p.At(61, 50), platform::clBlack); // X + w + 1
    EXPECT_EQ(p.At(50, 44), platform::clBlack); // y - size - 1
}
