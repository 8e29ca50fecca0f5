#pragma once
// Trigonometry in degrees for the fast ephemeris's charts: inline polynomial kernels after an exact
// reduction by quarter turns, within a few units in the last place of the library's functions (about
// 1e-16 relative, far inside the fast charts' stated accuracy). The full charts keep the library's
// functions; these serve the fast path only, where the house searches spend most of their time in
// sine, cosine and arc tangent.
#include "core/base/astro_math.hpp"

#include <array>
#include <cmath>
#include <cstdint>

namespace qv {

struct FastSinCos
{
    double Sin = 0, Cos = 1;
};

namespace fasttrig {

// Rounds to the nearest whole number (ties to even) for |x| < 2^51, without a library call.
inline double RoundNearest(double x)
{
    constexpr double shifter = 6755399441055744.0; // 1.5 * 2^52
    return (x + shifter) - shifter;
}

// sin and cos of t radians, |t| <= pi / 4 (a little beyond is harmless): the Taylor series to the
// 17th and 16th powers, whose first neglected terms stay below 1e-19 there.
[[gnu::always_inline]] inline FastSinCos KernelSinCos(double t)
{
    const double z = t * t;
    constexpr double s3 = -1.0 / 6, s5 = 1.0 / 120, s7 = -1.0 / 5040, s9 = 1.0 / 362880,
                     s11 = -1.0 / 39916800, s13 = 1.0 / 6227020800.0, s15 = -1.0 / 1307674368000.0,
                     s17 = 1.0 / 355687428096000.0;
    constexpr double c2 = -0.5, c4 = 1.0 / 24, c6 = -1.0 / 720, c8 = 1.0 / 40320, c10 = -1.0 / 3628800,
                     c12 = 1.0 / 479001600, c14 = -1.0 / 87178291200.0, c16 = 1.0 / 20922789888000.0;
    // Estrin's scheme: short chains of dependent operations.
    const double z2 = z * z, z4 = z2 * z2;
    const double ps = (s3 + z * s5) + z2 * (s7 + z * s9) + z4 * ((s11 + z * s13) + z2 * (s15 + z * s17));
    const double pc = (c4 + z * c6) + z2 * (c8 + z * c10) + z4 * ((c12 + z * c14) + z2 * c16);
    return {t + t * z * ps, 1.0 + z * (c2 + z * pc)};
}

// atan(j / 8) for j = 0..8, the nodes of the arc tangent's reduction.
inline const std::array<double, 9> AtanNodes = [] {
    std::array<double, 9> a{};
    for (int j = 0; j <= 8; ++j)
        a[static_cast<std::size_t>(j)] = std::atan(j / 8.0);
    return a;
}();

// atan(n / d) in radians for 0 <= n <= d, d > 0: atan(c) + atan(u), u = (n - c d) / (d + c n) with c
// the nearest multiple of 1/8 to n / d, the second term by its series to the 13th power (|u| <= 1/16 there,
// so that the first neglected term stays below 1e-18).
[[gnu::always_inline]] inline double KernelAtan01(double n, double d)
{
    const int j = static_cast<int>(n / d * 8 + 0.5);
    const double c = j * 0.125;
    const double u = (n - c * d) / (d + c * n);
    const double z = u * u;
    const double p =
        -1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z * (1.0 / 13)))));
    return AtanNodes[static_cast<std::size_t>(j)] + (u + u * z * p);
}

// The polar angle base + sign * a of an angle a in [0, 45] from the nearer axis, by octant: bit 0 the
// angle is taken from the y axis (|y| > |x|), bit 1 x < 0, bit 2 y < 0.
inline constexpr double OctantBase[8] = {0, 90, 180, 90, 360, 270, 180, 270};
inline constexpr double OctantSign[8] = {1, -1, -1, 1, -1, 1, 1, -1};

// cos and sin of quarter turns 0..3.
inline constexpr double QuarterCos[4] = {1, 0, -1, 0};
inline constexpr double QuarterSin[4] = {0, 1, 0, -1};

} // namespace fasttrig

// Sine and cosine of x degrees. Beyond 1e12 degrees in size (and for values that are not numbers)
// the library's functions.
[[gnu::always_inline]] inline FastSinCos SinCosDeg(double x)
{
    if (!(std::fabs(x) < 1e12)) return {std::sin(x * kRadiansPerDegree), std::cos(x * kRadiansPerDegree)};
    // x = 90 q + r exactly (q whole, |r| <= 45): q * 90 is exact and so is the difference.
    const double q = fasttrig::RoundNearest(x * (1.0 / 90));
    const double r = x - q * 90;
    const FastSinCos k = fasttrig::KernelSinCos(r * kRadiansPerDegree);
    // The quarter turns by their cosine and sine, 0 or 1 in size: exact, and without a branch.
    const auto n = static_cast<std::size_t>(static_cast<std::int64_t>(q) & 3);
    const double c = fasttrig::QuarterCos[n], s = fasttrig::QuarterSin[n];
    return {k.Sin * c + k.Cos * s, k.Cos * c - k.Sin * s};
}

[[gnu::always_inline]] inline double FastSinDeg(double x)
{
    return SinCosDeg(x).Sin;
}
[[gnu::always_inline]] inline double FastCosDeg(double x)
{
    return SinCosDeg(x).Cos;
}

// The polar angle of the point (x, y) in degrees, [0, 360): PolarAngleDeg's value, (0, 0) giving 90.
// Values that are not numbers give a value that is not one.
[[gnu::always_inline]] inline double FastPolarAngleDeg(double x, double y)
{
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (!(ax <= 1e300 && ay <= 1e300)) return PolarAngleDeg(x, y);
    if (ax == 0 && ay == 0) return 90;
    // The angle from the nearer axis, then its octant.
    const bool steep = ay > ax;
    const double a = fasttrig::KernelAtan01(steep ? ax : ay, steep ? ay : ax) * kDegreesPerRadian;
    const auto octant = static_cast<std::size_t>(steep) | (static_cast<std::size_t>(x < 0) << 1) |
                        (static_cast<std::size_t>(y < 0) << 2);
    const double angle = fasttrig::OctantBase[octant] + fasttrig::OctantSign[octant] * a;
    return angle < 360 ? angle : 0.0;
}

// Arc sine in degrees, [-90, 90], the arguments clamped to [-1, 1] (SafeArcSin's value).
[[gnu::always_inline]] inline double FastArcSinDeg(double s)
{
    if (s >= 1) return 90;
    if (s <= -1) return -90;
    const double a = FastPolarAngleDeg(std::sqrt(1 - s * s), s);
    return a > 180 ? a - 360 : a;
}

// Arc cosine in degrees, [0, 180], the arguments clamped to [-1, 1] (SafeArcCos's value).
[[gnu::always_inline]] inline double FastArcCosDeg(double c)
{
    if (c >= 1) return 0;
    if (c <= -1) return 180;
    return FastPolarAngleDeg(c, std::sqrt(1 - c * c));
}

} // namespace qv
