#pragma once
// The numeric axes of the charts: a vertical price or value scale at the left or right edge of a
// chart rectangle, and a horizontal value scale with upright labels along its top or bottom edge.
// Both choose the tick step from the value range by a search over powers of 10, 5 and 2 and write
// their labels in the general number format followed by Suffix, cut to 20 characters.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <string_view>
#include <vector>

namespace qv {

// Side 0 puts the axis at the left edge, 1 at the right edge; VMin is at Rect.Bottom, VMax at
// Rect.Top. An empty Suffix lets VMax choose a magnitude letter (" K", " M", " B"). The labels read
// across (the font's turn is cleared) and a label that would run into the one below it is left out,
// its tick kept. The canvas font is left at the label size.
void DrawPriceScale(platform::Canvas& Canvas, const TRect& Rect, int Side, double VMin, double VMax,
                    std::string_view Suffix);

// Side 0 puts the axis along the top edge, 1 along the bottom edge; VMin is at Rect.Left, VMax at
// Rect.Right. Labels above 100,000 in magnitude are written in the one-digit scientific form. The
// font colour and the pen colour are left black; the canvas font is otherwise the one it had. Ticks
// (may be null) is cleared and receives the x of each labelled tick, left to right.
void DrawValueScale(platform::Canvas& Canvas, const TRect& Rect, std::string_view Suffix, double VMin,
                    double VMax, int Side, std::vector<int>* Ticks = nullptr);

} // namespace qv
