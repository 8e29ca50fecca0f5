/*
 * Guards the stored house system byte and the name table against numbers outside the range.
 */
#include "core/settings/house_system.hpp"

#include "core/settings/astro_settings.hpp"

namespace qv {

bool SetHouseSystemSetting(int System)
{
    // Checked before the cast: 256 would otherwise become 0.
    if (System < 0 || System >= HouseSystemCount) return false;
    HouseSystemSetting = static_cast<std::uint8_t>(System);
    return true;
}

std::string HouseSystemName(int System)
{
    if (System < 0 || System >= HouseSystemCount) return std::string();
    return HouseSystemNames[static_cast<std::size_t>(System)];
}

} // namespace qv
