#pragma once
// Axes of ecliptic longitude labelled with the glyphs of the twelve signs (or of the houses), with
// finer ticks as the visible range narrows: horizontal along the top or bottom edge, or vertical at
// the right edge. A range of longitudes may span several turns. Very small ranges fall back to the
// value and price scales.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <string_view>

namespace qv {

class TOrvuIntegerList;

// The smallest k of 1, 2, 3, 6, 12 with Pixels >= (Max - Min) / (k Width), else 24.
int SignLabelStep(int Pixels, double Min, double Max, double Width);

// Mode 0 labels the sign boundaries with the sign glyphs, Mode 1 with the house glyphs (in the signs'
// fonts and colours), other modes with nothing; Side 0 along the top edge, 1 along the bottom edge.
// List (may be null) is cleared and receives the x of each labelled boundary. Caption is not drawn.
void DrawZodiacScale(platform::Canvas& Canvas, const TRect& Rect, std::string_view Caption, double VMin,
                     double VMax, TOrvuIntegerList* List, int Mode, int Side);
// At the right edge, VMin at the bottom; degree numbers beside the finer marks. List (may be null)
// is cleared and receives the y of each labelled boundary.
void DrawZodiacScaleVertical(platform::Canvas& Canvas, const TRect& Rect, double VMin, double VMax,
                             TOrvuIntegerList* List);

} // namespace qv
