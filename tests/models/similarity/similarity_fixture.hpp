#pragma once
// Price histories for the similarity tests: bars at a fixed step from a start moment with the given
// closes, a zone offset as the series' default, and the bar-time list built with a forecast area.
#include "core/base/empty_value.hpp"
#include "core/settings/bar_count.hpp"
#include "core/time/julian_time.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace similaritytest {

// Closes of a deterministic wandering line (a fixed LCG), all above 50.
inline std::vector<double> Wander(int Count, std::uint32_t Seed = 7)
{
    std::vector<double> v;
    double x = 100;
    for (int i = 0; i < Count; ++i) {
        Seed = Seed * 1664525u + 1013904223u;
        x += (static_cast<double>(Seed >> 8) / 16777216.0 - 0.5) * 2;
        if (x < 50) x = 100 - x;
        v.push_back(x);
    }
    return v;
}

inline std::unique_ptr<qv::TTime_Set> MakeHistory(const std::vector<double>& Closes, double StepDays = 1,
                                                  double OffsetHours = 0, double StartHour = 16,
                                                  int ForecastDays = 400)
{
    auto h = std::make_unique<qv::TTime_Set>(std::max<int>(qv::BarCapacity, 1), StepDays * qv::OneDayJC);
    h->DefaultOffset = OffsetHours;
    h->OwnTimeZone.Periods.clear();
    const double t0 = qv::JulianCenturies1900(2001, 1, 1, StartHour);
    for (std::size_t i = 0; i < Closes.size(); ++i) {
        auto* b = h->NewBar();
        b->Time = t0 + static_cast<double>(i) * StepDays * qv::OneDayJC;
        b->Values.fill(qv::EmptyValue);
        for (int s = 0; s < 4; ++s)
            b->Values[static_cast<std::size_t>(s)] = Closes[i];
    }
    h->Loaded = 1;
    h->CalcTimeBounds();
    h->BuildTimeList(h->Bar(h->Count())->Time + ForecastDays * qv::OneDayJC);
    return h;
}

} // namespace similaritytest
