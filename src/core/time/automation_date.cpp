/*
 * Converts between day-count doubles and calendar parts by way of whole days counted from
 * 1970-01-01, which DayZero shifts to day 0. Both directions handle the sign separately, because
 * before day 0 the whole part is negative while the time of day still runs forward.
 */
#include "core/time/automation_date.hpp"

#include <cmath>
#include <cstdint>

namespace qv {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil calendar
// algorithms).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    // Months outside 1..12 carry into the year first.
    y += (m - 1) >= 0 ? (m - 1) / 12 : -((12 - m) / 12);
    m = ((m - 1) % 12 + 12) % 12 + 1;
    // The year is taken to start in March, so the leap day falls at its end; January and February
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// This is -25569, the count for day 0 itself.
const std::int64_t DayZero = DaysFromCivil(1899, 12, 30);

} // namespace

bool AutomationDateToParts(double Value, AutomationDateParts& Parts)
{
    // Years 1..9999 lie within about +-3 million days of day 0.
    if (!std::isfinite(Value) || std::fabs(Value) > 3.0e6) return false;
    const double whole = std::trunc(Value);
    std::int64_t days = static_cast<std::int64_t>(whole);
    // The size of the fraction is the time of day whatever the sign: -1.25 gives day -1 and 0.25 *
    // 86400 = 21600 seconds, 6:00.
    auto seconds = static_cast<std::int64_t>(std::nearbyint(std::fabs(Value - whole) * 86400.0));
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes 0:00 of day 2.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    int year = 0, month = 0, day = 0;
    CivilFromDays(DayZero + days, year, month, day);
    if (year < 1 || year > 9999) return false;
    Parts.Year = year;
    Parts.Month = month;
    Parts.Day = day;
    Parts.Hour = static_cast<int>(seconds / 3600);
    Parts.Minute = static_cast<int>(seconds / 60 % 60);
    Parts.Second = static_cast<int>(seconds % 60);
    return true;
}

double AutomationDateFromParts(const AutomationDateParts& Parts)
{
    const std::int64_t seconds = (DaysFromCivil(Parts.Year, Parts.Month, Parts.Day) - DayZero) * 86400 +
                                 Parts.Hour * 3600LL + Parts.Minute * 60LL + Parts.Second;
    // The division rounds down, so the remaining seconds are never negative: 1899-12-29 6:00 is
    // -64800 seconds, giving day -1, fraction 0.25 and the result -1.25.
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((86399 - seconds) / 86400);
    const double fraction = static_cast<double>(seconds - days * 86400) / 86400.0;
    // Before day 0 the fraction counts forward from the day's midnight, away from the whole part.
    return days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
}

} // namespace qv
