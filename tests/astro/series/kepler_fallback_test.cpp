#include "astro/series/kepler_fallback.hpp"
#include "astro/series/sun_place.hpp"
#include "core/base/empty_value.hpp"
#include "swe_reference.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The handbook's worked examples, with a test Sun at longitude 0 and distance 1 AU.
TEST(OuterPlanetKepler, UranusAtMinusFourCenturies)
{
    qv::OuterPlanetKeplerSolution s = qv::OuterPlanetKeplerSolve(qv::kKeplerUranus, -4.0, 0, 1);
    EXPECT_EQ(s.iterations, 5);
    EXPECT_NEAR(s.r, 20.030722, 5e-7);
    EXPECT_NEAR(s.l, 325.537556, 5e-7);
    EXPECT_NEAR(s.b, -0.741028, 5e-7);
    EXPECT_NEAR(s.lambda, 327.091909, 5e-7);
    // Mean elements are used as they come: the mean anomaly is far below -360.
    EXPECT_NEAR(qv::OuterPlanetElements(-4.0).uranus.M, -1640, 2);
}

TEST(OuterPlanetKepler, NeptuneAtMinusThreeAndAHalfCenturies)
{
    qv::OuterPlanetKeplerSolution s = qv::OuterPlanetKeplerSolve(qv::kKeplerNeptune, -3.5, 0, 1);
    EXPECT_NEAR(s.r, 29.818484, 5e-7);
    EXPECT_NEAR(s.l, 395.337140, 5e-7); // not reduced
    EXPECT_NEAR(s.b, -1.811576, 5e-7);
    EXPECT_NEAR(s.lambda, 34.254976, 5e-7);
    // Another Sun: 300 degrees plus a polar angle of 93.456232, reduced.
    s = qv::OuterPlanetKeplerSolve(qv::kKeplerNeptune, -3.5, 300, 0.98);
    EXPECT_NEAR(s.lambda, 33.456232, 5e-7);
}

TEST(OuterPlanetKepler, PlaceTakesTheSunGiven)
{
    EXPECT_NEAR(qv::OuterPlanetKeplerPlace(qv::kKeplerNeptune, -3.5, qv::SunForPlanets{300, 0.98}), 33.456232,
                5e-7);
    EXPECT_NEAR(qv::OuterPlanetKeplerPlace(qv::kKeplerUranus, -4.0, qv::SunForPlanets{0, 1}), 327.091909,
                5e-7);
}

// Perturbations of the mean anomaly use the unperturbed eccentricity.
TEST(OuterPlanetKepler, MeanAnomalyPerturbationUsesTheMeanEccentricity)
{
    for (double t : {-8.0, -4.0, -3.1}) {
        qv::OuterPlanetElementSet el = qv::OuterPlanetElements(t);
        qv::OuterPlanetPerturbation u = qv::OuterPlanetPerturbations(qv::kKeplerUranus, t);
        qv::OuterPlanetPerturbation n = qv::OuterPlanetPerturbations(qv::kKeplerNeptune, t);
        double v = t / 5 + 0.1;
        double H = 2 * (83.76922 + 218.4901 * t) - (243.51721 + 428.4677 * t);
        double c = std::cos(H * M_PI / 180), s = std::sin(H * M_PI / 180);
        double c2 = std::cos(2 * H * M_PI / 180), s2 = std::sin(2 * H * M_PI / 180);
        double bu = (0.019472 - 0.000947 * v) * c + 0.120303 * s + 0.006197 * s2;
        double bn = 0.001 * (24.039 * s - 25.303 * c + 6.206 * s2 - 5.992 * c2);
        EXPECT_NEAR(u.dM, u.dL - bu / el.uranus.e, 1e-9);
        EXPECT_NEAR(n.dM, n.dL - bn / el.neptune.e, 1e-9);
    }
    qv::OuterPlanetPerturbation none = qv::OuterPlanetPerturbations(5, -4);
    EXPECT_EQ(none.dL, 0);
    EXPECT_EQ(none.dr, 0);
}

TEST(SolveKeplerDeg, SolvesKeplersEquationInDegrees)
{
    for (double m : {-1639.0, -30.0, 0.0, 10.0, 181.0, 359.0}) {
        for (double e : {0.0, 0.009, 0.0463}) {
            double E = qv::SolveKeplerDeg(m, e);
            EXPECT_NEAR(E - 57.2957795130823 * e * std::sin(E * M_PI / 180), m, 1e-5) << m << " " << e;
        }
    }
    int n = 0;
    EXPECT_EQ(qv::SolveKeplerDeg(123.0, 0, &n), 123.0);
    EXPECT_EQ(n, 1);
}

// A moment far outside the elements' range or a non-finite one still returns: no endless iteration.
TEST(SolveKeplerDeg, AbsurdInputsReturn)
{
    int n = 0;
    qv::SolveKeplerDeg(NAN, 0.04, &n);
    EXPECT_GT(n, 0);
    qv::SolveKeplerDeg(100, 1.5, &n);
    EXPECT_GT(n, 0);
    EXPECT_TRUE(qv::IsEmptyValue(qv::OuterPlanetKeplerPlace(qv::kKeplerUranus, NAN, qv::SunForPlanets{})));
    // Only Uranus and Neptune have elements here.
    EXPECT_TRUE(qv::IsEmptyValue(qv::OuterPlanetKeplerPlace(5, -4.0, qv::SunForPlanets{})));
}

// Beside the library's apparent places for 1000-1600 (its analytic ephemeris outside the files'
// range): the handbook's elements are good to a few arcminutes.
TEST(OuterPlanetKepler, AgreesWithSwissEphemerisBefore1600)
{
    qv_test::OpenSwissEphemeris();
    double worst = 0;
    for (double jd = 2086302.5; jd < 2305447.5; jd += 1461.3) { // 1000 to 1600
        double t = (jd - 2415020.0) / 36525.0;
        double sl, sb, sr;
        double x[6];
        char err[AS_MAXCH];
        ASSERT_GE(swe_calc(jd, SE_SUN, SEFLG_MOSEPH | SEFLG_NOABERR, x, err), 0) << err;
        sl = x[0];
        sr = x[2];
        (void)sb;
        for (int code : {qv::kKeplerUranus, qv::kKeplerNeptune}) {
            int body = code == qv::kKeplerUranus ? SE_URANUS : SE_NEPTUNE;
            ASSERT_GE(swe_calc(jd, body, SEFLG_MOSEPH | SEFLG_NOABERR, x, err), 0) << err;
            qv::OuterPlanetKeplerSolution s = qv::OuterPlanetKeplerSolve(code, t, sl, sr);
            double d = testsupport::AngleGap(s.lambda, x[0]);
            EXPECT_LT(d, 0.1) << "code " << code << " JD " << jd;
            worst = std::max(worst, d);
        }
    }
    std::printf("Keplerian fallback 1000-1600: worst %.1f'\n", worst * 60);
}

} // namespace
