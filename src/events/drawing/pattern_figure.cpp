/*
 * Draws one pattern as a closed polygon inscribed in a circle. The circle's dots and the polygon's
 * corners both come from CirclePoint with the same centre and radius, which keeps the corners on
 * the circle.
 */
#include "events/drawing/pattern_figure.hpp"

#include "core/base/astro_math.hpp"
#include "core/base/delphi_math.hpp"

#include <QPoint>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The point of the circle at angle a: 0 at the left, counter-clockwise on a screen whose y axis
// points down.
QPoint CirclePoint(int cx, int cy, int r, double a)
{
    // Adding 180 moves the zero point to the left. With centre (50, 50) and radius 48, angle 0
    // gives (2, 50) and 90 gives (50, 98), the bottom.
    const double t = (a + 180) * kRadiansPerDegree;
    return {cx + static_cast<int>(Round(r * std::cos(t))), cy - static_cast<int>(Round(r * std::sin(t)))};
}

} // namespace

void DrawPatternFigure(platform::Canvas& Canvas, const platform::CanvasRect& Rect,
                       const TPlanetaryPattern& Pattern)
{
    Canvas.brush.Color = platform::clWhite;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(Rect);

    const int w = Rect.Right - Rect.Left, h = Rect.Bottom - Rect.Top;
    // A 100 by 60 rectangle gives 30 - 2 = 28; the margin leaves room for the wider pen.
    const int r = std::min(w, h) / 2 - 2;
    const int cx = (Rect.Left + Rect.Right) / 2, cy = (Rect.Top + Rect.Bottom) / 2;
    for (int i = 0; i <= 3600; ++i) {
        const QPoint p = CirclePoint(cx, cy, r, i * 0.1);
        Canvas.SetPixel(p.x(), p.y(), platform::clBlack);
    }

    Canvas.pen.Color = platform::clRed;
    Canvas.pen.Width = 2;
    Canvas.pen.Style = platform::PenStyle::Solid;
    const QPoint start = CirclePoint(cx, cy, r, 0);
    Canvas.MoveTo(start.x(), start.y());
    // The limit keeps the loop inside Angles whatever the count says. A Grand Trine uses two
    // entries, so its unused zeros add no corners.
    const int n = std::clamp<int>(Pattern.AngleCount, 0, static_cast<int>(Pattern.Angles.size()));
    for (int i = 0; i < n; ++i) {
        const QPoint p = CirclePoint(cx, cy, r, Pattern.Angles[static_cast<std::size_t>(i)]);
        Canvas.LineTo(p.x(), p.y());
    }
    Canvas.LineTo(start.x(), start.y());
}

} // namespace qv
