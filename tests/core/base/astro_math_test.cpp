/*
 * Checks the clamped inverse sine and cosine, the two full-circle angle functions and the degree
 * versions of sine, cosine and tangent against known values. The angle functions differ in
 * argument order and unit: PolarAngleDeg takes x first and gives degrees, ArcTan2Full takes y
 * first and gives radians. The tests are independent of each other and share no state.
 */
#include "core/base/astro_math.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(SafeArcSin, ClampsOutsideTheUnitRange)
{
    // std::asin gives NaN just outside [-1, 1], where rounding can push a computed sine; here
    // 1.0000001 gives the same result as 1.
    EXPECT_DOUBLE_EQ(qv::SafeArcSin(1), M_PI / 2);
    EXPECT_DOUBLE_EQ(qv::SafeArcSin(1.0000001), M_PI / 2);
    EXPECT_DOUBLE_EQ(qv::SafeArcSin(-3), -M_PI / 2);
    EXPECT_NEAR(qv::SafeArcSin(0.5), M_PI / 6, 1e-15);
    EXPECT_NEAR(qv::SafeArcSin(-0.3), std::asin(-0.3), 1e-15);
}

TEST(SafeArcCos, CoversTheHalfCircle)
{
    EXPECT_DOUBLE_EQ(qv::SafeArcCos(0), M_PI / 2);
    for (double x = -0.99; x < 1; x += 0.11)
        EXPECT_NEAR(qv::SafeArcCos(x), std::acos(x), 1e-14) << x;
    EXPECT_NEAR(qv::SafeArcCos(1), 0, 1e-15);
    EXPECT_NEAR(qv::SafeArcCos(-1), M_PI, 1e-15);
    // Outside [-1, 1] it clamps instead of taking the root of a negative number.
    EXPECT_NEAR(qv::SafeArcCos(1.0000001), 0, 1e-15);
    EXPECT_NEAR(qv::SafeArcCos(-1.0000001), M_PI, 1e-15);
}

TEST(PolarAngleDeg, Quadrants)
{
    struct Case
    {
        // Angles run from 0 up to 360, not from -180 to 180: (0, -1) gives 270. The origin has no
        // direction and is fixed at 90.
        double x, y, deg;
    } cases[] = {{1, 0, 0},     {1, 1, 45},   {0, 1, 90},   {-1, 1, 135}, {-1, 0, 180},
                 {-1, -1, 225}, {0, -1, 270}, {1, -1, 315}, {0, 0, 90}};
    for (const auto& c : cases)
        EXPECT_NEAR(qv::PolarAngleDeg(c.x, c.y), c.deg, 1e-12) << c.x << "," << c.y;
}

TEST(ArcTan2Full, QuadrantsAndAxes)
{
    struct Case
    {
        double y, x, expected;
    };
    // Results lie in [0, 2 Pi), so (y, x) = (-1, 1) gives 7 Pi / 4 where std::atan2 gives -Pi / 4.
    // The origin gives Pi / 2, where std::atan2 gives 0.
    const Case cases[] = {
        {0, 0, qv::Pi / 2},      {0, 1, 0},       {1, 1, qv::Pi / 4},       {1, 0, qv::Pi / 2},
        {1, -1, 3 * qv::Pi / 4}, {0, -1, qv::Pi}, {-1, -1, 5 * qv::Pi / 4}, {-1, 0, 3 * qv::Pi / 2},
        {-1, 1, 7 * qv::Pi / 4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(qv::ArcTan2Full(c.y, c.x), c.expected, 1e-15) << c.y << "," << c.x;
}

// SinDegrees and CosDegrees are the same routines as SinDeg and CosDeg, ArcSinSafe as SafeArcSin.
TEST(DegreeTrigonometry, SineCosineAndSafeArcsine)
{
    for (double x : {30.0, 60.0, -90.0, 123.4}) {
        EXPECT_EQ(qv::SinDegrees(x), qv::SinDeg(x));
        EXPECT_EQ(qv::CosDegrees(x), qv::CosDeg(x));
    }
    EXPECT_NEAR(qv::SinDeg(30), 0.5, 1e-15);
    EXPECT_NEAR(qv::CosDeg(60), 0.5, 1e-15);
    EXPECT_NEAR(qv::SinDeg(-90), -1, 1e-15);
    EXPECT_NEAR(qv::TanDeg(45), 1, 1e-15);
    EXPECT_EQ(qv::ArcSinSafe(1), qv::Pi / 2);
    EXPECT_EQ(qv::ArcSinSafe(-1), -qv::Pi / 2);
    EXPECT_NEAR(qv::ArcSinSafe(0.5), qv::Pi / 6, 1e-15);
    EXPECT_EQ(qv::ArcSinSafe(0), 0);
}

} // namespace
