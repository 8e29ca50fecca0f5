/*
 * Finds a zodiac offset by scanning a time-ordered table, and subtracts it from a longitude to get
 * the sidereal sign.
 */
#include "core/ayanamsa/ayanamsa.hpp"

#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/settings/astro_settings.hpp"

#include <cmath>

namespace qv {

double AyanamsaAt(double T)
{
    return AyanamsaAt(T, AyanamsaSystem);
}

double AyanamsaAt(double T, std::int32_t system)
{
    // NaN must stop here: it fails the comparisons below and would return the last row's offset.
    if (system < 0 || system >= AyanamsaSystemCount || std::isnan(T)) return EmptyValue;
    const auto s = static_cast<std::size_t>(system);
    for (int i = 0; i + 1 < AyanamsaRowCount; ++i) {
        const AyanamsaRow& a = AyanamsaTable[i];
        const AyanamsaRow& b = AyanamsaTable[i + 1];
        // Zero or negative when T lies between the two rows or on one.
        if ((T - a.T) * (T - b.T) <= 0)
            return static_cast<double>(LinearInterp(a.Offset[s], b.Offset[s], a.T, b.T, T));
    }
    if (T < AyanamsaTable.front().T) return AyanamsaTable.front().Offset[s];
    return AyanamsaTable.back().Offset[s];
}

int SiderealSignOf(double Longitude, double T)
{
    const double offset = AyanamsaAt(T);
    if (IsEmptyValue(offset) || IsEmptyValue(Longitude) || !std::isfinite(Longitude)) return 0;
    // The difference can be negative (10 - 24 = -14), so it is wrapped first.
    return ZodiacSignOf(AngleMod(360, Longitude - offset));
}

} // namespace qv
