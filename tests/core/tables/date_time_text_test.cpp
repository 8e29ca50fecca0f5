#include "core/base/program_settings.hpp"
#include "core/tables/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Puts the program-wide date settings back after each case.
class DateTimeText : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::uint8_t> order_{qv::DateOrderSetting};
    testsupport::SettingGuard<std::uint8_t> ampm_{qv::AmPmDisplayOption};

    static std::string Text(int layout, double T, double offset = 0, bool weekday = false)
    {
        std::string s = "old";
        qv::FormatDateTimeText(static_cast<std::uint8_t>(layout), weekday, s, offset, T);
        return s;
    }
};

TEST_F(DateTimeText, EveryLayoutInBothDateOrdersAndClocks)
{
    // Friday 5 March 2004, 14:07:09 UT.
    const double t = qv::JulianCenturies1900(2004, 3, 5, 14 + 7 / 60.0 + 9 / 3600.0);
    struct Case
    {
        int layout;
        const char* dayFirst24;
        const char* monthFirst12;
    };
    const Case cases[] = {
        {0, "05.03.2004  14:07:09", "03.05.2004  02:07:09 PM"},
        {1, "05.03.2004  14:07", "03.05.2004  02:07 PM"},
        {2, "14:07", "02:07 PM"},
        {3, "05.03  14:07", "03.05  02:07 PM"},
        {4, "05.03.2004", "03.05.2004"},
        {5, "14:07:09", "02:07:09 PM"},
        {6, "20040503", "20040305"},
        {7, "20040503  14:07", "20040305  02:07 PM"},
        {8, "", ""},
    };
    for (const auto& c : cases) {
        qv::DateOrderSetting = 0;
        qv::AmPmDisplayOption = 0;
        EXPECT_EQ(Text(c.layout, t), c.dayFirst24) << c.layout;
        qv::DateOrderSetting = 1;
        qv::AmPmDisplayOption = 1;
        EXPECT_EQ(Text(c.layout, t), c.monthFirst12) << c.layout;
    }
}

TEST_F(DateTimeText, RoundingCarriesAndTheOffsetMovesTheLocalMoment)
{
    qv::DateOrderSetting = 0;
    qv::AmPmDisplayOption = 0;
    // 23:59:59.6 on 28 February 2001 rounds to the next second: 1 March 0:00:00.
    const double t = qv::JulianCenturies1900(2001, 2, 28, 23 + 59 / 60.0 + 59.6 / 3600.0);
    EXPECT_EQ(Text(0, t), "01.03.2001  00:00:00");
    EXPECT_EQ(Text(5, t), "00:00:00");
    EXPECT_EQ(Text(4, t), "28.02.2001"); // the date alone is not rounded
    EXPECT_EQ(Text(6, t), "20012802");
    // 10:29:30 rounds to 10:30 (a carry into the hour); 10:29:29 stays 10:29.
    EXPECT_EQ(Text(2, qv::JulianCenturies1900(2001, 2, 28, 10 + 29.5 / 60.0)), "10:30");
    EXPECT_EQ(Text(2, qv::JulianCenturies1900(2001, 2, 28, 10 + 29 / 60.0 + 29 / 3600.0)), "10:29");
    // A zone of -5 h puts 3:00 UT on the day before.
    EXPECT_EQ(Text(1, qv::JulianCenturies1900(2001, 3, 1, 3), -5), "28.02.2001  22:00");
    // Years below 1000 are filled to four digits only in the compact layouts.
    EXPECT_EQ(Text(4, qv::JulianCenturies1900(800, 6, 1, 12)), "01.06.800");
    EXPECT_EQ(Text(6, qv::JulianCenturies1900(800, 6, 1, 12)), "08000106");
}

TEST_F(DateTimeText, TwelveHourClockAndWeekdays)
{
    qv::DateOrderSetting = 0;
    qv::AmPmDisplayOption = 1;
    EXPECT_EQ(Text(2, qv::JulianCenturies1900(2004, 3, 5, 0)), "12:00 AM");
    EXPECT_EQ(Text(2, qv::JulianCenturies1900(2004, 3, 5, 12)), "12:00 PM");
    EXPECT_EQ(Text(2, qv::JulianCenturies1900(2004, 3, 5, 23.5)), "11:30 PM");
    EXPECT_EQ(Text(4, qv::JulianCenturies1900(2004, 3, 5, 23.5)), "05.03.2004"); // no time, no AM/PM
    // The weekday follows the text, after AM/PM, and names the day the rounding lands on.
    EXPECT_EQ(Text(1, qv::JulianCenturies1900(2004, 3, 5, 1), 0, true), "05.03.2004  01:00 AM FRIDAY");
    qv::AmPmDisplayOption = 0;
    const double lateSaturday = qv::JulianCenturies1900(2004, 3, 6, 23 + 59.8 / 60.0);
    EXPECT_EQ(Text(1, lateSaturday, 0, true), "07.03.2004  00:00 SUNDAY");
    EXPECT_EQ(Text(4, lateSaturday, 0, true), "06.03.2004 SATURDAY");
}

TEST_F(DateTimeText, AMomentThatIsNoDateGivesAnEmptyText)
{
    qv::DateOrderSetting = 0;
    const double late = qv::JulianCenturies1900(9999, 12, 31, 23.9999);
    for (double t : {1e10, std::nan(""), HUGE_VAL, -1e300, 500.0})
        for (int layout : {0, 4, 6})
            EXPECT_EQ(Text(layout, t, 0, true), "") << t << " " << layout;
    EXPECT_EQ(Text(4, late), "31.12.9999");
    EXPECT_EQ(Text(1, late), ""); // the rounding carries into the year 10000
}

TEST(TradingTime, WeekendsAreClosedByTheCurrentRecord)
{
    // 1 January 2000 was a Saturday.
    EXPECT_EQ(qv::WeekdayOfDate(2000, 1, 1), 6);
    EXPECT_EQ(qv::WeekdayOfDate(2000, 1, 2), 0);
    EXPECT_EQ(qv::WeekdayOfDate(1582, 10, 15), 5); // the first Gregorian day, a Friday
    const double t = qv::JulianCenturies1900(2000, 1, 1, 12);
    EXPECT_TRUE(qv::IsNonTradingTime(nullptr, 2000, 1, 1, 12, t, 0, 1));
    EXPECT_TRUE(qv::IsNonTradingTime(nullptr, 2000, 1, 2, 12, t, 0, 1));
    EXPECT_FALSE(qv::IsNonTradingTime(nullptr, 2000, 1, 3, 12, t, 0, 1));
    const qv::TTradeTimeRecord allDays{false};
    EXPECT_FALSE(qv::IsNonTradingTime(&allDays, 2000, 1, 1, 12, t, 0, 1));
}

TEST(TimeZone, OffsetOfThePeriodInForce)
{
    qv::T_TZ zone;
    EXPECT_EQ(zone.OffsetAtT(3.5, 0), 3.5);
    zone.Periods = {{0.5, 1}, {0.9, 2}, {1.0, -4}};
    struct Case
    {
        double T, offset;
    };
    const Case cases[] = {{0.1, 1}, {0.5, 1}, {0.899, 1}, {0.9, 2}, {0.95, 2}, {1.0, -4}, {5, -4}};
    for (const auto& c : cases)
        EXPECT_EQ(zone.OffsetAtT(0, c.T), c.offset) << c.T;
}

} // namespace
