#pragma once
// The drawing of the pair lists: the labelled bands of a TOrvuDoubleAndStringList along a value
// axis, and the curves, points and intervals of a TOrvuDoubleAndDoubleList. X runs from Rect.Left
// to Rect.Right, Y from Rect.Bottom (small values) to Rect.Top (ValueToPixel). Each routine takes
// the list first, then the canvas and the rectangle.
#include "core/geometry/rect.hpp"
#include "core/lists/pair_lists.hpp"
#include "platform/canvas/canvas.hpp"

namespace qv {

// The items, in ascending order of Value, as coloured bands: item i covers its Value up to the
// Value of item i + 1, placed from [From, To] onto the rectangle's width. Each band's text is
// written centred in its TextColour when it fits, the font shrunk down to height 8 if needed.
void DrawLabels(const TOrvuDoubleAndStringList& List, platform::Canvas& Canvas, const TRect& Rect,
                double From, double To);

// The pairs with X between XFrom and XTo (either order) as one polyline; Y from the smallest to the
// largest Y of those pairs.
void DrawCurve(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
               double XFrom, double XTo);
// The same; the segment ending at point i of n is drawn in the colour between Colour1 (first point)
// and Colour2 (last point).
void DrawCurveGradient(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                       platform::TColor Colour1, platform::TColor Colour2, double XFrom, double XTo);
// The pairs inside both windows as a polyline on the scales of the windows.
void DrawCurveInWindow(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                       double XFrom, double XTo, double YFrom, double YTo);
// The pairs inside both windows whose Tag is not -1: single pixels for Radius 0, else circles.
// Colour -1 takes each pair's Tag as its colour. The pen is left 1 wide.
void DrawPoints(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                std::int32_t Colour, int Radius, double XFrom, double XTo, double YFrom, double YTo);
// Each interval [X, Y] that overlaps [From, To] as a bar in the brush across the rectangle's height
// (a vertical line when both ends fall on one pixel). The pen colour is restored.
void DrawIntervals(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                   double From, double To);
// The same on a logarithmic axis (0 < From < To; intervals with an end at or below 0 are left out).
void DrawIntervalsLog(const TOrvuDoubleAndDoubleList& List, platform::Canvas& Canvas, const TRect& Rect,
                      double From, double To);

} // namespace qv
