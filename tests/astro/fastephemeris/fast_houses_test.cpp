#include "astro/basics/ecliptic_coordinates.hpp"
#include "astro/basics/house_positions.hpp"
#include "astro/basics/houses.hpp"
#include "astro/basics/place_angles.hpp"
#include "astro/basics/sidereal_time.hpp"
#include "astro/fastephemeris/fast_houses.hpp"
#include "astro/fastephemeris/fast_trig.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/time/julian_time.hpp"
#include "support/angles.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using namespace qv;
using testsupport::AngleGap;

TEST(FastTrig, QuarterTurnsAreExactAndOtherAnglesTheLibrarysToRounding)
{
    struct Case
    {
        double X, Sin, Cos;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{90, 1, 0}, Case{180, 0, -1}, Case{270, -1, 0}, Case{-90, -1, 0},
                          Case{360, 0, 1}, Case{-720, 0, 1}, Case{450, 1, 0}}) {
        const FastSinCos v = SinCosDeg(c.X);
        EXPECT_EQ(v.Sin, c.Sin) << c.X;
        EXPECT_EQ(v.Cos, c.Cos) << c.X;
    }
    // The library's own error grows with the size of the angle in radians (about 2e-15 at 1000
    // degrees); the reduction by quarter turns is exact.
    double worst = 0;
    for (double x = -1000; x <= 1000; x += 0.37) {
        const FastSinCos v = SinCosDeg(x);
        worst = std::max({worst, std::fabs(v.Sin - std::sin(x * kRadiansPerDegree)),
                          std::fabs(v.Cos - std::cos(x * kRadiansPerDegree))});
    }
    EXPECT_LT(worst, 3e-15);
    EXPECT_NEAR(SinCosDeg(30).Sin, 0.5, 1e-16);
    EXPECT_TRUE(std::isnan(SinCosDeg(std::nan("")).Sin));
    EXPECT_EQ(SinCosDeg(1e13).Sin, std::sin(1e13 * kRadiansPerDegree)); // the library beyond 1e12
}

TEST(FastTrig, PolarAngleArcSineAndArcCosineFollowTheLibrarysConventions)
{
    struct Case
    {
        double X, Y, Angle;
    };
    for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 90}, Case{-1, 0, 180}, Case{0, -1, 270}, Case{0, 0, 90},
                          Case{2, 2, 45}, Case{-3, -3, 225}, Case{5, -5, 315}})
        EXPECT_NEAR(FastPolarAngleDeg(c.X, c.Y), c.Angle, 1e-13) << c.X << " " << c.Y;
    // A point a hair below the axis stays below a full turn.
    const double below = FastPolarAngleDeg(1, -1e-300);
    EXPECT_GE(below, 0);
    EXPECT_LT(below, 360);
    double worst = 0, worstSin = 0, worstCos = 0;
    for (double a = 0.05; a < 360; a += 0.731) {
        for (double r : {1e-3, 1.0, 7e5}) {
            const double x = r * std::cos(a * kRadiansPerDegree), y = r * std::sin(a * kRadiansPerDegree);
            worst = std::max(worst, AngleGap(FastPolarAngleDeg(x, y), PolarAngleDeg(x, y)));
        }
        const double s = std::sin(a * kRadiansPerDegree);
        worstSin = std::max(worstSin, std::fabs(FastArcSinDeg(s) - SafeArcSin(s) * kDegreesPerRadian));
        worstCos = std::max(worstCos, std::fabs(FastArcCosDeg(s) - SafeArcCos(s) * kDegreesPerRadian));
    }
    EXPECT_LT(worst, 1e-13);
    EXPECT_LT(worstSin, 1e-12); // near +-1 both lose digits in 1 - s^2
    EXPECT_LT(worstCos, 1e-12);
    EXPECT_EQ(FastArcSinDeg(1.5), 90);
    EXPECT_EQ(FastArcSinDeg(-1), -90);
    EXPECT_EQ(FastArcCosDeg(1), 0);
    EXPECT_EQ(FastArcCosDeg(-2), 180);
}

constexpr double kEps = 23.4393;
// Latitudes north and south, at the polar circle and beyond it, where semi-arcs and mundane
// positions may have no root.
constexpr double kLatitudes[] = {-60, -33.9, 0, 23.4, 40.7, 59.9, 65.5, 66.5, 70, 80};

// The Placidus cusps, MC and Ascendant against the chart's exact searches, over a day of RAMC at each
// latitude, with the same empty cusps; started cold and from the seeds of the moments before alike.
TEST(FastHouses, PlacidusCuspsAreThoseOfTheExactSearch)
{
    double worst = 0, seededGap = 0;
    int empty = 0, compared = 0;
    for (double phi : kLatitudes) {
        FastChartSeeds seeds;
        for (double ramc = 0.3; ramc < 360; ramc += 1.25) {
            const FastMeridian m = MakeFastMeridian(ramc, kEps, phi);
            const HouseCuspArray exact =
                HouseCuspsOfSystem(HousePlacidus, ramc, kEps, phi, 0, 0, 0, RootSearch::Exact);
            const HouseCuspArray cold = FastHouseCuspsOfSystem(HousePlacidus, m, 0, 0, 0);
            const HouseCuspArray warm = FastHouseCuspsOfSystem(HousePlacidus, m, 0, 0, 0, &seeds);
            for (std::size_t n = 0; n < 12; ++n) {
                ASSERT_EQ(IsEmptyValue(cold[n]), IsEmptyValue(exact[n])) << phi << " " << ramc << " " << n;
                ASSERT_EQ(IsEmptyValue(warm[n]), IsEmptyValue(exact[n])) << phi << " " << ramc << " " << n;
                if (IsEmptyValue(exact[n])) {
                    ++empty;
                    continue;
                }
                ++compared;
                worst = std::max(worst, AngleGap(cold[n], exact[n]));
                seededGap = std::max(seededGap, AngleGap(warm[n], cold[n]));
            }
        }
    }
    EXPECT_GT(empty, 100); // beyond the polar circle
    EXPECT_GT(compared, 20000);
    EXPECT_LT(worst, 1e-6); // degrees
    EXPECT_LT(seededGap, 1e-9);
}

// The mundane positions against the chart's exact search (which stops at |f| < 1e-10, a few 1e-7
// degree from the root where the condition is flat) and its converged search, bodies near the equator
// and far from it (circumpolar beyond the polar circle), above and below the horizon; cold and seeded
// alike.
TEST(FastHouses, MundanePositionsAreThoseOfTheExactSearch)
{
    double worst = 0, converged = 0, seededGap = 0;
    int compared = 0;
    for (double phi : kLatitudes) {
        const double sinPhi = SinDeg(phi), cosPhi = CosDeg(phi);
        for (double delta : {-28.5, -5.0, 0.0, 0.3, 12.0, 27.9}) {
            for (double alpha : {3.0, 101.5, 250.0}) {
                FastRootSeed seed;
                for (double ramc = 0.1; ramc < 360; ramc += 1.25) {
                    const FastMeridian m = MakeFastMeridian(ramc, kEps, phi);
                    const double exact = BodyMundanePosition(phi, sinPhi, cosPhi, delta, alpha, ramc);
                    const double root =
                        BodyMundanePosition(phi, sinPhi, cosPhi, delta, alpha, ramc, RootSearch::Converged);
                    const double cold = FastMundanePosition(m, sinPhi, cosPhi, delta, alpha);
                    const double warm = FastMundanePosition(m, sinPhi, cosPhi, delta, alpha, &seed);
                    ASSERT_EQ(IsEmptyValue(cold), IsEmptyValue(exact)) << phi << " " << delta << " " << ramc;
                    ASSERT_EQ(IsEmptyValue(warm), IsEmptyValue(exact)) << phi << " " << delta << " " << ramc;
                    if (IsEmptyValue(exact)) continue;
                    ++compared;
                    EXPECT_GE(cold, 0);
                    EXPECT_LT(cold, 360);
                    worst = std::max(worst, AngleGap(cold, AngleMod(360, exact)));
                    converged = std::max(converged, AngleGap(cold, AngleMod(360, root)));
                    seededGap = std::max(seededGap, AngleGap(warm, cold));
                }
            }
        }
    }
    EXPECT_GT(compared, 50000);
    EXPECT_LT(worst, 1e-6);
    EXPECT_LT(converged, 1e-9);
    EXPECT_LT(seededGap, 1e-9);
}

// Near the pole a body's condition can have three roots; a seed that leads to a later one (the roots
// of the bars before followed one that has since vanished) does not replace the first.
TEST(FastHouses, ASeedAtALaterRootStillGivesTheFirst)
{
    const double phi = -80, delta = -12, alpha = 0, ramc = 180;
    const std::array<double, 4> roots = BodyHousePosition(phi, delta, alpha, ramc);
    ASSERT_FALSE(IsEmptyValue(roots[2])); // 199.7, 270 and 340.3 degrees
    const FastMeridian m = MakeFastMeridian(ramc, kEps, phi);
    for (int later : {1, 2}) {
        // The search's own coordinate of that root (its position less a quarter turn).
        FastRootSeed seed;
        for (int k = 0; k < 4; ++k)
            seed.Keep(roots[static_cast<std::size_t>(later)] + 90 - 360);
        const double position = FastMundanePosition(m, SinDeg(phi), CosDeg(phi), delta, alpha, &seed);
        EXPECT_LT(AngleGap(position, roots[0]), 1e-6) << later;
        EXPECT_LT(AngleGap(position, FastMundanePosition(m, SinDeg(phi), CosDeg(phi), delta, alpha)), 1e-9);
    }
}

// East Point, Vertex and the equatorial places as the chart's routines give them.
TEST(FastHouses, AnglesAndEquatorialPlacesAreTheChartsOnes)
{
    double worst = 0;
    for (double phi : {-45.0, 0.0, 40.7, 70.0}) {
        for (double ramc = 0.2; ramc < 360; ramc += 3.7) {
            const FastMeridian m = MakeFastMeridian(ramc, kEps, phi);
            worst = std::max(worst, AngleGap(FastEastPoint(m), EastPointOfRamc(ramc, kEps)));
            worst = std::max(worst, AngleGap(FastVertex(m), VertexOfRamc(ramc, kEps, phi)));
        }
    }
    const FastSinCos eps = SinCosDeg(kEps);
    for (double lambda = 0.4; lambda < 360; lambda += 5.3) {
        for (double beta : {-5.1, 0.0, 1.2, 17.0}) {
            double ra = 0, dec = 0;
            EclipticToEquatorialWith(SinDeg(kEps), CosDeg(kEps), lambda, beta, ra, dec);
            const FastEquatorialPlace p = FastEclipticToEquatorial(eps, lambda, beta);
            worst = std::max(worst, AngleGap(p.Ra, ra));
            worst = std::max(worst, std::fabs(p.Declination() - dec));
            EXPECT_NEAR(p.SinDec, SinDeg(dec), 1e-15);
            EXPECT_NEAR(p.CosDec, CosDeg(dec), 1e-15);
        }
    }
    EXPECT_LT(worst, 1e-11);
}

} // namespace
