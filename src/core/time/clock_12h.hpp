#pragma once
// The 12-hour clock. With TextOptions().TwelveHourClock on (as it always is), hours run 1..12: 0:30 is
// 12:30 AM and 12:30 is 12:30 PM.

namespace qv {

// PM = hour >= 12, when 12 is subtracted; with the 12-hour flag on a result below 1 has 12 added.
void HourTo12h(bool& PM, double& hour, double decimalHour);

// The 24-hour hour: with the flag on an hour of 12 or more first has 12 subtracted; then PM adds 12.
double Hour12hTo24h(bool PM, double hour);
int Hour12hTo24hInt(bool PM, int hour);

} // namespace qv
