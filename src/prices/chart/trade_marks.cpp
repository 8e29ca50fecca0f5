/*
 * Draws the triangle of a simulated buy or sell with an optional frame and price text. The two
 * public functions choose direction and colours, and DrawTradeMark does the rest: it fits the
 * triangle vertically into the bounds, paints it, and puts pen and brush back at the end.
 */
#include "prices/chart/trade_marks.hpp"

#include "core/drawing/drawing_helpers.hpp"
#include "core/text/number_text.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

void DrawTradeMark(platform::Canvas& Canvas, int X, int Y, bool Up, bool Lost, int Bar,
                   const TTime_Set& History, int Size, const TRect& Bounds, platform::TColor Fill,
                   platform::TColor Edge)
{
    // Size 10 gives a half-width of 7.
    const int half = static_cast<int>(std::lround(0.7 * Size));
    // The base at Y, the apex Size away, both inside the bounds.
    int base = Y;
    // The limits leave room for the apex: with Size 10 and Bounds 0..100 an upward base at 5 moves
    // to 10, a downward one at 95 to 90. The inner max keeps the upper limit from falling below
    // the lower one when Bounds is shorter than Size, which std::clamp requires.
    if (Up)
        base = std::clamp(base, Bounds.Top + Size, std::max(Bounds.Top + Size, Bounds.Bottom));
    else
        base = std::clamp(base, Bounds.Top, std::max(Bounds.Top, Bounds.Bottom - Size));
    const int apex = Up ? base - Size : base + Size;
    const platform::Pen pen = Canvas.pen;
    const platform::Brush brush = Canvas.brush;
    Canvas.pen = platform::Pen{Edge};
    Canvas.brush.Color = Fill;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.Polygon({QPoint(X - half, base), QPoint(X + half, base), QPoint(X, apex)});
    // FrameRect draws with the brush, hence the change to black after the filled triangle is done.
    if (Lost) {
        Canvas.brush.Color = platform::clBlack;
        Canvas.FrameRect(X - half - 2, std::min(base, apex) - 2, X + half + 3, std::max(base, apex) + 3);
    }
    if (const TSingle_Time_Set* bar = History.Bar(Bar); bar != nullptr) {
        Canvas.font.Name = "Arial";
        Canvas.font.SetSize(8);
        Canvas.font.Color = platform::clBlack;
        const std::string text = FloatToShortText(bar->Values[3]);
        drawing_detail::TransparentTextOut(Canvas, X + half + 2,
                                           (base + apex) / 2 - Canvas.TextHeight(text) / 2, text);
    }
    Canvas.pen = pen;
    Canvas.brush = brush;
}

} // namespace

void DrawBuyTradeMark(platform::Canvas& Canvas, int X, int Y, bool Lost, int Bar, const TTime_Set& History,
                      int Size, const TRect& Bounds)
{
    DrawTradeMark(Canvas, X, Y, true, Lost, Bar, History, Size, Bounds, platform::clLime, platform::clGreen);
}

void DrawSellTradeMark(platform::Canvas& Canvas, int X, int Y, bool Lost, int Bar, const TTime_Set& History,
                       int Size, const TRect& Bounds)
{
    DrawTradeMark(Canvas, X, Y, false, Lost, Bar, History, Size, Bounds, platform::RGBColor(255, 146, 133),
                  platform::clRed);
}

} // namespace qv
