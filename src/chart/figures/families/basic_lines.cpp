// The basic line figures: the trend line (kind 0), the support/resistance level (1), the channel (6)
// and the parallel lines with their grid variant (7). Each draws in the foreground pass only.
#include "chart/figures/families/figure_painting.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <cstdio>

namespace qv {

using drawing_detail::RoundInt;
using drawing_detail::TransparentTextOut;

namespace {

// Puts the pen back to a thin solid black line, so that whatever is drawn next does not inherit a
// figure's style.
void EndPen(platform::Canvas& Canvas)
{
    Canvas.pen.Width = 1;
    Canvas.pen.Color = platform::clBlack;
    Canvas.pen.Style = platform::PenStyle::Solid;
}

// Draws through the two anchor points, prolonged as the figure asks. The handles sit on the
// anchors themselves, not on the prolonged ends, and a locked figure shows none.
void DrawTrendLine(TPrimitive& F, const TFigurePaint& P)
{
    if (IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max)) return;
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min), x2 = P.px(F.t_max), y2 = P.py(F.price_max);
    DrawProlongedSegment(*P.Canvas, P.ChartRect, F.Trend_Line, x1, y1, x2, y2, F.Trend_Line_Prolong);
    if (P.EditMode && !F.Locked) {
        DrawFigureHandle(*P.Canvas, P.ChartRect, x1, y1);
        DrawFigureHandle(*P.Canvas, P.ChartRect, x2, y2);
    }
}

// Only price_max sets the height, and the line spans the chart whatever the anchor times are.
// Still, both prices must be set before anything is drawn.
void DrawLevel(TPrimitive& F, const TFigurePaint& P)
{
    if (IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max)) return;
    const int y2 = P.py(F.price_max);
    const TRect& r = P.ChartRect;
    DrawClippedLine(*P.Canvas, r, F.Trend_Line, {}, r.Left, y2, r.Right, y2);
    DrawLevelLabel(*P.Canvas, r, y2, LevelPriceText(F, F.price_max),
                   static_cast<platform::TColor>(F.Trend_Line.Color));
}

// Draws as much as the points set so far allow: one handle for the first point, the base line with
// the second, and the parallels with the third.
void DrawChannel(TPrimitive& F, const TFigurePaint& P)
{
    if (IsEmptyValue(F.price_min)) return;
    platform::Canvas& c = *P.Canvas;
    c.pen.Style = platform::PenStyle::Solid;
    // Handles show while the figure is still being placed as well as in edit mode, unlike those of
    // the trend line.
    const bool handles = (!P.Complete || P.EditMode) && !F.Locked;
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min);
    if (handles) DrawFigureHandle(c, P.ChartRect, x1, y1);
    if (!IsEmptyValue(F.price_max)) {
        const int x2 = P.px(F.t_max), y2 = P.py(F.price_max);
        if (handles) DrawFigureHandle(c, P.ChartRect, x2, y2);
        int x3 = 0, y3 = 0;
        const bool third = !IsEmptyValue(F.price_grid);
        if (third) {
            x3 = P.px(F.t_grid);
            y3 = P.py(F.price_grid);
            if (handles) DrawFigureHandle(c, P.ChartRect, x3, y3);
        }
        // The lines are computed from pixels, so the distances and ratios hold on the screen at
        // the current scale. Without a third point only the base line comes back.
        const std::vector<TChannelLine> lines = ChannelLines(
            x1, y1, x2, y2, third, x3, y3, F.Parallel_Line_Mirrored, F.Parallel_Line_Additional_Ratios);
        for (const TChannelLine& l : lines)
            DrawProlongedSegment(c, P.ChartRect, l.Base ? F.Parallel_Line_Base_Line : F.Parallel_Line_Line,
                                 l.Segment.X1, l.Segment.Y1, l.Segment.X2, l.Segment.Y2,
                                 F.Parallel_Line_Prolong);
    }
    EndPen(c);
}

// Grows point by point like the channel, but fills the chart with evenly spaced lines once the
// third point is set.
void DrawParallelLines(TPrimitive& F, const TFigurePaint& P)
{
    if (IsEmptyValue(F.price_min)) return;
    platform::Canvas& c = *P.Canvas;
    c.pen.Style = platform::PenStyle::Solid;
    const bool handles = (!P.Complete || P.EditMode) && !F.Locked;
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min);
    if (handles) DrawFigureHandle(c, P.ChartRect, x1, y1);
    if (!IsEmptyValue(F.price_max)) {
        const int x2 = P.px(F.t_max), y2 = P.py(F.price_max);
        if (handles) DrawFigureHandle(c, P.ChartRect, x2, y2);
        // During placement a guide line shows the direction of the coming parallels. It reaches
        // 500 times the anchor distance both ways, so anchors 10 pixels apart give 5000 pixels on
        // each side, and clipping cuts it to the chart.
        if (!P.Complete) {
            const double dx = x2 - x1, dy = y2 - y1;
            DrawSegmentClipped(c, P.ChartRect, F.Fib_Base_Line,
                               {x1 - 500 * dx, y1 - 500 * dy, x1 + 500 * dx, y1 + 500 * dy});
        }
        if (!IsEmptyValue(F.price_grid)) {
            const int x3 = P.px(F.t_grid), y3 = P.py(F.price_grid);
            if (handles) DrawFigureHandle(c, P.ChartRect, x3, y3);
            const bool grid = F.Parallel_Lines_Kind == 1;
            const TParallelFamilies families = ParallelFamilies(x1, y1, x2, y2, x3, y3, grid);
            for (const TSegmentD& s : families.First)
                DrawSegmentClipped(c, P.ChartRect, F.Trend_Line, s);
            for (const TSegmentD& s : families.Second)
                DrawSegmentClipped(c, P.ChartRect, F.Trend_Line, s);
            // The grid also marks the two sides that define it, from point 1 to point 2 and from
            // point 2 to point 3.
            if (grid) {
                DrawClippedLine(c, P.ChartRect, F.Trend_Line, {}, x1, y1, x2, y2);
                DrawClippedLine(c, P.ChartRect, F.Trend_Line, {}, x2, y2, x3, y3);
            }
        }
    }
    EndPen(c);
}

} // namespace

// Returns the base line first, flagged so that the caller can give it its own style. The others
// start at X3 and repeat the base line's dx and dy, which keeps them parallel to it.
std::vector<TChannelLine> ChannelLines(int X1, int Y1, int X2, int Y2, bool Third, int X3, int Y3,
                                       bool Mirrored, const std::string& AdditionalRatios)
{
    std::vector<TChannelLine> lines;
    const double dx = X2 - X1, dy = Y2 - Y1;
    lines.push_back({{double(X1), double(Y1), double(X2), double(Y2)}, true});
    if (!Third) return lines;
    lines.push_back({{double(X3), double(Y3), X3 + dx, Y3 + dy}, false});
    // yb is the height of the base line at X3 and w the signed distance from the third point to
    // it. With a base from (0,100) to (100,50) and a third point (50,35), yb is 75 and w is 40, so
    // the mirrored line passes through 35 + 80 = 115, as far below the base as the third point is
    // above.
    const int yb = ValueToPixel(Y1, Y2, X1, X2, X3);
    const int w = yb - Y3;
    if (Mirrored) lines.push_back({{double(X3), double(Y3 + 2 * w), X3 + dx, Y3 + dy + 2 * w}, false});
    if (!AdditionalRatios.empty()) {
        const CharSet separators = MakeCharSet(" ;");
        const int n = WordCountAnsi(AdditionalRatios, separators);
        for (int i = 1; i <= n; ++i) {
            double r = 0;
            // A word that is not a number is skipped and the rest still count.
            if (!TextToFloatTry(ExtractWordAnsi(i, AdditionalRatios, separators), r, 0)) continue;
            // The ratio is a percentage of w measured from the base line: with yb 75 and w 40, a
            // ratio of 50 gives an offset of 20, so the line starts at 55 and its mirror at 95. A
            // ratio of 100 falls on the third point's line.
            const int o = RoundInt(w * r / 100);
            lines.push_back({{double(X3), double(yb - o), X3 + dx, yb + dy - o}, false});
            if (Mirrored) lines.push_back({{double(X3), double(yb + o), X3 + dx, yb + dy + o}, false});
        }
    }
    return lines;
}

// Makes 201 lines parallel to the side 1-2 and, for a grid, 201 parallel to the side 2-3. Clipping
// to the chart is left to the caller.
TParallelFamilies ParallelFamilies(int X1, int Y1, int X2, int Y2, int X3, int Y3, bool Grid)
{
    TParallelFamilies f;
    // A vertical side has no single height at X3, so Y1 stands in and the division by zero is
    // avoided.
    const double yb = X1 == X2 ? Y1 : Y1 + double(Y2 - Y1) * (X3 - X1) / (X2 - X1);
    const double D = yb - Y3;
    const double ax = 500.0 * (X2 - X1), ay = 500.0 * (Y2 - Y1);
    for (int i = -100; i <= 100; ++i) {
        const double y = Y3 + std::nearbyint(i * D);
        f.First.push_back({X3 - ax, y - ay, X3 + ax, y + ay});
    }
    // A horizontal side 2-3 has no horizontal spacing and would divide by zero, so the second
    // family stays empty.
    if (Grid && Y2 != Y3) {
        const double E = double(Y3 - Y1) * (X3 - X2) / (Y2 - Y3) + (X3 - X1);
        const double bx = 500.0 * (X3 - X2), by = 500.0 * (Y3 - Y2);
        for (int i = -100; i <= 100; ++i) {
            const double x = X2 + std::nearbyint(i * E);
            f.Second.push_back({x - bx, Y2 - by, x + bx, Y2 + by});
        }
    }
    return f;
}

// A figure without a series falls back to two decimals.
std::string LevelPriceFormat(const TPrimitive& F)
{
    return F.Series ? F.Series->SlotFormat(3) : std::string("%12.2f");
}

// Format must take exactly one double, as snprintf cannot check it. Text beyond 127 characters is
// cut, and trimming drops the padding of a fixed width, so 12.5 with "%12.2f" becomes "12.50".
std::string FormatLevelPrice(const std::string& Format, double Price)
{
    char text[128];
    std::snprintf(text, sizeof text, Format.c_str(), Price);
    return TrimShort(text);
}

std::string LevelPriceText(const TPrimitive& F, double Price)
{
    return FormatLevelPrice(LevelPriceFormat(F), Price);
}

// Like the three entry points after it, leaves every pass but 1 empty, so the figure is not
// painted twice.
void DrawTrendLineFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass == 1) DrawTrendLine(F, P);
}

void DrawLevelFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass == 1) DrawLevel(F, P);
}

void DrawChannelFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass == 1) DrawChannel(F, P);
}

void DrawParallelLinesFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass == 1) DrawParallelLines(F, P);
}

} // namespace qv
