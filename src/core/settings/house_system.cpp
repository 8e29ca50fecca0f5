#include "core/settings/house_system.hpp"

namespace qv {

namespace {
std::uint8_t& Setting()
{
    static std::uint8_t value = 0;
    return value;
}
} // namespace

std::uint8_t HouseSystemSetting()
{
    return Setting();
}

bool SetHouseSystemSetting(int System)
{
    if (System < 0 || System >= HouseSystemCount) return false;
    Setting() = static_cast<std::uint8_t>(System);
    return true;
}

std::string HouseSystemName(int System)
{
    if (System < 0 || System >= HouseSystemCount) return std::string();
    return HouseSystemNames[static_cast<std::size_t>(System)];
}

} // namespace qv
