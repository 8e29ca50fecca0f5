#pragma once
// Small helpers shared by the drawing routines: integer conversions that never overflow, and text
// written on a transparent background.
#include "platform/canvas/canvas.hpp"
#include "platform/canvas/canvas_extras.hpp"

#include <climits>
#include <cmath>
#include <string_view>

namespace qv::drawing_detail {

// Truncation toward zero into the 32-bit range; NaN gives 0, values beyond the range are clamped.
inline int TruncInt(double x)
{
    if (std::isnan(x)) return 0;
    if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(std::trunc(x));
}

// Nearest integer, halves to even, into the 32-bit range; NaN gives 0.
inline int RoundInt(double x)
{
    if (std::isnan(x)) return 0;
    const double r = std::nearbyint(x);
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

// TextOut with the background mode transparent: the brush is left as it was.
inline void TransparentTextOut(platform::Canvas& canvas, int x, int y, std::string_view text)
{
    const platform::BrushStyle style = canvas.brush.Style;
    canvas.brush.Style = platform::BrushStyle::Clear;
    canvas.TextOut(x, y, text);
    canvas.brush.Style = style;
}

// The same in a logical font of the given average character width (0: the face's own).
inline void TransparentTextOutWidth(platform::Canvas& canvas, int x, int y, std::string_view text,
                                    int charWidth)
{
    const platform::BrushStyle style = canvas.brush.Style;
    canvas.brush.Style = platform::BrushStyle::Clear;
    platform::TextOutWithCharWidth(canvas, x, y, text, charWidth);
    canvas.brush.Style = style;
}

} // namespace qv::drawing_detail
