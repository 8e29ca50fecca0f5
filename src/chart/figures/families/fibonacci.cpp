// The Fibonacci figures (kind 2): retracements and expansion draw price and time levels at the
// ratios of the span between points 1 and 2 (from point 3 when it is set) with their labels in the
// foreground pass and their zones behind the bars in pass 0; the ellipses draw half ellipses about
// point 1.
#include "chart/figures/families/figure_painting.hpp"
#include "core/base/kept_values.hpp"
#include "core/drawing/drawing_helpers.hpp"
#include "core/settings/trader_settings.hpp"
#include "core/text/number_text.hpp"
#include "core/text/short_text.hpp"
#include "platform/canvas/canvas.hpp"
#include "prices/series/time_set.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <thread>

namespace qv {

using drawing_detail::RoundInt;
using drawing_detail::TransparentTextOut;

namespace {

// The value -1000 marks an unused ratio. With Fib_InRec_Prolong at 1 only ratios above 100 remain,
// so 100 itself is dropped and 161.8 stays; values other than 0 and 1 drop them all.
bool TakesPart(const TPrimitive& F, const TFibRatio& R)
{
    if (R.Value == -1000 || !R.Visible) return false;
    return F.Fib_InRec_Prolong == 0 || (F.Fib_InRec_Prolong == 1 && R.Value > 100);
}

double LevelPrice(const TPrimitive& F, double Ratio)
{
    double base = F.Fib_InvertPrice ? F.price_max : F.price_min;
    if (!IsEmptyValue(F.price_grid)) base = F.price_grid;
    const double span = F.Fib_InvertPrice ? F.price_min - F.price_max : F.price_max - F.price_min;
    return base + span * Ratio / 100;
}

double LevelTime(const TPrimitive& F, double Ratio)
{
    double base = F.Fib_InvertTime ? F.t_max : F.t_min;
    // The price of point 3 tells whether the point is set, for times as well; t_grid is read only
    // after this test.
    if (!IsEmptyValue(F.price_grid)) base = F.t_grid;
    const double span = F.Fib_InvertTime ? F.t_min - F.t_max : F.t_max - F.t_min;
    return base + span * Ratio / 100;
}

std::string DateText(const TPrimitive& F, double Time)
{
    if (!F.Series) return {};
    // A time that cannot be turned into a date costs the figure that date's text, not the rest of
    // its drawing.
    try {
        return F.Series->DateTimeText(1, false, F.TimeToDate(Time), true, false, 0);
    } catch (const std::exception&) {
        return {};
    }
}

// Any other setting gives an empty text, and DrawLevels draws no label for that.
std::string Label(const TPrimitive& F, const TFibRatio& R, const std::string& Value)
{
    switch (F.Fib_Percent) {
    case 0:
        return Value;
    case 1:
        return LevelPercentText(R.Value) + " " + Value;
    case 2:
        return LevelPercentText(R.Value);
    default:
        return {};
    }
}

TLineStyle RatioStyle(const TFibRatio& R)
{
    TLineStyle s;
    LevelStyleToCanvasStyle(R, s);
    return s;
}

// The base lines of the figure, and the handles (with point 3's tick when Tick).
void DrawBase(TPrimitive& F, const TFigurePaint& P, bool Tick)
{
    platform::Canvas& c = *P.Canvas;
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min), x2 = P.px(F.t_max), y2 = P.py(F.price_max);
    DrawArrowLine(c, P.ChartRect, F.Fib_Base_Line, {x1, y1}, {x2, y2});
    // Together with the arrow these two lines form a right triangle, its right angle at the time
    // of point 1 for the vertical leg and at the price of point 1 for the horizontal one.
    DrawClippedLine(c, P.ChartRect, F.Fib_Base_Line, {}, x1, y1, x2, y1);
    DrawClippedLine(c, P.ChartRect, F.Fib_Base_Line, {}, x1, y1, x1, y2);
    const int h = Primitive_Metka_Radius;
    const bool third = !IsEmptyValue(F.price_grid);
    // The zeros are placeholders; both uses below test third first.
    const int x3 = third ? P.px(F.t_grid) : 0, y3 = third ? P.py(F.price_grid) : 0;
    if (P.EditMode && !F.Locked) {
        DrawFigureHandle(c, P.ChartRect, x1, y1);
        DrawFigureHandle(c, P.ChartRect, x2, y2);
        // DrawEllipses passes Tick as false, since point 3 has no part in the ellipses.
        if (third && Tick) {
            DrawFigureHandle(c, P.ChartRect, x3, y3);
            DrawClippedLine(c, P.ChartRect, F.Fib_Base_Line, {}, x3 - 2 * h, y3, x3 + 2 * h, y3);
        }
    } else if (third && Tick) {
        DrawClippedLine(c, P.ChartRect, F.Fib_Base_Line, {}, x3 - 3 * h, y3, x3 + 3 * h, y3);
    }
}

void DrawLevels(TPrimitive& F, const TFigurePaint& P)
{
    platform::Canvas& c = *P.Canvas;
    DrawBase(F, P, true);
    const int x1 = P.px(F.t_min), x2 = P.px(F.t_max);
    const std::vector<std::string>* shared = BandLabels(F);
    // This counts price labels, not levels. It must advance under the same Extra test that
    // BandLabels uses to fill the list, or labels would land on the wrong levels.
    std::size_t label = 0;
    for (const TFibLevel& l : FibonacciLevels(F)) {
        const TFibRatio& r = F.FibRatios[static_cast<std::size_t>(l.Index)];
        const TLineStyle style = RatioStyle(r);
        const auto color = static_cast<platform::TColor>(r.PenColor);
        // Extra limits a ratio to one direction: 1 to price, 2 to time, 0 to neither.
        if (F.Fib_Price && (r.Extra == 0 || r.Extra == 1)) {
            const int y = P.py(l.Price);
            DrawProlongedSegment(c, P.ChartRect, style, x1, y, x2, y, F.Fib_Prolong);
            // The shared list can be absent, or short when making it failed partway; the label is
            // then made here. Both ways give the same text, as Draw fills P.Complete from
            // IsComplete().
            const std::string text = shared && label < shared->size()
                                         ? (*shared)[label++]
                                         : FibPriceLabel(F, r, l.Price, P.Complete);
            if (!text.empty()) DrawLevelLabelAligned(c, P.ChartRect, x1, F.Fib_Prolong, text, color, y);
        }
        if (F.Fib_Time && (r.Extra == 0 || r.Extra == 2)) {
            const int x = P.px(l.Time);
            DrawClippedLine(c, P.ChartRect, style, {}, x, P.ChartRect.Bottom, x, P.ChartRect.Top);
            const std::string text = FibTimeLabel(F, r, l.Time, P.Complete);
            if (!text.empty())
                DrawRotatedLabel(c, P.ChartRect, x, 8, "Arial", text, color, P.ChartRect.Bottom);
        }
    }
}

void DrawEllipses(TPrimitive& F, const TFigurePaint& P)
{
    platform::Canvas& c = *P.Canvas;
    const TRect& r = P.ChartRect;
    c.SetClipRect({r.Left, r.Top, r.Right, r.Bottom});
    DrawBase(F, P, false);
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min), x2 = P.px(F.t_max), y2 = P.py(F.price_max);
    for (std::size_t i = 0; i < F.FibRatios.size(); ++i) {
        const TFibRatio& ratio = F.FibRatios[i];
        if (!TakesPart(F, ratio)) continue;
        const std::optional<std::array<int, 4>> box = FibEllipseBox(P, F, ratio.Value);
        if (!box) continue;
        ApplyLineStyle(c, RatioStyle(ratio));
        const auto& b = *box;
        // Both ends lie at the height of point 1, at x2 and at its mirror image: x1 = 100 and x2 =
        // 130 give 130 and 70. The order of the ends selects the half, so it depends on the
        // quadrant in which point 2 lies.
        if ((x2 > x1 && y2 < y1) || (x2 < x1 && y2 > y1))
            c.Arc(b[0], b[1], b[2], b[3], x2, y1, 2 * x1 - x2, y1);
        else
            c.Arc(b[0], b[1], b[2], b[3], 2 * x1 - x2, y1, x2, y1);
    }
    c.ClearClipRect();
}

void DrawZones(TPrimitive& F, const TFigurePaint& P)
{
    platform::Canvas& c = *P.Canvas;
    const int x1 = P.px(F.t_min), x2 = P.px(F.t_max);
    // Zones carry their own ratios and skip TakesPart, so a zone is filled even where the levels
    // at its edges are hidden.
    for (const TFibZone& z : FibonacciZones(F.Fib_AZ)) {
        const auto color = static_cast<platform::TColor>(z.Color);
        if (F.Fib_Price)
            FillBandClipped(c, P.ChartRect, x1, F.Fib_Prolong, color, P.py(LevelPrice(F, z.Ratio1)), x2,
                            P.py(LevelPrice(F, z.Ratio2)));
        if (F.Fib_Time)
            FillRectClipped(c, P.ChartRect, color, P.px(LevelTime(F, z.Ratio1)), P.ChartRect.Top,
                            P.px(LevelTime(F, z.Ratio2)), P.ChartRect.Bottom);
    }
}

} // namespace

std::vector<TFibLevel> FibonacciLevels(const TPrimitive& F)
{
    std::vector<TFibLevel> levels;
    for (std::size_t i = 0; i < F.FibRatios.size(); ++i) {
        const TFibRatio& r = F.FibRatios[i];
        if (!TakesPart(F, r)) continue;
        // Index is the position in FibRatios, not in the result: with the second of three ratios
        // hidden, the indexes are 0 and 2.
        levels.push_back({static_cast<int>(i), LevelPrice(F, r.Value), LevelTime(F, r.Value)});
    }
    return levels;
}

namespace {

// A price label's text is a function of these alone (the price's format, the price and ratio to
// the bit, the label settings).
struct TPriceLabelKey
{
    // Every input that MakeFibPriceLabel uses needs a field here; one left out would let a figure
    // get the text made for another setting.
    std::string Format;
    // As bits, a NaN equals itself and can be found again, which a comparison of doubles would not
    // allow.
    std::uint64_t Price = 0, Ratio = 0;
    int Percent = 0;
    bool Digits = false, Complete = false;
    bool operator==(const TPriceLabelKey&) const = default;
};

struct TPriceLabelHash
{
    std::size_t operator()(const TPriceLabelKey& k) const
    {
        // The two flags share one number with a bit each, so their four combinations give 0 to 3.
        // Multiplying after each step makes the order count, so swapping price and ratio changes
        // the hash.
        std::size_t h = std::hash<std::string>()(k.Format);
        for (const std::uint64_t v :
             {k.Price, k.Ratio, static_cast<std::uint64_t>(k.Percent),
              static_cast<std::uint64_t>(k.Digits) << 1 | static_cast<std::uint64_t>(k.Complete)})
            h = (h ^ std::hash<std::uint64_t>()(v)) * 0x100000001B3ull;
        return h;
    }
};

std::string MakeFibPriceLabel(const TPrimitive& F, const TFibRatio& R, const std::string& Format,
                              double Price, bool Complete)
{
    const std::string price = FormatLevelPrice(Format, Price);
    // Until the figure is complete, ratio and price are both shown whatever the label settings
    // say.
    if (!Complete) return LevelPercentText(R.Value) + " " + price;
    return F.Fib_Digits ? Label(F, R, price) : std::string();
}

} // namespace

std::string FibPriceLabel(const TPrimitive& F, const TFibRatio& R, double Price, bool Complete)
{
    // Charts draw the same levels frame after frame: each label is formatted once.
    const TPriceLabelKey key{LevelPriceFormat(F),
                             std::bit_cast<std::uint64_t>(Price),
                             std::bit_cast<std::uint64_t>(R.Value),
                             F.Fib_Percent,
                             F.Fib_Digits,
                             Complete};
    // The store is static, so figures with equal keys share one text.
    static TKeptValues<TPriceLabelKey, std::string, TPriceLabelHash> kept(4096);
    return kept.Get(key, [&] { return MakeFibPriceLabel(F, R, key.Format, Price, Complete); });
}

std::string FibTimeLabel(const TPrimitive& F, const TFibRatio& R, double Time, bool Complete)
{
    // An incomplete figure shows the bare ratio, which also spares the date conversion.
    if (!Complete) return LevelPercentText(R.Value);
    return F.Fib_DigitsTime ? Label(F, R, DateText(F, Time)) : std::string();
}

// The labels pass through four states: 0 not shared, 1 to be made, 2 being made, 3 ready. This
// must run before the bands start to draw, because the list is cleared without a lock.
void PrepareBandLabels(TPrimitive& F)
{
    ForgetBandLabels(F);
    if (F.Kind == TFigureKind::Fibonacci && F.Fib_Price && (F.FibKind == 0 || F.FibKind == 2))
        F.Band_Labels_State = 1;
}

void ForgetBandLabels(TPrimitive& F)
{
    F.Band_Price_Labels.clear();
    // A band waiting in BandLabels leaves its loop at state 3, so a reset to 0 during drawing
    // would keep it there.
    F.Band_Labels_State = 0;
}

const std::vector<std::string>* BandLabels(TPrimitive& F)
{
    int state = F.Band_Labels_State.load(std::memory_order_acquire);
    if (state == 0) return nullptr;
    // Several bands can see state 1, but the exchange from 1 to 2 succeeds for one of them. That
    // band fills the list; the others go on to the wait below.
    if (state == 1 && F.Band_Labels_State.compare_exchange_strong(state, 2, std::memory_order_acq_rel)) {
        try {
            const bool complete = F.IsComplete();
            for (const TFibLevel& l : FibonacciLevels(F)) {
                const TFibRatio& r = F.FibRatios[static_cast<std::size_t>(l.Index)];
                if (r.Extra == 0 || r.Extra == 1)
                    F.Band_Price_Labels.push_back(FibPriceLabel(F, r, l.Price, complete));
            }
        } catch (...) {
            // The others go on with the labels made so far (and make the rest themselves).
            F.Band_Labels_State.store(3, std::memory_order_release);
            // State 3 is stored before the exception travels on; otherwise the waiting bands would
            // spin forever.
            throw;
        }
        // The release store pairs with the acquire loads, so a band that reads 3 also sees the
        // finished list.
        F.Band_Labels_State.store(3, std::memory_order_release);
        return &F.Band_Price_Labels;
    }
    // Another band makes them.
    while (F.Band_Labels_State.load(std::memory_order_acquire) != 3)
        std::this_thread::yield();
    return &F.Band_Price_Labels;
}

std::optional<std::array<int, 4>> FibEllipseBox(const TFigurePaint& P, const TPrimitive& F, double Ratio)
{
    const int x1 = P.px(F.t_min), y1 = P.py(F.price_min), x2 = P.px(F.t_max), y2 = P.py(F.price_max);
    const double dP = (F.price_max - F.price_min) * Ratio / 100;
    const double dT = (F.t_max - F.t_min) * Ratio / 100;
    // Taking the difference of two mapped positions turns a span of time into a signed pixel
    // width.
    const double w = P.px(P.TimeFrom + dT) - P.px(P.TimeFrom);
    const double h = P.py(P.PriceLow + dP) - P.py(P.PriceLow);
    const double base = std::hypot(double(x2 - x1), double(y2 - y1));
    // Both points on one pixel leave no length to divide by.
    if (base == 0) return std::nullopt;
    double s = std::hypot(w, h) / base;
    // At ratio 100 this puts point 2 on the curve. For a point 30 across and 40 up, the half axes
    // grow from 30 and 40 to about 42.4 and 56.6, and (30/42.4)² + (40/56.6)² is 1.
    if (Primitive_Fib_Ellipse_Adjust_To == 0) s *= std::sqrt(2.0);
    if (!std::isfinite(s)) return std::nullopt;
    const int rx = RoundInt(w * s), ry = RoundInt(h * s);
    // rx and ry keep their signs. When point 2 is higher, ry is negative: y1 = 200 and ry = -40
    // give the rows 160 and 240.
    return std::array<int, 4>{x1 - rx, y1 + ry, x1 + rx, y1 - ry};
}

// Zones are split at semicolons and their fields at commas: "38.2,61.8,255;;50,100" gives two
// zones, the second with its default colour.
std::vector<TFibZone> FibonacciZones(const std::string& List)
{
    std::vector<TFibZone> zones;
    std::size_t start = 0;
    while (start <= List.size()) {
        const std::size_t end = std::min(List.find(';', start), List.size());
        const std::string zone = List.substr(start, end - start);
        // After the last zone, start is one past the size, which ends the loop.
        start = end + 1;
        if (zone.empty()) continue;
        std::vector<std::string> fields;
        std::size_t a = 0;
        while (a <= zone.size()) {
            const std::size_t b = std::min(zone.find(',', a), zone.size());
            // Empty fields are kept so that the later ones hold their places: in ",50" the 50 is
            // still the second ratio.
            fields.push_back(zone.substr(a, b - a));
            a = b + 1;
        }
        TFibZone z;
        double v = 0;
        if (fields.size() > 0 && TextToFloatPoint(TrimShort(fields[0]), v)) z.Ratio1 = v;
        if (fields.size() > 1 && TextToFloatPoint(TrimShort(fields[1]), v)) z.Ratio2 = v;
        if (fields.size() > 2) {
            const std::string t = TrimShort(fields[2]);
            try {
                std::size_t used = 0;
                const long c = std::stol(t, &used);
                // The number must fill the whole field: "12x" leaves the default colour, as does a
                // field on which stol throws.
                if (used == t.size()) z.Color = static_cast<std::int32_t>(c);
            } catch (const std::exception&) {
            }
        }
        // A zone with unreadable fields is still added, with the defaults in their place.
        zones.push_back(z);
    }
    return zones;
}

void DrawFibonacciFigure(TPrimitive& F, const TFigurePaint& P)
{
    // Both points are needed, as spans are taken between them.
    if (IsEmptyValue(F.price_min) || IsEmptyValue(F.price_max)) return;
    if (F.FibKind == 0 || F.FibKind == 2) {
        if (P.Pass == 1) DrawLevels(F, P);
        if (P.Pass == 0 && !F.Fib_AZ.empty()) DrawZones(F, P);
    } else if (F.FibKind == 1 && P.Pass == 1) {
        DrawEllipses(F, P);
    }
}

} // namespace qv
