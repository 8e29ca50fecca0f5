/*
 * Stores, applies and draws line styles, and computes the colours of the palette. A style travels
 * as text by way of a TRect whose four numbers stand for the four fields, and as canvas state
 * through ApplyLineStyle and SaveCanvasStyle, with two switch tables translating the pen style.
 * DrawStyledLine first lets ClipSegment cut the line, then sets the style, draws, and puts the
 * caller's pen and brush back before it writes the caption. The palette functions all rest on
 * PaletteCellNumberColor, which derives a colour from the cell number without a stored table.
 */
#include "core/drawing/line_style.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "core/geometry/rect_text.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace qv {

namespace {

// The inverse of PenStyleOfNumber for 0 to 6; the two switches must change together, or a saved
// style comes back as another one. Styles without a case become 0, solid.
std::int32_t FromPenStyle(platform::PenStyle s)
{
    switch (s) {
    case platform::PenStyle::Dash:
        return 1;
    case platform::PenStyle::Dot:
        return 2;
    case platform::PenStyle::DashDot:
        return 3;
    case platform::PenStyle::DashDotDot:
        return 4;
    case platform::PenStyle::Clear:
        return 5;
    case platform::PenStyle::InsideFrame:
        return 6;
    default:
        return 0;
    }
}

// The end of a segment cut at a line x = Edge (Vertical) or y = Edge: the point of the segment
// there.
void CutAt(double& x, double& y, double ox, double oy, double edge, bool vertical)
{
    if (vertical) {
        // The other coordinate is computed first because the formula still needs the old x. From
        // (0, 0) towards (10, 20) with the edge at x = 4, y becomes 0 + 20 x 4 / 10 = 8.
        y = y + (oy - y) * (edge - x) / (ox - x);
        x = edge;
    } else {
        x = x + (ox - x) * (edge - y) / (oy - y);
        y = edge;
    }
}

// One edge of the frame: an end beyond it (Outside) moves onto it when the other end is not beyond.
template <class Outside>
void ClipAtEdge(double& x1, double& y1, double& x2, double& y2, double edge, bool vertical, Outside outside)
{
    const bool out1 = outside(x1, y1), out2 = outside(x2, y2);
    // With both ends beyond the edge nothing moves, and the final test in ClipSegment rejects the
    // segment. With exactly one beyond, the ends differ in the coordinate tested, so CutAt does
    // not divide by zero.
    if (out1 == out2) return;
    if (out1)
        CutAt(x1, y1, x2, y2, edge, vertical);
    else
        CutAt(x2, y2, x1, y1, edge, vertical);
}

int RoundToInt(double v)
{
    // Values outside the int range stop at its ends instead of reaching an undefined cast. The
    // negated test also catches a value that is no number, which gives the smallest int.
    if (!(v > -2147483648.0 && v < 2147483647.0)) return v > 0 ? 2147483647 : -2147483647 - 1;
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

platform::PenStyle PenStyleOfNumber(std::int32_t s)
{
    switch (s) {
    case 1:
        return platform::PenStyle::Dash;
    case 2:
        return platform::PenStyle::Dot;
    case 3:
        return platform::PenStyle::DashDot;
    case 4:
        return platform::PenStyle::DashDotDot;
    case 5:
        return platform::PenStyle::Clear;
    case 6:
        return platform::PenStyle::InsideFrame;
    default:
        return platform::PenStyle::Solid;
    }
}

// Each cut works on the result of the one before. For the frame 0..10 both ways, (-5, 0)-(15, 20)
// becomes (0, 5)-(15, 20) at the left edge, (0, 5)-(10, 15) at the right edge and (0, 5)-(5, 10)
// at the bottom edge.
bool ClipSegment(const TRect& Frame, int& X1, int& Y1, int& X2, int& Y2)
{
    TRect f;
    NormalizeRect(Frame, f);
    // The cuts run in doubles, so rounding happens once at the end and does not tilt the line from
    // edge to edge.
    double x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
    const double l = f.Left, r = f.Right, t = f.Top, b = f.Bottom;
    ClipAtEdge(x1, y1, x2, y2, l, true, [l](double x, double) { return x < l; });
    ClipAtEdge(x1, y1, x2, y2, r, true, [r](double x, double) { return x > r; });
    ClipAtEdge(x1, y1, x2, y2, t, false, [t](double, double y) { return y < t; });
    ClipAtEdge(x1, y1, x2, y2, b, false, [b](double, double y) { return y > b; });
    X1 = RoundToInt(x1);
    Y1 = RoundToInt(y1);
    X2 = RoundToInt(x2);
    Y2 = RoundToInt(y2);
    auto inside = [&](double x, double y) { return x >= l && x <= r && y >= t && y <= b; };
    return inside(x1, y1) && inside(x2, y2);
}

namespace {

// The field order here must match the order in which StrToRect reads the rectangle back, since the
// stored text depends on it.
TRect AsRect(const TLineStyleRec& style)
{
    return {style.Color, style.Background, style.PenStyle, style.Thickness};
}

} // namespace

std::string RectToStr(const TLineStyleRec& style)
{
    return RectToStr(AsRect(style));
}

void StrToRect(const std::string& text, TLineStyleRec& style)
{
    // Starting from the current fields is what lets a missing or unreadable word keep its old
    // value.
    TRect r = AsRect(style);
    StrToRect(std::string_view(text), r);
    style = {r.Left, r.Top, r.Right, r.Bottom};
}

void ApplyLineStyle(platform::Canvas& canvas, const TLineStyleRec& style)
{
    canvas.pen.Color = static_cast<platform::TColor>(style.Color);
    canvas.brush.Color = static_cast<platform::TColor>(style.Background);
    canvas.pen.Style = PenStyleOfNumber(style.PenStyle);
    // A stored thickness of 0 or less is drawn one pixel wide.
    canvas.pen.Width = std::max(1, style.Thickness);
}

void SaveCanvasStyle(TLineStyleRec& style, const platform::Canvas& canvas)
{
    style.Color = static_cast<std::int32_t>(canvas.pen.Color);
    style.Background = static_cast<std::int32_t>(canvas.brush.Color);
    style.PenStyle = FromPenStyle(canvas.pen.Style) % 128;
    style.Thickness = canvas.pen.Width;
}

void RestoreCanvasStyle(const TLineStyleRec& style, platform::Canvas& canvas)
{
    ApplyLineStyle(canvas, style);
}

bool DrawStyledLine(platform::Canvas& canvas, const TRect& clip, const TLineStyleRec& style,
                    const std::string& caption, int x1, int y1, int x2, int y2)
{
    int ax = x1, ay = y1, bx = x2, by = y2;
    if (!ClipSegment(clip, ax, ay, bx, by)) return false;
    // Whole copies are kept, because a TLineStyleRec holds no brush style and could not bring it
    // back.
    const platform::Pen pen = canvas.pen;
    const platform::Brush brush = canvas.brush;
    ApplyLineStyle(canvas, style);
    canvas.MoveTo(ax, ay);
    canvas.LineTo(bx, by);
    canvas.pen = pen;
    canvas.brush = brush;
    if (!caption.empty()) {
        canvas.brush.Style = platform::BrushStyle::Clear;
        // The caption hangs on the uncut end, so it can lie outside clip even though the line does
        // not.
        canvas.TextOut(x2 - canvas.TextWidth(caption) / 2, y2 - canvas.TextHeight(caption) / 2, caption);
        canvas.brush = brush;
    }
    return true;
}

std::uint32_t PaletteCellNumberColor(int n)
{
    // Blue changes fastest. Cell 27 splits into g = 1, r = 2, b = 3, which gives green 85, red 170
    // and blue 255. The number must be in 0..63, which both callers here ensure.
    const int g = n / 16, r = (n / 4) % 4, b = n % 4;
    const int red = ValueToPixel(0, 255, 0, 3, r), green = ValueToPixel(0, 255, 0, 3, g),
              blue = ValueToPixel(0, 255, 0, 3, b);
    return platform::RGBColor(red, green, blue);
}

int NearestPaletteCell(std::uint32_t color)
{
    // Larger than the greatest possible distance, 3 x 255 x 255 = 195075, so cell 0 is always
    // accepted first. The strict comparison below then keeps the lower cell on a tie.
    double best = 1e13;
    int cell = 0;
    for (int n = 0; n < PaletteCellCount; ++n) {
        const std::uint32_t c = PaletteCellNumberColor(n);
        const double dr = platform::RedOf(c) - platform::RedOf(color),
                     dg = platform::GreenOf(c) - platform::GreenOf(color),
                     db = platform::BlueOf(c) - platform::BlueOf(color);
        const double d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            cell = n;
        }
    }
    return cell;
}

std::uint32_t PaletteCellColor(int column, int row, std::uint32_t defaultColor)
{
    // Column and row are checked separately, because column 8 in row 0 would otherwise pass as
    // cell 8, the first of row 1.
    if (column < 0 || column > 7 || row < 0 || row > 7) return defaultColor;
    return PaletteCellNumberColor(8 * row + column);
}

} // namespace qv
