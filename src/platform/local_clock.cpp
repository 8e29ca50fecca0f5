/*
 * Reads local time through one replaceable source: the function held in Clock() answers when one
 * is set, otherwise the system clock does. The current date is derived from the same reading, so a
 * replaced clock moves it too, while UnixSecondsOf converts a given reading without consulting the
 * source.
 */
#include "platform/local_clock.hpp"

#include <QDate>
#include <chrono>
#include <ctime>

namespace platform {

namespace {

std::function<LocalClockTime()>& Clock()
{
    // Built on first use, so a call made during static initialization elsewhere still finds it
    // constructed.
    static std::function<LocalClockTime()> clock;
    return clock;
}

} // namespace

LocalClockTime LocalTimeNow()
{
    if (Clock()) return Clock()();
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    LocalClockTime t;
    t.Year = tm.tm_year + 1900;
    t.Month = tm.tm_mon + 1;
    t.Day = tm.tm_mday;
    t.Hour = tm.tm_hour;
    t.Minute = tm.tm_min;
    t.Second = tm.tm_sec;
    t.UtcOffsetSeconds = static_cast<int>(tm.tm_gmtoff);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    t.Millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return t;
}

double UnixSecondsOf(const LocalClockTime& Local)
{
    std::tm tm{};
    tm.tm_year = Local.Year - 1900;
    tm.tm_mon = Local.Month - 1;
    tm.tm_mday = Local.Day;
    tm.tm_hour = Local.Hour;
    tm.tm_min = Local.Minute;
    tm.tm_sec = Local.Second;
    tm.tm_isdst = -1; // the process's zone tells whether summer time is in force
    // With a known offset the fields are read as universal time and the offset is taken off:
    // 1970-01-01 01:00:00 at 3600 gives 3600 - 3600 = 0.
    const double seconds = Local.UtcOffsetSeconds == LocalClockTime::UnknownUtcOffset
                               ? static_cast<double>(mktime(&tm))
                               : static_cast<double>(timegm(&tm)) - Local.UtcOffsetSeconds;
    return seconds + Local.Millisecond / 1000.0;
}

void SetLocalClock(std::function<LocalClockTime()> clock)
{
    Clock() = std::move(clock);
}

QDate LocalDateToday()
{
    const LocalClockTime now = LocalTimeNow();
    return QDate(now.Year, now.Month, now.Day);
}

} // namespace platform
