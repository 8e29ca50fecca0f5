// Waves and regular lines (kind 11): the harmonic wave and the saw with their overtones, the 2 and 4
// wings waves repeated by their period, and equidistant time lines with intermediate lines, drawn
// in both background passes, and their labels in the foreground pass. "Regular Lines" (sub-kind 4)
// has labels only; sub-kinds 5 and 6 only handles.
#include "chart/figures/families/figure_painting.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

using drawing_detail::TransparentTextOut;

namespace {

struct TWaveAnchors
{
    int Count = 0; // the anchors whose pixels are known
    std::array<int, 5> X{}, Y{};
};

// The anchors (time, price) of the figure: P1..P5.
std::array<std::pair<double, double>, 5> AnchorValues(const TPrimitive& F)
{
    return {{{F.t_min, F.price_min},
             {F.t_max, F.price_max},
             {F.t_grid, F.price_grid},
             {F.t_grid1, F.price_grid1},
             {F.t_grid2, F.price_grid2}}};
}

bool Inside(const TRect& R, int X, int Y)
{
    return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

bool Background(const TFigurePaint& P)
{
    return P.Pass == 0 || P.Pass == 3;
}

void DrawCurves(const TPrimitive& F, const TFigurePaint& P, const TWaveAnchors& A)
{
    platform::Canvas& c = *P.Canvas;
    ApplyLineStyle(c, F.Cycle_Line_Style);
    if (F.Cycle_Kind == 4) return; // regular lines: labels only
    const std::vector<double> phases = CyclePhases(F, P);
    const auto draw = [&](const TLineStyle& Style, int Harmonic) {
        const std::vector<TCycleStep> steps = CycleSteps(F, P, phases, A.Y[0], A.Y[1], Harmonic);
        if (PlotCycleSteps(c, Style, steps)) return;
        for (const TCycleStep& s : steps) {
            c.MoveTo(s.X, s.Y);
            c.LineTo(s.X + 1, s.NextY);
        }
    };
    draw(F.Cycle_Line_Style, 1);
    ApplyLineStyle(c, F.Parallel_Line_Line);
    for (int n = 2; n <= 50; ++n)
        if (F.Cycle_Overtones.test(static_cast<std::size_t>(n))) draw(F.Parallel_Line_Line, n);
}

void DrawTimeLines(const TFigurePaint& P, const TLineStyle& Style, const std::vector<double>& Times)
{
    const TRect& r = P.ChartRect;
    for (const double t : Times) {
        const int x = P.px(t);
        DrawClippedLine(*P.Canvas, r, Style, {}, x, r.Bottom, x, r.Top);
    }
}

void DrawLabels(const TPrimitive& F, const TFigurePaint& P, const TWaveAnchors& A)
{
    platform::Canvas& c = *P.Canvas;
    c.font.Name = "Arial";
    c.font.Color = platform::clBlack;
    c.font.SetSize(8);
    c.font.Bold = true;
    c.font.Italic = c.font.Underline = c.font.StrikeOut = false;
    const int h = c.TextHeight("Yi");
    const int d = A.Y[1] > A.Y[0] ? h : -h;
    for (const TCycleLabel& l : CycleLabels(F, P, A.X, A.Y))
        TransparentTextOut(c, A.X[l.Anchor], A.Y[l.Anchor] + (l.Below ? d : -d), l.Text);
}

// The times t0 + k S + Offset, k = -50..50, that lie within the visible range.
std::vector<double> VisibleTimes(const TPrimitive& F, const TFigurePaint& P, double Offset)
{
    std::vector<double> out;
    const double S = F.t_max - F.t_min;
    const double lo = std::min(P.TimeFrom, P.TimeTo), hi = std::max(P.TimeFrom, P.TimeTo);
    for (int k = -50; k <= 50; ++k) {
        const double t = F.t_min + k * S + Offset;
        if (t >= lo && t <= hi) out.push_back(t);
    }
    return out;
}

} // namespace

namespace {

constexpr int MaskReach = 64; // steps of up to this many rows have a mask

// The pixels, relative to its start, that the canvas's MoveTo and LineTo set for a step of one
// column and Dy rows in a one-pixel pen of the stored style number.
const std::vector<QPoint>& StepMask(int Style, int Dy)
{
    return LineMask(Style, 1, Dy).Points;
}

} // namespace

bool PlotCycleSteps(platform::Canvas& Canvas, const TLineStyle& Style, const std::vector<TCycleStep>& Steps)
{
    const int style = Style.PenStyle & 0xFF;
    if (Style.Thickness > 1 || style < 0 || style > 6 || style == 5 ||
        Canvas.pen.Mode != platform::PenMode::Copy)
        return false;
    const platform::Canvas::PixelFills fills = Canvas.DirectPixelFills();
    if (!fills.Valid()) return false;
    const QRect& area = fills.Area();
    const quint32 pixel =
        platform::Canvas::PixelFills::OpaquePixel(static_cast<platform::TColor>(Style.Color));
    std::array<const std::vector<QPoint>*, 2 * MaskReach + 1> masks{}; // looked up once a call
    for (const TCycleStep& s : Steps) {
        const int dy = s.NextY - s.Y;
        // A step that leaves the pixels, or a long one, is the canvas's to draw (a cut line may
        // begin its pattern elsewhere).
        if (dy < -MaskReach || dy > MaskReach ||
            !area.contains(
                QRect(QPoint(s.X, std::min(s.Y, s.NextY)), QPoint(s.X + 1, std::max(s.Y, s.NextY))))) {
            ApplyLineStyle(Canvas, Style);
            Canvas.MoveTo(s.X, s.Y);
            Canvas.LineTo(s.X + 1, s.NextY);
            continue;
        }
        const std::vector<QPoint>*& mask = masks[static_cast<std::size_t>(dy + MaskReach)];
        if (!mask) mask = &StepMask(style, dy);
        for (const QPoint& p : *mask)
            fills.Plot(s.X + p.x(), s.Y + p.y(), pixel);
    }
    return true;
}

std::vector<double> CyclePhases(const TPrimitive& F, const TFigurePaint& P)
{
    std::vector<double> u;
    const TRect& r = P.ChartRect;
    u.reserve(static_cast<std::size_t>(std::max(0, r.Right - r.Left + 1)));
    for (int x = r.Left; x <= r.Right; ++x)
        u.push_back(CyclePhase(F, P, x));
    return u;
}

std::vector<TCycleStep> CycleSteps(const TPrimitive& F, const TFigurePaint& P,
                                   const std::vector<double>& Phases, int Y1, int Y2, int Harmonic)
{
    std::vector<TCycleStep> steps;
    const TRect& r = P.ChartRect;
    const bool saw = F.Cycle_Kind == 1;
    const double low = -180.0 * F.Cycle_Prolong_Back, high = 180.0 * (F.Cycle_Prolong_Ahead + 1.0);
    const TCycleRow rowAt(saw, Y1, Y2);
    int row = 0;
    bool known = false; // row holds the row of the column
    for (int x = r.Left; x < r.Right; ++x) {
        const auto i = static_cast<std::size_t>(x - r.Left);
        const double u = Phases[i];
        if (!(u > low && u < high)) {
            known = false;
            continue;
        }
        const int y = known ? row : rowAt(Harmonic * u);
        row = rowAt(Harmonic * Phases[i + 1]);
        known = true;
        if (y < r.Top || y > r.Bottom) continue;
        steps.push_back({x, y, row});
    }
    return steps;
}

std::vector<TCycleStep> CycleSteps(const TPrimitive& F, const TFigurePaint& P, int Y1, int Y2, int Harmonic)
{
    return CycleSteps(F, P, CyclePhases(F, P), Y1, Y2, Harmonic);
}

std::vector<double> EquidistantTimes(const TPrimitive& F, const TFigurePaint& P)
{
    return VisibleTimes(F, P, 0);
}

std::vector<double> IntermediateTimes(const TPrimitive& F, const TFigurePaint& P, int X1, int X2)
{
    std::vector<double> out;
    if (F.Cycle_SubHarm.empty() || std::abs(X2 - X1) < 20) return out;
    const CharSet separators = MakeCharSet(" %;");
    const int n = WordCountAnsi(F.Cycle_SubHarm, separators);
    const double S = F.t_max - F.t_min;
    for (int i = 1; i <= n; ++i) {
        const std::string word = ExtractWordAnsi(i, F.Cycle_SubHarm, separators);
        double p = 0;
        if (!TextToFloatTry(word.substr(0, word.find(',')), p, 0)) p = 0;
        for (const double t : VisibleTimes(F, P, S * p / 100))
            out.push_back(t);
    }
    return out;
}

std::vector<TSegmentD> WingSegments(const TPrimitive& F, const TFigurePaint& P)
{
    std::vector<TSegmentD> out;
    const int points = F.Cycle_Kind == 3 ? 5 : 3;
    const auto a = AnchorValues(F);
    const double vt = a[points - 1].first - a[0].first, vp = a[points - 1].second - a[0].second;
    long long from = -static_cast<long long>(F.Cycle_Prolong_Back), to = F.Cycle_Prolong_Ahead;
    // Only the periods that can reach the chart: the others would be cut away whole.
    double tlo = a[0].first, thi = a[0].first, plo = a[0].second, phi = a[0].second;
    for (int i = 1; i < points; ++i) {
        tlo = std::min(tlo, a[i].first);
        thi = std::max(thi, a[i].first);
        plo = std::min(plo, a[i].second);
        phi = std::max(phi, a[i].second);
    }
    const auto limit = [&](double Lo, double Hi, double V, double From, double To) {
        if (V == 0) return;
        double k1 = (std::min(From, To) - Hi) / V, k2 = (std::max(From, To) - Lo) / V;
        if (k1 > k2) std::swap(k1, k2);
        if (!std::isfinite(k1) || !std::isfinite(k2)) return;
        from = std::max<long long>(from, static_cast<long long>(std::max(std::floor(k1) - 1, -4e18)));
        to = std::min<long long>(to, static_cast<long long>(std::min(std::ceil(k2) + 1, 4e18)));
    };
    if (vt != 0)
        limit(tlo, thi, vt, P.TimeFrom, P.TimeTo);
    else if (vp != 0)
        limit(plo, phi, vp, P.PriceLow, P.PriceHigh);
    else if (from <= to)
        from = to = std::clamp<long long>(0, from, to); // every period on the same place
    for (long long k = from; k <= to; ++k)
        for (int i = 0; i + 1 < points; ++i)
            out.push_back({double(P.px(a[i].first + k * vt)), double(P.py(a[i].second + k * vp)),
                           double(P.px(a[i + 1].first + k * vt)), double(P.py(a[i + 1].second + k * vp))});
    return out;
}

std::vector<TCycleLabel> CycleLabels(const TPrimitive& F, const TFigurePaint& P, const std::array<int, 5>& X,
                                     const std::array<int, 5>& Y)
{
    std::vector<TCycleLabel> out;
    const auto a = AnchorValues(F);
    const int kind = F.Cycle_Kind, digits = F.Cycle_Digits;
    if (kind == 2 || kind == 3) {
        if (digits == 0) return out;
        const int legs = kind == 3 ? 4 : 2;
        for (int i = 1; i <= legs; ++i)
            out.push_back({i, i % 2 == 1, PeriodLabel(F, std::fabs(a[i].first - a[i - 1].first))});
        return out;
    }
    if (kind != 0 && kind != 1 && kind != 4 && kind != 7) return out;
    const auto text = [&](int I) {
        const std::string price = FloatToShortText(a[I].second);
        const std::string date =
            F.Series ? F.Series->DateTimeText(0, false, F.TimeToDate(a[I].first), true, false, 0)
                     : std::string();
        return digits == 2 ? price : digits == 3 ? date : price + "  " + date;
    };
    if (digits == 1) {
        if (Inside(P.ChartRect, X[1], Y[1]))
            out.push_back({1, true, PeriodLabel(F, std::fabs(F.t_max - F.t_min))});
    } else if (digits >= 2 && digits <= 4) {
        if (Inside(P.ChartRect, X[0], Y[0])) out.push_back({0, false, text(0)});
        if (Inside(P.ChartRect, X[1], Y[1])) out.push_back({1, true, text(1)});
    }
    return out;
}

void DrawWaveFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (IsEmptyValue(F.price_min)) return;
    platform::Canvas& c = *P.Canvas;
    c.pen.Style = platform::PenStyle::Solid;
    const bool handles = (!P.Complete || P.EditMode) && !F.Locked;
    const int kind = F.Cycle_Kind;
    const int needed = kind == 3 ? 5 : kind == 2 ? 3 : 2;
    const auto values = AnchorValues(F);
    TWaveAnchors a;
    for (int i = 0; i < needed && !IsEmptyValue(values[i].second); ++i) {
        a.X[i] = P.px(values[i].first);
        a.Y[i] = P.py(values[i].second);
        a.Count = i + 1;
    }
    const auto handle = [&](int I) {
        if (handles) DrawFigureHandle(c, P.ChartRect, a.X[I], a.Y[I]);
    };
    handle(0);
    if (a.Count < 2) return;
    handle(1);
    if (!P.Complete) {
        const auto leg = [&](int I) {
            if (I + 1 < a.Count)
                DrawClippedLine(c, P.ChartRect, F.Cycle_Line_Style, {}, a.X[I], a.Y[I], a.X[I + 1],
                                a.Y[I + 1]);
        };
        if (kind == 1 || kind == 2 || kind == 3 || kind == 7) leg(0);
        if (kind == 2 || kind == 3) leg(1);
        if (kind == 3) {
            leg(2);
            leg(3);
        }
    }
    for (int i = 2; i < needed; ++i) {
        if (i >= a.Count) return;
        handle(i);
    }
    switch (kind) {
    case 0:
    case 1:
    case 4:
        if (Background(P)) DrawCurves(F, P, a);
        break;
    case 7:
        ApplyLineStyle(c, F.Cycle_Line_Style);
        if (Background(P)) DrawTimeLines(P, F.Cycle_Line_Style, EquidistantTimes(F, P));
        ApplyLineStyle(c, F.Parallel_Line_Line);
        DrawTimeLines(P, F.Parallel_Line_Line, IntermediateTimes(F, P, a.X[0], a.X[1]));
        break;
    case 2:
    case 3:
        if (Background(P))
            for (const TSegmentD& s : WingSegments(F, P))
                DrawClippedLine(c, P.ChartRect, F.Cycle_Line_Style, {}, int(s.X1), int(s.Y1), int(s.X2),
                                int(s.Y2));
        break;
    default:
        return; // 5, 6 and others: the handles only
    }
    if (P.Pass == 1) DrawLabels(F, P, a);
}

} // namespace qv
