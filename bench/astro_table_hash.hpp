#pragma once
// FNV-1a over every field of every record of an astro table, bars -100 .. N + 102 (the padding left
// out), to compare tables to the byte across parts and builds.
#include "eventcalc/series/find_dynamic.hpp"

#include <cstdint>

namespace bench {

inline std::uint64_t AstroTableHash(const qv::TFindDynamic& s, int N)
{
    std::uint64_t h = 1469598103934665603ULL;
    auto add = [&](const auto& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t k = 0; k < sizeof v; ++k)
            h = (h ^ p[k]) * 1099511628211ULL;
    };
    for (int i = -qv::BarsBeforeGrid; i <= N + qv::BarsAfterGrid; ++i) {
        const qv::TBarPositions& r = s.Bar(i);
        add(r.T), add(r.Obliquity), add(r.Lon), add(r.Lon2), add(r.Lat), add(r.Extra1), add(r.Extra2);
        add(r.Extra3), add(r.Extra4), add(r.HourRuler), add(r.LunarDay), add(r.HourBegin);
        add(r.LunarDayBegin), add(r.NonTrading);
    }
    return h;
}

} // namespace bench
