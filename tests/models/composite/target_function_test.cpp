// The target function: the raw target on the grid and the synodic, "Auto Adjust" and random forms.
#include "composite_fixture.hpp"
#include "core/random/random.hpp"
#include "models/composite/target_function.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using comptest::Day;
using comptest::E;
using comptest::T0;

TEST(RawTarget, PriceBarsWithinThreeBarPeriodsAndGapsEmpty)
{
    gridtest::Grid g;
    // Price bars on days 0..4 and 12..16; the grid runs daily over 0..19.
    std::vector<double> closes;
    auto& s = g->TimeSet;
    s.BarPeriod = Day;
    for (int d : {0, 1, 2, 3, 4, 12, 13, 14, 15, 16}) {
        auto* b = s.NewBar();
        b->Time = T0 + d * Day;
        b->Values.fill(E);
        for (int k = 0; k < 4; ++k)
            b->Values[static_cast<std::size_t>(k)] = 100 + d;
    }
    s.CalcTimeBounds();
    g->TMin = T0;
    g->TMax = T0 + 19 * Day;
    g->Allocate(20, 0);
    qv::TDArray target(1, 20);
    qv::BuildRawTarget(*g, comptest::CloseIndicator(), false, target);
    // Grid bar i is day i - 1.
    const double expected[] = {100, 101, 102, 103, 104, 104, 104, E,   E,   E,
                               112, 112, 112, 113, 114, 115, 116, 116, 116, E};
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(target.GetValue(i), expected[i - 1]) << "bar " << i;
}

TEST(RawTarget, RandomTestDrawsFromStateZeroAtEveryBar)
{
    gridtest::Grid g;
    g.DailyHistory({1, 2}, 3); // the third bar is forecast
    const std::uint32_t keep = qv::RandSeed();
    qv::SetRandSeed(0);
    qv::TDArray target(1, 3);
    qv::BuildRawTarget(*g, comptest::CloseIndicator(), true, target);
    qv::SetRandSeed(keep);
    EXPECT_NEAR(target.GetValue(1), 2.3283e-10, 1e-14);
    EXPECT_NEAR(target.GetValue(2), 0.0313799, 1e-7);
    EXPECT_NEAR(target.GetValue(3), 0.8610485, 1e-7);
}

TEST(SynodicTarget, EachClosedCycleEndsAtItsStartAndTheLastStaysUntilted)
{
    constexpr int N = 12;
    // One-body Geo term (1H): the value wraps between bars 4 and 5 and between bars 8 and 9.
    const double astro[N + 1] = {0, 300, 320, 340, 355, 10, 100, 200, 350, 5, 90, 180, 270};
    const double price[N + 1] = {0, 10, 11, 13, 12, 20, 22, 21, 25, 30, 33, 36, 39};
    qv::TDArray a(1, N), t(1, N);
    for (int i = 1; i <= N; ++i) {
        a.SetValue(i, astro[i]);
        t.SetValue(i, price[i]);
    }
    const auto term = qv::MakeTermDefinition(0, 0, 0, 0, false, true);
    qv::ApplySynodicTarget(term, a, t);
    // First cycle 1..3 (prevEnd = i - 1 of the boundary at i = 4), base 10, tilted to end at its start.
    EXPECT_NEAR(t.GetValue(1), 0, 1e-9);
    EXPECT_NEAR(t.GetValue(3), t.GetValue(1), 1e-9);
    // Second cycle from bar 4 (base 12): closed at bar 7, so bar 7 equals bar 4.
    EXPECT_NEAR(t.GetValue(4), 0, 1e-9);
    EXPECT_NEAR(t.GetValue(7), t.GetValue(4), 1e-9);
    // The last cycle from bar 8 (base 25) is not tilted; the last bar is empty.
    EXPECT_NEAR(t.GetValue(8), 0, 1e-9);
    EXPECT_NEAR(t.GetValue(10), 33.0 / 25 - 1, 1e-9);
    EXPECT_NEAR(t.GetValue(11), 36.0 / 25 - 1, 1e-9);
    EXPECT_EQ(t.GetValue(N), E);
}

TEST(SynodicTarget, BoundariesOnTheHarmonicCircle)
{
    const auto h1 = qv::MakeTermDefinition(0, 0, 0, 0, false, true);
    const auto h3 = qv::MakeTermDefinition(0, 0, 0, 2, false, true);     // 3H, P = 120
    const auto half = qv::MakeTermDefinition(0, 0, 0, 100, false, true); // 1/2H, P = 720
    const auto lat = qv::MakeTermDefinition(4, 4, 4, 0, false, true);
    const auto venus = qv::MakeTermDefinition(0, 3, 0, 0, false, true);
    EXPECT_TRUE(qv::CycleBoundary(h1, 355, 5));
    EXPECT_FALSE(qv::CycleBoundary(h1, 100, 120));
    // 3H wraps from near 120 to near 0: on the circle of the harmonic that is a boundary.
    EXPECT_TRUE(qv::CycleBoundary(h3, 118, 2));
    EXPECT_FALSE(qv::CycleBoundary(h3, 50, 70));
    // 1/2H: both 0 and 360 open a cycle.
    EXPECT_TRUE(qv::CycleBoundary(half, 355, 365));
    EXPECT_TRUE(qv::CycleBoundary(half, 715, 5));
    EXPECT_FALSE(qv::CycleBoundary(half, 100, 200));
    // Linear values and bounded differences change sign.
    EXPECT_TRUE(qv::CycleBoundary(lat, 0.5, -0.5));
    EXPECT_FALSE(qv::CycleBoundary(lat, 0.5, 0.7));
    EXPECT_TRUE(qv::CycleBoundary(venus, -3, 4));
    EXPECT_FALSE(qv::CycleBoundary(venus, 3, 4));
}

TEST(AutoAdjust, WindowLimits)
{
    const auto sun = qv::MakeTermDefinition(0, 0, 0, 0, false, true);
    const auto moon12 = qv::MakeTermDefinition(1, 1, 0, 11, false, true);
    const auto none = qv::MakeTermDefinition(1, 1, 2, 0, false, true); // the Moon has no "Helio" cycle
    const double span = 999 * Day;
    // The Sun's year over daily bars: 0.2 x 365.25 = 73 bars.
    EXPECT_NEAR(qv::AutoAdjustWindow(sun, 0.2, T0, T0 + span, 1000), 73, 1);
    // A tiny period: at least 5; a long one: at most N; no period: N.
    EXPECT_EQ(qv::AutoAdjustWindow(moon12, 0.2, T0, T0 + span, 1000), 5);
    EXPECT_EQ(qv::AutoAdjustWindow(sun, 0.2, T0, T0 + 49 * Day, 50), 50);
    EXPECT_EQ(qv::AutoAdjustWindow(none, 0.2, T0, T0 + span, 1000), 1000);
    // A grid without span cannot give a window.
    EXPECT_EQ(qv::AutoAdjustWindow(sun, 0.2, T0, T0, 1000), 0);
}

TEST(AutoAdjust, RelativeDeviationFromTheExponentialTrend)
{
    constexpr int N = 30;
    qv::TDArray t(1, N), trend(1, N), smooth(1, N);
    for (int i = 1; i <= N; ++i) {
        const double v = i == 7 ? 0 : 100 + 10 * std::sin(i * 0.7);
        t.SetValue(i, v);
    }
    t.SetValue(12, E);
    for (int i = 1; i <= N; ++i) {
        trend.SetValue(i, t.GetValue(i));
        smooth.SetValue(i, t.GetValue(i));
    }
    const qv::TDArray raw = t;
    qv::ApplyAutoAdjust(5, false, t, trend, smooth);
    // The trend is the recursive filter with alpha 2 / (w + 1); a value after a gap starts afresh.
    const double alpha = 2.0 / 6;
    double ema = qv::EmptyValue;
    for (int i = 1; i <= N; ++i) {
        const double x = raw.GetValue(i);
        if (qv::IsEmptyValue(x)) continue;
        ema = i == 1 || qv::IsEmptyValue(raw.GetValue(i - 1)) ? x : ema + alpha * (x - ema);
        EXPECT_NEAR(trend.GetValue(i), ema, 1e-6 * std::fabs(ema) + 1e-9) << i;
        if (x == 0)
            EXPECT_EQ(t.GetValue(i), E) << i; // a 0 indicator gives an empty bar
        else
            EXPECT_NEAR(t.GetValue(i), (x - trend.GetValue(i)) / std::fabs(trend.GetValue(i)), 1e-9) << i;
    }
    EXPECT_EQ(t.GetValue(12), E);
}

TEST(AutoAdjust, AZeroTrendGivesEmptyBars)
{
    qv::TDArray t(1, 4), trend(1, 4), smooth(1, 4);
    for (int i = 1; i <= 4; ++i) {
        t.SetValue(i, i % 2 ? 1.0 : -1.0);
        trend.SetValue(i, 0);
        smooth.SetValue(i, 0);
    }
    qv::ApplyAutoAdjust(0, false, t, trend, smooth); // window 0 keeps the copy: trend 0
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(t.GetValue(i), E) << i;
}

TEST(AutoAdjust, ClosesCrossingZero)
{
    gridtest::Grid a, b;
    a.DailyHistory({3, 2, -1, 4});
    b.DailyHistory({3, 2, 1, 4});
    EXPECT_TRUE(qv::ClosesCrossZero(*a));
    EXPECT_FALSE(qv::ClosesCrossZero(*b));
}

} // namespace
