// The bar grid set by hand: the period nearest a step, the span fitted to the step, the two sizings
// and the random LBC's bar.
#include "app/timeframe/time_frame.hpp"
#include "core/settings/bar_count.hpp"
#include "eventcalc/support/grid_fixture.hpp"
#include "prices/barperiods/standard_bar_periods.hpp"

#include <gtest/gtest.h>

namespace {

using gridtest::Day;
using gridtest::T0;

std::string PeriodName(double StepDays)
{
    return std::string(
        qv::StandardBarPeriods[static_cast<std::size_t>(qv::NearestStandardPeriod(StepDays * Day))].Name);
}

TEST(TimeFrameTest, NearestPeriodByRelativeDifference)
{
    EXPECT_EQ(PeriodName(1), "1 d");
    EXPECT_EQ(PeriodName(30.0 / 1440), "30 min");
    EXPECT_EQ(PeriodName(45.0 / 1440), "1 h"); // 0.25 against 0.5 for 30 min
    EXPECT_EQ(PeriodName(2.5), "4 d");         // 0.375 against 1.5 for 1 d
    EXPECT_EQ(PeriodName(1.0 / 86400 / 2), "1 sec");
}

TEST(TimeFrameTest, SpanFitsOnTheLatticeOfTheFirstBarOrFromTMin)
{
    gridtest::Grid g;
    g.DailyHistory({1, 2, 3, 4, 5});
    qv::TTime_Set& s = g->TimeSet;
    s.Loaded = 1;
    const double hour = Day / 24;
    double lo = T0 - 2.4 * hour, hi = T0 + 30.3 * hour;
    ASSERT_TRUE(qv::FitSpanToPeriod(s, lo, hi, qv::MaxGridBars, hour));
    EXPECT_NEAR((lo - T0) / hour, -2, 1e-6);
    EXPECT_NEAR((hi - T0) / hour, 30, 1e-6);
    // Fewer than two steps: refused, ends untouched.
    double a = T0, b = T0 + 1.4 * hour;
    EXPECT_FALSE(qv::FitSpanToPeriod(s, a, b, qv::MaxGridBars, hour));
    EXPECT_EQ(b, T0 + 1.4 * hour);
    // Without data the end follows TMin by whole steps.
    s.Loaded = 0;
    a = T0 + 0.3 * hour, b = T0 + 10.2 * hour;
    ASSERT_TRUE(qv::FitSpanToPeriod(s, a, b, qv::MaxGridBars, hour));
    EXPECT_EQ(a, T0 + 0.3 * hour);
    EXPECT_NEAR((b - a) / hour, 10, 1e-9);
}

TEST(TimeFrameTest, SizingsAndTheirLimits)
{
    double step = 1.0;
    EXPECT_EQ(qv::GridBarsPlusOne(10.0, step), 11);
    EXPECT_DOUBLE_EQ(step, 1.0);
    step = 0.3;
    EXPECT_EQ(qv::GridBarsPlusOne(1.0, step), 4); // Round(3.33) + 1, the step 1/3
    EXPECT_DOUBLE_EQ(step, 1.0 / 3);
    step = 1e-9;
    EXPECT_EQ(qv::GridBarsPlusOne(1.0, step), qv::MaxGridBars);
    EXPECT_DOUBLE_EQ(step, 1.0 / (qv::MaxGridBars - 1));
    EXPECT_EQ(qv::GridBarsPlain(10.0, 1.0), 10);
    EXPECT_EQ(qv::GridBarsPlain(2.5, 1.0), 2); // half to even
    EXPECT_EQ(qv::GridBarsPlain(1.0, 1e-9), qv::MaxGridBars);

    // On the series: one extra point recomputes the history's step; the plain one keeps it.
    gridtest::Grid g;
    g.DailyHistory({1, 2, 3, 4, 5}, 5);
    g->TimeSet.BarPeriod = Day / 24;
    EXPECT_EQ(qv::SizeGrid(*g, true), 4 * 24 + 1);
    EXPECT_EQ(qv::GlobalBarCount, 97);
    EXPECT_FALSE(g->TableComputed);
    EXPECT_EQ(qv::SizeGrid(*g, false), 96);
}

TEST(TimeFrameTest, RandomBarAmongTheLastPercent)
{
    EXPECT_EQ(qv::RandomLbcBar(1000, 100, 0.0), 1); // P1 0, limited to bar 1
    EXPECT_EQ(qv::RandomLbcBar(1000, 100, 0.9999), 1000);
    EXPECT_EQ(qv::RandomLbcBar(1000, 1, 0.0), 990);
    EXPECT_EQ(qv::RandomLbcBar(1000, 1, 0.5), 995);
    EXPECT_EQ(qv::RandomLbcBar(1000, 1, 0.9999), 1000);
}

} // namespace
