// The measuring figures (kind 23): a line (or an arrow) from point 1 to point 2 with the span
// between them measured in bars, days, hours, volume, planetary angle, Earth rotation or as a
// two-dimensional time-price distance, written beside the middle of the line and kept in the
// figure's caption (the figure list shows it; a change is announced with message 1420); and the
// equidistant cycles, closed curves of equal two-dimensional distance around point 1.
#include "astro/basics/sidereal_time.hpp"
#include "astro/planetarytime/planetary_time.hpp"
#include "chart/figures/families/figure_painting.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/listdrawing/pixel_mapper.hpp"
#include "core/notify/form_messages.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/char_set.hpp"
#include "core/text/dms.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "core/text/words.hpp"
#include "core/time/julian_time.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/figures/figure_helpers.hpp"
#include "prices/series/time_set.hpp"

#include <cmath>
#include <cstdio>

namespace qv {

using drawing_detail::TransparentTextOut;

namespace {

// Measures the span between two anchors, writes it at the line and can trace curves of equal
// distance around the first anchor. Stored times may be bar positions or moments, so MeasureMoment
// first turns them into moments and MeasureX then expresses a moment in the unit of the chosen
// kind. MeasureText and DrawCycles both build on these two, so the number and the curves use the
// same measure. EmptyValue travels through the whole chain and ends as an empty text or as no
// curve. Drawing also writes to the figure: its caption, its deltas and, for kinds 21 and 22,
// point 1.
constexpr int CaptionCapacity = 30;

// The formats pad to a width, which TrimShort takes off again; output beyond 63 characters is cut
// by snprintf.
std::string Fixed(const char* Format, double V)
{
    char text[64];
    std::snprintf(text, sizeof text, Format, V);
    return TrimShort(text);
}

std::string AngleText(double X)
{
    return CycleAngleText(AngleTextStyle(X), X);
}

// Lists the kinds measured by planetary angle; for the others the planetary time is not fetched
// and stays null.
bool NeedsPlanets(const TPrimitive& F)
{
    return F.Counter_Kind == 9 || F.Counter_Kind == 17 || F.Counter_Kind == 21;
}

// The x-measure of a moment by its kind: 0 days, 1 bars, 2 Earth degrees, 3 planetary angle.
enum MeasureKind { Days = 0, Bars = 1, EarthTurn = 2, PlanetaryAngle = 3 };

} // namespace

// With TimeBar 1 the stored value is a bar position and needs the series to become a moment;
// without a series the result is EmptyValue.
double MeasureMoment(const TPrimitive& F, double Stored)
{
    if (IsEmptyValue(Stored)) return EmptyValue;
    if (F.TimeBar != 1) return Stored;
    return F.Series ? F.Series->PositionToTime(true, Stored) : EmptyValue;
}

// Callers use this as a difference between two moments, not as an angle by itself.
double EarthDegrees(double T)
{
    return GreenwichSiderealRevolutions(T) * 3.6 / OneDayJC;
}

double MeasureX(const TPrimitive& F, TPlanetary_T* Time, int Kind, double T, double Stored)
{
    if (IsEmptyValue(T)) return EmptyValue;
    switch (Kind) {
    case Days:
        return T / OneDayJC;
    case Bars:
        // A stored bar position is used as it is, which spares the way through a moment and back.
        // The scan in DrawCycles has no stored value and passes EmptyValue, so it takes the
        // conversion below.
        if (F.TimeBar == 1 && !IsEmptyValue(Stored)) return Stored;
        return F.Series ? F.Series->TimeToPosition(T) : EmptyValue;
    case EarthTurn:
        return EarthDegrees(T);
    case PlanetaryAngle:
        return Time ? BodyPairAngle(*Time, F.Series, F.Counter_Obj, F.Counter_Obj2, F.Counter_Zod, T)
                    : EmptyValue;
    default:
        return EmptyValue;
    }
}

std::string MeasureText(const TPrimitive& F, TPlanetary_T* Time, int X1, int Y1, int X2, int Y2)
{
    const double t1 = MeasureMoment(F, F.t_min), t2 = MeasureMoment(F, F.t_max);
    if (IsEmptyValue(t1) || IsEmptyValue(t2) || !F.Series) return {};
    const TTime_Set& s = *F.Series;
    const double p1 = F.price_min, p2 = F.price_max, scale = F.Counter_Scale;
    const auto x = [&](int Kind, double T, double Stored) { return MeasureX(F, Time, Kind, T, Stored); };
    // Dividing the price difference by the scale brings it into the unit of DX, so the two can be
    // joined as legs of a right triangle. With DX = 3, a price difference of 8 and scale 2 the
    // legs are 3 and 4 and the distance 5; the price form multiplies back to 10.
    const auto twoD = [&](double DX, const char* Unit, bool Angle) -> std::string {
        if (IsEmptyValue(DX) || scale == 0) return {};
        const double r = std::hypot(DX, (p1 - p2) / scale);
        if (!std::isfinite(r)) return {};
        if (F.Counter_Distance_Price == 1) return "$" + FloatToShortText(r * scale);
        return Angle ? AngleText(r) : Fixed("%7.1f", r) + Unit;
    };
    switch (F.Counter_Kind) {
    // Takes the difference of bar positions, which can be fractional, whereas kind 1 returns a
    // whole count of bars.
    case 0: {
        const double b1 = x(Bars, t1, F.t_min), b2 = x(Bars, t2, F.t_max);
        if (IsEmptyValue(b1) || IsEmptyValue(b2)) return {};
        return Fixed("%7.1f", std::fabs(b2 - b1));
    }
    case 1:
        return std::to_string(s.CountBarsBetween(t1, t2));
    case 2:
        if (s.Count() == 0) return {};
        return Fixed("%7.1f", s.CountBarsBetween(t1, t2) * 100.0 / s.Count()) + "%";
    case 3: {
        int up = 0, down = 0;
        s.CountUpDownBarsBetween(t1, t2, up, down);
        // Without a rising or falling bar there is no share to state, and the division would be by
        // zero; 3 up and 1 down give 75%.
        if (up + down == 0) return {};
        return Fixed("%7.2f", up * 100.0 / (up + down)) + "% up";
    }
    case 4: {
        const double sum = s.SumVolumeBetween(t1, t2);
        return sum == 0 ? std::string() : FloatToScaledText(sum);
    }
    case 10:
        // Works on pixels, so this value changes with the zoom while the figure stays the same.
        return std::to_string(static_cast<long long>(std::nearbyint(std::hypot(X1 - X2, Y1 - Y2))));
    case 14:
        return Fixed("%7.1f", std::fabs(t2 - t1) / OneDayJC) + "d";
    case 15:
        return Fixed("%7.1f", std::fabs(t2 - t1) * 24 / OneDayJC) + "h";
    case 16:
        return AngleText(std::fabs(EarthDegrees(t2) - EarthDegrees(t1)));
    case 9:
    case 17: {
        const double a1 = x(PlanetaryAngle, t1, F.t_min), a2 = x(PlanetaryAngle, t2, F.t_max);
        if (IsEmptyValue(a1) || IsEmptyValue(a2)) return {};
        // Kind 9 prefers the distance with price and falls back to the plain angle if the scale is
        // zero or the distance is not finite; kind 17 uses the plain angle throughout.
        if (F.Counter_Kind == 9 && scale != 0) {
            const std::string d = twoD(a2 - a1, "", true);
            if (!d.empty()) return d;
        }
        return AngleText(std::fabs(a2 - a1));
    }
    case 18:
        return twoD((t2 - t1) / OneDayJC, " d", false);
    case 19: {
        const double b1 = x(Bars, t1, F.t_min), b2 = x(Bars, t2, F.t_max);
        return twoD(IsEmptyValue(b1) || IsEmptyValue(b2) ? EmptyValue : b2 - b1, " b", false);
    }
    case 20:
        return twoD(std::fabs(EarthDegrees(t2) - EarthDegrees(t1)), "", true);
    default:
        return {};
    }
}

// A number with % is a share of R, one without is a radius in the unit of the measure. The list
// "50% 100% 30" with R = 40 gives 20, 40 and 30; words that do not read are skipped.
std::vector<double> MeasureRadii(const TPrimitive& F, double R)
{
    std::vector<double> radii;
    CharSet words = MakeCharSet(" ,;");
    for (const std::string_view w : TextWords(F.Counter_Vew_Harmonics, words)) {
        const std::string number = ExtractWordAnsi(1, w, MakeCharSet("%"));
        double v = 0;
        if (number.empty() || !TextToFloatTry(number, v, 0)) continue;
        radii.push_back(w.find('%') != std::string_view::npos ? v * R / 100 : v);
    }
    return radii;
}

namespace {

void Handle(const TPrimitive& F, const TFigurePaint& P, int X, int Y)
{
    if ((P.Complete && !P.EditMode) || F.Locked) return;
    DrawMarkerBox(*P.Canvas, P.ChartRect, X, Y, Primitive_Metka_Radius - 1,
                  static_cast<platform::TColor>(Primitive_Metka_Color), 1, false, true);
}

void DrawCycles(TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time)
{
    const int sub = F.Counter_Kind;
    const int kind = sub == 9 || sub == 21    ? PlanetaryAngle
                     : sub == 20 || sub == 22 ? EarthTurn
                     : sub == 18              ? Days
                                              : Bars;
    const double t1 = MeasureMoment(F, F.t_min), t2 = MeasureMoment(F, F.t_max);
    const double a1 = MeasureX(F, Time, kind, t1, F.t_min), a2 = MeasureX(F, Time, kind, t2, F.t_max);
    // Cleared ahead of the checks, so that a measure that fails does not leave the deltas of an
    // earlier drawing.
    F.Counter_DeltaX = F.Counter_DeltaPrice = EmptyValue;
    if (IsEmptyValue(a1) || IsEmptyValue(a2) || !F.Series) return;
    const TTime_Set& s = *F.Series;
    const double scale = F.Counter_Scale;
    F.Counter_DeltaX = a2 - a1;
    F.Counter_DeltaPrice = F.price_max - F.price_min;
    // For kinds 21 and 22 both anchors coincide and R is 0, so percentages give radius 0 and plain
    // numbers are needed for a visible curve. The division relies on the caller having ruled out
    // scale 0.
    const double R = std::hypot(a2 - a1, (F.price_min - F.price_max) / scale);
    // The visible range as moments, the scan's step in bars by the bars in view.
    const double from = F.TimeBar == 1 ? s.PositionToTime(true, P.TimeFrom) : P.TimeFrom;
    const double to = F.TimeBar == 1 ? s.PositionToTime(true, P.TimeTo) : P.TimeTo;
    const double bars = F.TimeBar == 1 ? std::fabs(P.TimeTo - P.TimeFrom)
                                       : std::fabs(s.TimeToPosition(P.TimeTo) - s.TimeToPosition(P.TimeFrom));
    const double n = std::nearbyint(bars);
    // The more bars in view, the coarser the scan: 300 bars are sampled every half bar, 150 bars
    // every tenth.
    const double steps = n > 5000 ? 2 : n > 700 ? 1 : n > 200 ? 0.5 : 0.1;
    const double step = steps * s.BarPeriod;
    // Written as a negation so that a step that is not a number is turned away as well.
    if (!(step > 0)) return;
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    const listdrawing_detail::PixelMapper mapX(r.Left, r.Right, P.TimeFrom, P.TimeTo),
        mapY(r.Bottom, r.Top, P.PriceLow, P.PriceHigh);
    // The scan runs in moments, but the mapper expects the chart's own unit, so in bar mode the
    // moment becomes a position first.
    const auto px = [&](double T) { return F.TimeBar == 1 ? mapX(s.TimeToPosition(T)) : mapX(T); };
    // The planetary angle with the place read once.
    const double lon = DmsToDecimal(s.Longitude), lat = DmsToDecimal(s.Latitude);
    // Must measure the same quantity as a1, since the curve depends on a - a1. Each body is read
    // by itself and the two are subtracted; if both are the same body, its own angle is the
    // measure.
    const auto measure = [&](double T) {
        if (kind != PlanetaryAngle || !Time) return MeasureX(F, Time, kind, T, EmptyValue);
        const double x = Time->PairAngle(F.Counter_Obj, F.Counter_Obj, lon, lat, T, F.Counter_Zod);
        if (IsEmptyValue(x) || F.Counter_Obj == F.Counter_Obj2) return x;
        const double y = Time->PairAngle(F.Counter_Obj2, F.Counter_Obj2, lon, lat, T, F.Counter_Zod);
        return IsEmptyValue(y) ? EmptyValue : x - y;
    };
    TStyledLines lines(c, F.Trend_Line);
    for (const double radius : MeasureRadii(F, R)) {
        for (const int direction : {1, -1}) {
            bool previous = false;
            int xp = 0, lowP = 0, highP = 0;
            for (int k = 0; k <= 50000; ++k) {
                const double t = t1 + direction * k * step;
                // Skips instead of stopping, because point 1 may lie outside the view and the scan
                // may still be on its way into it.
                if (IsEmptyValue(from) || IsEmptyValue(to) || t < std::min(from, to) ||
                    t > std::max(from, to))
                    continue;
                const double a = measure(t);
                if (IsEmptyValue(a)) continue;
                // Solves the distance equation for the price offset squared. Radius 5, a - a1 = 3
                // and scale 2 give (25 - 9) * 4 = 64, so the curve lies 8 above and 8 below the
                // price of point 1.
                const double q = (radius * radius - (a - a1) * (a - a1)) * scale * scale;
                // The radius has been passed: the last two rows are joined to close the curve, the
                // label goes at the lower end on screen, and this direction is finished.
                if (q < 0) {
                    if (previous) {
                        lines.Line(xp, lowP, xp, highP);
                        if (F.Counter_PointXY && xp >= r.Left && xp <= r.Right) {
                            const std::string label =
                                sub == 18 || sub == 19 ? FloatToShortText(radius) : AngleText(radius);
                            DrawRotatedLabel(c, r, xp, 9, "Arial", label, c.font.Color,
                                             std::max(lowP, highP));
                        }
                    }
                    break;
                }
                const int x = px(t), low = P.py(F.price_min - std::sqrt(q)),
                          high = P.py(F.price_min + std::sqrt(q));
                if (previous) {
                    DrawClippedLine(c, r, F.Trend_Line, {}, xp, lowP, x, low);
                    DrawClippedLine(c, r, F.Trend_Line, {}, xp, highP, x, high);
                }
                xp = x;
                lowP = low;
                highP = high;
                previous = true;
            }
        }
    }
}

} // namespace

void DrawMeasuringFigure(TPrimitive& F, const TFigurePaint& P, TPlanetary_T* Time)
{
    if (P.Pass != 1 || IsEmptyValue(F.price_min)) return;
    if (F.Counter_Kind == 21 || F.Counter_Kind == 22) {
        // One anchor: point 1 stands on point 2 (a figure just placed has point 1 only).
        if (IsEmptyValue(F.price_max)) {
            F.t_max = F.t_min;
            F.price_max = F.price_min;
        }
        F.t_min = F.t_max;
        F.price_min = F.price_max;
    }
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min);
    c.pen.Style = platform::PenStyle::Solid;
    Handle(F, P, x1, y1);
    if (IsEmptyValue(F.price_max)) return;
    const int x2 = P.px(F.t_max), y2 = P.py(F.price_max);
    Handle(F, P, x2, y2);
    // From here on the function has no return before ClearClipRect; the early returns of
    // DrawCycles come back here too.
    c.SetClipRect({r.Left, r.Top, r.Right, r.Bottom});
    if (F.Counter_Kind == 11)
        DrawArrowLine(c, r, F.Trend_Line, {x1, y1}, {x2, y2});
    else
        DrawClippedLine(c, r, F.Trend_Line, {}, x1, y1, x2, y2);
    const std::string text = MeasureText(F, Time, x1, y1, x2, y2);
    c.font.Name = "Arial";
    c.font.SetSize(F.Counter_FontSize);
    c.font.Bold = true;
    c.font.Italic = c.font.Underline = c.font.StrikeOut = false;
    c.font.Color = static_cast<platform::TColor>(F.Trend_Line.Color);
    const int xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
    const int w = c.TextWidth(text), h = c.TextHeight(text);
    // Positive when the line runs down to the right on screen. The text is then placed above right
    // or below left of the middle, and for a rising line below right or above left, so that it
    // keeps off the line. The wide type keeps the product from overflowing with anchors far off
    // the chart.
    const bool falls = static_cast<long long>(x2 - x1) * (y2 - y1) > 0;
    // The limit includes the blank and the brackets, so a text of more than 27 characters loses
    // its closing bracket.
    const std::string caption = (" (" + text + ")").substr(0, CaptionCapacity);
    // Comparing first keeps a repaint with an unchanged value from sending the message to all
    // forms again.
    if (caption != F.Counter_Caption) {
        F.Counter_Caption = caption;
        SendToAllForms(FiguresRemovedMessage, 0, 0);
    }
    if (!text.empty()) {
        if (F.Counter_Allign == 0)
            TransparentTextOut(c, xm, falls ? ym - h - 1 : ym + 1, text);
        else if (F.Counter_Allign == 1)
            TransparentTextOut(c, xm - w, falls ? ym + 1 : ym - 1 - h, text);
    }
    c.font.Bold = false;
    const int sub = F.Counter_Kind;
    // Scale 0 is excluded because DrawCycles divides by it.
    if (F.Counter_Vew_Equdistant && (sub == 9 || (sub >= 18 && sub <= 22)) && F.Counter_Scale != 0)
        DrawCycles(F, P, Time);
    c.ClearClipRect();
}

void DrawMeasuringFigure(TPrimitive& F, const TFigurePaint& P)
{
    DrawMeasuringFigure(F, P, NeedsPlanets(F) ? PlanetaryTimeOfFigures() : nullptr);
}

} // namespace qv
