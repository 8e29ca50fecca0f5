#pragma once
// The price history the "Neural Net" window tests open their windows over: 60 daily bars, each
// value 100 + i % 7, the series' span running ten days past the last bar and the view on all of it.
#include "app/lbc/predictor_profile.hpp"
#include "app/view/viewed_interval.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <cstddef>

namespace nnwindowtest {

inline void FillDailyBars(qv::TFindDynamic& Series, qv::TViewedInterval& View)
{
    qv::TTime_Set& s = Series.TimeSet;
    s.BarPeriod = qv::OneDayJC;
    for (int i = 0; i < 60; ++i) {
        auto* b = s.NewBar();
        b->Time = 1.2 + i * qv::OneDayJC;
        b->Values.fill(1e10);
        for (int v = 0; v < 4; ++v)
            b->Values[static_cast<std::size_t>(v)] = 100 + i % 7;
    }
    Series.TMin = 1.2;
    Series.TMax = 1.2 + 69 * qv::OneDayJC;
    View.ViewTMin = Series.TMin;
    View.ViewTMax = Series.TMax;
}

} // namespace nnwindowtest
