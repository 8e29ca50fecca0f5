/*
 * Supplies the present moment from an installed clock or, failing that, the system clock, and
 * converts Unix seconds to Julian centuries since 1900.0.
 */
#include "core/time/utc_clock.hpp"

#include "core/time/julian_time.hpp"
#include "platform/local_clock.hpp"

#include <chrono>
#include <cmath>
#include <utility>

namespace qv {

namespace {

// The static inside the function is built at first use, so a clock can be installed even during
// static initialization.
std::function<double()>& InstalledClock()
{
    static std::function<double()> clock;
    return clock;
}

// Julian day of 1970-01-01 0:00 UT, the system clock's epoch.
constexpr double UnixEpochJulianDay = 2440587.5;

double SystemUtcNow()
{
    using namespace std::chrono;
    return MomentOfUnixSeconds(
        duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count());
}

} // namespace

double MomentOfUnixSeconds(double Seconds)
{
    // Seconds become days on the Julian day count, then days since 1900.0, then centuries: 86400
    // seconds reach day 2440588.5.
    return (UnixEpochJulianDay + Seconds / 86400.0 - JulianDay1900) / DaysPerJulianCentury;
}

double MomentOfClockReading(const platform::LocalClockTime& Reading)
{
    // floor goes to the earlier second even before 1970: -0.5 gives -1.
    return MomentOfUnixSeconds(std::floor(platform::UnixSecondsOf(Reading)));
}

double UtcNow()
{
    const std::function<double()>& clock = InstalledClock();
    return clock ? clock() : SystemUtcNow();
}

void SetUtcClock(std::function<double()> Clock)
{
    InstalledClock() = std::move(Clock);
}

} // namespace qv
