#include "core/time/julian_time.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/program_settings.hpp"
#include "core/text/dms.hpp"

#include <cmath>
#include <limits>

namespace qv {

namespace {

// A day fraction closer than this to the next day (about a millisecond, far above the rounding noise
// of T) is taken as the start of the next day, so that midnight never comes back as 24:00 of the day
// before.
constexpr long double DayEdgeTolerance = 1e-8L;

int ToInt(long double v)
{
    if (!(v > std::numeric_limits<int>::min() && v < std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(v);
}

} // namespace

// clang-format off
const std::array<DeltaTRow, 18> DeltaTTable = {{
    {1900, -4.22f}, {1905, 3.036f}, {1910, 10.174f}, {1915, 15.799f}, {1920, 19.756f}, {1925, 22.0f},
    {1930, 23.0f},  {1935, 23.0f},  {1940, 24.0f},   {1945, 26.0f},   {1950, 29.0f},   {1955, 31.0f},
    {1960, 33.0f},  {1965, 36.0f},  {1970, 40.0f},   {1975, 46.0f},   {1977, 49.0f},   {1981, 52.0f},
}};
// clang-format on

const char* MonthAbbreviation(int month)
{
    return month >= 1 && month <= 12 ? MonthAbbreviations[static_cast<std::size_t>(month)] : "";
}

double JulianCenturies1900(int year, int month, int day, double hour)
{
    // The published conversion with 30.6001 and 1720994.5, worked in extended precision.
    long double y = year;
    if (y < 0) y += 1;
    // The switch value year.MMDD as a scaled number, so that the comparison is exact. The Gregorian
    // calendar starts at 1582-10-15 0:00 itself.
    const long double switchValue = y * 10000 + month * 100.0L + day + hour / 24.0L;
    const bool gregorian = switchValue >= 15821015.0L;
    long double m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    const long double c = y < 0 ? std::trunc(365.25L * y - 0.75L) : std::trunc(365.25L * y);
    long double jd = c + std::trunc(30.6001L * (m + 1)) + day + hour / 24.0L + 1720994.5L;
    if (gregorian) {
        const long double a = std::trunc(y / 100);
        jd += 2 - a + std::trunc(a / 4);
    }
    return static_cast<double>((jd - JulianDay1900) / DaysPerJulianCentury);
}

namespace {

// The day number (the Julian day from noon, plus a half) and the fraction of the day of a finite T;
// a fraction within the edge tolerance of 1 counts as the next day's start.
void SplitDay(double T, long double& i, long double& f)
{
    const long double jd = DaysPerJulianCentury * static_cast<long double>(T) + JulianDay1900 + 0.5L;
    i = std::floor(jd);
    f = jd - i;
    if (f > 1 - DayEdgeTolerance) {
        i += 1;
        f = 0;
    }
}

} // namespace

double HourOfDay(double T)
{
    if (T == EmptyValue || !std::isfinite(T)) return 0;
    long double i, f;
    SplitDay(T, i, f);
    return static_cast<double>(f * 24);
}

void CalendarFromJulian(int& year, int& month, int& day, double T, double& hour, double& time)
{
    if (T == EmptyValue || !std::isfinite(T)) {
        year = month = day = 1;
        hour = time = 0;
        return;
    }
    long double i, f;
    SplitDay(T, i, f);
    // The conversion's integer parts hold from JD 0 on. An earlier day lies in the proleptic Julian
    // calendar, which repeats every 4 years of 1461 days: it is moved forward by whole cycles and its
    // year moved back by as many.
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
    month = ToInt(mo);
    year = ToInt(yr);
    day = ToInt(wholeDay);
    hour = static_cast<double>((dayWithFraction - wholeDay) * 24);
    time = DecimalToDms(hour);
    if (year < 0) year -= 1;
}

double DeltaT(double T)
{
    const double t100 = 100 * T;
    const double Y = std::fabs(t100) < 1e15 ? static_cast<double>(Round(t100)) + 1900 : t100;
    if (Y > 1900 && Y < 1981) {
        for (std::size_t i = 0; i + 1 < DeltaTTable.size(); ++i) {
            const DeltaTRow& lo = DeltaTTable[i];
            const DeltaTRow& hi = DeltaTTable[i + 1];
            if (lo.year <= Y && Y < hi.year) {
                const double seconds = lo.seconds + (t100 + 1900 - lo.year) *
                                                        (static_cast<double>(hi.seconds) - lo.seconds) /
                                                        (hi.year - lo.year);
                return seconds * OneSecondJC;
            }
        }
    }
    const double minutes = 0.41 + 1.2053 * T + 0.4992 * T * T;
    return minutes / 1440 * OneDayJC - 29 * OneSecondJC;
}

double ApplyDeltaT(double T)
{
    return DeltaTSetting != 0 ? T + DeltaT(T) : T;
}

} // namespace qv
