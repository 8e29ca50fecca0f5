#include "platform/local_clock.hpp"

#include <QDate>
#include <chrono>
#include <ctime>

namespace platform {

namespace {

std::function<LocalClockTime()>& Clock()
{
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
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    t.Millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return t;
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
