/*
 * Checks the statistics and in-place transforms of a list of doubles in which 1e10 marks an empty
 * item. Most tests build short lists whose results can be worked out by hand. Trimming, sign
 * flipping and the zigzag search are also compared with slow, literal versions of the same rules
 * on random lists, so a change of rule has to be made in both places. The random generators have
 * fixed seeds, and a failing trial is reported by its number.
 */
#include "core/lists/double_list.hpp"
#include "core/lists/integer_list.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// The mark of an empty item, compared exactly. Many statistics also return it when they have no
// result, so it can never stand for a measured value here.
constexpr double E = 1e10;

qv::TOrvuDoubleList MakeList(std::initializer_list<double> values)
{
    qv::TOrvuDoubleList l;
    for (double v : values)
        l.Add(v);
    return l;
}

qv::TOrvuDoubleList FromVector(const std::vector<double>& values)
{
    qv::TOrvuDoubleList l;
    for (double v : values)
        l.Add(v);
    return l;
}

// ---------------------------------------------------------------------------------- extremes

TEST(DoubleListStatistics, MinMaxVariants)
{
    double mn = 0, mx = 0;
    MakeList({E, E}).MinMax(mn, mx);
    // With nothing to scan the two start values come back, so a minimum above the maximum tells
    // the caller that no item was found.
    EXPECT_EQ(mn, 1e300);
    EXPECT_EQ(mx, -1e300);
    MakeList({3, E, -2, 8}).MinMax(mn, mx);
    EXPECT_EQ(mn, -2);
    EXPECT_EQ(mx, 8);
    MakeList({0, 5, 0, -1, E}).MinMaxExcluding(mn, mx, 0);
    EXPECT_EQ(mn, -1);
    EXPECT_EQ(mx, E); // only Skip is skipped here

    const auto l = MakeList({5, 1, E, 9, 3});
    struct Case
    {
        int from, to;
        double skip, min, max;
    };
    // Both ends of the range belong to it. In the last case 9 is skipped instead of E, so items 2
    // to 4 (E, 9, 3) give 3 as the minimum and the empty mark itself as the maximum.
    const Case cases[] = {
        {1, 3, E, 1, 9},
        {-5, 100, E, 1, 9},       // limited to the list
        {3, 1, E, 1e300, -1e300}, // From > To: nothing scanned
        {2, 4, 9, 3, E},
    };
    for (const auto& c : cases) {
        l.MinMaxInRange(mn, mx, c.skip, c.from, c.to);
        EXPECT_EQ(mn, c.min) << c.from << ".." << c.to;
        EXPECT_EQ(mx, c.max) << c.from << ".." << c.to;
    }
}

TEST(DoubleListStatistics, MinMaxTrimmedCases)
{
    const auto ten = MakeList({4, 9, 1, 7, 10, 2, 6, 3, 8, 5});
    struct Case
    {
        qv::TOrvuDoubleList list;
        int percent, maxRemoved;
        double min, max;
    };
    // Each pass takes away the lowest and the highest item and counts two removals, until
    // Round((100 - percent) * count / 100) or MaxRemoved is reached. At 60 percent of ten items
    // the target is 4: the first pass removes 1 and 10, the second 2 and 9, leaving 3..8.
    const Case cases[] = {
        {ten, 100, 0, 1, 10},                     // 100 percent is the plain MinMax
        {ten, 90, 1000, 2, 9},                    // 10 x 10 / 100 = 1: one pass
        {ten, 95, 1000, 2, 9},                    // Round(0.5) = 0: still one pass
        {ten, 80, 1000, 2, 9},                    // two removals: one pass
        {ten, 60, 1000, 3, 8},                    // four removals: two passes
        {ten, 50, 1, 2, 9},                       // MaxRemoved stops after the first pass
        {ten, 0, 1000, 1e300, -1e300},            // everything removed
        {ten, 250, 1000, 2, 9},                   // a negative target: one pass
        {MakeList({5, 5, 5}), 0, 1000, 5, 5},     // equal items go one per pass
        {MakeList({5, 5}), 0, 1000, 5, 5},        // one pass, one value gone
        {MakeList({E, 3, 1, 2}), 50, 1000, 2, 2}, // empty items take no part
        {MakeList({E, E}), 0, 1000, 1e300, -1e300},
        {qv::TOrvuDoubleList(), 50, 10, 1e300, -1e300},
    };
    for (const auto& c : cases) {
        double mn = 0, mx = 0;
        c.list.MinMaxTrimmed(static_cast<std::uint8_t>(c.percent), c.maxRemoved, mn, mx);
        EXPECT_EQ(mn, c.min) << c.percent << " " << c.maxRemoved;
        EXPECT_EQ(mx, c.max) << c.percent << " " << c.maxRemoved;
    }
}

// The repeated passes as stated, ending when nothing remains.
void LiteralTrimmed(std::vector<double> x, int percent, int maxRemoved, double& mn, double& mx)
{
    // Halves round to even: ten items at 95 percent give 0.5 and a target of 0, at 85 percent 1.5
    // and a target of 2. The size includes the empty items.
    const long long target = std::llround(std::nearbyint((100.0 - percent) * x.size() / 100.0));
    long long recorded = 0;
    // The condition is tested after the pass, so one pass runs even for a target or a MaxRemoved
    // of 0.
    do {
        int lo = -1, hi = -1;
        for (int i = 0; i < static_cast<int>(x.size()); ++i) {
            if (x[i] == E) continue;
            // The strict comparisons keep the first of equal items. When all the remaining items
            // are equal, lo and hi are the same index, so one item goes although two are counted:
            // {5, 5, 5} with target 3 takes two passes and leaves one 5.
            if (lo < 0 || x[i] < x[lo]) lo = i;
            if (hi < 0 || x[i] > x[hi]) hi = i;
        }
        // Nothing is left to remove; going on would index the vector with -1.
        if (lo < 0) break;
        x[lo] = E;
        x[hi] = E;
        recorded += 2;
    } while (recorded < target && recorded < maxRemoved);
    mn = 1e300;
    mx = -1e300;
    for (double v : x)
        if (v != E) {
            mn = std::min(mn, v);
            mx = std::max(mx, v);
        }
}

TEST(DoubleListStatistics, MinMaxTrimmedAgreesWithTheRepeatedPassesOnRandomData)
{
    std::mt19937 rng(3);
    for (int trial = 0; trial < 2000; ++trial) {
        // Few different values make ties frequent, and a length of 0 is included. The percentage
        // stops at 99 because 100 means the plain extremes, while the literal version would still
        // make one pass.
        std::uniform_int_distribution<int> len(0, 40), val(-3, 3), pct(0, 99), maxr(0, 50), empty(0, 5);
        std::vector<double> v;
        for (int i = len(rng); i > 0; --i)
            v.push_back(empty(rng) == 0 ? E : val(rng));
        const int percent = pct(rng), maxRemoved = maxr(rng);
        double mn1, mx1, mn2, mx2;
        FromVector(v).MinMaxTrimmed(static_cast<std::uint8_t>(percent), maxRemoved, mn1, mx1);
        LiteralTrimmed(v, percent, maxRemoved, mn2, mx2);
        ASSERT_EQ(mn1, mn2) << "trial " << trial;
        ASSERT_EQ(mx1, mx2) << "trial " << trial;
    }
}

// --------------------------------------------------------------------------------- counts and means

TEST(DoubleListStatistics, CountsAndMeans)
{
    EXPECT_EQ(MakeList({E, E}).Mean(), E);
    EXPECT_EQ(MakeList({2, E, 4}).Mean(), 3);
    EXPECT_EQ(MakeList({-2, 4, E}).MeanAbs(), 3);
    EXPECT_EQ(MakeList({E}).MeanAbs(), E);
    EXPECT_EQ(MakeList({7}).StdDev(0), 0);
    EXPECT_EQ(MakeList({7}).StdDev(1), 0);
    // The squared deviations from the mean 5 add up to 32. Argument 0 divides by the 8 numbers and
    // gives 2; argument 1 divides by 7.
    EXPECT_DOUBLE_EQ(MakeList({2, 4, 4, 4, E, 5, 5, 7, 9}).StdDev(0), 2);
    EXPECT_DOUBLE_EQ(MakeList({2, 4, 4, 4, E, 5, 5, 7, 9}).StdDev(1), std::sqrt(32.0 / 7));

    const auto m = MakeList({6, 2, E, 4});
    EXPECT_EQ(m.MeanInRange(0, 0), E); // To = 0 gives no result even for a number
    EXPECT_EQ(m.MeanInRange(1, 3), 3);
    EXPECT_EQ(m.MeanInRange(2, 1), E);
    EXPECT_EQ(m.MeanInRange(2, 2), E);

    int pos = -1, neg = -1;
    // Zeros and empty items count on neither side: one positive and one negative make 50 percent.
    // Without either there is no percentage and the result is E.
    EXPECT_EQ(MakeList({1, -1, 0, E}).PositivePercent(pos, neg), 50);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(neg, 1);
    EXPECT_EQ(MakeList({0, E}).PositivePercent(pos, neg), E);

    // A zero and an empty item both end a run, so the runs are 1 2, then 3, then 4 5.
    EXPECT_EQ(MakeList({1, 2, 0, 3, E, 4, 5}).CountNonZeroRuns(), 3);
    EXPECT_EQ(MakeList({0, E, 0}).CountNonZeroRuns(), 0);

    struct Trim
    {
        int percent;
        double mean;
    };
    // The absolute values in order are 1, 2, 3, 4, and the percentage is cut from the large end:
    // 50 leaves 1 and 2 with mean 1.5. At least the smallest value stays, even for 100 and above.
    const auto t = MakeList({-4, 1, 3, E, 2});
    for (const Trim& c : {Trim{50, 1.5}, Trim{100, 1}, Trim{0, 2.5}, Trim{255, 1}})
        EXPECT_EQ(t.TrimmedMeanAbs(static_cast<std::uint8_t>(c.percent)), c.mean) << c.percent;
    EXPECT_EQ(MakeList({E}).TrimmedMeanAbs(50), E);
}

TEST(DoubleListStatistics, AutoCovarianceAndMoments)
{
    const auto l = MakeList({1, 2, 3});
    EXPECT_EQ(l.AutoCovariance(1, 0), 4); // (1*2 + 2*3) / 2
    EXPECT_EQ(l.AutoCovariance(1, 1), 0); // about the mean 2
    EXPECT_EQ(l.AutoCovariance(5, 0), 0); // no pair
    // Both pairs that touch the empty item drop out, leaving 3 * 4 = 12 over one pair.
    EXPECT_EQ(MakeList({1, E, 3, 4}).AutoCovariance(1, 0), 12);

    // Started at -1 so that the zeros expected below must really have been written.
    long double skew = -1, kurt = -1;
    l.SkewnessKurtosis(skew, kurt, 0);
    EXPECT_NEAR(static_cast<double>(skew), 0, 1e-15);
    // The deviations -1, 0, 1 have fourth powers adding up to 2, and their variance 2/3 squared is
    // the 4/9.
    EXPECT_NEAR(static_cast<double>(kurt), -0.75, 1e-12); // 2 / (2 * 4/9) - 3
    MakeList({1, 2}).SkewnessKurtosis(skew, kurt, 0);
    EXPECT_EQ(skew, 0);
    EXPECT_EQ(kurt, 0);
    // Without spread the division by the variance has no meaning, and both results are set to 0.
    MakeList({3, 3, 3, E}).SkewnessKurtosis(skew, kurt, 1);
    EXPECT_EQ(skew, 0);
    EXPECT_EQ(kurt, 0);
    MakeList({0, 0, 3}).SkewnessKurtosis(skew, kurt, 0);
    EXPECT_GT(skew, 0); // a long right tail
}

// ------------------------------------------------------------------------- trend, range and entropy

TEST(DoubleListStatistics, LinearTrendAndRanges)
{
    double slope = 99, intercept = 99;
    // The index is the x value and an empty item keeps its place: the points (0, 1), (2, 5) and
    // (3, 7) lie on 1 + 2x. Closing the gap would change the slope.
    EXPECT_TRUE(MakeList({1, E, 5, 7}).LinearTrend(slope, intercept));
    EXPECT_DOUBLE_EQ(slope, 2);
    EXPECT_DOUBLE_EQ(intercept, 1);
    slope = intercept = 99;
    // One number defines no line; the call reports false and leaves both outputs as they were.
    EXPECT_FALSE(MakeList({E, 4}).LinearTrend(slope, intercept));
    EXPECT_EQ(slope, 99);
    EXPECT_EQ(intercept, 99);

    // The running sums of the deviations from 2.5 are -1.5, -2, -1.5, 0, a range of 2, which is
    // divided by the standard deviation, the root of 1.25.
    EXPECT_DOUBLE_EQ(MakeList({1, 2, 3, 4}).RescaledRange(), 2 / std::sqrt(1.25));
    EXPECT_EQ(MakeList({2, 2, 2}).RescaledRange(), E);
    // Equal items that are no binary fractions have no spread and a flat trend, exactly.
    EXPECT_EQ(MakeList({0.7, 0.7, E, 0.7}).StdDev(0), 0);
    EXPECT_EQ(MakeList({0.7, 0.7, E, 0.7}).StdDev(1), 0);
    EXPECT_EQ(MakeList({0.7, 0.7, 0.7}).RescaledRange(), E);
    EXPECT_TRUE(MakeList({0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}).LinearTrend(slope, intercept));
    EXPECT_EQ(slope, 0);
    EXPECT_EQ(intercept, 0.1);
    EXPECT_EQ(qv::TOrvuDoubleList().RescaledRange(), E);

    EXPECT_NEAR(MakeList({1, 1, 1}).CumulativeTrendRms(), 0, 1e-12); // running sums on a line
    EXPECT_GT(MakeList({1, -1, 1, -1}).CumulativeTrendRms(), 0);
    EXPECT_EQ(MakeList({5}).CumulativeTrendRms(), E);
    EXPECT_EQ(qv::TOrvuDoubleList().CumulativeTrendRms(), E);

    // The step goes across the empty item: |3 - 1| + |2 - 3| = 3. A list without any change gives
    // E rather than 0.
    EXPECT_EQ(MakeList({1, 3, E, 2}).TotalVariation(), 3);
    EXPECT_EQ(MakeList({4, 4}).TotalVariation(), E);
    EXPECT_EQ(MakeList({0.1, 0.1, 0.1}).TotalVariation(), E);
    EXPECT_EQ(MakeList({5, E}).TotalVariation(), E);
}

TEST(DoubleListStatistics, EntropyCases)
{
    EXPECT_EQ(MakeList({0, 1}).Entropy(0), 0);
    // The sum of p ln p is kept without a change of sign, so it is never above 0. Shares of 0, 1/2
    // and 1/2 give 2 * 1/2 * ln(1/2) = -ln 2, the zero share adding nothing.
    EXPECT_DOUBLE_EQ(MakeList({0, 1, E, 1}).Entropy(0), -std::log(2.0));
    EXPECT_DOUBLE_EQ(MakeList({-1, 0, 1}).Entropy(1), -std::log(2.0)); // of (1, 0, 1)
    EXPECT_EQ(MakeList({3, 3}).Entropy(0), E);
    EXPECT_EQ(MakeList({1, 2}).Entropy(7), E);
    EXPECT_LE(MakeList({1, 5, 2, 8}).EntropyCore(), 0);
}

TEST(DoubleListStatistics, PredictNextLinearCases)
{
    struct Case
    {
        qv::TOrvuDoubleList list;
        int order;
        double expected;
    };
    // The last 2p items give p equations for p coefficients. For order 2, the items 2, 3, 5, 8
    // give 2a + 3b = 5 and 3a + 5b = 8, so a = b = 1 and the next value is 5 + 8 = 13.
    const Case cases[] = {
        {MakeList({1, 2}), 1, 4},              // 1 c = 2, then 2 x 2
        {MakeList({1, 2}), 0, E},              // the solver reports a size below 1
        {MakeList({1, 2}), 2, E},              // too few items
        {MakeList({1, 1, 2, 3, 5, 8}), 2, 13}, // Fibonacci recurrence
        {MakeList({9, 1, 1, 1, 1}), 2, E},     // singular
        {MakeList({1, 2, E, 3}), 2, E},        // an empty item among the last 2p
        {MakeList({0, 1, 2, 4}), 2, 8},        // first row has a zero pivot: rows swap
        {MakeList({1, 2}), 401, E},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.list.PredictNextLinear(c.order), c.expected, 1e-9) << c.order;
}

// ------------------------------------------------------------------------------------------ angles

TEST(DoubleListStatistics, UnwrapAnglesCases)
{
    struct Case
    {
        std::vector<double> in, out;
    };
    // Each step between neighbouring numbers is folded to more than -180 and at most 180 and then
    // added up: 350 to 10 is -340, which becomes +20. Empty items stay empty, and the step is
    // taken across them.
    const Case cases[] = {
        {{350, 10, 30}, {0, 20, 40}},
        {{E, 350, 10}, {E, 350, 370}}, // first items empty: absolute level kept
        {{10, 350, 330}, {0, -20, -40}},
        {{0, 180, 0, 180}, {0, 180, 360, 540}}, // a half turn counts as +180
        {{100, E, 120, 90}, {0, E, 20, -10}},
        {{E, 45}, {E, 45}}, // no first point before the last item
        {{}, {}},
        {{0, 359, 718}, {0, -1, -2}}, // steps of 359 fold to -1
    };
    for (const auto& c : cases) {
        auto l = FromVector(c.in);
        l.UnwrapAngles();
        ASSERT_EQ(l.Count(), static_cast<int>(c.out.size()));
        for (int i = 0; i < l.Count(); ++i)
            EXPECT_DOUBLE_EQ(l.GetItem(i), c.out[i]) << "case " << &c - cases << " " << i;
    }
}

TEST(DoubleListStatistics, AngularTravelCases)
{
    EXPECT_EQ(MakeList({350, 10, 30}).AngularTravel(), 40);
    // The folded steps keep their sign: 30 to 10 and 10 to 350 are -20 each, with the empty item
    // passed over.
    EXPECT_EQ(MakeList({30, E, 10, 350}).AngularTravel(), -40);
    EXPECT_EQ(MakeList({E, 10}).AngularTravel(), 0);
    EXPECT_EQ(MakeList({0, 180}).AngularTravel(), 180);
}

// -------------------------------------------------------------------------------------- transforms

TEST(DoubleListStatistics, SmoothKinds)
{
    struct Case
    {
        int period, kind;
        std::vector<double> in, out;
    };
    // Kind 0 needs a full window of numbers. Kind 1 averages what there is but starts again after
    // an empty item, hence 8 and not 6 at index 3. Kind 2 fills gaps. For kind 3 the period is the
    // number of passes, each averaging an inner item with its neighbours: {0, 3, 0} becomes 1 and
    // then 1/3 in the middle.
    const Case cases[] = {
        {2, 0, {1, 2, 3, E, 5}, {E, 1.5, 2.5, E, E}},
        {3, 1, {2, 4, E, 8, 10}, {2, 3, E, 8, 9}},
        {1, 2, {3, E, 6}, {3, 4.5, 6}},
        {1, 2, {E, E}, {E, E}},
        {1, 3, {3, E, 6, 9}, {3, 4.5, 7.5, 9}},
        {2, 3, {0, 3, 0}, {0, 1.0 / 3, 0}}, // pass 2 starts from pass 1's result; the ends stay
        {0, 0, {1, 2}, {1, 2}},
        {3, 9, {1, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        auto l = FromVector(c.in);
        l.Smooth(c.period, c.kind);
        ASSERT_EQ(l.Count(), static_cast<int>(c.out.size()));
        for (int i = 0; i < l.Count(); ++i)
            EXPECT_DOUBLE_EQ(l.GetItem(i), c.out[i])
                << "kind " << c.kind << " period " << c.period << " at " << i;
    }
}

// The filter as stated, with the history kept through PushFrontBounded and counted afresh.
void LiteralSignFlip(qv::TOrvuDoubleList& l, int window, int limit)
{
    double s = 1;
    qv::TOrvuDoubleList history;
    for (int i = 0; i < l.Count(); ++i) {
        const double raw = l.GetItem(i);
        // The history takes the raw value, not the flipped one; otherwise the filter would judge
        // its own output.
        history.PushFrontBounded(window, raw);
        if (raw != E) l.SetItem(i, raw * s);
        // The sign is settled only after the item was written, so it acts from the next item on,
        // and until the window is full it stays 1.
        if (history.Count() == window) {
            int pos, neg;
            history.PositivePercent(pos, neg);
            s = neg >= limit ? -1 : 1;
        }
    }
}

TEST(DoubleListStatistics, SignFlipFilter)
{
    auto l = MakeList({1, -2, -3, 4, E, 5});
    // With a window of 1 each item takes its sign from the raw item before it: -3 follows -2 and
    // becomes 3, 4 follows -3 and becomes -4, and 5 follows an empty item and stays.
    l.SignFlipFilter(1, 1);
    EXPECT_EQ(l.Items(),
              (std::vector<double>{1, -2, 3, -4, E, 5})); // an empty item stays empty and counts as no fall

    std::mt19937 rng(5);
    for (int trial = 0; trial < 300; ++trial) {
        std::uniform_int_distribution<int> len(0, 30), val(-3, 3), win(0, 6), lim(0, 6);
        std::vector<double> v;
        for (int i = len(rng); i > 0; --i)
            v.push_back(val(rng) == 3 ? E : val(rng));
        const int w = win(rng), k = lim(rng);
        // Both filters change their list in place, so each gets its own copy.
        auto fast = FromVector(v), literal = FromVector(v);
        fast.SignFlipFilter(w, k);
        LiteralSignFlip(literal, w, k);
        ASSERT_EQ(fast.Items(), literal.Items()) << "trial " << trial;
    }
}

TEST(DoubleListStatistics, BestSignFlip)
{
    int w = -7, k = -7;
    MakeList({1, 2}).BestSignFlip(0, w, k);
    EXPECT_EQ(w, -7); // unchanged below 1
    EXPECT_EQ(k, -7);
    // Falls that come in pairs: after one negative value the next is flipped.
    const auto l = MakeList({1, -1, -1, 1, -1, -1, 1, -1, -1});
    l.BestSignFlip(3, w, k);
    int bestPos = -1, firstN = 0, firstK = 0;
    for (int n = 1; n <= 3; ++n)
        for (int m = 1; m <= n; ++m) {
            // The filter works in place, so each pair has to start from a fresh copy.
            auto c = l;
            c.SignFlipFilter(n, m);
            int pos, neg;
            c.PositivePercent(pos, neg);
            // The strict comparison keeps the first of equally good pairs, the smallest window and
            // then the smallest limit; BestSignFlip has to settle ties the same way.
            if (pos > bestPos) {
                bestPos = pos;
                firstN = n;
                firstK = m;
            }
        }
    EXPECT_EQ(w, firstN);
    EXPECT_EQ(k, firstK);
    EXPECT_GE(bestPos, 6); // (2, 1) already turns six of the nine items positive
}

// ------------------------------------------------------------------------------------ zigzag turns

std::vector<int> Marks(const qv::TOrvuIntegerList& m)
{
    return {m.Items().begin(), m.Items().end()};
}

TEST(DoubleListStatistics, ZigzagTurnsCases)
{
    struct Case
    {
        std::vector<double> items;
        int from, to;
        double threshold;
        std::vector<int> marks;
    };
    // A mark of -1 is a low and 1 a high. With threshold 2, the low 3 is confirmed by 6 and the
    // high 6 by 4. With threshold 3 the high 6 would need a 3 or less, but 8 comes first and
    // refutes it.
    const Case cases[] = {
        {{5, 3, 6, 4, 8}, 0, 4, 2, {0, -1, 1, -1, 0}}, // the last rise is never confirmed
        {{5, 3, 6, 4, 8}, 0, 2, 2, {0, -1, 1, 0, 0}},  // turns only up to To
        {{5, 3, 6, 4, 8}, 2, 4, 2, {0, 0, 0, -1, 0}},  // the search starts at From
        {{5, 3, 6, 4, 8}, 0, 4, 3, {0, -1, 0, 0, 0}},
        {{1, 1, 1, 1}, 0, 3, 0.5, {0, 0, 0, 0}},
        {{1, E, 3, E, 1}, 0, 4, 2, {-1, 0, 1, 0, 0}}, // empty items neither confirm nor refute
        {{3, 1, 4, 4, 2}, 0, 4, 2, {0, -1, 1, 0, 0}}, // the first of two equal highs
        {{2, 5, 1, 5}, 0, 3, 1, {-1, 1, -1, 0}},
        {{}, 0, 5, 1, {}},
        {{4, 2, 6}, 0, 2, 2, {0, -1, 0}},
        {{4, 2, 6}, 0, 1, 2, {0, -1, 0}}, // the low is confirmed beyond To
    };
    for (const auto& c : cases) {
        qv::TOrvuIntegerList m;
        // An old entry that must be gone afterwards, also when the list is empty.
        m.Add(42);
        FromVector(c.items).ZigzagTurns(c.from, c.to, m, c.threshold);
        EXPECT_EQ(Marks(m), c.marks) << "case " << &c - cases;
    }
}

// The turn search as stated, with a forward scan for every candidate.
std::vector<int> LiteralZigzag(const std::vector<double>& x, int from, int to, double threshold)
{
    const int n = static_cast<int>(x.size());
    std::vector<int> marks(n, 0);
    from = std::max(from, 0);
    to = std::min(to, n - 1);
    auto confirmedLow = [&](int k) {
        // The scan runs to the end of the list and not just to the last index asked for, so a turn
        // may be confirmed by an item beyond it.
        for (int i = k + 1; i < n; ++i) {
            if (x[i] == E) continue;
            // Confirmation is tested before refutation. This matters for a negative threshold:
            // with -1, an item one lower confirms the low instead of refuting it.
            if (x[i] >= x[k] + threshold) return true;
            if (x[i] < x[k]) return false;
        }
        return false;
    };
    auto confirmedHigh = [&](int k) {
        for (int i = k + 1; i < n; ++i) {
            if (x[i] == E) continue;
            if (x[i] <= x[k] - threshold) return true;
            if (x[i] > x[k]) return false;
        }
        return false;
    };
    int j = -1;
    for (int i = from; i < n && j < 0; ++i) {
        if (x[i] == E) continue;
        bool lowest = true;
        for (int p = from; p < i; ++p)
            if (x[p] != E && x[p] < x[i]) lowest = false;
        if (lowest && confirmedLow(i)) j = i;
    }
    // The search for the first low is not limited by the end of the range; a low found past it
    // means that no turn is marked at all.
    if (j < 0 || j > to) return marks;
    marks[j] = -1;
    int last = j;
    bool high = true;
    for (int k = j + 1; k <= to; ++k) {
        if (x[k] == E) continue;
        bool extreme = true;
        // A candidate must be the extreme since the last turn, that turn included. Equal items do
        // not rule it out, so of two equal highs the first is taken if it is confirmed.
        for (int p = last; p < k; ++p)
            if (x[p] != E && (high ? x[p] > x[k] : x[p] < x[k])) extreme = false;
        if (!extreme) continue;
        if (high ? confirmedHigh(k) : confirmedLow(k)) {
            marks[k] = high ? 1 : -1;
            last = k;
            // Highs and lows alternate, since after a turn only the opposite kind is looked for.
            high = !high;
        }
    }
    return marks;
}

TEST(DoubleListStatistics, ZigzagTurnsAgreeWithTheForwardScansOnRandomData)
{
    std::mt19937 rng(17);
    // Zero and negative thresholds are included because there the order of the two tests decides
    // the result.
    const double thresholds[] = {-1, 0, 0.5, 1, 2, 3, 5};
    for (int trial = 0; trial < 3000; ++trial) {
        std::uniform_int_distribution<int> len(0, 40), val(0, 6), empty(0, 6), th(0, 6);
        std::vector<double> v;
        for (int i = len(rng); i > 0; --i)
            v.push_back(empty(rng) == 0 ? E : val(rng));
        const int n = static_cast<int>(v.size());
        // The limits reach beyond both ends of the list and may come in reverse order, so limiting
        // them to the list is tested as well.
        std::uniform_int_distribution<int> idx(-2, n + 2);
        const int from = idx(rng), to = idx(rng);
        const double t = thresholds[th(rng)];
        qv::TOrvuIntegerList m;
        FromVector(v).ZigzagTurns(from, to, m, t);
        ASSERT_EQ(Marks(m), LiteralZigzag(v, from, to, t)) << "trial " << trial;
    }
}

} // namespace
