/*
 * Converts an hour of the day to AM/PM form and back: 0.5 becomes 12.5 AM, and the way back needs
 * the flag still on, or 12.5 AM would stay 12.5.
 */
#include "core/time/clock_12h.hpp"

#include "core/settings/settings_records.hpp"

namespace qv {

void HourTo12h(bool& PM, double& hour, double decimalHour)
{
    PM = decimalHour >= 12;
    hour = PM ? decimalHour - 12 : decimalHour;
    if (TextOptions().TwelveHourClock != 0 && hour < 1) hour += 12;
}

double Hour12hTo24h(bool PM, double hour)
{
    if (TextOptions().TwelveHourClock != 0 && hour >= 12) hour -= 12;
    return PM ? hour + 12 : hour;
}

int Hour12hTo24hInt(bool PM, int hour)
{
    if (TextOptions().TwelveHourClock != 0 && hour >= 12) hour -= 12;
    return PM ? hour + 12 : hour;
}

} // namespace qv
