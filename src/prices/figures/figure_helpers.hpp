#pragma once
// The canvas helpers of the chart figures (lines, channels, fans, Fibonacci and Gann figures): lines
// clipped to the chart's frame and extended in the directions a figure asks for, arrows, clipped
// fills, the power curves of the Gann figures, level labels, marker boxes, and the level table of a
// figure kept as text. Pixel coordinates only; no price data.
//
// The clipping itself (ClipSegment) and the styled clipped line (DrawClippedLine) are the line
// style's (core/drawing/line_style.hpp); a figure's style is a TLineStyleRec.
#include "core/drawing/line_style.hpp"
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <QPoint>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class QImage;

namespace qv {

// One level line of a figure.
struct TFigureLevel
{
    double Value = 0;          // the level (a ratio in per cent for the Fibonacci-style figures)
    std::uint8_t Visible = 0;  // 0 or 1
    std::int32_t PenColor = 0; // 0x00BBGGRR
    std::int32_t BrushColor = 0;
    std::int32_t PenWidth = 1;
    std::uint8_t PenStyle = 0; // the line style's numbers
    std::uint8_t Extra = 0;    // kept and stored, not read here
};

inline constexpr int FigureLevelCount = 142;
using TFigureLevels = std::array<TFigureLevel, FigureLevelCount>;

// The extension modes of a segment from A to B (d = B - A): 0 the whole line (A - 500 d to
// A + 500 d), 1 the ray from A through B (A to A + 500 d), 2 from A - 500 d to B, 3 the segment,
// 4 from B to A + 500 d, 5 from A - 500 d to A. False, with P1 and P2 unchanged, for another mode.
bool ExtendSegment(int Mode, QPoint A, QPoint B, QPoint& P1, QPoint& P2);

// The segment A..B extended by Mode and drawn by DrawClippedLine (its result); a mode outside 0..5
// draws nothing (false).
bool DrawExtendedLine(platform::Canvas& Canvas, const TRect& Frame, const TLineStyleRec& Style,
                      const std::string& Text, int Mode, QPoint A, QPoint B);
// The line through A and B across the whole frame, clipped and drawn in Style; nothing for A = B.
void DrawLineAcrossFrame(platform::Canvas& Canvas, const TRect& Frame, const TLineStyleRec& Style, QPoint A,
                         QPoint B);
// The clipped segment in Style with an arrow head at its end: half-angle 25 degrees, length the
// smaller of 12 pixels and a third of the visible segment.
void DrawArrowLine(platform::Canvas& Canvas, const TRect& Frame, const TLineStyleRec& Style, QPoint A,
                   QPoint B);

// The band X1..X2 (extended by Mode as if A = X1 and B = X2) by Y1..Y2, both extents limited to the
// frame, filled with Color when it is not empty (a mode outside 0..5 fills nothing).
void FillBandClipped(platform::Canvas& Canvas, const TRect& Frame, int X1, int Mode, platform::TColor Color,
                     int Y1, int X2, int Y2);
// The rectangle (corners in any order) limited to the frame and filled with Color when not empty.
void FillRectClipped(platform::Canvas& Canvas, const TRect& Frame, platform::TColor Color, int X1, int Y1,
                     int X2, int Y2);

// A curve column by column from X1 towards X2 (with Extend on to the frame's edge): the value at
// column x runs linearly from A at X1 to B at X2, and its row lies between Y1 and Y2 as its square
// lies between A^2 and B^2 (Squared) or its square root between sqrt A and sqrt B. Each column step
// is a short line in Style, clipped to the frame; a step whose arithmetic fails is left out.
void DrawPowerCurve(platform::Canvas& Canvas, const TRect& Frame, const TLineStyleRec& Style, bool Extend,
                    bool Squared, int X1, int Y1, int X2, int Y2, double A, double B);

// The trimmed text in Arial 8 in Color, transparent, at the rectangle's left edge one pixel below
// Y, when Y is not below the rectangle.
void DrawLevelLabel(platform::Canvas& Canvas, const TRect& Rect, int Y, std::string_view Text,
                    platform::TColor Color);
// The same placed by Alignment: 1 or 4 right-aligned at the rectangle's right edge, 3 one pixel right
// of X, any other at the left edge.
void DrawLevelLabelAligned(platform::Canvas& Canvas, const TRect& Rect, int X, int Alignment,
                           std::string_view Text, platform::TColor Color, int Y);

// An anchor handle: the outline of the square of half-width HalfWidth around (X, Y) in Color and
// PenWidth, its inside filled yellow ANDed with what lies beneath. SkipOutside: nothing when the
// point lies outside the frame. ClampInside: Y first limited to the frame's top + 2 HalfWidth ..
// bottom - 2 HalfWidth. The canvas pen and brush stay as they were.
void DrawMarkerBox(platform::Canvas& Canvas, const TRect& Frame, int X, int Y, int HalfWidth,
                   platform::TColor Color, int PenWidth, bool ClampInside, bool SkipOutside);

// The trimmed text written upward in FontName at FontSize points (above 3 only), centred on the
// column X with its start at row Y, transparent, in Color; only when its left edge lies within the
// rectangle's horizontal extent. The canvas font's name and size stay as they were.
void DrawRotatedLabel(platform::Canvas& Canvas, const TRect& Rect, int X, int FontSize,
                      std::string_view FontName, std::string_view Text, platform::TColor Color, int Y);

// "61.8%"; above 100 "Ex: 161.8%" (one decimal).
std::string LevelPercentText(double Value);

// The seven fields in decimal, separated by the character of code 1 (Value as fixed text with 7
// decimals, trimmed: 38.2 is "38.2000000").
std::string FigureLevelToText(const TFigureLevel& Level);
// The reverse. Value is taken when it reads (else it stays), Visible only when it reads as 0 or 1.
// False, with Level unchanged, when a field is missing or one of the five integers does not read.
bool TextToFigureLevel(std::string_view Text, TFigureLevel& Level);
// The 142 records, each followed by the character of code 2.
std::string FigureLevelsToText(const TFigureLevels& Levels);
// The words between characters of code 2 into the records in order (at most 142); an empty word or
// one that does not read leaves its record as it was.
void TextToFigureLevels(std::string_view Text, TFigureLevels& Levels);

// The four style fields of a level (pen colour, brush colour, pen style, pen width) and a canvas
// style record, one into the other.
void LevelStyleToCanvasStyle(const TFigureLevel& Level, TLineStyleRec& Style);
void CanvasStyleToLevelStyle(const TLineStyleRec& Style, TFigureLevel& Level);

} // namespace qv
