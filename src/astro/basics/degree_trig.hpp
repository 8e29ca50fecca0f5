#pragma once
// Sine and cosine of degrees, safe inverse sine and cosine, and the polar angle of a point in degrees.

namespace qv {

inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double kDegreesPerRadian = 57.29577951308232;

// Arcsine in radians; pi/2 for x >= 1 and -pi/2 for x <= -1.
double SafeArcSin(double x);
// Arccosine in radians, [0, pi]; pi/2 for x = 0. Arguments outside [-1, 1] are clamped.
double SafeArcCos(double x);

double SinDeg(double angle);
double CosDeg(double angle);

// Polar angle of the point (x, y) in degrees, [0, 360): x along the zero direction, y at 90 degrees.
double PolarAngleDeg(double x, double y);

} // namespace qv
