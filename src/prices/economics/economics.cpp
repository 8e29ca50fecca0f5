/*
 * Books the result of a long or short trade into a running capital and profit sum, and draws
 * triangle markers for buy and sell signals. The two trade functions differ only in the sign of
 * the price move they hand to one shared booking step. That step sizes a trade from the current
 * capital and then changes it, so trades must be booked in their real order when results are
 * reinvested. The markers share one width rule and one label routine.
 */
#include "prices/economics/economics.hpp"

#include "core/base/empty_value.hpp"
#include "core/text/number_text.hpp"
#include "core/text/numbers.hpp"
#include "prices/series/single_time_set.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <string>

namespace qv {

namespace {

bool BookTrade(const TEconomic_Info& Info, double& Capital, double& ProfitSum, double Entry, double Move)
{
    // Worked out before Capital changes below, so a percent commission is charged on the capital
    // the trade started with.
    const double commission = Info.CommissionKind == 1 ? Capital * Info.Commission / 100.0 : Info.Commission;
    // Capital 1000, entry 50, move 2, spread 0.1, leverage 100 and a commission of 1 dollar give
    // (2 - 0.2) * 1 * 1000 / 50 - 1 = 35. With Reinvest 50 the capital then becomes 1017.5, while
    // the profit sum takes the full 35.
    const double p = (Move - 2.0 * Info.Spread) * (Info.Leverage / 100.0) * Capital / Entry - commission;
    ProfitSum += p;
    Capital += (Info.Reinvest / 100.0) * p;
    return true;
}

bool UsableEntry(double Entry)
{
    // The entry price is a divisor in BookTrade, so zero, empty, infinite and NaN prices are
    // stopped here.
    return Entry != 0 && Entry != EmptyValue && std::isfinite(Entry);
}

void DrawLabel(platform::Canvas& Canvas, int X, int Y, const platform::CanvasRect& Rect,
               const TTime_Set* Series, int Bar)
{
    if (!Series || Bar < 1 || Bar > Series->Count()) return;
    Canvas.font = platform::Font{};
    Canvas.font.Name = "Arial";
    Canvas.font.SetSize(8);
    Canvas.font.Color = platform::clBlack;
    std::string text = FloatToShortText(Series->Bar(Bar)->Close());
    if (text.size() > 20) text.resize(20);
    // The height depends on the font, which is therefore set first; the clamp keeps the text
    // inside the rectangle vertically.
    const int ty = ClampInt(Rect.Top, Rect.Bottom - Canvas.TextHeight(text), Y);
    const platform::Brush keep = Canvas.brush;
    Canvas.brush.Style = platform::BrushStyle::Clear;
    Canvas.TextOut(X, ty, text);
    Canvas.brush = keep;
}

} // namespace

void InitEconomicInfo(TEconomic_Info& Info)
{
    Info = TEconomic_Info{};
}

bool LongTradeProfit(const TEconomic_Info& Info, double& Capital, double& ProfitSum, double Entry,
                     double Exit)
{
    if (!UsableEntry(Entry)) return false;
    return BookTrade(Info, Capital, ProfitSum, Entry, Exit - Entry);
}

bool ShortTradeProfit(const TEconomic_Info& Info, double& Capital, double& ProfitSum, double Entry,
                      double Exit)
{
    if (!UsableEntry(Entry)) return false;
    return BookTrade(Info, Capital, ProfitSum, Entry, Entry - Exit);
}

int MarkerHalfWidth(int Size)
{
    return static_cast<int>(std::nearbyint(Size * 0.7)); // the default rounding: a half to even
}

void DrawBuyMarker(platform::Canvas& Canvas, int X, int Y, const platform::CanvasRect& Rect, int Size,
                   const TTime_Set* Series, int Bar, bool Framed)
{
    Canvas.pen = platform::Pen{platform::RGBColor(0, 128, 0), 1};
    Canvas.brush = platform::Brush{platform::RGBColor(0, 255, 0)};
    // The lower bound leaves room for the apex at y - Size. With Size 10, X 100 and y 50 the base
    // runs from 93 to 107, the apex is at 40 and the label starts at 110.
    const int y = ClampInt(Rect.Top + Size, Rect.Bottom, Y);
    const int w = MarkerHalfWidth(Size);
    Canvas.Polygon({QPoint(X - w, y), QPoint(X, y - Size), QPoint(X + w, y)});
    if (Framed) {
        Canvas.pen.Color = platform::clBlack;
        Canvas.MoveTo(X - w - 1, y + 1);
        Canvas.LineTo(X - w - 1, y - Size - 1);
        Canvas.LineTo(X + w + 1, y - Size - 1);
        Canvas.LineTo(X + w + 1, y + 1);
        Canvas.LineTo(X - w - 1, y + 1);
    }
    DrawLabel(Canvas, X + w + 3, y, Rect, Series, Bar);
}

void DrawSellMarker(platform::Canvas& Canvas, int X, int Y, const platform::CanvasRect& Rect, int Size,
                    const TTime_Set* Series, int Bar, bool Framed)
{
    Canvas.pen = platform::Pen{platform::RGBColor(255, 0, 0), 1};
    Canvas.brush = platform::Brush{platform::RGBColor(255, 146, 133)};
    // Mirrors the buy marker: the room for the apex is kept at the bottom, because it points down
    // to y + Size.
    const int y = ClampInt(Rect.Top, Rect.Bottom - Size, Y);
    const int w = MarkerHalfWidth(Size);
    Canvas.Polygon({QPoint(X - w, y), QPoint(X, y + Size), QPoint(X + w, y)});
    if (Framed) {
        Canvas.pen.Color = platform::clBlack;
        Canvas.MoveTo(X - w - 1, y - 1);
        Canvas.LineTo(X - w - 1, y + Size + 1);
        Canvas.LineTo(X + w + 1, y + Size + 1);
        Canvas.LineTo(X + w + 1, y - 1);
        Canvas.LineTo(X - w - 1, y - 1);
    }
    DrawLabel(Canvas, X + w + 3, y, Rect, Series, Bar);
}

} // namespace qv
