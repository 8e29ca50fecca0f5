#include "core/time/julian_time.hpp"

#include "core/base/delphi_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/settings/astro_settings.hpp"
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
    const long double c = y < 0 ? TruncExt(365.25L * y - 0.75L) : TruncExt(365.25L * y);
    long double jd = c + TruncExt(30.6001L * (m + 1)) + day + hour / 24.0L + 1720994.5L;
    if (gregorian) {
        const long double a = TruncExt(y / 100);
        jd += 2 - a + TruncExt(a / 4);
    }
    return static_cast<double>((jd - JulianDay1900) / DaysPerJulianCentury);
}

bool IsCalendarDate(int year, int month, int day)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    int length = lengths[month - 1];
    if (month == 2) {
        const long long y = year < 0 ? year + 1LL : year;
        const bool leap = year > 1582 ? (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 : y % 4 == 0;
        if (leap) length = 29;
    }
    return day <= length;
}

double LocalClockCenturies(const platform::LocalClockTime& t)
{
    return JulianCenturies1900(t.Year, t.Month, t.Day,
                               t.Hour + t.Minute / 60.0 + (t.Second + t.Millisecond / 1000.0) / 3600.0);
}

namespace {

// The day number (the Julian day from noon, plus a half) and the fraction of the day of a finite T;
// a fraction within the edge tolerance of 1 counts as the next day's start.
void SplitDay(double T, long double& i, long double& f)
{
    const long double jd = DaysPerJulianCentury * static_cast<long double>(T) + JulianDay1900 + 0.5L;
    i = FloorExt(jd);
    f = jd - i;
    if (f > 1 - DayEdgeTolerance) {
        i += 1;
        f = 0;
    }
}

} // namespace

double MomentToTheSecond(double T)
{
    constexpr double SecondsPerCentury = DaysPerJulianCentury * 86400.0;
    if (T == EmptyValue || !std::isfinite(T)) return T;
    return std::nearbyint(T * SecondsPerCentury) / SecondsPerCentury;
}

CalendarSecond CalendarSecondOf(double T)
{
    CalendarSecond c;
    double hour = 0, packed = 0;
    CalendarFromJulian(c.Year, c.Month, c.Day, T, hour, packed);
    c.Second = std::llround(hour * 3600.0);
    if (c.Second >= 86400) {
        CalendarFromJulian(c.Year, c.Month, c.Day, T + OneDayJC / 2.0, hour, packed);
        c.Second = 0;
    }
    return c;
}

double HourOfDay(double T)
{
    if (T == EmptyValue || !std::isfinite(T)) return 0;
    long double i, f;
    SplitDay(T, i, f);
    return static_cast<double>(f * 24);
}

namespace {

// Day numbers below this magnitude (about three billion years) take the integer conversion; every
// step of the extended-precision one is exact or rounds far from an integer there, so both give the
// same calendar.
constexpr long double IntegerDayLimit = 1099511627776.0L; // 2^40

// The day number of 1 January of year 1, the date of the empty value.
constexpr std::int64_t DayOfYearOne = 1721424;

int ToInt(std::int64_t v)
{
    if (!(v > std::numeric_limits<int>::min() && v < std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(v);
}

// Weekday 1 (Sunday) .. 7 (Saturday) of a day number; day 2415020 (1899-12-31) is a Sunday.
int WeekdayOfDayNumber(std::int64_t n)
{
    const std::int64_t r = (n + 1) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r) + 1;
}

// The published conversion from the day number i and the fraction f of the day, in extended
// precision, for any day number.
void CalendarOfDayExtended(long double i, long double f, CalendarMoment& m)
{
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
        const long double a = TruncExt((i - 1867216.25L) / 36524.25L);
        b = i + 1 + a - TruncExt(a / 4);
    }
    const long double c = b + 1524;
    const long double d = TruncExt((c - 122.1L) / 365.25L);
    const long double e = TruncExt(365.25L * d);
    const long double g = TruncExt((c - e) / 30.6001L);
    const long double dayWithFraction = c - e + f - TruncExt(30.6001L * g);
    const long double mo = g < 13.5L ? g - 1 : g - 13;
    const long double yr = (mo > 2.5L ? d - 4716 : d - 4715) - 4 * cycles;
    const long double wholeDay = TruncExt(dayWithFraction);
    m.Month = ToInt(mo);
    m.Year = ToInt(yr);
    m.Day = ToInt(wholeDay);
    m.Hour = static_cast<double>((dayWithFraction - wholeDay) * 24);
}

// The same conversion in integers, for a day number below IntegerDayLimit. The divisions by 36524.25,
// 365.25 and 30.6001 become divisions of whole numbers: none of their quotients is closer to a whole
// number than 1/306001, far above the rounding of the extended one.
void CalendarOfDayInteger(std::int64_t n, long double f, CalendarMoment& m)
{
    std::int64_t cycles = 0;
    if (n < 0) {
        cycles = (-n + 1460) / 1461;
        n += cycles * 1461;
    }
    std::int64_t b = n;
    if (n >= 2299161) {
        const std::int64_t a = (4 * n - 7468865) / 146097;
        b = n + 1 + a - a / 4;
    }
    const std::int64_t c = b + 1524;
    const std::int64_t d = (100 * c - 12210) / 36525;
    const std::int64_t k = c - 1461 * d / 4; // c - e
    const std::int64_t g = 10000 * k / 306001;
    const std::int64_t mo = g <= 13 ? g - 1 : g - 13;
    m.Month = static_cast<int>(mo);
    m.Year = ToInt((mo >= 3 ? d - 4716 : d - 4715) - 4 * cycles);
    m.Day = static_cast<int>(k - 306001 * g / 10000);
    // The extended conversion's day with fraction, less its whole day, is f itself: f lies on a grid
    // of 2^-45 or coarser (the day number of a double T is worked out from about 2^21), and c - e is
    // below 2^9, so their sum is exact.
    m.Hour = static_cast<double>(f * 24);
}

} // namespace

CalendarMoment CalendarMomentOf(double T)
{
    CalendarMoment m;
    if (T == EmptyValue || !std::isfinite(T)) {
        m.Weekday = WeekdayOfDayNumber(DayOfYearOne);
        return m;
    }
    long double i, f;
    SplitDay(T, i, f);
    if (std::fabs(i) < IntegerDayLimit) {
        // Exact: i is a whole number below 2^40.
        const auto n = static_cast<std::int64_t>(static_cast<double>(i));
        CalendarOfDayInteger(n, f, m);
        if (m.Year >= 1 && m.Year <= 9999) m.Weekday = WeekdayOfDayNumber(n);
    } else {
        CalendarOfDayExtended(i, f, m);
    }
    if (m.Year < 0) m.Year -= 1;
    return m;
}

void CalendarFromJulian(int& year, int& month, int& day, double T, double& hour, double& time)
{
    const CalendarMoment m = CalendarMomentOf(T);
    year = m.Year;
    month = m.Month;
    day = m.Day;
    hour = m.Hour;
    time = DecimalToDms(hour);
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
