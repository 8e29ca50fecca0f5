#pragma once
// The per-bar position record that the astro series object keeps for every bar and passes to the
// event evaluators: the compact positions (moment, obliquity, 40 longitudes as 6-byte reals, six
// 15-value arrays: heliocentric longitude, geocentric latitude, geocentric distance, heliocentric
// distance, heliocentric latitude, in-mundo position) and the planetary hour and lunar day of the
// bar. It lives in memory only and is never written to a file.
#include "core/base/empty_value.hpp"
#include "core/chart/positions48.hpp"

#include <cstdint>
#include <type_traits>

namespace qv {

inline constexpr std::uint8_t BarValueNotComputed = 100; // hour ruler and lunar day not computed

// The two moments come before the three bytes, so that the record has no padding between its fields.
struct TBarPositions : Positions48Record
{
    double HourBegin = EmptyValue;                // moment at which the planetary hour began
    double LunarDayBegin = EmptyValue;            // moment at which the lunar day began
    std::uint8_t HourRuler = BarValueNotComputed; // body ruling the planetary hour containing T
    std::uint8_t LunarDay = BarValueNotComputed;  // number of the lunar day containing T
    bool NonTrading = false;                      // T lies outside the trade time
};

static_assert(std::is_trivially_copyable_v<TBarPositions>);

// The 40 longitudes and the six 15-value arrays to the empty value; the astro series object clears
// every per-bar record it allocates with it.
inline void ClearBarPositions(TBarPositions& rec)
{
    ClearPositions48(rec);
}
inline constexpr auto& InitBarAstroRecord = ClearBarPositions;

} // namespace qv
