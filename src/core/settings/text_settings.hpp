#pragma once
// Program-wide settings of the date, time and price texts: the clock, the date order and the decimal
// comma.
#include <cstdint>

namespace qv {

// The 12-hour clock flag of HourTo12h (1 = on: hours 1..12). On; no window of the program changes it.
inline std::uint8_t TwelveHourClockSetting = 1;

// Date order of the date texts: 0 = day first, 1 = month first (the default).
inline std::uint8_t DateOrderSetting = 1;

// 12-hour clock with "AM"/"PM" in the date and time texts (a trader option; off until set).
inline std::uint8_t AmPmDisplayOption = 0;

// Price texts with a decimal comma (1) or a decimal point (0).
inline std::uint8_t DecimalCommaMode = 0;

} // namespace qv
