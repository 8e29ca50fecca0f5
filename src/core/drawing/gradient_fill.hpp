#pragma once
// Bars whose length shows a value and whose colour runs from one colour to another in blocks.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

namespace qv {

// A horizontal bar in Rect: Low is the value of an empty bar, High that of a full one. The ramp has
// Steps steps (at most the width); the bar of X is cut into N + 1 blocks of the ramp's first
// colours. Direction 0 grows from the left edge, 1 from the right edge with Low and High exchanged;
// other directions, and Low = High, draw nothing.
void FillRectGradient(platform::Canvas& Canvas, const TRect& Rect, platform::TColor Color1,
                      platform::TColor Color2, int Steps, double Low, double High, double X, int Direction);

// The vertical twin: at most half the height in steps; Direction 0 grows upward from the bottom
// edge, 1 downward from the top edge.
void FillRectGradientVertical(platform::Canvas& Canvas, const TRect& Rect, platform::TColor Color1,
                              platform::TColor Color2, int Steps, double Low, double High, double X,
                              int Direction);

} // namespace qv
