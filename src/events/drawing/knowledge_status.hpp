#pragma once
// The status glyph of a knowledge item, as the "Event's Information" dialog and the knowledge window
// show it.
#include "platform/canvas/canvas.hpp"

#include <cstdint>
#include <string>

namespace qv {

// The symbol-font text of a status: -2 two down marks, -1 one, 0 "!", 1 one up mark, 2 two; empty
// for any other value.
std::string KnowledgeStatusGlyphs(std::int32_t Status);

// Fills the rectangle blue for -2 and -1, yellow for 0 and red for 1 and 2, and draws the status's
// glyphs centred in it, black, in the symbol font at 8/10 of its height. Another value draws nothing.
void DrawKnowledgeStatus(platform::Canvas& Canvas, const platform::CanvasRect& Rect, std::int32_t Status);

} // namespace qv
