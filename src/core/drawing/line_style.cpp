#include "core/drawing/line_style.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "core/geometry/rect_text.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>
#include <string_view>

namespace qv {

namespace {

platform::PenStyle ToPenStyle(std::int32_t s)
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

// Cohen-Sutherland clipping to [left, right) x [top, bottom).
int Outcode(double x, double y, const TRect& r)
{
    int code = 0;
    if (x < r.Left) code |= 1;
    if (x > r.Right - 1) code |= 2;
    if (y < r.Top) code |= 4;
    if (y > r.Bottom - 1) code |= 8;
    return code;
}

bool ClipLine(const TRect& r, double& x1, double& y1, double& x2, double& y2)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top) return false;
    int c1 = Outcode(x1, y1, r), c2 = Outcode(x2, y2, r);
    for (int guard = 0; guard < 8; ++guard) {
        if (!(c1 | c2)) return true;
        if (c1 & c2) return false;
        const int c = c1 ? c1 : c2;
        double x = 0, y = 0;
        const double xl = r.Left, xr = r.Right - 1, yt = r.Top, yb = r.Bottom - 1;
        if (c & 8) {
            x = x1 + (x2 - x1) * (yb - y1) / (y2 - y1);
            y = yb;
        } else if (c & 4) {
            x = x1 + (x2 - x1) * (yt - y1) / (y2 - y1);
            y = yt;
        } else if (c & 2) {
            y = y1 + (y2 - y1) * (xr - x1) / (x2 - x1);
            x = xr;
        } else {
            y = y1 + (y2 - y1) * (xl - x1) / (x2 - x1);
            x = xl;
        }
        if (c == c1) {
            x1 = x;
            y1 = y;
            c1 = Outcode(x1, y1, r);
        } else {
            x2 = x;
            y2 = y;
            c2 = Outcode(x2, y2, r);
        }
    }
    return !(c1 | c2);
}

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
    TRect r = AsRect(style);
    StrToRect(std::string_view(text), r);
    style = {r.Left, r.Top, r.Right, r.Bottom};
}

void ApplyLineStyle(platform::Canvas& canvas, const TLineStyleRec& style)
{
    canvas.pen.Color = static_cast<platform::TColor>(style.Color);
    canvas.brush.Color = static_cast<platform::TColor>(style.Background);
    canvas.pen.Style = ToPenStyle(style.PenStyle);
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
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!ClipLine(clip, ax, ay, bx, by)) return false;
    const platform::Pen saved = canvas.pen;
    canvas.pen.Color = static_cast<platform::TColor>(style.Color);
    canvas.pen.Style = ToPenStyle(style.PenStyle);
    canvas.pen.Width = std::max(1, style.Thickness);
    canvas.MoveTo(static_cast<int>(ax + 0.5), static_cast<int>(ay + 0.5));
    canvas.LineTo(static_cast<int>(bx + 0.5), static_cast<int>(by + 0.5));
    canvas.pen = saved;
    if (!caption.empty()) {
        const platform::Brush brush = canvas.brush;
        canvas.brush.Style = platform::BrushStyle::Clear;
        canvas.TextOut(x2 - canvas.TextWidth(caption) / 2, y2 - canvas.TextHeight(caption) / 2, caption);
        canvas.brush = brush;
    }
    return true;
}

std::uint32_t PaletteCellNumberColor(int n)
{
    const int g = n / 16, r = (n / 4) % 4, b = n % 4;
    const int red = ValueToPixel(0, 255, 0, 3, r), green = ValueToPixel(0, 255, 0, 3, g),
              blue = ValueToPixel(0, 255, 0, 3, b);
    return platform::RGBColor(red, green, blue);
}

int NearestPaletteCell(std::uint32_t color)
{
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
    if (column < 0 || column > 7 || row < 0 || row > 7) return defaultColor;
    return PaletteCellNumberColor(8 * row + column);
}

} // namespace qv
