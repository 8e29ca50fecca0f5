// The free ellipse (kind 25), an ellipse through three points with its scaled copies, diameters and
// an inscribed polygon, and the spiral (kind 26) around point 1 in the frame of the three points,
// with rotated copies, the mirror spiral, the unit ellipse and the axes. Both are drawn step by step
// while they are placed; foreground pass only.
//
// The spiral's points are computed in doubles and rounded once; a stretch of the curve that stays
// outside the chart is not stroked, so a curve of millions of points costs little more than its
// sines and cosines.
#include "chart/figures/families/figure_painting.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/geometry/angles.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/words.hpp"
#include "platform/canvas/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

using drawing_detail::RoundInt;

namespace {

constexpr double DegToRad = 3.14159265358979323846 / 180;

// Phi is in degrees and S scales about the middle of P1P2. With S = 1, angle 0 gives P2, 180 gives
// P1 and 90 gives P3, so the curve runs through all three points.
std::array<int, 2> EllipsePoint(QPoint P1, QPoint P2, QPoint P3, double Phi, double S)
{
    return FreeEllipsePoint(P1.x(), P1.y(), P2.x(), P2.y(), P3.x(), P3.y(), S * std::cos(Phi * DegToRad),
                            S * std::sin(Phi * DegToRad));
}

void Segment(platform::Canvas& C, std::array<int, 2> A, std::array<int, 2> B)
{
    C.MoveTo(A[0], A[1]);
    C.LineTo(B[0], B[1]);
}

// The handles of the three points, as far as they are placed; false when a point is missing.
bool Handles(const TPrimitive& F, const TFigurePaint& P, QPoint& P1, QPoint& P2, QPoint& P3)
{
    platform::Canvas& c = *P.Canvas;
    // A locked figure shows no handles, even while it is being placed; a complete one shows them
    // in edit mode.
    const bool shown = (!P.Complete || P.EditMode) && !F.Locked;
    // The points are tested in the order they are placed, and each handle is drawn before the next
    // test, so a figure with two points shows two handles and still returns false.
    if (IsEmptyValue(F.price_min)) return false;
    P1 = {P.px(F.t_min), P.py(F.price_min)};
    c.pen.Style = platform::PenStyle::Solid;
    if (shown) DrawFigureHandle(c, P.ChartRect, P1.x(), P1.y());
    if (IsEmptyValue(F.price_max)) return false;
    P2 = {P.px(F.t_max), P.py(F.price_max)};
    if (shown) DrawFigureHandle(c, P.ChartRect, P2.x(), P2.y());
    if (IsEmptyValue(F.price_grid)) return false;
    P3 = {P.px(F.t_grid), P.py(F.price_grid)};
    if (shown) DrawFigureHandle(c, P.ChartRect, P3.x(), P3.y());
    return true;
}

// Words that do not parse are dropped, so the result can be shorter than the text; order and
// duplicates are kept.
std::vector<double> Numbers(const std::string& Text, const CharSet& Separators)
{
    std::vector<double> out;
    for (const std::string_view w : TextWords(Text, Separators)) {
        double v = 0;
        if (TextToFloatTry(w, v, 0)) out.push_back(v);
    }
    return out;
}

} // namespace

std::vector<double> FreeEllipseHarmonics(const TPrimitive& F)
{
    return Numbers(F.Free_Ellipse_Harmonics, MakeCharSet(" %"));
}

// S = 1 is the ellipse through the three points. Step 360 repeats step 0, which closes the
// polyline.
std::vector<QPoint> FreeEllipseCurve(QPoint P1, QPoint P2, QPoint P3, double S)
{
    std::vector<QPoint> points;
    points.reserve(361);
    for (int k = 0; k <= 360; ++k) {
        const auto e = EllipsePoint(P1, P2, P3, k, S);
        points.push_back({e[0], e[1]});
    }
    return points;
}

void DrawFreeEllipseFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass != 1) return;
    QPoint p1, p2, p3;
    // An incomplete figure leaves here with just its handles drawn, before the clip is set, so no
    // clip has to be undone.
    if (!Handles(F, P, p1, p2, p3)) return;
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    c.SetClipRect({r.Left, r.Top, r.Right, r.Bottom});
    ApplyLineStyle(c, F.Fib_Base_Line);
    c.Polyline(FreeEllipseCurve(p1, p2, p3, 1));
    double largest = 1;
    for (const double h : FreeEllipseHarmonics(F)) {
        largest = std::max(largest, h);
        // Harmonics are percents: 50 draws the ellipse at half size, 100 draws it over the base
        // curve.
        c.Polyline(FreeEllipseCurve(p1, p2, p3, h / 100));
    }
    if (F.Free_Ellipse_View_Axis) {
        const double s = largest / 100;
        // Angles 0 and 180 lie on the line P1P2, 90 and 270 on the line from its middle to point
        // 3. The two diameters meet at a right angle only if those lines do.
        Segment(c, EllipsePoint(p1, p2, p3, 0, s), EllipsePoint(p1, p2, p3, 180, s));
        Segment(c, EllipsePoint(p1, p2, p3, 90, s), EllipsePoint(p1, p2, p3, 270, s));
    }
    const int n = F.Free_Ellipse_Draw_Figure_Order;
    if (F.Free_Ellipse_Draw_Figure && n > 0) {
        // Vertex 1 sits at 180 degrees, on point 1. For n = 4 the angles are 180, 270, 360 and
        // 450; vertex n + 1 is a full turn after vertex 1, so the last side closes the polygon.
        const auto vertex = [&](int j) { return EllipsePoint(p1, p2, p3, 180.0 + 360.0 * (j - 1) / n, 1); };
        ApplyLineStyle(c, F.Retr_Line);
        for (int j = 1; j <= n; ++j)
            Segment(c, vertex(j), vertex(j + 1));
        if (F.Free_Ellipse_Draw_Figure_Chords) {
            ApplyLineStyle(c, F.Pitchfork_Angle_Style);
            // Each chord skips one vertex: n = 5 gives a five-pointed star, n = 3 gives the sides
            // again, and n = 4 draws both diagonals twice.
            for (int j = 1; j <= n; ++j)
                Segment(c, vertex(j), vertex(j + 2));
        }
    }
    c.ClearClipRect();
}

// --- spiral ---

TSpiralSense SpiralSense(int Direction, QPoint P1, QPoint P2, QPoint P3)
{
    static constexpr std::array<std::pair<int, double>, 8> Table{
        {{1, -90}, {1, 0}, {1, 90}, {1, 180}, {-1, 0}, {-1, -90}, {-1, -180}, {-1, -270}}};
    TSpiralSense s;
    if (Direction >= 0 && Direction < 8) {
        s.Sigma = Table[static_cast<std::size_t>(Direction)].first;
        s.Phi0 = Table[static_cast<std::size_t>(Direction)].second;
    }
    // The product is taken in 64 bits, since two differences of 50000 pixels already give
    // 2500000000, more than an int holds.
    const long long cross = static_cast<long long>(P2.x() - P1.x()) * (P3.y() - P1.y()) -
                            static_cast<long long>(P3.x() - P1.x()) * (P2.y() - P1.y());
    // When point 3 changes sides of the line P1P2, the frame's axes change handedness. Negating
    // both values makes up for it, so the spiral keeps its turning sense on the screen: {1, -90}
    // becomes {-1, 90}. Points in one line (cross 0) keep the table's values.
    if (cross < 0) {
        s.Sigma = -s.Sigma;
        s.Phi0 = -s.Phi0;
    }
    return s;
}

// R and Phi are polar coordinates in the skewed frame, not on the screen: R = 1 at angle 0 is
// point 2, and R = 1 at angle 90 is P1 + B.
std::array<double, 2> TSpiralFrame::AtD(double R, double Phi) const
{
    const double u = R * std::cos(Phi * DegToRad), v = R * std::sin(Phi * DegToRad);
    return {P1.x() + u * A.x() + v * B.x(), P1.y() + u * A.y() + v * B.y()};
}

std::array<int, 2> TSpiralFrame::At(double R, double Phi) const
{
    const auto d = AtD(R, Phi);
    return {RoundInt(d[0]), RoundInt(d[1])};
}

TSpiralFrame SpiralFrame(int Function, QPoint P1, QPoint P2, QPoint P3)
{
    TSpiralFrame f;
    const double r1 = SpiralRadius(Function, true, 360);
    f.P1 = P1;
    f.A = P2 - P1;
    const QPoint d = P3 - P1;
    // B points away from point 3. With Direction 0 and no flip, the curve is at -90 degrees after
    // one turn, where P1 - r1 * B is point 3 again, up to rounding. A law with radius 0 gets a
    // zero B instead of a division by zero.
    f.B = r1 != 0 && std::isfinite(r1) ? QPoint(RoundInt(-d.x() / r1), RoundInt(-d.y() / r1)) : QPoint();
    return f;
}

// H turns the curve by that many degrees, and S = -1 mirrors it. HideFlat matters to law 1: its
// stretch between k = 360 and 720 is left out when set, and runs at radius 1 otherwise.
std::vector<std::vector<QPoint>> SpiralRuns(const TSpiralFrame& Frame, const TSpiralSense& Sense,
                                            int Function, bool HideFlat, int Cycles, double H, int S,
                                            const TRect& Clip)
{
    std::vector<std::vector<QPoint>> runs;
    // One step is one degree. The count is 64 bits wide because ten million cycles make 3600000000
    // steps; 0 cycles give a single point and so no run.
    const long long last = 360LL * Cycles;
    if (last < 0) return runs;
    // A segment is stroked when its bounding box meets the clip widened by a pixel.
    const double left = Clip.Left - 1.0, right = Clip.Right + 1.0, top = Clip.Top - 1.0,
                 bottom = Clip.Bottom + 1.0;
    std::vector<QPoint> run;
    bool havePrevious = false;
    std::array<double, 2> previous{};
    const auto flush = [&] {
        if (run.size() > 1) runs.push_back(std::move(run));
        // A moved-from vector has unspecified contents, so it is cleared before it is filled
        // again.
        run.clear();
    };
    // The limit keeps rounded coordinates inside the range of int; NaN and infinity fail the test
    // too.
    const auto inRange = [](double v) { return std::isfinite(v) && std::fabs(v) < 1e9; };
    const double step = S * Sense.Sigma * DegToRad;
    const double cosStep = std::cos(step), sinStep = std::sin(step);
    double cosPhi = 1, sinPhi = 0;
    // The widened clip's corners in the frame's units (u, v): the clip lies inside the disk of the
    // largest corner radius there. Once the radius (which never falls as k grows) times cos of half
    // an angle step exceeds it, no later point and no chord between two of them can reach the clip.
    double reach = -1;
    const double det =
        static_cast<double>(Frame.A.x()) * Frame.B.y() - static_cast<double>(Frame.B.x()) * Frame.A.y();
    // With parallel axes or a zero B the frame cannot be inverted. reach then stays -1, which
    // turns the early stop off.
    if (det != 0) {
        reach = 0;
        for (const double x : {left - 1, right + 1})
            for (const double y : {top - 1, bottom + 1}) {
                const double dx = x - Frame.P1.x(), dy = y - Frame.P1.y();
                const double u = (dx * Frame.B.y() - dy * Frame.B.x()) / det;
                const double v = (Frame.A.x() * dy - Frame.A.y() * dx) / det;
                reach = std::max(reach, std::hypot(u, v));
            }
        // A chord between two points at radius r, one degree apart, comes as near as r * cos(0.5
        // degrees) to the centre, so the bound is raised slightly: 10 becomes about 10.0004.
        reach /= std::cos(std::fabs(step) / 2);
    }
    int untilTurn = 0;
    double previousR = -1;
    for (long long k = 0; k <= last; ++k) {
        // The angle's cosine and sine: exact at every whole turn of k, between them by rotating one
        // step of S sigma degrees at a time.
        if (untilTurn == 0) {
            // S multiplies the whole sum, so the start angle and the rotation are mirrored along
            // with the turning. The fresh sine and cosine every 360 steps stop rounding errors
            // from adding up over many turns.
            const double phi = (S * (Sense.Sigma * static_cast<double>(k) + H + Sense.Phi0)) * DegToRad;
            cosPhi = std::cos(phi);
            sinPhi = std::sin(phi);
            untilTurn = 360;
        } else {
            // The new cosine waits in c because the sine's line still needs the old one.
            const double c = cosPhi * cosStep - sinPhi * sinStep;
            sinPhi = sinPhi * cosStep + cosPhi * sinStep;
            cosPhi = c;
        }
        --untilTurn;
        const double turns = static_cast<double>(k) / 360;
        const double r = Function == 0   ? turns
                         : Function == 2 ? turns * turns
                                         : SpiralRadius(Function, HideFlat, static_cast<double>(k));
        if (IsEmptyValue(r)) {
            flush();
            // Without this the next point would be joined to the last one before the gap by a
            // straight line.
            havePrevious = false;
            continue;
        }
        // The previous radius is tested, so the chord from that point to this one is known to lie
        // outside as well. Law 1 waits until its flat stretch has passed.
        if (reach >= 0 && previousR > reach && (Function != 1 || k > 720)) break;
        previousR = r;
        const std::array<double, 2> p{Frame.P1.x() + r * (cosPhi * Frame.A.x() + sinPhi * Frame.B.x()),
                                      Frame.P1.y() + r * (cosPhi * Frame.A.y() + sinPhi * Frame.B.y())};
        if (!inRange(p[0]) || !inRange(p[1])) {
            flush();
            havePrevious = false;
            continue;
        }
        if (havePrevious) {
            const bool meets = std::max(previous[0], p[0]) >= left && std::min(previous[0], p[0]) <= right &&
                               std::max(previous[1], p[1]) >= top && std::min(previous[1], p[1]) <= bottom;
            if (meets) {
                // The first segment of a run brings its start point along; later ones add just
                // their end.
                if (run.empty()) run.push_back({RoundInt(previous[0]), RoundInt(previous[1])});
                run.push_back({RoundInt(p[0]), RoundInt(p[1])});
            } else {
                flush();
            }
        }
        previous = p;
        havePrevious = true;
    }
    flush();
    return runs;
}

std::vector<double> SpiralRotations(const TPrimitive& F)
{
    CharSet separators = MakeCharSet(" ");
    separators.set(8);
    return Numbers(F.Spiral_Add_Lines, separators);
}

void DrawSpiralFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (P.Pass != 1) return;
    QPoint p1, p2, p3;
    if (!Handles(F, P, p1, p2, p3)) return;
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    c.SetClipRect({r.Left, r.Top, r.Right, r.Bottom});
    const int law = F.Spiral_Function;
    const TSpiralFrame frame = SpiralFrame(law, p1, p2, p3);
    const TSpiralSense sense = SpiralSense(F.Spiral_Direction, p1, p2, p3);
    TLineStyle style = F.Fib_Base_Line;
    // style is captured by reference: each call draws with the style assigned last, so it must be
    // set before the call.
    const auto trace = [&](double H, int S) {
        TStyledLines lines(c, style);
        for (const auto& run :
             SpiralRuns(frame, sense, law, !F.Spiral_View_Ellipse, F.Spiral_Cycles, H, S, r))
            lines.Polyline(run);
    };
    ApplyLineStyle(c, F.Fib_Base_Line);
    trace(0, 1);
    // Law 1 needs no separate ellipse: with HideFlat off, its second turn runs at radius 1, which
    // is this same curve.
    if (F.Spiral_View_Ellipse && law != 1) {
        std::vector<QPoint> ellipse;
        for (int k = 0; k <= 360; ++k) {
            const auto e = frame.At(1, k);
            ellipse.push_back({e[0], e[1]});
        }
        TStyledLines(c, F.Fib_Base_Line).Polyline(ellipse);
    }
    const std::vector<double> rotations = SpiralRotations(F);
    if (!F.Spiral_Add_Lines.empty()) {
        style = F.Retr_Line;
        for (const double h : rotations)
            trace(h, 1);
    }
    if (F.Spiral_Inverse) {
        style = F.Parallel_Line_Base_Line;
        trace(0, -1);
        if (!F.Spiral_Add_Lines.empty()) {
            style = F.Parallel_Line_Line;
            for (const double h : rotations)
                trace(h, -1);
        }
    }
    if (F.Spiral_Axis) {
        ApplyLineStyle(c, F.Fib_Base_Line);
        // The axes reach as far as the curve's end: 3 cycles give radius 3 for law 0 and 9 for law
        // 2. A whole number of turns is not strictly between 360 and 720, so law 1 does not return
        // the empty value here.
        const double R = SpiralRadius(law, true, 360.0 * F.Spiral_Cycles);
        const auto axis = [&](double From, double To) {
            // The ends stay in doubles because DrawSegmentClipped cuts the line to the chart
            // before it rounds.
            const auto a = frame.AtD(R, From), b = frame.AtD(R, To);
            DrawSegmentClipped(c, r, F.Fib_Base_Line, {a[0], a[1], b[0], b[1]});
        };
        axis(0, 180);
        axis(90, 270);
    }
    c.ClearClipRect();
}

} // namespace qv
