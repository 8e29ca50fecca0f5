// The TD Ameritrade records and the price texts written from them.
#include "pricefiles/feeds/ameritrade_records.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using qv::TTdaHistoricalBar;
using qv::TTdaIntradayBar;

// 2008-05-01 is day 14000 counted from 1970-01-01.
constexpr std::int32_t May1st2008 = 14000;

std::vector<TTdaHistoricalBar> DailyWeek()
{
    std::vector<TTdaHistoricalBar> bars;
    for (int i = 0; i < 5; ++i)
        bars.push_back(
            {{1234.5678 + i, 1240.0 + i, 1230.25 + i, 1235.0 + i}, 1000000 + i, May1st2008 + 4 + i});
    return bars;
}

TEST(TdaRecords, DecodeReadsTheLittleEndianLayoutBackAndRefusesShortAnswers)
{
    const TTdaHistoricalBar daily{{1.5, 2.25, -3.125, 4e6}, 5000000000LL, -12};
    const TTdaIntradayBar intraday{570, {10.5, 11.5, 9.75, 10.0}, 123456, May1st2008};
    const std::string dailyBytes = qv::EncodeTdaHistoricalBar(daily) + qv::EncodeTdaHistoricalBar(daily);
    const std::string intradayBytes = qv::EncodeTdaIntradayBar(intraday);
    ASSERT_EQ(dailyBytes.size(), 88u);
    ASSERT_EQ(intradayBytes.size(), 48u);
    // Fixed offsets: the day of a daily record at 40, the minute of an intraday record at 0.
    EXPECT_EQ(static_cast<unsigned char>(dailyBytes[40]), 0xF4); // -12
    EXPECT_EQ(static_cast<unsigned char>(intradayBytes[0]), 570 & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(intradayBytes[45]), May1st2008 >> 8);

    const auto d = qv::DecodeTdaHistoricalBars(dailyBytes, 2);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->size(), 2u);
    EXPECT_EQ((*d)[1].Prices, daily.Prices);
    EXPECT_EQ((*d)[1].Volume, daily.Volume);
    EXPECT_EQ((*d)[1].Day, daily.Day);
    const auto i = qv::DecodeTdaIntradayBars(intradayBytes, 1);
    ASSERT_TRUE(i);
    EXPECT_EQ((*i)[0].Minute, 570);
    EXPECT_EQ((*i)[0].Prices, intraday.Prices);
    EXPECT_EQ((*i)[0].Volume, 123456);
    EXPECT_EQ((*i)[0].Day, May1st2008);

    // More records claimed than the bytes hold, or a negative count: refused whole.
    EXPECT_FALSE(qv::DecodeTdaHistoricalBars(dailyBytes, 3));
    EXPECT_FALSE(qv::DecodeTdaHistoricalBars(dailyBytes.substr(0, 87), 2));
    EXPECT_FALSE(qv::DecodeTdaIntradayBars(intradayBytes, -1));
    EXPECT_FALSE(qv::DecodeTdaIntradayBars(intradayBytes, 0x100000000LL));
    EXPECT_TRUE(qv::DecodeTdaIntradayBars({}, 0));
}

TEST(TdaRecords, RoundByMagnitudeRoundsEachBandHalvesToEven)
{
    struct Case
    {
        double x;
        double rounded;
    };
    const Case cases[] = {
        {0.012345678, 0.0123457},   // below 0.1: 7 decimals
        {-5.123456789, -5.1234568}, // a negative value falls in the first band
        {0.55555555, 0.555556},     // below 1: 6
        {5.5555555, 5.55556},       // below 10: 5
        {55.555555, 55.5556},       // below 100: 4
        {555.55555, 555.556},       // below 1000: 3
        {1234.5678, 1234.57},       // below 10,000: 2
        {55555.56, 55555.6},        // below 100,000: 1
        {555555.5, 555556},         // from 100,000: whole (a half, to the even neighbour)
        {100000.5, 100000},         // a half to the even neighbour below
        {12345.25, 12345.2},        // a half of the one-decimal band
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(qv::RoundByMagnitude(c.x), c.rounded) << c.x;

    // A price narrowed to single precision first: 100000.50000001 becomes the half 100000.5 and goes
    // to the even 100000, where the double itself would round up.
    EXPECT_EQ(qv::RoundByMagnitude(100000.50000001), 100001);
    EXPECT_EQ(qv::RoundTdaPrice(100000.50000001), 100000);
    EXPECT_EQ(qv::RoundTdaPrice(1234.5678), 1234.57);
}

TEST(TdaRecords, SyncDailyWeekText)
{
    const std::string text = qv::TdaSyncHistoricalText(DailyWeek());
    const std::string expected = "//INTRADAY\r\n"
                                 "05/05/2008   1234.57  1240  1230.25  1235  1000000\r\n"
                                 "05/06/2008   1235.57  1241  1231.25  1236  1000001\r\n"
                                 "05/07/2008   1236.57  1242  1232.25  1237  1000002\r\n"
                                 "05/08/2008   1237.57  1243  1233.25  1238  1000003\r\n"
                                 "05/09/2008   1238.57  1244  1234.25  1239  1000004\r\n";
    EXPECT_EQ(text, expected);
}

TEST(TdaRecords, AsyncHistoricalAndIntradayTexts)
{
    std::vector<TTdaHistoricalBar> daily = DailyWeek();
    daily.resize(1);
    EXPECT_EQ(qv::TdaAsyncHistoricalText(daily), "05/05/2008    1234.57 1240 1230.25 1235 1000000\r\n");

    // Intraday prices are not rounded; the moment is the minute plus 8 hours, across midnight too.
    const std::vector<TTdaIntradayBar> intraday = {
        {570, {1234.5678, 1235.0, 1233.0, 1234.0}, 900, May1st2008},
        {975, {1.0, 2.0, 0.5, 1.5}, 7, May1st2008},
    };
    EXPECT_EQ(qv::TdaIntradayText(intraday), "05/01/2008 17:30:00 1234.5678 1235 1233 1234 900\r\n"
                                             "05/02/2008 00:15:00 1 2 0.5 1.5 7\r\n");
}

TEST(TdaRecords, DatesOutsideTheCalendarAreLeftOut)
{
    EXPECT_EQ(qv::TdaDateText(0), "01/01/1970");
    EXPECT_EQ(qv::TdaDateText(-1), "12/31/1969");
    EXPECT_EQ(qv::TdaMomentText(0, -480), "01/01/1970 00:00:00");
    EXPECT_EQ(qv::TdaMomentText(0, -481), "12/31/1969 23:59:00");
    EXPECT_FALSE(qv::TdaDateText(3000000));
    std::vector<TTdaHistoricalBar> bars = DailyWeek();
    bars[0].Day = 3000000;
    const std::string text = qv::TdaAsyncHistoricalText(bars);
    EXPECT_EQ(text.rfind("05/06/2008", 0), 0u) << text;
}

} // namespace
