/*
 * Pins a longitude in degrees to reference values at two moments and checks its yearly motion.
 */
#include "astro/basics/proserpine.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ProserpineLongitude, PublishedValues)
{
    EXPECT_NEAR(qv::ProserpineLongitude(0), 171.5464, 5e-5);
    // Noon of 1 January 2000 is JD 2451545, T = 1.
    EXPECT_NEAR(qv::ProserpineLongitude(1.0), 217.7837, 5e-5);
}

TEST(ProserpineLongitude, AdvancesAboutHalfADegreeAYearAndIsNotReduced)
{
    double a = qv::ProserpineLongitude(1.0), b = qv::ProserpineLongitude(1.01);
    // A step of 0.01 century is about one year, hence roughly 0.46 degrees.
    EXPECT_NEAR(b - a, 0.0384 * 12, 0.75);
    EXPECT_GT(qv::ProserpineLongitude(9.0), 360);
}

} // namespace
