// The Gann fan (kind 8): rays from point 1 at ratios of the base line's rise, mirrored in time and
// in price on request, in a linear, squared or square-root price scale, with an optional label at
// point 1. Foreground pass only.
#include "chart/figures/families/figure_painting.hpp"
#include "core/base/astro_math.hpp"
#include "core/base/kept_values.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/text/char_set.hpp"
#include "core/text/colors.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/julian_time.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <memory>

namespace qv {

using drawing_detail::RoundInt;
using drawing_detail::TransparentTextOut;

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// The two numbers around the first separator of a word.
bool SplitPair(const std::string& Word, std::size_t At, double& A, double& B)
{
    // The second half runs to the end of the word, so any further separator stays in it. When the
    // first half does not read, B is left alone, and both callers give up on false.
    return TextToFloatTry(Word.substr(0, At), A, 0) && TextToFloatTry(Word.substr(At + 1), B, 0);
}

// The line from P1 through E extended by the scale: a straight ray 501 times P1E, or a curve of the
// squared or square-root scale on to the edge.
void DrawRay(TPrimitive& F, const TFigurePaint& P, const TLineStyle& Style, int X1, int Y1, double EX,
             double EY)
{
    // Scale 0 is the linear one. EX and EY are doubles, so the 501-fold product is not worked out
    // in int, where a steep ratio could overflow.
    if (F.Gan_Fan_Scale == 0) {
        DrawSegmentClipped(*P.Canvas, P.ChartRect, Style,
                           {double(X1), double(Y1), X1 + 501 * (EX - X1), Y1 + 501 * (EY - Y1)});
        return;
    }
    // Scale 1 picks the squared curve, any other non-zero value the square-root one. The curve
    // takes whole pixels, hence the rounding of the end point.
    DrawPowerCurve(*P.Canvas, P.ChartRect, Style, true, F.Gan_Fan_Scale == 1, X1, Y1, RoundInt(EX),
                   RoundInt(EY), F.price_min, F.price_max);
}

void DrawBaseLine(TPrimitive& F, const TFigurePaint& P, int X1, int Y1, int X2, int Y2)
{
    // Ends at point 2 instead of running on: the curve gets false where DrawRay passes true.
    if (F.Gan_Fan_Scale == 0)
        DrawArrowLine(*P.Canvas, P.ChartRect, F.Fib_Base_Line, {X1, Y1}, {X2, Y2});
    else
        DrawPowerCurve(*P.Canvas, P.ChartRect, F.Fib_Base_Line, false, F.Gan_Fan_Scale == 1, X1, Y1, X2, Y2,
                       F.price_min, F.price_max);
}

} // namespace

// Reads one ratio by the first kind of mark found, tested in the order below: "2x1" is 2, "1/2" or
// "1:2" is tan(22.5 degrees), about 0.414, "50%" is 0.5, "45*" is tan(45 degrees), or 1, and a
// bare number is itself. A zero divisor or an unreadable number gives nullopt.
std::optional<double> GannRatio(const std::string& Word)
{
    double a = 0, b = 0, s = 0;
    const std::size_t x = Word.find_first_of("xX");
    if (x != std::string::npos) {
        if (!SplitPair(Word, x, a, b) || b == 0) return std::nullopt;
        s = a / b;
    } else if (const std::size_t d = Word.find_first_of("/:"); d != std::string::npos) {
        if (!SplitPair(Word, d, a, b) || b == 0) return std::nullopt;
        // The quotient is a share of 45 degrees, not a slope, so "1/2" differs from "1x2", which
        // is 0.5.
        s = std::tan(45.0 * a / b * DegreesToRadians);
    } else if (Word.find('%') != std::string::npos) {
        if (!TextToFloatTry(RemoveCharAnsi(Word, '%'), a, 0)) return std::nullopt;
        s = a / 100;
    } else if (Word.find('*') != std::string::npos) {
        if (!TextToFloatTry(RemoveCharAnsi(Word, '*'), a, 0)) return std::nullopt;
        s = std::tan(a * DegreesToRadians);
    } else {
        if (!TextToFloatTry(Word, a, 0)) return std::nullopt;
        s = a;
    }
    // A quotient can overflow even when both numbers read, so callers get finite ratios only.
    if (!std::isfinite(s)) return std::nullopt;
    return s;
}

// Checks the first word of each item with the same GannRatio that ReadGannItems uses. The colour
// word is not checked, and nullopt means no bad ratio was found.
std::optional<std::string> FirstUnreadableGannRatio(const std::string& Lines)
{
    const CharSet items = MakeCharSet(";"), blank = MakeCharSet(" ");
    const int n = WordCountAnsi(Lines, items);
    for (int i = 1; i <= n; ++i) {
        // An item of blanks yields an empty word and is passed over, not reported.
        const std::string word = ExtractWordAnsi(1, ExtractWordAnsi(i, Lines, items), blank);
        if (!word.empty() && !GannRatio(word)) return word;
    }
    return std::nullopt;
}

namespace {

// The ratio and colour of each item of a ray list that reads.
struct TGannItem
{
    double Ratio = 0;
    std::int32_t Color = 0;
};
using TGannItems = std::vector<TGannItem>;

// Items whose ratio does not read are dropped, so an index in the result need not match the
// position in the text.
TGannItems ReadGannItems(const std::string& Lines, std::int32_t LineColor)
{
    TGannItems read;
    const CharSet items = MakeCharSet(";"), blank = MakeCharSet(" ");
    const int n = WordCountAnsi(Lines, items);
    for (int i = 1; i <= n; ++i) {
        const std::string item = ExtractWordAnsi(i, Lines, items);
        const std::optional<double> s = GannRatio(ExtractWordAnsi(1, item, blank));
        if (!s) continue;
        // The second word is the item's colour, with LineColor handed over as the fallback.
        read.push_back({*s, static_cast<std::int32_t>(TextToColor(ExtractWordAnsi(2, item, blank),
                                                                  static_cast<Color>(LineColor)))});
    }
    return read;
}

// A ray list with the line colour its items without a colour of their own take.
struct TGannListKey
{
    std::string Lines;
    // Part of the key because the stored items already have the fallback colour filled in. Without
    // it, two fans with the same text but different line colours would share one set of colours.
    std::int32_t LineColor = 0;
    bool operator==(const TGannListKey&) const = default;
};

struct TGannListHash
{
    std::size_t operator()(const TGannListKey& k) const
    {
        return std::hash<std::string>()(k.Lines) ^ std::hash<std::int32_t>()(k.LineColor) * 31;
    }
};

// The lists in use, each read once (fans are drawn frame after frame).
std::shared_ptr<const TGannItems> GannItems(const std::string& Lines, std::int32_t LineColor)
{
    // One store serves all fans. The shared pointer lets a caller go on using its list even if the
    // store lets the entry go.
    static TKeptValues<TGannListKey, std::shared_ptr<const TGannItems>, TGannListHash> kept(256);
    return kept.Get({Lines, LineColor},
                    [&] { return std::make_shared<const TGannItems>(ReadGannItems(Lines, LineColor)); });
}

} // namespace

// Returns only the far points, since every ray starts at (X1, Y1). Each item gives one, two or
// four rays, in list order, which is also the drawing order.
std::vector<TGannRay> GannRays(const TPrimitive& F, int X1, int Y1, int X2, int Y2)
{
    std::vector<TGannRay> rays;
    const std::shared_ptr<const TGannItems> items = GannItems(F.Gan_Fan_Lines1, F.Trend_Line.Color);
    rays.reserve(items->size() * 4);
    for (const auto& [s, color] : *items) {
        // Pixel y grows downwards, so Y1 - Y2 is the rise. With point 1 at (100, 300), point 2 at
        // (200, 200) and ratio 2, dy and dx are both 200 and the plain ray aims at (200, 100).
        const double dy = std::nearbyint((Y1 - Y2) * s), dx = std::nearbyint((X2 - X1) * s);
        rays.push_back({double(X2), Y1 - dy, color});
        // The time mirror scales the run instead of the rise, which inverts the slope: the same
        // numbers give (300, 200), a slope of 1/2. At ratio 1 it coincides with the plain ray.
        if (F.Gan_Fan_Mirrored) rays.push_back({X1 + dx, double(Y2), color});
        // The price mirror reflects the rays about the height of point 1: (200, 500) here, and
        // (300, 400) when both mirrors are on.
        if (F.Gan_Fan_Price_Mirror) rays.push_back({double(X2), Y1 + dy, color});
        if (F.Gan_Fan_Price_Mirror && F.Gan_Fan_Mirrored)
            rays.push_back({X1 + dx, double(Y1 + (Y1 - Y2)), color});
    }
    return rays;
}

std::string GannLabelText(const TPrimitive& F, int X1, int Y1, int X2, int Y2)
{
    // The price difference is measured in the fan's own scale: plain, between squares, or between
    // square roots. Absolute values make the order of the two points irrelevant.
    double dP = std::fabs(F.price_max - F.price_min);
    std::string name;
    if (F.Gan_Fan_Scale == 1) {
        dP = std::fabs(F.price_max * F.price_max - F.price_min * F.price_min);
        name = "Sqr";
    } else if (F.Gan_Fan_Scale == 2) {
        dP = std::fabs(std::sqrt(F.price_max) - std::sqrt(F.price_min));
        name = "Sqroot";
    }
    std::string text;
    // Equal times would divide by zero, so the rate is left out and the text holds the angle at
    // most.
    if (F.t_max != F.t_min) {
        const double dt = std::fabs(F.t_max - F.t_min);
        if (F.TimeBar == 0) {
            text = FloatToShortText(dP * OneDayJC / dt) + " " + name + "$/day";
        } else {
            const double L = F.Series ? F.Series->BarPeriod : 0;
            // Here dt counts bars, and dt * L turns it into time. With a bar of a quarter day, a
            // price change of 10 over 5 bars reads as 2 per bar and 8 per day.
            text = FloatToShortText(dP / dt) + " " + name +
                   "$/bar = " + FloatToShortText(dP * OneDayJC / (dt * L)) + " " + name + "$/day";
        }
    }
    if (F.Gan_Fan_Point_Actual_Angle) {
        // The angle is taken from pixels, so it changes with the chart's zoom. One above 180 is
        // shown as its negative counterpart: 315 becomes 45 with a minus sign.
        const double a = ArcTan2Full(double(Y1 - Y2), double(X2 - X1)) / DegreesToRadians;
        text += a > 180 ? "  -" + AngleToText(1, 360 - a) : "  " + AngleToText(1, a);
    }
    return text;
}

void DrawGannFanFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass != 1 || IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max)) return;
    platform::Canvas& c = *P.Canvas;
    const int X1 = P.px(F.t_min), Y1 = P.py(F.price_min), X2 = P.px(F.t_max), Y2 = P.py(F.price_max);
    DrawBaseLine(F, P, X1, Y1, X2, Y2);
    if (F.Gan_Fan_Price_Mirror) DrawBaseLine(F, P, X1, Y1, X2, Y1 + (Y1 - Y2));
    if (P.EditMode && !F.Locked) {
        DrawFigureHandle(c, P.ChartRect, X1, Y1);
        DrawFigureHandle(c, P.ChartRect, X2, Y2);
    }
    for (const TGannRay& r : GannRays(F, X1, Y1, X2, Y2)) {
        // The colour goes into a copy, because F.Trend_Line.Color must stay as it is: GannRays
        // uses it as the fallback colour and as part of the lookup key.
        TLineStyle style = F.Trend_Line;
        style.Color = r.Color;
        DrawRay(F, P, style, X1, Y1, r.EX, r.EY);
    }
    if (P.Complete && !F.Drag_Price && !F.Gan_Fan_Point_Angle) return;
    const std::string text = GannLabelText(F, X1, Y1, X2, Y2);
    // The font is set before TextHeight is called, since the height depends on it.
    c.font.Color = platform::clRed;
    c.font.SetSize(9);
    c.font.Bold = true;
    if (F.Gan_Fan_Point_Angle) {
        // The label goes below point 1 when the base line rises and above it otherwise, which
        // keeps it off the line.
        const int y = Y2 < Y1 ? Y1 + 1 : Y1 - c.TextHeight(text) - 1;
        TransparentTextOut(c, X1 + 1, y, text);
    }
    // Later text on this canvas must not inherit the bold red.
    c.font.Color = platform::clBlack;
    c.font.Bold = c.font.Italic = c.font.Underline = c.font.StrikeOut = false;
}

} // namespace qv
