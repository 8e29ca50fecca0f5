/*
 * Draws labelled bands, curves, points and intervals by mapping list values to pixels, with no
 * state kept between calls. The curve routines that scale Y to their data collect the pairs first
 * and draw in a second pass; the windowed ones filter and draw in one. Uncoloured curves go
 * through a ColumnPolyline, while the gradient and the points use the canvas directly. Both
 * interval routines share one template and differ only in the position function they hand it.
 */
#include "core/listdrawing/pair_list_drawing.hpp"

#include "core/drawing/drawing_helpers.hpp"
#include "core/drawing/glyph_text.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/column_polyline.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

using drawing_detail::RoundInt;
using listdrawing_detail::ColumnPolyline;

namespace {

// Inclusive at both ends and indifferent to their order, because the product is positive only when
// v lies outside: v = 3 with a = 5, b = 1 gives -2 * 2 = -4, so true. A NaN gives false.
bool Between(double v, double a, double b)
{
    return (v - a) * (v - b) <= 0;
}

// Paints band k from x1 to x2; false when it does nothing.
bool PaintBand(const TOrvuDoubleAndStringList& List, platform::Canvas& Canvas, const TRect& Rect, int x1,
               int x2, int k, bool shrink)
{
    // Equal x1 and x2 still pass and count as painted; only a reversed span is refused.
    if (k < 0 || k >= List.Count() || x1 > x2) return false;
    const TDoubleAndString& item = List.GetItem(k);
    Canvas.brush.Color = static_cast<platform::TColor>(item.Colour);
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.FillRect(x1, Rect.Top, x2, Rect.Bottom);

    const platform::Font saved = Canvas.font;
    int height = std::abs(Canvas.font.Height());
    int w = Canvas.TextWidth(item.Text);
    int h = Canvas.TextHeight(item.Text);
    if (shrink) {
        // Each pass lowers the height by one and measures again. From height 10 the tries are 9, 8
        // and 7, then the check below 8 ends the loop; from 60 the pass limit ends it at 24.
        for (int pass = 0; pass < 36; ++pass) {
            if (h <= Rect.Bottom - Rect.Top && w <= x2 - x1) break;
            if (height < 8) break;
            --height; // the pixel height asked for; the font keeps whole points
            Canvas.font.SetHeight(height);
            w = Canvas.TextWidth(item.Text);
            h = Canvas.TextHeight(item.Text);
        }
    }
    if (w < x2 - x1) {
        Canvas.font.Color = static_cast<platform::TColor>(item.TextColour);
        const platform::BrushStyle style = Canvas.brush.Style;
        Canvas.brush.Style = platform::BrushStyle::Clear;
        GlyphTextOutColored(Canvas, x1 + (x2 - x1 - w) / 2, Rect.Top + (Rect.Bottom - Rect.Top - h) / 2,
                            item.Text);
        Canvas.brush.Style = style;
    }
    // Restoring the font undoes the shrinking, so the next band starts from the caller's size, but
    // the text colour set last is carried over and stays on the canvas.
    const platform::TColor color = Canvas.font.Color;
    Canvas.font = saved;
    Canvas.font.Color = color;
    return true;
}

// Needs From, To and v above 0 and From different from To, otherwise a logarithm or the division
// fails. With Left 0, Right 300, From 1 and To 1000, v = 10 lies a third of the way along, at
// pixel 100.
int LogValueToPixel(int Left, int Right, double From, double To, double v)
{
    return Left + RoundInt((Right - Left) * std::log(v / From) / std::log(To / From));
}

// Position turns one end of an interval into a pixel, or returns false to leave the whole interval
// out.
template <class Position>
void Intervals(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect, double From,
               double To, Position position)
{
    TRect R;
    // The clamps below require Left <= Right, so they work on the normalized copy and not on Rect.
    NormalizeRect(Rect, R);
    const platform::Pen pen = Canvas.pen;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Width = 1;
    Canvas.pen.Color = Canvas.brush.Color;
    const double lo = std::min(From, To), hi = std::max(From, To);
    for (int i = 0; i < List.Count(); ++i) {
        const TDoubleAndDouble& p = List.GetItem(i);
        const double a = std::min(p.X, p.Y), b = std::max(p.X, p.Y);
        // The first two tests find an end of the interval inside the window; the last two find a
        // window edge inside the interval. Without them [0, 10] would be missed for the window [3,
        // 5], since neither of its ends lies inside.
        const bool overlap =
            (lo <= a && a <= hi) || (lo <= b && b <= hi) || (a <= lo && lo <= b) || (a <= hi && hi <= b);
        if (!overlap) continue;
        int x1 = 0, x2 = 0;
        if (!position(R, p.X, x1) || !position(R, p.Y, x2)) continue;
        // An end outside the window is cut off at the rectangle's edge. The ends come in stored
        // order, so the bar sorts them again when it is drawn.
        x1 = std::clamp(x1, R.Left, R.Right);
        x2 = std::clamp(x2, R.Left, R.Right);
        if (x1 == x2) {
            Canvas.MoveTo(x1, R.Top);
            Canvas.LineTo(x1, R.Bottom);
        } else {
            Canvas.Rectangle(std::min(x1, x2), R.Top, std::max(x1, x2), R.Bottom);
        }
    }
    Canvas.pen.Style = pen.Style;
    Canvas.pen.Width = pen.Width;
    Canvas.pen.Color = pen.Color;
}

} // namespace

void DrawLabels(const TOrvuDoubleAndStringList& List, platform::Canvas& Canvas, const TRect& Rect,
                double From, double To)
{
    const int n = List.Count();
    // Clamping keeps bands that begin before From or end after To inside the rectangle, whichever
    // way round its sides are.
    const auto x = [&](double v) {
        return std::clamp(ValueToPixel(Rect.Left, Rect.Right, From, To, v), std::min(Rect.Left, Rect.Right),
                          std::max(Rect.Left, Rect.Right));
    };
    const auto value = [&](int i) { return List.GetItem(i).Value; };
    bool painted = false;
    int i = 1;
    // Finds the first item after item 0 that starts beyond From; the item before it is the one in
    // force at the left edge. An item starting exactly at From is passed over, so it becomes that
    // left band itself.
    while (i < n && !(value(i) > From))
        ++i;
    if (i < n) {
        painted |= PaintBand(List, Canvas, Rect, Rect.Left, x(value(i)), i - 1, false);
        // With values 0, 10, 20, 30 and the window 5 to 25, item 0 has filled up to 10; this loop
        // paints item 1 from 10 to 20 and item 2 from 20 to the right edge, then stops because 30
        // > 25.
        for (int j = i + 1; j < n; ++j) {
            painted |= PaintBand(List, Canvas, Rect, x(value(j - 1)), x(value(j)), j - 1, true);
            if (value(j) > To) break;
        }
    }
    // The last item has no successor to end it, so it runs to the right edge.
    if (n > 0 && value(n - 1) < To)
        painted |= PaintBand(List, Canvas, Rect, x(value(n - 1)), Rect.Right, n - 1, true);
    // A single item whose Value is at or above To has painted nothing so far; it gets the whole
    // rectangle.
    if (!painted && n == 1) PaintBand(List, Canvas, Rect, Rect.Left, Rect.Right, 0, true);
}

namespace {

struct CurvePoint
{
    double X, Y;
};

// Keeps the list's order. When no pair qualifies, MinY and MaxY stay at 1e300 and -1e300, so they
// mean something only if the result is not empty.
std::vector<CurvePoint> PointsBetween(const TOrvuDoubleAndDoubleList& List, double XFrom, double XTo,
                                      double& MinY, double& MaxY)
{
    std::vector<CurvePoint> points;
    MinY = 1e300;
    MaxY = -1e300;
    for (int i = 0; i < List.Count(); ++i) {
        const TDoubleAndDouble& p = List.GetItem(i);
        if (!Between(p.X, XFrom, XTo)) continue;
        points.push_back({p.X, p.Y});
        MinY = std::min(MinY, p.Y);
        MaxY = std::max(MaxY, p.Y);
    }
    return points;
}

} // namespace

void DrawCurve(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
               double XFrom, double XTo)
{
    double MinY = 0, MaxY = 0;
    // The Y scale depends on all the chosen pairs, so it must be complete before the first point
    // is placed.
    const std::vector<CurvePoint> points = PointsBetween(List, XFrom, XTo, MinY, MaxY);
    ColumnPolyline line(Canvas);
    for (const CurvePoint& p : points)
        line.Point(ValueToPixel(Rect.Left, Rect.Right, XFrom, XTo, p.X),
                   ValueToPixel(Rect.Bottom, Rect.Top, MinY, MaxY, p.Y));
}

void DrawCurveGradient(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                       platform::TColor Colour1, platform::TColor Colour2, double XFrom, double XTo)
{
    double MinY = 0, MaxY = 0;
    const std::vector<CurvePoint> points = PointsBetween(List, XFrom, XTo, MinY, MaxY);
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i) {
        const int x = ValueToPixel(Rect.Left, Rect.Right, XFrom, XTo, points[i].X);
        const int y = ValueToPixel(Rect.Bottom, Rect.Top, MinY, MaxY, points[i].Y);
        if (i == 0) {
            Canvas.MoveTo(x, y);
            continue;
        }
        // The colour changes per segment, hence separate LineTo calls. For n = 5 the first segment
        // takes step 1 of 0..4 and the last step 4. A single point only moves the pen, so n - 1 is
        // at least 1 here. The pen keeps the last colour.
        Canvas.pen.Color = InterpolateColor(Colour1, Colour2, 0, n - 1, i);
        Canvas.LineTo(x, y);
    }
}

void DrawCurveInWindow(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                       double XFrom, double XTo, double YFrom, double YTo)
{
    ColumnPolyline line(Canvas);
    for (int i = 0; i < List.Count(); ++i) {
        const TDoubleAndDouble& p = List.GetItem(i);
        // A skipped pair does not break the line: its neighbours inside the windows are joined
        // directly.
        if (!Between(p.X, XFrom, XTo) || !Between(p.Y, YFrom, YTo)) continue;
        line.Point(ValueToPixel(Rect.Left, Rect.Right, XFrom, XTo, p.X),
                   ValueToPixel(Rect.Bottom, Rect.Top, YFrom, YTo, p.Y));
    }
}

void DrawPoints(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                std::int32_t Colour, int Radius, double XFrom, double XTo, double YFrom, double YTo)
{
    Canvas.pen.Width = 1;
    for (int i = 0; i < List.Count(); ++i) {
        const TDoubleAndDouble& p = List.GetItem(i);
        // Tag -1 hides a pair even when a fixed Colour is given.
        if (p.Tag == -1 || !Between(p.X, XFrom, XTo) || !Between(p.Y, YFrom, YTo)) continue;
        const auto color = static_cast<platform::TColor>(Colour == -1 ? p.Tag : Colour);
        const int x = ValueToPixel(Rect.Left, Rect.Right, XFrom, XTo, p.X);
        const int y = ValueToPixel(Rect.Bottom, Rect.Top, YFrom, YTo, p.Y);
        if (Radius == 0) {
            Canvas.SetPixel(x, y, color);
        } else {
            Canvas.pen.Color = color;
            Canvas.Ellipse(x - Radius, y - Radius, x + Radius, y + Radius);
        }
    }
}

void DrawIntervals(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                   double From, double To)
{
    Intervals(List, Canvas, Rect, From, To, [&](const TRect& R, double v, int& x) {
        x = ValueToPixel(R.Left, R.Right, From, To, v);
        return true;
    });
}

void DrawIntervalsLog(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                      double From, double To)
{
    // Equal bounds would make the divisor log(To / From) zero. The negated form also turns away
    // NaN.
    if (!(From > 0 && To > 0 && From != To)) return;
    Intervals(List, Canvas, Rect, From, To, [&](const TRect& R, double v, int& x) {
        // An interval from 0 to 10 is dropped entirely, not cut at the left edge, because 0 has no
        // place on this axis.
        if (!(v > 0)) return false;
        x = LogValueToPixel(R.Left, R.Right, From, To, v);
        return true;
    });
}

} // namespace qv
