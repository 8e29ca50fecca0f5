/*
 * Turns a moment into one of eight date and time texts, and answers weekday, zone offset and
 * weekend questions. Moments are counted in Julian centuries, so hour offsets are scaled by
 * OneDayJC before they are added. The formatter shifts the moment, splits it into calendar parts,
 * rounds the time and carries into the date before it builds strings, so that the weekday matches
 * the date shown.
 */
#include "core/tables/date_time_text.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/program_settings.hpp"
#include "core/time/clock_12h.hpp"
#include "core/time/julian_time.hpp"

#include <array>
#include <cmath>

namespace qv {

namespace {

std::string Two(int v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// The sign goes before the padding, so -44 gives "-0044".
std::string Four(int v)
{
    std::string s = std::to_string(v < 0 ? -v : v);
    while (s.size() < 4)
        s.insert(s.begin(), '0');
    return v < 0 ? "-" + s : s;
}

constexpr std::array<const char*, 7> WeekdayNames = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                     "THURSDAY", "FRIDAY", "SATURDAY"};

} // namespace

int WeekdayOfDate(int year, int month, int day)
{
    // T of the date at noon is a whole number of days after 1899-12-31 12:00, a Sunday.
    const double days = std::floor(JulianCenturies1900(year, month, day, 12.0) * DaysPerJulianCentury + 0.5);
    const long long n = static_cast<long long>(days);
    // Dates before the base day make n negative, and % keeps the sign: 1899-12-30 has n = -1, then
    // -1 + 7 = 6, Saturday.
    return static_cast<int>(((n % 7) + 7) % 7);
}

void FormatDateTimeText(std::uint8_t layout, bool withWeekday, std::string& text, double offset, double T)
{
    text.clear();
    if (layout > 7) return;
    // A moment that is no date (the empty value, not finite, or beyond the calendar's years
    // -9999..9999, about 200 centuries) gives an empty text instead of a made-up date.
    const double local = T + offset / 24.0 * OneDayJC;
    if (IsEmptyValue(T) || !std::isfinite(local) || std::fabs(local) > 200) return;
    int year = 0, month = 0, day = 0;
    double hour = 0, hms = 0;
    CalendarFromJulian(year, month, day, local, hour, hms);

    // The time of day in seconds, rounded as the layout shows it; a carry moves the date on.
    const bool toMinute = layout == 1 || layout == 2 || layout == 3 || layout == 7;
    const bool toSecond = layout == 0 || layout == 5;
    // Layouts 4 and 6 show no time and keep this floor, so rounding cannot push their date on. At
    // 23:59:40 layout 1 rounds to 1440 minutes, 86400 seconds, and shows 00:00 of the next day,
    // while layout 0 stays at 86380.
    long long seconds = static_cast<long long>(std::floor(hour * 3600.0));
    if (toMinute) seconds = static_cast<long long>(Round(hour * 60.0)) * 60;
    if (toSecond) seconds = static_cast<long long>(Round(hour * 3600.0));
    if (seconds >= 86400) {
        seconds -= 86400;
        double h2 = 0, t2 = 0;
        // Just the date is wanted from the moment one day later; h2 and t2 are discarded.
        CalendarFromJulian(year, month, day, local + OneDayJC, h2, t2);
    }
    if (seconds < 0) seconds = 0;
    // Tested after the carry, which can itself move the year.
    if (year < -9999 || year > 9999) return;
    int hh = static_cast<int>(seconds / 3600);
    const int mm = static_cast<int>(seconds / 60 % 60);
    const int ss = static_cast<int>(seconds % 60);

    std::string suffix;
    if (AmPmDisplayOption != 0) {
        bool pm = false;
        double h12 = 0;
        HourTo12h(pm, h12, static_cast<double>(hh));
        hh = static_cast<int>(Round(h12));
        suffix = pm ? " PM" : " AM";
    }

    // The order applies to the compact form too: 5 March 2024 is "20240305" month first and
    // "20240503" day first.
    const bool monthFirst = DateOrderSetting != 0;
    const std::string first = Two(monthFirst ? month : day);
    const std::string second = Two(monthFirst ? day : month);
    const std::string dateY = first + "." + second + "." + std::to_string(year);
    const std::string compact = Four(year) + first + second;
    const std::string hm = Two(hh) + ":" + Two(mm);
    const std::string hms6 = hm + ":" + Two(ss);

    switch (layout) {
    case 0:
        text = dateY + "  " + hms6 + suffix;
        break;
    case 1:
        text = dateY + "  " + hm + suffix;
        break;
    case 2:
        text = hm + suffix;
        break;
    case 3:
        text = first + "." + second + "  " + hm + suffix;
        break;
    case 4:
        text = dateY;
        break;
    case 5:
        text = hms6 + suffix;
        break;
    case 6:
        text = compact;
        break;
    case 7:
        text = compact + "  " + hm + suffix;
        break;
    default:
        break;
    }
    if (withWeekday)
        text += std::string(" ") + WeekdayNames[static_cast<std::size_t>(WeekdayOfDate(year, month, day))];
    if (text.size() > 255) text.resize(255);
}

// Periods must be sorted by rising fromT, because the search stops at the first one that starts
// after T. A T before them all gets the first period's offset; defaultOffset serves an empty list.
double T_TZ::OffsetAtT(double defaultOffset, double T) const
{
    if (Periods.empty()) return defaultOffset;
    double offset = Periods.front().offset;
    for (const auto& p : Periods) {
        if (p.fromT <= T)
            offset = p.offset;
        else
            break;
    }
    return offset;
}

bool IsNonTradingTime(const TTradeTimeRecord* record, int year, int month, int day, double /*hour*/,
                      double /*T*/, int /*flag1*/, int /*flag2*/)
{
    // A null record means the default-constructed one, built once and shared by later calls.
    static const TTradeTimeRecord current;
    const TTradeTimeRecord& rec = record ? *record : current;
    if (!rec.weekendsClosed) return false;
    const int wd = WeekdayOfDate(year, month, day);
    // The whole day counts, in the calendar of the date passed in: 0 is Sunday, 6 Saturday.
    return wd == 0 || wd == 6;
}

} // namespace qv
