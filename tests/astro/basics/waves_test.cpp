/*
 * Checks periodic functions of an angle in degrees at chosen points, then sweeps modes 0 to 3
 * across several turns to bound them by 1.
 */
#include "astro/basics/waves.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(TriangleWave, ShapesAndExponents)
{
    // At 225 degrees the triangle is -0.5, yet exponent -1 must give -1, not the reciprocal -2.
    struct Case
    {
        double angle, p, value;
    } cases[] = {{45, 1, 0.5}, {270, 1, -1}, {45, 2, 0.25}, {45, 0, 1},   {225, -1, -1},
                 {90, 1, 1},   {0, 1, 0},    {180, 1, 0},   {-90, 1, -1}, {405, 1, 0.5}};
    for (const auto& c : cases)
        EXPECT_NEAR(qv::TriangleWave(c.angle, c.p), c.value, 1e-12) << c.angle << " p " << c.p;
    EXPECT_NEAR(qv::TriangleWaveCos(0, 1), 1, 1e-12);
    EXPECT_NEAR(qv::TriangleWaveCos(90, 1), 0, 1e-12);
}

TEST(WaveSin, SawtoothAndModes)
{
    EXPECT_DOUBLE_EQ(qv::WaveSin(3, 0), 1);
    EXPECT_NEAR(qv::WaveSin(3, 180), 0, 1e-15);
    // Mode 3 falls linearly from 1, so 359 gives 1 - 359/180, about -0.994, just before the jump
    // back.
    double w = qv::WaveSin(3, 359);
    EXPECT_GT(w, -1);
    EXPECT_LT(w, -0.99);
    // The cosine form leads by 90 degrees, so 270 wraps to 0, where the sawtooth is 1.
    EXPECT_NEAR(qv::WaveCos(3, 270), 1, 1e-15);
    EXPECT_NEAR(qv::WaveSin(0, 30), 0.5, 1e-15);
    EXPECT_NEAR(qv::WaveCos(0, 60), 0.5, 1e-15);
    EXPECT_EQ(qv::WaveSin(1, 190), -1);
    EXPECT_EQ(qv::WaveSin(1, 10), 1);
    EXPECT_EQ(qv::WaveCos(1, 100), -1);
    EXPECT_NEAR(qv::WaveSin(2, 45), 0.5, 1e-12);
    EXPECT_NEAR(qv::WaveCos(2, 0), 1, 1e-12);
    // Modes outside 0..3 give 0.
    EXPECT_EQ(qv::WaveSin(4, 45), 0);
    EXPECT_EQ(qv::WaveCos(-1, 45), 0);
}

TEST(WaveSin, BoundedForAnyAngle)
{
    for (int mode = 0; mode < 4; ++mode)
        for (double a = -1000; a < 1000; a += 7.7) {
            EXPECT_LE(std::fabs(qv::WaveSin(mode, a)), 1.0);
            EXPECT_LE(std::fabs(qv::WaveCos(mode, a)), 1.0);
        }
}

} // namespace
