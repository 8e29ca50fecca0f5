#pragma once
// The astro series object of the composite benchmarks: N daily bars from T0 whose four prices follow
// one wavy path from 100, the table allocated for N bars (its records left for each benchmark).
#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace bench {

inline std::unique_ptr<qv::TFindDynamic> CompositeHistory(int N, double T0)
{
    qv::GlobalBarCount = N;
    qv::BarCapacity = std::max(qv::BarCapacity, N);
    auto series = std::make_unique<qv::TFindDynamic>();
    qv::TTime_Set& s = series->TimeSet;
    s.BarPeriod = qv::OneDayJC;
    double price = 100;
    for (int k = 0; k < N; ++k) {
        auto* b = s.NewBar();
        b->Time = T0 + k * qv::OneDayJC;
        price *= 1 + 0.01 * std::sin(k * 0.7) * std::cos(k * 0.013);
        b->Values.fill(qv::EmptyValue);
        for (int slot = 0; slot < 4; ++slot)
            b->Values[static_cast<std::size_t>(slot)] = price;
    }
    s.CalcTimeBounds();
    series->TMin = T0;
    series->TMax = T0 + (N - 1) * qv::OneDayJC;
    series->Allocate(N, 0);
    return series;
}

} // namespace bench
