// Motions of bodies and angles read off the bar table, their change, and the angle passes.
#include "core/binary/real48.hpp"
#include "core/geometry/angles.hpp"
#include "core/settings/bar_count.hpp"
#include "eventcalc/motion/body_motion.hpp"
#include "eventcalc/support/grid_fixture.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using gridtest::Day;
using gridtest::E;
using gridtest::Grid;

constexpr std::uint8_t Sun = 0, Moon = 1, Mars = 4, Cusp = 20;

void SetLongitude(qv::TFindDynamic& f, int Bar, int Body, double Value)
{
    f.Bar(Bar).Lon[static_cast<std::size_t>(Body)] = qv::DoubleToReal48(Value);
}

// Longitudes of a body at bars 0, 1, 2, ...
void SetLongitudes(qv::TFindDynamic& f, int Body, const std::vector<double>& Values)
{
    for (std::size_t k = 0; k < Values.size(); ++k)
        SetLongitude(f, static_cast<int>(k), Body, Values[k]);
}

// At bars 0..11 (the pairs AnglePassed scans cover 0..N + 1) the Sun at SunFrom + k, the Moon at
// MoonFrom + 3 k.
void SunAndMoon(qv::TFindDynamic& f, double SunFrom, double MoonFrom)
{
    for (int k = 0; k <= 11; ++k) {
        SetLongitude(f, k, Sun, SunFrom + k);
        SetLongitude(f, k, Moon, qv::AngleMod(360, MoonFrom + 3.0 * k));
    }
}

// A daily grid of 10 bars with the bar period of the price history given.
void TenBars(Grid& g, double BarPeriod = Day)
{
    g->TMin = gridtest::T0;
    g->TMax = gridtest::T0 + 9 * Day;
    ASSERT_TRUE(g->Allocate(10, 0));
    g->TimeSet.BarPeriod = BarPeriod;
}

TEST(BodyMotion, AnglesAcrossZeroPairsAndBarPeriods)
{
    Grid g;
    TenBars(g);
    SetLongitudes(*g, Sun, {359.0, 359.5, 0.5, 1.5});
    SetLongitudes(*g, Moon, {10.0, 23.0, 36.5, 50.0});
    SetLongitudes(*g, Cusp, {350.0, 20.0});
    EXPECT_DOUBLE_EQ(qv::BodyMotion(*g, 2, 0, Sun, Sun), 1.0); // 359.5 -> 0.5 is +1, not -359
    EXPECT_DOUBLE_EQ(qv::BodyMotion(*g, 1, 0, Sun, Sun), 0.5);
    // The angle from A to B moves by B's motion less A's.
    EXPECT_DOUBLE_EQ(qv::BodyMotion(*g, 2, 0, Sun, Moon), 13.5 - 1.0);
    EXPECT_DOUBLE_EQ(qv::BodyMotion(*g, 2, 0, Moon, Sun), 1.0 - 13.5);
    // Slots past the 15 bodies have longitudes too.
    EXPECT_DOUBLE_EQ(qv::BodyMotion(*g, 1, 0, Cusp, Cusp), 30.0);

    // Degrees per day whatever the bar period: 24 times the change per bar for hourly bars.
    g->TimeSet.BarPeriod = Day / 24;
    EXPECT_NEAR(qv::BodyMotion(*g, 2, 0, Sun, Sun), 24.0, 1e-9);
    g->TimeSet.BarPeriod = 0;
    EXPECT_EQ(qv::BodyMotion(*g, 2, 0, Sun, Sun), E);
}

TEST(BodyMotion, PlainSourcesAndWhatHasNoMotion)
{
    Grid g;
    TenBars(g);
    SetLongitudes(*g, Sun, {100.0, 101.0, 102.0});
    SetLongitudes(*g, Mars, {200.0, 200.5});
    for (int b = 0; b < 3; ++b) {
        g->Bar(b).Lat[Mars] = static_cast<float>(-1.0 + 1.5 * b);
        g->Bar(b).Extra3[Mars] = static_cast<float>(0.25 * b);
    }
    // Latitudes are plain quantities (no folding).
    EXPECT_DOUBLE_EQ(qv::BodyMotion(*g, 1, 4, Mars, Mars), 1.5);
    EXPECT_DOUBLE_EQ(qv::BodyMotion(*g, 2, 6, Mars, Mars), 0.25);

    struct Case
    {
        int Bar;
        std::uint8_t Source, A, B;
        const char* What;
    };
    for (const Case& c : std::vector<Case>{
             {2, 0, Mars, Mars, "Mars has no longitude at bar 2"},
             {2, 0, Sun, Mars, "the second body is empty"},
             {2, 0, Mars, Sun, "the first body is empty"},
             {5, 0, Sun, Sun, "empty at both bars"},
             {1, 3, Sun, Sun, "source 3"},
             {1, 7, Sun, Sun, "source 7"},
             {1, 4, Cusp, Cusp, "no latitude beyond the 15 bodies"},
             {1, 2, Sun, Sun, "no heliocentric longitude stored"},
             {-100, 0, Sun, Sun, "bar before the table"},
             {10 + qv::BarsAfterGrid + 1, 0, Sun, Sun, "bar after the table"},
         })
        EXPECT_EQ(qv::BodyMotion(*g, c.Bar, c.Source, c.A, c.B), E) << c.What;
}

TEST(BodyMotionRate, ChangeOfTheMotionPerDay)
{
    Grid g;
    TenBars(g);
    SetLongitudes(*g, Sun, {10.0, 11.0, 12.0, 13.0, 15.0, 18.0});
    EXPECT_DOUBLE_EQ(qv::BodyMotionRate(*g, 1, 0, Sun, Sun), 0.0); // constant motion
    EXPECT_DOUBLE_EQ(qv::BodyMotionRate(*g, 3, 0, Sun, Sun), 1.0);
    g->TimeSet.BarPeriod = Day / 2;
    EXPECT_DOUBLE_EQ(qv::BodyMotionRate(*g, 4, 0, Sun, Sun), (6.0 - 4.0) * 2);
    EXPECT_EQ(qv::BodyMotionRate(*g, 5, 0, Sun, Sun), E); // bar 6 is empty
}

TEST(AnglePassed, OwnLongitudeAngleOfAPairAndTheScanLimits)
{
    Grid g;
    TenBars(g);
    SunAndMoon(*g, 100.0, 300.0);

    // Sun: 100 .. 111. An angle equal to the value at a bar counts, at either end of the scan.
    for (double passed : {100.0, 104.5, 111.0})
        EXPECT_TRUE(qv::AnglePassed(*g, Sun, Sun, 0, passed, 300.0)) << passed;
    EXPECT_TRUE(qv::AnglePassed(*g, Sun, Sun, 0, 300.0, 105.0)); // the second angle
    for (double missed : {99.5, 111.5, 280.0})
        EXPECT_FALSE(qv::AnglePassed(*g, Sun, Sun, 0, missed, missed)) << missed;

    // Moon from the Sun: 200 + 2k, 200 .. 222; Sun from the Moon: 160 - 2k across nothing.
    EXPECT_TRUE(qv::AnglePassed(*g, Sun, Moon, 0, 221.0, 0));
    EXPECT_FALSE(qv::AnglePassed(*g, Sun, Moon, 0, 160.0, 223.0));
    EXPECT_TRUE(qv::AnglePassed(*g, Moon, Sun, 0, 150.0, 0));

    // Only ecliptic and heliocentric longitudes are served; a negative bar count scans nothing.
    EXPECT_FALSE(qv::AnglePassed(*g, Sun, Sun, 1, 104.5, 104.5));
    EXPECT_FALSE(qv::AnglePassed(*g, Sun, Sun, 2, 104.5, 104.5)); // no heliocentric positions stored
    qv::GlobalBarCount = -1;
    EXPECT_FALSE(qv::AnglePassed(*g, Sun, Sun, 0, 104.5, 104.5));
}

TEST(AnglePassed, FindsAPassAcrossZeroAndSkipsBarsWithoutPositions)
{
    Grid g;
    TenBars(g);
    // The Moon's angle from the Sun grows by 2 a bar from 340: 360 = 0 at bar 10, 2 at bar 11.
    SunAndMoon(*g, 10.0, 350.0);
    EXPECT_TRUE(qv::AnglePassed(*g, Sun, Moon, 0, 1.0, 1.0));
    EXPECT_TRUE(qv::AnglePassed(*g, Sun, Moon, 0, 359.0, 359.0));
    EXPECT_FALSE(qv::AnglePassed(*g, Sun, Moon, 0, 3.0, 339.0));

    // With the Sun empty at bar 5, neither pair around it is read: 14.5 (between bars 4 and 5) and
    // 15.5 (between 5 and 6) are not passed, while the pairs before and after still count.
    SetLongitude(*g, 5, Sun, E);
    EXPECT_FALSE(qv::AnglePassed(*g, Sun, Sun, 0, 14.5, 15.5));
    EXPECT_TRUE(qv::AnglePassed(*g, Sun, Sun, 0, 13.5, 13.5));
    EXPECT_TRUE(qv::AnglePassed(*g, Sun, Sun, 0, 16.5, 16.5));
}

} // namespace
