#include "astro/series/moon_series.hpp"
#include "astro/series/moon_series_table.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(MoonSeries, PlaceAtJ2000)
{
    double lambda, beta, r;
    qv::MoonSeries(0, lambda, beta, r);
    EXPECT_NEAR(lambda, 223.319, 0.0005);
    EXPECT_NEAR(beta, 5.171, 0.0005);
    EXPECT_NEAR(r, 63.096, 0.0005);
}

// At 1900.0 the series gives 265.293, 0.462, 58.087; the Swiss Ephemeris has 265.29275, 0.46152
// and 58.0887 Earth radii (2.4" and 0.2" away; the distance 13 km, the offset of the Earth radius).
TEST(MoonSeries, PlaceAt1900)
{
    double lambda, beta, r;
    qv::MoonSeries(-1, lambda, beta, r);
    EXPECT_NEAR(lambda, 265.293, 0.0005);
    EXPECT_NEAR(beta, 0.462, 0.0005);
    EXPECT_NEAR(r, 58.087, 0.0005);
}

TEST(MoonSeries, TableHoldsThePublishedRowsInOrder)
{
    // First row of the first block, the six largest longitude rows, the last row of the third block.
    const qv::MoonSolarRow& first = qv::kMoonSolar1Rows[0];
    EXPECT_EQ(first.cl, 13.902);
    EXPECT_EQ(first.cp, 0.2607);
    EXPECT_EQ(first.s, 4);
    const qv::MoonSolarRow& last = qv::kMoonSolar3Rows[22];
    EXPECT_EQ(last.cl, -0.33);
    EXPECT_EQ(last.p, 3);
    EXPECT_EQ(last.r, 2);
    struct Big
    {
        double cl, cs, cg, cp;
        int p, q, r, s;
    } big[] = {{22639.500, 22609.07, 0.079, 186.5398, 1, 0, 0, 0},
               {-4586.465, -4578.13, -0.077, 34.3117, 1, 0, 0, -2},
               {2369.912, 2373.36, 0.601, 28.2333, 0, 0, 0, 2},
               {769.016, 767.96, 0.107, 10.1657, 2, 0, 0, 0},
               {-668.146, -126.98, -1.302, -0.3997, 0, 1, 0, 0},
               {-411.608, -0.20, 0, -0.0124, 0, 0, 2, 0}};
    for (const Big& b : big) {
        int found = 0;
        auto look = [&](const qv::MoonSolarRow* rows, int n) {
            for (int i = 0; i < n; ++i) {
                const auto& row = rows[i];
                if (row.p == b.p && row.q == b.q && row.r == b.r && row.s == b.s) {
                    ++found;
                    EXPECT_EQ(row.cl, b.cl);
                    EXPECT_EQ(row.cs, b.cs);
                    EXPECT_EQ(row.cg, b.cg);
                    EXPECT_EQ(row.cp, b.cp);
                }
            }
        };
        look(qv::kMoonSolar1Rows, 35);
        look(qv::kMoonSolar2Rows, 46);
        look(qv::kMoonSolar3Rows, 23);
        EXPECT_EQ(found, 1) << b.cl;
    }
    EXPECT_EQ(qv::kMoonSolarNRows[0].c, -526.069);
    EXPECT_EQ(qv::kMoonSolarNRows[9].c, 10.985);
    EXPECT_EQ(qv::kMoonSolarNRows[9].q, -1);
}

TEST(MoonSeries, DistanceStaysWithinTheOrbitOverFourHundredDays)
{
    double lo = 1e9, hi = 0;
    for (double day = 0; day <= 400; day += 0.25) {
        double lambda, beta, r;
        qv::MoonSeries(day / 36525.0, lambda, beta, r);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    // The apogee of day 389 reaches 63.741 Earth radii (63.744 in the Swiss Ephemeris), just above
    // the 63.74 often quoted, so the upper bound is taken at 63.75.
    EXPECT_GT(lo, 55.99);
    EXPECT_LT(hi, 63.75);
    EXPECT_LT(lo, 56.5); // the range is really swept
    EXPECT_GT(hi, 63.3);
}

TEST(MoonSeries, LongitudeAndRightAscensionStayInRangeFarFromJ2000)
{
    for (double t = -60; t <= 60; t += 0.7311) {
        double lambda, beta, r, ra, dec, r2;
        qv::MoonSeries(t, lambda, beta, r);
        qv::MoonEquatorial(t, ra, dec, r2);
        EXPECT_GE(lambda, 0);
        EXPECT_LT(lambda, 360);
        EXPECT_GE(ra, 0);
        EXPECT_LT(ra, 360);
        EXPECT_NEAR(r2, r, 1e-6 * r); // the nutation step is a first-order rotation
    }
}

} // namespace
