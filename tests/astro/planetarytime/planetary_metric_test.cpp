#include "astro/planetarytime/planetary_metric.hpp"
#include "core/base/empty_value.hpp"
#include "core/binary/little_endian.hpp"
#include "metrics_fixture.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace qv;
using metricstest::CraftedMetric;
using metricstest::MomentAt;

TEST(MetricsFileOrder, HoldsTheRecordsOfEachKindInRowOrder)
{
    const auto& order = MetricsFileOrder();
    ASSERT_EQ(order.size(), 104u);
    int perKind[3] = {0, 0, 0};
    for (const MetricKey& k : order)
        ++perKind[k.Kind];
    EXPECT_EQ(perKind[0], 52);
    EXPECT_EQ(perKind[1], 43);
    EXPECT_EQ(perKind[2], 9);
    EXPECT_EQ(order.size() * MetricRecordSize, 89860680u);

    // Row by row, kinds in turn; each kind's rows end with (7,7), (8,8), (9,9).
    auto at = [&](std::size_t i) { return std::tuple(order[i].Kind, order[i].Body1, order[i].Body2); };
    EXPECT_EQ(at(0), std::tuple(0, 0, 0));
    EXPECT_EQ(at(9), std::tuple(0, 0, 9));
    EXPECT_EQ(at(10), std::tuple(0, 1, 1));
    EXPECT_EQ(at(48), std::tuple(0, 6, 9));
    EXPECT_EQ(at(51), std::tuple(0, 9, 9));
    EXPECT_EQ(at(52), std::tuple(1, 0, 0));
    EXPECT_EQ(at(53), std::tuple(1, 0, 2)); // no (0,1) in kind 1
    EXPECT_EQ(at(61), std::tuple(1, 1, 1)); // but the Moon alone
    EXPECT_EQ(at(62), std::tuple(1, 2, 2));
    EXPECT_EQ(at(95), std::tuple(2, 1, 1));
    EXPECT_EQ(at(103), std::tuple(2, 9, 9));
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (order[i].Kind != order[i - 1].Kind) continue;
        EXPECT_LT(std::pair(order[i - 1].Body1, order[i - 1].Body2),
                  std::pair(order[i].Body1, order[i].Body2));
    }
}

TEST(PlanetaryMetricCodec, PackedLayoutRoundTrips)
{
    TPlanetaryMetric m = CraftedMetric(
        2, 7, 1, [](double u) { return -12.5 + u / 3; }, 45.25);
    m.Reversal = 1;
    m.AvDeviation = 0.75;
    m.MaxDeviation = 2.5;
    m.AvStep = 0.125;
    m.Angle[MetricAngleCount - 1] = EmptyValue;
    std::vector<std::uint8_t> bytes(MetricRecordSize);
    EncodePlanetaryMetric(m, bytes.data());

    EXPECT_EQ(GetInt32LE(&bytes[0]), 2);
    EXPECT_EQ(GetInt32LE(&bytes[4]), 7);
    EXPECT_EQ(GetInt32LE(&bytes[8]), 1);
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(GetDoubleLE(&bytes[13]), 45.25);
    EXPECT_EQ(GetDoubleLE(&bytes[21]), 0.75);
    EXPECT_EQ(GetDoubleLE(&bytes[29]), 2.5);
    EXPECT_EQ(GetDoubleLE(&bytes[37]), 0.125);
    EXPECT_EQ(GetDoubleLE(&bytes[45]), 0.0);
    EXPECT_EQ(GetDoubleLE(&bytes[53]), -12.5);
    EXPECT_EQ(GetDoubleLE(&bytes[MetricRecordSize - 8]), EmptyValue);

    TPlanetaryMetric back;
    ASSERT_TRUE(DecodePlanetaryMetric(bytes.data(), back));
    EXPECT_EQ(back.Body1, 2);
    EXPECT_EQ(back.Body2, 7);
    EXPECT_EQ(back.Kind, 1);
    EXPECT_EQ(back.Reversal, 1);
    EXPECT_EQ(back.AvStep, 0.125);
    EXPECT_EQ(back.Angle, m.Angle);
}

TEST(PlanetaryMetricCodec, RecordsNoMetricsFileHoldsAreRefused)
{
    const TPlanetaryMetric good = CraftedMetric(0, 5, 0, [](double u) { return u; });
    std::vector<std::uint8_t> bytes(MetricRecordSize);
    struct Case
    {
        const char* what;
        std::size_t at;
        int int32;   // written when >= -1000
        double real; // written otherwise
    };
    const Case cases[] = {
        {"body 10", 0, 10, 0},
        {"negative body", 4, -1, 0},
        {"kind 3", 8, 3, 0},
        {"period not a number", 13, -2000, std::numeric_limits<double>::quiet_NaN()},
        {"infinite angle", 45 + 8 * 500, -2000, HUGE_VAL},
    };
    for (const Case& c : cases) {
        EncodePlanetaryMetric(good, bytes.data());
        if (c.int32 >= -1000)
            PutInt32LE(c.int32, &bytes[c.at]);
        else
            PutDoubleLE(c.real, &bytes[c.at]);
        TPlanetaryMetric m;
        EXPECT_FALSE(DecodePlanetaryMetric(bytes.data(), m)) << c.what;
    }
}

TEST(MetricsGrid, GridsAndIndices)
{
    EXPECT_EQ(MetricsGridOf(0).Start, -0.16L);
    EXPECT_EQ(MetricsGridOf(2).Step, DefaultMetricsGrid.Step);
    EXPECT_EQ(MetricsGridOf(1).Start, 0.99L);
    // Half a day and 80 minutes.
    EXPECT_NEAR(static_cast<double>(DefaultMetricsGrid.Step) * 36525, 0.5, 1e-8);
    EXPECT_NEAR(static_cast<double>(LocalMetricsGrid.Step) * 36525 * 24 * 60, 80, 1e-5);
    // 108,000 half days from the start reach late 2031.
    EXPECT_NEAR(static_cast<double>(DefaultMetricsGrid.MomentOf(MetricAngleCount)), 1.3186, 1e-3);

    const TMetricsGrid& g = DefaultMetricsGrid;
    EXPECT_EQ(g.IndexOf(MomentAt(g, 2.0)), 2);
    EXPECT_EQ(g.IndexOf(MomentAt(g, 2.5)), 2);
    EXPECT_EQ(g.IndexOf(MomentAt(g, -0.5)), 0); // toward zero
    EXPECT_EQ(g.IndexOf(EmptyValue), NoGridIndex);
    EXPECT_EQ(g.IndexOf(std::numeric_limits<double>::quiet_NaN()), NoGridIndex);
    EXPECT_EQ(g.IndexOf(-1e300), NoGridIndex);
}

TEST(MetricAngleAt, ParabolaThroughTheGridAnglesAroundT)
{
    const TMetricsGrid& g = DefaultMetricsGrid;
    // A quadratic in the grid position is reproduced exactly, also across 360 degrees.
    auto f = [](double u) { return 350 + 0.5 * u + 1e-4 * u * u; };
    TPlanetaryMetric m = CraftedMetric(0, 5, 0, f);
    for (double u : {2.0, 2.25, 19.7, 20.0, 20.5, 5000.125, 107997.0, 107997.99})
        EXPECT_NEAR(MetricAngleAt(m, g, MomentAt(g, u)), f(u), 1e-6) << u;
    // T at start + 2 steps is the first moment with a value; the index 107,998 has none.
    for (double u : {1.999, 0.0, -3.0, 107998.0, 200000.0})
        EXPECT_EQ(MetricAngleAt(m, g, MomentAt(g, u)), EmptyValue) << u;
    // An empty angle among the three gives no value (a grid the build did not reach).
    m.Angle[101] = EmptyValue;
    for (double u : {99.5, 100.5, 101.5})
        EXPECT_EQ(MetricAngleAt(m, g, MomentAt(g, u)), EmptyValue) << u;
    EXPECT_NEAR(MetricAngleAt(m, g, MomentAt(g, 102.5)), f(102.5), 1e-6);
}

TEST(MetricStatistics, PeriodsDeviationsStepsAndReversals)
{
    // Sun-Moon: a synodic month; a steady angle has no deviation and its step is its motion.
    TPlanetaryMetric steady = CraftedMetric(0, 1, 0, [](double u) { return 12.0 + 6.1 * u; });
    ComputeMetricStatistics(steady, MetricAngleCount);
    EXPECT_NEAR(steady.PeriodDays, 29.53, 0.01);
    EXPECT_NEAR(steady.AvStep, 6.1, 1e-9);
    EXPECT_EQ(steady.Reversal, 0);
    // The fit includes the dummy Angle[0] = 0 a step before a start at 12: small, not zero.
    EXPECT_LT(steady.AvDeviation, 0.02);

    // The same with a wave of 10 degrees over 20 steps: the angle turns back.
    TPlanetaryMetric wavy = CraftedMetric(
        0, 1, 0, [](double u) { return 0.2 * u + 10 * std::sin(u * 2 * 3.14159265358979 / 20); });
    ComputeMetricStatistics(wavy, MetricAngleCount);
    EXPECT_EQ(wavy.Reversal, 1);
    // Deviations of about 10 degrees of a 360-degree cycle of 29.53 days.
    EXPECT_NEAR(wavy.MaxDeviation, 10 * 29.53 / 360, 0.1);
    EXPECT_GT(wavy.AvDeviation, 0.3);

    // Heliocentric kind takes the heliocentric period (Mercury alone: 88 days), phase the synodic one.
    TPlanetaryMetric mercury = CraftedMetric(2, 2, 1, [](double u) { return 2 * u; });
    ComputeMetricStatistics(mercury, 100);
    EXPECT_NEAR(mercury.PeriodDays, 87.969, 1e-3);
    TPlanetaryMetric phase = CraftedMetric(2, 2, 2, [](double u) { return 2 * u; });
    ComputeMetricStatistics(phase, 100);
    EXPECT_NEAR(phase.PeriodDays, 115.87, 1e-3);

    // Only the computed angles count; a record without values has zero statistics.
    TPlanetaryMetric none = CraftedMetric(1, 1, 1, [](double) { return EmptyValue; });
    ComputeMetricStatistics(none, MetricAngleCount);
    EXPECT_EQ(none.AvDeviation, 0);
    EXPECT_EQ(none.AvStep, 0);
    EXPECT_EQ(none.Reversal, 0);
}

} // namespace
