/*
 * Turns a moment T into date and time texts and finds weekdays. DateTimeToText does the main work:
 * it rejects moments that are no date, rounds to the precision of the layout, and only then splits
 * the result into the pieces that the layouts combine. The other text functions add an hour
 * offset, a weekday or a small change of spacing to its result. Weekdays go through the calendar
 * date, and 0 stands for no weekday throughout.
 */
#include "core/time/date_time_text.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/settings_records.hpp"
#include "core/time/clock_12h.hpp"
#include "core/time/julian_time.hpp"

#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

// Indexed directly by weekday 1..7; the empty entry 0 keeps the numbering aligned.
constexpr std::array<const char*, 8> WeekdayCapitals = {"", "SU", "MO", "TU", "WD", "TH", "FR", "SA"};

// Beyond about 200 centuries from 1900 the calendar leaves the years -9999..9999 that the texts show.
constexpr double CalendarReach = 200;

enum class Precision { Minute, Second };

// Minute precision belongs to the layouts that show a time without seconds. Every other code,
// date-only and unknown ones included, rounds to the second, so a new layout ending in minutes
// must be added here.
Precision PrecisionOf(std::uint8_t code)
{
    return code == 1 || code == 2 || code == 3 || code == 7 || code == 12 ? Precision::Minute
                                                                          : Precision::Second;
}

// A moment split into a calendar date (the calendar's own year numbering) and a whole second of the
// day, rounded as the layout shows it; `shift` is the rounded moment minus T, in Julian centuries.
struct RoundedMoment
{
    int year = 0, month = 0, day = 0;
    int seconds = 0; // 0 .. 86399
    double shift = 0;
};

bool IsDate(double T)
{
    return !IsEmptyValue(T) && std::isfinite(T) && std::fabs(T) <= CalendarReach;
}

// Rounds on whole seconds of the day, so that a carry runs through minute and hour by itself. With
// minute precision 14:59:40 gives (14 * 60 + 60) * 60 = 54000 seconds, which is 15:00 and not
// 14:60.
RoundedMoment RoundMoment(Precision precision, double T)
{
    RoundedMoment r;
    double hour = 0, hms = 0;
    CalendarFromJulian(r.year, r.month, r.day, T, hour, hms);
    const int whole = static_cast<int>(hour);
    const double fraction = hour - whole;
    int seconds = 0;
    if (precision == Precision::Minute) {
        seconds = (whole * 60 + static_cast<int>(Round(fraction * 60))) * 60;
    } else {
        const int minute = static_cast<int>(fraction * 60);
        const int second = static_cast<int>(Round((hour - whole - minute / 60.0) * 3600));
        seconds = whole * 3600 + minute * 60 + second;
    }
    // Taken before a full day is removed below; afterwards it would be a day too small. For
    // 23:59:40 rounded to the minute it is +20 seconds.
    r.shift = (seconds - hour * 3600) * OneSecondJC;
    if (seconds >= 86400) {
        // The rounding reaches midnight: the next calendar day (the calendar switch of 1582 included).
        seconds -= 86400;
        double h = 0, t = 0;
        // Stepping from noon to noon stays far from the day boundary, where rounding noise in T
        // could pick the wrong date. From 4 October 1582 the step leads to 15 October.
        CalendarFromJulian(r.year, r.month, r.day, JulianCenturies1900(r.year, r.month, r.day, 12) + OneDayJC,
                           h, t);
    }
    r.seconds = seconds;
    return r;
}

std::string YearText(int year, bool fourDigits)
{
    if (!fourDigits) return std::to_string(year);
    // Padding works on the absolute value so that the zeros follow the minus sign: -44 becomes
    // "-0044".
    std::string digits = std::to_string(std::abs(year));
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return year < 0 ? "-" + digits : digits;
}

} // namespace

std::string TwoDigitText(int value)
{
    std::string s = std::to_string(value);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s;
}

int WeekdayOfDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
    // The noon of the date is a whole number of days after 1899-12-31 12:00, a Sunday; a date that the
    // calendar moves to another day (30 February, the ten days dropped in 1582) does not exist.
    const double T = JulianCenturies1900(year, month, day, 12.0);
    // Converting the date to T and back exposes days that do not exist: 30 February 2004 returns
    // as 1 March and gives 0.
    const CalendarMoment c = CalendarMomentOf(T);
    if (c.Year != year || c.Month != month || c.Day != day) return 0;
    const long long days = std::llround(T * DaysPerJulianCentury);
    // The remainder of a negative number is negative in C++, so 7 is added before the second
    // remainder. 1 January 1900 is day 1 and gives 2, Monday; 30 December 1899 is day -1 and gives
    // 7, Saturday.
    return static_cast<int>(((days % 7) + 7) % 7) + 1;
}

std::string DateTimeToText(std::uint8_t code, double T)
{
    if (TextOptions().DateOrder > 1 || !IsDate(T)) return {};
    const RoundedMoment r = RoundMoment(PrecisionOf(code), T);
    const int year = YearWithoutZero(r.year);
    // Checked after rounding, because 31 December 9999 23:59:40 in a minute layout carries into
    // year 10000.
    if (year < -9999 || year > 9999) return {};
    int hh = r.seconds / 3600;
    const int mm = r.seconds / 60 % 60;
    const int ss = r.seconds % 60;

    std::string suffix;
    // Layout 102 is left out so that its text never depends on the clock setting. For the others
    // hour 14 becomes "02" with " PM"; layouts without a time ignore the suffix.
    if (TextOptions().AmPmDisplay == 1 && code != 102) {
        bool pm = false;
        double h12 = 0;
        HourTo12h(pm, h12, hh);
        hh = static_cast<int>(h12);
        suffix = pm ? " PM" : " AM";
    }

    const bool monthFirst = TextOptions().DateOrder == 1;
    const std::string dd = TwoDigitText(r.day);
    const std::string mo = TwoDigitText(r.month);
    // These two follow the date order setting. Layouts 101 and 102 use month and day directly and
    // so stay month first.
    const std::string first = monthFirst ? mo : dd;
    const std::string second = monthFirst ? dd : mo;
    const std::string y = YearText(year, false);
    const std::string hm = TwoDigitText(hh) + ":" + TwoDigitText(mm);
    const std::string hms = hm + ":" + TwoDigitText(ss);
    const std::string mon = MonthAbbreviationsWithPoint[static_cast<std::size_t>(r.month)];

    switch (code) {
    case 0:
        return first + "." + second + "." + y + "  " + hms + suffix;
    case 1:
        return first + "." + second + "." + y + "  " + hm + suffix;
    case 2:
        return hm + suffix;
    case 3:
        return first + "." + second + "  " + hm + suffix;
    case 4:
        return first + "." + second + "." + y;
    case 5:
        return hms + suffix;
    case 6:
        return YearText(year, true) + first + second;
    case 7:
        return YearText(year, true) + first + second + "  " + hm + suffix;
    case 10:
        return monthFirst ? mon + "  " + std::to_string(r.day) + " " + y
                          : std::to_string(r.day) + " " + mon + " " + y;
    case 11:
        return mon + " " + y;
    case 12:
        return (monthFirst ? mon + " " + dd + ", " + y : dd + " " + mon + " " + y) + " " + hm + suffix;
    case 20:
        return first + "." + second;
    case 101:
        return mo + "/" + dd + "/" + y;
    case 102: {
        const int h24 = r.seconds / 3600;
        return mo + "/" + dd + "/" + y + "   " + TwoDigitText(h24) + ":" + TwoDigitText(mm) + ":" +
               TwoDigitText(ss);
    }
    default:
        return {};
    }
}

double DateTextMoment(std::uint8_t code, double T)
{
    // What is no date comes back unchanged, so a caller can pass the empty value through.
    if (!IsDate(T)) return T;
    return T + RoundMoment(PrecisionOf(code), T).shift;
}

std::string FormatDateTimeText(std::uint8_t code, bool withWeekday, double T, double H)
{
    const double local = T + H * OneDayJC / 24;
    std::string text = DateTimeToText(code, local);
    if (withWeekday && !text.empty()) {
        // The weekday is taken from the rounded moment: Friday 5 March 2004 23:59:40 in layout 1
        // reads 06.03.2004 00:00 and must get "SA". The offset is 0 because the local moment
        // already contains H.
        const int weekday = WeekdayOfMoment(0, DateTextMoment(code, local));
        if (weekday != 0) text += std::string(" ") + WeekdayCapitals[static_cast<std::size_t>(weekday)];
    }
    return text;
}

std::string FormatDateTimeHours(std::uint8_t code, double T, double H)
{
    return DateTimeToText(code, T + H * OneDayJC / 24);
}

std::string JulianCenturiesToDateText(double T)
{
    return DateTimeToText(4, T);
}

std::string DateTimeToShortText(double T)
{
    std::string text = DateTimeToText(1, T);
    // Layout 1 with its two blanks between the date and the time made one.
    const auto gap = text.find("  ");
    // An empty text has no gap and is returned as it is.
    if (gap != std::string::npos) text.erase(gap, 1);
    return text;
}

// Uses the date of the unrounded moment, so 23:59:59.9 still belongs to the old day; callers that
// show a rounded text pass it through DateTextMoment first.
int WeekdayOfMoment(double H, double T)
{
    const double local = T + H * OneDayJC / 24;
    if (!IsDate(local)) return 0;
    int year = 0, month = 0, day = 0;
    double hour = 0, hms = 0;
    CalendarFromJulian(year, month, day, local, hour, hms);
    return WeekdayOfDate(year, month, day);
}

std::string WeekdayText(double H, double T)
{
    // The negated comparison also rejects NaN, which a plain "greater than" test would let
    // through.
    if (IsEmptyValue(T) || !(std::fabs(T) <= 10000)) return {};
    const int weekday = WeekdayOfMoment(H, T);
    // This table starts with Sunday at index 0, unlike WeekdayCapitals, hence the minus 1.
    return weekday == 0 ? std::string()
                        : std::string(WeekdayAbbreviations[static_cast<std::size_t>(weekday - 1)]);
}

} // namespace qv
