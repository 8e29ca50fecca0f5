#include "astro/basics/ecliptic_coordinates.hpp"
#include "support/angles.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <swephexp.h>

namespace {

TEST(TrueObliquity, ValuesAtTheEpochAndACenturyLater)
{
    EXPECT_NEAR(qv::TrueObliquity(0), 23.4518139, 5e-8);
    EXPECT_NEAR(qv::TrueObliquity(1), 23.4378112, 5e-8);
}

// The Swiss Ephemeris' true obliquity (SE_ECL_NUT, element 0) holds the full nutation in
// obliquity; ours keeps only its main term, so they differ by the smaller terms (under 1").
TEST(TrueObliquity, AgreesWithSwissEphemeris)
{
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    for (double jd = 2415020.5; jd < 2488070; jd += 101.7) {
        double x[6];
        char err[AS_MAXCH];
        ASSERT_GE(swe_calc(jd, SE_ECL_NUT, 0, x, err), 0) << err;
        EXPECT_NEAR(qv::TrueObliquity((jd - 2415020.0) / 36525.0), x[0], 1.0 / 3600) << "JD " << jd;
    }
}

TEST(EclipticToEquatorial, CardinalPointsOfTheEcliptic)
{
    double t = 0.5, eps = qv::TrueObliquity(t);
    double ra, dec;
    qv::EclipticToEquatorial(0, 0, t, ra, dec);
    EXPECT_NEAR(ra, 0, 1e-12);
    EXPECT_NEAR(dec, 0, 1e-12);
    qv::EclipticToEquatorial(90, 0, t, ra, dec);
    EXPECT_NEAR(ra, 90, 1e-9);
    EXPECT_NEAR(dec, eps, 1e-9);
    qv::EclipticToEquatorial(270, 0, t, ra, dec);
    EXPECT_NEAR(ra, 270, 1e-9);
    EXPECT_NEAR(dec, -eps, 1e-9);
    // The ecliptic pole lies at right ascension 270, declination 90 - eps.
    qv::EclipticToEquatorial(0, 90, t, ra, dec);
    EXPECT_NEAR(ra, 270, 1e-9);
    EXPECT_NEAR(dec, 90 - eps, 1e-9);
}

TEST(EclipticToEquatorial, RoundTripAndSwissEphemerisRotation)
{
    const double t = 1.2;
    const double eps = qv::TrueObliquity(t);
    for (double lam = 0.5; lam < 360; lam += 23.3) {
        for (double beta = -80; beta <= 80; beta += 20) {
            double ra, dec, lam2, beta2;
            qv::EclipticToEquatorial(lam, beta, t, ra, dec);
            EXPECT_GE(ra, 0);
            EXPECT_LT(ra, 360);
            qv::EquatorialToEcliptic(t, ra, dec, lam2, beta2);
            EXPECT_NEAR(lam2, lam, 1e-9);
            EXPECT_NEAR(beta2, beta, 1e-9);
            // swe_cotran rotates ecliptic to equator with a negative obliquity.
            double in[3] = {lam, beta, 1}, out[3];
            swe_cotrans(in, out, -eps);
            EXPECT_NEAR(ra, out[0], 1e-9);
            EXPECT_NEAR(dec, out[1], 1e-9);
        }
    }
}

TEST(EclipticPointToEquatorial, IgnoresTheLatitude)
{
    const double t = -0.3;
    for (double lam = 0; lam < 360; lam += 45) {
        double ra0, dec0, ra1, dec1, ra2, dec2;
        qv::EclipticPointToEquatorial(lam, 0, t, ra0, dec0);
        qv::EclipticPointToEquatorial(lam, 37.5, t, ra1, dec1);
        qv::EclipticPointToEquatorial(lam, -89, t, ra2, dec2);
        EXPECT_EQ(ra0, ra1);
        EXPECT_EQ(dec0, dec1);
        EXPECT_EQ(ra0, ra2);
        EXPECT_EQ(dec0, dec2);
        double ra, dec;
        qv::EclipticToEquatorial(lam, 0, t, ra, dec);
        EXPECT_NEAR(ra0, ra, 1e-9);
        EXPECT_NEAR(dec0, dec, 1e-9);
    }
}

// The displacement is of the order of the horizontal parallax 8.794"/delta.
TEST(TopocentricParallax, DisplacementIsOfTheOrderOfTheHorizontalParallax)
{
    struct Case
    {
        double delta;
        double lowDeg, highDeg;
    } cases[] = {{1.0, 1.0 / 3600, 9.0 / 3600}, {0.0026, 0.3, 1.0}};
    for (const auto& c : cases) {
        double maxShift = 0;
        for (double t = 0.9; t < 0.91; t += 0.0000137) { // a few sidereal days
            double lt, bt;
            qv::TopocentricParallax(123.4, 2.5, 48.2, 11.6, t, c.delta, lt, bt);
            EXPECT_GE(lt, 0);
            EXPECT_LT(lt, 360);
            double shift =
                std::hypot(testsupport::AngleGap(lt, 123.4) * std::cos(2.5 * M_PI / 180), bt - 2.5);
            maxShift = std::max(maxShift, shift);
            EXPECT_LE(shift, 0.00244277 / c.delta * 1.01);
        }
        EXPECT_GT(maxShift, c.lowDeg);
        EXPECT_LT(maxShift, c.highDeg);
    }
}

// A body exactly at longitude 90 (x = 0 after the shift) keeps a sensible latitude.
TEST(TopocentricParallax, BodyAtNinetyDegreesKeepsItsLatitude)
{
    double lt, bt;
    // At the north pole of the Earth the observer lies along the celestial pole, so the shift has no
    // x component in ecliptic coordinates.
    qv::TopocentricParallax(90, 1.0, 90, 0, 0.5, 1.0, lt, bt);
    EXPECT_NEAR(lt, 90, 1e-3);
    EXPECT_NEAR(bt, 1.0, 1e-2);
}

} // namespace
