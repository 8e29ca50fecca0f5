#pragma once
// The date and time texts of a moment T (Julian centuries since 1900.0, universal or local as the
// caller chooses) that windows, tables, exports and price files show, and the weekday of a moment.
//
// The texts count years without a year 0: the year before year 1 is -1 (the calendar of
// CalendarFromJulian calls it 0; the texts convert at this edge). TextOptions().DateOrder decides whether
// the day (0) or the month (1) comes first; TextOptions().AmPmDisplay turns on the 12-hour clock with " AM"
// or " PM". Texts are single-byte and at most 255 characters.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

// Month abbreviations with a point, index 1..12 (index 0 is empty); "May" has none.
inline constexpr std::array<const char*, 13> MonthAbbreviationsWithPoint = {
    "", "Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.", "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

// The text of T in one of the layouts below, shown for 5 March 2004 14:07:09 with the day first
// (TextOptions().DateOrder 0) and, after "|", with the month first (1). "+" marks the layouts that append
// " AM"/" PM" on the 12-hour clock.
//   0  05.03.2004  14:07:09 +   | 03.05.2004  14:07:09      second
//   1  05.03.2004  14:07 +      | 03.05.2004  14:07         minute, rounded
//   2  14:07 +                                              minute, rounded
//   3  05.03  14:07 +           | 03.05  14:07              minute, rounded
//   4  05.03.2004               | 03.05.2004
//   5  14:07:09 +                                           second
//   6  20040503                 | 20040305
//   7  20040503  14:07 +        | 20040305  14:07           minute, rounded
//   10 5 Mar. 2004              | Mar.  5 2004
//   11 Mar. 2004
//   12 05 Mar. 2004 14:07 +     | Mar. 05, 2004 14:07       minute, rounded
//   20 05.03                    | 03.05
//   101 03/05/2004
//   102 03/05/2004   14:07:09 (always 24-hour)              second
// Years are plain decimal (-44), filled to four digits only in layouts 6 and 7 (0800, -0044).
// Layouts without minute rounding round to the second. A carry of the rounding passes into the
// minute, the hour and the date. Another layout, another TextOptions().DateOrder, and a moment that is no
// date (the empty value 1e10, not finite, or a year outside -9999..9999 after rounding) give an empty
// text. (An empty moment deliberately shows nothing rather than 1 January of year 1.)
std::string DateTimeToText(std::uint8_t code, double T);

// DateTimeToText of T + H hours; with the weekday flag the text is followed by a blank and the
// weekday of the date shown, in capitals ("SU", "MO", "TU", "WD", "TH", "FR", "SA"), when it has one.
std::string FormatDateTimeText(std::uint8_t code, bool withWeekday, double T, double H);

// DateTimeToText of T + H hours, without a weekday.
std::string FormatDateTimeHours(std::uint8_t code, double T, double H);

// The date alone, as layout 4.
std::string JulianCenturiesToDateText(double T);

// DD.MM.YYYY HH:MM (one blank; month first by TextOptions().DateOrder), rounded to the minute, with the
// AM/PM suffix of the 12-hour clock.
std::string DateTimeToShortText(double T);

// The moment whose date and time the text of that layout shows: T rounded to the minute in the
// minute layouts, to the second in all others (so that the weekday always belongs to the date shown).
double DateTextMoment(std::uint8_t code, double T);

// Weekday 1 (Sunday) .. 7 (Saturday) of the calendar date of T + H hours; 0 for a date outside the
// years 1..9999 or a moment that is no date.
int WeekdayOfMoment(double H, double T);

// The two-letter abbreviation of that weekday ("Su", "Mo", "Tu", "Wd", "Th", "Fr", "Sa"); empty when
// T is the empty value, its magnitude exceeds 10,000, or the date has no weekday.
std::string WeekdayText(double H, double T);

// Weekday 1 (Sunday) .. 7 (Saturday) of a calendar date of the program's calendar (Julian up to
// 1582-10-04, Gregorian from 1582-10-15); 0 for a date outside the years 1..9999 or one that does not
// exist (30 February, 1582-10-10).
int WeekdayOfDate(int year, int month, int day);

// Decimal text left-padded with "0" to two characters.
std::string TwoDigitText(int value);

// A year of CalendarFromJulian in the count without a year 0 (its 0 becomes -1).
inline int YearWithoutZero(int calendarYear)
{
    return calendarYear == 0 ? -1 : calendarYear;
}

} // namespace qv
