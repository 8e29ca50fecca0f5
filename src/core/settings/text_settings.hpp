#pragma once
// The settings of the date, time and price texts: the clock, the date order and the decimal comma
// (TextOptions() of core/settings/settings_records.hpp, in the program's settings record).
#include <cstdint>

namespace qv {

struct TextSettings
{
    // The 12-hour clock flag of HourTo12h (1 = on: hours 1..12). On; no window of the program changes it.
    std::uint8_t TwelveHourClock = 1;
    // Date order of the date texts: 0 = day first, 1 = month first (the default).
    std::uint8_t DateOrder = 1;
    // 12-hour clock with "AM"/"PM" in the date and time texts (a trader option; off until set).
    std::uint8_t AmPmDisplay = 0;
    // Price texts with a decimal comma (1) or a decimal point (0).
    std::uint8_t DecimalComma = 0;

    bool operator==(const TextSettings&) const = default;
};

} // namespace qv
