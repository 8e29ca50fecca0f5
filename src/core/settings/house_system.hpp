#pragma once
// The house system of the program: one byte 0..12, chosen in the options window or in the House
// System dialog; windows pass it to the house-cusp routines with the chart computation's options.

#include <array>
#include <cstdint>
#include <string>

namespace qv {

// Stores the program-wide HouseSystemSetting (core/base/program_settings.hpp); a number outside 0..12
// is refused (false, the setting unchanged).
bool SetHouseSystemSetting(int System);

// The name of a system, empty for a number outside 0..12.
std::string HouseSystemName(int System);

} // namespace qv
