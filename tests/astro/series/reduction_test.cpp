#include "astro/series/reduction.hpp"
#include "astro/series/sun_series.hpp"
#include "swe_reference.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using qv_test::kArcsec;

TEST(Atan2Deg, QuadrantsAndOrigin)
{
    struct Case
    {
        double y, x, deg;
    } cases[] = {{0, -1, 180},
                 {-1, -1, -135},
                 {1, 0, 90},
                 {0, 0, 0},
                 {-1, 0, -90},
                 {1, 1, 45},
                 {2, -1, 180 - 63.43494882292201},
                 {0, 1, 0},
                 {-1e-20, -1, -180}};
    for (const auto& c : cases)
        EXPECT_NEAR(qv::Atan2Deg(c.y, c.x), c.deg, 1e-9) << c.y << "," << c.x;
}

TEST(CartesianToPolar, AxesOriginAndRoundTrip)
{
    double r, theta, phi;
    qv::CartesianToPolar(0, 0, 2, r, theta, phi);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(theta, 90);
    EXPECT_EQ(phi, 0);
    qv::CartesianToPolar(0, 0, -1, r, theta, phi);
    EXPECT_EQ(theta, -90);
    EXPECT_EQ(phi, 0);
    qv::CartesianToPolar(0, 0, 0, r, theta, phi);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(theta, 0);
    EXPECT_EQ(phi, 0);
    // A point just below the X axis gives a longitude below 360, never 360 itself.
    qv::CartesianToPolar(1, -1e-18, 0, r, theta, phi);
    EXPECT_GE(phi, 0);
    EXPECT_LT(phi, 360);
    for (double lon = 3; lon < 360; lon += 31) {
        double x, y, z;
        qv::PolarToCartesian(1.7, -12.5, lon, x, y, z);
        qv::CartesianToPolar(x, y, z, r, theta, phi);
        EXPECT_NEAR(r, 1.7, 1e-14);
        EXPECT_NEAR(theta, -12.5, 1e-12);
        EXPECT_NEAR(phi, lon, 1e-12);
    }
}

TEST(EclipticToEquatorialXYZ, RotatesByTheMeanObliquity)
{
    double x = 0.3, y = 1, z = 0;
    qv::EclipticToEquatorialXYZ(0, x, y, z);
    EXPECT_EQ(x, 0.3);
    EXPECT_NEAR(std::atan2(z, y) * 180 / M_PI, 23.43929111, 1e-9);
    EXPECT_NEAR(std::hypot(y, z), 1, 1e-15);
    // A century later the obliquity is 46.8" smaller.
    x = 0, y = 1, z = 0;
    qv::EclipticToEquatorialXYZ(1, x, y, z);
    EXPECT_NEAR(std::atan2(z, y) * 180 / M_PI, 23.43929111 - (46.8150 + 0.00059 - 0.001813) / 3600, 1e-9);
}

TEST(TruncFrac, KeepsTheSign)
{
    EXPECT_DOUBLE_EQ(qv::TruncFrac(2.25), 0.25);
    EXPECT_DOUBLE_EQ(qv::TruncFrac(-2.25), -0.25);
    EXPECT_DOUBLE_EQ(qv::TruncFrac(-3), 0);
}

// The Sun's mean ecliptic place of date, turned to the true equator of date by the mean obliquity
// and the nutation, against the library's true equatorial place (SEFLG_EQUATORIAL).
TEST(NutationXYZ, MatchesTheSwissEphemerisTrueEquatorOfDate)
{
    qv_test::OpenSwissEphemeris();
    double maxErr = 0;
    for (double jd = 2415020.5; jd < 2488070; jd += 37.3) {
        double lon, lat, dist, ra, dec, d2;
        std::string err;
        ASSERT_TRUE(qv_test::SwePlace(jd, SE_SUN, SEFLG_TRUEPOS | SEFLG_NONUT, lon, lat, dist, err)) << err;
        ASSERT_TRUE(qv_test::SwePlace(jd, SE_SUN, SEFLG_TRUEPOS | SEFLG_EQUATORIAL, ra, dec, d2, err)) << err;
        double t = qv_test::SeriesTimeOfJulianDay(jd);
        double x, y, z, r, th, ph;
        qv::PolarToCartesian(dist, lat, lon, x, y, z);
        qv::EclipticToEquatorialXYZ(t, x, y, z);
        double ra0, dec0;
        qv::CartesianToPolar(x, y, z, r, dec0, ra0);
        qv::NutationXYZ(t, x, y, z);
        qv::CartesianToPolar(x, y, z, r, th, ph);
        double e =
            std::hypot(testsupport::SignedAngleGap(ph, ra) * std::cos(dec * M_PI / 180), th - dec) / kArcsec;
        EXPECT_LT(e, 1.0) << "JD " << jd;
        maxErr = std::max(maxErr, e);
        // Without the nutation step the place is off by up to about 18".
        EXPECT_GT(std::hypot(testsupport::SignedAngleGap(ra0, ra) * std::cos(dec * M_PI / 180), dec0 - dec) /
                      kArcsec,
                  e);
    }
    std::printf("nutation: max error %.3f\"\n", maxErr);
}

TEST(GeocentricReduction, EarthGivesTheOriginButTheVelocitySum)
{
    double t = 0.13;
    qv::GeocentricPlace g =
        qv::GeocentricReduction(t, 100, 0, 1, 280, 0, 1, qv::kReduceEarth, qv::kLightTimeAndAberration);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.z, 0);
    EXPECT_EQ(g.delta0, 0);
    EXPECT_NE(g.xp, 0);
    // The Earth seen from the Sun moves opposite to the Sun seen from the Earth: the sum vanishes.
    EXPECT_LT(std::hypot(g.vx, g.vy), 1e-6);
    // With both at the same longitude the sum is still returned: twice the Sun's velocity, here near
    // perihelion (M about -2.6 degrees), where it is fastest.
    g = qv::GeocentricReduction(t, 280, 0, 1, 280, 0, 1, qv::kReduceEarth, qv::kGeometric);
    EXPECT_EQ(g.delta0, 0);
    const double m = 6.283185307 * (0.9931266 + 99.9973604 * t - 13);
    EXPECT_NEAR(std::hypot(g.vx, g.vy), 2e-4 * std::hypot(172.00 + 5.75 * std::cos(m), 2.87 * std::sin(m)),
                1e-9);
    EXPECT_GT(std::hypot(g.vx, g.vy), 2 * 0.0177);
}

TEST(GeocentricReduction, SunAloneIsItsPlaceAndModeTwoAddsTheAnnualAberration)
{
    qv_test::OpenSwissEphemeris();
    for (double jd = 2433282.5; jd < 2470000; jd += 911.7) {
        double t = qv_test::SeriesTimeOfJulianDay(jd);
        double lon, lat, dist, alon, alat, adist;
        std::string err;
        ASSERT_TRUE(qv_test::SwePlace(jd, SE_SUN, SEFLG_TRUEPOS | SEFLG_NONUT, lon, lat, dist, err)) << err;
        ASSERT_TRUE(qv_test::SwePlace(jd, SE_SUN, SEFLG_NONUT | SEFLG_NOGDEFL, alon, alat, adist, err))
            << err;
        double r, b, l;
        for (int mode : {qv::kGeometric, qv::kLightTime}) {
            qv::GeocentricPlace g = qv::GeocentricReduction(t, 0, 0, 0, lon, lat, dist, qv::kReduceSun, mode);
            qv::CartesianToPolar(g.x, g.y, g.z, r, b, l);
            EXPECT_NEAR(testsupport::SignedAngleGap(l, lon), 0, 1e-9);
            EXPECT_NEAR(b, lat, 1e-9);
            EXPECT_NEAR(g.delta0, dist, 1e-12);
            EXPECT_EQ(g.xs, g.x);
        }
        qv::GeocentricPlace g =
            qv::GeocentricReduction(t, 0, 0, 0, lon, lat, dist, qv::kReduceSun, qv::kLightTimeAndAberration);
        qv::CartesianToPolar(g.x, g.y, g.z, r, b, l);
        double shift = testsupport::SignedAngleGap(l, lon) / kArcsec;
        // 20.5" on average, 0.75" more or less with the Earth's distance from the Sun.
        EXPECT_NEAR(shift, -20.5, 1.0) << "JD " << jd;
        // With the Sun's rates 172.00 + 5.75 cos M and 2.87 sin M the aberration matches the library's
        // apparent Sun closely (the phase-swapped rates left it up to 1" away).
        EXPECT_NEAR(testsupport::SignedAngleGap(l, alon) / kArcsec, 0, 0.3) << "JD " << jd;
    }
}

// The velocity returned for the Sun is the Sun series' own motion: a wrong phase of its rates (sin
// and cos of M swapped) puts the daily motion up to 8e-4 rad off.
TEST(GeocentricReduction, SunVelocityIsTheMotionOfTheSunSeries)
{
    double worst = 0;
    for (double t = -1; t < 1; t += 0.00731) {
        const double h = 0.5 / 36525;
        double l0, b0, r0, l1, b1, r1, l, b, r;
        qv::SunSeries(t - h, l0, b0, r0);
        qv::SunSeries(t + h, l1, b1, r1);
        qv::SunSeries(t, l, b, r);
        double x0, y0, z0, x1, y1, z1;
        qv::PolarToCartesian(r0, b0, l0, x0, y0, z0);
        qv::PolarToCartesian(r1, b1, l1, x1, y1, z1);
        qv::GeocentricPlace g = qv::GeocentricReduction(t, 0, 0, 0, l, b, r, qv::kReduceSun, qv::kGeometric);
        // AU per day; the mean rates leave out the Moon's terms of the series (about 1e-5 AU/day).
        double err = std::hypot(g.vx - (x1 - x0), g.vy - (y1 - y0), g.vz - (z1 - z0));
        EXPECT_LT(err, 4e-5) << "T " << t;
        worst = std::max(worst, err);
    }
    std::printf("Sun velocity: worst error %.2e AU/day\n", worst);
}

// The reduction alone, fed with the library's own heliocentric planet and geocentric Sun: the
// geometric sum is exact; light time and aberration come from the reduction's mean rates.
TEST(GeocentricReduction, PlanetsFromExactInputsMatchTheLibraryInEachMode)
{
    qv_test::OpenSwissEphemeris();
    struct Planet
    {
        int swe, code;
        double tolLightTime; // arcseconds, error of the approximate light-time and aberration terms
    } planets[] = {{SE_MERCURY, qv::kReduceMercury, 3}, {SE_VENUS, qv::kReduceVenus, 1.5},
                   {SE_MARS, qv::kReduceMars, 1.5},     {SE_JUPITER, qv::kReduceJupiter, 1},
                   {SE_SATURN, qv::kReduceSaturn, 1},   {SE_URANUS, qv::kReduceUranus, 1},
                   {SE_NEPTUNE, qv::kReduceNeptune, 1}, {SE_PLUTO, qv::kReducePluto, 1}};
    double worst[3] = {0, 0, 0};
    for (const Planet& p : planets) {
        for (double jd = 2415020.5; jd < 2488070; jd += 97.7) {
            double t = qv_test::SeriesTimeOfJulianDay(jd);
            double sl, sb, sr, hl, hb, hr;
            std::string err;
            ASSERT_TRUE(qv_test::SwePlace(jd, SE_SUN, SEFLG_TRUEPOS | SEFLG_NONUT, sl, sb, sr, err)) << err;
            ASSERT_TRUE(
                qv_test::SwePlace(jd, p.swe, SEFLG_HELCTR | SEFLG_TRUEPOS | SEFLG_NONUT, hl, hb, hr, err))
                << err;
            const int flags[3] = {SEFLG_TRUEPOS | SEFLG_NONUT, SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_NONUT,
                                  SEFLG_NOGDEFL | SEFLG_NONUT};
            for (int mode = 0; mode < 3; ++mode) {
                double gl, gb, gr;
                ASSERT_TRUE(qv_test::SwePlace(jd, p.swe, flags[mode], gl, gb, gr, err)) << err;
                qv::GeocentricPlace g = qv::GeocentricReduction(t, hl, hb, hr, sl, sb, sr, p.code, mode);
                double r, b, l;
                qv::CartesianToPolar(g.x, g.y, g.z, r, b, l);
                double dl = testsupport::AngleGap(l, gl) / kArcsec, db = std::fabs(b - gb) / kArcsec;
                // Mode 2 adds the Earth's part of the aberration, whose mean rate is good to about 1".
                double tol = mode == 0 ? 0.01 : mode == 1 ? p.tolLightTime : p.tolLightTime + 1.0;
                EXPECT_LT(dl, tol) << "planet " << p.swe << " mode " << mode << " JD " << jd;
                EXPECT_LT(db, tol) << "planet " << p.swe << " mode " << mode << " JD " << jd;
                worst[mode] = std::max(worst[mode], std::max(dl, db));
            }
        }
    }
    std::printf(
        "reduction of exact inputs: worst %.3f\" geometric, %.3f\" light time, %.3f\" with aberration\n",
        worst[0], worst[1], worst[2]);
}

} // namespace
