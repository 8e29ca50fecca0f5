// The chi-square and t-value figures against their tables.
#include "core/base/empty_value.hpp"
#include "events/statistics/chi_square.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

// The figures are checked against values worked out by hand, at table points, between them and
// outside the range. Outside its table the p-value is 0, while the t-value figures answer
// EmptyValue where there is no result.
TEST(ChiSquare, PValueInterpolatesTheTableAndIsZeroOutside)
{
    struct Case
    {
        double x, p;
    } cases[] = {
        {0, 1},         {3.84, 0.05012}, {2.0, 0.157}, {0.6, 0.44075}, // halfway between 0.4795 and 0.402
        {25, 0.000001}, {24, 0.0000015}, {25.01, 0},   {-0.5, 0},      {1e300, 0},
    };
    // The tolerance is far below the smallest table value, so 0.000001 cannot pass for 0.
    for (const Case& c : cases)
        EXPECT_NEAR(ChiSquarePValue(c.x), c.p, 1e-12) << c.x;
    EXPECT_EQ(ChiSquarePValue(2.0), 0.157); // an inner point gives its own p exactly
    EXPECT_EQ(ChiSquarePValue(std::nan("")), 0);
}

TEST(ChiSquare, TermKeepsNoSignAndIgnoresAZeroExpectation)
{
    EXPECT_EQ(ChiSquareTerm(10, 0), 0);
    // The squared difference over the expectation: (12 - 8)² / 8 = 2, and 4 against 8 gives the
    // same.
    EXPECT_EQ(ChiSquareTerm(12, 8), 2);
    EXPECT_EQ(ChiSquareTerm(4, 8), 2);
    EXPECT_EQ(ChiSquareTerm(1e300, 1e-300), 0); // overflow
}

TEST(ChiSquare, CorrelationTValueUsesCountLessOne)
{
    EXPECT_DOUBLE_EQ(CorrelationTValue(1001, 0.1), std::sqrt(1000.0) * 0.1 / std::sqrt(0.99));
    EXPECT_NEAR(CorrelationTValue(1001, 0.1), 3.178, 5e-4);
    // At 1 and -1 the divisor, the root of 1 - r², is zero, and at 1.5 the root has no real value.
    for (double r : {1.0, -1.0, 1.5})
        EXPECT_EQ(CorrelationTValue(50, r), EmptyValue) << r;
    EXPECT_EQ(CorrelationTValue(0, 0.5), EmptyValue);
    // A count of 1 gives the root of 0 and so a true 0, while a count of 0 would need the root of
    // -1.
    EXPECT_EQ(CorrelationTValue(1, 0.5), 0);
}

TEST(ChiSquare, TValueConfidenceByRanges)
{
    // Values between two points are interpolated. 2.0 lies 1.078 below 3.078 and continues the
    // slope of the next range, 5 over 3.236. 47.739 is halfway from 31.821 to 63.657 and gives
    // 99.25, while 63.657 itself already gives 100.
    struct Case
    {
        double t, confidence;
    } cases[] = {
        {1.99, EmptyValue}, {-3, EmptyValue}, {2.0, 90 - 5 * 1.078 / 3.236},
        {3.078, 90},        {6.314, 95},      {12.706, 97.5},
        {31.821, 99},       {47.739, 99.25},  {63.657, 100},
        {1000, 100},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TValueConfidence(c.t), c.confidence, 1e-9) << c.t;
    EXPECT_NEAR(TValueConfidence(2.0), 88.33, 0.005);
}

} // namespace
