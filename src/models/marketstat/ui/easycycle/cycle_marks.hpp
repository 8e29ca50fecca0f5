#pragma once
// The feature marks of a wave shared by the Duvo Duzod windows: a vertical line, from Bottom up to Top,
// at every top (red), bottom (blue), beginning (lime, dash-dot) and half-way point (teal, dash-dot)
// of the wave whose top lies at A and whose period is D, for the ticked features (in that order),
// k = -2000 .. 2000 periods from A, where the feature lies in the view L..R shown from pixel Left to
// pixel Right. The pen is solid at the end.
#include <array>

namespace platform {
class Canvas;
}

namespace qv {

void DrawFeatureMarks(platform::Canvas& Canvas, int Left, int Right, int Top, int Bottom, double L, double R,
                      double A, double D, const std::array<bool, 4>& Ticked);

} // namespace qv
