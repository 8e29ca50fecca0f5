/*
 * Pins the text that each format code gives for a moment in Julian centuries, together with the
 * weekday functions. A moment is first shifted by the zone offset, if one is given, then rounded
 * to the unit its code calls for, and the date and weekday shown are those of the rounded moment.
 * DateOrder and AmPmDisplay are program-wide, so tests choose them through Set before formatting,
 * and the fixture's guards put them back.
 */
#include "core/settings/settings_records.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Makes a moment from a clock time; the seconds may have a fraction, as in 59.6, to reach the
// rounding edges.
double At(int year, int month, int day, int h, int m, double s)
{
    return qv::JulianCenturies1900(year, month, day, h + m / 60.0 + s / 3600.0);
}

// Puts the program-wide date order and clock back after each case.
class DateTimeText : public ::testing::Test
{
protected:
    testsupport::SettingGuard<std::uint8_t> order_{qv::TextOptions().DateOrder};
    testsupport::SettingGuard<std::uint8_t> ampm_{qv::TextOptions().AmPmDisplay};

    void Set(int order, int ampm)
    {
        qv::TextOptions().DateOrder = static_cast<std::uint8_t>(order);
        qv::TextOptions().AmPmDisplay = static_cast<std::uint8_t>(ampm);
    }
};

TEST_F(DateTimeText, EveryCodeForFiveMarch2004)
{
    const double t = At(2004, 3, 5, 14, 7, 9);
    struct Case
    {
        int code;
        const char* dayFirst;
        const char* monthFirst;
        const char* twelveHour; // month first, 12-hour clock
    };
    // The date order also acts on the compact codes: 6 gives 20040503 day first (year, day, month)
    // and 20040305 month first. Code 10 pads a single-digit day with a space in the month-first
    // form alone. Codes 101 and 102 ignore both settings, and codes without a format, such as 8
    // and 13, give an empty text.
    const Case cases[] = {
        {0, "05.03.2004  14:07:09", "03.05.2004  14:07:09", "03.05.2004  02:07:09 PM"},
        {1, "05.03.2004  14:07", "03.05.2004  14:07", "03.05.2004  02:07 PM"},
        {2, "14:07", "14:07", "02:07 PM"},
        {3, "05.03  14:07", "03.05  14:07", "03.05  02:07 PM"},
        {4, "05.03.2004", "03.05.2004", "03.05.2004"},
        {5, "14:07:09", "14:07:09", "02:07:09 PM"},
        {6, "20040503", "20040305", "20040305"},
        {7, "20040503  14:07", "20040305  14:07", "20040305  02:07 PM"},
        {10, "5 Mar. 2004", "Mar.  5 2004", "Mar.  5 2004"},
        {11, "Mar. 2004", "Mar. 2004", "Mar. 2004"},
        {12, "05 Mar. 2004 14:07", "Mar. 05, 2004 14:07", "Mar. 05, 2004 02:07 PM"},
        {20, "05.03", "03.05", "03.05"},
        {101, "03/05/2004", "03/05/2004", "03/05/2004"},
        {102, "03/05/2004   14:07:09", "03/05/2004   14:07:09", "03/05/2004   14:07:09"},
        {8, "", "", ""},
        {13, "", "", ""},
    };
    for (const auto& c : cases) {
        const auto code = static_cast<std::uint8_t>(c.code);
        Set(0, 0);
        EXPECT_EQ(qv::DateTimeToText(code, t), c.dayFirst) << c.code;
        Set(1, 0);
        EXPECT_EQ(qv::DateTimeToText(code, t), c.monthFirst) << c.code;
        Set(1, 1);
        EXPECT_EQ(qv::DateTimeToText(code, t), c.twelveHour) << c.code;
    }
    // "May" has no point; another date order gives nothing.
    Set(0, 0);
    EXPECT_EQ(qv::DateTimeToText(11, qv::JulianCenturies1900(2004, 5, 1, 0)), "May 2004");
    qv::TextOptions().DateOrder = 2;
    EXPECT_EQ(qv::DateTimeToText(4, t), "");
}

TEST_F(DateTimeText, RoundingCarriesIntoTheHourAndTheDate)
{
    Set(0, 0);
    struct Case
    {
        int code;
        double T;
        const char* text;
    };
    // Codes 1 and 2 round to the minute, codes 0 and 5 to the second. So 23:59:50 on 31 December
    // 1999 becomes midnight of the next year under code 1 but stays as it is under code 0. The
    // last row pads the year 800 to four digits: 0800, day 01, month 06.
    const Case cases[] = {
        {1, At(2004, 3, 5, 14, 59, 40), "05.03.2004  15:00"},
        {1, At(1999, 12, 31, 23, 59, 50), "01.01.2000  00:00"},
        {0, At(1999, 12, 31, 23, 59, 50), "31.12.1999  23:59:50"},
        {0, At(2004, 3, 5, 14, 59, 59.6), "05.03.2004  15:00:00"},
        {5, At(2001, 2, 28, 23, 59, 59.6), "00:00:00"},
        {4, At(2001, 2, 28, 23, 59, 59.6), "01.03.2001"}, // a date alone rounds to the second too
        {2, At(2001, 2, 28, 10, 29, 31), "10:30"},
        {2, At(2001, 2, 28, 10, 29, 29), "10:29"},
        {1, At(1582, 10, 4, 23, 59, 50), "15.10.1582  00:00"}, // over the calendar switch
        {6, At(800, 6, 1, 12, 0, 0), "08000106"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::DateTimeToText(static_cast<std::uint8_t>(c.code), c.T), c.text)
            << c.code << " " << c.text;
}

TEST_F(DateTimeText, TwelveHourClock)
{
    Set(0, 1);
    EXPECT_EQ(qv::DateTimeToText(2, At(2004, 3, 5, 14, 7, 0)), "02:07 PM");
    EXPECT_EQ(qv::DateTimeToText(2, At(2004, 3, 5, 9, 5, 0)), "09:05 AM");
    // Hour 0 reads as 12 AM and hour 12 as 12 PM, so the hour shown is never 00.
    EXPECT_EQ(qv::DateTimeToText(2, At(2004, 3, 5, 0, 30, 0)), "12:30 AM");
    EXPECT_EQ(qv::DateTimeToText(2, At(2004, 3, 5, 12, 0, 0)), "12:00 PM");
    // Code 102 keeps the 24-hour clock whatever the setting, while the short text follows both the
    // date order and the clock.
    EXPECT_EQ(qv::DateTimeToText(102, At(2004, 3, 5, 14, 7, 0)), "03/05/2004   14:07:00");
    EXPECT_EQ(qv::DateTimeToShortText(At(2004, 3, 5, 14, 7, 0)), "05.03.2004 02:07 PM");
}

TEST_F(DateTimeText, YearsBeforeYearOneHaveNoYearZero)
{
    Set(0, 0);
    // The year 44 before year 1 and the year just before year 1.
    EXPECT_EQ(qv::DateTimeToText(4, qv::JulianCenturies1900(-44, 3, 15, 12)), "15.03.-44");
    // The compact form pads the year to four digits behind its minus sign: -0044, then day 15 and
    // month 03. Code 4 writes the year unpadded.
    EXPECT_EQ(qv::DateTimeToText(7, qv::JulianCenturies1900(-44, 3, 15, 12)), "-00441503  12:00");
    EXPECT_EQ(qv::DateTimeToText(4, qv::JulianCenturies1900(-1, 12, 31, 12)), "31.12.-1");
    EXPECT_EQ(qv::DateTimeToText(4, qv::JulianCenturies1900(1, 1, 1, 12)), "01.01.1");
    // Weekday 0 means that there is none, and its text is empty; years before year 1 get no
    // weekday.
    EXPECT_EQ(qv::WeekdayOfMoment(0, qv::JulianCenturies1900(-44, 3, 15, 12)), 0);
    EXPECT_EQ(qv::WeekdayText(0, qv::JulianCenturies1900(-44, 3, 15, 12)), "");
}

TEST_F(DateTimeText, WeekdaysFollowTheDateShown)
{
    Set(0, 0);
    // 31 December 1999 was a Friday; 23:59:45 shows as 1 January 2000, a Saturday.
    const double late = At(1999, 12, 31, 23, 59, 45);
    EXPECT_EQ(qv::FormatDateTimeText(1, true, late, 0), "01.01.2000  00:00 SA");
    // Code 4 rounds to the second, so the same moment stays on Friday the 31st here.
    EXPECT_EQ(qv::FormatDateTimeText(4, true, late, 0), "31.12.1999 FR");
    EXPECT_EQ(qv::FormatDateTimeText(3, true, At(2004, 3, 10, 12, 0, 0), 0), "10.03  12:00 WD");
    // The offset moves the local moment: 3:00 UT at -5 h is 22:00 of the day before.
    EXPECT_EQ(qv::FormatDateTimeText(1, true, At(2001, 3, 1, 3, 0, 0), -5), "28.02.2001  22:00 WD");
    EXPECT_EQ(qv::FormatDateTimeHours(1, At(2001, 3, 1, 3, 0, 0), -5), "28.02.2001  22:00");
    // DateTextMoment returns the rounded moment that the text of that code stands for, here
    // midnight instead of 23:59:45.
    EXPECT_DOUBLE_EQ(qv::DateTextMoment(1, late), At(2000, 1, 1, 0, 0, 0));

    // Weekdays count from Sunday as 1 to Saturday as 7.
    EXPECT_EQ(qv::WeekdayOfMoment(0, qv::JulianCenturies1900(2000, 1, 1, 12)), 7);
    EXPECT_EQ(qv::WeekdayOfMoment(0, qv::JulianCenturies1900(2000, 1, 2, 12)), 1);
    // The offset in hours is applied first: noon on Sunday less 13 hours is 23:00 on Saturday.
    EXPECT_EQ(qv::WeekdayOfMoment(-13, qv::JulianCenturies1900(2000, 1, 2, 12)), 7);
    EXPECT_EQ(qv::WeekdayOfDate(1582, 10, 15), 6); // the first Gregorian day, a Friday
    EXPECT_EQ(qv::WeekdayOfDate(1582, 10, 4), 5);  // the last Julian day, a Thursday
    EXPECT_EQ(qv::WeekdayOfDate(1582, 10, 10), 0); // a day the switch left out
    // A date that the calendar lacks gives 0 instead of being carried over to 1 March.
    EXPECT_EQ(qv::WeekdayOfDate(2001, 2, 29), 0);
    EXPECT_EQ(qv::WeekdayText(0, qv::JulianCenturies1900(2004, 3, 10, 12)), "Wd");
    EXPECT_EQ(qv::TwoDigitText(7), "07");
    // Two digits is a minimum width; a longer number is not cut.
    EXPECT_EQ(qv::TwoDigitText(123), "123");
}

TEST_F(DateTimeText, AMomentThatIsNoDateGivesAnEmptyText)
{
    Set(0, 0);
    // The empty value shows nothing (not 1 January of year 1), nor does a moment beyond the years
    // -9999..9999 or one that is not finite.
    for (double t : {1e10, std::nan(""), HUGE_VAL, -1e300, 500.0})
        for (int code : {0, 4, 6, 10, 102}) {
            // 500 centuries after 1900 is near the year 51900, so it is finite but still past the
            // last year shown.
            EXPECT_EQ(qv::DateTimeToText(static_cast<std::uint8_t>(code), t), "") << t << " " << code;
            // The weekday suffix has to vanish together with the date, and the offset must not
            // turn such a moment into a valid one.
            EXPECT_EQ(qv::FormatDateTimeText(static_cast<std::uint8_t>(code), true, t, -5), "") << t;
        }
    EXPECT_EQ(qv::WeekdayText(0, 1e10), "");
    EXPECT_EQ(qv::WeekdayOfMoment(0, 1e10), 0);
    // 23.9999 h is 23:59:59.64, less than half a minute before midnight, so code 1 rounds it up
    // into the next day.
    const double late = qv::JulianCenturies1900(9999, 12, 31, 23.9999);
    EXPECT_EQ(qv::DateTimeToText(4, qv::JulianCenturies1900(9999, 12, 31, 12)), "31.12.9999");
    EXPECT_EQ(qv::DateTimeToText(1, late), ""); // the rounding carries into the year 10000
}

} // namespace
