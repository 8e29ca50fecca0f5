#pragma once
// The program's time unit T: Julian centuries since 1900.0, T = (JD - 2415020) / 36525, where JD is the
// Julian day number (a day begins at noon; JD 2415020 is 1899-12-31 12:00, and T = 1 is 2000-01-01
// 12:00). Calendar moments convert to T and back; Delta T turns universal into dynamical time.
//
// Years: a negative year counts before year 1 and is taken one up on the way in (-1 and 0 both
// denote the year before year 1, astronomical year 0); on the way out astronomical year 0 is 0 and
// an earlier year is taken one down (astronomical -1 comes back as -2).
#include "platform/local_clock.hpp"

#include <array>
#include <cstdint>

namespace qv {

inline constexpr double JulianDay1900 = 2415020.0;
inline constexpr double DaysPerJulianCentury = 36525.0;
// One day and one second in Julian centuries.
inline constexpr double OneDayJC = 1.0 / 36525.0; // 2.737850787e-05
inline constexpr double OneSecondJC = 3.16880878125e-10;
// One day as the event evaluation converts bar and chart steps to T: the literal 2.737850787e-05, a
// hair (5e-11 relative) below 1/36525, kept so that event moments come out as they always have.
inline constexpr double OneDayT = 2.737850787e-05;
inline constexpr double TropicalYearDays = 365.24219879;
inline constexpr double MeanMonthDays = 30.436849899166667; // a twelfth of the tropical year

// Month abbreviations, index 1..12 (index 0 is empty), and weekday abbreviations, index 0..6 from
// Sunday.
inline constexpr std::array<const char*, 13> MonthAbbreviations = {
    "", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr std::array<const char*, 7> WeekdayAbbreviations = {"Su", "Mo", "Tu", "Wd", "Th", "Fr", "Sa"};

// The abbreviation of month 1..12; empty for any other number.
const char* MonthAbbreviation(int month);

// T of a calendar date and decimal hour (Julian calendar up to 1582-10-04, Gregorian from 1582-10-15
// at 0:00). Month and day are not checked: a month 13 or a day 40 converts arithmetically.
double JulianCenturies1900(int year, int month, int day, double hour);
// Whether day.month.year is a day of that calendar: month 1..12 and day 1 up to the month's length
// (February with 29 days in the leap years, Julian up to 1582, Gregorian after; years below 1 taken
// one up as JulianCenturies1900 takes them).
bool IsCalendarDate(int year, int month, int day);
// T of a moment of the computer's clock (platform::LocalTimeNow()), to the millisecond.
double LocalClockCenturies(const platform::LocalClockTime& t);

// Calendar date, decimal hour (0 <= hour < 24) and time of day H.MMSS of T, for any moment, those
// before 4713 BC (Julian day below 0) included. The empty value gives 1-01-01 at 0:00.
void CalendarFromJulian(int& year, int& month, int& day, double T, double& hour, double& time);

// The calendar date and decimal hour of T as CalendarFromJulian gives them (without its H.MMSS time),
// and the weekday of that date as WeekdayOfDate gives it: 1 Sunday .. 7 Saturday, 0 outside the
// years 1..9999. One conversion for callers that need the date of many moments.
struct CalendarMoment
{
    int Year = 1, Month = 1, Day = 1;
    double Hour = 0;
    int Weekday = 0;
};
CalendarMoment CalendarMomentOf(double T);

// The decimal hour of T's day (0 <= hour < 24), the hour CalendarFromJulian gives, without the rest of
// the calendar; 0 for the empty value and for a T that is not finite.
double HourOfDay(double T);

// T rounded to the nearest whole second (T = 0 is a whole second, noon). Moments that differ by less
// than a rounding of their last digits, or by the sub-second rest a price text does not keep, give
// the same value.
double MomentToTheSecond(double T);

// The calendar date of T and the second of that day (0..86399) to which T rounds, as a price text
// writes it: a moment that rounds up to midnight belongs to the next day at second 0.
struct CalendarSecond
{
    int Year = 1, Month = 1, Day = 1;
    long long Second = 0;
};
CalendarSecond CalendarSecondOf(double T);

// One row of the Delta T table: a year and Delta T in seconds there.
struct DeltaTRow
{
    std::uint16_t year;
    float seconds;
};
extern const std::array<DeltaTRow, 18> DeltaTTable;

// Delta T at T, in Julian centuries: the table between 1900 and 1981 (linear between its rows),
// elsewhere (0.41 + 1.2053 T + 0.4992 T^2) minutes minus 29 seconds.
double DeltaT(double T);

// T + DeltaT(T) when DeltaTSetting is on, else T.
double ApplyDeltaT(double T);

} // namespace qv
