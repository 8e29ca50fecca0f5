#pragma once
// The linear mapping of values onto pixels, indexes, rectangles and colours, and the cells of a
// grid. Every painted point of every chart passes through ValueToPixel or LinearInterp.
#include "core/geometry/rect.hpp"

#include <cstdint>

namespace qv {

// P1 + (X - V1) (P2 - P1) / (V2 - V1), rounded to the nearest integer (halves to even). V1 = V2, or a
// result that is not a finite number or does not fit a 32-bit integer, gives P1. P2 may be smaller
// than P1 (an axis that grows upward passes its bottom as P1).
int ValueToPixel(int P1, int P2, double V1, double V2, long double X);

// The integer part of (X - Lo) / (Hi - Lo) N; with Clamp limited to 0..N - 1 (lower bound first, so
// N = 0 gives -1). Lo = Hi, a result that is not finite, or one that does not fit a 32-bit integer
// gives 0.
int ValueToIndex(int N, bool Clamp, double Lo, double Hi, double X);

// ValueToPixel on the logarithms of V1, V2 and X. X < 0 gives 0 (not P1); V2 = 0 gives P1.
int ValueToPixelLog(int P1, int P2, double V1, double V2, double X);

// R mapped edge by edge from the value frame onto the pixel frame (Left and Right by the frames'
// Left and Right, Top and Bottom by their Top and Bottom), then put in order.
void MapRect(const TRect& ValueFrame, const TRect& R, const TRect& PixelFrame, TRect& Result);

// Colours are 0x00BBGGRR: red in the low byte.
inline constexpr std::uint32_t ColorWhite = 0x00FFFFFF;

// C1 at Lo to C2 at Hi, channel by channel through ValueToPixel (low 8 bits kept). Lo = Hi gives white.
std::uint32_t InterpolateColor(std::uint32_t C1, std::uint32_t C2, double Lo, double Hi, double X);

// Four colour stops at Lo, Lo + 0.333 (Hi - Lo), Lo + 0.666 (Hi - Lo) and Hi. Lo = Hi gives white.
std::uint32_t InterpolateColor4(std::uint32_t C1, std::uint32_t C2, std::uint32_t C3, std::uint32_t C4,
                                double Lo, double Hi, double X);

// Cell (Column, Row), counted from 1, of a grid of Columns x Rows cells laid into Rect with gaps that
// are the given fractions of a cell: cell width W = integer part of (width / ((Columns - 1) HGap +
// Columns)), gap width integer part of W HGap; likewise the heights. The result is W wide and H high.
TRect GridCellRect(const TRect& Rect, int Columns, int Rows, double HGap, double VGap, int Column, int Row);

// Draws that cell with the canvas's current pen and brush (Canvas.Rectangle(Left, Top, Right, Bottom)).
template <class Canvas>
void DrawGridCell(const TRect& Rect, int Columns, int Rows, double HGap, double VGap, int Column, int Row,
                  Canvas& canvas)
{
    const TRect cell = GridCellRect(Rect, Columns, Rows, HGap, VGap, Column, Row);
    canvas.Rectangle(cell.Left, cell.Top, cell.Right, cell.Bottom);
}

} // namespace qv
