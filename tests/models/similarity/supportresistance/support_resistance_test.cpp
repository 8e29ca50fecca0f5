/*
 * Builds small daily histories whose prices are known in advance and checks what
 * AnalyzeSupportResistance finds in them: which bars count as events, the curve that follows each
 * one and the average of those curves. Bars turns a price list into a loaded history and Flat
 * supplies a list on which nothing moves, so a test changes only the bars it is about. Prices are
 * indexed from 0 while the results number bars from 1. The last two numbers of each analysis call
 * are the curve length and the margin, in that order.
 */
#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "models/similarity/supportresistance/support_resistance.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace qv;

struct Ohlc
{
    double O, H, L, C;
};

std::unique_ptr<TTime_Set> Bars(const std::vector<Ohlc>& Prices)
{
    auto h = std::make_unique<TTime_Set>(std::max<int>(BarCapacity, 1), OneDayJC);
    h->OwnTimeZone.Periods.clear();
    const double t0 = JulianCenturies1900(2024, 1, 1, 16);
    for (std::size_t i = 0; i < Prices.size(); ++i) {
        auto* b = h->NewBar();
        b->Time = t0 + static_cast<double>(i) * OneDayJC;
        // Every value slot starts as EmptyValue, so slots past the four prices hold a known marker
        // and not leftover numbers.
        b->Values.fill(EmptyValue);
        b->Values[0] = Prices[i].O;
        b->Values[1] = Prices[i].H;
        b->Values[2] = Prices[i].L;
        b->Values[3] = Prices[i].C;
    }
    h->Loaded = 1;
    h->CalcTimeBounds();
    return h;
}

std::vector<Ohlc> Flat(int Count, double Close = 100)
{
    return std::vector<Ohlc>(static_cast<std::size_t>(Count), Ohlc{Close, Close + 1, Close - 1, Close});
}

TEST(SupportResistance, AHistoryShorterThanMarginPlusHorizonPlusOneGivesNoEvent)
{
    auto h = Bars(Flat(20)); // 5 + 15 + 1 = 21 bars needed
    const auto r = AnalyzeSupportResistance(*h, "LAST_BAR_C", TSupResEventTest::NextHighLow, 15, 5);
    EXPECT_TRUE(r.Curves.empty());
    EXPECT_TRUE(r.Average.empty());
    // Exactly 21 bars leave room for one event, so the single curve also checks that the limit is
    // not off by one.
    auto h2 = Bars(Flat(21));
    EXPECT_EQ(AnalyzeSupportResistance(*h2, "LAST_BAR_C", TSupResEventTest::NextHighLow, 15, 5).Curves.size(),
              1u);
}

TEST(SupportResistance, ALevelOnTheNextHighIsAnEventAndCurvesStartAtOne)
{
    auto prices = Flat(30);
    prices[11] = {100, 105, 99, 104}; // bar 12: its High is 5 above bar 11's High
    prices[12] = {104, 106, 103, 110};
    auto h = Bars(prices);
    const auto r = AnalyzeSupportResistance(*h, "LAST_BAR_H + 4", TSupResEventTest::NextHighLow, 5, 5);
    // Bar 11 (High 101 + 4 = 105) touches bar 12's High exactly; no other bar reaches its level.
    ASSERT_EQ(r.EventBars, std::vector<int>{11});
    ASSERT_EQ(r.Curves[0].size(), 5u);
    EXPECT_EQ(r.Curves[0][0], 1);
    // Curves are closes divided by the event bar's close: bar 11 closes at 100, then 104 and 110
    // follow, giving 1, 1.04 and 1.10.
    EXPECT_DOUBLE_EQ(r.Curves[0][1], 1.04);
    EXPECT_DOUBLE_EQ(r.Curves[0][2], 1.10);
    EXPECT_EQ(r.Average, r.Curves[0]);
}

TEST(SupportResistance, CloseToNextOpenTestAndTheAverageOverEvents)
{
    std::vector<Ohlc> prices = Flat(20);
    // The crossing shows as a product below zero: (98 - 100) * (102 - 100) = -4. Bar 15 gives (101
    // - 100) * (100 - 100) = 0, which still counts.
    prices[7] = {100, 101, 99, 98};   // bar 8 closes under 100 ...
    prices[8] = {102, 103, 99, 102};  // ... and bar 9 opens above it
    prices[14] = {100, 101, 99, 101}; // bar 15 closes over 100, bar 16 opens at 100
    auto h = Bars(prices);
    const auto r = AnalyzeSupportResistance(*h, "100", TSupResEventTest::CloseToNextOpen, 3, 5);
    // The flat bars close on 100 and open on 100: every one is an event (product 0).
    ASSERT_GE(r.Curves.size(), 3u);
    for (const auto& c : r.Curves)
        EXPECT_EQ(c[0], 1);
    ASSERT_EQ(r.Average.size(), 3u);
    double sum = 0;
    for (const auto& c : r.Curves)
        sum += c[1];
    EXPECT_DOUBLE_EQ(r.Average[1], sum / static_cast<double>(r.Curves.size()));
}

TEST(SupportResistance, BarRelativeKeywordsAreDefinedAndCoveredIntervalOnesAreNot)
{
    auto h = Bars(Flat(40));
    EXPECT_FALSE(
        AnalyzeSupportResistance(*h, "CURR_WEEK_HLC", TSupResEventTest::NextHighLow, 10, 10).Curves.empty());
    for (const char* f : {"H", "HLC", "AC", "L + 1"})
        EXPECT_TRUE(AnalyzeSupportResistance(*h, f, TSupResEventTest::NextHighLow, 10, 10).Curves.empty())
            << f;
}

TEST(SupportResistance, AnEventBarWithoutACloseIsSkipped)
{
    auto prices = Flat(30);
    // The level 100 lies inside the 99 to 101 range of the flat bars, so bars 10 and 11 would
    // qualify by price. A close of 0 cannot serve as the divisor of a curve, and EmptyValue marks
    // no close at all.
    prices[9].C = 0;
    prices[10].C = EmptyValue;
    auto h = Bars(prices);
    const auto r = AnalyzeSupportResistance(*h, "100", TSupResEventTest::NextHighLow, 5, 5);
    for (int b : r.EventBars)
        EXPECT_TRUE(b != 10 && b != 11) << b;
    for (const auto& c : r.Curves)
        EXPECT_EQ(c[0], 1);
    EXPECT_FALSE(r.Curves.empty());
}

TEST(SupportResistance, AnEmptyResultSaysWhy)
{
    // The first case needs 15 + 10 + 1 = 26 bars and has 20; the third asks for 1000 where the
    // bars span 99 to 101.
    const struct
    {
        int Bars;
        std::string Formula;
        std::string Reason; // a part of the text; empty: events, no reason
    } cases[] = {
        {20, "LAST_BAR_C", "need at least 26 bars"},
        {40, "HLC", "gives no level"},
        {40, "1000", "No bar crosses the line"},
        {40, "LAST_BAR_C", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Formula);
        auto history = Bars(Flat(c.Bars));
        const auto r = AnalyzeSupportResistance(*history, c.Formula, TSupResEventTest::NextHighLow, 15, 10);
        const std::string why = SupResNoEventReason(r, c.Formula, 15, 10);
        if (c.Reason.empty()) {
            EXPECT_FALSE(r.Curves.empty());
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.Reason), std::string::npos) << why;
        }
    }
}

} // namespace
