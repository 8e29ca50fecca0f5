#pragma once
// How a line is drawn (the line-style record of the price chart's drawing objects), the 64-colour
// palette of the 'Line Style' dialog, and the styled line the dialog previews.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <cstdint>
#include <string>

namespace qv {

struct TLineStyleRec
{
    std::int32_t Color = 0;      // pen colour 0x00BBGGRR
    std::int32_t Background = 0; // brush colour
    std::int32_t PenStyle = 0;   // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside frame
    std::int32_t Thickness = 1;  // pen width in pixels
};

// The record as one text, in the text form of a rectangle (rect_text.hpp): the four fields in
// decimal, in their order, joined by the character of code 1 (as the settings files keep it).
std::string RectToStr(const TLineStyleRec& style);
// The reverse: the first four words between characters of code 1 replace the fields in order; a
// field whose word is missing or not a 32-bit integer keeps its value.
void StrToRect(const std::string& text, TLineStyleRec& style);

// The canvas pen style of a stored style number (0 solid .. 6 inside frame; other numbers solid).
platform::PenStyle PenStyleOfNumber(std::int32_t Style);

// Pen colour, brush colour, pen style and width onto the canvas.
void ApplyLineStyle(platform::Canvas& canvas, const TLineStyleRec& style);
// The canvas's pen colour, brush colour, pen style and pen width into the record (the figure
// helpers keep the canvas's look across their drawing), and back onto the canvas.
void SaveCanvasStyle(TLineStyleRec& style, const platform::Canvas& canvas);
void RestoreCanvasStyle(const TLineStyleRec& style, platform::Canvas& canvas);

// Clips the segment (X1, Y1)-(X2, Y2) to the frame (put in order first, its edges included): cut in
// turn at the left, right, top and bottom edge, an end beyond an edge moving onto it along the
// segment when the other end lies on the frame's side of it. True when both ends then lie inside
// the frame or on its edges. The four coordinates are written back rounded, whatever the result.
bool ClipSegment(const TRect& Frame, int& X1, int& Y1, int& X2, int& Y2);

// Draws the part of the line (x1, y1)-(x2, y2) that ClipSegment keeps with the record's pen, colour
// and brush colour (the canvas pen and brush are restored afterwards) and writes a non-empty caption
// centred on the second point (as given) on a transparent background. False, with nothing drawn,
// when no part of the line lies inside. The figure helpers call it DrawClippedLine.
bool DrawStyledLine(platform::Canvas& canvas, const TRect& clip, const TLineStyleRec& style,
                    const std::string& caption, int x1, int y1, int x2, int y2);
inline bool DrawClippedLine(platform::Canvas& Canvas, const TRect& Frame, const TLineStyleRec& Style,
                            const std::string& Text, int X1, int Y1, int X2, int Y2)
{
    return DrawStyledLine(Canvas, Frame, Style, Text, X1, Y1, X2, Y2);
}

// Palette cell n = 16 g + 4 r + b (g, r, b in 0..3): red 255 r / 3, green 255 g / 3, blue 255 b / 3.
inline constexpr int PaletteCellCount = 64;
std::uint32_t PaletteCellNumberColor(int n);
// The first cell with the smallest squared distance to the colour.
int NearestPaletteCell(std::uint32_t color);
// The colour of cell 8 row + column, or the default outside the 8 x 8 grid.
std::uint32_t PaletteCellColor(int column, int row, std::uint32_t defaultColor);

} // namespace qv
