/*
 * Builds, evaluates, stores and draws one cycle or trend line. The Create functions fill a plain
 * value, either from two points or from a three-term least-squares fit over price bars. PhaseAt
 * turns a coordinate into degrees, ValueAt turns that phase into a value, and DrawOwnScale samples
 * ValueAt once per pixel column. Period is in days on the time scale while coordinates are in
 * centuries, so phase code goes through AxisPeriod. ToLine and FromLine share one field order and
 * must change together.
 */
#include "models/marketstat/easycycle/single_cycle.hpp"

#include "astro/basics/waves.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "core/geometry/linear_solver.hpp"
#include "core/geometry/pixel_mapping.hpp"
#include "core/text/char_set.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/date_texts.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace qv {

namespace {

constexpr double DaysPerCentury = 36525.0;
constexpr double Radians = std::numbers::pi / 180.0;
constexpr std::size_t LineCapacity = 255;

TSingleCycle Drawn(std::uint8_t Kind, std::uint8_t AScale, double X1, double X2, double Y1, double Y2)
{
    TSingleCycle c;
    c.Kind = Kind;
    c.Scale = AScale;
    c.X1 = X1;
    c.X2 = X2;
    c.Y1 = Y1;
    c.Y2 = Y2;
    c.Enabled = true;
    // The sign of X2 - X1 is kept, so a wave drawn from right to left has a negative period. On
    // the time scale a distance of 0.02 centuries becomes 730.5 days.
    c.Period = (X2 - X1) * (AScale == CycleTimeScale ? DaysPerCentury : 1.0);
    return c;
}

} // namespace

TSingleCycle TSingleCycle::CreateHarmonic(std::uint8_t AScale, double X1, double X2, double Y1, double Y2,
                                          double Shape)
{
    TSingleCycle c = Drawn(CycleHarmonic, AScale, X1, X2, Y1, Y2);
    c.Shape = Shape;
    return c;
}

TSingleCycle TSingleCycle::CreateLine(std::uint8_t AScale, double X1, double X2, double Y1, double Y2)
{
    TSingleCycle c = Drawn(CycleLine, AScale, X1, X2, Y1, Y2);
    // Replaces the X2 - X1 period set by Drawn. ValueAt works out a line from its four coordinates
    // and doesn't read Period.
    c.Period = TrendLinePeriod;
    return c;
}

TSingleCycle TSingleCycle::CreateTriangle(std::uint8_t AScale, double X1, double X2, double Y1, double Y2)
{
    TSingleCycle c = Drawn(CycleTriangle, AScale, X1, X2, Y1, Y2);
    c.Shape = 1.0;
    return c;
}

TSingleCycle TSingleCycle::CreateFitted(const TFindDynamic& AstroSeries, double From, double To,
                                        std::uint8_t AScale, const TTempArray* Data, double Period)
{
    TSingleCycle c;
    c.Kind = CycleFitted;
    c.Scale = AScale;
    c.Period = Period;
    const TTime_Set& history = AstroSeries.TimeSet;
    const int n = history.Count();
    int i1 = 0, i2 = 0;
    if (AScale == CycleTimeScale) {
        i1 = history.NearestTimeIndex(0, From);
        i2 = history.NearestTimeIndex(0, To);
    } else {
        // Limited while still a double, because converting a double beyond the int range is
        // undefined. A To of 1e12 becomes 1e9 here and the last bar in the clamp below.
        i1 = static_cast<int>(std::clamp(std::nearbyint(From), -1e9, 1e9));
        i2 = static_cast<int>(std::clamp(std::nearbyint(To), -1e9, 1e9));
    }
    // std::clamp needs a lower bound not above the upper one, hence the max: an empty history
    // would otherwise pass 1 and 0.
    i1 = std::clamp(i1, 1, std::max(1, n));
    i2 = std::clamp(i2, 1, std::max(1, n));
    if (i1 > i2) std::swap(i1, i2);
    // Returns with Kind, Scale and Period set but Enabled still false. A zero period has to stop
    // here, since the phase below divides by it.
    if (i1 == i2 || n < 1 || Period == 0) return c;
    const double P = c.AxisPeriod();
    // Running sums for the normal equations: N counts the bars used, s1 and c1 sum sine and
    // cosine, ss, sc and cc their products, and y1, ys and yc the value times 1, sine and cosine.
    double N = 0, s1 = 0, c1 = 0, ss = 0, sc = 0, cc = 0, y1 = 0, ys = 0, yc = 0;
    for (int i = i1; i <= i2; ++i) {
        const TSingle_Time_Set* bar = history.Bar(i);
        if (!bar) continue;
        double y = 0;
        if (Data) {
            // Data may be shorter than the history; bars past its end simply don't take part in
            // the fit.
            if (i > Data->Count()) continue;
            y = (*Data)[i];
            if (IsEmptyValue(y)) continue;
        } else {
            y = bar->Close();
        }
        const double x = AScale == CycleTimeScale ? bar->Time : static_cast<double>(i);
        // Must stay the same formula as the fitted branch of PhaseAt, with origin 0, or the
        // coefficients would no longer reproduce the fitted curve.
        const double phi = AngleMod(360, 360.0 * x / P) * Radians;
        const double s = std::sin(phi), co = std::cos(phi);
        N += 1;
        s1 += s;
        c1 += co;
        ss += s * s;
        sc += s * co;
        cc += co * co;
        y1 += y;
        ys += y * s;
        yc += y * co;
    }
    // The unknowns are ordered Offset, SinCoef, CosCoef, and X is read back in that order. The
    // matrix is symmetric, so each mixed sum is entered twice.
    auto A = std::make_unique<LinearSystemMatrix>();
    LinearSystemVector B, X;
    (*A)(1, 1) = N, (*A)(1, 2) = s1, (*A)(1, 3) = c1;
    (*A)(2, 1) = s1, (*A)(2, 2) = ss, (*A)(2, 3) = sc;
    (*A)(3, 1) = c1, (*A)(3, 2) = sc, (*A)(3, 3) = cc;
    B(1) = y1, B(2) = ys, B(3) = yc;
    std::uint8_t error = LinearSystemOk;
    SolveLinearSystem(3, *A, B, error, X);
    if (error == LinearSystemOk) {
        c.Offset = X(1);
        c.SinCoef = X(2);
        c.CosCoef = X(3);
    }
    c.Enabled = true;
    return c;
}

// Undoes the conversion made in Drawn: 730.5 days give 0.02 centuries again, which is X2 - X1 for
// a drawn wave.
double TSingleCycle::AxisPeriod() const
{
    return Scale == CycleTimeScale ? Period / DaysPerCentury : Period;
}

double TSingleCycle::PhaseAt(double T) const
{
    const double P = AxisPeriod();
    // A zero period, as after a drag with X1 equal to X2, gives phase 0 instead of a division by
    // zero; a harmonic wave is then flat at its centre.
    if (P == 0) return 0;
    if (Kind == CycleFitted) return AngleMod(360, 360.0 * T / P);
    // The added quarter period puts the sine's crest at X1. With X1 = 10 and P = 40, T = 10 gives
    // 90 degrees and T = 30 gives 270.
    return AngleMod(360, (T - X1 + P / 4) * 360.0 / P);
}

double TSingleCycle::ValueAt(bool WithOffset, double T) const
{
    switch (Kind) {
    case CycleHarmonic: {
        // With Y1 = 10 and Y2 = 30 the factor is 10 around a centre of 20, so the sine's 1 at X1
        // gives 30 with the offset.
        const double v = (Y2 - Y1) * 0.5 * std::sin(PhaseAt(T) * Radians);
        return WithOffset ? v + (Y2 + Y1) * 0.5 : v;
    }
    case CycleTriangle: {
        const double v = (Y2 - Y1) * 0.5 * TriangleWave(PhaseAt(T), 1.0);
        return WithOffset ? v + (Y2 + Y1) * 0.5 : v;
    }
    case CycleFitted: {
        const double phi = PhaseAt(T) * Radians;
        const double v = SinCoef * std::sin(phi) + CosCoef * std::cos(phi);
        return WithOffset ? v + Offset : v;
    }
    case CycleLine:
        // A vertical line yields Y1 rather than dividing by zero; outside X1..X2 the line is
        // extended.
        return X1 == X2 ? Y1 : Y1 + (Y2 - Y1) * (T - X1) / (X2 - X1);
    default:
        return 0;
    }
}

double TSingleCycle::Amplitude() const
{
    // A sine and a cosine of the same period add up to one sine wave: coefficients 3 and 4 give
    // amplitude 5.
    if (Kind == CycleFitted) return std::sqrt(SinCoef * SinCoef + CosCoef * CosCoef);
    return std::fabs(Y2 - Y1) * 0.5;
}

void TSingleCycle::DisplayText(const TTime_Set& History, std::string& Text) const
{
    std::string s;
    switch (Kind) {
    case CycleHarmonic:
    case CycleFitted:
        s = "Cycle ";
        break;
    case CycleLine:
        Text = "Line ";
        return;
    case CycleTriangle:
        s = "Triangle Wave ";
        break;
    default:
        return;
    }
    if (Scale == CycleTimeScale) {
        s += DurationToText(1, std::fabs(Period));
        // Only the harmonic kind adds its two moments; a fitted cycle has none, and a triangle
        // wave shows just the duration.
        if (Kind == CycleHarmonic)
            s += " (" + History.DateTimeText(0, false, X1, false, false, 0) + "->" +
                 History.DateTimeText(0, false, X2, false, false, 0) + ")";
    } else {
        s += TrimShort(FloatToFixedText(10, 3, Period)) + " bars";
    }
    if (s.size() > LineCapacity) s.resize(LineCapacity);
    Text = s;
}

std::string TSingleCycle::ToLine() const
{
    const auto f = [](double v) { return FloatToCompactText(true, v); };
    std::string s = std::to_string(Kind) + "@" + f(Period) + "@" + std::to_string(Scale) + "@" +
                    (Enabled ? "1" : "0") + "@" + f(X1) + "@" + f(X2) + "@" + f(Y1) + "@" + f(Y2) + "@" +
                    f(Shape) + "@" + f(SinCoef) + "@" + f(CosCoef) + "@" + f(Offset);
    // The cut takes the end of the line, so Offset and the coefficients before it are the first to
    // be lost.
    if (s.size() > LineCapacity) s.resize(LineCapacity);
    return s;
}

void TSingleCycle::FromLine(const std::string& Text)
{
    static const CharSet at = MakeCharSet("@");
    const auto word = [&](int n) { return ExtractWord(n, Text, at); };
    const auto integer = [&](int n) {
        std::int32_t v = 0;
        return TextToIntOk(TrimShort(word(n)), v) ? v : 0;
    };
    const auto real = [&](int n) {
        double v = 0;
        TextToFloatTry(TrimShort(word(n)), v, 0);
        return v;
    };
    *this = TSingleCycle{};
    // Limited before narrowing: 256 would otherwise wrap to 0 and read as a harmonic wave, whereas
    // 255 is a kind for which ValueAt returns 0.
    Kind = static_cast<std::uint8_t>(std::clamp(integer(1), 0, 255));
    Period = real(2);
    Scale = static_cast<std::uint8_t>(std::clamp(integer(3), 0, 255));
    // Any number other than 0 reads as enabled; a missing or unreadable field as disabled.
    Enabled = integer(4) != 0;
    X1 = real(5);
    X2 = real(6);
    Y1 = real(7);
    Y2 = real(8);
    Shape = real(9);
    SinCoef = real(10);
    CosCoef = real(11);
    Offset = real(12);
}

void TSingleCycle::DrawOwnScale(platform::Canvas& Canvas, const TRect& Rect, double Left, double Right,
                                std::uint8_t AScale) const
{
    if (AScale != Scale || Kind == CycleLine) return;
    double lo = 0, hi = 0;
    // A fitted cycle leaves Y1 and Y2 at zero, so its range comes from the coefficients: offset
    // 100 and amplitude 5 span 95 to 105.
    if (Kind == CycleFitted) {
        lo = Offset - Amplitude();
        hi = Offset + Amplitude();
    } else {
        lo = std::min(Y1, Y2);
        hi = std::max(Y1, Y2);
    }
    const int width = Rect.Right - Rect.Left;
    for (int x = Rect.Left; x <= Rect.Right; ++x) {
        const double T = width == 0 ? Left : Left + (Right - Left) * (x - Rect.Left) / width;
        const int y = ValueToPixel(Rect.Bottom, Rect.Top, lo, hi, ValueAt(true, T));
        // The first column only places the pen, so no stray segment runs in from the canvas's
        // previous position.
        if (x == Rect.Left)
            Canvas.MoveTo(x, y);
        else
            Canvas.LineTo(x, y);
    }
}

} // namespace qv
