// The pitchfork (kind 5): the median line from point 1 through the middle of points 2 and 3, the
// outer lines from points 2 and 3, with interior, further, angle, level and sliding lines on request.
// Foreground pass only.
#include "chart/figures/families/figure_painting.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Builds a pitchfork as a list of segments in pixels and then draws the list in one go.
// DrawPitchforkFigure projects the anchors, marks each one as it becomes available and goes on to
// PitchforkLines once all three exist. Every segment carries a mode, passed on to
// DrawProlongedSegment, and a flag that chooses between the angle style and the main line style.
// The order in which segments are added is the order in which they are drawn.
double Rnd(double V)
{
    return std::nearbyint(V);
}

// The numbers of a list separated by blanks or ";"; pieces that do not read are skipped.
std::vector<double> Percentages(const std::string& List)
{
    std::vector<double> out;
    const CharSet separators = MakeCharSet(" ;");
    const int n = WordCountAnsi(List, separators);
    for (int i = 1; i <= n; ++i) {
        double v = 0;
        if (TextToFloatTry(ExtractWordAnsi(i, List, separators), v, 0)) out.push_back(v);
    }
    return out;
}

} // namespace

std::vector<TForkLine> PitchforkLines(const TPrimitive& F, int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    std::vector<TForkLine> lines;
    const double mx = (X2 + X3) * 0.5, my = (Y2 + Y3) * 0.5;
    // All prongs share this one vector, which keeps them parallel. With point 1 at (0,0) and
    // points 2 and 3 at (10,4) and (10,8) the middle is (10,6) and the vector (5000,3000).
    const double ex = Rnd(500 * (mx - X1)), ey = Rnd(500 * (my - Y1));
    const auto fork = [&](double QX, double QY, bool Prolong) {
        // Prolonging adds the same length backwards, so the prong also extends behind its starting
        // point.
        if (Prolong)
            lines.push_back({{QX - ex, QY - ey, QX + ex, QY + ey}, 3, false});
        else
            lines.push_back({{QX, QY, QX + ex, QY + ey}, 3, false});
    };
    const auto angle = [&](double QX, double QY) {
        lines.push_back({{double(X1), double(Y1), QX, QY}, 1, true});
    };
    fork(X1, Y1, F.Pitchfork_Prolong);
    fork(X2, Y2, F.Pitchfork_Prolong);
    fork(X3, Y3, F.Pitchfork_Prolong);
    if (F.Pitchfork_Angle) {
        lines.push_back({{double(X1), double(Y1), X1 + 500.0 * (X2 - X1), Y1 + 500.0 * (Y2 - Y1)}, 3, true});
        lines.push_back({{double(X1), double(Y1), X1 + 500.0 * (X3 - X1), Y1 + 500.0 * (Y3 - Y1)}, 3, true});
    }
    if (F.Pitchfork_50) {
        // Horizontal levels at the middle and the quarters between the rows of points 2 and 3:
        // rows 100 and 200 give 150, 175 and 125.
        for (const double y : {Rnd((Y2 + Y3) / 2.0), Rnd((Y2 + 3.0 * Y3) / 4), Rnd((3.0 * Y2 + Y3) / 4)})
            lines.push_back({{double(X1), y, double(X2), y}, 1, true});
    }
    if (F.Pitchfork_Kind == 1) {
        // Weights of 3/4 and 1/4 put the extra prongs halfway between the median and the outer
        // lines.
        for (const double w : {0.75, 0.25}) {
            const double qx = Rnd(w * X2 + (1 - w) * X3), qy = Rnd(w * Y2 + (1 - w) * Y3);
            fork(qx, qy, F.Pitchfork_Prolong);
            if (F.Pitchfork_Angle) angle(qx, qy);
        }
    } else if (F.Pitchfork_Kind == 2) {
        // Weights in sixths for points 2 and 3, which split each half of the fork into thirds.
        // These prongs are not prolonged, and angle lines go to the pairs {2,4} and {4,2}, the
        // ones nearer the median.
        const int parts[4][2] = {{1, 5}, {2, 4}, {5, 1}, {4, 2}};
        for (int k = 0; k < 4; ++k) {
            const double qx = Rnd((parts[k][0] * X2 + parts[k][1] * X3) / 6.0);
            const double qy = Rnd((parts[k][0] * Y2 + parts[k][1] * Y3) / 6.0);
            fork(qx, qy, false);
            if (F.Pitchfork_Angle && (k == 1 || k == 3)) angle(qx, qy);
        }
    }
    double largest = -1;
    const double wx = X3 - X2, wy = Y3 - Y2;
    for (const double p : Percentages(F.Pitchfork_AddRatios)) {
        // The ratio refers to the full width of the fork but is laid off from the middle to both
        // sides, hence the half. A ratio of 100 lands on points 2 and 3 themselves, 200 a full
        // width from the middle.
        const double q = p / 2;
        largest = std::max(largest, q);
        for (const double sign : {1.0, -1.0}) {
            const double qx = Rnd(mx + sign * wx * q / 100), qy = Rnd(my + sign * wy * q / 100);
            fork(qx, qy, F.Pitchfork_Prolong);
            if (F.Pitchfork_Angle) angle(qx, qy);
        }
    }
    // Above 50 the added prongs start outside points 2 and 3, so the base line is stretched to
    // reach the furthest pair; otherwise, also with an empty list, it joins points 2 and 3.
    if (largest > 50)
        lines.push_back({{Rnd(mx + wx * largest / 100), Rnd(my + wy * largest / 100),
                          Rnd(mx - wx * largest / 100), Rnd(my - wy * largest / 100)},
                         3,
                         false});
    else
        lines.push_back({{double(X2), double(Y2), double(X3), double(Y3)}, 3, false});
    const double mrx = Rnd(mx), mry = Rnd(my);
    for (const double s : Percentages(F.Pitchfork_Super)) {
        // Goes s percent of the way from point 1 to the middle and adds half the base from there
        // towards the side of point 2. At 100 the segment ends on point 2.
        const double ax = X1 + Rnd(s * (mrx - X1) / 100), ay = Y1 + Rnd(s * (mry - Y1) / 100);
        lines.push_back({{ax, ay, ax + (X2 - mrx), ay + (Y2 - mry)}, 0, true});
    }
    return lines;
}

void DrawPitchforkFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass != 1) return;
    platform::Canvas& c = *P.Canvas;
    c.pen.Style = platform::PenStyle::Solid;
    if (IsEmptyValue(F.price_min)) return;
    const bool handles = (!P.Complete || P.EditMode) && !F.Locked;
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min);
    if (handles) DrawFigureHandle(c, P.ChartRect, x1, y1);
    if (IsEmptyValue(F.price_max)) return;
    const int x2 = P.px(F.t_max), y2 = P.py(F.price_max);
    if (handles) DrawFigureHandle(c, P.ChartRect, x2, y2);
    // Handles for points 1 and 2 are already drawn, but the lines need all three points.
    if (IsEmptyValue(F.price_grid)) return;
    const int x3 = P.px(F.t_grid), y3 = P.py(F.price_grid);
    if (handles) DrawFigureHandle(c, P.ChartRect, x3, y3);
    for (const TForkLine& l : PitchforkLines(F, x1, y1, x2, y2, x3, y3))
        DrawProlongedSegment(c, P.ChartRect, l.Angle ? F.Pitchfork_Angle_Style : F.Pitchfork_Line,
                             l.Segment.X1, l.Segment.Y1, l.Segment.X2, l.Segment.Y2, l.Mode);
    // Puts the pen back to a plain black line, so the style of the fork does not carry over into
    // later drawing.
    c.pen.Width = 1;
    c.pen.Color = platform::clBlack;
    c.pen.Style = platform::PenStyle::Solid;
}

} // namespace qv
