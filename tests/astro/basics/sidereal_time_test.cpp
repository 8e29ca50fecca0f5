#include "astro/basics/sidereal_time.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <swephexp.h>

namespace {

// T = 0 is noon universal time of 31 December 1899: 12 hours plus the polynomial's 6.6460659.
TEST(LocalSiderealTime, AtTheEpochAndWithLongitude)
{
    EXPECT_NEAR(qv::LocalSiderealTime(0, 0), 18.6460659, 5e-8);
    // 15 degrees east adds one hour; 90 degrees east wraps past 24.
    EXPECT_NEAR(qv::LocalSiderealTime(0, 15), 19.6460659, 5e-8);
    EXPECT_NEAR(qv::LocalSiderealTime(0, 90), 0.6460659, 5e-8);
    EXPECT_NEAR(qv::LocalSiderealTime(0, -180), 6.6460659, 5e-8);
}

TEST(LocalSiderealTime, StaysInRange)
{
    for (double t = -5; t < 5; t += 0.0137) {
        double h = qv::LocalSiderealTime(t, 13.4);
        EXPECT_GE(h, 0);
        EXPECT_LT(h, 24);
    }
}

// Against the Swiss Ephemeris' mean sidereal time (swe_sidtime0 with zero nutation), 1900-2100.
TEST(LocalSiderealTime, AgreesWithSwissEphemerisMeanSiderealTime)
{
    for (double jd = 2415020.5; jd < 2488070; jd += 97.31) {
        double t = (jd - 2415020.0) / 36525.0;
        double eps = 23.44; // only enters the equation of the equinoxes, which is zero without nutation
        double swe = swe_sidtime0(jd, eps, 0.0);
        double d = qv::LocalSiderealTime(t, 0) - swe;
        if (d > 12) d -= 24;
        if (d < -12) d += 24;
        EXPECT_LT(std::fabs(d) * 3600, 0.2)
            << "JD " << jd; // seconds of time (the older polynomial drifts by 0.1 s)
    }
}

TEST(GreenwichSiderealRevolutions, IsTheSiderealPolynomialInRevolutions)
{
    EXPECT_DOUBLE_EQ(qv::GreenwichSiderealRevolutions(0), 0.276919389);
    // Times 24 plus the 12 hours of T = 0 gives the local sidereal time at Greenwich.
    double t = 0.4321;
    double h = std::fmod(qv::GreenwichSiderealRevolutions(t) * 24, 24.0);
    double lst = qv::LocalSiderealTime(t, 0);
    double hourOfDay = std::fmod(t * 36525 + 0.5, 1.0) * 24;
    EXPECT_NEAR(std::fmod(h + hourOfDay, 24.0), lst, 2e-4);
}

TEST(ContinuousLocalSiderealDegrees, IsTheRamcWithItsTurnsKept)
{
    double previous = qv::ContinuousLocalSiderealDegrees(-0.2, -74) - 1;
    for (double t = -0.2; t < 1.3; t += 0.0123) {
        const double v = qv::ContinuousLocalSiderealDegrees(t, -74);
        const double ramc = 15 * qv::LocalSiderealTime(t, -74);
        EXPECT_NEAR(std::remainder(v - ramc, 360.0), 0, 1e-5) << t;
        EXPECT_GT(v, previous);
        previous = v;
    }
    // A turn and a degree a solar day.
    const double day = 1.0 / 36525;
    EXPECT_NEAR(qv::ContinuousLocalSiderealDegrees(0.5 + day, 0) - qv::ContinuousLocalSiderealDegrees(0.5, 0),
                360.9856, 1e-4);
}

} // namespace
