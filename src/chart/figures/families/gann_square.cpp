// The Gann square (kind 14): the cell spanned by points 1 and 2 with its sides, half lines,
// diagonals, overlay lines and circles, repeated Gann_Sq_Prolong cells to every side. Only the cells
// that can reach the chart are drawn, in the order of the whole lattice, so the picture is the one
// of drawing every cell. Foreground pass only.
#include "chart/figures/families/figure_painting.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

using drawing_detail::RoundInt;

namespace {

// The largest circle in GannCellCircles has a half-axis of 0.7071 cell, while the cell's edge is
// 0.5 from its centre, so it sticks out by about 0.2071. A larger circle there needs a larger
// value here, or cells at the chart's edge would be left out too early.
constexpr double OutsideReach = 0.70710678118654752440 - 0.5; // beyond the cell, in cell sizes

// The numbers k in -N..N with Low + k Step - Margin <= To and Low + k Step + |Step| + Margin >= From.
TCellRange CellRange(int N, double Low, double Step, double Margin, double From, double To)
{
    TCellRange r;
    if (N < 0) return r;
    r.From = -N;
    r.To = N;
    // With no step all the cells coincide, so either all of them are kept or none, and the
    // division below is avoided.
    if (Step == 0) {
        if (Low - Margin > To || Low + Margin < From) r = {};
        return r;
    }
    // With Low 100, Step 10, Margin 2 and a chart from 125 to 148, a is 1.3 and b is 5, which
    // gives cells 2 to 5. A negative Step turns the bounds round, hence the swap.
    double a = (From - Margin - std::fabs(Step) - Low) / Step, b = (To + Margin - Low) / Step;
    if (a > b) std::swap(a, b);
    // If the bounds cannot be worked out, the full -N..N stands: that costs time but loses no
    // cell.
    if (!std::isfinite(a) || !std::isfinite(b)) return r;
    a = std::ceil(a);
    b = std::floor(b);
    if (a > N || b < -N) return {};
    r.From = std::max(r.From, static_cast<int>(a));
    r.To = std::min(r.To, static_cast<int>(b));
    return r;
}

// Keeps the width within 1 to 1000, so a thickness of zero or less still counts as one pixel.
int StyleWidth(const TLineStyle& S)
{
    return std::max(1, static_cast<int>(std::min<std::int32_t>(S.Thickness, 1000)));
}

} // namespace

// Returns the time range first, then the price range. The test is made in time and price units, so
// the pixel slack is converted to each.
std::pair<TCellRange, TCellRange> GannSquareCells(const TPrimitive& F, const TFigurePaint& P)
{
    const TRect& r = P.ChartRect;
    const int width =
        std::max({StyleWidth(F.Fib_Base_Line), StyleWidth(F.Trend_Line), StyleWidth(F.Retr_Line)});
    const double slack = 2 + width; // pixels of rounding and pen beyond a cell's computed edge
    const double dt = F.t_max - F.t_min, dp = F.price_max - F.price_min;
    // A chart of zero width gives 0 here instead of a division by zero.
    const double timePerPixel = r.Right != r.Left ? std::fabs(P.TimeTo - P.TimeFrom) / (r.Right - r.Left) : 0;
    const double pricePerPixel =
        r.Bottom != r.Top ? std::fabs(P.PriceHigh - P.PriceLow) / (r.Bottom - r.Top) : 0;
    const int n = F.Gann_Sq_Prolong;
    // Low is the smaller of the two values because point 2 may come before point 1, but dt keeps
    // its sign, so that number i means the same shift of i * dt as in DrawGannSquareFigure.
    return {CellRange(n, std::min(F.t_min, F.t_max), dt, OutsideReach * std::fabs(dt) + slack * timePerPixel,
                      std::min(P.TimeFrom, P.TimeTo), std::max(P.TimeFrom, P.TimeTo)),
            CellRange(n, std::min(F.price_min, F.price_max), dp,
                      OutsideReach * std::fabs(dp) + slack * pricePerPixel, std::min(P.PriceLow, P.PriceHigh),
                      std::max(P.PriceLow, P.PriceHigh))};
}

std::vector<TCellLine> GannCellLines(const TPrimitive& F, int X1, int Y1, int X2, int Y2)
{
    std::vector<TCellLine> lines;
    // Four sides and ten inner lines, then at most 7 + 5 + 3 grid positions with two lines each.
    lines.reserve(14 + 30);
    const int mx = (X1 + X2) / 2, my = (Y1 + Y2) / 2;
    lines.push_back({X1, Y1, X1, Y2, true});
    lines.push_back({X1, Y2, X2, Y2, true});
    lines.push_back({X2, Y2, X2, Y1, true});
    lines.push_back({X2, Y1, X1, Y1, true});
    // Each side's midpoint is joined to both corners of the opposite side, and the two diagonals
    // come last.
    for (const TCellLine& l :
         {TCellLine{X1, my, X2, Y2}, TCellLine{X1, my, X2, Y1}, TCellLine{mx, Y2, X1, Y1},
          TCellLine{mx, Y2, X2, Y1}, TCellLine{X2, my, X1, Y1}, TCellLine{X2, my, X1, Y2},
          TCellLine{mx, Y1, X1, Y2}, TCellLine{mx, Y1, X2, Y2}, TCellLine{X1, Y1, X2, Y2},
          TCellLine{X2, Y1, X1, Y2}})
        lines.push_back(l);
    // Each bit adds a grid of 8, 6 or 4 parts, and they can be combined. The middle lines then
    // repeat, as 4 of 8, 3 of 6 and 2 of 4 are the same place.
    for (const auto& [bit, parts] : {std::pair{10, 8}, std::pair{12, 6}, std::pair{15, 4}}) {
        if (!F.Text_Style.test(bit)) continue;
        for (int k = 1; k < parts; ++k) {
            const int yk = ValueToPixel(Y1, Y2, 0, parts, k), xk = ValueToPixel(X1, X2, 0, parts, k);
            lines.push_back({X1, yk, X2, yk, false});
            lines.push_back({xk, Y1, xk, Y2, false});
        }
    }
    return lines;
}

// Each box holds two opposite corners, and the shape is an ellipse unless the cell is square in
// pixels. Bit 0 uses the cell itself as the box.
std::vector<std::array<int, 4>> GannCellCircles(const TPrimitive& F, int X1, int Y1, int X2, int Y2)
{
    std::vector<std::array<int, 4>> boxes;
    if (F.Text_Style.test(0)) boxes.push_back({X1, Y1, X2, Y2});
    const double cx = (X1 + X2) / 2.0, cy = (Y1 + Y2) / 2.0;
    const auto centred = [&](double K) {
        // K is the half-axis as a share of the whole cell: for a cell from 0 to 100, 0.7071 gives
        // about -21 to 121, an ellipse through the four corners. The other values are below 0.5
        // and stay inside.
        const double rx = K * (X2 - X1), ry = K * (Y2 - Y1);
        boxes.push_back({RoundInt(cx - rx), RoundInt(cy - ry), RoundInt(cx + rx), RoundInt(cy + ry)});
    };
    if (F.Text_Style.test(1)) centred(0.70710678118654752440);
    if (F.Text_Style.test(2)) centred(0.3165);
    if (F.Text_Style.test(3)) centred(0.2503);
    if (F.Text_Style.test(4)) centred(0.2357);
    return boxes;
}

void DrawGannSquareFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass != 1 || IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max)) return;
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    // Arcs are not cut by ClipSegment, so the canvas has to clip them. The early return stands
    // before this call, so each set is matched by the clear at the end.
    c.SetClipRect({r.Left, r.Top, r.Right, r.Bottom});
    const auto [is, js] = GannSquareCells(F, P);
    const double dt = F.t_max - F.t_min, dp = F.price_max - F.price_min;
    // The cells repeat a few line shapes many times: each is drawn from its pixels.
    TLinePlotter plotter(c);
    for (int i = is.From; i <= is.To; ++i) {
        // Pixels are worked out from the values for each cell, not by adding a pixel width, so
        // rounding does not build up across the lattice.
        const int x1 = P.px(F.t_min + i * dt), x2 = P.px(F.t_max + i * dt);
        for (int j = js.From; j <= js.To; ++j) {
            const int y1 = P.py(F.price_min + j * dp), y2 = P.py(F.price_max + j * dp);
            for (const TCellLine& l : GannCellLines(F, x1, y1, x2, y2)) {
                const TLineStyle& style = l.Base ? F.Fib_Base_Line : F.Trend_Line;
                // Clipping works on copies, because the fallback below needs the uncut end points.
                int ax = l.X1, ay = l.Y1, bx = l.X2, by = l.Y2;
                if (!ClipSegment(r, ax, ay, bx, by)) continue;
                if (!plotter.Line(style, ax, ay, bx, by))
                    DrawClippedLine(c, r, style, {}, l.X1, l.Y1, l.X2, l.Y2);
            }
            const std::vector<std::array<int, 4>> circles = GannCellCircles(F, x1, y1, x2, y2);
            if (!circles.empty()) {
                ApplyLineStyle(c, F.Retr_Line);
                // The start and end points of the arc are the same corner, which draws the full
                // ellipse.
                for (const auto& b : circles)
                    c.Arc(b[0], b[1], b[2], b[3], b[2], b[1], b[2], b[1]);
            }
            // Only the original cell carries handles, as the repeated ones have no points to drag.
            if (i == 0 && j == 0 && P.EditMode && !F.Locked) {
                DrawFigureHandle(c, r, x1, y1);
                DrawFigureHandle(c, r, x2, y2);
            }
        }
    }
    c.ClearClipRect();
}

} // namespace qv
