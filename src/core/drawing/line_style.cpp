#include "core/drawing/line_style.hpp"

#include "core/geometry/pixel_mapping.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>
#include <charconv>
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
    default:
        return platform::PenStyle::Solid;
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

// A whole decimal 32-bit integer, blanks around it allowed.
bool ParseInt32(std::string_view word, std::int32_t& value)
{
    while (!word.empty() && word.front() == ' ')
        word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ')
        word.remove_suffix(1);
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return false;
    value = v;
    return true;
}

} // namespace

std::string RectToStr(const TLineStyleRec& style)
{
    const char sep = '\x01';
    return std::to_string(style.Color) + sep + std::to_string(style.Background) + sep +
           std::to_string(style.PenStyle) + sep + std::to_string(style.Thickness);
}

void StrToRect(const std::string& text, TLineStyleRec& style)
{
    std::int32_t* fields[4] = {&style.Color, &style.Background, &style.PenStyle, &style.Thickness};
    std::string_view rest = text;
    for (int i = 0; i < 4; ++i) {
        const auto p = rest.find('\x01');
        ParseInt32(rest.substr(0, p), *fields[i]);
        if (p == std::string_view::npos) break;
        rest.remove_prefix(p + 1);
    }
}

void ApplyLineStyle(platform::Canvas& canvas, const TLineStyleRec& style)
{
    canvas.pen.Color = static_cast<platform::TColor>(style.Color);
    canvas.brush.Color = static_cast<platform::TColor>(style.Background);
    canvas.pen.Style = ToPenStyle(style.PenStyle);
    canvas.pen.Width = std::max(1, style.Thickness);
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
