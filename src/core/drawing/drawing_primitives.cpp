/*
 * Draws lines, ellipses, arrows, colour gradients and a value band by setting the pen or brush of
 * a canvas and then issuing its basic calls. The Paint routines reach the canvas through a
 * TPaintContext and do nothing when it holds none, while the others take the canvas directly.
 * PaintContextInit belongs before PaintSetPen, because the ColorCount it stores decides whether a
 * pen colour is applied. Both arrows take their geometry from HeadOf and their two head strokes
 * from HeadStrokes. Pen changes stay on the canvas after the call.
 */
#include "core/drawing/drawing_primitives.hpp"

#include "core/base/empty_value.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/pixel_mapping.hpp"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qv {

using drawing_detail::TruncInt;

void PaintContextInit(TPaintContext& Context)
{
    if (Context.Canvas == nullptr) return;
    const QPaintDevice* device = Context.Canvas->Painter().device();
    // Without a paint device the fields keep their old values; a ColorCount still at 0 counts as a
    // colour device in PaintSetPen.
    if (device == nullptr) return;
    Context.AspectX = device->logicalDpiX();
    Context.AspectY = device->logicalDpiY();
    const int depth = device->depth();
    // The cap keeps the shift inside a signed 32-bit integer: depth 8 gives 256, depth 32 gives
    // 2^30.
    Context.ColorCount = depth <= 1 ? 2 : (depth >= 30 ? (1 << 30) : (1 << depth));
}

void PaintSetPen(TPaintContext& Context, platform::PenStyle Style, int Width, platform::TColor Color)
{
    if (Context.Canvas == nullptr) return;
    Context.Canvas->pen.Style = Style;
    Context.Canvas->pen.Width = Width;
    if (Context.ColorCount != 2) Context.Canvas->pen.Color = Color;
}

void PaintLine(TPaintContext& Context, int X1, int Y1, int X2, int Y2)
{
    if (Context.Canvas == nullptr) return;
    Context.Canvas->MoveTo(X1, Y1);
    Context.Canvas->LineTo(X2, Y2);
}

void PaintLineStyled(TPaintContext& Context, int X1, int Y1, int X2, int Y2, platform::PenStyle Style,
                     int Width, platform::TColor Color)
{
    PaintSetPen(Context, Style, Width, Color);
    PaintLine(Context, X1, Y1, X2, Y2);
}

void PaintCircle(TPaintContext& Context, int X, int Y, int RadiusX, int RadiusY)
{
    if (Context.Canvas == nullptr) return;
    platform::Canvas& c = *Context.Canvas;
    const platform::BrushStyle style = c.brush.Style;
    // The clear brush keeps what lies inside the ellipse visible; the caller's style is put back
    // afterwards.
    c.brush.Style = platform::BrushStyle::Clear;
    c.Ellipse(X - RadiusX, Y - RadiusY, X + RadiusX, Y + RadiusY);
    c.brush.Style = style;
}

void DrawGradientLine(platform::Canvas& Canvas, QPoint P1, QPoint P2, platform::TColor Color1,
                      platform::TColor Color2, int N)
{
    Canvas.MoveTo(P1.x(), P1.y());
    for (int i = 1; i <= N; ++i) {
        Canvas.pen.Color = InterpolateColor(Color1, Color2, 1, N, i);
        Canvas.LineTo(ValueToPixel(P1.x(), P2.x(), 1, N, i), ValueToPixel(P1.y(), P2.y(), 1, N, i));
    }
}

namespace {

struct ArrowHead
{
    int Tx = 0, Ty = 0;
    double Angle = 0;
    double Distance = 0;
};

ArrowHead HeadOf(int X1, int Y1, int X2, int Y2)
{
    ArrowHead h;
    // Widening to double before subtracting avoids integer overflow for far-apart points.
    // Truncation pulls the head towards the start: from 0 to 101 it lands on 95, not 96.
    h.Tx = X1 + TruncInt((static_cast<double>(X2) - X1) * 0.95);
    h.Ty = Y1 + TruncInt((static_cast<double>(Y2) - Y1) * 0.95);
    // The vector runs from the head back to the start, so strokes at Angle + t and Angle - t open
    // backwards along the shaft.
    const double dx = static_cast<double>(X1) - h.Tx;
    const double dy = static_cast<double>(Y1) - h.Ty;
    h.Distance = std::sqrt(dx * dx + dy * dy);
    h.Angle = ArcTan2Full(dy, dx);
    return h;
}

void HeadStrokes(platform::Canvas& Canvas, const ArrowHead& h, double L, double t)
{
    Canvas.MoveTo(h.Tx, h.Ty);
    Canvas.LineTo(h.Tx + TruncInt(L * std::cos(h.Angle + t)), h.Ty + TruncInt(L * std::sin(h.Angle + t)));
    Canvas.MoveTo(h.Tx, h.Ty);
    Canvas.LineTo(h.Tx + TruncInt(L * std::cos(h.Angle - t)), h.Ty + TruncInt(L * std::sin(h.Angle - t)));
}

} // namespace

void DrawArrow(platform::Canvas& Canvas, int X1, int Y1, int X2, int Y2, double HeadSize, double HeadAngle)
{
    const ArrowHead h = HeadOf(X1, Y1, X2, Y2);
    // For a level arrow from 0 to 100 the head is at 95, so HeadSize 0.2 gives strokes of 19
    // pixels; HeadSize -12.7 gives 12.
    const double L =
        HeadSize >= 0 ? h.Distance * HeadSize : std::abs(static_cast<double>(TruncInt(HeadSize)));
    HeadStrokes(Canvas, h, L, HeadAngle * Pi / 180.0);
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
}

void DrawArrowBold(platform::Canvas& Canvas, int X1, int Y1, int X2, int Y2, double HeadSize)
{
    const ArrowHead h = HeadOf(X1, Y1, X2, Y2);
    Canvas.pen.Width = 1;
    HeadStrokes(Canvas, h, h.Distance * HeadSize, 30.0 * Pi / 180.0);
    Canvas.pen.Width = 3;
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
}

void FillValueBand(platform::Canvas& Canvas, const TRect& Rect, double A, double B, double V1, double V2)
{
    // Written as a negation so that a NaN bound is refused too.
    if (!(V1 < V2) || IsEmptyValue(A) || IsEmptyValue(B)) return;
    Canvas.brush.Color = 0xFFB1B1;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    const int xA = ValueToPixel(Rect.Left, Rect.Right, V1, V2, A);
    const int xB = ValueToPixel(Rect.Left, Rect.Right, V1, V2, B);
    Canvas.pen.Color = platform::clRed;
    Canvas.brush.Color = platform::clYellow;
    // A may lie above B, so the two pixel columns are put in order first.
    Canvas.Rectangle(std::min(xA, xB), Rect.Top, std::max(xA, xB), Rect.Bottom);
}

} // namespace qv
