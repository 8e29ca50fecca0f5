// The painter frame of the chart figures: the checks of one call, the placement information box,
// the dispatch on the kind, and the routines the families share.
#include "chart/figures/families/figure_painting.hpp"
#include "core/base/astro_math.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/glyphs/angle_texts.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/time/date_texts.hpp"
#include "core/time/julian_time.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace qv {

using drawing_detail::RoundInt;
using drawing_detail::TransparentTextOut;

int TFigurePaint::px(double T) const
{
    return ValueToPixel(ChartRect.Left, ChartRect.Right, TimeFrom, TimeTo, T);
}

int TFigurePaint::py(double P) const
{
    return ValueToPixel(ChartRect.Bottom, ChartRect.Top, PriceLow, PriceHigh, P);
}

int AngleTextStyle(double X)
{
    const double a = std::fabs(X);
    if (a < 1.0 / 6.0) return 3;
    if (a >= 1) return 1;
    return 2;
}

double NudgeAngleForText(double X)
{
    if (X > 0) return X + 1.0 / 10800.0;
    if (X < 0) return X - 1.0 / 10800.0;
    return 0;
}

std::string CycleAngleText(int Style, double V)
{
    const int critical = QV_Critical_X_Cycles_For_Angle_Presentation;
    const bool whole = std::isfinite(V) && V == std::floor(V) && std::fmod(V, 360.0) == 0;
    if (critical != 0 && whole) return std::to_string(static_cast<long long>(V / 360)) + " cyc";
    if (critical != 0 && V > 360.0 * critical) {
        char text[64];
        std::snprintf(text, sizeof text, "%7.2f", V / 360);
        return TrimShort(text) + " cyc";
    }
    const std::string sign = V < 0 ? "-" : "";
    V = std::fabs(V);
    const double turns = V / 360;
    if (turns == std::floor(turns)) return sign + std::to_string(static_cast<long long>(turns)) + "C";
    const auto k = static_cast<long long>(std::trunc(turns));
    if (k <= 3) return sign + AngleToText(Style, V);
    return sign + std::to_string(k) + "C " + AngleToText(Style, std::fmod(V, 360.0));
}

std::array<int, 2> FreeEllipsePoint(int X1, int Y1, int X2, int Y2, int X3, int Y3, double C, double S)
{
    const double xm = (X1 + X2) / 2.0, ym = (Y1 + Y2) / 2.0;
    return {RoundInt(X1 + (X2 - X1) * (C + 1) / 2 + (X3 - xm) * S),
            RoundInt(Y1 + (Y2 - Y1) * (C + 1) / 2 + (Y3 - ym) * S)};
}

double SpiralRadius(int Function, bool Flag, double A)
{
    const double n = std::fabs(A) / 360;
    switch (Function) {
    case 0:
        return n;
    case 1: {
        if (std::fabs(A) > 360 && std::fabs(A) < 720) return Flag ? EmptyValue : 1;
        const double phi = 1.6180339887;
        const double p = std::pow(phi, n);
        return (p - std::cos(3.14159265358979323846 * n) / p) / std::sqrt(5.0);
    }
    case 2:
        return n * n;
    default:
        return 0;
    }
}

std::array<std::string, 4> InformationBoxLines(const TPrimitive& F, int X1, int Y1, int X2, int Y2)
{
    std::array<std::string, 4> lines;
    const double dP = std::fabs(F.price_max - F.price_min);
    const double dt = F.t_max - F.t_min;
    const double D = OneDayJC;
    const double L = F.Series ? F.Series->BarPeriod : 0;
    const bool bar = F.TimeBar == 1;
    const auto finite = [](double v) { return std::isfinite(v); };
    // 1. The rate.
    if (dt != 0) {
        double S = dP;
        std::string N;
        if (F.Kind == TFigureKind::GannFans) {
            if (F.Gan_Fan_Scale == 1) {
                S = std::fabs(F.price_max * F.price_max - F.price_min * F.price_min);
                N = "Sqr";
            } else if (F.Gan_Fan_Scale == 2) {
                S = std::fabs(std::sqrt(F.price_max) - std::sqrt(F.price_min));
                N = "Sqroot";
            }
        }
        const double a = bar ? S / std::fabs(dt) : S * D / std::fabs(dt);
        const double b = S * D / (std::fabs(dt) * L);
        if (!finite(a) || (bar && !finite(b))) return lines;
        if (F.Kind == TFigureKind::GannFans) {
            lines[0] = bar ? FloatToShortText(a) + " " + N + "$/bar=" + FloatToShortText(b) + N + "$/day"
                           : FloatToShortText(a) + " " + N + "$/day";
        } else {
            lines[0] = bar ? FloatToShortText(a) + "$/bar = " + FloatToShortText(b) + "$/day"
                           : FloatToShortText(a) + "$/day";
        }
    }
    // 2. The screen angle of P1P2 (pixel rows grow downwards).
    const double a = ArcTan2Full(static_cast<double>(Y1 - Y2), static_cast<double>(X2 - X1)) * 180.0 /
                     3.14159265358979323846;
    lines[1] = a > 180 ? "-" + AngleToText(1, std::fabs(360 - a)) : AngleToText(1, a);
    // 3. and 4.
    lines[2] = "$" + FloatToShortText(dP);
    const double days = bar ? std::fabs(dt) * L / D : std::fabs(dt) / D;
    if (finite(days)) lines[3] = DurationToText(0, days);
    return lines;
}

std::optional<TSegmentD> ProlongedSegment(int Mode, double X1, double Y1, double X2, double Y2)
{
    constexpr double K = 500;
    const double dx = X2 - X1, dy = Y2 - Y1;
    switch (Mode) {
    case 0:
        return TSegmentD{X1 - K * dx, Y1 - K * dy, X1 + K * dx, Y1 + K * dy};
    case 1:
        return TSegmentD{X1, Y1, X1 + K * dx, Y1 + K * dy};
    case 2:
        return TSegmentD{X1 - K * dx, Y1 - K * dy, X2, Y2};
    case 3:
        return TSegmentD{X1, Y1, X2, Y2};
    case 4:
        return TSegmentD{X2, Y2, X1 + K * dx, Y1 + K * dy};
    case 5:
        return TSegmentD{X1 - K * dx, Y1 - K * dy, X1, Y1};
    default:
        return std::nullopt;
    }
}

std::optional<TSegmentD> ClipSegmentD(const TRect& Rect, const TSegmentD& S)
{
    if (!std::isfinite(S.X1) || !std::isfinite(S.Y1) || !std::isfinite(S.X2) || !std::isfinite(S.Y2))
        return std::nullopt;
    TRect r;
    NormalizeRect(Rect, r);
    double t0 = 0, t1 = 1;
    const double dx = S.X2 - S.X1, dy = S.Y2 - S.Y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {S.X1 - r.Left, r.Right - S.X1, S.Y1 - r.Top, r.Bottom - S.Y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return std::nullopt;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return std::nullopt;
            t1 = std::min(t1, t);
        }
    }
    return TSegmentD{S.X1 + t0 * dx, S.Y1 + t0 * dy, S.X1 + t1 * dx, S.Y1 + t1 * dy};
}

namespace {

// The pattern of a one-pixel pen (Qt's cosmetic patterns) as one bit a pixel over its period,
// the first pixel the lowest bit; a period of 0 for a solid pen.
struct TPenPattern
{
    std::uint32_t Bits = 0;
    int Period = 0;
};

TPenPattern PenPattern(std::int32_t Style)
{
    switch (Style & 0xFF) {
    case 1: // 4 on, 2 off
        return {0b001111u, 6};
    case 2: // 1 on, 2 off
        return {0b001u, 3};
    case 3: // 4 on, 2 off, 1 on, 2 off
        return {0b001001111u, 9};
    case 4: // 4 on, 2 off, 1 on, 2 off, 1 on, 2 off
        return {0b001001001111u, 12};
    default:
        return {};
    }
}

// The pixels of the line along its major axis: pixel i lies at the start plus i / n of the way
// along the minor axis, rounded with a half upwards, floor((2 i d + n) / 2 n), kept as a quotient
// and a remainder from step to step. XMajor: a runs along x.
long long FloorDiv(long long A, long long B)
{
    const long long q = A / B;
    return (A % B != 0 && (A < 0) != (B < 0)) ? q - 1 : q;
}

// The steps First..Last (inclusive; none when First > Last) of a line of N steps, its major axis
// from A by MajorStep and its minor axis at B0 + floor((N + 2 i Minor) / 2 N) at step i, whose pixels
// lie within the major axis's ALo..AHi and the minor axis's BLo..BHi.
struct TStepRange
{
    long long First = 0, Last = -1;
};
TStepRange StepsWithin(int A, int B0, int MajorStep, long long N, long long Minor, int ALo, int AHi, int BLo,
                       int BHi)
{
    TStepRange s;
    if (MajorStep > 0) {
        s.First = std::max(0LL, static_cast<long long>(ALo) - A);
        s.Last = std::min(N - 1, static_cast<long long>(AHi) - A);
    } else {
        s.First = std::max(0LL, static_cast<long long>(A) - AHi);
        s.Last = std::min(N - 1, static_cast<long long>(A) - ALo);
    }
    if (s.First > s.Last) return s;
    const auto minor = [&](long long i) { return B0 + FloorDiv(N + 2 * i * Minor, 2 * N); };
    // The first step in First..Last + 1 at which Past(i) holds, Past turning true only once.
    const auto first = [&](auto Past) {
        long long lo = s.First, hi = s.Last + 1;
        while (lo < hi) {
            const long long mid = lo + (hi - lo) / 2;
            if (Past(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    if (Minor >= 0) {
        const long long from = first([&](long long i) { return minor(i) >= BLo; });
        const long long to = first([&](long long i) { return minor(i) > BHi; }) - 1;
        s.First = from;
        s.Last = to;
    } else {
        const long long from = first([&](long long i) { return minor(i) <= BHi; });
        const long long to = first([&](long long i) { return minor(i) < BLo; }) - 1;
        s.First = from;
        s.Last = to;
    }
    return s;
}

template <bool XMajor, bool Solid>
void PlotLinePixels(const platform::Canvas::PixelFills& Fills, quint32 Pixel, TPenPattern Pattern, int A,
                    int B0, int MajorStep, long long N, long long Minor)
{
    // Only the steps whose pixels can be written.
    const QRect& w = Fills.Writable();
    const TStepRange steps =
        XMajor ? StepsWithin(A, B0, MajorStep, N, Minor, w.left(), w.right(), w.top(), w.bottom())
               : StepsWithin(A, B0, MajorStep, N, Minor, w.top(), w.bottom(), w.left(), w.right());
    if (steps.First > steps.Last) return;
    const long long den = 2 * N;
    long long q = FloorDiv(N + 2 * steps.First * Minor, den);
    long long r = N + 2 * steps.First * Minor - q * den;
    int phase = Pattern.Period == 0 ? 0 : static_cast<int>(steps.First % Pattern.Period);
    A += static_cast<int>(steps.First) * MajorStep;
    for (long long i = steps.First; i <= steps.Last; ++i, A += MajorStep) {
        bool on = true;
        if constexpr (!Solid) {
            on = (Pattern.Bits >> phase & 1u) != 0;
            if (++phase == Pattern.Period) phase = 0;
        }
        const int b = B0 + static_cast<int>(q);
        r += 2 * Minor;
        if (r >= den) {
            r -= den;
            ++q;
        } else if (r < 0) {
            r += den;
            --q;
        }
        // Every step of the range lies within the writable pixels.
        if (on) {
            if constexpr (XMajor)
                Fills.Row(b)[A] = Pixel;
            else
                Fills.Row(A)[b] = Pixel;
        }
    }
}

// A one-pixel line from (X1, Y1) up to but not including (X2, Y2), its pixels written straight into
// the image; false (nothing drawn) where the canvas cannot take them
// so (another device, a wide or clear pen, a pen mode other than copy).
bool DrawOnePixelLine(platform::Canvas& Canvas, const TLineStyle& Style, int X1, int Y1, int X2, int Y2)
{
    const int style = Style.PenStyle & 0xFF;
    if (Style.Thickness > 1 || style == 5 || Canvas.pen.Mode != platform::PenMode::Copy) return false;
    const platform::Canvas::PixelFills fills = Canvas.DirectPixelFills();
    if (!fills.Valid()) return false;
    const auto color = static_cast<platform::TColor>(Style.Color);
    const TPenPattern pattern = PenPattern(style);
    const long long dx = X2 - X1, dy = Y2 - Y1;
    const long long n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0) return true;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    if (pattern.Period == 0 && (dx == 0 || dy == 0)) {
        // A solid level or time line: one fill, the end pixel left out.
        fills.Fill({std::min(X1, X2) + (dx < 0 ? 1 : 0), std::min(Y1, Y2) + (dy < 0 ? 1 : 0),
                    std::max(X1, X2) + (dx > 0 ? 0 : 1), std::max(Y1, Y2) + (dy > 0 ? 0 : 1), color});
        return true;
    }
    const quint32 pixel = platform::Canvas::PixelFills::OpaquePixel(color);
    const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const bool solid = pattern.Period == 0;
    if (xMajor) {
        if (solid)
            PlotLinePixels<true, true>(fills, pixel, pattern, X1, Y1, majorStep, n, dy);
        else
            PlotLinePixels<true, false>(fills, pixel, pattern, X1, Y1, majorStep, n, dy);
    } else {
        if (solid)
            PlotLinePixels<false, true>(fills, pixel, pattern, Y1, X1, majorStep, n, dx);
        else
            PlotLinePixels<false, false>(fills, pixel, pattern, Y1, X1, majorStep, n, dx);
    }
    return true;
}

// A one-pixel line kept by a recording canvas, plotted in its replays.
struct TRecordedLine
{
    TRect Rect;
    TLineStyle Style;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

void ReplayLine(platform::Canvas& C, const TRecordedLine& L)
{
    if (!DrawOnePixelLine(C, L.Style, L.X1, L.Y1, L.X2, L.Y2))
        DrawClippedLine(C, L.Rect, L.Style, {}, L.X1, L.Y1, L.X2, L.Y2);
}

} // namespace

bool DrawSegmentClipped(platform::Canvas& Canvas, const TRect& Rect, const TLineStyle& Style,
                        const TSegmentD& S, const std::string& Text)
{
    const std::optional<TSegmentD> c = ClipSegmentD(Rect, S);
    if (!c) return false;
    const int x1 = RoundInt(c->X1), y1 = RoundInt(c->Y1), x2 = RoundInt(c->X2), y2 = RoundInt(c->Y2);
    // A canvas drawing one band of the picture skips the lines beyond it (a line of any pen stays
    // within a few pixels of its ends' box).
    if (Text.empty() &&
        Canvas.MissesLimit(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(-8, -8, 8, 8)))
        return true;
    // A recording canvas keeps such a line to be plotted when replayed.
    if (Text.empty() && Canvas.Recording()) {
        const int style = Style.PenStyle & 0xFF;
        if (Style.Thickness > 1 || style == 5 || Canvas.pen.Mode != platform::PenMode::Copy ||
            !Canvas.RecordsPixelFills())
            return DrawClippedLine(Canvas, Rect, Style, Text, x1, y1, x2, y2);
        // Its pixels lie within its ends' box (QRect::normalized would leave out the far row).
        const QRect box(QPoint(std::min(x1, x2), std::min(y1, y2)),
                        QPoint(std::max(x1, x2), std::max(y1, y2)));
        Canvas.RecordCustom<TRecordedLine, ReplayLine>(box, {Rect, Style, x1, y1, x2, y2});
        return true;
    }
    // The long lines of the figures go straight into the image's pixels where they can.
    if (Text.empty() && DrawOnePixelLine(Canvas, Style, x1, y1, x2, y2)) return true;
    return DrawClippedLine(Canvas, Rect, Style, Text, x1, y1, x2, y2);
}

bool DrawProlongedSegment(platform::Canvas& Canvas, const TRect& Rect, const TLineStyle& Style, double X1,
                          double Y1, double X2, double Y2, int Mode)
{
    const std::optional<TSegmentD> s = ProlongedSegment(Mode, X1, Y1, X2, Y2);
    return s && DrawSegmentClipped(Canvas, Rect, Style, *s);
}

const TLineMask& LineMask(int Style, int Dx, int Dy)
{
    static std::mutex guard;
    static std::map<std::array<int, 3>, TLineMask> masks;
    const std::lock_guard<std::mutex> lock(guard);
    auto [at, added] = masks.try_emplace({Style, Dx, Dy});
    if (added) {
        const int w = std::abs(Dx) + 3, h = std::abs(Dy) + 3;
        const int x0 = 1 + std::max(0, -Dx), y0 = 1 + std::max(0, -Dy);
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            platform::Canvas c(&image);
            ApplyLineStyle(c, TLineStyle{0, 0xFFFFFF, Style, 1});
            c.MoveTo(x0, y0);
            c.LineTo(x0 + Dx, y0 + Dy);
        }
        TLineMask& mask = at->second;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    mask.Points.push_back({x - x0, y - y0});
                    mask.Bounds |= QRect(x - x0, y - y0, 1, 1);
                }
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
                if (!mask.Runs.empty() && mask.Runs.back().X == x - x0 &&
                    mask.Runs.back().Y + mask.Runs.back().Length == y - y0)
                    ++mask.Runs.back().Length;
                else
                    mask.Runs.push_back({x - x0, y - y0, 1});
            }
    }
    return at->second;
}

void PlotLineMask(const platform::Canvas::PixelFills& Fills, const TLineMask& Mask, int X, int Y,
                  quint32 Pixel)
{
    const qsizetype step = Fills.RowPixels();
    const QRect& w = Fills.Writable();
    if (w.contains(Mask.Bounds.translated(X, Y))) {
        quint32* const origin = Fills.Row(Y) + X;
        for (const TLineMask::TRun& r : Mask.Runs) {
            quint32* p = origin + r.Y * step + r.X;
            for (int k = 0; k < r.Length; ++k, p += step)
                *p = Pixel;
        }
        return;
    }
    // Within a canvas's drawing limit: each run cut to the rows that may be written.
    for (const TLineMask::TRun& r : Mask.Runs) {
        const int x = X + r.X;
        if (x < w.left() || x > w.right()) continue;
        const int from = std::max(Y + r.Y, w.top()), to = std::min(Y + r.Y + r.Length - 1, w.bottom());
        for (int y = from; y <= to; ++y)
            Fills.Row(y)[x] = Pixel;
    }
}

namespace {

// A line mask's pixels kept by a recording canvas, plotted in its replays.
struct TRecordedMask
{
    const TLineMask* Mask = nullptr;
    int X = 0, Y = 0;
    quint32 Pixel = 0;
};

void ReplayMask(platform::Canvas& C, const TRecordedMask& M)
{
    const platform::Canvas::PixelFills fills = C.DirectPixelFills();
    if (fills.Valid()) PlotLineMask(fills, *M.Mask, M.X, M.Y, M.Pixel);
}

} // namespace

TLinePlotter::TLinePlotter(platform::Canvas& Canvas)
    : canvas_(Canvas),
      fills_(Canvas.Recording() ? platform::Canvas::PixelFills() : Canvas.DirectPixelFills()),
      recording_(Canvas.Recording() && Canvas.RecordsPixelFills())
{
}

bool TLinePlotter::Line(const TLineStyle& Style, int X1, int Y1, int X2, int Y2)
{
    const int style = Style.PenStyle & 0xFF;
    const int dx = X2 - X1, dy = Y2 - Y1;
    if ((!fills_.Valid() && !recording_) || Style.Thickness > 1 || style < 0 || style > 6 || style == 5 ||
        canvas_.pen.Mode != platform::PenMode::Copy || dx < -LineMaskReach || dx > LineMaskReach ||
        dy < -LineMaskReach || dy > LineMaskReach)
        return false;
    const TLineMask*& mask = masks_[{style, dx, dy}];
    if (!mask) mask = &LineMask(style, dx, dy);
    const QRect area = recording_ ? canvas_.RecordingArea() : fills_.Area();
    if (!mask->Points.empty() && !area.contains(mask->Bounds.translated(X1, Y1))) return false;
    if (recording_) {
        const TLineMask* kept = mask;
        const quint32 pixel =
            platform::Canvas::PixelFills::OpaquePixel(static_cast<platform::TColor>(Style.Color));
        canvas_.RecordCustom<TRecordedMask, ReplayMask>(mask->Bounds.translated(X1, Y1),
                                                        {kept, X1, Y1, pixel});
        return true;
    }
    PlotLineMask(fills_, *mask, X1, Y1,
                 platform::Canvas::PixelFills::OpaquePixel(static_cast<platform::TColor>(Style.Color)));
    return true;
}

TStyledLines::TStyledLines(platform::Canvas& Canvas, const TLineStyle& Style)
    : canvas_(Canvas), style_(Style), plotter_(Canvas)
{
    ApplyLineStyle(canvas_, style_);
}

void TStyledLines::Line(int X1, int Y1, int X2, int Y2)
{
    if (plotter_.Line(style_, X1, Y1, X2, Y2)) return;
    canvas_.MoveTo(X1, Y1);
    canvas_.LineTo(X2, Y2);
}

void TStyledLines::Polyline(const std::vector<QPoint>& Points)
{
    for (std::size_t i = 1; i < Points.size(); ++i)
        Line(Points[i - 1].x(), Points[i - 1].y(), Points[i].x(), Points[i].y());
}

namespace {

// A handle's pixels as DrawMarkerBox sets them with a one-pixel pen: the square of half-width W
// around (X, Y) outlined in Outline, its inside ANDed with yellow (the blue bits cleared), within
// the pixels that may be written.
struct THandlePixels
{
    int X = 0, Y = 0, W = 0;
    quint32 Outline = 0;
};

void PlotHandle(const platform::Canvas::PixelFills& Fills, const THandlePixels& H)
{
    const QRect& w = Fills.Writable();
    const int left = std::max(H.X - H.W, w.left()), right = std::min(H.X + H.W, w.right());
    for (int y = std::max(H.Y - H.W, w.top()); y <= std::min(H.Y + H.W, w.bottom()); ++y) {
        quint32* row = Fills.Row(y);
        const bool edge = y == H.Y - H.W || y == H.Y + H.W;
        for (int x = left; x <= right; ++x)
            row[x] = edge || x == H.X - H.W || x == H.X + H.W ? H.Outline : row[x] & 0xFFFFFF00u;
    }
}

void ReplayHandle(platform::Canvas& C, const THandlePixels& H)
{
    const platform::Canvas::PixelFills fills = C.DirectPixelFills();
    if (fills.Valid()) PlotHandle(fills, H);
}

} // namespace

void DrawFigureHandle(platform::Canvas& Canvas, const TRect& Rect, int X, int Y, bool ClampY)
{
    // The handles of every figure on the chart while figures are edited: straight into the
    // image's pixels when the whole square may be written there.
    TRect f;
    NormalizeRect(Rect, f);
    const int w = Primitive_Metka_Radius;
    if (w >= 1 && w <= 64 && X >= f.Left && X <= f.Right && Y >= f.Top && Y <= f.Bottom) {
        const int y = ClampY ? std::max(f.Top + 2 * w, std::min(Y, f.Bottom - 2 * w)) : Y;
        const THandlePixels h{
            X, y, w,
            platform::Canvas::PixelFills::OpaquePixel(static_cast<platform::TColor>(Primitive_Metka_Color))};
        const QRect square(X - w, y - w, 2 * w + 1, 2 * w + 1);
        if (Canvas.Recording()) {
            if (Canvas.RecordsPixelFills() && Canvas.RecordingArea().contains(square)) {
                Canvas.RecordCustom<THandlePixels, ReplayHandle>(square, h);
                return;
            }
        } else if (const platform::Canvas::PixelFills fills = Canvas.DirectPixelFills();
                   fills.Valid() && fills.Area().contains(square)) {
            PlotHandle(fills, h);
            return;
        }
    }
    DrawMarkerBox(Canvas, Rect, X, Y, Primitive_Metka_Radius, Primitive_Metka_Color, 1, ClampY, true);
}

namespace {

void DrawInformationBox(platform::Canvas& Canvas, const std::array<std::string, 4>& Lines)
{
    Canvas.font.Color = platform::clRed;
    Canvas.font.SetSize(8);
    Canvas.font.Bold = Canvas.font.Italic = Canvas.font.Underline = Canvas.font.StrikeOut = false;
    Canvas.brush.Style = platform::BrushStyle::Solid;
    Canvas.brush.Color = platform::clYellow;
    Canvas.pen.Color = platform::clTeal;
    Canvas.pen.Width = 1;
    Canvas.pen.Style = platform::PenStyle::Solid;
    Canvas.pen.Mode = platform::PenMode::Copy;
    int w = 0;
    for (const std::string& l : Lines)
        w = std::max(w, Canvas.TextWidth(l));
    w += 2 + 4;
    const int h = Canvas.TextHeight("YyiI,");
    Canvas.Rectangle(1, 1, w, 4 * h + 3);
    for (int i = 0; i < 4; ++i)
        Canvas.TextOut(3, i * h + 2, Lines[static_cast<std::size_t>(i)]);
    Canvas.font.Color = platform::clBlack;
    Canvas.font.Bold = Canvas.font.Italic = Canvas.font.Underline = Canvas.font.StrikeOut = false;
}

} // namespace

void TPrimitive::Draw(platform::Canvas& Canvas, const TRect& ChartRect, const TRect& BandRect,
                      double PriceLow, double PriceHigh, double TimeFrom, double TimeTo, int TimeUnit,
                      bool EditMode, int Pass, int LbcBar)
{
    TFigurePaint p;
    p.Canvas = &Canvas;
    NormalizeRect(ChartRect, p.ChartRect);
    p.BandRect = BandRect;
    p.PriceLow = PriceLow;
    p.PriceHigh = PriceHigh;
    p.TimeFrom = TimeFrom;
    p.TimeTo = TimeTo;
    p.TimeUnit = TimeUnit;
    p.EditMode = EditMode;
    p.Pass = Pass;
    p.LbcBar = LbcBar;
    p.Complete = IsComplete();
    if (TimeBar != TimeUnit) return;
    if (!(PriceHigh > PriceLow) && !IsTimeOnly()) return;
    const TFigureKindInfo& kind = KindInfo();
    if ((!p.Complete || Drag_Price) && kind.InformationBox && kind.InformationBox(*this) && Pass == 1 &&
        ClickCount != 0) {
        if (IsEmptyValue(price_min) || IsEmptyValue(price_max)) return;
        DrawInformationBox(
            Canvas, InformationBoxLines(*this, p.px(t_min), p.py(price_min), p.px(t_max), p.py(price_max)));
    }
    kind.Painter(*this, p);
}

} // namespace qv
