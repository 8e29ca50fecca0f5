#pragma once
// An astro series object of N daily bars whose records are the mean-motion bars (mean_motion_bars.hpp),
// its table computed, for the benchmarks of models over the astro series.
#include "core/settings/bar_count.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "mean_motion_bars.hpp"

#include <memory>

namespace bench {

inline std::unique_ptr<qv::TFindDynamic> MeanMotionSeries(int N)
{
    qv::GlobalBarCount = N;
    auto s = std::make_unique<qv::TFindDynamic>();
    const std::vector<qv::TBarPositions> bars = MeanMotionBars(1.0, N, false);
    s->TMin = bars[1].T;
    s->TMax = bars[static_cast<std::size_t>(N)].T;
    s->Allocate(N, 0);
    for (int b = 0; b <= N + 2; ++b)
        static_cast<qv::TBarPositions&>(s->Bar(b)) = bars[static_cast<std::size_t>(b)];
    for (int b = -qv::BarsBeforeGrid; b <= N + qv::BarsAfterGrid; ++b)
        s->Bar(b).T = s->TOfIndex(b);
    s->TableComputed = true;
    return s;
}

} // namespace bench
