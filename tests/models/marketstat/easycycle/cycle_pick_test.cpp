/*
 * Checks how a mouse drag over a chart is turned into a cycle and then into an event. Pick sets
 * the ordered moments T1 and T2 and records the direction in Reversed; Definition then reads that
 * state, so each test sets Feature or BarView before it picks. The shared view makes one pixel one
 * day, which lets expected moments be read straight from pixel positions.
 */
#include "events/definition/event_def.hpp"
#include "events/evaluation/event_constructors.hpp"
#include "models/marketstat/easycycle/cycle_pick.hpp"

#include <gtest/gtest.h>

using namespace qv;

namespace {

constexpr double Day = 1.0 / 36525.0;

// 100 days over 100 pixels, and bars 1..201 over the same pixels.
TCyclePick Picker()
{
    // One pixel is also two bars, since 200 bars span 100 pixels.
    TCyclePick p;
    p.ViewFrom = 1.0;
    p.ViewTo = 1.0 + 100 * Day;
    p.ViewBarsFrom = 1;
    p.ViewBarsTo = 201;
    p.Width = 100;
    return p;
}

} // namespace

TEST(CyclePick, AClickMakesNoCycleAndADragEitherWayTheSame)
{
    TCyclePick p = Picker();
    p.Pick(40, 40);
    EXPECT_FALSE(p.HasCycle());
    TEventDef def{};
    EXPECT_FALSE(p.Definition(def));
    p.Pick(20, 50);
    ASSERT_TRUE(p.HasCycle());
    EXPECT_FALSE(p.Reversed);
    const double t1 = p.T1, t2 = p.T2;
    EXPECT_NEAR(p.PeriodDays(), 30, 1e-9);
    p.Pick(50, 20);
    EXPECT_TRUE(p.Reversed);
    EXPECT_DOUBLE_EQ(p.T1, t1);
    EXPECT_DOUBLE_EQ(p.T2, t2);
}

TEST(CyclePick, TheFeatureMovesBothMomentsSoThatT1IsATop)
{
    TCyclePick p = Picker();
    p.Feature = 1; // "Pick up Bottom": by half the drag
    p.Pick(20, 50);
    // Half of the 30-pixel drag is 15, so 20 and 50 become 35 and 65.
    EXPECT_NEAR(p.T1, 1.0 + 35 * Day, 1e-12);
    EXPECT_NEAR(p.T2, 1.0 + 65 * Day, 1e-12);
    p.Feature = 2;
    p.Pick(20, 60);
    // A quarter of the 40-pixel drag: 20 + 10 = 30. Feature 3 below moves by three quarters: 20 +
    // 30 = 50.
    EXPECT_NEAR(p.T1, 1.0 + 30 * Day, 1e-12);
    p.Feature = 3;
    p.Pick(20, 60);
    EXPECT_NEAR(p.T1, 1.0 + 50 * Day, 1e-12);
    // "Shift Cycle" keeps the period.
    p.Shift(10);
    // The argument is the pixel where T1 lands, not a distance: T1 goes from 50 to 10.
    EXPECT_NEAR(p.T1, 1.0 + 10 * Day, 1e-12);
    EXPECT_NEAR(p.PeriodDays(), 40, 1e-9);
}

TEST(CyclePick, TheDefinitionIsTheCycleEventOfThePeriodInDaysOrNegativeBars)
{
    TCyclePick p = Picker();
    p.Pick(50, 20); // reversed: the reference is T2
    TEventDef def{};
    ASSERT_TRUE(p.Definition(def));
    TEventDef expected{};
    InitTimeCycleEvent(expected, p.T2, p.PeriodDays());
    EXPECT_EQ(def._T, EventKind::NumericSeries);
    EXPECT_EQ(def.NumericSeries.NEV1, 4);
    EXPECT_NEAR(def.NumericSeries.NEV3, 30, 1e-9);
    EXPECT_DOUBLE_EQ(def.NumericSeries.NEV4, expected.NumericSeries.NEV4);
    // "Bar" view: 30 pixels are 60 bars; the period is negative.
    p.BarView = true;
    p.Pick(20, 50);
    ASSERT_TRUE(p.Definition(def));
    EXPECT_NEAR(def.NumericSeries.NEV3, -60, 1e-9);
    InitTimeCycleEvent(expected, p.BarPosition(p.T1), -60);
    EXPECT_NEAR(def.NumericSeries.NEV4, expected.NumericSeries.NEV4, 1e-9);
    // Pixel 20 is bar 1 + 20 * 2 = 41.
    EXPECT_NEAR(p.BarPosition(p.T1), 41, 1e-9);
}
