#pragma once
// Program-wide settings of the aspects: the rows of the aspect table in use, the declination orb, and
// the selection, orbs and order of the chart's aspect list (the orbs and aspects settings set them).
#include <array>
#include <bitset>
#include <cstdint>

namespace qv {

// Number of rows of the aspect table in use (default 24).
inline std::int32_t AspectsInUse = 24;

// Orb of parallels and contraparallels of declination in degrees (10 arc minutes until the orbs and
// aspects settings change it; stored with the chart options as "DeclinationOrbis" of "CALCULATION").
inline double DeclinationOrb = 1.0 / 6.0;

// The aspects the orbs and aspects settings choose for the chart's aspect list, bit k for row k of the
// aspect table (rows 1..5 by default).
inline std::bitset<256> NatalAspectSelection = std::bitset<256>(0x3E);

// Orbs of the chart's aspect list in tenths of a degree: a row per aspect row 1..84 (OrbTable[k - 1]),
// a byte per body slot 0..39; 20 (2 degrees) everywhere until the orbs and aspects settings are read.
using OrbTableRows = std::array<std::array<std::uint8_t, 40>, 84>;
inline OrbTableRows OrbTable = [] {
    OrbTableRows t;
    for (auto& row : t)
        row.fill(20);
    return t;
}();

// Order of the chart's aspect list: 0 as found, 1 by bodies, 2 by exactness (chart options,
// "CALCULATION").
inline std::uint8_t Aspects_Order = 0;

} // namespace qv
