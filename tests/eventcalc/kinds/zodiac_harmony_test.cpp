// The zodiac harmony table: home signs and their reflection, the choice of the node, the sign matrix
// and its total, late degrees tried in the next sign, and charts it cannot work on.
#include "core/base/empty_value.hpp"
#include "core/chart/chart_records.hpp"
#include "eventcalc/kinds/zodiac_harmony.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

// Every body at 15 degrees of its home sign and moving direct, the Moon in Cancer nearer the North
// Node in Gemini.
struct AtHome
{
    TChartRecord chart;
    AtHome()
    {
        const double at[10] = {135, 105, 165, 195, 225, 255, 285, 315, 345, 15}; // Sun Leo .. Pluto Aries
        for (int s = 0; s < 10; ++s) {
            chart.Lon[static_cast<std::size_t>(s)] = at[s];
            chart.Speed[static_cast<std::size_t>(s)] = 1;
        }
        chart.Lon[SlotNorthNode] = 75;
        chart.Lon[SlotSouthNode] = 255;
    }
    AtHome& Put(int Slot, double Lon, double Speed = 1)
    {
        chart.Lon[static_cast<std::size_t>(Slot)] = Lon;
        if (Slot < ChartBodyCount) chart.Speed[static_cast<std::size_t>(Slot)] = Speed;
        return *this;
    }
    TZodiacTable Table() const
    {
        TZodiacTable t;
        EXPECT_TRUE(ComputeZodiacTable(chart, t));
        return t;
    }
};

TEST(ZodiacHarmonyTable, EveryBodyAtHomeGivesAnEmptyMatrix)
{
    const TZodiacTable t = AtHome().Table();
    EXPECT_EQ(t.Total, 0);
    for (const TZodiacEntry& e : t.Entries) {
        EXPECT_EQ(e.RowSum, 0);
        for (std::int16_t v : e.Row)
            EXPECT_EQ(v, 0);
    }
    EXPECT_EQ(t.Entries[ZodiacNodeEntry].Longitude, 75);
    EXPECT_EQ(t.Entries[0].HarmonyCount, 13); // twelve zeros, the self column twice
}

TEST(ZodiacHarmonyTable, HomeSignsFollowTheMotion)
{
    // A retrograde Mercury in Gemini is at home; a direct one stands 3 signs from Virgo, and its row
    // and column depart from the home pattern by 22 besides.
    const TZodiacTable retro = AtHome().Put(SlotMercury, 75, -0.5).Table();
    EXPECT_EQ(retro.Entries[2].HomeSign, 3);
    EXPECT_EQ(retro.Total, 0);
    const TZodiacTable direct = AtHome().Put(SlotMercury, 75, 0.5).Table();
    EXPECT_EQ(direct.Entries[2].HomeSign, 6);
    EXPECT_EQ(direct.Entries[ZodiacSelfColumn].Row[2], 3);
    EXPECT_EQ(direct.Entries[2].Row[ZodiacSelfColumn], 3);
    EXPECT_EQ(direct.Entries[2].RowSum, 25);
    EXPECT_EQ(direct.Total, 50);
    // A speed of exactly 0 is not direct.
    EXPECT_EQ(AtHome().Put(SlotMercury, 75, 0).Table().Entries[2].HomeSign, 3);
}

TEST(ZodiacHarmonyTable, SunInCancerOrCapricornReflectsTheRetrogradePlanets)
{
    struct Case
    {
        double Sun, MarsSpeed;
        int Actual, Home;
    };
    // Mars in Taurus (sign 2): home Aries (1) when retrograde, Scorpio (8) when direct.
    for (const Case& c :
         {Case{105, -1, 7, 8}, Case{285, -1, 7, 8}, Case{105, 1, 2, 8}, Case{135, -1, 2, 1}}) {
        SCOPED_TRACE(c.Sun);
        const TZodiacTable t = AtHome().Put(SlotSun, c.Sun).Put(SlotMars, 45, c.MarsSpeed).Table();
        EXPECT_EQ(t.Entries[4].ActualSign, c.Actual);
        EXPECT_EQ(t.Entries[4].HomeSign, c.Home);
    }
    for (int s = 1; s <= 12; ++s)
        EXPECT_EQ(ReflectedSign(ReflectedSign(s)), s);
    EXPECT_EQ(ReflectedSign(9), 12);
    EXPECT_EQ(ReflectedSign(10), 11);
}

TEST(ZodiacHarmonyTable, TheNodeNearerTheMoonIsTakenTheSouthOnATie)
{
    struct Case
    {
        double Moon, North, South, Taken;
    };
    for (const Case& c :
         {Case{100, 40, 160, 160}, Case{100, 50, 230, 50}, Case{100, 170, 30, 30}, Case{355, 5, 185, 5}}) {
        SCOPED_TRACE(c.Moon);
        const TZodiacTable t =
            AtHome().Put(SlotMoon, c.Moon).Put(SlotNorthNode, c.North).Put(SlotSouthNode, c.South).Table();
        EXPECT_EQ(t.Entries[ZodiacNodeEntry].Longitude, c.Taken);
    }
}

TEST(ZodiacHarmonyTable, LateDegreesTryTheNextSign)
{
    constexpr double Late = 28 + 59.0 / 60, NotLate = 26 + 59.0 / 60;
    struct Case
    {
        const char* Name;
        double Pluto;
        int Sign, Total;
    };
    const Case cases[] = {
        // In Aries Pluto is at home: its row holds nothing but zeros, it stays.
        {"Pisces into Aries", 330 + Late, 1, 0},
        // In Gemini its row holds two values of 0 (itself and Scorpio): back to Taurus.
        {"Taurus, not Gemini", 30 + Late, 2, 22},
        {"26 degrees is not moved", 330 + NotLate, 12, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TZodiacTable t = AtHome().Put(SlotPluto, c.Pluto).Table();
        EXPECT_EQ(t.Entries[9].ActualSign, c.Sign);
        if (c.Total >= 0) {
            EXPECT_EQ(t.Total, c.Total);
        }
    }
    // Tried in Libra, 6 signs from home, with the Moon, Saturn and Neptune away from home, Pluto's row
    // holds 0 or 6 in itself, the column of Venus and the self column: 4 only when the self column
    // counts twice, so it stays.
    const TZodiacTable t = AtHome()
                               .Put(SlotMoon, 315)
                               .Put(SlotSaturn, 15)
                               .Put(SlotNeptune, 255)
                               .Put(SlotNorthNode, 75)
                               .Put(SlotSouthNode, 80)
                               .Put(SlotPluto, 150 + Late)
                               .Table();
    EXPECT_EQ(t.Entries[9].ActualSign, 7);
    EXPECT_EQ(t.Entries[9].HarmonyCount, 4);
}

TEST(ZodiacHarmonyTable, ALaterEntrySeesTheSignsTheEarlierLeft)
{
    // Mercury and Venus both in their last degrees one sign before home: Mercury moves first; Venus
    // then moves as well and both end at home.
    const TZodiacTable t = AtHome().Put(SlotMercury, 150 - 0.5).Put(SlotVenus, 180 - 0.5).Table();
    EXPECT_EQ(t.Entries[2].ActualSign, 6);
    EXPECT_EQ(t.Entries[3].ActualSign, 7);
    EXPECT_EQ(t.Total, 0);
}

TEST(ZodiacHarmonyTable, AnEmptyLongitudeGivesNoTable)
{
    for (int slot : {SlotSun, SlotMoon, SlotPluto, SlotNorthNode, SlotSouthNode}) {
        SCOPED_TRACE(slot);
        TZodiacTable t;
        EXPECT_FALSE(ComputeZodiacTable(AtHome().Put(slot, EmptyValue).chart, t));
    }
    TZodiacTable t;
    EXPECT_FALSE(ComputeZodiacTable(std::uint8_t{6}, t));
}

} // namespace
