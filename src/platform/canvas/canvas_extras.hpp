// Canvas text with the character width of a logical font: the component library's fonts made with
// an explicit average character width (narrow or wide labels, as rotated axis labels use). A width
// of 0 keeps the face's own proportions, as the plain TextOut does.
#pragma once

#include "platform/canvas/canvas.hpp"

#include <string_view>

namespace platform {

// TextOut in the canvas font stretched to an average character width of charWidth pixels; rotated
// by the font's escapement about (x, y), on a transparent background when rotated or when the brush
// is clear.
void TextOutWithCharWidth(Canvas& canvas, int x, int y, std::string_view text, int charWidth);
// The width of that text along its baseline.
int TextWidthWithCharWidth(const Canvas& canvas, std::string_view text, int charWidth);

} // namespace platform
