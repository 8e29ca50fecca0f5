#pragma once
// The program's one base of angle arithmetic: pi, the degree-radian factors, sine, cosine and tangent
// of degrees, the safe inverse sine and cosine, and the full-circle arctangent and polar angle. Every
// folder takes them from here. (The analytic series keep their own published factors where their
// formulas carry them, such as 0.0174532925199433 of the geocentric reduction.)
#include <cmath>

namespace qv {

inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double HalfPi = 1.5707963267948966;
inline constexpr double TwoPi = 2 * Pi;
inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double kDegreesPerRadian = 57.29577951308232;
// The same in long double, for the routines that compute in it.
inline constexpr long double PiLong = 3.141592653589793238462643383279502884L;
inline constexpr long double RadiansPerDegreeLong = PiLong / 180;

inline double SinDeg(double angle)
{
    return std::sin(angle * kRadiansPerDegree);
}
inline double CosDeg(double angle)
{
    return std::cos(angle * kRadiansPerDegree);
}
inline double TanDeg(double angle)
{
    return std::tan(angle * kRadiansPerDegree);
}
// The names of the core's angle routines for the same two functions.
inline double SinDegrees(double X)
{
    return SinDeg(X);
}
inline double CosDegrees(double X)
{
    return CosDeg(X);
}

// Polar angle of the point (X, Y) in radians, in [0, 2 pi); (0, 0) gives pi / 2.
inline double ArcTan2Full(double Y, double X)
{
    const double a = X == 0 ? Pi / 2 : std::fabs(std::atan(Y / X));
    if (X > 0 && Y >= 0) return a;
    if (X <= 0 && Y >= 0) return Pi - a;
    if (X < 0 && Y < 0) return Pi + a;
    if (X == 0 && Y < 0) return 3 * Pi / 2;
    return 2 * Pi - a;
}

// Arcsine in radians; pi/2 for x >= 1 and -pi/2 for x <= -1.
inline double SafeArcSin(double x)
{
    if (x >= 1) return HalfPi;
    if (x <= -1) return -HalfPi;
    return std::atan(x / std::sqrt(1 - x * x));
}
// The core's name of the same arcsine (exactly 1 gives pi / 2, exactly -1 gives -pi / 2).
inline double ArcSinSafe(double X)
{
    return SafeArcSin(X);
}

// Arccosine in radians, [0, pi]; pi/2 for x = 0. Arguments outside [-1, 1] are clamped.
inline double SafeArcCos(double x)
{
    if (x == 0) return HalfPi;
    // Outside [-1, 1] the square root would be of a negative number: clamp like SafeArcSin.
    if (x >= 1) return 0.0;
    if (x <= -1) return Pi;
    return ArcTan2Full(std::sqrt(1 - x * x), x);
}

// Polar angle of the point (x, y) in degrees, [0, 360): x along the zero direction, y at 90 degrees.
inline double PolarAngleDeg(double x, double y)
{
    return ArcTan2Full(y, x) * kDegreesPerRadian;
}

} // namespace qv
