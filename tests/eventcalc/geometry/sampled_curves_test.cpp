#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "eventcalc/geometry/sampled_curves.hpp"
#include "eventcalc/support/bar_fixture.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(SampledCurves, ParabolaVertexAndCubicInflection)
{
    EXPECT_DOUBLE_EQ(ParabolaVertexTime(0, 1, 1, 0, 2, 1), 1.0);
    EXPECT_NEAR(ParabolaVertexTime(10, 25, 12, 9, 14, 1), 15, 1e-12); // y = (t - 15)^2, vertex ahead
    EXPECT_EQ(ParabolaVertexTime(0, 1, 1, 2, 2, 3), EmptyValue);

    // y = (t - 1.5)^3 at t = 0..3. The rounded sixths put the moment 6.75e-13 after 1.5, as the
    // program has always found it.
    auto f = [](double t) { return (t - 1.5) * (t - 1.5) * (t - 1.5); };
    const double t = CubicInflectionTime(0, f(0), 1, f(1), 2, f(2), 3, f(3));
    EXPECT_NEAR(t, 1.5, 1e-12);
    EXPECT_NEAR(t - 1.5, 6.75e-13, 1e-14);
    EXPECT_NEAR(CubicInflectionTime(5, f(-1), 5.5, f(0), 6, f(1), 6.5, f(2)), 6.25, 1e-11);
    EXPECT_EQ(CubicInflectionTime(0, 0, 1, 0, 2, 0, 3, 0), EmptyValue);
}

TEST(SampledCurves, CrossingTimeAlongTheShorterArc)
{
    EXPECT_DOUBLE_EQ(CrossingTime(0, 350, 1, 10, 0), 0.5);
    EXPECT_DOUBLE_EQ(CrossingTime(0, 10, 1, 350, 0), 0.5);
    EXPECT_DOUBLE_EQ(CrossingTime(2, 10, 4, 20, 12.5), 2.5);
    EXPECT_EQ(CrossingTime(7, 40, 8, 40, 45), 7);
}

TEST(LevelCrossTest, LevelsAndZones)
{
    evaltest::FourMoments fx;
    const EvaluationInputs in = fx.Inputs();
    struct Case
    {
        int mode;
        double v1, v2, v3, z1, z2;
        bool met;
    } cases[] = {
        // Angles: a level passed between the current and the next moment, either way across 0.
        {1, 358, 359, 1, 0, 0, true},
        {1, 2, 1, 359, 0, 0, true},
        {1, 5, 10, 20, 0, 0, false},
        // A zone wider than the last move: the current value lies in it.
        {1, 14, 15, 99, 10, 20, true},
        {1, 5, 8, 9, 10, 20, false},
        {1, 356, 355, 354, 350, 10, true},
        // A move wider than the zone: its first end passed in the last move and its second end in the
        // last or the next one.
        {1, 5, 25, 30, 10, 20, true},
        {1, 0, 12, 30, 10, 20, true},
        {1, 0, 12, 15, 10, 20, false},
        {1, 25, 5, 0, 10, 20, true},    // backward through the whole zone
        {1, 25, 15, 12, 10, 20, false}, // a move as wide as the zone must pass its ends
        // Numbers.
        {0, 5, 25, 30, 10, 20, true},
        {0, 14, 15, 99, 10, 20, true},
        {0, 5, 8, 9, 10, 20, false},
        {0, -2, -1, 1, 0, 0, true},
        {0, 1, 2, 3, 0, 0, false},
        {0, 358, 359, 1, 0, 0, false}, // no turn of the circle for numbers
        // No other modes.
        {2, 358, 359, 1, 0, 0, false},
        {255, 5, 25, 30, 10, 20, false},
    };
    for (const Case& c : cases) {
        TSimpleEvent out;
        EXPECT_EQ(
            LevelCrossTest(in, out, true, static_cast<std::uint8_t>(c.mode), c.v1, c.v2, c.v3, c.z1, c.z2),
            c.met)
            << c.mode << ": " << c.v1 << " " << c.v2 << " " << c.v3 << " in " << c.z1 << ".." << c.z2;
        EXPECT_EQ(out.Value, EmptyValue); // no moment unless asked for
    }
}

TEST(LevelCrossTest, CrossingMomentOnTheChosenTimeBase)
{
    evaltest::FourMoments fx;
    EvaluationInputs in = fx.Inputs();
    in.RefineMoment = true;
    in.BarT = 1.25;
    in.BarStepDays = 1;
    in.ChartT = 0.5;
    in.ChartStepDays = 2;
    struct Case
    {
        bool transit;
        int mode;
        double v2, v3, level, moment;
    } cases[] = {
        {true, 1, 359, 1, 0, 1.25 + 0.5 * OneDayT},     {false, 1, 359, 1, 0, 0.5 + 0.5 * 2 * OneDayT},
        {true, 1, 10, 20, 12.5, 1.25 + 0.25 * OneDayT}, {true, 0, -1, 1, 0, 1.25 + 0.5 * OneDayT},
        {false, 0, 2, 6, 3, 0.5 + 0.25 * 2 * OneDayT},
    };
    for (const Case& c : cases) {
        TSimpleEvent out;
        ASSERT_TRUE(LevelCrossTest(in, out, c.transit, static_cast<std::uint8_t>(c.mode), 0, c.v2, c.v3,
                                   c.level, c.level));
        EXPECT_NEAR(out.Value, c.moment, 1e-15) << c.transit << " " << c.mode << " " << c.v2;
    }
    // A zone has no crossing moment.
    TSimpleEvent out;
    ASSERT_TRUE(LevelCrossTest(in, out, true, 1, 5, 25, 30, 10, 20));
    EXPECT_EQ(out.Value, EmptyValue);
}

} // namespace
