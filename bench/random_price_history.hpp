#pragma once
// Random price histories of the price benchmarks: a random walk of Closes from 100 with Opens,
// Highs, Lows, Volume and Open Interest around it, on weekday daily bars or on five-minute bars of
// 09:30..16:00 sessions with a pause now and then (one seed).
#include "core/time/julian_time.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <memory>
#include <random>

namespace bench {

// n bars into a series (which must hold them). With TwoDensities the first half of the intraday bars
// lies a day apart.
inline void FillHistory(qv::TTime_Set& series, int n, bool intraday, bool TwoDensities = false)
{
    constexpr double Day = qv::OneDayJC;
    qv::TTime_Set* s = &series;
    s->BarPeriod = intraday ? 5 * Day / 1440 : Day;
    s->OwnTimeZone.Periods.clear();
    std::mt19937 rng(1);
    std::normal_distribution<double> move(0, 1);
    std::uniform_real_distribution<double> u(0, 1);
    double t = qv::JulianCenturies1900(1950, 1, 2, 14.5), c = 100;
    int inDay = 0;
    for (int i = 0; i < n; ++i) {
        qv::TSingle_Time_Set* b = s->NewBar();
        b->Time = t;
        const double o = c;
        c = std::max(1.0, c + move(rng));
        b->Values.fill(qv::EmptyValue);
        b->Values[0] = o;
        b->Values[1] = std::max(o, c) + u(rng);
        b->Values[2] = std::min(o, c) - u(rng);
        b->Values[3] = c;
        b->Values[4] = 1000 + 100 * u(rng);
        b->Values[5] = 5000 + 100 * u(rng);
        if (intraday && TwoDensities && i < n / 2) {
            t += Day;
        } else if (intraday) {
            t += (++inDay % 79 == 0) ? 17.5 * Day / 24 : (u(rng) < 0.001 ? 40 : 5) * Day / 1440;
        } else {
            t += (i % 5 == 4) ? 3 * Day : Day;
        }
    }
}

inline std::unique_ptr<qv::TTime_Set> History(int n, bool intraday, bool TwoDensities = false)
{
    auto s = std::make_unique<qv::TTime_Set>(n, intraday ? 5 * qv::OneDayJC / 1440 : qv::OneDayJC);
    FillHistory(*s, n, intraday, TwoDensities);
    return s;
}

} // namespace bench
