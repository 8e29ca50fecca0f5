#pragma once
// Program-wide settings that the time routines read. The options windows own them and set them;
// until then they hold their defaults.
#include <cstdint>

namespace qv {

// Delta T applied (1) or not (0). On; no window of the program changes it.
inline std::uint8_t DeltaTSetting = 1;

// The 12-hour clock flag of HourTo12h (1 = on). On; no window of the program changes it.
inline std::uint8_t TwelveHourClockSetting = 1;

// Date order of the date texts: 0 = day first, 1 = month first (the default).
inline std::uint8_t DateOrderSetting = 1;

} // namespace qv
