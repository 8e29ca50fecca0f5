/*
 * Checks the angle helpers against tables of inputs and expected results, from multiples of a
 * coordinate to pairs, aspects, half steps and sides. The coordinate code decides whether a result
 * is reduced to one turn or left alone. The calls share no state, so the tests can run in any
 * order.
 */
#include "core/base/empty_value.hpp"
#include "eventcalc/geometry/angle_helpers.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qv;

TEST(HarmonicValue, ByCoordinateCode)
{
    struct Case
    {
        int n;
        int code;
        double x, value;
    } cases[] = {
        {3, 0, 130, 30},
        {3, 10, 250, 30}, // angles reduced to one turn
        {3, 4, 10, 30},
        {3, 4, 100, 300},  // latitudes and declinations not reduced
        {5, 3, 12, 12},    // a separation is left alone
        {2, 128, 200, 40}, // the top bit of the code does not count
        {2, 132, 100, 200},
        {2, 9, 0.75, 1.5},
        {4, 11, 0.5, 2},
        {4, 12, 100, 400},
        {3, 14, 10, EmptyValue},
        {3, 0, EmptyValue, EmptyValue},
        {3, 4, EmptyValue, EmptyValue},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(HarmonicValue(c.n, static_cast<std::uint8_t>(c.code), c.x), c.value)
            << c.n << " " << c.code << " " << c.x;
}

TEST(PairHelpers, CodesDifferencesAndMidpoints)
{
    // Both orders give (2 + 1) * 10000 + (7 + 1) = 30008, so a pair has one code however it is
    // given.
    EXPECT_EQ(PairCode(7, 2), 30008);
    EXPECT_EQ(PairCode(2, 7), 30008);
    EXPECT_EQ(PairCode(0, 0), 10001);
    struct Case
    {
        // Mode 1 gives the midpoint and -1 gives a - b; 0 and 2 give no value. 10 - 350 = -340
        // becomes 20 under code 0 but stays -340 under code 5.
        int code, mode;
        double a, b, value;
    } cases[] = {
        {0, 1, 350, 10, 0},   // the midpoint across 0
        {4, 1, 350, 10, 180}, // plain numbers: their mean
        {0, -1, 10, 350, 20}, {5, -1, 10, 350, -340},     {1, 1, 100, 200, 150},
        {6, -1, -5, 3, -8},   {0, 0, 10, 20, EmptyValue}, {0, 2, 10, 20, EmptyValue},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PairDiffOrMidpoint(static_cast<std::uint8_t>(c.code), c.mode, c.a, c.b), c.value)
            << c.code << " " << c.mode << " " << c.a << " " << c.b;
}

TEST(AngleTests, AspectSideAndHalfSteps)
{
    EXPECT_EQ(AspectOrSupplement(0, 100, 120), 120);
    EXPECT_EQ(AspectOrSupplement(0, 130, 120), 60);
    EXPECT_EQ(AspectOrSupplement(350, 100, 120), 120);

    struct Step
    {
        long double x1, x2, x;
        // The share of the step covered, raised to the next half whatever its sign: 6 of 10 gives
        // 1, -3 of 10 gives 0.5. A step of no length gives 0.
        double fraction;
    } steps[] = {{0, 10, 6, 1}, {0, 10, 5, 0.5}, {0, 10, -3, 0.5},
                 {0, 10, 0, 0}, {4, 4, 9, 0},    {10, 0, 2, 1}};
    for (const Step& s : steps)
        EXPECT_EQ(HalfStepFraction(s.x1, s.x2, s.x), s.fraction) << double(s.x);

    // The separation went from +90 to -70: it changed side.
    EXPECT_FALSE(SeparationKeepsSide(3, 10, 100, 10, 300));
    EXPECT_TRUE(SeparationKeepsSide(3, 10, 100, 20, 110));
    EXPECT_TRUE(SeparationKeepsSide(3, 10, 10, 10, 300)); // from exact counts as kept
    // The same inputs fail for kind 3.
    for (int kind : {1, 5})
        EXPECT_TRUE(SeparationKeepsSide(kind, 10, 100, 10, 300)) << kind;
}

TEST(AngleTests, ReducedTrigonometryAndCube)
{
    for (double x : {0.3, -2.0, 7.5, 1000.25}) {
        EXPECT_NEAR(SinReduced(x), std::sin(x), 1e-12) << x;
        EXPECT_NEAR(CosReduced(x), std::cos(x), 1e-12) << x;
    }
    // -3.375 is exact in binary, so plain equality holds.
    EXPECT_EQ(Cube(-1.5L), -3.375L);
}

} // namespace
