/*
 * Checks a profile that gives each close a weight and adds the weights of closes lying near it.
 * ProfileWorkList selects the last bars and returns price and weight pairs, highest price first;
 * RecalculateProfile turns such pairs into bins and their limits. Two ways of summing a relative
 * price band, ProfileBandSums and ProfileBandWalk, are run on the same sorted pairs and must
 * agree.
 */
#include "models/marketstat/marketprofile/market_profile.hpp"
#include "prices/series/series_fixture.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace qv;
using seriestest::Day;
using seriestest::E;

namespace {

std::unique_ptr<TTime_Set> History(const std::vector<double>& Closes, const std::vector<double>& Volumes = {})
{
    auto s = seriestest::Series(Day);
    const double t0 = seriestest::At(2024, 1, 1);
    for (std::size_t k = 0; k < Closes.size(); ++k) {
        const double c = Closes[k];
        // High and low lie one percent either side of the close, which gives every bar a range
        // above zero. A bar without a given volume gets the empty value E.
        seriestest::AddBar(*s, t0 + static_cast<double>(k) * Day, c, c * 1.01, c * 0.99, c,
                           k < Volumes.size() ? Volumes[k] : E);
    }
    s->CalcTimeBounds();
    s->CalcRanges();
    return s;
}

} // namespace

TEST(MarketProfile, LastBarsAndEqualClosesWithoutABand)
{
    // N above the history takes every bar.
    auto s = History({5, 3, 5, 4, 5, 3});
    EXPECT_EQ(ProfileWorkList(*s, 1000, TProfileWeight::None).size(), 6u);
    // Count - N limited to 1: N + 1 bars when the history holds more than N.
    std::vector<double> closes;
    for (int k = 0; k < 30; ++k)
        closes.push_back(100 + k % 4);
    auto longer = History(closes);
    const std::vector<TProfilePair> work = ProfileWorkList(*longer, 10, TProfileWeight::None);
    // 30 - 10 = 20, and bars 20 to 30 are eleven when both ends count.
    ASSERT_EQ(work.size(), 11u);
    for (std::size_t k = 1; k < work.size(); ++k)
        EXPECT_GE(work[k - 1].Price, work[k].Price);
    // "Bin=" 0: each close its own weight plus the weights of the equal closes beside it; the first
    // and the last pair keep their own.
    TMarketProfile p;
    RecalculateProfile(*longer, 10, 0, TProfileWeight::None, p);
    ASSERT_EQ(p.ProfileBins.size(), 11u);
    // Closes of bars 20..30: 103 x3, 102 x2, 101 x3, 100 x3 (highest first).
    const double expected[] = {1, 3, 3, 2, 2, 3, 3, 3, 3, 3, 1};
    // The three closes of 103 give 1, 3, 3 because the very first pair keeps its own weight;
    // likewise the last 100 ends the row with 1.
    for (std::size_t k = 0; k < 11; ++k)
        EXPECT_EQ(p.ProfileBins[k].Weight, expected[k]) << k;
    EXPECT_EQ(p.MinPrice, 100);
    EXPECT_EQ(p.MaxPrice, 103);
    EXPECT_EQ(p.MinWeight, 1);
    EXPECT_EQ(p.MaxWeight, 3);
}

TEST(MarketProfile, VolumeAndTrueRangeWeightsLeaveOutBarsWithout)
{
    auto s = History({10, 11, 12, 13}, {100, E, 300, 400});
    const std::vector<TProfilePair> v = ProfileWorkList(*s, 100, TProfileWeight::Volume);
    // The second bar has no volume and is dropped rather than counted with weight 0. Sorting by
    // price puts the close of 13 with volume 400 first.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].Weight, 400);
    EXPECT_EQ(v[2].Weight, 100);
    for (const TProfilePair& p : ProfileWorkList(*s, 100, TProfileWeight::TrueRange))
        EXPECT_GT(p.Weight, 0);
    TMarketProfile none;
    RecalculateProfile(*History({}), 100, 0.3, TProfileWeight::None, none);
    EXPECT_TRUE(none.ProfileBins.empty());
    // With no bars the limits have nothing to start from, so MinPrice holds the marker for "no
    // price".
    EXPECT_EQ(none.MinPrice, ProfileNoPrice);
}

TEST(MarketProfile, BandSumsEqualTheOutwardWalk)
{
    // A fixed seed, so that a failing case can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> step(-0.4, 0.4), volume(1, 1e6);
    struct Case
    {
        int Bars;
        double BinPercent;
        bool Rounded;
    };
    for (const Case c :
         {Case{200, 0.3, false}, Case{500, 2.0, true}, Case{300, 0, true}, Case{50, 50, false}}) {
        std::vector<TProfilePair> ones, weighted;
        double price = 100;
        for (int k = 0; k < c.Bars; ++k) {
            price += step(random);
            // Rounding to quarters produces many equal closes. The case with band 0 depends on
            // them, since only equal prices can be summed there.
            const double p = c.Rounded ? std::round(price * 4) / 4 : price;
            ones.push_back({p, 1});
            weighted.push_back({p, volume(random)});
        }
        // A zero price adds nothing and is added to none within a relative band of a positive close.
        ones.push_back({0, 1});
        weighted.push_back({0, 5});
        const auto sorted = [](std::vector<TProfilePair> v) {
            // Both lists hold the same prices, and a stable sort keeps ties in their original
            // order, so index k means the same bar in both.
            std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.Price > b.Price; });
            return v;
        };
        ones = sorted(ones);
        weighted = sorted(weighted);
        const double band = c.BinPercent / 100;
        const auto a = ProfileBandSums(ones, band), b = ProfileBandWalk(ones, band);
        ASSERT_EQ(a.size(), b.size());
        // Sums of ones are whole numbers, which a double holds exactly, so they must be equal.
        // Volumes are fractions added in a different order, hence the relative tolerance below.
        for (std::size_t k = 0; k < a.size(); ++k)
            ASSERT_EQ(a[k].Weight, b[k].Weight) << c.Bars << " " << k;
        const auto wa = ProfileBandSums(weighted, band), wb = ProfileBandWalk(weighted, band);
        for (std::size_t k = 0; k < wa.size(); ++k)
            ASSERT_NEAR(wa[k].Weight, wb[k].Weight, 1e-9 * wb[k].Weight) << c.Bars << " " << k;
    }
    // A pair priced 0 in the middle keeps its own weight.
    const std::vector<TProfilePair> zero = {{1, 1}, {0, 2}, {0, 3}, {-1, 4}};
    // Half of a price of 0 is a band of no width, and even the equal neighbour with weight 3 is
    // not added, unlike equal closes above zero.
    EXPECT_EQ(ProfileBandSums(zero, 0.5)[1].Weight, 2);
    EXPECT_EQ(ProfileBandWalk(zero, 0.5)[1].Weight, 2);
    EXPECT_EQ(ProfileBandSums(zero, 0.5)[2].Weight, 3);
}
