#pragma once
// Trigonometry in degrees for the fast ephemeris's charts: inline polynomial kernels after an exact
// reduction to a table's steps, within a few units in the last place of the library's functions (about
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

// The step of the sine table, degrees (exact in binary).
inline constexpr double SineStep = 2.8125; // 360 / 128

// sin and cos of n steps, n = 0..127: the library's values of angles up to 45 degrees, the others by
// the exact symmetries of the quarter turns.
struct SineTable
{
    std::array<FastSinCos, 128> At;
    SineTable()
    {
        for (int n = 0; n < 128; ++n) {
            const int m = n % 32, quarter = n / 32;
            FastSinCos v;
            if (m <= 16) {
                const double a = m * SineStep * kRadiansPerDegree;
                v = {std::sin(a), std::cos(a)};
            } else {
                const double a = (32 - m) * SineStep * kRadiansPerDegree;
                v = {std::cos(a), std::sin(a)};
            }
            for (int k = 0; k < quarter; ++k)
                v = {v.Cos, -v.Sin};
            At[static_cast<std::size_t>(n)] = v;
        }
    }
};
inline const SineTable Sines;

// sin t - t and cos t - 1 for |t| <= half a step in radians (0.0246): the Taylor series to the 7th
// and 6th powers, whose first neglected terms stay below 1e-19 relative there.
[[gnu::always_inline]] inline FastSinCos KernelSinCosRest(double t)
{
    const double z = t * t;
    constexpr double s3 = -1.0 / 6, s5 = 1.0 / 120, s7 = -1.0 / 5040;
    constexpr double c2 = -0.5, c4 = 1.0 / 24, c6 = -1.0 / 720;
    return {t * z * (s3 + z * (s5 + z * s7)), z * (c2 + z * (c4 + z * c6))};
}

// atan(j / 32) for j = 0..32, the nodes of the arc tangent's reduction.
inline const std::array<double, 33> AtanNodes = [] {
    std::array<double, 33> a{};
    for (int j = 0; j <= 32; ++j)
        a[static_cast<std::size_t>(j)] = std::atan(j / 32.0);
    return a;
}();

// atan(n / d) in radians for 0 <= n <= d, d > 0: atan(c) + atan(u), u = (n - c d) / (d + c n) with c
// the nearest multiple of 1/32 to n / d, the second term by its series to the 9th power (|u| <= 1/64
// there, so that the first neglected term stays below 1e-19 relative).
[[gnu::always_inline]] inline double KernelAtan01(double n, double d)
{
    const int j = static_cast<int>(n / d * 32 + 0.5);
    const double c = j * (1.0 / 32);
    const double u = (n - c * d) / (d + c * n);
    const double z = u * u;
    const double p = -1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9)));
    return AtanNodes[static_cast<std::size_t>(j)] + (u + u * z * p);
}

// The polar angle base + sign * a of an angle a in [0, 45] from the nearer axis, by octant: bit 0 the
// angle is taken from the y axis (|y| > |x|), bit 1 x < 0, bit 2 y < 0.
inline constexpr double OctantBase[8] = {0, 90, 180, 90, 360, 270, 180, 270};
inline constexpr double OctantSign[8] = {1, -1, -1, 1, -1, 1, 1, -1};

} // namespace fasttrig

// Sine and cosine of x degrees. Beyond 1e12 degrees in size (and for values that are not numbers)
// the library's functions.
[[gnu::always_inline]] inline FastSinCos SinCosDeg(double x)
{
    if (!(std::fabs(x) < 1e12)) return {std::sin(x * kRadiansPerDegree), std::cos(x * kRadiansPerDegree)};
    // x = q steps + r exactly (q whole, |r| <= half a step): q times the step is exact and so is
    // the difference. Then sin(a + r) and cos(a + r) from the table's a with r's small rests.
    const double q = fasttrig::RoundNearest(x * (1.0 / fasttrig::SineStep));
    const double r = x - q * fasttrig::SineStep;
    const double t = r * kRadiansPerDegree;
    const FastSinCos k = fasttrig::KernelSinCosRest(t);
    const FastSinCos& a = fasttrig::Sines.At[static_cast<std::size_t>(static_cast<std::int64_t>(q) & 127)];
    // sin a cos t + cos a sin t with cos t = 1 + k.Cos and sin t = t + k.Sin, the small terms first.
    return {a.Sin + (a.Sin * k.Cos + a.Cos * (t + k.Sin)), a.Cos + (a.Cos * k.Cos - a.Sin * (t + k.Sin))};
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
