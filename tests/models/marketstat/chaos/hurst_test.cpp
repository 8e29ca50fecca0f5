#include "core/base/empty_value.hpp"
#include "core/time/julian_time.hpp"
#include "models/marketstat/chaos/hurst.hpp"
#include "prices/series/temp_array.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <vector>

using namespace qv;

namespace {

// An index of the values (bar 1 first) on daily bars.
struct Fixture
{
    TTempArray Index;
    std::vector<double> Times;
    int Bars = 0;

    explicit Fixture(const std::vector<double>& Values) : Index(static_cast<int>(Values.size()))
    {
        Bars = static_cast<int>(Values.size());
        Times.assign(Values.size() + 1, 0.0);
        for (int i = 1; i <= Bars; ++i) {
            Index[i] = Values[static_cast<std::size_t>(i - 1)];
            Times[static_cast<std::size_t>(i)] = 1.0 + i * OneDayT;
        }
    }
};

std::vector<double> Normal(int N, unsigned Seed)
{
    std::mt19937_64 random(Seed);
    std::normal_distribution<double> normal;
    std::vector<double> v(static_cast<std::size_t>(N));
    for (double& x : v)
        x = normal(random);
    return v;
}

HurstResult Calculate(const Fixture& F, HurstAlgorithm Algorithm, int Overlap = 0, int Parts = 1)
{
    HurstSettings s;
    s.Algorithm = Algorithm;
    s.Overlap = Overlap;
    s.Parts = Parts;
    HurstResult r;
    CalcHurst(F.Index, F.Times, F.Bars, s, r);
    return r;
}

} // namespace

TEST(HurstLadder, LengthsStepByATenthHalvesToEvenAndStopAtTwoPointOneTimesTheLength)
{
    const std::vector<int> expected = {10,  11,  12,  13,  14,  15,  16,  18,  20,  22,  24,  26,
                                       29,  32,  35,  38,  42,  46,  51,  56,  62,  68,  75,  82,
                                       90,  99,  109, 120, 132, 145, 160, 176, 194, 213, 234, 257,
                                       283, 311, 342, 376, 414, 455, 500, 550, 605, 666, 733};
    const std::vector<int> all = HurstLengths(100000);
    ASSERT_GE(all.size(), expected.size());
    EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(HurstLengths(30), (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(HurstLengths(21), (std::vector<int>{10})); // 2.1 x 11 > 21
    EXPECT_EQ(HurstLengths(0), (std::vector<int>{10}));  // the first length always
    // The overlap choices' divisors of the segment step: 10 bars step 10, 5, 3, 2, 1.
    const int steps[] = {10, 5, 3, 2, 1};
    for (int o = 0; o < 5; ++o)
        EXPECT_EQ(10 / OverlapDivisor(o), steps[o]) << o;
}

TEST(HurstLadder, ExpectedRescaledRangeAndTheLogarithmicPeriodScale)
{
    const struct
    {
        int n;
        double e;
    } cases[] = {{10, 2.650277}, {11, 2.848342}, {20, 4.324741},
                 {21, 4.574246}, {50, 7.695413}, {100, 11.367117}};
    for (const auto& c : cases)
        EXPECT_NEAR(ExpectedRescaledRange(c.n), c.e, 5e-7) << c.n;

    EXPECT_DOUBLE_EQ(LogScalePeriod(0, 399, 0, 100, 10), 10);
    EXPECT_NEAR(LogScalePeriod(0, 399, 399, 100, 10), 100, 1e-9);
    EXPECT_NEAR(std::log(LogScalePeriod(0, 399, 133, 100, 10)) - std::log(10.0), 133.0 / 399 * std::log(10.0),
                1e-12);
    EXPECT_DOUBLE_EQ(LogScalePeriod(0, 399, 200, 0, 10), 10);    // no longest period
    EXPECT_DOUBLE_EQ(LogScalePeriod(5, 5, 7, 100, 10), 10);      // one position
    EXPECT_NEAR(LogScalePeriod(0, 10, 20, 100, 10), 1000, 1e-9); // beyond the scale: extrapolated
}

TEST(HurstSegments, ASegmentNeedsSixValuesAndSkipsEmptyBars)
{
    std::vector<double> v = Normal(40, 3);
    Fixture f(v);
    EXPECT_TRUE(
        IsEmptyValue(CalcSegmentStatistic(f.Index, f.Bars, f.Bars - 4, 10, HurstAlgorithm::RescaledRange)));
    EXPECT_FALSE(
        IsEmptyValue(CalcSegmentStatistic(f.Index, f.Bars, f.Bars - 5, 10, HurstAlgorithm::RescaledRange)));
    // An empty value is passed over: the segment of bar 1 takes the next ten values that exist.
    f.Index[3] = EmptyValue;
    std::vector<double> w(v.begin(), v.begin() + 11);
    w.erase(w.begin() + 2);
    Fixture g(w);
    EXPECT_DOUBLE_EQ(CalcSegmentStatistic(f.Index, f.Bars, 1, 10, HurstAlgorithm::Fluctuation),
                     CalcSegmentStatistic(g.Index, g.Bars, 1, 10, HurstAlgorithm::Fluctuation));
}

TEST(HurstCalculation, IndependentValuesAndARandomWalkGiveTheirExponents)
{
    const std::vector<double> noise = Normal(20000, 11);
    Fixture f(noise);
    const HurstResult rs = Calculate(f, HurstAlgorithm::RescaledRange, 2);
    ASSERT_GE(rs.RsPoints.Count(), 30);
    EXPECT_GT(rs.HAll, 0.45);
    EXPECT_LT(rs.HAll, 0.60);
    ASSERT_EQ(rs.NullPoints.Count(), rs.RsPoints.Count());
    for (int i = 0; i < rs.RsPoints.Count(); ++i)
        EXPECT_NEAR(rs.RsPoints.GetItem(i).Y, rs.NullPoints.GetItem(i).Y, 0.15) << i;
    const HurstResult dfa = Calculate(f, HurstAlgorithm::Fluctuation, 2);
    EXPECT_GT(dfa.HAll, 0.40);
    EXPECT_LT(dfa.HAll, 0.55);

    std::vector<double> walk(noise.size());
    double level = 0;
    for (std::size_t i = 0; i < noise.size(); ++i)
        walk[i] = level += noise[i];
    Fixture w(walk);
    EXPECT_GT(Calculate(w, HurstAlgorithm::RescaledRange, 2).HAll, 0.9);
    const double h = Calculate(w, HurstAlgorithm::Fluctuation, 2).HAll;
    EXPECT_GT(h, 1.3);
    EXPECT_LT(h, 1.6);

    // The V points, the period range in days and the distribution of the index.
    EXPECT_DOUBLE_EQ(rs.VPoints.GetItem(0).Y, std::exp(rs.RsPoints.GetItem(0).Y) / std::sqrt(10.0));
    EXPECT_EQ(rs.PminBars, 10);
    EXPECT_EQ(rs.PmaxBars, rs.Lengths.back());
    EXPECT_NEAR(rs.PmaxDays, rs.Lengths.back() * (19999.0 / 20000), 1e-6);
    EXPECT_EQ(rs.Distribution.Count(), 20000);
}

TEST(HurstCalculation, PartsGiveTheSamePointsAndSpectrum)
{
    Fixture f(Normal(6000, 5));
    for (HurstAlgorithm a : {HurstAlgorithm::RescaledRange, HurstAlgorithm::Fluctuation}) {
        const HurstResult one = Calculate(f, a, 3, 1), many = Calculate(f, a, 3, 7);
        ASSERT_EQ(one.RsPoints.Count(), many.RsPoints.Count());
        for (int i = 0; i < one.RsPoints.Count(); ++i)
            EXPECT_EQ(one.RsPoints.GetItem(i).Y, many.RsPoints.GetItem(i).Y);
        EXPECT_EQ(one.HAll, many.HAll);
        EXPECT_EQ(one.Periodogram.Items(), many.Periodogram.Items());
    }
}

TEST(HurstCalculation, TooFewLengthsFitNoLine)
{
    // 25 bars: lengths 10 and 11, each with two segments of more than five values only.
    Fixture f(Normal(25, 8));
    HurstResult r = Calculate(f, HurstAlgorithm::RescaledRange);
    EXPECT_EQ(r.RsPoints.Count(), 0);
    EXPECT_TRUE(IsEmptyValue(r.HAll));
    EXPECT_EQ(r.NullPoints.Count(), 0);
    EXPECT_EQ(r.PmaxDays, 0);
    // No longest period: every period is the shortest, so all amplitudes are equal.
    ASSERT_EQ(r.Periodogram.Count(), 400);
    for (double a : r.Periodogram.Items())
        EXPECT_DOUBLE_EQ(a, r.Periodogram.GetItem(0));
    EXPECT_FALSE(SplitHurstAtPixel(r, 50, 0, 100));
    EXPECT_TRUE(IsEmptyValue(r.ChosenPeriodDays));
}

TEST(HurstCalculation, ThePeriodogramPeaksAtTheIndexCycle)
{
    std::vector<double> v(3000);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = std::sin(2 * std::numbers::pi * static_cast<double>(i + 1) / 40.0);
    Fixture f(v);
    const HurstResult r = Calculate(f, HurstAlgorithm::RescaledRange);
    ASSERT_EQ(r.Periodogram.Count(), 400);
    int best = 0;
    for (int k = 1; k < 400; ++k)
        if (r.Periodogram.GetItem(k) > r.Periodogram.GetItem(best)) best = k;
    const double period = LogScalePeriod(0, 399, best, r.PmaxDays, r.PminDays);
    EXPECT_NEAR(period, 40 * (2999.0 / 3000), 1.0);
}

TEST(HurstSplit, ExponentsBelowAndAboveThePeriodUnderTheMouse)
{
    Fixture f(Normal(20000, 21));
    HurstResult r = Calculate(f, HurstAlgorithm::RescaledRange);
    ASSERT_GE(r.RsPoints.Count(), 12);
    // On the edge: the period, but no split.
    EXPECT_FALSE(SplitHurstAtPixel(r, 100, 100, 500));
    EXPECT_DOUBLE_EQ(r.ChosenPeriodDays, r.PminDays);
    EXPECT_EQ(r.BreakPixel, -10000);
    EXPECT_TRUE(r.LowerText.empty());

    EXPECT_TRUE(SplitHurstAtPixel(r, 300, 100, 500));
    EXPECT_EQ(r.BreakPixel, 300);
    EXPECT_EQ(r.LowerText.rfind("H(<period)=", 0), 0u);
    EXPECT_EQ(r.UpperText.rfind("H(>period)=", 0), 0u);
    EXPECT_EQ(r.LowerText.size(), std::string("H(<period)=0.512").size());
    EXPECT_EQ(r.LowerLine.Count(), r.RsPoints.Count());
    EXPECT_EQ(r.UpperLine.Count(), r.RsPoints.Count());
    EXPECT_NEAR(r.ChosenPeriodBars, std::sqrt(r.PminBars * r.PmaxBars), 1e-9);

    // Fewer than five points on a side: that side gets nothing.
    EXPECT_TRUE(SplitHurstAtPixel(r, 102, 100, 500));
    EXPECT_TRUE(r.LowerText.empty());
    EXPECT_EQ(r.LowerLine.Count(), 0);
    EXPECT_FALSE(r.UpperText.empty());
}
