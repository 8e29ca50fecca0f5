#pragma once
// A daily astro series object over 2023-2024 for the planetary-line tests: its own program-wide bar
// count (put back afterwards), a price history of one bar a day whose Close runs as given, the bar
// table of the Sun to Pluto and Chiron on the program's own theories, and the ranges the painters read.
#include "astro/chart/chart_compute.hpp"
#include "astro/chart/chart_options.hpp"
#include "core/chart/chart_records.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/bartable/bar_table.hpp"
#include "eventcalc/support/grid_fixture.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace linestest {

inline const double T2023 = qv::JulianCenturies1900(2023, 1, 1, 0);

class History
{
public:
    // N daily bars from 2023-01-01; Close(i) for bar i = 1..N (all four prices).
    explicit History(int N = 731, const std::function<double(int)>& Close = {}) : grid_(N)
    {
        auto& g = *grid_;
        auto& s = g.TimeSet;
        s.BarPeriod = qv::OneDayJC;
        for (int i = 1; i <= N; ++i) {
            auto* b = s.NewBar();
            b->Time = T2023 + (i - 1) * qv::OneDayJC;
            b->Values.fill(qv::EmptyValue);
            const double c = Close ? Close(i) : 100.0 + 50.0 * std::sin(i / 40.0);
            for (int slot = 0; slot < 4; ++slot)
                b->Values[static_cast<std::size_t>(slot)] = c;
        }
        s.CalcTimeBounds();
        g.TMin = T2023;
        g.TMax = T2023 + (N - 1) * qv::OneDayJC;
        g.Allocate(N, 0);
        g.BodyFlags = {};
        for (int b = 0; b <= 10; ++b)
            g.BodyFlags[static_cast<std::size_t>(b)] = 1;
        qv::BarTableSettings settings;
        settings.Options = qv::ProgramChartComputeOptions();
        settings.Options.Chart.Use_Swiss_Ephem_Status = 0;
        settings.Options.Chart.Swiss_Ephem_Loaded = false;
        qv::TChartRecord work;
        EXPECT_TRUE(qv::ComputeBarTable(g, false, false, work, settings));
        s.CalcRanges();
        s.CalcRangesInPeriod(true, g.TMin, g.TMax, 10000.0);
    }
    qv::TFindDynamic& operator*() { return *grid_; }
    qv::TFindDynamic* operator->() { return &*grid_; }
    qv::TFindDynamic* get() { return &*grid_; }

private:
    gridtest::Grid grid_;
};

} // namespace linestest
