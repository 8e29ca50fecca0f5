// The one-body wrappers of the own theories.
#include "astro/chart/body_positions.hpp"
#include "core/base/empty_value.hpp"

#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(BodyPositions, APlanetUsesTheEarthOfItsOwnMoment)
{
    SunPosition(1.5);
    const double right = PlanetSeriesDispatch(3, 1.5).Lon; // Venus after the Sun of the same moment
    SunPosition(1.0);                                      // the Earth of another moment is kept
    EXPECT_DOUBLE_EQ(PlanetSeriesDispatch(3, 1.5).Lon, right);
    SunPosition(1.0);
    EXPECT_DOUBLE_EQ(BodyLongitudeAt(3, 1.5), right);
}

TEST(BodyPositions, WhatEachBodyFillsAndLeavesEmpty)
{
    BodyPlace sun = BodyPositionAt(0, 1.2);
    EXPECT_EQ(sun.Dist, sun.Radius);
    EXPECT_NEAR(sun.Radius, 1.0, 0.02);
    BodyPlace moon = BodyPositionAt(1, 1.2);
    EXPECT_EQ(moon.HelioLon, EmptyValue);
    EXPECT_EQ(moon.Radius, EmptyValue);
    EXPECT_NEAR(moon.Dist, 0.0026, 0.0002);
    EXPECT_EQ(LuminaryLongitudeAt(true, 1.2), moon.Lon);
    EXPECT_EQ(LuminaryDistanceAt(false, 1.2), sun.Radius);
    for (int bad : {-1, 10, 40}) {
        EXPECT_EQ(BodyLongitudeAt(bad, 1.2), EmptyValue);
        EXPECT_EQ(BodyPositionAt(bad, 1.2).Lon, EmptyValue);
    }
    EXPECT_EQ(PlanetSeriesDispatch(1, 1.2).Lon, EmptyValue);
    // A planet's daily motion is the motion of its place over one day, within the rates' rounding.
    PlanetPlace today = PlanetSeriesDispatch(4, 1.2);
    SunPosition(1.2 + 1.0 / 36525);
    PlanetPlace tomorrow = PlanetSeriesDispatch(4, 1.2 + 1.0 / 36525);
    EXPECT_NEAR(today.DailyLon, tomorrow.Lon - today.Lon, 0.01);
}

} // namespace
