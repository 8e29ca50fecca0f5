#include "core/base/astro_math.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(SafeArcSin, ClampsOutsideTheUnitRange)
{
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
        double x, y, deg;
    } cases[] = {{1, 0, 0},     {1, 1, 45},   {0, 1, 90},   {-1, 1, 135}, {-1, 0, 180},
                 {-1, -1, 225}, {0, -1, 270}, {1, -1, 315}, {0, 0, 90}};
    for (const auto& c : cases)
        EXPECT_NEAR(qv::PolarAngleDeg(c.x, c.y), c.deg, 1e-12) << c.x << "," << c.y;
}

TEST(SinCosDeg, UseTheProgramsDegreeFactor)
{
    EXPECT_NEAR(qv::SinDeg(30), 0.5, 1e-15);
    EXPECT_NEAR(qv::CosDeg(60), 0.5, 1e-15);
    EXPECT_NEAR(qv::SinDeg(-90), -1, 1e-15);
}

} // namespace
