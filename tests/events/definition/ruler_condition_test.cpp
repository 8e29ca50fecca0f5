/*
 * Checks when a ruler condition counts as filled in, when two conditions are equal and which house
 * charts a condition needs. The tests start from a default TRulerCondition, set a few fields by
 * hand and pass it to the free functions, so no state carries over from one test to the next.
 * Whether a condition is active decides how its other fields are read: in an inactive condition
 * they do not matter.
 */
#include "events/definition/ruler_condition.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(RulerCondition, ActiveWhenASetOrTheMotionRuleIsSet)
{
    TRulerCondition c;
    EXPECT_FALSE(RulerConditionIsActive(c));
    c.Combine = 1;
    c.NotRuler = 1;
    c.HouseChart = 1;
    // Combine, NotRuler and HouseChart only qualify a condition. With no set filled and MotionRule
    // at 0 they do not make it count as set.
    EXPECT_FALSE(RulerConditionIsSet(c));
    c.MotionRule = 2;
    EXPECT_TRUE(RulerConditionIsActive(c));
    ClearRulerCondition(c);
    c.RuledHouses.set(12);
    EXPECT_TRUE(RulerConditionIsActive(c));
    TRulerCondition copy;
    AssignRulerCondition(copy, c);
    EXPECT_TRUE(copy.RuledHouses.test(12));
    ClearRulerCondition(c);
    EXPECT_EQ(c.RuledHouses.count(), 0u);
    EXPECT_EQ(c.Combine | c.NotRuler | c.HouseChart | c.RulerChart | c.MotionRule, 0);
}

TEST(RulerCondition, InactiveConditionsAreEqualWhateverTheirBytes)
{
    TRulerCondition a, b;
    b.Combine = 1;
    b.RulerChart = 7;
    EXPECT_TRUE(RulerConditionsEqual(a, b));

    TRulerCondition active = a;
    active.Signs.set(1);
    EXPECT_FALSE(RulerConditionsEqual(a, active));
    EXPECT_TRUE(RulerConditionsEqual(active, active));
    // Once a set is filled the qualifying bytes count, so a different Combine alone makes two
    // active conditions unequal.
    TRulerCondition other = active;
    other.Combine = 1;
    EXPECT_FALSE(RulerConditionsEqual(active, other));
}

TEST(RulerCondition, HouseChartsOfTheHouseAndRulerRules)
{
    struct Case
    {
        bool houses, ruled;
        std::uint8_t houseChart, rulerChart;
        bool natal, transit;
    } cases[] = {
        {false, false, 0, 0, false, false}, {true, false, 0, 1, true, false},
        {true, false, 1, 0, false, true},   {false, true, 5, 1, false, true},
        {true, true, 0, 1, true, true},     {true, true, 2, 3, false, false},
    };
    // HouseChart is read only if Houses is filled, and RulerChart only if RuledHouses is. In the
    // fourth case HouseChart 5 is ignored and RulerChart 1 asks for the transit chart. Values 2
    // and 3 ask for neither chart.
    for (const Case& k : cases) {
        TRulerCondition c;
        c.Signs.set(3); // the sign rule needs no houses
        if (k.houses) c.Houses.set(2);
        if (k.ruled) c.RuledHouses.set(4);
        c.HouseChart = k.houseChart;
        c.RulerChart = k.rulerChart;
        // Both flags start true, so a case that expects false also proves that the function writes
        // its outputs.
        bool natal = true, transit = true;
        RulerConditionHouseCharts(c, natal, transit);
        EXPECT_EQ(natal, k.natal);
        EXPECT_EQ(transit, k.transit);
    }
}

} // namespace
