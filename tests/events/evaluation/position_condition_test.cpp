#include "core/chart/positions48.hpp"
#include "core/geometry/angles.hpp"
#include "events/evaluation/position_condition.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

// Equal houses of 30 degrees from the ascendant.
void SetCusps(ChartDoubles40& lon, double asc)
{
    for (int h = 1; h <= 12; ++h)
        lon[CuspSlot(h)] = AngleMod(360, asc + 30.0 * (h - 1));
}

TBarPositions Bar(const ChartDoubles40& lon)
{
    TBarPositions b;
    ClearPositions48(b);
    ChartSetObliquity(b, 0);
    DoublesToReal48x40(lon, b.Lon);
    return b;
}

struct Fixture
{
    TChartRecord natal;
    ChartDoubles40 barLon = EmptyDoubles40();
    ChartDoubles40 nextLon = EmptyDoubles40();

    bool Test(int body, std::uint8_t bodyChart, const TRulerCondition& c, std::uint8_t coord = 0) const
    {
        return ChartPositionCondition(body, bodyChart, c, coord, Bar(nextLon), Bar(barLon), natal, natal);
    }
};

TEST(ChartPositionCondition, InactivePassesWhateverTheData)
{
    Fixture f; // nothing computed at all
    TRulerCondition c;
    c.Combine = 1;
    c.HouseChart = 1;
    for (std::uint8_t chart : {0, 1})
        for (std::uint8_t coord : {0, 1, 2})
            EXPECT_TRUE(f.Test(SlotMars, chart, c, coord));
}

TEST(ChartPositionCondition, SignRuleHoldsExactlyInItsSign)
{
    TRulerCondition aries;
    aries.Signs.set(1);
    struct Case
    {
        double lon;
        bool holds;
    } cases[] = {{0, true},   {15, true},     {29.999, true}, {30, false},
                 {45, false}, {359.9, false}, {360, true}};
    for (const Case& k : cases) {
        Fixture f;
        f.natal.Lon[SlotMars] = k.lon;
        f.barLon[SlotMars] = k.lon;
        EXPECT_EQ(f.Test(SlotMars, 0, aries), k.holds) << "natal " << k.lon;
        EXPECT_EQ(f.Test(SlotMars, 1, aries), k.holds) << "transit " << k.lon;
    }
    Fixture empty;
    EXPECT_FALSE(empty.Test(SlotMars, 1, aries));
}

TEST(ChartPositionCondition, HouseRuleAndMissingCusps)
{
    Fixture f;
    SetCusps(f.natal.Lon, 100);
    SetCusps(f.barLon, 10);
    f.natal.Lon[SlotVenus] = 145; // natal house 2
    f.barLon[SlotVenus] = 145;    // transit house 5
    TRulerCondition c;
    c.Houses.set(2);
    EXPECT_TRUE(f.Test(SlotVenus, 0, c));
    c.HouseChart = 1;
    EXPECT_FALSE(f.Test(SlotVenus, 0, c));
    c.Houses.set(5);
    EXPECT_TRUE(f.Test(SlotVenus, 1, c));

    // One cusp of the chosen chart missing: the house rule takes the neutral value.
    f.barLon[CuspSlot(7)] = EmptyValue;
    EXPECT_FALSE(f.Test(SlotVenus, 1, c));
    c.Combine = 1;
    EXPECT_TRUE(f.Test(SlotVenus, 1, c));
    c.Signs.set(6); // Venus at 145 is in Leo (sign 5)
    EXPECT_FALSE(f.Test(SlotVenus, 1, c));
}

TEST(ChartPositionCondition, RulerRuleAndItsNegation)
{
    Fixture f;
    SetCusps(f.natal.Lon, 5); // Aries rises: Mars rules house 1; house 2 Taurus (Venus)
    TRulerCondition c;
    c.RuledHouses.set(1);
    EXPECT_TRUE(f.Test(SlotMars, 0, c));
    EXPECT_FALSE(f.Test(SlotSun, 0, c));
    c.RuledHouses.set(2);
    EXPECT_TRUE(f.Test(SlotVenus, 0, c));
    c.RuledHouses.reset(2);
    c.NotRuler = 1;
    EXPECT_FALSE(f.Test(SlotMars, 0, c));
    for (int body : {SlotSun, SlotMoon, SlotVenus, SlotPluto})
        EXPECT_TRUE(f.Test(body, 0, c)) << body;
    // The ruler rule reads the transit cusps with RulerChart 1; none there: neutral (False).
    c.RulerChart = 1;
    EXPECT_FALSE(f.Test(SlotSun, 0, c));
}

TEST(ChartPositionCondition, MotionRule)
{
    Fixture f;
    f.natal.Lon[SlotSaturn] = 200;
    TRulerCondition direct, retro;
    direct.MotionRule = 1;
    retro.MotionRule = 2;
    // A natal body measured against the same chart does not move: it counts as direct.
    EXPECT_TRUE(f.Test(SlotSaturn, 0, direct));
    EXPECT_FALSE(f.Test(SlotSaturn, 0, retro));

    struct Case
    {
        double now, next;
        bool retrograde;
    } cases[] = {{10, 9, true}, {10, 11, false}, {359, 1, false}, {1, 359, true}};
    for (const Case& k : cases) {
        f.barLon[SlotSaturn] = k.now;
        f.nextLon[SlotSaturn] = k.next;
        EXPECT_EQ(f.Test(SlotSaturn, 1, retro), k.retrograde) << k.now << " " << k.next;
        EXPECT_EQ(f.Test(SlotSaturn, 1, direct), !k.retrograde) << k.now << " " << k.next;
    }
    // No position at the next bar: the motion is unknown and neither rule holds.
    f.nextLon[SlotSaturn] = EmptyValue;
    EXPECT_FALSE(f.Test(SlotSaturn, 1, direct));
    EXPECT_FALSE(f.Test(SlotSaturn, 1, retro));
}

TEST(ChartPositionCondition, RightAscensionAndHeliocentricTakeTheSignRuleAlone)
{
    Fixture f;
    SetCusps(f.natal.Lon, 0);
    f.natal.Lon[SlotMars] = 45;
    f.natal.HelioLon[SlotMars] = 10;
    f.natal.RA[SlotMars] = 70;
    TRulerCondition houses;
    houses.Houses.set(2); // Mars is in house 2 by longitude
    EXPECT_TRUE(f.Test(SlotMars, 0, houses, 0));
    EXPECT_FALSE(f.Test(SlotMars, 0, houses, 2));
    houses.Combine = 1;
    EXPECT_TRUE(f.Test(SlotMars, 0, houses, 2));

    TRulerCondition aries;
    aries.Signs.set(1);
    EXPECT_TRUE(f.Test(SlotMars, 0, aries, 2));
    EXPECT_FALSE(f.Test(SlotMars, 0, aries, 1));
    TRulerCondition gemini;
    gemini.Signs.set(3);
    EXPECT_TRUE(f.Test(SlotMars, 0, gemini, 1));

    // Transit: right ascension from the bar's longitude and latitude (75 degrees gives about 73.7),
    // heliocentric longitude from the bar's table of slots 0..14.
    f.barLon[SlotMars] = 75;
    TBarPositions bar = Bar(f.barLon);
    bar.Lat[SlotMars] = 0;
    bar.Lon2[SlotMars] = 15;
    TBarPositions next = bar;
    EXPECT_TRUE(ChartPositionCondition(SlotMars, 1, gemini, 1, next, bar, f.natal, f.natal));
    EXPECT_TRUE(ChartPositionCondition(SlotMars, 1, aries, 2, next, bar, f.natal, f.natal));
    EXPECT_FALSE(ChartPositionCondition(SlotMars, 1, gemini, 2, next, bar, f.natal, f.natal));
}

} // namespace
