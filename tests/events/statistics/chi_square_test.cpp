// The chi-square significance helpers: the table's interpolation and one term of a sum.
#include "events/statistics/chi_square.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ChiSquare, PValueInterpolatesTheTable)
{
    struct Case
    {
        double X, P, Tolerance;
    };
    const Case cases[] = {
        {0, 1, 0},     {2.0, 0.157, 0}, {0.6, 0.44075, 1e-12}, {3.84, 0.0501, 2e-4}, {25, 0.000001, 1e-15},
        {25.01, 0, 0}, {-0.5, 0, 0},    {2.5, 0.114, 1e-12},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(qv::ChiSquarePValue(c.X), c.P, c.Tolerance) << c.X;
}

TEST(ChiSquare, TermLosesTheSignAndNeedsAnExpectation)
{
    EXPECT_EQ(qv::ChiSquareTerm(10, 0), 0);
    EXPECT_EQ(qv::ChiSquareTerm(12, 8), 2);
    EXPECT_EQ(qv::ChiSquareTerm(4, 8), 2);
    EXPECT_EQ(qv::ChiSquareTerm(25, 10), 22.5);
    EXPECT_EQ(qv::ChiSquareTerm(1e200, 1e-200), 0); // overflow
}

} // namespace
