/*
 * Checks the table of synodic periods and cycle counts that ComputeSynodicPeriodTable fills for
 * the bodies in t.Bodies, along with the helpers that choose coordinate and bodies and filter by
 * count. Rows and columns follow the order of t.Bodies, not slot numbers.
 */
#include "core/base/empty_value.hpp"
#include "core/bodies/body_cycles.hpp"
#include "core/time/julian_time.hpp"
#include "models/astromodels/periods/synodic_periods.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

// Searches slots 0 to 39 for a body that is valid, or invalid, in the coordinate; -1 means none,
// so callers check before using it as a slot.
int FirstSlot(int Kind, bool Valid)
{
    for (int slot = 0; slot < 40; ++slot)
        if (BodyValidForCoord(Kind, slot) == Valid) return slot;
    return -1;
}

TEST(SynodicPeriodTable, CoordinatesAndBodiesOfTheSet)
{
    EXPECT_EQ(PeriodCoordCode(0), 0);
    EXPECT_EQ(PeriodCoordCode(1), 2);
    EXPECT_EQ(PeriodCoordCode(2), 7);
    EXPECT_EQ(PeriodCoordCode(3), 8);
    EXPECT_EQ(PeriodCoordCode(7), 0);
    TByteSet set = MakeByteSet({5, 0, 1, 39, 40, 200});
    // The result is ascending whatever the order given, and slots from 40 up are dropped.
    EXPECT_EQ(PeriodBodiesOfSet(set), (std::vector<int>{0, 1, 5, 39}));
    EXPECT_TRUE(PeriodBodiesOfSet(TByteSet{}).empty());
}

TEST(SynodicPeriodTable, SunMoonInGeoIsALunation)
{
    SynodicPeriodTable t;
    t.Bodies = {0, 1};
    const double tmin = JulianCenturies1900(2000, 1, 1, 0);
    const double lbc = tmin + 365.25 * OneDayT;
    // The end of the range is passed before its start.
    ComputeSynodicPeriodTable(t, 0, lbc, tmin);
    ASSERT_EQ(t.Periods.size(), 2u);
    EXPECT_NEAR(t.Periods[0][1], 29.53, 0.05);
    EXPECT_DOUBLE_EQ(t.Periods[0][1], t.Periods[1][0]);
    // Cycles are the range divided by the period: 365.25 / 29.53 is about 12.37.
    EXPECT_NEAR(t.Cycles[0][1], 365.25 / 29.53, 0.01);
    // The diagonal is the body's own period.
    EXPECT_NEAR(t.Periods[0][0], SynodicPeriod(0, 0, 0) / OneDayT, 1e-9);
}

TEST(SynodicPeriodTable, PairWithoutPeriodIsEmptyInBothArrays)
{
    for (int code : {2, 7}) {
        const int valid = FirstSlot(code, true), invalid = FirstSlot(code, false);
        ASSERT_GE(invalid, 0) << code;
        ASSERT_GE(valid, 0) << code;
        SynodicPeriodTable t;
        // With the valid body first, the two diagonal cells show that emptiness follows the body.
        t.Bodies = {valid, invalid};
        ComputeSynodicPeriodTable(t, code, 1, 0);
        EXPECT_TRUE(IsEmptyValue(t.Periods[0][1])) << code;
        EXPECT_TRUE(IsEmptyValue(t.Cycles[0][1])) << code;
        EXPECT_TRUE(IsEmptyValue(t.Periods[1][1])) << code;
        EXPECT_FALSE(IsEmptyValue(t.Periods[0][0])) << code;
    }
}

TEST(SynodicPeriodTable, RangeIsInclusiveAndUnsetLbcGivesHugeCounts)
{
    SynodicPeriodTable t;
    t.Bodies = {0, 1};
    const double p = SynodicPeriod(0, 1, 0);
    ComputeSynodicPeriodTable(t, 0, 3 * p, 0);
    EXPECT_DOUBLE_EQ(t.Cycles[0][1], 3.0);
    EXPECT_TRUE(CycleCountSelected(t.Cycles[0][1], 3, 1000));
    EXPECT_TRUE(CycleCountSelected(1000, 3, 1000));
    EXPECT_FALSE(CycleCountSelected(2.999, 3, 1000));
    // An empty count is refused however wide the limits are.
    EXPECT_FALSE(CycleCountSelected(EmptyValue, 0, 1e12));
    ComputeSynodicPeriodTable(t, 0, EmptyValue, JulianCenturies1900(2000, 1, 1, 0));
    // The unset end enters the division as an ordinary huge number, so the upper limit must reject
    // the result.
    EXPECT_GT(t.Cycles[0][1], 1e10);
    EXPECT_FALSE(CycleCountSelected(t.Cycles[0][1], 3, 1000));
}

} // namespace
