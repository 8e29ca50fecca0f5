#include "core/time/utc_clock.hpp"

#include "core/time/julian_time.hpp"

#include <chrono>
#include <utility>

namespace qv {

namespace {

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
    const double seconds = duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
    return (UnixEpochJulianDay + seconds / 86400.0 - JulianDay1900) / DaysPerJulianCentury;
}

} // namespace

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
