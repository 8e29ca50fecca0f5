// The picture's wave, the turning points, the effectiveness test and the hit count at their edges, the
// random coefficients and pictures over a seeded run, and the export pairs.
#include "core/base/empty_value.hpp"
#include "core/random/random.hpp"
#include "models/ephemeris/picture/picture_tests.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace qv;

constexpr double Base = 1.24;

double Position(int Body, double T)
{
    return Body == 0 ? 30.0 + (T - Base) / PictureDay : EmptyValue;
}

TEST(PictureWave, NoWaveForAZeroStepAndTheIntervalInEitherOrder)
{
    TPlanetaryPicture p;
    p.Terms = {{1, 0}};
    std::vector<double> bars;
    for (int i = 0; i < 60; ++i)
        bars.push_back(Base + i * PictureDay);
    p.BuildSeries(Position, Base, Base + 60 * PictureDay, bars);
    std::vector<double> osc(61, EmptyValue);
    for (int i = 1; i <= 60; ++i)
        osc[static_cast<std::size_t>(i)] = std::sin(p.BarValues[static_cast<std::size_t>(i)] * M_PI / 10.0);
    EXPECT_TRUE(CalcWave(p, osc, 4, 0, 1, 60).empty());
    const auto forward = CalcWave(p, osc, 4, 20, 10, 50);
    const auto backward = CalcWave(p, osc, 4, 20, 50, 10);
    ASSERT_EQ(forward.size(), p.Samples.size());
    EXPECT_EQ(forward, backward);
    // One cycle a step: the wave repeats after 20 degrees of the picture (20 days here).
    EXPECT_NEAR(forward[10], forward[50], 1e-6 * (1 + std::fabs(forward[10])));
    EXPECT_GT(std::fabs(forward[10]), 1.0) << "fitted to the oscillator";
}

TEST(PictureTests, TurningPointsEffectivenessAndHits)
{
    std::vector<double> zig(11, EmptyValue), moments(11, EmptyValue);
    const double z[] = {0, 1, 3, 2, 5, 4, 4, 6, 2, 3, 1};
    for (int i = 1; i <= 10; ++i)
        zig[static_cast<std::size_t>(i)] = z[i], moments[static_cast<std::size_t>(i)] = Base + i * PictureDay;
    const auto turns = PictureTurningPoints(zig, moments, 10);
    ASSERT_EQ(turns.size(), 6u);
    EXPECT_EQ(turns[0].T, moments[9]) << "newest first";
    EXPECT_EQ(turns[0].Direction, 1);
    EXPECT_EQ(turns[1].Direction, -1);
    EXPECT_EQ(PictureTurningPoints(zig, moments, 2).size(), 2u);

    const std::vector<TPictureTurn> c{{Base + 10 * PictureDay, 1}};
    // A time exactly dT days away counts in the test; a second time close by lists the point twice.
    const std::vector<TPictureTime> times{{Base, 0, ""}, {Base + 9 * PictureDay, 0, ""}};
    const auto r = CalcEffectiveness(times, c, 10);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0].first, 10.0, 1e-9);
    EXPECT_NEAR(r[1].first, 1.0, 1e-9);
    EXPECT_EQ(r[0].second, 1);
    EXPECT_TRUE(CalcEffectiveness({}, c, 10).empty());
    // At exactly the distance the hit count does not count it.
    EXPECT_EQ(CountHits(c, {{Base, 0, ""}}, 10), 0);
    EXPECT_EQ(CountHits(c, times, 10), 1);
}

TEST(PictureRandom, CoefficientsKeepTheirFrequenciesAndTenTermsUseEveryBody)
{
    const auto list = RandomCoefficientList(3);
    EXPECT_EQ(list.size(), 12u);
    const std::uint32_t saved = RandSeed();
    SetRandSeed(12345);
    std::map<int, int> seen;
    for (int k = 0; k < 12000; ++k)
        ++seen[RandomCoefficient(3)];
    const std::map<int, int> share{{-3, 1}, {-2, 2}, {-1, 3}, {1, 3}, {2, 2}, {3, 1}};
    for (const auto& [k, n] : share)
        EXPECT_NEAR(seen[k], 1000 * n, 150) << k;
    EXPECT_EQ(seen.count(0), 0u);
    std::string text;
    const auto terms = RandomPicture(10, 3, text);
    ASSERT_EQ(terms.size(), 10u);
    for (int b = 0; b < 10; ++b)
        EXPECT_EQ(terms[static_cast<std::size_t>(b)].Body, b);
    EXPECT_FALSE(text.empty());
    SetRandSeed(saved);
    EXPECT_EQ(CoefficientText(1), "+");
    EXPECT_EQ(CoefficientText(-1), "-");
    EXPECT_EQ(CoefficientText(-3), "-3");
    EXPECT_EQ(CoefficientText(2), "+2");
}

TEST(PictureExport, TimesShiftedByTheirZone)
{
    const auto pairs = PictureTimePairs({{Base, 0, ""}}, [](double) { return 6.0; });
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_NEAR(pairs[0].first, Base + PictureDay / 4, 1e-12);
    EXPECT_EQ(pairs[0].second, 1.0);
}

} // namespace
