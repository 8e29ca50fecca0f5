#pragma once
// The figure of a planetary pattern as the events editor shows it beside its pattern list.
#include "events/definition/planetary_patterns.hpp"
#include "platform/canvas/canvas.hpp"

namespace qv {

// Fills the rectangle white, draws the circle (radius half the smaller side minus 2, centred) as
// 3,601 black pixels at every tenth of a degree, and the pattern's polygon in red, 2 pixels wide,
// from the point at 0 degrees through the partner angles in table order and back. 0 degrees lies at
// the left and angles run counter-clockwise on screen, as in the zodiac.
void DrawPatternFigure(platform::Canvas& Canvas, const platform::CanvasRect& Rect,
                       const TPlanetaryPattern& Pattern);

} // namespace qv
