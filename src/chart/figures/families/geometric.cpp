// The geometric figures (kind 10): rectangles, ellipses, triangles, free rectangles and wedges
// (filled before the bars, outlined in both background passes), and the wave, the saw and the
// irregular saw across the chart with their period labels (foreground pass).
#include "chart/figures/families/figure_painting.hpp"
#include "core/base/astro_math.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "platform/canvas/canvas.hpp"

#include <cmath>

namespace qv {

using drawing_detail::RoundInt;
using drawing_detail::TransparentTextOut;

namespace {

// Turns a figure's stored times and prices into pixels and paints it as a filled shape, an outline
// or a curve. DrawGeometricFigure projects up to three anchors into this struct, stops at the
// first missing one that the kind needs, and lets the kind and the pass choose between Fill,
// Outline and DrawCurve. Fill and Outline take the ellipse box and the fourth corner from the same
// helpers, so both describe the same shape. Curves are computed apart from the painting, as one
// pixel row per column for kinds 5 and 6 and as segments for kind 7.
struct TAnchors
{
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0;
};

void Line(const TPrimitive& F, const TFigurePaint& P, int X1, int Y1, int X2, int Y2)
{
    DrawClippedLine(*P.Canvas, P.ChartRect, F.Figure_Style, {}, X1, Y1, X2, Y2);
}

void Fill(const TPrimitive& F, const TFigurePaint& P, const TAnchors& A)
{
    platform::Canvas& c = *P.Canvas;
    ApplyLineStyle(c, F.Figure_Style);
    // Must follow ApplyLineStyle, so that the border of the filled shape ends up in the brush
    // colour and does not show as an outline of its own.
    c.pen.Color = c.brush.Color;
    switch (F.Figure_Kind) {
    case 0:
        c.Rectangle(A.X1, A.Y1, A.X2 + 1, A.Y2 + 1);
        break;
    case 1:
        if (const auto box = GeometricEllipseBox(F, P)) c.Ellipse((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
        break;
    case 2:
        c.Polygon({{A.X1, A.Y1}, {A.X2, A.Y2}, {A.X3, A.Y3}});
        break;
    case 3: {
        const QPoint p4 = FreeRectangleFourth(A.X1, A.Y1, A.X2, A.Y2, A.X3, A.Y3);
        c.Polygon({{A.X1, A.Y1}, {A.X2, A.Y2}, {A.X3, A.Y3}, p4});
        break;
    }
    default:
        break;
    }
}

void Outline(const TPrimitive& F, const TFigurePaint& P, const TAnchors& A)
{
    switch (F.Figure_Kind) {
    case 0:
        Line(F, P, A.X1, A.Y1, A.X1, A.Y2);
        Line(F, P, A.X1, A.Y2, A.X2, A.Y2);
        Line(F, P, A.X2, A.Y2, A.X2, A.Y1);
        Line(F, P, A.X2, A.Y1, A.X1, A.Y1);
        break;
    case 1:
        ApplyLineStyle(*P.Canvas, F.Figure_Style);
        if (const auto box = GeometricEllipseBox(F, P)) {
            const auto& b = *box;
            // The same box corner serves as start and end, so the arc runs round the whole ellipse
            // instead of a part of it.
            P.Canvas->Arc(b[0], b[1], b[2], b[3], b[2], b[1], b[2], b[1]);
        }
        break;
    case 2:
        Line(F, P, A.X1, A.Y1, A.X2, A.Y2);
        Line(F, P, A.X2, A.Y2, A.X3, A.Y3);
        Line(F, P, A.X3, A.Y3, A.X1, A.Y1);
        break;
    case 3: {
        const QPoint p4 = FreeRectangleFourth(A.X1, A.Y1, A.X2, A.Y2, A.X3, A.Y3);
        Line(F, P, A.X1, A.Y1, A.X2, A.Y2);
        Line(F, P, A.X2, A.Y2, A.X3, A.Y3);
        Line(F, P, p4.x(), p4.y(), A.X3, A.Y3);
        Line(F, P, A.X1, A.Y1, p4.x(), p4.y());
        break;
    }
    case 4:
        // The two legs meet at point 3 while points 1 and 2 stay unjoined; the shape is open,
        // which is why Fill has no case for it.
        Line(F, P, A.X1, A.Y1, A.X3, A.Y3);
        Line(F, P, A.X2, A.Y2, A.X3, A.Y3);
        break;
    default:
        break;
    }
}

void DrawCurve(const TPrimitive& F, const TFigurePaint& P, const TAnchors& A)
{
    platform::Canvas& c = *P.Canvas;
    ApplyLineStyle(c, F.Figure_Style);
    if (F.Figure_Kind == 5 || F.Figure_Kind == 6) {
        const std::vector<int> rows = WaveRows(F, P, A.Y1, A.Y2);
        const TRect& r = P.ChartRect;
        for (int x = r.Left; x < r.Right; ++x) {
            // WaveRows covers Left to Right inclusive, one column more than this loop visits, so
            // the look-up at x + 1 stays in range.
            const int y = rows[static_cast<std::size_t>(x - r.Left)];
            // Tests the start row alone; a stroke that begins inside and ends outside is cut by
            // the clip rectangle set in DrawGeometricFigure.
            if (y < r.Top || y > r.Bottom) continue;
            c.MoveTo(x, y);
            c.LineTo(x + 1, rows[static_cast<std::size_t>(x + 1 - r.Left)]);
        }
    } else {
        for (const TSegmentD& s : IrregularSawSegments(F, P))
            Line(F, P, RoundInt(s.X1), RoundInt(s.Y1), RoundInt(s.X2), RoundInt(s.Y2));
    }
    c.font.Name = "Arial";
    c.font.Color = platform::clBlack;
    c.font.SetSize(8);
    c.font.Bold = true;
    c.font.Italic = c.font.Underline = c.font.StrikeOut = false;
    const int h = c.TextHeight("Yi");
    // Rows grow downwards: if point 2 lies below point 1 its label moves one text height down,
    // otherwise one up. The label of point 3 uses the opposite sign.
    const int d = A.Y2 > A.Y1 ? h : -h;
    TransparentTextOut(c, A.X2, A.Y2 + d, PeriodLabel(F, std::fabs(F.t_max - F.t_min)));
    if (F.Figure_Kind == 7)
        TransparentTextOut(c, A.X3, A.Y3 - d, PeriodLabel(F, std::fabs(F.t_grid - F.t_max)));
}

} // namespace

// Centres the ellipse on point 1; the factor sqrt(2) makes it pass through point 2 when k is 1.
// With w = 30 and h = -40 the half axes are about 42 and -57, so the box runs from x1 - 42, y1 -
// 57 to x1 + 42, y1 + 57.
std::optional<std::array<int, 4>> GeometricEllipseBox(const TPrimitive& F, const TFigurePaint& P)
{
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min), x2 = P.px(F.t_max), y2 = P.py(F.price_max);
    const double w = P.px(P.TimeFrom + (F.t_max - F.t_min)) - P.px(P.TimeFrom);
    const double h = P.py(P.PriceLow + (F.price_max - F.price_min)) - P.py(P.PriceLow);
    const double k = std::hypot(w, h) / std::hypot(x2 - x1, y2 - y1);
    const double a = w * k * std::sqrt(2.0), b = h * k * std::sqrt(2.0);
    // Anchors on the same pixel make k divide by zero; the callers then skip the ellipse.
    if (!std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
    const int ia = RoundInt(a), ib = RoundInt(b);
    return std::array<int, 4>{x1 - ia, y1 + ib, x1 + ia, y1 - ib};
}

// Adds the edge from point 2 to point 3 to point 1, which gives a parallelogram: (0,0), (10,0),
// (12,5) lead to (2,5).
QPoint FreeRectangleFourth(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    return {X1 + (X3 - X2), Y1 + (Y3 - Y2)};
}

std::vector<int> WaveRows(const TPrimitive& F, const TFigurePaint& P, int Y1, int Y2)
{
    const TRect& r = P.ChartRect;
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(std::max(0, r.Right - r.Left + 1)));
    const bool saw = F.Figure_Kind == 6;
    for (int x = r.Left; x <= r.Right; ++x)
        rows.push_back(CycleRow(saw, CyclePhase(F, P, x), Y1, Y2));
    return rows;
}

// Goes from column to time and from time to degrees, with 0 at point 1 and 180 at point 2. The
// anchors are thus half a period apart; a time midway between them gives 90.
double CyclePhase(const TPrimitive& F, const TFigurePaint& P, int X)
{
    const TRect& r = P.ChartRect;
    const double t = static_cast<double>(LinearInterp(P.TimeFrom, P.TimeTo, r.Left, r.Right, X));
    return static_cast<double>(LinearInterp(0, 180, F.t_min, F.t_max, t));
}

TCycleRow::TCycleRow(bool Saw, int Y1, int Y2)
    : saw_(Saw), sine_(Y1, Y2, -1, 1), rise_(Y1, Y2, 0, Pi), fall_(Y2, Y1, Pi, 2 * Pi)
{
}

int TCycleRow::operator()(double U) const
{
    // The sine is shifted by 270 degrees so that phase 0 is its lowest value, -1, mapped to Y1,
    // and phase 180 its highest, mapped to Y2. The saw needs no shift: it runs from Y1 to Y2 in
    // the first half turn and back in the second.
    const double phi = AngleMod(360, U + (saw_ ? 0 : 270)) * Pi / 180;
    if (saw_) return phi < Pi ? rise_(phi) : fall_(phi);
    return sine_(std::sin(phi));
}

int CycleRow(bool Saw, double U, int Y1, int Y2)
{
    return TCycleRow(Saw, Y1, Y2)(U);
}

std::vector<TSegmentD> IrregularSawSegments(const TPrimitive& F, const TFigurePaint& P)
{
    std::vector<TSegmentD> out;
    out.reserve(102);
    const double vt = F.t_grid - F.t_min, vp = F.price_grid - F.price_min;
    const double at = F.t_max - F.t_min, ap = F.price_max - F.price_min;
    const double bt = F.t_grid - F.t_max, bp = F.price_grid - F.price_max;
    // Each copy is moved by the step from point 1 to point 3, so its second leg ends where the
    // next copy starts. Points (0,10), (4,16), (6,12) give a step of (6,2), and copy 1 runs
    // (6,12), (10,18), (12,14).
    for (int k = -25; k <= 25; ++k) {
        const double t1 = F.t_min + k * vt, p1 = F.price_min + k * vp;
        const double t2 = F.t_max + k * vt, p2 = F.price_max + k * vp;
        out.push_back({double(P.px(t1)), double(P.py(p1)), double(P.px(t1 + at)), double(P.py(p1 + ap))});
        out.push_back({double(P.px(t2)), double(P.py(p2)), double(P.px(t2 + bt)), double(P.py(p2 + bp))});
    }
    return out;
}

std::string PeriodLabel(const TPrimitive& F, double Span)
{
    if (F.TimeBar == 1) return TrimShort(FloatToFixedText(7, 1, Span)) + " bars";
    return DurationToText(0, Span / OneDayJC);
}

void DrawGeometricFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (IsEmptyValue(F.price_min)) return;
    platform::Canvas& c = *P.Canvas;
    c.pen.Style = platform::PenStyle::Solid;
    const bool handles = (!P.Complete || P.EditMode) && !F.Locked;
    TAnchors a;
    a.X1 = P.px(F.t_min);
    a.Y1 = P.py(F.price_min);
    if (handles) DrawFigureHandle(c, P.ChartRect, a.X1, a.Y1);
    if (IsEmptyValue(F.price_max)) return;
    a.X2 = P.px(F.t_max);
    a.Y2 = P.py(F.price_max);
    if (handles) DrawFigureHandle(c, P.ChartRect, a.X2, a.Y2);
    const int kind = F.Figure_Kind;
    // While the figure is being placed this edge shows before point 3 exists, hence its position
    // ahead of the return below.
    if (!P.Complete && (kind == 2 || kind == 3)) Line(F, P, a.X1, a.Y1, a.X2, a.Y2);
    if (kind == 2 || kind == 3 || kind == 4 || kind == 7) {
        if (IsEmptyValue(F.price_grid)) return;
        a.X3 = P.px(F.t_grid);
        a.Y3 = P.py(F.price_grid);
        if (handles) DrawFigureHandle(c, P.ChartRect, a.X3, a.Y3);
    }
    if (kind > 7) return;
    const TRect& r = P.ChartRect;
    // No return may stand between here and ClearClipRect, or the clip would stay on for later
    // drawing.
    c.SetClipRect({r.Left, r.Top, r.Right, r.Bottom});
    if (kind <= 3 && P.Pass == 0 && F.Figure_BackGround) Fill(F, P, a);
    if (kind <= 4 && (P.Pass == 0 || P.Pass == 3)) Outline(F, P, a);
    if (kind >= 5 && P.Pass == 1) DrawCurve(F, P, a);
    c.ClearClipRect();
}

} // namespace qv
