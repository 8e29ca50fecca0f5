/*
 * Shows a knowledge status as a coloured box with glyphs. The sign of the status selects the
 * colour, and the text drawn on it comes from KnowledgeStatusGlyphs.
 */
#include "events/drawing/knowledge_status.hpp"

#include "events/definition/event_text.hpp"
#include "platform/canvas/symbol_glyphs.hpp"

namespace qv {

std::string KnowledgeStatusGlyphs(std::int32_t Status)
{
    const std::string up(1, static_cast<char>(UpGlyph)), down(1, static_cast<char>(DownGlyph));
    switch (Status) {
    case -2:
        return down + " " + down;
    case -1:
        return down;
    case 0:
        return "!";
    case 1:
        return up;
    case 2:
        return up + " " + up;
    default:
        return {};
    }
}

void DrawKnowledgeStatus(platform::Canvas& Canvas, const platform::CanvasRect& Rect, std::int32_t Status)
{
    // Must come before the fill: the colour choice below looks only at the sign and would paint 3
    // red.
    if (Status < -2 || Status > 2) return;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = Status < 0 ? platform::clBlue : Status == 0 ? platform::clYellow : platform::clRed;
    Canvas.FillRect(Rect);

    const std::string text = KnowledgeStatusGlyphs(Status);
    Canvas.font.Name = platform::kSymbolFontName;
    Canvas.font.Color = platform::clBlack;
    Canvas.font.Escapement = 0;
    // Multiplying before dividing matters in integers: 20 pixels give 160 / 10 = 16, whereas 8 /
    // 10 alone is 0.
    Canvas.font.SetHeight(-((Rect.Bottom - Rect.Top) * 8 / 10));
    Canvas.brush.Style = platform::BrushStyle::Clear;
    // The text is measured only now because its size depends on the font set above.
    const int x = Rect.Left + (Rect.Right - Rect.Left - Canvas.TextWidth(text)) / 2;
    const int y = Rect.Top + (Rect.Bottom - Rect.Top - Canvas.TextHeight(text)) / 2;
    Canvas.TextOut(x, y, text);
}

} // namespace qv
