#pragma once
// Free drawing routines on a canvas: lines whose colour runs through a gradient, arrows, a
// highlighted value band, and a painter context that keeps pen colours off monochrome devices.
// They change only the canvas they are given.
#include "core/geometry/rect.hpp"
#include "platform/canvas/canvas.hpp"

#include <QPoint>
#include <cstdint>

namespace qv {

// The painter context: the target canvas and what the device can show. ColorCount 2 is a
// monochrome device (a black-and-white printer).
struct TPaintContext
{
    platform::Canvas* Canvas = nullptr;
    std::int32_t AspectX = 0;
    std::int32_t AspectY = 0;
    std::int32_t Reserved = 0; // not used by these routines
    std::int32_t ColorCount = 0;
};

// Fills AspectX, AspectY (the device's pixels per inch across and down) and ColorCount (2 for a
// one-bit device, else 2 to the power of its colour depth, at most 2^30) from the context's canvas.
void PaintContextInit(TPaintContext& Context);
// Pen style and width always; the pen colour only when ColorCount is not 2.
void PaintSetPen(TPaintContext& Context, platform::PenStyle Style, int Width, platform::TColor Color);
void PaintLine(TPaintContext& Context, int X1, int Y1, int X2, int Y2);
void PaintLineStyled(TPaintContext& Context, int X1, int Y1, int X2, int Y2, platform::PenStyle Style,
                     int Width, platform::TColor Color);
// The outline of the ellipse centred at (X, Y) with these radii, not filled.
void PaintCircle(TPaintContext& Context, int X, int Y, int RadiusX, int RadiusY);

// A line from P1 to P2 in N steps whose colours run from Color1 to Color2; the first step lands on
// P1, so N - 1 segments are visible. N <= 0 draws nothing.
void DrawGradientLine(platform::Canvas& Canvas, QPoint P1, QPoint P2, platform::TColor Color1,
                      platform::TColor Color2, int N);

// Shaft from (X1, Y1) to (X2, Y2) and a two-stroke head at 95 % of the way. HeadSize >= 0 is the
// head length as a fraction of the way to the head, a negative HeadSize its length in pixels;
// HeadAngle in degrees. All strokes in the current pen.
void DrawArrow(platform::Canvas& Canvas, int X1, int Y1, int X2, int Y2, double HeadSize, double HeadAngle);
// The same with a head angle of 30 degrees, head strokes 1 pixel wide and a shaft 3 pixels wide
// (the pen stays 3 wide).
void DrawArrowBold(platform::Canvas& Canvas, int X1, int Y1, int X2, int Y2, double HeadSize);

// Fills Rect light blue and marks the strip between the values A and B of the range V1..V2 with a
// yellow rectangle framed in red. Nothing when V1 >= V2 or A or B is empty (1e10).
void FillValueBand(platform::Canvas& Canvas, const TRect& Rect, double A, double B, double V1, double V2);

} // namespace qv
