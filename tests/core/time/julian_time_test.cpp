#include "core/base/empty_value.hpp"
#include "core/settings/astro_settings.hpp"
#include "core/time/date_time_text.hpp"
#include "core/time/julian_time.hpp"
#include "core/time/ts_data.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <swephexp.h>

namespace {

double JD(double T)
{
    return T * 36525 + 2415020;
}

// Julian day numbers from Meeus, Astronomical Algorithms (2nd ed.), chapter 7, and the calendar
// switch of 1582. Years are the program's: -4713 and -585 are astronomical -4712 and -584.
TEST(JulianCenturies1900, CalendarDatesToJulianDays)
{
    struct Case
    {
        int year, month, day;
        double hour, jd;
    };
    const Case cases[] = {
        {1900, 1, 1, 12, 2415021},
        {2000, 1, 1, 12, 2451545},
        {1899, 12, 31, 12, 2415020},
        {1957, 10, 4, 19.44, 2436116.31},
        {333, 1, 27, 12, 1842713},
        {1987, 6, 19, 12, 2446966},
        {1988, 1, 27, 0, 2447187.5},
        {1600, 12, 31, 0, 2305812.5},
        {837, 4, 10, 7.2, 2026871.8},
        {-585, 5, 28, 15.12, 1507900.13},
        {-4713, 1, 1, 12, 0},
        {1, 1, 1, 0, 1721423.5},
        // The switch: the 4th and the 15th of October 1582 are consecutive days.
        {1582, 10, 4, 12, 2299160},
        {1582, 10, 15, 12, 2299161},
        {1582, 10, 4, 0, 2299159.5},
        {1582, 10, 15, 0, 2299160.5}, // midnight of the first Gregorian day is Gregorian
        // Month and day are converted arithmetically.
        {1999, 13, 1, 12, 2451545},
        {1999, 12, 32, 12, 2451545},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(JD(qv::JulianCenturies1900(c.year, c.month, c.day, c.hour)), c.jd, 1e-6)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
    EXPECT_DOUBLE_EQ(qv::JulianCenturies1900(2000, 1, 1, 12), 1.0);
    EXPECT_DOUBLE_EQ(qv::JulianCenturies1900(1900, 1, 1, 12), 1.0 / 36525);
}

TEST(JulianCenturies1900, YearsMinusOneAndZeroAreTheYearBeforeYearOne)
{
    EXPECT_EQ(qv::JulianCenturies1900(-1, 3, 1, 0), qv::JulianCenturies1900(0, 3, 1, 0));
    // Year 0 is a leap year of 366 days before 1 January of year 1.
    EXPECT_NEAR(JD(qv::JulianCenturies1900(0, 1, 1, 0)), 1721423.5 - 366, 1e-6);
    EXPECT_NEAR(JD(qv::JulianCenturies1900(-2, 1, 1, 0)), 1721423.5 - 366 - 365, 1e-6);
}

// A date is a day of the calendar exactly when it comes back from its moment unchanged.
TEST(IsCalendarDate, TheDaysTheCalendarHas)
{
    const struct
    {
        int year, month, day;
        bool real;
    } cases[] = {
        {1991, 13, 45, false}, {1990, 4, 31, false}, {1990, 4, 30, true},  {1990, 0, 1, false},
        {1990, 1, 0, false},   {2023, 2, 29, false}, {2024, 2, 29, true},  {1900, 2, 29, false},
        {2000, 2, 29, true},   {1500, 2, 29, true},  {1582, 10, 31, true}, {-1, 2, 29, true},
        {-2, 2, 29, false},    {-5, 2, 29, true},    {1990, 12, 31, true}, {1990, 12, 32, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::IsCalendarDate(c.year, c.month, c.day), c.real)
            << c.day << "." << c.month << "." << c.year;
    // Every day of the months of a stretch of years on both sides of the calendar change and of year 0.
    for (int year : {-5, -4, -1, 0, 1, 4, 1580, 1582, 1600, 1700, 1900, 2000, 2023, 2024}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                if (year == 1582 && month == 10 && day > 4 && day < 15) continue; // the days skipped
                int y = 0, m = 0, d = 0;
                double hour = 0, time = 0;
                qv::CalendarFromJulian(y, m, d, qv::JulianCenturies1900(year, month, day, 12), hour, time);
                const int shown = year == -1 ? 0 : year; // -1 and 0 are both the year before year 1
                const bool back = y == shown && m == month && d == day;
                EXPECT_EQ(qv::IsCalendarDate(year, month, day), back) << day << "." << month << "." << year;
            }
        }
    }
}

TEST(CalendarFromJulian, JulianDaysToCalendarDates)
{
    struct Case
    {
        double jd;
        int year, month, day;
        double hour, time;
    };
    const Case cases[] = {
        {2451545, 2000, 1, 1, 12, 12},
        {2415021, 1900, 1, 1, 12, 12},
        {2436116.31, 1957, 10, 4, 19.44, 19.2624},
        {2299160, 1582, 10, 4, 12, 12},
        {2299161, 1582, 10, 15, 12, 12},
        {2299160.5, 1582, 10, 15, 0, 0},
        {1721423.5, 1, 1, 1, 0, 0},
        {1721057.5, 0, 1, 1, 0, 0},
        {1721057.5 - 365, -2, 1, 1, 0, 0},
        {1507900.13, -585, 5, 28, 15.12, 15.0712},
        {2446966.5 + 14.5 / 24, 1987, 6, 20, 14.5, 14.30},
        {2451545.5, 2000, 1, 2, 0, 0}, // midnight stays midnight, never 24:00 of the day before
    };
    for (const auto& c : cases) {
        int y = 0, m = 0, d = 0;
        double hour = -1, time = -1;
        qv::CalendarFromJulian(y, m, d, (c.jd - 2415020) / 36525, hour, time);
        EXPECT_EQ(y, c.year) << c.jd;
        EXPECT_EQ(m, c.month) << c.jd;
        EXPECT_EQ(d, c.day) << c.jd;
        EXPECT_NEAR(hour, c.hour, 1e-6) << c.jd;
        EXPECT_NEAR(time, c.time, 1e-9) << c.jd;
    }
}

TEST(CalendarFromJulian, EmptyValueGivesYearOneAtMidnight)
{
    int y = 0, m = 0, d = 0;
    double hour = -1, time = -1;
    qv::CalendarFromJulian(y, m, d, qv::EmptyValue, hour, time);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(hour, 0);
    EXPECT_EQ(time, 0);
}

TEST(CalendarConversions, RoundTripOverFiveMillennia)
{
    // Every 17th day from 3000 BC to AD 2600, at hours that include midnight and the last minute.
    const double hours[] = {0, 0.25, 6.5, 12, 18.75, 23 + 59.0 / 60};
    int checked = 0;
    for (double jd = 625000.5; jd < 2671000; jd += 17) {
        int y = 0, m = 0, d = 0;
        double hour = 0, time = 0;
        qv::CalendarFromJulian(y, m, d, (jd - 2415020) / 36525, hour, time);
        const double h = hours[checked++ % 6];
        const double T = qv::JulianCenturies1900(y, m, d, h);
        int y2 = 0, m2 = 0, d2 = 0;
        double hour2 = 0, time2 = 0;
        qv::CalendarFromJulian(y2, m2, d2, T, hour2, time2);
        ASSERT_EQ(y2, y) << jd;
        ASSERT_EQ(m2, m) << jd;
        ASSERT_EQ(d2, d) << jd;
        ASSERT_NEAR(hour2, h, 1e-6) << jd;
        ASSERT_NE(y2, -1) << "the program never writes year -1";
    }
    // Negative years other than -1 come back as they went in; -1 and 0 come back as 0.
    struct Case
    {
        int in, out;
    };
    for (const auto& c : {Case{-2, -2}, Case{-1, 0}, Case{0, 0}, Case{-100, -100}, Case{1, 1}}) {
        int y = 0, m = 0, d = 0;
        double hour = 0, time = 0;
        qv::CalendarFromJulian(y, m, d, qv::JulianCenturies1900(c.in, 6, 15, 12), hour, time);
        EXPECT_EQ(y, c.out) << c.in;
        EXPECT_EQ(m, 6);
        EXPECT_EQ(d, 15);
    }
}

// The Swiss Ephemeris's calendar (swe_julday, swe_revjul; astronomical years, Julian calendar before
// 1582-10-15) agrees from 9998 BC to AD 3000, before 4713 BC (JD below 0) included, with the
// program's years: astronomical years below 0 are one lower.
TEST(CalendarConversions, AgreeWithTheSwissEphemeris)
{
    for (double jd = 2299160.5 - 5930000; jd < 2299160.5 + 400000;
         jd += 97.375) { // steps of whole eighths of a day: exact JDs
        const int flag = jd >= 2299160.5 ? SE_GREG_CAL : SE_JUL_CAL;
        int y = 0, m = 0, d = 0;
        double hour = 0;
        swe_revjul(jd, flag, &y, &m, &d, &hour);
        const int programYear = y < 0 ? y - 1 : y;
        EXPECT_NEAR(JD(qv::JulianCenturies1900(programYear, m, d, hour)), jd, 1e-6)
            << y << "-" << m << "-" << d;
        int y2 = 0, m2 = 0, d2 = 0;
        double hour2 = 0, time2 = 0;
        qv::CalendarFromJulian(y2, m2, d2, (jd - 2415020) / 36525, hour2, time2);
        EXPECT_EQ(y2, programYear) << jd;
        EXPECT_EQ(m2, m) << jd;
        EXPECT_EQ(d2, d) << jd;
        EXPECT_NEAR(hour2, hour, 1e-6) << jd;
        EXPECT_NEAR(swe_julday(y, m, d, hour, flag), jd, 1e-6);
    }
}

// The calendar as the extended-precision conversion alone works it out, kept here to hold the integer
// conversion to it: the day number and fraction (a fraction within 1e-8 of 1 is the next day's start),
// then the published steps with 30.6001 and 365.25.
qv::CalendarMoment ExtendedCalendar(double T)
{
    qv::CalendarMoment m;
    if (T == qv::EmptyValue || !std::isfinite(T)) return m;
    const long double jd = 36525.0L * static_cast<long double>(T) + 2415020.0L + 0.5L;
    long double i = std::floor(jd);
    long double f = jd - i;
    if (f > 1 - 1e-8L) {
        i += 1;
        f = 0;
    }
    long double cycles = 0;
    if (i < 0) {
        cycles = std::ceil(-i / 1461);
        i += cycles * 1461;
    }
    long double b = i;
    if (i >= 2299161) {
        const long double a = std::trunc((i - 1867216.25L) / 36524.25L);
        b = i + 1 + a - std::trunc(a / 4);
    }
    const long double c = b + 1524;
    const long double d = std::trunc((c - 122.1L) / 365.25L);
    const long double e = std::trunc(365.25L * d);
    const long double g = std::trunc((c - e) / 30.6001L);
    const long double dayWithFraction = c - e + f - std::trunc(30.6001L * g);
    const long double mo = g < 13.5L ? g - 1 : g - 13;
    const long double yr = (mo > 2.5L ? d - 4716 : d - 4715) - 4 * cycles;
    const long double wholeDay = std::trunc(dayWithFraction);
    const auto toInt = [](long double v) {
        return v > std::numeric_limits<int>::min() && v < std::numeric_limits<int>::max()
                   ? static_cast<int>(v)
                   : 0;
    };
    m.Month = toInt(mo);
    m.Year = toInt(yr);
    m.Day = toInt(wholeDay);
    m.Hour = static_cast<double>((dayWithFraction - wholeDay) * 24);
    if (m.Year < 0) m.Year -= 1;
    return m;
}

void ExpectSameCalendar(double T)
{
    const qv::CalendarMoment a = qv::CalendarMomentOf(T), b = ExtendedCalendar(T);
    ASSERT_TRUE(a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour)
        << std::setprecision(17) << T << ": " << a.Year << "-" << a.Month << "-" << a.Day << " " << a.Hour
        << " against " << b.Year << "-" << b.Month << "-" << b.Day << " " << b.Hour;
    int y = 0, m = 0, d = 0;
    double hour = 0, time = 0;
    qv::CalendarFromJulian(y, m, d, T, hour, time);
    ASSERT_TRUE(y == a.Year && m == a.Month && d == a.Day && hour == a.Hour) << T;
}

// The date and hour of CalendarMomentOf (the integer conversion below 2^40 days, the extended one
// above) are the extended conversion's to the bit: day by day across the calendar switch, around
// JD 0 (where the fraction is rounded to the day sum's precision) and year 1, at fractions that
// include the day-edge tolerance; then random moments of every magnitude, the 2^40 limit and beyond.
TEST(CalendarMomentOf, IsTheExtendedConversionToTheBit)
{
    const double fractions[] = {0, 1e-12, 0.25, 0.5, 1.0 / 3, 0.75, 1 - 2e-8, 1 - 1e-8, 1 - 5e-9, 1 - 1e-15};
    for (double first : {2299160.0 - 800, -1200.0, 1721424.0 - 800, 2415020.0 - 40, 5373484.0 - 800})
        for (double day = first; day < first + 1600; ++day)
            for (double f : fractions) {
                // The day begins at JD day - 0.5.
                ExpectSameCalendar((day - 0.5 + f - 2415020) / 36525);
                ExpectSameCalendar(std::nextafter((day - 0.5 - 2415020) / 36525, -1e300));
            }
    std::uint64_t state = 7;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int k = 0; k < 200000; ++k) {
        // Magnitudes from a millionth of a century to 10^12 centuries, both signs.
        const double T = (next() < 0.5 ? -1 : 1) * std::pow(10.0, -6 + 18 * next());
        ExpectSameCalendar(T);
    }
    const double limitT = (1099511627776.0 - 2415020.5) / 36525,
                 lowLimitT = (-1099511627776.0 - 2415020.5) / 36525;
    for (double T : {limitT, lowLimitT})
        for (int k = -2000; k <= 2000; ++k)
            ExpectSameCalendar(T + k * 1e-7);
    for (double T : {1e300, -1e300, 1e17, -1e17, 5e-324, -0.0, qv::EmptyValue, std::nan(""), HUGE_VAL})
        ExpectSameCalendar(T);
}

// The weekday that CalendarMomentOf takes from the day number is WeekdayOfDate's for that date, on
// every day of the years 1..9999 (the calendar switch included), and 0 outside them.
TEST(CalendarMomentOf, WeekdayIsThatOfTheDate)
{
    // 1 January of year 1 .. 31 December 9999, one moment per day that walks through the hours.
    for (std::int64_t day = 1721424; day <= 5373484; ++day) {
        const double T = (static_cast<double>(day) - 0.5 + (day % 97) / 97.0 - 2415020) / 36525;
        const qv::CalendarMoment m = qv::CalendarMomentOf(T);
        ASSERT_EQ(m.Weekday, qv::WeekdayOfDate(m.Year, m.Month, m.Day)) << day;
        ASSERT_NE(m.Weekday, 0) << day;
    }
    struct Case
    {
        int year, month, day, weekday;
    };
    const Case cases[] = {
        {0, 12, 31, 0},  {1, 1, 1, 7},      {1582, 10, 4, 5}, {1582, 10, 15, 6},
        {2000, 1, 1, 7}, {9999, 12, 31, 6}, {10000, 1, 1, 0}, {-100, 3, 1, 0},
    };
    for (const auto& c : cases) {
        const qv::CalendarMoment m = qv::CalendarMomentOf(qv::JulianCenturies1900(c.year, c.month, c.day, 6));
        EXPECT_EQ(m.Weekday, c.weekday) << c.year << "-" << c.month << "-" << c.day;
    }
    // A moment within the day-edge tolerance of midnight belongs to the next day, weekday included.
    const double midnight = qv::JulianCenturies1900(2024, 3, 4, 0); // a Monday
    const qv::CalendarMoment edge = qv::CalendarMomentOf(midnight - 1e-9 / 36525);
    EXPECT_EQ(edge.Day, 4);
    EXPECT_EQ(edge.Weekday, 2);
    EXPECT_EQ(qv::CalendarMomentOf(midnight - 1e-6 / 36525).Weekday, 1);
    // The empty value is 1 January of year 1, a Saturday.
    EXPECT_EQ(qv::CalendarMomentOf(qv::EmptyValue).Weekday, qv::WeekdayOfDate(1, 1, 1));
}

double Seconds(double jc)
{
    return jc / qv::OneSecondJC;
}

// The hour of the day alone (the sidereal time's) is the calendar's hour to the bit.
TEST(HourOfDay, IsTheCalendarsHour)
{
    std::uint64_t state = 3;
    for (int k = 0; k < 20000; ++k) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double T = (static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5) * 400;
        int y, m, d;
        double hour, time;
        qv::CalendarFromJulian(y, m, d, T, hour, time);
        ASSERT_EQ(qv::HourOfDay(T), hour) << T;
    }
    for (double T : {0.0, 1.0, -150.0, qv::EmptyValue, std::nan("")}) {
        int y, m, d;
        double hour, time;
        qv::CalendarFromJulian(y, m, d, T, hour, time);
        EXPECT_EQ(qv::HourOfDay(T), hour) << T;
    }
}

TEST(DeltaT, TableBetween1900And1981AndParabolaElsewhere)
{
    struct Case
    {
        double T, seconds;
    };
    const Case cases[] = {
        {0.65, 36}, // 1965, a table row
        {0.5, 29},
        {0.525, 30},                               // 1950 and halfway to 1955
        {0.79, 50.5},                              // 1979, between the 1977 and 1981 rows
        {0.006, -4.22 + 0.6 * (3.036 + 4.22) / 5}, // 1900.6 rounds to 1901: first row
        {-1, (0.41 - 1.2053 + 0.4992) * 60 - 29},  // 1800
        {0, 0.41 * 60 - 29},                       // 1900 itself is outside the table
        {0.004, (0.41 + 1.2053 * 0.004 + 0.4992 * 0.004 * 0.004) * 60 - 29}, // rounds to 1900
        {0.81, (0.41 + 1.2053 * 0.81 + 0.4992 * 0.81 * 0.81) * 60 - 29},     // 1981
        {1, (0.41 + 1.2053 + 0.4992) * 60 - 29},                             // 2000
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Seconds(qv::DeltaT(c.T)), c.seconds, 1e-5) << c.T;
}

TEST(DeltaT, AppliedOnlyWhenTheSettingIsOn)
{
    const auto saved = qv::DeltaTSetting;
    EXPECT_EQ(qv::DeltaTSetting, 1); // on by default
    EXPECT_DOUBLE_EQ(qv::ApplyDeltaT(0.65), 0.65 + 36 * qv::OneSecondJC);
    qv::DeltaTSetting = 0;
    EXPECT_EQ(qv::ApplyDeltaT(0.65), 0.65);
    qv::DeltaTSetting = saved;
}

TEST(TSData, DateWithOrWithoutTime)
{
    qv::TSData date;
    EXPECT_EQ(date.Time, qv::EmptyValue);
    date.Year = 2000;
    date.Month = 1;
    date.Day = 1;
    EXPECT_DOUBLE_EQ(date.JulianCenturies(), qv::JulianCenturies1900(2000, 1, 1, 0));
    date.Time = 12;
    EXPECT_DOUBLE_EQ(date.JulianCenturies(), 1.0);
}

TEST(MonthAbbreviation, OneToTwelveAndEmptyOutside)
{
    EXPECT_STREQ(qv::MonthAbbreviation(1), "Jan");
    EXPECT_STREQ(qv::MonthAbbreviation(10), "Oct");
    EXPECT_STREQ(qv::MonthAbbreviation(12), "Dec");
    EXPECT_STREQ(qv::MonthAbbreviation(0), "");
    EXPECT_STREQ(qv::MonthAbbreviation(13), "");
    EXPECT_STREQ(qv::WeekdayAbbreviations[3], "Wd");
}

} // namespace
