// The strings (kind 16): a Fourier series of the bars between the two anchors, an autoregressive
// forecast after point 2, or a sum of sinusoids of typed periods fitted by least squares, drawn
// across the visible chart. Kind 17 draws nothing.
//
// The fitted coefficients are kept with the figure (a table keyed by the figure) together with
// what they were fitted from: the window's bars, the value kind, the sub-kind, the number of
// harmonics, the periods and a fingerprint of the window's moments and values. A repaint that finds
// them unchanged reuses them, so only the projection over the visible bars is worked out again.
#include "astro/basics/waves.hpp"
#include "chart/figures/families/figure_painting.hpp"
#include "core/base/astro_math.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/geometry/linear_solver.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/listdrawing/pixel_mapper.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/julian_time.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace qv {

namespace {

constexpr platform::TColor Silver = 0xC0C0C0;

// NaN and values beyond the int range give 0. StringWindow clamps its results to 1 or more, so
// such an input ends at the first position.
int RoundEven(double V)
{
    const double r = std::nearbyint(V);
    if (!(r > -2147483648.0 && r < 2147483647.0)) return 0;
    return static_cast<int>(r);
}

// These value kinds can share the chart's price scale. DrawStringFigure puts the other kinds into
// the band between the anchors.
bool IsPriceLevelKind(int Kind)
{
    return (Kind >= 0 && Kind <= 3) || (Kind >= 10 && Kind <= 13);
}

// The table of fits kept with the figures.
struct TFitKey
{
    // Two keys are compared field by field. Whatever a fit function reads must be represented
    // here, otherwise a change to it leaves the old coefficients in use.
    const TTime_Set* Series = nullptr;
    int Count = 0, I1 = 0, I2 = 0, SubKind = 0, ValueKind = 0, H = 0, Wave = 0, TimeBar = 0;
    double Span = 0, Shortest = 0;
    std::string Periods;
    std::uint64_t Fingerprint = 0;
    bool operator==(const TFitKey&) const = default;
};
struct TKeptFit
{
    TFitKey Key;
    TStringFit Fit;
};
// StringFit holds this through the lookup and the fitting. A std::mutex cannot be locked twice by
// one thread, so the fit functions must not call StringFit.
std::mutex keptGuard;
std::map<const TPrimitive*, TKeptFit>& KeptFits()
{
    static std::map<const TPrimitive*, TKeptFit> fits;
    return fits;
}

// A fingerprint of the window's moments and values.
std::uint64_t WindowFingerprint(const TTime_Set& S, int I1, int I2, int Kind)
{
    // Each number is mixed in by its bit pattern, an exclusive-or followed by a multiplication.
    // The result depends on the order of the values as well as on the values, and the unsigned
    // product may wrap. Missing bars are passed over.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&](double v) {
        h ^= std::bit_cast<std::uint64_t>(v);
        h *= 1099511628211ull;
    };
    for (int b = I1; b <= I2; ++b) {
        const TSingle_Time_Set* bar = S.Bar(b);
        if (!bar) continue;
        mix(bar->Time);
        mix(bar->GetValue(Kind));
    }
    return h;
}

// The moment used for fitting: the bar's own time, or the bar number on a bar axis. The fit
// functions skip missing bars before they call this.
double BarTime(const TTime_Set& S, const TStringWindow& W, int B)
{
    if (W.TimeBar == 1) return B;
    const TSingle_Time_Set* bar = S.Bar(B);
    return bar ? bar->Time : EmptyValue;
}

} // namespace

// The moment used for drawing, taken from the bar-time list and not from a bar. A position outside
// the list gives an empty time, at which DrawValues lifts the pen.
double ListTime(const TTime_Set& S, const TStringWindow& W, int B)
{
    if (W.TimeBar == 1) return B;
    return B >= 0 && B < S.BarTimes.Count() ? S.BarTimes.GetItem(B) : EmptyValue;
}

// I1..I2 is the window that is fitted and IL..IR the visible part that is drawn. Without a series
// the default window is returned.
TStringWindow StringWindow(const TPrimitive& F, const TFigurePaint& P)
{
    TStringWindow w;
    if (!F.Series) return w;
    const TTime_Set& s = *F.Series;
    w.TimeBar = F.TimeBar;
    const int last = std::max(1, s.BarTimes.Count() - 1);
    if (F.TimeBar == 1) {
        const double b = s.BarPeriod / 1000;
        w.I1 = std::clamp(RoundEven(F.t_min - b), 1, last);
        w.I2 = std::clamp(RoundEven(F.t_max + b), 1, last);
        w.IL = std::clamp(RoundEven(P.TimeFrom), 1, last);
        w.IR = std::clamp(RoundEven(P.TimeTo), 1, last);
        // No harmonic may be shorter than ten bars. The limit is in the axis's own unit, 10
        // positions here and ten bar periods on a date axis, so that it can be compared with Span.
        w.Shortest = 10;
    } else {
        w.I1 = s.NearestTimeIndex(0, F.t_min);
        w.I2 = s.NearestTimeIndex(0, F.t_max);
        w.IL = std::clamp(s.NearestTimeIndex(0, P.TimeFrom), 1, last);
        w.IR = std::clamp(s.NearestTimeIndex(0, P.TimeTo), 1, last);
        w.Shortest = 10 * s.BarPeriod;
    }
    const int n = std::max(1, s.Count());
    // The first clamp was against the bar-time list, whose length can differ from the number of
    // bars. The fits read actual bars, so the ends must lie within 1..Count() too.
    w.I1 = std::clamp(w.I1, 1, n);
    w.I2 = std::clamp(w.I2, 1, n);
    // The anchors may be placed in either order, while the loops over the window run upwards from
    // I1 to I2.
    if (w.I1 > w.I2) std::swap(w.I1, w.I2);
    w.Span = F.TimeBar == 1 ? std::fabs(static_cast<double>(w.I2 - w.I1))
                            : std::fabs(ListTime(s, w, w.I2) - ListTime(s, w, w.I1));
    w.Valid = s.Count() > 0 && s.BarTimes.Count() > 1;
    return w;
}

// Bounds the size of the coefficient tables, which hold one entry more than this for harmonic 0.
int StringHarmonics(const TPrimitive& F)
{
    return std::clamp(F.Primitive1617_Val1, 0, 500);
}

// Each typed word gives one period, followed by its halves, thirds and so on up to its H-th part.
// On a date axis a plain number or one with D is in days, H divides by 24 and Y multiplies by the
// tropical year: "36H" is 1.5 days. Words that are no number once these letters are removed are
// ignored.
std::vector<double> HarmonicPeriods(const TPrimitive& F, int H)
{
    std::vector<double> periods;
    const double barPeriod = F.Series ? F.Series->BarPeriod : 0;
    const auto add = [&](double P) {
        // Periods past the 501st are dropped without notice, which bounds the work of the fit and
        // the projection.
        if (periods.size() < 501) periods.push_back(P);
    };
    for (const std::string_view word : TextWords(F.Advanced_Lines, MakeCharSet(" @"))) {
        const std::string upper = UpperCaseAscii(word);
        double v = 0;
        if (!TextToFloatTry(RemoveCharsAnsi(upper, MakeCharSet("DHY")), v, 0)) continue;
        if (upper.find('Y') != std::string::npos)
            v *= TropicalYearDays;
        else if (upper.find('H') != std::string::npos)
            v /= 24;
        add(v);
        for (int m = 2; m <= H; ++m) {
            const double q = v / m;
            // Parts must be longer than ten bars, but the typed period itself is taken whatever
            // its length. On a bar axis with H = 3, a period of 24 adds 12 and leaves out 8.
            const bool keep = F.TimeBar == 1 ? std::fabs(q) > 10 : 10 * barPeriod < std::fabs(q * OneDayJC);
            if (keep) add(q);
        }
    }
    return periods;
}

// Sums value times sine and value times cosine over the window, for periods of Span, Span / 2,
// Span / 3 and so on. Both sums are divided by the number of bars that have a value. A window
// without length or without values returns zero coefficients and leaves Fitted unset.
TStringFit FitFourierString(const TPrimitive& F, const TStringWindow& W)
{
    TStringFit fit;
    const int H = StringHarmonics(F);
    // Index 0 is the constant part: its sine is 0 and its cosine 1, so B[0] becomes the mean of
    // the values.
    fit.A.assign(static_cast<std::size_t>(H) + 1, 0.0);
    fit.B = fit.A;
    fit.C = fit.A;
    if (!W.Valid || W.I1 == W.I2 || !(W.Span > 0)) return fit;
    const TTime_Set& s = *F.Series;
    const int kind = F.Primitive1617_Val4;
    // The harmonics whose period span / k exceeds the shortest period.
    int top = 0;
    // On a bar axis with Span 100 and Shortest 10, 9 * 10 is below 100 but 10 * 10 is not, so top
    // is 9. Coefficients above top stay 0, and the tables keep their full length.
    while (top + 1 <= H && std::fabs((top + 1) * W.Shortest) < W.Span)
        ++top;
    // The values are counted in a pass of their own because each one is divided by the total as it
    // is added.
    for (int b = W.I1; b <= W.I2; ++b) {
        const TSingle_Time_Set* bar = s.Bar(b);
        if (bar && bar->GetValue(kind) != EmptyValue) ++fit.Used;
    }
    if (fit.Used == 0) return fit;
    const double n = fit.Used;
    for (int b = W.I1; b <= W.I2; ++b) {
        const TSingle_Time_Set* bar = s.Bar(b);
        if (!bar) continue;
        const double v = bar->GetValue(kind);
        if (v == EmptyValue) continue;
        // The angle is measured from time zero, not from the start of the window.
        // FourierProjection does the same; changing one alone would shift the phases of the drawn
        // string.
        const double theta = 2 * Pi * BarTime(s, W, b) / W.Span;
        const double s1 = std::sin(theta), c1 = std::cos(theta);
        double sk = 0, ck = 1; // harmonic 0
        const double vn = v / n;
        for (int k = 0; k <= top; ++k) {
            fit.A[static_cast<std::size_t>(k)] += sk * vn;
            fit.B[static_cast<std::size_t>(k)] += ck * vn;
            // Angle addition steps from harmonic k to k + 1, so a bar needs one sine and one
            // cosine for its whole row. The new sine waits in sn because the next line still needs
            // the old one.
            const double sn = sk * c1 + ck * s1;
            ck = ck * c1 - sk * s1;
            sk = sn;
        }
    }
    // The other wave forms need one amplitude and one phase per harmonic. A sine part of 3 and a
    // cosine part of 4 become amplitude 5 and a phase of about 53.13 degrees in C, with B set to
    // 0. Where one part is already 0 the pair stays as it is and C remains 0.
    const int wave = F.Primitive1617_Val5;
    if (wave >= 1 && wave <= 3)
        for (int k = 1; k <= H; ++k) {
            double& a = fit.A[static_cast<std::size_t>(k)];
            double& b = fit.B[static_cast<std::size_t>(k)];
            if (a * b == 0) continue;
            fit.C[static_cast<std::size_t>(k)] = ArcTan2Full(b, a) * 180 / Pi;
            a = std::sqrt(a * a + b * b);
            b = 0;
        }
    fit.Fitted = true;
    return fit;
}

// Each period is fitted alone against the raw values, not against what earlier periods left over.
// The order of the typed words therefore does not affect a period's coefficients.
TStringFit FitHarmonicString(const TPrimitive& F, const TStringWindow& W)
{
    TStringFit fit;
    const std::vector<double> periods = HarmonicPeriods(F, StringHarmonics(F));
    const double unit = F.TimeBar == 1 ? 1 : OneDayJC;
    // Periods become the unit of the bar times here, days times OneDayJC on a date axis.
    // HarmonicProjection divides times by them directly.
    for (const double p : periods)
        fit.Periods.push_back(p * unit);
    fit.A.assign(periods.size(), 0.0);
    fit.B = fit.A;
    fit.C = fit.A;
    if (!W.Valid) return fit;
    const TTime_Set& s = *F.Series;
    const int kind = F.Primitive1617_Val4;
    for (int b = W.I1; b <= W.I2; ++b) {
        const TSingle_Time_Set* bar = s.Bar(b);
        if (bar && bar->GetValue(kind) != EmptyValue) ++fit.Used;
    }
    for (std::size_t j = 0; j < fit.Periods.size(); ++j) {
        const double q = fit.Periods[j];
        // A typed 0 would divide by zero below. Its entry keeps zero coefficients so that the
        // three tables stay aligned with Periods.
        if (q == 0) continue;
        double ss = 0, sc = 0, cc = 0, vs = 0, vc = 0;
        for (int b = W.I1; b <= W.I2; ++b) {
            const TSingle_Time_Set* bar = s.Bar(b);
            if (!bar) continue;
            const double v = bar->GetValue(kind);
            if (v == EmptyValue) continue;
            const double theta = 2 * Pi * BarTime(s, W, b) / q;
            const double sn = std::sin(theta), cs = std::cos(theta);
            ss += sn * sn;
            sc += sn * cs;
            cc += cs * cs;
            vs += v * sn;
            vc += v * cs;
        }
        double a = 0, c = 0;
        // The least-squares equations for a sine and a cosine part. If they have no single
        // solution, as when the window has no values, both coefficients stay 0.
        if (Solve2x2(ss, sc, sc, cc, vs, vc, a, c)) {
            fit.A[j] = a;
            fit.B[j] = c;
        }
    }
    fit.Fitted = true;
    return fit;
}

// A holds predictor coefficients here, not sine parts. The order is capped at 400, and an order
// below 1 is no fit. A failed fit clears A, which ARForecasts takes as nothing to forecast.
TStringFit FitARString(const TPrimitive& F, const TStringWindow& W)
{
    TStringFit fit;
    if (!W.Valid) return fit;
    const int p = std::min(F.Primitive1617_Val1, 400);
    fit.Fitted = p >= 1 && F.Series->FitPhasePredictor(W.I1, W.I2, fit.A, F.Primitive1617_Val4, p);
    if (!fit.Fitted) fit.A.clear();
    return fit;
}

// Starts from the last p values up to I2 and computes 50 further ones, each from the p before it,
// so forecasts soon feed on forecasts. Seeds, if given, receives the starting values followed by
// the forecasts.
std::vector<double> ARForecasts(const TPrimitive& F, const TStringWindow& W, const std::vector<double>& C,
                                std::vector<double>* Seeds)
{
    std::vector<double> seed, forecasts;
    const int p = static_cast<int>(C.size());
    if (p == 0) return forecasts;
    // For I2 = 100 and p = 3 these are bars 98, 99 and 100. A missing bar leaves the list short,
    // and then no forecast is made.
    for (int b = W.I2 - p + 1; b <= W.I2; ++b)
        if (const TSingle_Time_Set* bar = std::as_const(*F.Series).Bar(b))
            seed.push_back(bar->GetValue(F.Primitive1617_Val4));
    if (static_cast<int>(seed.size()) == p)
        for (int s = 0; s < 50; ++s) {
            const std::size_t n = seed.size();
            double x = 0;
            // C[0] weighs the oldest of the p values and C[p - 1] the newest. With both weights
            // 0.5 and values 10, 20 the next is 15, and the one after it (20 + 15) / 2 = 17.5.
            for (int k = 1; k <= p; ++k)
                x += C[static_cast<std::size_t>(k - 1)] *
                     seed[n - static_cast<std::size_t>(p) + static_cast<std::size_t>(k) - 1];
            seed.push_back(x);
            forecasts.push_back(x);
        }
    if (Seeds) *Seeds = seed;
    return forecasts;
}

// Builds the key, reuses the kept fit if the key is equal, and otherwise fits again and overwrites
// the figure's entry. The returned reference points into the table: it ends when the table is
// cleared, and its contents change when this figure is refitted, so it should not be stored.
const TStringFit& StringFit(const TPrimitive& F, const TStringWindow& W)
{
    TFitKey key;
    key.Series = F.Series;
    key.Count = F.Series ? F.Series->Count() : 0;
    key.I1 = W.I1;
    key.I2 = W.I2;
    key.SubKind = F.Primitive1617_Kind;
    key.ValueKind = F.Primitive1617_Val4;
    key.H = F.Primitive1617_Val1;
    key.Wave = F.Primitive1617_Val5;
    key.TimeBar = F.TimeBar;
    key.Span = W.Span;
    key.Shortest = W.Shortest;
    // The typed periods matter to sub-kind 2 alone. Leaving them out otherwise avoids refitting
    // the other sub-kinds when that text changes.
    if (F.Primitive1617_Kind == 2) key.Periods = F.Advanced_Lines;
    // Catches bars whose values changed while their number and the window stayed the same.
    if (W.Valid) key.Fingerprint = WindowFingerprint(*F.Series, W.I1, W.I2, F.Primitive1617_Val4);
    const std::lock_guard<std::mutex> lock(keptGuard);
    auto& fits = KeptFits();
    if (const auto at = fits.find(&F); at != fits.end() && at->second.Key == key) return at->second.Fit;
    if (fits.size() > 512) fits.clear(); // figures long gone leave entries behind
    TKeptFit& kept = fits[&F];
    kept.Key = key;
    switch (F.Primitive1617_Kind) {
    case 0:
        kept.Fit = FitFourierString(F, W);
        break;
    case 1:
        kept.Fit = FitARString(F, W);
        break;
    case 2:
        kept.Fit = FitHarmonicString(F, W);
        break;
    default:
        kept.Fit = {};
        break;
    }
    // The number rises with each new fit and stays the same on reuse, so a holder can tell the two
    // apart. The lock above protects it.
    static std::uint64_t generation = 0;
    kept.Fit.Generation = ++generation;
    return kept.Fit;
}

// Returns one value per list position from From to To, both included, or nothing for an invalid
// window. Harmonic 0 contributes the mean, so the curve lies at the level of the values.
std::vector<double> FourierProjection(const TPrimitive& F, const TStringWindow& W, const TStringFit& Fit,
                                      int From, int To)
{
    std::vector<double> out;
    if (!W.Valid || !(W.Span > 0) || To < From) return out;
    const TTime_Set& s = *F.Series;
    const int wave = F.Primitive1617_Val5;
    const int H = static_cast<int>(Fit.A.size()) - 1;
    out.reserve(static_cast<std::size_t>(To - From + 1));
    for (int b = From; b <= To; ++b) {
        const double T = ListTime(s, W, b);
        double sum = 0;
        if (wave == 0) {
            const double theta = 2 * Pi * T / W.Span;
            const double s1 = std::sin(theta), c1 = std::cos(theta);
            double sk = 0, ck = 1;
            for (int k = 0; k <= H; ++k) {
                sum += sk * Fit.A[static_cast<std::size_t>(k)] + ck * Fit.B[static_cast<std::size_t>(k)];
                const double sn = sk * c1 + ck * s1;
                ck = ck * c1 - sk * s1;
                sk = sn;
            }
        } else {
            // This branch works in degrees, matching the phases in C. The sine branch works in
            // radians and leaves C out, because the fit keeps it at 0 for that wave form.
            for (int k = 0; k <= H; ++k) {
                const double a = 360.0 * k * T / W.Span + Fit.C[static_cast<std::size_t>(k)];
                sum += WaveSin(wave, a) * Fit.A[static_cast<std::size_t>(k)] +
                       WaveCos(wave, a) * Fit.B[static_cast<std::size_t>(k)];
            }
        }
        out.push_back(sum);
    }
    return out;
}

// Adds up plain sines and cosines with no constant part, so the curve swings about 0 and not about
// the price level. The wave-form setting is not used here.
std::vector<double> HarmonicProjection(const TPrimitive& F, const TStringWindow& W, const TStringFit& Fit,
                                       int From, int To)
{
    std::vector<double> out;
    if (!W.Valid || To < From) return out;
    for (int b = From; b <= To; ++b) {
        const double T = ListTime(*F.Series, W, b);
        double sum = 0;
        for (std::size_t j = 0; j < Fit.Periods.size(); ++j) {
            if (Fit.Periods[j] == 0) continue;
            const double theta = 2 * Pi * T / Fit.Periods[j];
            sum += Fit.A[j] * std::sin(theta) + Fit.B[j] * std::cos(theta);
        }
        out.push_back(sum);
    }
    return out;
}

namespace {

struct TBand
{
    // Pixels count downwards, so Bottom is the larger number; it belongs to the lowest value.
    int Bottom = 0, Top = 0;
};

// The curve through the values at the bars whose list times are Times (an empty time lifts the pen).
void DrawValues(TStyledLines& Lines, const TFigurePaint& P, const std::vector<double>& Times,
                const std::vector<double>& Values, const TBand& Band, double Lo, double Hi)
{
    const listdrawing_detail::PixelMapper x(P.ChartRect.Left, P.ChartRect.Right, P.TimeFrom, P.TimeTo);
    const listdrawing_detail::PixelMapper y(Band.Bottom, Band.Top, Lo, Hi);
    bool previous = false;
    int px = 0, py = 0;
    for (std::size_t i = 0; i < Values.size() && i < Times.size(); ++i) {
        if (IsEmptyValue(Times[i])) {
            previous = false;
            continue;
        }
        const int nx = x(Times[i]), ny = y(Values[i]);
        // After a gap px and py still hold the point before it. The flag prevents a line from
        // there across the gap.
        if (previous) Lines.Line(px, py, nx, ny);
        px = nx;
        py = ny;
        previous = true;
    }
}

// An empty list leaves Lo above Hi, and the caller's test hi > lo then skips the drawing.
void MinMax(const std::vector<double>& V, double& Lo, double& Hi)
{
    Lo = 1e22;
    Hi = -1e22;
    for (const double v : V) {
        Lo = std::min(Lo, v);
        Hi = std::max(Hi, v);
    }
}

// The harmonics panel of a Fourier string: harmonic k's values at bars IL..IR - 1, each a polyline.
void DrawHarmonicsPanel(TPrimitive& F, const TFigurePaint& P, const TStringWindow& W, const TStringFit& Fit,
                        const std::vector<double>& Times)
{
    platform::Canvas& c = *P.Canvas;
    // The largest amplitude sets one common scale from -m to m, so the harmonics can be compared
    // by height. The root of both squares also fits the amplitude form, where B is 0. With no
    // harmonics m stays negative and the test below ends the function.
    double m = -1e22;
    for (std::size_t k = 1; k < Fit.A.size(); ++k)
        m = std::max(m, std::hypot(Fit.A[k], Fit.B[k]));
    TRect panel;
    // Rows 70 to 100 of a 100-row grid laid over the chart, about its lowest third.
    MapRect({1, 1, 100, 100}, {1, 70, 100, 100}, P.ChartRect, panel);
    TStyledLines lines(c, F.Retr_Line);
    // Besides the case without amplitude, this stops a reversed or empty visible range before IR -
    // IL is turned into an unsigned size.
    if (!(m > 0) || W.I1 == W.I2 || W.IR <= W.IL) return;
    const int wave = F.Primitive1617_Val5;
    const std::size_t H = Fit.A.size() - 1, n = static_cast<std::size_t>(W.IR - W.IL);
    // The values harmonic by harmonic: for the sine by the angle-addition recurrence from each bar's
    // base angle, for the other wave forms by the wave functions.
    std::vector<std::vector<double>> h(H + 1, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const double T = Times[i];
        if (wave == 0) {
            const double theta = 2 * Pi * T / W.Span;
            const double s1 = std::sin(theta), c1 = std::cos(theta);
            // The recurrence starts at harmonic 1, unlike in the fit and the projection, so the
            // mean gets no curve.
            double sk = s1, ck = c1;
            for (std::size_t k = 1; k <= H; ++k) {
                h[k][i] = sk * Fit.A[k] + ck * Fit.B[k];
                const double sn = sk * c1 + ck * s1;
                ck = ck * c1 - sk * s1;
                sk = sn;
            }
        } else {
            for (std::size_t k = 1; k <= H; ++k) {
                const double a = 360.0 * static_cast<double>(k) * T / W.Span + Fit.C[k];
                h[k][i] = WaveSin(wave, a) * Fit.A[k] + WaveCos(wave, a) * Fit.B[k];
            }
        }
    }
    const std::vector<double> times(Times.begin(), Times.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t k = 1; k <= H; ++k)
        DrawValues(lines, P, times, h[k], {panel.Bottom, panel.Top}, -m, m);
}

} // namespace

// Works out the window, gets the fit, projects it over the visible positions, chooses a pixel band
// with its value range, and then draws. Both anchors must be placed. The handles come last so that
// they lie on top.
void DrawStringFigure(TPrimitive& F, const TFigurePaint& P)
{
    if (F.Kind != TFigureKind::Strings || P.Pass != 1 || !F.Series) return;
    if (IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max)) return;
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    const TTime_Set& s = *F.Series;
    c.SetClipRect({r.Left, r.Top, r.Right, r.Bottom});
    const TStringWindow w = StringWindow(F, P);
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min), x2 = P.px(F.t_max), y2 = P.py(F.price_max);
    const TBand anchorBand{std::max(y1, y2), std::min(y1, y2)};
    const TBand chartBand{r.Bottom, r.Top};
    // Anchors seven bars apart or fewer are too close for a string: 10 and 17 draw none, 10 and 18
    // do.
    const bool long_ = std::abs(w.I2 - w.I1) > 7;
    const int sub = F.Primitive1617_Kind;
    if (w.Valid && (sub == 0 || sub == 2)) {
        const TStringFit& fit = StringFit(F, w);
        std::vector<double> times;
        // One time per visible position, in the same order as the projection, since DrawValues
        // pairs the two lists by index.
        for (int b = w.IL; b <= w.IR; ++b)
            times.push_back(ListTime(s, w, b));
        std::vector<double> projection;
        double s0 = 0;
        if (long_) {
            projection = sub == 0 ? FourierProjection(F, w, fit, w.IL, w.IR)
                                  : HarmonicProjection(F, w, fit, w.IL, w.IR);
            // The string's value at the left anchor sets the height of the base line. Span is the
            // distance between the anchors and a whole number of turns for each harmonic, so the
            // sine form returns to this value at the right anchor.
            if (sub == 0) s0 = FourierProjection(F, w, fit, w.I1, w.I1).at(0);
        }
        double lo = 0, hi = 0;
        MinMax(projection, lo, hi);
        TLineStyle wave = F.Fib_Base_Line;
        TBand band = chartBand;
        // Setting 2 stretches the string's own range over the whole chart. Setting 1, or a value
        // that is no price level, uses the band between the anchors. Otherwise the price scale
        // applies: with prices 90..110 and a string from 85 to 105 it becomes 85..110 and the
        // string turns grey, as its heights no longer match the chart's prices.
        if (sub == 0) {
            if (F.Primitive1617_Val2 == 2) {
                band = chartBand;
            } else if (F.Primitive1617_Val2 == 1 || !IsPriceLevelKind(F.Primitive1617_Val4)) {
                band = anchorBand;
            } else {
                // "Autoscale": the chart's price scale, widened (and the string grey) where it leaves it.
                const double plo = lo, phi = hi;
                lo = P.PriceLow;
                hi = P.PriceHigh;
                if (plo < lo || phi > hi) {
                    lo = std::min(lo, plo);
                    hi = std::max(hi, phi);
                    wave.Color = static_cast<std::int32_t>(Silver);
                }
            }
        } else {
            band = F.Primitive1617_Val2 == 1 ? anchorBand : chartBand;
        }
        if (hi > lo && long_) {
            {
                TStyledLines lines(c, wave);
                DrawValues(lines, P, times, projection, band, lo, hi);
            }
            TStyledLines base(c, F.Pitchfork_Angle_Style);
            // Sums of typed periods have no constant part, so their base line stands at 0.
            const int yb = ValueToPixel(band.Bottom, band.Top, lo, hi, sub == 0 ? s0 : 0);
            base.Line(P.px(ListTime(s, w, w.I1)), yb, P.px(ListTime(s, w, w.I2)), yb);
        }
        if (sub == 0 && F.Primitive1617_Val3 != 0) DrawHarmonicsPanel(F, P, w, fit, times);
    } else if (w.Valid && sub == 1) {
        const TStringFit& fit = StringFit(F, w);
        if (fit.Fitted) {
            // The canvas's pen as it stands: the figure has no style of its own for the forecast.
            // Forecast s + 1 stands at position I2 + s + 1 of the bar-time list, on a bar axis at
            // that bar position.
            std::vector<double> seeds;
            const std::vector<double> forecasts = ARForecasts(F, w, fit.A, &seeds);
            // The seeds include the forecasts, so both fit between the heights of the two anchors.
            double lo = 0, hi = 0;
            MinMax(seeds, lo, hi);
            const int n = s.BarTimes.Count();
            const auto y = [&](double v) {
                return ValueToPixel(anchorBand.Bottom, anchorBand.Top, lo, hi, v);
            };
            // Segment k runs from position I2 + k + 1 to I2 + k + 2, and both must exist in the
            // list. With I2 = 100 and 105 entries the last segment ends at 104, so at most three
            // are drawn. The line starts one position after point 2 and is not joined to it.
            for (int k = 0;
                 k + 1 < static_cast<int>(forecasts.size()) && w.I2 + k <= w.IR && w.I2 + k + 2 < n; ++k) {
                c.MoveTo(P.px(ListTime(s, w, w.I2 + k + 1)), y(forecasts[static_cast<std::size_t>(k)]));
                c.LineTo(P.px(ListTime(s, w, w.I2 + k + 2)), y(forecasts[static_cast<std::size_t>(k) + 1]));
            }
        }
    }
    // Handles depend on edit mode and the lock alone; whether the figure is complete is not asked
    // here.
    if (P.EditMode && !F.Locked) {
        DrawFigureHandle(c, r, x1, y1);
        DrawFigureHandle(c, r, x2, y2);
    }
    c.ClearClipRect();
}

} // namespace qv
