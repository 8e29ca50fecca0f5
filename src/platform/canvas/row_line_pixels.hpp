// The pixels of a one-pixel line along one row, as the canvas's LineTo sets them with its pen (the
// dashed styles too), worked out without drawing on the canvas, so that the line may be written
// together with other lines given by their pixels (Canvas::LinePixels).
#pragma once

#include "platform/canvas/canvas.hpp"

#include <vector>

namespace platform {

// The pixels that MoveTo(X1, Y) and LineTo(X2, Y) set with the canvas's pen as it is, to Out (cleared
// first): one fill a pixel, left to right, in the pen's colour. False, with Out empty, where they are
// not known here: a pen other than a one-pixel one of a plain colour in the normal mode, a canvas
// whose lines LinePixels leaves to the painter, or row Y outside the pixels that may be written. The
// pen's position stays as it is; the painter is set as LinePixels leaves it.
bool RowLinePixels(Canvas& Canvas, int X1, int X2, int Y, std::vector<Canvas::ColourFill>& Out);

} // namespace platform
