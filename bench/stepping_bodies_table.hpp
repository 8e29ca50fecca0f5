#pragma once
// A computed astro series of Bars hourly grid bars in which body slot k (k < Bodies) steps into the
// next sign every 30 + k bars: events over it change often and predictably.
#include "core/binary/real48.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <memory>

namespace bench {

inline std::unique_ptr<qv::TFindDynamic> SteppingBodiesTable(int Bars, int Bodies)
{
    qv::GlobalBarCount = 0;
    auto s = std::make_unique<qv::TFindDynamic>();
    s->TMin = 0.5;
    s->TMax = s->TMin + (Bars - 1) * qv::OneDayJC / 24;
    s->Allocate(Bars, 0);
    for (int b = -qv::BarsBeforeGrid; b <= Bars + qv::BarsAfterGrid; ++b) {
        qv::TBarAstroRecord& r = s->Bar(b);
        r.T = s->TOfIndex(b);
        for (int slot = 0; slot < Bodies; ++slot)
            r.Lon[static_cast<std::size_t>(slot)] = qv::DoubleToReal48((b / (30 + slot)) % 12 * 30.0 + 15.0);
    }
    s->TableComputed = true;
    return s;
}

} // namespace bench
