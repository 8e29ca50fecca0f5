// The grid (kind 3), a skewed lattice of the lines through points 1-2 and 1-3 and their copies, and
// the "128" figure (kind 4), the price and time projections of point 3 by multiples of the span of
// points 1 and 2. The grid draws in the foreground pass; the "128" figure in every pass.
#include "chart/figures/families/figure_painting.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/figures/figure_helpers.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>

namespace qv {

// Draws two figures from up to three anchors, keeping the arithmetic in time and price apart from
// the painting. For the grid, GridLines builds the lattice and DrawGridFigure picks the style by
// whether a line is a base line or a copy. For the other figure, Is128HighLowHigh decides the
// direction, which sets both the marker colours and the sign of the projections from
// Projections128. Both tolerate a half-placed figure: they paint what the existing points allow
// and stop there.
void DrawGridFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass != 1 || IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max)) return;
    const TGridLines lines = GridLines(F, P);
    for (const TGridLine& l : lines.Lines)
        DrawLineAcrossFrame(*P.Canvas, P.ChartRect, l.Base ? F.Fib_Base_Line : F.Retr_Line, l.A, l.B);
}

void Draw128Figure(TPrimitive& F, const TFigurePaint& P)
{
    if (IsEmptyValue(F.price_min)) return;
    platform::Canvas& c = *P.Canvas;
    // Reads as true until all three points exist, so the first two markers are red during placing
    // and may turn blue once point 3 is known.
    const bool highLow = Is128HighLowHigh(F);
    const platform::TColor a = highLow ? platform::clRed : platform::clBlue;
    const platform::TColor b = highLow ? platform::clBlue : platform::clRed;
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min);
    DrawMarkerBox(c, P.ChartRect, x1, y1, Primitive_Metka_Radius, a, 1, false, true);
    if (IsEmptyValue(F.price_max)) return;
    const int x2 = P.px(F.t_max), y2 = P.py(F.price_max);
    DrawMarkerBox(c, P.ChartRect, x2, y2, Primitive_Metka_Radius, a, 1, false, true);
    if (IsEmptyValue(F.price_grid)) return;
    const int x3 = P.px(F.t_grid), y3 = P.py(F.price_grid);
    DrawMarkerBox(c, P.ChartRect, x3, y3, Primitive_Metka_Radius, b, 1, false, true);
    c.pen.Width = 1;
    c.pen.Color = platform::clBlack;
    c.pen.Style = platform::PenStyle::Solid;
    const TRect& r = P.ChartRect;
    const auto retrColor = static_cast<platform::TColor>(F.Retr_Line.Color);
    for (const T128Projection& pr : Projections128(F)) {
        const int y = P.py(pr.Price);
        if (F.Draw_Price_128) DrawClippedLine(c, r, F.Retr_Line, {}, r.Left, y, r.Right, y);
        const int x = P.px(pr.Time);
        if (F.Draw_Time_128) {
            DrawClippedLine(c, r, F.Retr_Line, {}, x, r.Bottom, x, r.Top);
            // The date text comes from the series, so without one the time line is drawn
            // unlabelled.
            if (F.DigitsTime_128 && F.Series)
                DrawRotatedLabel(c, r, x, 8, "Arial",
                                 F.Series->DateTimeText(1, false, F.TimeToDate(pr.Time), false, false, 0),
                                 retrColor, r.Bottom);
        }
        if (F.Draw_Price_128 && F.Digits_128) {
            const std::string price = LevelPriceText(F, pr.Price);
            // During placing the label also names the pattern and takes its colour; once complete
            // it is the bare price in the line's colour.
            if (P.Complete)
                DrawLevelLabel(c, r, y, price, retrColor);
            else
                DrawLevelLabel(c, r, y,
                               (highLow ? "High-Low-High" : "Low-High-Low") + std::string("  ") + price,
                               highLow ? platform::clRed : platform::clBlue);
        }
    }
    if (F.DrawLine_128) {
        DrawClippedLine(c, r, F.Fib_Base_Line, {}, x2, y2, x3, y3);
        DrawClippedLine(c, r, F.Fib_Base_Line, {}, x1, y1, x3, y3);
    }
}

TGridLines GridLines(const TPrimitive& F, const TFigurePaint& P)
{
    TGridLines g;
    const auto point = [&](double T, double Price) { return QPoint(P.px(T), P.py(Price)); };
    g.Lines.push_back({point(F.t_min, F.price_min), point(F.t_max, F.price_max), true});
    // With two points there is no second direction yet, so the result is the single base line.
    if (IsEmptyValue(F.price_grid)) return g;
    g.Lines.push_back({point(F.t_min, F.price_min), point(F.t_grid, F.price_grid), true});
    const double dT = F.t_max - F.t_min, dP = F.price_grid - F.price_min;
    // Zero is left out because that copy would cover the base line in the other style.
    for (int k = -20; k <= 20; ++k)
        if (k != 0)
            g.Lines.push_back(
                {point(F.t_min + k * dT, F.price_min), point(F.t_max + k * dT, F.price_max), false});
    for (int k = -20; k <= 20; ++k)
        if (k != 0)
            g.Lines.push_back(
                {point(F.t_min, F.price_min + k * dP), point(F.t_grid, F.price_grid + k * dP), false});
    return g;
}

bool Is128HighLowHigh(const TPrimitive& F)
{
    if (IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max) || IsEmptyValue(F.price_grid)) return true;
    // Compares the middle of points 1 and 2 with point 3; equality counts as false.
    return (F.price_min + F.price_max) / 2 > F.price_grid;
}

// Needs all three points, which Draw128Figure has checked before calling. Prices 100, 80, 85 have
// their middle at 90, above 85, so ratio 1.28 projects upwards: 85 + 20 * 1.28 = 110.6. Times 0,
// 10, 14 give 14 + 10 * 1.28 = 26.8.
std::vector<T128Projection> Projections128(const TPrimitive& F)
{
    std::vector<T128Projection> out;
    const CharSet separators = MakeCharSet(" ;");
    const int n = WordCountAnsi(F.Ratio_128, separators);
    const bool highLow = Is128HighLowHigh(F);
    // Absolute spans make the result independent of the order of points 1 and 2, so a positive
    // ratio projects to a time after point 3.
    const double span = std::fabs(F.price_max - F.price_min), time = std::fabs(F.t_max - F.t_min);
    for (int i = 1; i <= n; ++i) {
        double r = 0;
        // A word that does not read as a number is passed over and the remaining ratios still
        // count.
        if (!TextToFloatTry(ExtractWordAnsi(i, F.Ratio_128, separators), r, 0)) continue;
        out.push_back({highLow ? F.price_grid + span * r : F.price_grid - span * r, F.t_grid + time * r});
    }
    return out;
}

} // namespace qv
