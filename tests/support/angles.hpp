#pragma once
// Gaps between two angles in degrees, for comparing longitudes, right ascensions and cusps whatever
// their turn of the circle.

namespace testsupport {

// a - b folded into (-180, 180].
double SignedAngleGap(double a, double b);
// |SignedAngleGap(a, b)|: 0..180.
double AngleGap(double a, double b);

} // namespace testsupport
