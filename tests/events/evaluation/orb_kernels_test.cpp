#include "core/base/empty_value.hpp"
#include "core/settings/event_options.hpp"
#include "events/evaluation/orb_kernels.hpp"
#include "support/setting_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace qv;

constexpr double K = 2.7;

TEST(OrbInfluence, CurvesAtTheirTellingPoints)
{
    testsupport::SettingGuard guard(OrbFigureZeroAtOrb);
    const double eK2 = 0.000682328052756376; // exp(-2.7^2)
    struct Case
    {
        int kind;
        bool zeroAtOrb;
        double orb, centre, x, weight;
    } cases[] = {
        // At the exact point every curve gives 1.
        {0, true, 6, 0, 0, 1},
        {1, true, 6, 0, 0, 1},
        {2, true, 6, 0, 0, 1},
        {2, false, 6, 0, 0, 1},
        {3, true, 6, 0, 0, 1},
        {4, true, 6, 0, 0, 1},
        {5, true, 6, 0, 0, 1},
        // At the orb (inside): 0, exp(-K^2) or 0 when rescaled, exp(-K^2)(1 - K^2), 1.
        {0, true, 6, 0, 6, 0},
        {1, true, 6, 0, 6, 0},
        {3, true, 6, 0, 6, 0},
        {2, false, 6, 0, 6, eK2},
        {2, true, 6, 0, 6, 0},
        {4, true, 6, 0, 6, eK2 * (1 - K * K)},
        {5, true, 6, 0, 6, 1},
        // Just beyond the orb only the wavelet goes on.
        {0, true, 6, 0, 6.001, 0},
        {1, true, 6, 0, 6.001, 0},
        {2, false, 6, 0, 6.001, 0},
        {2, true, 6, 0, 6.001, 0},
        {3, true, 6, 0, 6.001, 0},
        {5, true, 6, 0, 6.001, 0},
        {4, true, 6, 0, 6.001, -0.0042830802369380845},
        // The distance is measured from the centre, either side.
        {0, true, 6, 10, 13, 0.5},
        {0, true, 6, 10, 7, 0.5},
        // Halfway, and near the orb.
        {3, true, 6, 0, 3, 0.5},
        {1, true, 6, 0, 5.5, 0.0170370868554659},
        // Past half the orb the square curve falls below 0.5 along -sqrt|q|.
        {3, true, 6, 0, 4, (1 - std::sqrt(0.5)) * 0.5},
    };
    for (const Case& c : cases) {
        OrbFigureZeroAtOrb = c.zeroAtOrb;
        bool failed = true;
        EXPECT_NEAR(OrbInfluence(c.kind, c.orb, c.centre, K, c.x, failed), c.weight, 1e-15)
            << "kind " << c.kind << " x " << c.x << " zero at orb " << c.zeroAtOrb;
        EXPECT_FALSE(failed);
    }
}

TEST(OrbInfluence, EmptyCentreTakesXAsTheDeviation)
{
    for (int kind = 0; kind <= 5; ++kind) {
        const double w = OrbInfluence(kind, 6, EmptyValue, K, 3);
        EXPECT_NE(w, 0) << kind; // not measured from 1e10
        EXPECT_EQ(OrbInfluence(kind, 6, EmptyValue, K, -3), w) << kind;
        EXPECT_EQ(OrbInfluence(kind, 6, 0, K, 3), w) << kind;
    }
}

TEST(OrbInfluence, FaultsAreReportedAndWeighZero)
{
    testsupport::SettingGuard guard(OrbFigureZeroAtOrb);
    OrbFigureZeroAtOrb = true;
    bool failed = false;
    for (int kind = 0; kind <= 5; ++kind) {
        for (double orb : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
            failed = false;
            EXPECT_EQ(OrbInfluence(kind, orb, 0, K, 0, failed), 0) << kind << " orb " << orb;
            EXPECT_TRUE(failed) << kind << " orb " << orb;
        }
    }
    // A value that is not a number has no distance, even for the constant curve.
    EXPECT_EQ(OrbInfluence(5, 6, 0, K, std::numeric_limits<double>::quiet_NaN(), failed), 0);
    EXPECT_TRUE(failed);
    // A flat normal curve cannot be rescaled to reach 0 at the orb.
    EXPECT_EQ(OrbInfluence(2, 6, 0, 0, 1, failed), 0);
    EXPECT_TRUE(failed);
    OrbFigureZeroAtOrb = false;
    EXPECT_EQ(OrbInfluence(2, 6, 0, 0, 1, failed), 1);
    EXPECT_FALSE(failed);
    // Kinds beyond the list weigh nothing and are no fault.
    for (int kind : {6, 7, 255}) {
        EXPECT_EQ(OrbInfluence(kind, 6, 0, K, 0, failed), 0) << kind;
        EXPECT_FALSE(failed) << kind;
        EXPECT_EQ(OrbInfluenceDOrb(kind, 6, 0, K, 1), 0) << kind;
        EXPECT_EQ(OrbInfluenceDCentre(kind, 6, 0, K, 1), 0) << kind;
    }
}

TEST(OrbInfluenceRates, TellingValues)
{
    // The triangle's slope with the centre at the exact point is taken from below.
    EXPECT_DOUBLE_EQ(OrbInfluenceDCentre(0, 6, 0, K, 0), -1.0 / 6);
    EXPECT_DOUBLE_EQ(OrbInfluenceDCentre(0, 6, 0, K, 2), 1.0 / 6);
    // Beyond the orb the wavelet still weighs, but its rates are 0.
    ASSERT_NE(OrbInfluence(4, 6, 0, K, 7), 0);
    EXPECT_EQ(OrbInfluenceDOrb(4, 6, 0, K, 7), 0);
    EXPECT_EQ(OrbInfluenceDCentre(4, 6, 0, K, 7), 0);
    // The constant takes the slopes of the square curve, on both sides of the centre.
    for (double x : {-5.0, -2.0, 1.0, 2.5, 4.0, 5.9}) {
        EXPECT_EQ(OrbInfluenceDOrb(5, 6, 0, K, x), OrbInfluenceDOrb(3, 6, 0, K, x)) << x;
        EXPECT_EQ(OrbInfluenceDCentre(5, 6, 0, K, x), OrbInfluenceDCentre(3, 6, 0, K, x)) << x;
        EXPECT_NE(OrbInfluenceDOrb(5, 6, 0, K, x), 0) << x;
    }
    // Past half the orb the rate with the orb carries the sign of cos(pi d / orb), the other does not:
    // both are positive before it, and after it only the rate with the centre stays positive.
    EXPECT_GT(OrbInfluenceDOrb(3, 6, 0, K, 2), 0);
    EXPECT_LT(OrbInfluenceDOrb(3, 6, 0, K, 4), 0);
    EXPECT_GT(OrbInfluenceDCentre(3, 6, 0, K, 4), 0);
}

TEST(OrbInfluenceRates, MatchCentralDifferencesInsideTheOrb)
{
    testsupport::SettingGuard guard(OrbFigureZeroAtOrb);
    struct Curve
    {
        int kind;
        bool zeroAtOrb;
    } curves[] = {{0, true}, {1, true}, {2, false}, {2, true}, {4, true}};
    const double orb = 6, centre = 1, h = 1e-5;
    for (const Curve& c : curves) {
        OrbFigureZeroAtOrb = c.zeroAtOrb;
        for (double x : {-4.3, -1.2, 1.7, 3.2, 5.3, 6.4}) {
            const double byOrb =
                (OrbInfluence(c.kind, orb + h, centre, K, x) - OrbInfluence(c.kind, orb - h, centre, K, x)) /
                (2 * h);
            const double byCentre =
                (OrbInfluence(c.kind, orb, centre + h, K, x) - OrbInfluence(c.kind, orb, centre - h, K, x)) /
                (2 * h);
            const double dOrb = OrbInfluenceDOrb(c.kind, orb, centre, K, x);
            const double dCentre = OrbInfluenceDCentre(c.kind, orb, centre, K, x);
            ASSERT_GT(std::fabs(dOrb), 1e-4) << c.kind << " x " << x;
            ASSERT_GT(std::fabs(dCentre), 1e-4) << c.kind << " x " << x;
            EXPECT_NEAR(dOrb, byOrb, 1e-6 * std::fabs(dOrb)) << c.kind << " " << c.zeroAtOrb << " x " << x;
            EXPECT_NEAR(dCentre, byCentre, 1e-6 * std::fabs(dCentre))
                << c.kind << " " << c.zeroAtOrb << " x " << x;
        }
    }
}

TEST(OrbInfluenceRates, FaultsGiveZero)
{
    testsupport::SettingGuard guard(OrbFigureZeroAtOrb);
    OrbFigureZeroAtOrb = true;
    for (int kind = 0; kind <= 5; ++kind) {
        EXPECT_EQ(OrbInfluenceDOrb(kind, 0, 0, K, 0), 0) << kind;
        EXPECT_EQ(OrbInfluenceDCentre(kind, 0, 0, K, 0), 0) << kind;
    }
    EXPECT_EQ(OrbInfluenceDOrb(2, 6, 0, 0, 1), 0);
    EXPECT_EQ(OrbInfluenceDCentre(2, 6, 0, 0, 1), 0);
    // The square curve is vertical where cos(pi d / orb) = 0.
    for (int kind : {3, 5}) {
        EXPECT_EQ(OrbInfluenceDOrb(kind, 6, 0, K, 3), 0) << kind;
        EXPECT_EQ(OrbInfluenceDCentre(kind, 6, 0, K, -3), 0) << kind;
    }
}

TEST(OrbInfluence, NoFunctionGivesAnythingButAFiniteNumber)
{
    testsupport::SettingGuard guard(OrbFigureZeroAtOrb);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = std::numeric_limits<double>::max();
    const double values[] = {0,      3,   -3,   6,   1e-300, -1e-300, 1e300,
                             -1e300, big, -big, inf, -inf,   nan,     EmptyValue};
    const double coefs[] = {0, 2.7, -2.7, 1e-200, 1e200, big, inf, nan};
    for (bool zeroAtOrb : {false, true}) {
        OrbFigureZeroAtOrb = zeroAtOrb;
        for (int kind = 0; kind <= 6; ++kind)
            for (double orb : values)
                for (double centre : {0.0, 1.0, EmptyValue, nan})
                    for (double k : coefs)
                        for (double x : values) {
                            bool failed = false;
                            const double w = OrbInfluence(kind, orb, centre, k, x, failed);
                            const double a = OrbInfluenceDOrb(kind, orb, centre, k, x);
                            const double b = OrbInfluenceDCentre(kind, orb, centre, k, x);
                            ASSERT_TRUE(std::isfinite(w) && std::isfinite(a) && std::isfinite(b))
                                << kind << " orb " << orb << " centre " << centre << " K " << k << " x " << x;
                            if (failed) {
                                ASSERT_EQ(w, 0);
                            }
                        }
    }
    for (double a : values)
        for (double b : values) {
            ASSERT_TRUE(std::isfinite(MexicanHatSlope(a, b))) << a << " " << b;
            ASSERT_TRUE(std::isfinite(SignOf(a)));
        }
    EXPECT_EQ(SignOf(0), 1);
    EXPECT_EQ(SignOf(-1e-300), -1);
    EXPECT_NEAR(MexicanHatSlope(1, 3), std::exp(-1.0) * -3, 1e-15);
}

TEST(OrbInfluence, DefaultSettingsAndKindClamp)
{
    EXPECT_EQ(OrbFigureKind, 1);
    EXPECT_EQ(OrbFigureCoef, 2.7);
    EXPECT_TRUE(OrbFigureZeroAtOrb);
    EXPECT_EQ(ClampOrbFigureKind(-3), 0);
    EXPECT_EQ(ClampOrbFigureKind(4), 4);
    EXPECT_EQ(ClampOrbFigureKind(300), 5);
}

} // namespace
