/*
 * Checks linear, logarithmic, quadratic and angular interpolation, together with the small solver
 * and the parabola vertex, against curves whose values are known. Equal weight lies on what each
 * function returns when it has no answer: a given sample for some, EmptyValue for others, and
 * untouched outputs with a false result for the solver. Angular variants are sampled across 0
 * degrees, where plain arithmetic on the values would go the long way round.
 */
#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(LinearInterp, LineThroughTwoPointsAndFallbackToY1)
{
    struct Case
    {
        long double y1, y2, x1, x2, x, expected;
    };
    const long double big = std::numeric_limits<long double>::max();
    const Case cases[] = {
        {0, 10, 0, 1, 0.5, 5},
        {10, 20, 1, 3, 2, 15},
        {10, 20, 1, 3, 5, 30}, // extrapolates
        {5, 7, 2, 2, 2, 5},
        {5, 7, 2, 2, 9, 5},               // X1 = X2: the first point's value, not Y2
        {-big, big, 0, 1e-300L, 1, -big}, // overflow: Y1
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::LinearInterp(c.y1, c.y2, c.x1, c.x2, c.x), c.expected) << double(c.x);
    EXPECT_EQ(qv::LinearInterp(3, 4, 0, 1, NAN), 3); // invalid operation: Y1
}

TEST(InterpolateLog, ExponentialCurveAndFallbacks)
{
    struct Case
    {
        double y1, y2, x1, x2, x, expected;
    };
    // The curve is y1 * (y2 / y1)^t with t = (x - x1) / (x2 - x1), so 2 and 8 at t = 2 give 2 *
    // 4^2 = 32. Two negative values work because their ratio is positive; a zero or a change of
    // sign has no such curve.
    const Case cases[] = {
        {1, 100, 0, 2, 1, 10},   {100, 1, 0, 2, 1, 10}, {2, 8, 0, 1, 0.5, 4},
        {-2, -8, 0, 1, 0.5, -4}, {2, 8, 0, 1, 2, 32},   {2, 8, 1, 1, 5, 2}, // X1 = X2: Y1
        {7, 0, 0, 1, 0.5, 7},                                               // Y2 = 0: Y1
        {0, 5, 0, 1, 0.5, 0},    {2, -8, 0, 1, 0.5, 2}, // outside the preconditions: Y1, no NaN
    };
    for (const auto& c : cases)
        EXPECT_NEAR(qv::InterpolateLog(c.y1, c.y2, c.x1, c.x2, c.x), c.expected, 1e-12)
            << c.y1 << " " << c.y2 << " at " << c.x;
}

TEST(QuadraticInterpolate, ParabolaThroughThreePoints)
{
    // y = x^2 - 2x + 3 sampled at 1, 2, 4.
    auto f = [](long double x) { return x * x - 2 * x + 3; };
    // 0 and 10 lie outside the samples at 1, 2 and 4, so extrapolation is covered too.
    for (long double x : {0.0L, 1.0L, 2.5L, 4.0L, 10.0L})
        EXPECT_NEAR(double(qv::QuadraticInterpolate(f(1), f(2), f(4), 1, 2, 4, x)), double(f(x)), 1e-12);
    // Points on a line give a zero leading term, not a failure.
    EXPECT_NEAR(double(qv::QuadraticInterpolate(1, 2, 3, 0, 1, 2, 5)), 6, 1e-12);
}

TEST(QuadraticInterpolate, EmptyValueOnEmptyInputOrSingularSystem)
{
    const long double e = qv::EmptyValue;
    struct Case
    {
        long double y1, y2, y3, x1, x2, x3;
    };
    const Case cases[] = {
        {e, 1, 2, 0, 1, 2}, {1, e, 2, 0, 1, 2}, {1, 2, e, 0, 1, 2}, // an empty sample
        {1, 2, 3, 0, 0, 2}, {1, 2, 3, 0, 2, 2}, {1, 2, 3, 5, 5, 5}, // two equal abscissae: singular
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::QuadraticInterpolate(c.y1, c.y2, c.y3, c.x1, c.x2, c.x3, 1), e)
            << double(c.y1) << " " << double(c.x1) << " " << double(c.x2) << " " << double(c.x3);
}

TEST(SolveLinear2x2, SolvesOrReportsSingular)
{
    double a = -1, b = -1;
    // Each equation's right-hand side follows its two coefficients.
    ASSERT_TRUE(qv::SolveLinear2x2(a, b, 2, 1, 5, 1, -1, 1)); // 2a + b = 5, a - b = 1
    EXPECT_DOUBLE_EQ(a, 2);
    EXPECT_DOUBLE_EQ(b, 1);
    a = b = 7;
    // The second equation is twice the first, so the determinant 1 * 4 - 2 * 2 is 0. Solutions
    // exist, but no single one, and a and b keep their 7.
    EXPECT_FALSE(qv::SolveLinear2x2(a, b, 1, 2, 3, 2, 4, 6));
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 7);
}

TEST(InterpolateAngle, AlongTheShorterArc)
{
    struct Case
    {
        long double y1, y2, x1, x2, x, expected;
    };
    // The step from 10 to 350 is -20, not 340: a quarter of the way gives 10 - 5 = 5, and three
    // quarters give -5, returned as 355.
    const Case cases[] = {
        {350, 10, 0, 1, 0.5, 0}, {10, 350, 0, 1, 0.25, 5}, {10, 350, 0, 1, 0.75, 355},
        {0, 90, 0, 2, 1, 45},    {350, 10, 0, 1, 1, 10},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(double(qv::InterpolateAngle(c.y1, c.y2, c.x1, c.x2, c.x)), double(c.expected), 1e-12)
            << double(c.y1) << " " << double(c.y2) << " at " << double(c.x);
}

TEST(InterpolateByAngularAbscissae, AnglesAndPlainValues)
{
    // Abscissae 350 -> 10 across 0: X = 0 is halfway.
    EXPECT_NEAR(double(qv::InterpolateAngleByAngle(350, 10, 350, 10, 0)), 0, 1e-12);
    // From 350 to 5 is 15 of the 20 degrees between the abscissae, so the result is 100 + 20 *
    // 0.75 = 115.
    EXPECT_NEAR(double(qv::InterpolateAngleByAngle(100, 120, 350, 10, 5)), 115, 1e-12);
    EXPECT_NEAR(double(qv::InterpolateByAngle(2, 4, 350, 10, 0)), 3, 1e-12);
    // 15 lies 25 degrees past 350, beyond the second abscissa, so the line continues: 2 + 2 * 1.25
    // = 4.5.
    EXPECT_NEAR(double(qv::InterpolateByAngle(2, 4, 350, 10, 15)), 4.5, 1e-12);
    // X1 and X2 the same direction: Y1.
    EXPECT_EQ(qv::InterpolateByAngle(2, 4, 30, 390, 40), 2);
}

TEST(QuadraticInterpolateAngle, UnwrapsAcrossZeroAndFallsBackToY2)
{
    // 355 + 5t + t^2 (mod 360) sampled at t = 0, 1, 2.
    auto f = [](long double t) { return std::fmod(355 + 5 * t + t * t, 360.0L); };
    // The samples are 355, 1 and 9, which must be read as 355, 361 and 369 before a parabola is
    // fitted. At t = 3 it reaches 379, which is 19.
    for (long double t : {0.5L, 1.5L, 3.0L})
        EXPECT_NEAR(double(qv::QuadraticInterpolateAngle(f(0), f(1), f(2), 0, 1, 2, t)), double(f(t)), 1e-9);
    // With two equal abscissae there is no parabola, and the middle sample is returned.
    EXPECT_EQ(qv::QuadraticInterpolateAngle(10, 20, 30, 1, 1, 2, 1.5), 20);
}

TEST(QuadraticWeights, TheSameParabolasForManyQuantities)
{
    const double x1 = 0.91, x2 = 0.9100137, x3 = 0.9100274, x = 0.91001;
    // The weights depend on the abscissae and x alone, so one object serves any number of sampled
    // quantities.
    const qv::QuadraticWeights w(x1, x2, x3, x);
    ASSERT_TRUE(w.Usable());
    for (double a : {0.0, 359.5, 123.25}) {
        const double y1 = a, y2 = a + 0.4, y3 = a + 0.9; // through 360 for 359.5
        // Angle gets reduced values, for example 359.5, 359.9 and 0.4, and must agree with the
        // direct function fed 359.5, 359.9 and 360.4.
        EXPECT_NEAR(double(w.Angle(std::fmod(y1, 360), std::fmod(y2, 360), std::fmod(y3, 360))),
                    double(qv::QuadraticInterpolateAngle(y1, y2, y3, x1, x2, x3, x)), 1e-9);
        EXPECT_NEAR(double(w.Plain(y1, y2, y3)), double(qv::QuadraticInterpolate(y1, y2, y3, x1, x2, x3, x)),
                    1e-9);
    }
    EXPECT_EQ(w.Plain(1, qv::EmptyValue, 2), qv::EmptyValue);
    const qv::QuadraticWeights flat(1, 1, 2, 1.5);
    EXPECT_FALSE(flat.Usable());
    // Unusable weights may still be applied: Plain then yields EmptyValue and Angle the middle
    // sample.
    EXPECT_EQ(flat.Plain(1, 2, 3), qv::EmptyValue);
    EXPECT_EQ(flat.Angle(10, 20, 30), 20);
}

TEST(ParabolaVertexX, EqualSpacing)
{
    // y = (x - 3.5)^2 sampled at 2, 3, 4.
    auto f = [](double x) { return (x - 3.5) * (x - 3.5); };
    // The samples are 2.25, 0.25 and 0.25, so the vertex lies midway between 3 and 4. The next
    // check has a maximum instead of a minimum.
    EXPECT_NEAR(qv::ParabolaVertexX(2, f(2), 3, f(3), 4, f(4)), 3.5, 1e-12);
    EXPECT_NEAR(qv::ParabolaVertexX(10, -1, 20, 0, 30, -1), 20, 1e-12);
    // Samples on a straight line have no extremum.
    EXPECT_EQ(qv::ParabolaVertexX(0, 1, 1, 2, 2, 3), qv::EmptyValue);
    EXPECT_EQ(qv::ParabolaVertexX(0, 5, 1, 5, 2, 5), qv::EmptyValue);
}

} // namespace
