// Waves and regular lines (kind 11): the harmonic wave and the saw with their overtones, the 2 and 4
// wings waves repeated by their period, and equidistant time lines with intermediate lines, drawn
// in both background passes, and their labels in the foreground pass. "Regular Lines" (sub-kind 4)
// has labels only; sub-kinds 5 and 6 only handles.
#include "chart/figures/families/figure_painting.hpp"
#include "core/base/astro_math.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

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

// What the curves of a wave figure are worked out from.
struct TCurvesKey
{
    const TPrimitive* Figure = nullptr;
    std::uint8_t Kind = 0;
    double TMin = 0, TMax = 0;
    int Y1 = 0, Y2 = 0;
    std::int32_t Back = 0, Ahead = 0;
    TByteSet Overtones;
    TRect Rect{};
    double From = 0, To = 0;
    bool operator==(const TCurvesKey& o) const
    {
        return Figure == o.Figure && Kind == o.Kind && TMin == o.TMin && TMax == o.TMax && Y1 == o.Y1 &&
               Y2 == o.Y2 && Back == o.Back && Ahead == o.Ahead && Overtones == o.Overtones &&
               Rect.Left == o.Rect.Left && Rect.Top == o.Rect.Top && Rect.Right == o.Rect.Right &&
               Rect.Bottom == o.Rect.Bottom && From == o.From && To == o.To;
    }
};

// The steps of a figure's curve and of its overtones in drawing order.
using TCurveSteps = std::vector<std::vector<TCycleStep>>;

// Both background passes of a frame draw the same curves: pass 0 keeps what it worked out for
// pass 3, which takes it (the next frame works its curves out afresh).
struct TKeptCurves
{
    TCurvesKey Key;
    TCurveSteps Steps;
};
std::mutex keptGuard;
std::vector<TKeptCurves>& KeptCurves()
{
    static std::vector<TKeptCurves> kept;
    return kept;
}

TCurveSteps WorkOutCurves(const TPrimitive& F, const TFigurePaint& P, const TWaveAnchors& A)
{
    TCurveSteps curves;
    const std::vector<double> phases = CyclePhases(F, P);
    curves.push_back(CycleSteps(F, P, phases, A.Y[0], A.Y[1], 1));
    for (int n = 2; n <= 50; ++n)
        if (F.Cycle_Overtones.test(static_cast<std::size_t>(n)))
            curves.push_back(CycleSteps(F, P, phases, A.Y[0], A.Y[1], n));
    return curves;
}

TCurveSteps Curves(const TPrimitive& F, const TFigurePaint& P, const TWaveAnchors& A, const TCurvesKey& Key)
{
    if (P.Pass == 3) {
        const std::lock_guard<std::mutex> lock(keptGuard);
        auto& kept = KeptCurves();
        for (auto at = kept.begin(); at != kept.end(); ++at)
            if (at->Key == Key) {
                TCurveSteps steps = std::move(at->Steps);
                kept.erase(at);
                return steps;
            }
    }
    return WorkOutCurves(F, P, A);
}

void KeepCurves(const TCurvesKey& Key, TCurveSteps Steps)
{
    const std::lock_guard<std::mutex> lock(keptGuard);
    auto& kept = KeptCurves();
    std::erase_if(kept, [&](const TKeptCurves& k) { return k.Key.Figure == Key.Figure; });
    if (kept.size() >= 64) kept.erase(kept.begin()); // figures whose pass 3 never came
    kept.push_back({Key, std::move(Steps)});
}

void DrawCurves(const TPrimitive& F, const TFigurePaint& P, const TWaveAnchors& A)
{
    platform::Canvas& c = *P.Canvas;
    ApplyLineStyle(c, F.Cycle_Line_Style);
    if (F.Cycle_Kind == 4) return; // regular lines: labels only
    TCurvesKey key;
    key.Figure = &F;
    key.Kind = F.Cycle_Kind;
    key.TMin = F.t_min;
    key.TMax = F.t_max;
    key.Y1 = A.Y[0];
    key.Y2 = A.Y[1];
    key.Back = F.Cycle_Prolong_Back;
    key.Ahead = F.Cycle_Prolong_Ahead;
    key.Overtones = F.Cycle_Overtones;
    key.Rect = P.ChartRect;
    key.From = P.TimeFrom;
    key.To = P.TimeTo;
    TCurveSteps curves = Curves(F, P, A, key);
    const auto draw = [&](const TLineStyle& Style, const std::vector<TCycleStep>& Steps) {
        if (PlotCycleSteps(c, Style, Steps)) return;
        for (const TCycleStep& s : Steps) {
            c.MoveTo(s.X, s.Y);
            c.LineTo(s.X + 1, s.NextY);
        }
    };
    draw(F.Cycle_Line_Style, curves[0]);
    ApplyLineStyle(c, F.Parallel_Line_Line);
    for (std::size_t k = 1; k < curves.size(); ++k)
        draw(F.Parallel_Line_Line, curves[k]);
    if (P.Pass == 0) KeepCurves(key, std::move(curves));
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
    std::array<const TLineMask*, 2 * MaskReach + 1> masks{}; // looked up once a call
    for (const TCycleStep& s : Steps) {
        const int dy = s.NextY - s.Y;
        // The step's box (and so its mask) within the pixels.
        if (dy >= -MaskReach && dy <= MaskReach && s.X >= area.left() && s.X + 1 <= area.right() &&
            std::min(s.Y, s.NextY) >= area.top() && std::max(s.Y, s.NextY) <= area.bottom()) {
            const TLineMask*& mask = masks[static_cast<std::size_t>(dy + MaskReach)];
            if (!mask) mask = &LineMask(style, 1, dy);
            const QRect& b = mask->Bounds;
            if (mask->Runs.empty() || (s.X + b.left() >= area.left() && s.X + b.right() <= area.right() &&
                                       s.Y + b.top() >= area.top() && s.Y + b.bottom() <= area.bottom())) {
                PlotLineMask(fills, *mask, s.X, s.Y, pixel);
                continue;
            }
        }
        // A step that leaves the pixels, or a long one, is the canvas's to draw (a cut line may
        // begin its pattern elsewhere).
        ApplyLineStyle(Canvas, Style);
        Canvas.MoveTo(s.X, s.Y);
        Canvas.LineTo(s.X + 1, s.NextY);
    }
    return true;
}

namespace {

// The times of the columns ChartRect.Left..Right, as CyclePhase maps them: the same for every
// cycle figure of a frame, so a thread keeps the last ones.
const std::vector<double>& ColumnTimes(const TFigurePaint& P)
{
    struct TKept
    {
        double From = 0, To = 0;
        int Left = 0, Right = -1;
        std::vector<double> Times;
    };
    thread_local TKept kept;
    const TRect& r = P.ChartRect;
    // Compared as bits: a time that is not a number is the same time again.
    const auto same = [](double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; };
    if (!(same(kept.From, P.TimeFrom) && same(kept.To, P.TimeTo) && kept.Left == r.Left &&
          kept.Right == r.Right)) {
        kept.Times.clear();
        for (int x = r.Left; x <= r.Right; ++x)
            kept.Times.push_back(static_cast<double>(LinearInterp(P.TimeFrom, P.TimeTo, r.Left, r.Right, x)));
        kept.From = P.TimeFrom;
        kept.To = P.TimeTo;
        kept.Left = r.Left;
        kept.Right = r.Right;
    }
    return kept.Times;
}

} // namespace

std::vector<double> CyclePhases(const TPrimitive& F, const TFigurePaint& P)
{
    const std::vector<double>& times = ColumnTimes(P);
    std::vector<double> u;
    u.reserve(times.size());
    for (const double t : times)
        u.push_back(static_cast<double>(LinearInterp(0, 180, F.t_min, F.t_max, t)));
    return u;
}

namespace {

// The rows TCycleRow gives a wave (not a saw) at Harmonic times the phases of consecutive columns,
// its sines carried from column to column by sin(a + d) = 2 cos d sin a - sin(a - d) and taken
// afresh every Reseed columns. The carried sine is off by far less than the margin worked out
// from the phases' size; a row whose value lies within that margin of a rounding boundary is
// worked out as TCycleRow does, so every row is TCycleRow's.
class TWaveRows
{
public:
    TWaveRows(const std::vector<double>& Phases, int Harmonic, int Y1, int Y2)
        : phases_(Phases), h_(Harmonic), y1_(Y1), half_((static_cast<double>(Y2) - Y1) / 2),
          exact_(false, Y1, Y2)
    {
        double largest = 0;
        bool finite = true;
        for (const double u : Phases) {
            if (!std::isfinite(u))
                finite = false;
            else
                largest = std::max(largest, std::fabs(u));
        }
        // In degrees: the phase of a column is off the line through the two seeds by the rounding
        // of its own phase, the seeds' and the product with the harmonic, growing with the
        // distance from the seeds; in radians the recurrence adds its own rounding.
        const double turn = h_ * largest + 360;
        const double ulpTurn = std::nextafter(turn, 2 * turn) - turn;
        const double ulpPhase = h_ * (std::nextafter(largest + 1, 2 * largest + 2) - (largest + 1));
        const double degrees = (Reseed + 2) * (2 * ulpPhase + 2 * ulpTurn) + 4 * ulpTurn;
        const double radians = degrees * Pi / 180 + Reseed * Reseed * 4e-16 + 4e-16;
        margin_ = 1e-7 + 2 * (std::fabs(half_) * radians + 1e-12 * (std::fabs(half_) + std::abs(Y1)));
        fast_ = finite && margin_ < 0.25 && std::abs(Y1) < 1'000'000 && std::abs(Y2) < 1'000'000;
    }

    int operator()(std::size_t J)
    {
        if (!fast_) return exact_(h_ * phases_[J]);
        if (J != next_ || left_ == 0)
            Seed(J);
        else {
            const double s = c2_ * s1_ - s0_;
            s0_ = s1_;
            s1_ = s;
            --left_;
        }
        next_ = J + 1;
        const double p = y1_ + (s1_ + 1) * half_;
        const double r = std::rint(p);
        if (std::fabs(p - r) < 0.5 - margin_) return static_cast<int>(r);
        return exact_(h_ * phases_[J]);
    }

private:
    static constexpr int Reseed = 32;

    double SineAt(std::size_t J) const { return std::sin(AngleMod(360, h_ * phases_[J] + 270) * Pi / 180); }
    void Seed(std::size_t J)
    {
        s1_ = SineAt(J);
        left_ = 0; // the next column seeds afresh
        if (J == 0) return;
        s0_ = SineAt(J - 1);
        c2_ = 2 * std::cos(h_ * (phases_[J] - phases_[J - 1]) * Pi / 180);
        left_ = Reseed;
    }

    const std::vector<double>& phases_;
    int h_;
    double y1_, half_;
    TCycleRow exact_;
    double margin_ = 0;
    bool fast_ = false;
    std::size_t next_ = 0;
    int left_ = 0;
    double s0_ = 0, s1_ = 0, c2_ = 0;
};

} // namespace

std::vector<TCycleStep> CycleSteps(const TPrimitive& F, const TFigurePaint& P,
                                   const std::vector<double>& Phases, int Y1, int Y2, int Harmonic)
{
    std::vector<TCycleStep> steps;
    const TRect& r = P.ChartRect;
    const bool saw = F.Cycle_Kind == 1;
    const double low = -180.0 * F.Cycle_Prolong_Back, high = 180.0 * (F.Cycle_Prolong_Ahead + 1.0);
    const TCycleRow sawRow(saw, Y1, Y2);
    TWaveRows waveRow(Phases, Harmonic, Y1, Y2);
    const auto rowAt = [&](std::size_t I) { return saw ? sawRow(Harmonic * Phases[I]) : waveRow(I); };
    int row = 0;
    bool known = false; // row holds the row of the column
    for (int x = r.Left; x < r.Right; ++x) {
        const auto i = static_cast<std::size_t>(x - r.Left);
        const double u = Phases[i];
        if (!(u > low && u < high)) {
            known = false;
            continue;
        }
        const int y = known ? row : rowAt(i);
        row = rowAt(i + 1);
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
