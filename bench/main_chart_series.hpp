#pragma once
// The astro series object the main chart's benchmarks draw: a random daily price history of Bars bars,
// loaded, with its time bounds, ranges and time list, and the program's bar count set to it (the
// curves' grid; the bar table is not needed to draw).
#include "core/settings/bar_count.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "random_price_history.hpp"

#include <memory>

namespace bench {

inline std::unique_ptr<qv::TFindDynamic> MainChartSeries(int Bars)
{
    qv::BarCapacity = Bars;
    qv::GlobalBarCount = 0;
    auto f = std::make_unique<qv::TFindDynamic>();
    FillHistory(f->TimeSet, Bars, false);
    auto& s = f->TimeSet;
    s.Loaded = 1;
    s.CalcTimeBounds();
    s.CalcRanges();
    s.BuildTimeList(s.LastTime);
    f->TMin = s.FirstTime;
    f->TMax = s.LastTime;
    qv::GlobalBarCount = Bars;
    return f;
}

} // namespace bench
