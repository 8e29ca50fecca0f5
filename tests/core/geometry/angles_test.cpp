/*
 * Pins down the angle and range helpers at their edges: negative whole numbers, exact multiples of
 * the modulus, the half turn, touching ranges and input that is not finite. Most tests walk a
 * table of inputs and expected results. One test instead rebuilds the modulus reduction step by
 * step and demands the same bits from AngleMod over thousands of values.
 */
#include "core/geometry/angles.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(FloorIntFracPositive, NegativeWholeNumbersGiveOneBelowAndFractionOne)
{
    struct Case
    {
        double x;
        std::int64_t floor;
        double frac;
    };
    // The whole part of a negative x is its truncation minus 1, so -0.25 splits into -1 and 0.75,
    // and -3 into -4 and 1, not -3 and 0. Both parts must follow this rule together, or they no
    // longer add up to x.
    const Case cases[] = {{2.75, 2, 0.75}, {0, 0, 0}, {-0.25, -1, 0.75}, {-3, -4, 1}, {-360, -361, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(qv::FloorInt(c.x), c.floor) << c.x;
        EXPECT_DOUBLE_EQ(qv::FracPositive(c.x), c.frac) << c.x;
        EXPECT_DOUBLE_EQ(qv::FloorInt(c.x) + qv::FracPositive(c.x), c.x) << c.x;
    }
    // Out of the integer range: saturates instead of overflowing.
    EXPECT_EQ(qv::FloorInt(1e300), INT64_MAX);
    EXPECT_EQ(qv::FloorInt(-1e300), INT64_MIN);
    EXPECT_EQ(qv::FloorInt(NAN), 0);
}

TEST(AngleMod, ReducesIntoZeroToModulusExceptNegativeWholeMultiples)
{
    struct Case
    {
        std::uint16_t m;
        double x;
        double expected;
    };
    // A negative whole multiple gives the modulus itself, not 0: -360 splits into -361 and 1, the
    // remainder of -361 is -1, and 1 - 1 + 360 = 360. Other negative values land inside the range:
    // -1 splits into -2 and 1, giving 1 - 2 + 360 = 359.
    const Case cases[] = {
        {360, 370, 10},
        {360, -30.5, 329.5},
        {360, -1, 359},
        {360, -360, 360},
        {360, -720, 360},
        {360, 0, 0},
        {360, 360, 0},
        {360, 359.75, 359.75},
        {360, -359.5, 0.5},
        {360, 725.25, 5.25},
        {24, 25.5, 1.5},
        {24, -1.5, 22.5},
        {30, 61, 1},
        {12, -24, 12},
        // Tiny negative angles round to a full turn; they are 0, inside [0, M).
        {360, -1e-20, 0},
        {360, -1e-14, 0},
        {24, -1e-300, 0},
        {360, -361 - 1e-20, 359},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(qv::AngleMod(c.m, c.x), c.expected, 1e-12) << c.m << " " << c.x;
    // The strict bound catches a sum that rounds up to 360, which must come back as 0.
    for (double x : {-1e-20, -1e-15, -5e-14, -1e-13, -359.99999999999994, -0.0})
        EXPECT_LT(qv::AngleMod(360, x), 360) << x;
}

TEST(AngleMod, ShortcutsGiveThePlainFormBitForBit)
{
    // The reduction through fmod of the integer part for every X, as the shortcuts must give it.
    auto plain = [](std::uint16_t M, double X) {
        double whole = std::trunc(X), fraction = X - whole;
        if (X < 0) {
            // Moves one unit from the whole part to the fraction, so that the fraction is positive
            // for negative X.
            whole -= 1.0;
            fraction += 1.0;
        }
        const double m = M;
        const double r = std::fmod(whole, m);
        if (X >= 0) return r + fraction;
        // The whole part is already a multiple of m, so m must not be added: -359.5 splits into
        // -360 and 0.5, and the result is 0.5, not 360.5.
        if (r == 0) return fraction + r;
        const double result = fraction + r + m;
        // X equals whole + 1 when X is a whole number, and then m is the wanted result. Otherwise
        // reaching m is only rounding: for -1e-20 the fraction rounds to 1, the sum becomes 360,
        // and 0 is returned.
        if (result >= m && X != whole + 1) return 0.0;
        return result;
    };
    std::vector<double> xs = {
        0.0,  -0.0,  1e-300, -1e-300, 359.99999999999994, 360, -360, 720, -720, 1e15, -1e15, 1e20, -1e20, 0.5,
        -0.5, 179.5, -179.5, 1e10};
    std::uint64_t state = 12345;
    for (int k = 0; k < 20000; ++k) {
        // Unsigned arithmetic wraps modulo 2^64, and the fixed start value makes each run test the
        // same numbers.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const double u = static_cast<double>(state >> 11) / 9007199254740992.0; // [0, 1)
        // Four spans in turn: within 1000, 360, two million and 0.0005 of zero, so small, large
        // and nearly vanishing angles of both signs occur.
        xs.push_back((u - 0.5) * (k % 4 == 0 ? 2000 : k % 4 == 1 ? 720 : k % 4 == 2 ? 4e6 : 1e-3));
    }
    for (std::uint16_t m : {360, 24, 30, 12, 1}) {
        for (double x : xs) {
            const double a = qv::AngleMod(m, x), b = plain(m, x);
            // The sign bit is compared separately because -0.0 == 0.0 is true.
            EXPECT_TRUE(a == b && std::signbit(a) == std::signbit(b))
                << m << " " << x << " " << a << " " << b;
        }
    }
}

TEST(AngleMod, NoTrapOnUnusableInput)
{
    EXPECT_TRUE(std::isnan(qv::AngleMod(360, INFINITY)));
    EXPECT_TRUE(std::isnan(qv::AngleMod(360, NAN)));
    EXPECT_TRUE(std::isnan(qv::AngleMod(0, 10)));
    // Doubles near 1e20 are 16384 apart, so adding 10 changes nothing and the expected remainder
    // is that of 1e20.
    EXPECT_NEAR(qv::AngleMod(360, 1e20 + 10), std::fmod(1e20, 360.0), 1e-6);
}

TEST(AngleModPeriod, ReducesIntoPeriod)
{
    EXPECT_NEAR(qv::AngleModPeriod(30, 24), 6, 1e-12);
    EXPECT_NEAR(qv::AngleModPeriod(-1, 7), 6, 1e-12);
    EXPECT_NEAR(qv::AngleModPeriod(14, 7), 0, 1e-12);
}

TEST(AngleDistance, UnsignedDistanceFromZero)
{
    struct Case
    {
        double x, expected;
    };
    const Case cases[] = {{10, 10}, {350, 10}, {180, 180}, {-180, 180}, {190, 170}, {-10, 10}, {720, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(qv::AngleDistance(c.x), c.expected, 1e-12) << c.x;
}

TEST(SignedAngleDifference, FoldsBMinusAIntoHalfOpenHalfTurn)
{
    struct Case
    {
        double a, b, expected;
    };
    // The result lies above -180 and up to 180 inclusive. From 0 to 181 is 181 - 360 = -179, while
    // from 180 to 0 the difference -180 becomes 180.
    const Case cases[] = {
        {350, 10, 20},
        {10, 350, -20},
        {0, 180, 180},
        {180, 0, 180},
        {90, 270, 180},
        {270, 90, 180},
        {10, 10, 0},
        {0, 179, 179},
        {0, 181, -179},
        {-720, 30, 30},
        {45, 45 + 360 * 3 + 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(qv::SignedAngleDifference(c.a, c.b), c.expected, 1e-12) << c.a << " -> " << c.b;
        // The arguments are swapped here: b is ahead of a when the difference from a to b is not
        // negative. Equal angles count as ahead, and of two opposite angles each is ahead of the
        // other.
        EXPECT_EQ(qv::AngleIsAhead(c.b, c.a), c.expected >= 0) << c.a << " -> " << c.b;
    }
}

TEST(AngleInArc, ShorterArcWithEndsIncluded)
{
    struct Case
    {
        double end1, x, end2;
        bool inside;
    };
    // Swapping the ends changes nothing: between 350 and 20 the shorter arc runs 30 degrees
    // through 0, so 5 is inside and 180 is not. Equal ends leave an arc of a single point.
    const Case cases[] = {
        {350, 5, 20, true},   {20, 5, 350, true},    {350, 350, 20, true}, {350, 20, 20, true},
        {350, 25, 20, false}, {350, 180, 20, false}, {0, 180, 180, true},  {0, 90, 180, true},
        {10, 10, 10, true},   {10, 11, 10, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::AngleInArc(c.end1, c.x, c.end2), c.inside) << c.end1 << " " << c.x << " " << c.end2;
}

TEST(ZodiacSignOf, ThirtyDegreesASignAnd360IsAries)
{
    struct Case
    {
        double lon;
        int sign;
    };
    // Signs count from 1: 185 / 30 is a little over 6, which gives sign 7. A longitude of 360
    // would come out as 13 and has to wrap to 1.
    const Case cases[] = {{0, 1}, {29.999, 1}, {30, 2}, {185, 7}, {359.99, 12}, {360, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(qv::ZodiacSignOf(c.lon), c.sign) << c.lon;
}

TEST(CyclicStep, WrapsBothWaysAndIgnoresOtherDirections)
{
    struct Case
    {
        int i, n;
        std::uint8_t dir;
        int expected;
    };
    // Indices run from 1 to n. Direction 255 steps back and 1 steps forward; 0 and 2 leave the
    // index as it is.
    const Case cases[] = {{1, 12, 255, 12}, {5, 12, 255, 4}, {12, 12, 1, 1},
                          {5, 12, 1, 6},    {5, 12, 0, 5},   {5, 12, 2, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(qv::CyclicStep(c.i, c.n, c.dir), c.expected) << c.i << " " << int(c.dir);
}

TEST(ValueBetweenAndRangesOverlap, ClosedRangesInEitherOrder)
{
    EXPECT_TRUE(qv::ValueBetween(1, 2, 3));
    EXPECT_TRUE(qv::ValueBetween(3, 2, 1));
    EXPECT_TRUE(qv::ValueBetween(1, 1, 3));
    EXPECT_FALSE(qv::ValueBetween(1, 4, 3));

    struct Case
    {
        double a1, a2, b1, b2;
        bool overlap;
    };
    // Ranges that merely touch, as 0 to 10 and 10 to 20 do, overlap, and either range may be given
    // with its larger end first.
    const Case cases[] = {
        {0, 10, 5, 15, true}, {10, 0, 15, 5, true},   {0, 10, 10, 20, true},  {0, 10, 2, 3, true},
        {2, 3, 0, 10, true},  {0, 10, 11, 20, false}, {20, 11, 10, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::RangesOverlap(c.a1, c.a2, c.b1, c.b2), c.overlap)
            << c.a1 << " " << c.a2 << " " << c.b1 << " " << c.b2;
}

} // namespace
