/*
 * Checks the statistics computed over a list of X/Y pairs: correlation and fit measures,
 * interpolation, least-squares fits, extremes, rolling correlation, log-spaced points and the
 * range of several lists. Most tests run a table of cases, turn each into a list with ListOf and
 * compare through ExpectMeasure, where the empty value E stands for a result that cannot be
 * computed. Where a faster route exists, such as a prepared series or a binary search, its result
 * is compared with that of the plain route. Outputs of calls that report failure are preset to -7
 * to show that they stay untouched.
 */
#include "core/base/empty_value.hpp"
#include "core/lists/double_list.hpp"
#include "core/lists/pair_list_stats.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <span>
#include <utility>
#include <vector>

namespace {

using qv::TOrvuDoubleAndDoubleList;
using qv::TOrvuDoubleList;
constexpr double E = qv::EmptyValue;

using Pairs = std::vector<std::pair<double, double>>;

// The third argument is the pair's tag; it is 0 throughout because no test here looks at tags.
TOrvuDoubleAndDoubleList ListOf(const Pairs& pairs)
{
    TOrvuDoubleAndDoubleList list;
    for (auto [x, y] : pairs)
        list.Add(x, y, 0);
    return list;
}

// One row of a measure table. An expected value of E means that the measure must report itself as
// not computable.
struct MeasureCase
{
    const char* what;
    Pairs pairs;
    // Selects the measure in Correlation and FitMeasure, where the same number can mean different
    // things; DirectionAgreement takes no kind, so its rows hold 0.
    int kind;
    double expected;
};

// E is a marker and has to come back exactly, while computed values may differ by rounding.
void ExpectMeasure(double got, double expected, const char* what)
{
    if (expected == E)
        EXPECT_EQ(got, E) << what;
    else
        EXPECT_NEAR(got, expected, 1e-12) << what;
}

TEST(PairListStats, Correlation)
{
    // Kinds 0, 1, 4 and 5 need three defined pairs, kind 10 only two. A pair with E on either side
    // is left out whole, so the fifth row keeps (1,1), (2,2), (3,3). Half correlated: the
    // deviations are -1, 0, 1 and -1, 1, 0, so 1 / sqrt(2 * 2) = 0.5. The covariance divides by
    // the number of pairs: (2 + 0 + 2) / 3. In the normalised distance both ranges are 2, the gaps
    // are 0, 0.5 and 0.5, and their mean is 1/3.
    const MeasureCase cases[] = {
        {"line of positive slope", {{1, 2}, {2, 4}, {3, 6}}, 0, 1},
        {"line of negative slope", {{1, 6}, {2, 4}, {3, 2}}, 0, -1},
        {"all X equal", {{2, 1}, {2, 4}, {2, 6}}, 0, E},
        {"half correlated", {{1, 1}, {2, 3}, {3, 2}}, 0, 0.5},
        {"empty values skipped", {{1, 1}, {E, 5}, {2, 2}, {3, E}, {3, 3}}, 0, 1},
        {"kind 0, two pairs", {{1, 2}, {2, 4}}, 0, E},
        {"kind 1, two pairs", {{1, 2}, {2, 4}}, 1, E},
        {"kind 4, two pairs", {{1, 2}, {2, 4}}, 4, E},
        {"kind 5, two pairs", {{1, 2}, {2, 4}}, 5, E},
        {"covariance", {{1, 2}, {2, 4}, {3, 6}}, 1, 4.0 / 3},
        {"normalised distance", {{0, 0}, {1, 2}, {2, 1}}, 4, 1.0 / 3},
        {"normalised distance, flat Y", {{0, 1}, {1, 1}, {2, 1}}, 4, E},
        {"relative distance", {{1, 2}, {2, 4}, {4, 6}}, 5, 0.5},
        {"relative distance, x0 = 0", {{0, 2}, {2, 4}, {4, 6}}, 5, E},
        {"first-to-last, same way", {{1, 1}, {2, 2}}, 10, 1},
        {"first-to-last, opposite", {{1, 2}, {2, 1}}, 10, -1},
        {"first-to-last, X flat", {{1, 1}, {1, 2}}, 10, E},
        {"first-to-last, one pair", {{1, 1}}, 10, E},
        {"unknown kind", {{1, 2}, {2, 4}, {3, 6}}, 3, E},
    };
    for (const auto& c : cases)
        ExpectMeasure(ListOf(c.pairs).Correlation(c.kind), c.expected, c.what);
}

// A plain series scored against a prepared one gives the bits of the two prepared series, including
// the flat and the short cases.
TEST(PairListStats, PlainSeriesAgainstAPreparedOneGivesThePreparedPairsBits)
{
    std::vector<double> wave, noise;
    std::uint32_t state = 12345;
    for (int i = 0; i < 1000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32 by definition, so the noise is the same on every
        // run and platform.
        state = state * 1103515245u + 12345u;
        wave.push_back(1e3 * std::sin(i * 0.013) + 0.1 * i);
        // The upper 24 bits give a fraction in [0, 1). The result is a spread of one around a
        // million, where a different order of summation would soon change the last bits.
        noise.push_back(static_cast<double>(state >> 8) / (1 << 24) - 0.5 + 1e6);
    }
    // The constant series test the flat case, and the series of two and three values test the
    // short one.
    const std::vector<std::vector<double>> series = {
        wave,   noise,          std::vector<double>(1000, 0.7), std::vector<double>(1000, 1e10),
        {1, 2}, {0.1, 0.2, 0.4}};
    for (std::size_t a = 0; a < series.size(); ++a)
        for (std::size_t b = 0; b < series.size(); ++b) {
            // Only series of equal length can be correlated, so the short ones meet just
            // themselves.
            if (series[a].size() != series[b].size()) continue;
            const qv::PearsonSeries y = qv::PreparePearsonSeries(series[b]);
            const double got = qv::PearsonCorrelation(std::span<const double>(series[a]), y);
            // Exact equality is intended: a tolerance would hide a difference in the last bits
            // between the routes.
            EXPECT_EQ(got, qv::PearsonCorrelation(qv::PreparePearsonSeries(series[a]), y)) << a << " " << b;
            EXPECT_EQ(got, qv::PearsonCorrelation(series[a], series[b])) << a << " " << b;
        }
    // Shows that the comparisons above did not agree merely because each route returned E.
    EXPECT_NE(qv::PearsonCorrelation(wave, noise), E);
}

TEST(PairListStats, FitMeasure)
{
    // Kind 2 squares the correlation: 0.5 becomes 0.25. Kind 1 divides the squared errors by the
    // squared X: (0 + 1) / (1 + 4) = 0.2. Kind 7 averages the errors relative to X: 50% for (2,1)
    // and 25% for (4,5) give 37.5. Kind 12 compares the means with the middle of each range: X has
    // 1 against 1.5, Y has 2 against 1.5, so the sides differ. Kind 71 takes the last defined
    // pair, |5 - 4| / 4 = 25%, and answers 0 instead of E when there is nothing to compute.
    const MeasureCase cases[] = {
        {"correlation", {{1, 1}, {2, 3}, {3, 2}}, 0, 0.5},
        {"squared correlation", {{1, 1}, {2, 3}, {3, 2}}, 2, 0.25},
        {"squared correlation, not computable", {{1, 1}, {2, 3}}, 2, E},
        {"relative squared error", {{1, 1}, {2, 3}}, 1, 0.2},
        {"relative squared error, all x = 0", {{0, 1}, {0, 3}}, 1, E},
        {"percentage error skips x = 0", {{0, 5}, {2, 1}, {4, 5}}, 7, 37.5},
        {"percentage error, all x = 0", {{0, 5}, {0, 1}}, 7, E},
        {"side of first values", {{5, 3}, {9, 8}, {1, 2}}, 10, -1},
        {"both end near their minimum", {{5, 3}, {9, 8}, {1, 2}}, 11, 1},
        {"ends on opposite sides", {{5, 3}, {9, 1}, {1, 8}}, 11, -1},
        {"side of the means", {{0, 0}, {0, 3}, {3, 3}}, 12, -1},
        {"side needs two pairs", {{5, 3}}, 11, E},
        {"trends agree", {{1, 1}, {2, 5}, {4, 6}}, 13, 1},
        {"trends disagree", {{1, 6}, {2, 5}, {4, 1}}, 13, -1},
        {"flat trend", {{1, 2}, {2, 2}, {4, 2}}, 13, E},
        {"last defined pair", {{1, 1}, {4, 5}, {E, 3}}, 71, 25},
        {"last defined x = 0", {{1, 1}, {0, 5}}, 71, 0},
        {"no defined pair", {{E, 1}}, 71, 0},
        {"unknown kind", {{1, 1}, {2, 3}, {3, 2}}, 5, E},
    };
    for (const auto& c : cases)
        ExpectMeasure(ListOf(c.pairs).FitMeasure(c.kind), c.expected, c.what);
}

TEST(PairListStats, DirectionAgreement)
{
    // The result is the percentage of steps in which X and Y move the same way. In the last row
    // both steps that touch E are dropped, leaving (3,0) to (4,1), which agrees: 100. Joining
    // (1,1) to (3,0) across the gap would add a disagreeing step and give 50.
    const MeasureCase cases[] = {
        {"X rises, Y falls", {{1, 4}, {2, 3}, {3, 2}}, 0, 0},
        {"no move counted", {{1, 4}, {1, 5}, {1, 6}}, 0, E},
        {"two of three", {{1, 1}, {2, 2}, {3, 1}, {4, 2}}, 0, 200.0 / 3},
        {"steps with an empty value skipped", {{1, 1}, {2, E}, {3, 0}, {4, 1}}, 0, 100},
    };
    for (const auto& c : cases)
        ExpectMeasure(ListOf(c.pairs).DirectionAgreement(), c.expected, c.what);
}

TEST(PairListStats, InterpolateYAndSegmentDeltaY)
{
    const auto list = ListOf({{0, 10}, {2, 14}, {2, 20}, {5, 26}});
    struct Case
    {
        double x, y, delta;
    };
    // For x = 3.5 the segment runs from (2,20) to (5,26), so Y is 20 + 6 * 1.5 / 3 = 23 and the
    // segment's Y change is 6. The ends of the list belong to it; beyond them both calls return E.
    const Case cases[] = {
        {0, 10, 4},                 // a stored X
        {1, 12, 4},                 // inside the first segment
        {2, 14, 4},                 // X = 2 lies in the first segment already
        {3.5, 23, 6},               // after the vertical step
        {5, 26, 6},   {-0.1, E, E}, // outside
        {5.1, E, E},
    };
    for (const auto& c : cases) {
        // The flag tells the call that X never decreases, which permits a binary search; the
        // answers must be the same without it.
        for (bool increasing : {false, true}) {
            EXPECT_EQ(list.InterpolateY(c.x, increasing), c.y) << c.x;
            EXPECT_EQ(list.SegmentDeltaY(c.x, increasing), c.delta) << c.x;
        }
    }
    EXPECT_EQ(ListOf({{3, 7}, {3, 9}}).InterpolateY(3), 7); // a segment with equal X gives its first Y
    EXPECT_EQ(TOrvuDoubleAndDoubleList().InterpolateY(0), E);

    // Long increasing lists, spaced very unevenly, searched both ways.
    TOrvuDoubleAndDoubleList squares, roots;
    // The knots of both lists lie on y = 2x + 1, so the expected value is known for any x inside.
    // The gaps grow in one list and shrink in the other.
    for (int i = 0; i <= 1000; ++i) {
        squares.Add(double(i) * i, 2.0 * i * i + 1, 0);
        roots.Add(std::sqrt(i), 2 * std::sqrt(i) + 1, 0);
    }
    for (bool increasing : {false, true}) {
        for (double x : {0.0, 0.5, 3.0, 1000.0, 250000.5, 999999.0, 1000000.0})
            EXPECT_NEAR(squares.InterpolateY(x, increasing), 2 * x + 1, 1e-6) << x;
        for (double x : {0.0, 0.3, 10.0, 20.25, std::sqrt(1000.0)})
            EXPECT_NEAR(roots.InterpolateY(x, increasing), 2 * x + 1, 1e-9) << x;
        EXPECT_EQ(squares.InterpolateY(1000001.0, increasing), E);
        EXPECT_EQ(roots.InterpolateY(-1, increasing), E);
    }

    // The binary search gives the segment of the linear rule everywhere, knots and runs of equal X
    // included (there the first segment that holds X decides the step).
    TOrvuDoubleAndDoubleList steps;
    for (int i = 0; i < 400; ++i)
        steps.Add(i / 3, i * i % 7, 0); // X 0, 0, 0, 1, 1, 1, ...
    // Passing true for increasing relies on this property, so the comparison below would mean
    // nothing without it.
    ASSERT_TRUE(steps.XNonDecreasing());
    // Steps of 0.25 are exact in binary, so x hits each knot exactly; the loop also runs past both
    // ends, where the two searches must agree on E.
    for (double x = -1; x <= 135; x += 0.25) {
        EXPECT_EQ(steps.InterpolateY(x, true), steps.InterpolateY(x)) << x;
        EXPECT_EQ(steps.SegmentDeltaY(x, true), steps.SegmentDeltaY(x)) << x;
    }
    EXPECT_EQ(steps.SegmentDeltaY(1), 9 % 7 - 4 % 7); // the segment (2, 3): X 0 to 1
    // A long list that runs up, down and up again: the first segment holds X, not the one near the
    // place a straight line through the ends would put it.
    TOrvuDoubleAndDoubleList turning;
    // X climbs to 100, falls to 0 and climbs to 100 again, so 90.25 lies in three segments. The
    // first one, from 90 to 91, must win, giving Y 90.25 and a change of 1.
    for (int i = 0; i <= 300; ++i)
        turning.Add(i <= 100 ? i : i <= 200 ? 200 - i : i - 200, i, 0);
    EXPECT_FALSE(turning.XNonDecreasing());
    EXPECT_EQ(turning.InterpolateY(90.25), 90.25);
    EXPECT_EQ(turning.SegmentDeltaY(90.25), 1);
    // Comparisons with NaN are false, so a test looking just for a decrease would miss it; a NaN
    // must make the answer false.
    EXPECT_FALSE(ListOf({{0, 1}, {std::nan(""), 2}}).XNonDecreasing());
}

TEST(PairListStats, LeastSquaresFits)
{
    double slope = -7, intercept = -7;
    // The pair (5, E) is skipped; the others lie on y = 2x + 1.
    ASSERT_TRUE(ListOf({{0, 1}, {1, 3}, {2, 5}, {5, E}, {3, 7}}).FitLine(slope, intercept));
    EXPECT_NEAR(slope, 2, 1e-12);
    EXPECT_NEAR(intercept, 1, 1e-12);
    slope = intercept = -7;
    // With a single X there is no slope. A failed fit returns false and leaves both outputs at -7.
    EXPECT_FALSE(ListOf({{2, 1}, {2, 3}, {2, 5}}).FitLine(slope, intercept));
    EXPECT_FALSE(TOrvuDoubleAndDoubleList().FitLine(slope, intercept));
    EXPECT_EQ(slope, -7);
    EXPECT_EQ(intercept, -7);

    double a = -7, b = -7, c = -7;
    Pairs parabola;
    for (double x : {-1.0, 0.0, 1.0, 2.0, 4.0})
        parabola.push_back({x, 2 * x * x - 3 * x + 1});
    // Must be skipped: taken as a number, the empty X would ruin the fit.
    parabola.push_back({E, 3});
    ASSERT_TRUE(ListOf(parabola).FitParabola(a, b, c));
    EXPECT_NEAR(a, 2, 1e-9);
    EXPECT_NEAR(b, -3, 1e-9);
    EXPECT_NEAR(c, 1, 1e-9);
    a = b = c = -7;
    EXPECT_FALSE(ListOf({{1, 1}, {2, 2}, {1, 3}, {2, 4}}).FitParabola(a, b, c)); // two distinct X
    EXPECT_FALSE(TOrvuDoubleAndDoubleList().FitParabola(a, b, c));
    EXPECT_EQ(a, -7);
    EXPECT_EQ(b, -7);
    EXPECT_EQ(c, -7);
}

// Equal values that are no binary fractions: their sums round, so the spread, the trend and the
// normal equations come out a few units of the last place away from zero. Equal stays flat.
TEST(PairListStats, EqualValuesAreFlatWhateverTheirRounding)
{
    const Pairs sameX = {{0.7, 1}, {0.7, 4}, {0.7, 2}};
    EXPECT_EQ(ListOf(sameX).Correlation(0), E);
    EXPECT_EQ(ListOf(sameX).FitMeasure(2), E);
    double slope = -7, intercept = -7;
    EXPECT_FALSE(ListOf(sameX).FitLine(slope, intercept));
    EXPECT_EQ(slope, -7);
    EXPECT_EQ(intercept, -7);

    Pairs flatY;
    // The sum of seven values of 0.1 is rounded, so the computed trend may miss zero slightly; the
    // measure still has to answer E.
    for (int i = 0; i < 7; ++i)
        flatY.push_back({double(i), 0.1});
    EXPECT_EQ(ListOf(flatY).FitMeasure(13), E);

    // Two different X only (the rounded normal equations keep pivots above the solver's limit).
    Pairs twoX;
    // The seven pairs alternate between two X values, through which no single parabola is
    // determined.
    for (int i = 0; i < 7; ++i)
        twoX.push_back({i % 2 ? -4543.6592431106328 : 73.020010577753055, double(i * 7 % 5)});
    double a = -7, b = -7, c = -7;
    EXPECT_FALSE(ListOf(twoX).FitParabola(a, b, c));
    EXPECT_EQ(a, -7);
    twoX.push_back({100, 1}); // a third X makes it solvable
    EXPECT_TRUE(ListOf(twoX).FitParabola(a, b, c));
}

TEST(PairListStats, Extremes)
{
    double minX, maxX, minY, maxY, lo, hi;
    // An empty list gives inverted limits, minimum above maximum, which callers can recognise.
    TOrvuDoubleAndDoubleList().MinMax(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 1e26);
    EXPECT_EQ(maxX, -1e26);
    EXPECT_EQ(minY, 1e26);
    EXPECT_EQ(maxY, -1e26);

    const auto list = ListOf({{3, -2}, {E, 4}, {-1, 9}, {2, E}});
    list.MinMax(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, -1);
    EXPECT_EQ(maxX, E); // empty values count here
    EXPECT_EQ(minY, -2);
    EXPECT_EQ(maxY, E);
    // Same list, but now E no longer counts, so the maxima drop to 3 and 9.
    list.MinMaxDefined(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, -1);
    EXPECT_EQ(maxX, 3);
    EXPECT_EQ(minY, -2);
    EXPECT_EQ(maxY, 9);
    // One range over X and Y together: here both limits come from Y.
    ListOf({{3, -2}, {-1, 9}}).OverallRange(lo, hi);
    EXPECT_EQ(lo, -2);
    EXPECT_EQ(hi, 9);
}

TEST(PairListStats, RollingCorrelation)
{
    // Y falls over bars 0..6 and rises over 6..12 while X rises throughout.
    TOrvuDoubleAndDoubleList v;
    // Y is |k - 6|, so each half of the list is a perfect line.
    for (int k = 0; k <= 12; ++k)
        v.Add(k, std::abs(k - 6), 0);
    TOrvuDoubleList out;
    out.Add(123); // cleared first
    std::bitset<256> none;
    // The window around 0 covers bars 0 to 6 with correlation -1, the one around 12 covers bars 6
    // to 12 with +1. Bar 6 lies in both and gets their mean, 0.
    v.RollingCorrelation(0, 12, out, 12, none, 6); // centres 0 and 12, half-width 6
    ASSERT_EQ(out.Count(), 13);
    for (int k = 0; k <= 12; ++k) {
        const double expected = k < 6 ? -1 : (k > 6 ? 1 : 0);
        EXPECT_NEAR(out.GetItem(k), expected, 1e-12) << k;
    }

    // Half-widths of 5 or less are skipped: nothing covers any bar.
    v.RollingCorrelation(0, 12, out, 1, none, 5);
    ASSERT_EQ(out.Count(), 13);
    for (int k = 0; k <= 12; ++k)
        EXPECT_EQ(out.GetItem(k), E);

    // Base div d for d in Divisors; bars outside From..To get nothing.
    TOrvuDoubleAndDoubleList line;
    for (int k = 0; k < 40; ++k)
        line.Add(k, 3.0 * k, 0);
    std::bitset<256> divisors;
    divisors.set(2);
    divisors.set(4); // 24 div 4 = 6 counts, 24 div 8 would not
    // The half-widths are 24 / 2 = 12 and 24 / 4 = 6, both above 5. The line correlates perfectly
    // in every window, so averaging over windows still gives 1.
    line.RollingCorrelation(5, 30, out, 3, divisors, 24);
    ASSERT_EQ(out.Count(), 40);
    for (int k = 0; k < 40; ++k) {
        if (k < 5 || k > 30)
            EXPECT_EQ(out.GetItem(k), E) << k;
        else
            EXPECT_NEAR(out.GetItem(k), 1, 1e-12) << k;
    }

    // A step of 0 has no centres; indices beyond the list are kept inside it.
    line.RollingCorrelation(0, 39, out, 0, none, 10);
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(out.GetItem(k), E);
    line.RollingCorrelation(-10, 500, out, 1, none, 10);
    ASSERT_EQ(out.Count(), 40);
    for (int k = 0; k < 40; ++k)
        EXPECT_NEAR(out.GetItem(k), 1, 1e-12);
    // The step leaves bar 0 as the sole centre, and the half-width is the largest 32-bit int, so
    // the window has to be cut to the list.
    line.RollingCorrelation(0, 39, out, 1000000, none, 2147483647); // one window over everything
    for (int k = 0; k < 40; ++k)
        EXPECT_NEAR(out.GetItem(k), 1, 1e-12);
}

TEST(PairListStats, SpreadLogPoints)
{
    struct Case
    {
        const char* what;
        Pairs intervals;
        int n;
        std::vector<double> expected;
    };
    // Points are spaced by equal ratios, with the interval's ends included: 1, 10, 100. Both {1,
    // 10} and {10, 100} span one decade, so four points split two and two, and 10 appears twice.
    // With one point each share is 0.5, which rounds to 0. A single point in one interval is the
    // arithmetic middle, 50.5, not the geometric 10.
    const Case cases[] = {
        {"three over one interval", {{1, 100}}, 3, {1, 10, 100}},
        {"one gives the midpoint", {{1, 100}}, 1, {50.5}},
        {"two equal shares", {{1, 10}, {10, 100}}, 4, {1, 10, 10, 100}},
        {"half a point rounds to even: none", {{1, 10}, {10, 100}}, 1, {}},
        {"lo = 0", {{0, 10}}, 5, {}},
        {"start equals end", {{5, 5}}, 5, {}},
    };
    for (const auto& c : cases) {
        TOrvuDoubleList out;
        out.Add(1); // cleared first
        ListOf(c.intervals).SpreadLogPoints(out, c.n);
        // The count is asserted first because the loop below indexes the output.
        ASSERT_EQ(out.Count(), static_cast<int>(c.expected.size())) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(out.GetItem(static_cast<int>(i)), c.expected[i], 1e-9) << c.what;
    }
}

TEST(PairListStats, RangeOfSeveralLists)
{
    TOrvuDoubleList a, flat, b;
    for (double v : {5.0, E, -2.0, 8.0, 1.0})
        a.Add(v);
    for (double v : {100.0, 100.0})
        flat.Add(v);
    for (double v : {3.0, 12.0})
        b.Add(v);
    double lo, hi;
    // An end of -1 means up to the last item. E is ignored, the null entry is skipped, and the
    // list of equal values adds nothing, otherwise the maximum would be 100.
    qv::GetDoubleListsRange({&a, &flat, nullptr}, 0, -1, lo, hi);
    EXPECT_EQ(lo, -2);
    EXPECT_EQ(hi, 8);
    qv::GetDoubleListsRange({&a, &b}, 0, 1, lo, hi); // a: items 0..1 hold one number only
    EXPECT_EQ(lo, 3);
    EXPECT_EQ(hi, 12);
    // When no list contributes, the limits stay inverted at 1e23 and -1e23.
    qv::GetDoubleListsRange({&flat}, 0, -1, lo, hi);
    EXPECT_EQ(lo, 1e23);
    EXPECT_EQ(hi, -1e23);
    const TOrvuDoubleList arr[] = {a, b};
    qv::GetDoubleListsRangeOfArray(arr, 3, 50, lo, hi); // clamped to each list: b keeps one item
    // List a gives its items 3 and 4, which are 8 and 1. List b is left with the single value 12,
    // which has no range and does not count.
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 8);
}

} // namespace
