/*
 * Turns one indicator descriptor into one value per bar and hands back either a slot number or a
 * filled array. CalcIndicator settles kinds -1 and 0 itself, lets Computable turn away settings
 * that can give no value, then has Compute pick the routine for kinds 1 to 12. A routine fills its
 * output array and notes scale group, width and name suffix in a KindOutcome, which is used when a
 * slot is stored and dropped for a caller's array. Slots are shared state: a non-empty name marks
 * one as taken, so an equal descriptor finds its slot again. Bars are counted from 1.
 */
#include "prices/indicators/indicator_calc.hpp"

#include "core/settings/trader_settings.hpp"
#include "core/text/number_text.hpp"
#include "prices/descriptor/indicator_captions.hpp"
#include "prices/descriptor/indicator_kinds.hpp"
#include "prices/indicators/rsi.hpp"
#include "prices/series/temp_array.hpp"
#include "prices/series/time_set.hpp"
#include "prices/valuekinds/value_kind_names.hpp"

#include <climits>
#include <cmath>
#include <string>

namespace qv {

// Indexed by Kind, so the order is fixed. The text begins the slot's name, and an empty name means
// a free slot, so the entries for kinds 1 to 12 must not be empty.
const std::array<const char*, 13> IndicatorKindLongNames = {"",
                                                            "Moving Average",
                                                            "Price Oscillator",
                                                            "Relative Price Oscillator",
                                                            "MACD Histogram (12,26,9)",
                                                            "Filtered Wave (Zigzag)",
                                                            "Intraday Change",
                                                            "(VX) Volatility",
                                                            "(RSI) Relative Strength Ind.",
                                                            "Big Changes",
                                                            "(ADX) Av. Directional Mov.",
                                                            "Hurst Exponent",
                                                            "Smooth Momentum"};

namespace {

constexpr double E = EmptyValue;
constexpr int FirstIndicatorSlot = 7;

// An exact comparison with the empty mark. NaN and infinity pass as values, so a division that may
// overflow needs a std::isfinite check before its result is stored.
bool Has(double v)
{
    return v != E;
}

// What a kind sets besides the values: the slot's scale group and name suffix.
struct KindOutcome
{
    std::uint8_t Style = 0;
    bool WidthOne = false;
    std::string Suffix;
};

// The field loader into A, empty where it loads nothing.
void LoadSource(const TTime_Set& S, int Kind, TTempArray& A)
{
    A.SetCount(S.Count());
    A.Fill(E);
    A.LoadField(S, Kind);
}

// A field code outside the value slots gives an empty string, so the suffix then shows no field
// name.
std::string SlotName(const TTime_Set& S, int Slot)
{
    return Slot >= 0 && Slot < ValueSlotCount ? S.SlotNames[static_cast<std::size_t>(Slot)] : std::string();
}

// Delphi's "%f": two decimals.
std::string TwoDecimals(double V)
{
    return FloatToFixedText(0, 2, V);
}

std::string Int(std::int32_t V)
{
    return std::to_string(V);
}

// The window of the volatility kind, 2 / alpha - 1 rounded to even; 0 when there is none.
int VolatilityWindow(double Alpha)
{
    // The negated test also catches a NaN coefficient.
    if (!(Alpha > 0)) return 0;
    // 0.1 gives 19; 0.8 gives 1.5 and so 2; 2 gives 0, which counts as no window.
    const double w = std::nearbyint(2.0 / Alpha - 1.0);
    if (!(w >= 1)) return 0;
    // Capped before the cast, since converting a double beyond the int range is undefined. The cap
    // leaves room for adding 1.
    return w > INT_MAX - 1 ? INT_MAX - 1 : static_cast<int>(w);
}

// Whether any value can come from the descriptor (kinds -1 and 0 are decided by the caller).
bool Computable(const TIndicatorDescriptor& d)
{
    // Compute relies on this range: its default branch takes whatever is left as kind 12.
    if (d.Kind < 1 || d.Kind > 12) return false;
    if (d.Kind == 7 && VolatilityWindow(d.VxAlpha) < 1) return false;
    // Mode 0 is the zigzag itself and mode 2 tells only rising from falling swings, so a basis
    // value other than 0 and 1 does not rule them out.
    const bool usesBasis = d.ZzMode == 1 || d.ZzMode == 3 || d.ZzMode == 4;
    if (d.Kind == 5 && usesBasis && DETRENDED_ZIGZAG_BASIS != 0 && DETRENDED_ZIGZAG_BASIS != 1) return false;
    return true;
}

// Smooths the loaded field in place; a period of 0 leaves it as loaded.
void MovingAverage(const TTime_Set& S, const TIndicatorDescriptor& d, TTempArray& Out, KindOutcome& k)
{
    LoadSource(S, d.MaField, Out);
    if (d.MaPeriod != 0) {
        TTempArray work;
        Out.Smooth(d.MaPeriod, d.MaMethod, work);
    }
    k.Style = d.MaField < 4 ? 1 : 0;
    k.Suffix = "(W=" + Int(d.MaPeriod) + "," + SlotName(S, d.MaField) + ")";
}

// Out first holds the average, then the stored field value minus that average where both exist:
// 105 over an average of 101 becomes 4.
void PriceOscillator(const TTime_Set& S, const TIndicatorDescriptor& d, TTempArray& Out, KindOutcome& k)
{
    LoadSource(S, d.OscField, Out);
    TTempArray work;
    Out.Smooth(d.OscPeriod, d.OscMethod, work);
    // The field code also indexes Values, so codes outside the slots skip the subtraction and
    // leave the plain average.
    if (d.OscField >= 0 && d.OscField < ValueSlotCount)
        for (int i = 1; i <= Out.Count(); ++i) {
            const double stored = S.Bar(i)->Values[static_cast<std::size_t>(d.OscField)];
            if (Has(stored) && Has(Out[i])) Out[i] = stored - Out[i]; // other bars keep the average
        }
    k.Suffix = "(W=" + Int(d.OscPeriod) + "," + SlotName(S, d.OscField) + ")";
}

// Fast average minus slow average, as a percentage of a third average, or in the field's own units
// when RpoWin3 is 0. With 102, 100 and 50 the result is (102 - 100) * 100 / 50 = 4.
void RelativePriceOscillator(const TTime_Set& S, const TIndicatorDescriptor& d, TTempArray& Out,
                             KindOutcome& k)
{
    TTempArray source, slow, work;
    LoadSource(S, 100 + d.RpoField, source);
    Out.Assign(source);
    slow.Assign(source);
    // A fast window above 3 bars is a centred average (it looks ahead on purpose).
    if (d.RpoWin1 <= 3)
        Out.Smooth(d.RpoWin1, d.RpoMethod, work);
    else
        Out.Smooth(d.RpoWin1, 2, work);
    slow.Smooth(d.RpoWin2, d.RpoMethod, work);
    // An alias that saves a further array: the raw values were already copied to Out and slow, so
    // source can be smoothed in place.
    TTempArray& norm = source;
    if (d.RpoWin3 != 0) norm.Smooth(d.RpoWin3, d.RpoMethod, work);
    for (int i = 1; i <= Out.Count(); ++i) {
        const double a = Out[i], b = slow[i], c = norm[i];
        double v = E;
        if (Has(a) && Has(b)) {
            if (d.RpoWin3 == 0)
                v = a - b;
            else if (Has(c) && c != 0)
                v = (a - b) * 100.0 / std::fabs(c);
        }
        // An overflowed quotient would pass Has, so it is made empty here. E itself is finite and
        // passes unchanged.
        Out[i] = std::isfinite(v) ? v : E;
    }
    k.WidthOne = true;
    const std::string windows = Int(d.RpoWin1) + "," + Int(d.RpoWin2) + "," + Int(d.RpoWin3);
    const std::string method = IndicatorMethodSuffix(d.RpoMethod);
    if (d.RpoField >= 0 && d.RpoField < 6)
        k.Suffix = "(" + windows + "," + SlotName(S, d.RpoField) + method + ")";
    else if (d.RpoField == 6)
        k.Suffix = "(" + windows + ",(H+L+C)/3" + method + ")";
}

// The 12-bar average of the close less the 26-bar one gives the line; taking off that line's own
// 9-bar average leaves the histogram.
void Macd(const TTime_Set& S, TTempArray& Out)
{
    TTempArray slow, work;
    LoadSource(S, 3, Out);
    slow.Assign(Out);
    Out.Smooth(12, 1, work);
    slow.Smooth(26, 1, work);
    Out.Blend(slow, 1, -1); // the MACD line
    // slow is no longer needed once it is blended in, so its storage takes the signal. The Assign
    // must come after that Blend.
    TTempArray& signal = slow;
    signal.Assign(Out);
    signal.Smooth(9, 1, work);
    Out.Blend(signal, 1, -1);
}

// Works in stages inside Out: the zigzag curve, then marks at its turning points, then the mode's
// curve drawn between the marks. Mode 0 stops after the first stage.
void ZigzagFamily(const TTime_Set& S, const TIndicatorDescriptor& d, TTempArray& Out, KindOutcome& k)
{
    const int n = S.Count();
    {
        TTempArray source, times, smoothed, scratch;
        LoadSource(S, d.ZzField, source);
        times.LoadBarTimes(S);
        if (d.ZzHighLow == 0) {
            source.Zigzag(Out, 0, d.ZzPercent, d.ZzPasses, 1, times, smoothed, scratch, nullptr);
        } else {
            TTempArray lows, highs;
            LoadSource(S, 102, lows);
            LoadSource(S, 101, highs);
            source.ZigzagHighLow(Out, lows, highs, times, smoothed, scratch, d.ZzPasses, d.ZzPercent,
                                 d.ZzThresholdMode, d.ZzTailPercent, d.ZzExtendTail != 0, nullptr);
        }
    }
    k.Style = d.ZzMode == 0 ? 1 : 0;
    if (d.ZzMode == 0) return;
    if (d.ZzMode < 1 || d.ZzMode > 4) { // no curve of its own
        Out.Fill(E);
        return;
    }

    // Turning points: +1 at a peak, -1 at a trough, every other bar empty.
    {
        const std::vector<double> next = Out.NextChangedValues();
        // Marks are gathered apart because the test reads Out[i - 1], which writing in place would
        // already have replaced.
        std::vector<std::int8_t> turn(static_cast<std::size_t>(n) + 1, 0);
        for (int i = 2; i <= n - 1; ++i) {
            const double z = Out[i], before = Out[i - 1], after = next[static_cast<std::size_t>(i)];
            if (!Has(z) || !Has(before) || !Has(after)) continue;
            // Both differences must have the same sign: 10, 12, 11 gives 2 * 1 > 0 and a peak; 10,
            // 8, 9 gives -2 * -1 > 0 and a trough. A bar equal to the one before it gives 0 and is
            // not marked.
            if ((z - before) * (z - after) > 0) turn[static_cast<std::size_t>(i)] = z - after > 0 ? 1 : -1;
        }
        for (int i = 1; i <= n; ++i)
            Out[i] = turn[static_cast<std::size_t>(i)] != 0 ? turn[static_cast<std::size_t>(i)] : E;
    }

    const std::uint8_t basis = DETRENDED_ZIGZAG_BASIS;
    // The curve between two turning points (or from the last one to the end).
    auto zone = [&](int From, int To, double FromValue, double ToValue, int Bar) {
        // ZigzagModeValue takes the end value before the start value, the reverse of this lambda's
        // order.
        return ZigzagModeValue(S, From, To, d.ZzMode, d.ZzCurvature, Bar, ToValue, FromValue, basis);
    };
    int previous = -1; // the last non-empty bar
    int last = -1;     // the last bar a segment wrote
    double direction = 0;
    for (int i = 1; i <= n; ++i) {
        const double mark = Out[i];
        // The first mark has no start point and only sets previous; segments begin with the
        // second.
        if (previous >= 1 && (mark == 1 || mark == -1)) {
            const double from = mark == 1 ? -1.0 : 1.0;
            // Both ends are written, so a turning point shared by two segments takes its value
            // from the later one: in mode 4 it goes from 1 back to 0.
            for (int b = previous; b <= i; ++b)
                Out[b] = zone(previous, i, from, mark, b);
            direction = mark;
            last = i;
        }
        if (Has(Out[i])) previous = i;
    }
    // The open tail runs from the last turn towards 0 at bar n. In mode 1 with curvature 1 and
    // basis 0, a peak at bar 80 and n = 100 give bar 90 the value 0.5. If no segment was drawn,
    // last is -1 and ZigzagModeValue returns empty.
    for (int b = n; b >= 1 && !Has(Out[b]); --b)
        Out[b] = zone(last, n, direction, 0, b);
}

// Each segment is measured from its own first close: 100, 101.5, 99 become 0, 1.5, -1. If that
// first close is empty, the segment has no reference and stays empty.
void IntradayChange(const TTime_Set& S, TTempArray& Out)
{
    const int n = S.Count();
    Out.SetCount(n);
    Out.Fill(E);
    std::int32_t current = 0;
    double reference = E;
    for (int i = 1; i <= n; ++i) {
        const std::int32_t segment =
            static_cast<std::size_t>(i) < S.SegmentNos.size() ? S.SegmentNos[static_cast<std::size_t>(i)] : 0;
        // current is kept across such bars, so a segment that resumes after them goes on with its
        // old reference.
        if (segment == 0) continue; // no segment number
        const double close = S.Bar(i)->Close();
        if (segment != current) {
            current = segment;
            reference = close;
        }
        if (Has(close) && Has(reference)) Out[i] = close - reference;
    }
}

// Averages the distance of the bar moves from their own average, using the same window and method
// both times.
void Volatility(const TTime_Set& S, const TIndicatorDescriptor& d, TTempArray& Out, KindOutcome& k)
{
    if (d.VxSource == 0)
        Out.LoadTrueRange(S, true);
    else
        Out.LoadBarMove(S, 1);
    for (int i = 1; i <= Out.Count(); ++i)
        if (Has(Out[i])) Out[i] = std::fabs(Out[i]);
    const int w = VolatilityWindow(d.VxAlpha);
    TTempArray mean, work;
    mean.Assign(Out);
    // Computable has already made sure that w is at least 1.
    mean.Smooth(w, d.VxMethod, work);
    // The root of the square is the plain distance: a move of 3 against a mean of 5 gives 2.
    for (int i = 1; i <= Out.Count(); ++i)
        Out[i] = Has(Out[i]) && Has(mean[i]) ? std::sqrt((Out[i] - mean[i]) * (Out[i] - mean[i])) : E;
    Out.Smooth(w, d.VxMethod, work);
    // Empty bars hold 1e10, so they stay empty under any smaller floor.
    for (int i = 1; i <= Out.Count(); ++i)
        if (Out[i] < d.VxFloor) Out[i] = 0;
    if (d.VxMethod == 0) k.Suffix = "(Close-prev Close=" + TwoDecimals(d.VxAlpha) + ")";
    if (d.VxMethod == 1) k.Suffix = "(True Range,a=" + TwoDecimals(d.VxAlpha) + ")";
}

void Rsi(const TTime_Set& S, const TIndicatorDescriptor& d, TTempArray& Out, KindOutcome& k)
{
    TTempArray closes;
    LoadSource(S, 3, closes);
    // Entry 0 is not a bar, so n bars need n + 1 entries.
    closes.Values.resize(static_cast<std::size_t>(S.Count()) + 1);
    Out.SetCount(S.Count());
    RsiOfCloses(closes.Values, d.RsiPeriod, Out.Values);
    k.Style = 100;
}

void BigChanges(const TTime_Set& S, const TIndicatorDescriptor& d, TTempArray& Out, KindOutcome& k)
{
    Out.LoadBarMove(S, d.BigUnit);
    for (int i = 1; i <= Out.Count() - 1; ++i) {
        const double c = Out[i];
        // A bar without a move counts as 0, not as empty, and a move equal to the threshold counts
        // as big: with a threshold of 2, the moves 1.9, 2 and -2.5 give 0, 1 and -1.
        Out[i] = !Has(c) || std::fabs(c) < d.BigThreshold ? 0.0 : (c > 0 ? 1.0 : -1.0);
    }
    if (d.BigUnit == 0) k.Suffix = "(" + TwoDecimals(d.BigThreshold) + " points)";
    if (d.BigUnit == 1) k.Suffix = "(" + TwoDecimals(d.BigThreshold) + "%)";
}

// Keeps running averages of the range (A) and of upward (P) and downward (M) moves as percentages
// of A. A bar's raw value is the gap between P and M relative to their sum, and the raw curve is
// smoothed at the end.
void Adx(const TTime_Set& S, const TIndicatorDescriptor& d, TTempArray& Out, KindOutcome& k)
{
    const int n = S.Count();
    const int period = d.AdxPeriod;
    Out.SetCount(n);
    Out.Fill(E);
    k.Style = 100;
    k.Suffix = "ADX (" + Int(period) + ")";
    if (period == -1) return; // 2 / (n + 1) has no value
    const double alpha = 2.0 / (period + 1.0);
    double A = 0, P = 0, M = 0;
    auto decay = [&](double& X) {
        if (Has(X)) X = (1 - alpha) * X;
    };
    // An accumulator whose division failed stays empty.
    auto update = [&](double& X, double Move) {
        const double ratio = A != 0 ? 100.0 * Move / A : E;
        X = Has(X) && Has(ratio) && std::isfinite(ratio) ? alpha * std::fabs(ratio) + (1 - alpha) * X : E;
    };
    for (int i = 1; i <= n; ++i) {
        const TSingle_Time_Set& bar = *S.Bar(i);
        const double move = bar.DirectionalMove();
        const double range = bar.TrueRange(false, false);
        if (Has(move) && Has(range) && range != 0) {
            // A must be updated before the moves, which are divided by it. With period 3, alpha is
            // 0.5: a first bar with range 4 and move 2 gives A = 2, a ratio of 100 and P = 50. A
            // second with range 4 and move -1 gives A = 3, M = 16.67 and P = 25, so a raw value of
            // 20. A move of 0 changes A alone.
            A = alpha * range + (1 - alpha) * A;
            if (move > 0) {
                update(P, move);
                decay(M);
            } else if (move < 0) {
                update(M, move);
                decay(P);
            }
        }
        // The first bars, up to the period, are left out as run-in. An accumulator that has become
        // empty never recovers, so the raw values after it are empty too.
        if (i > period && Has(P) && Has(M) && P + M != 0 && Has(bar.Close()))
            Out[i] = std::fabs(P - M) * 100.0 / (P + M);
    }
    TTempArray work;
    Out.Smooth(period, 1, work);
}

void Hurst(const TTime_Set& S, const TIndicatorDescriptor& d, TTempArray& Out, KindOutcome& k)
{
    Out.SetCount(S.Count());
    for (int i = 1; i <= S.Count(); ++i)
        Out[i] = S.Bar(i)->HurstExponent(d.HurstWindow);
    k.Suffix = "Hurst (" + Int(d.HurstWindow) + ")";
}

// The change over SmLag bars as a percentage of the current value, not of the earlier one: from
// 100 to 110 gives 10 * 100 / 110 = 9.09.
void SmoothMomentum(const TTime_Set& S, const TIndicatorDescriptor& d, TTempArray& Out, KindOutcome& k)
{
    TTempArray source;
    LoadSource(S, 100 + d.SmField, source);
    if (d.SmPeriod != 0) {
        TTempArray work;
        source.Smooth(d.SmPeriod, d.SmMethod, work);
    }
    Out.SetCount(S.Count());
    for (int i = 1; i <= S.Count(); ++i) {
        const double now = source[i], before = source.GetLagged(i, d.SmLag);
        double v = E;
        if (Has(now) && Has(before) && now != 0) v = (now - before) * 100.0 / now;
        Out[i] = std::isfinite(v) ? v : E;
    }
    std::string caption;
    IndicatorCaption(d, caption);
    k.Suffix = caption;
}

void Compute(const TTime_Set& S, const TIndicatorDescriptor& d, TTempArray& Out, KindOutcome& k)
{
    switch (d.Kind) {
    case 1:
        MovingAverage(S, d, Out, k);
        break;
    case 2:
        PriceOscillator(S, d, Out, k);
        break;
    case 3:
        RelativePriceOscillator(S, d, Out, k);
        break;
    case 4:
        Macd(S, Out);
        break;
    case 5:
        ZigzagFamily(S, d, Out, k);
        break;
    case 6:
        IntradayChange(S, Out);
        break;
    case 7:
        Volatility(S, d, Out, k);
        break;
    case 8:
        Rsi(S, d, Out, k);
        break;
    case 9:
        BigChanges(S, d, Out, k);
        break;
    case 10:
        Adx(S, d, Out, k);
        break;
    case 11:
        Hurst(S, d, Out, k);
        break;
    // Kind 12. A new kind needs its own case above, and a wider range in Computable.
    default:
        SmoothMomentum(S, d, Out, k);
        break;
    }
}

int FreeIndicatorSlot(const TTime_Set& S)
{
    for (int s = FirstIndicatorSlot; s < ValueSlotCount; ++s)
        if (S.SlotNames[static_cast<std::size_t>(s)].empty()) return s;
    return -1;
}

// The descriptor of a slot without a name does not count, so clearing the name is enough to
// release it. Slots below FirstIndicatorSlot are searched as well.
int SlotHolding(const TTime_Set& S, const TIndicatorDescriptor& d)
{
    for (int s = 0; s < ValueSlotCount; ++s)
        if (!S.SlotNames[static_cast<std::size_t>(s)].empty() &&
            IndicatorDescriptorsEqual(S.Indicators[static_cast<std::size_t>(s)], d))
            return s;
    return -1;
}

// Length is counted in bytes.
std::string Cut(std::string Text, std::size_t Length)
{
    if (Text.size() > Length) Text.resize(Length);
    return Text;
}

void GiveEmpty(const TTime_Set& S, TTempArray& Target)
{
    Target.SetCount(S.Count());
    Target.Fill(E);
}

} // namespace

double ZigzagModeValue(const TTime_Set& History, int A, int B, int Mode, double Curvature, int J, double P,
                       double Q, int Basis)
{
    const int n = History.Count();
    // Must come before X is used, which reads the bar itself when Basis is not 0.
    if (J > n || A < 0 || J < 1 || A > n || B < 1 || B > n) return E;
    auto X = [&](int b) { return Basis == 0 ? static_cast<double>(b) : History.Bar(b)->Time; };
    const double x = X(J), x0 = X(A), x1 = X(B);
    if (!Has(x) || !Has(x0) || !Has(x1)) return E;
    const double share = x1 != x0 ? (x - x0) / (x1 - x0) : 0.0;
    // With A = 10, B = 20, Q = -1, P = 1 and basis 0, bar 18 has share 0.8 and V = 0.6. Mode 1
    // with curvature 2 then gives 0.36, and mode 4 gives 0.8. When both ends coincide, V is the
    // start value.
    const double V = x1 != x0 ? Q + (P - Q) * share : Q;
    double r = E;
    switch (Mode) {
    case 1:
        // The power is taken of |V| and the sign put back, since a negative base with a fractional
        // exponent gives NaN. A negative exponent at V = 0 gives infinity, which ends up empty.
        r = std::pow(std::fabs(V), Curvature) * SignOf(V);
        break;
    case 2:
        r = P > Q ? 1.0 : -1.0;
        break;
    case 3:
        r = SignOf(V);
        break;
    case 4:
        r = share;
        break;
    default:
        return E;
    }
    return std::isfinite(r) ? r : E;
}

int CalcIndicator(TTime_Set& Series, const TIndicatorDescriptor& Descriptor, TTempArray* Target)
{
    const TIndicatorDescriptor& d = Descriptor;
    if (d.Kind == -1) return -1;

    if (d.Kind == 0) {
        const bool known = d.ValueKind >= 0 && d.ValueKind < ValueKindCount;
        if (Target) {
            if (known)
                Target->LoadValueKind(Series, d.ValueKind);
            else
                GiveEmpty(Series, *Target);
            return 1;
        }
        // These value kinds are their own slot numbers, so nothing is stored.
        if (d.ValueKind <= 7) return d.ValueKind; // read from the value slot itself
        if (!known) return -1;
        const int held = SlotHolding(Series, d);
        if (held >= 0) return held;
        const int slot = FreeIndicatorSlot(Series);
        if (slot < 0) return -1;
        const auto s = static_cast<std::size_t>(slot);
        Series.FillSlotFromValueKind(slot, d.ValueKind);
        // known was tested above, so ValueKind is a valid index here.
        Series.SlotStyle[s] = ValueKindScaleGroups[static_cast<std::size_t>(d.ValueKind)];
        Series.Indicators[s] = d;
        Series.ShownSlots.set(s);
        return slot;
    }

    if (!Computable(d)) {
        if (!Target) return -1;
        GiveEmpty(Series, *Target);
        return 1;
    }
    KindOutcome outcome;
    if (Target) {
        Compute(Series, d, *Target, outcome);
        // Whatever count the kind's routine left, the caller gets one entry per bar.
        Target->SetCount(Series.Count());
        Series.CalcRanges();
        return 1;
    }

    // Searched before a free slot is taken, so asking twice gives the same slot. Its values are
    // not recomputed, even if the bars have changed since.
    const int held = SlotHolding(Series, d);
    if (held >= 0) return held;
    const int slot = FreeIndicatorSlot(Series);
    if (slot < 0) return -1;
    const auto s = static_cast<std::size_t>(slot);
    Series.Indicators[s] = d;
    {
        TTempArray values;
        Compute(Series, d, values, outcome);
        values.StoreToSlot(Series, slot);
    }
    Series.SlotStyle[s] = outcome.Style;
    // For the other kinds the slot keeps the width it had.
    if (outcome.WidthOne) Series.SlotWidth[s] = 1;
    // The suffix is cut first, so it cannot crowd out the kind's name: "(Close-prev Close=0.10)"
    // has 23 characters and keeps 20. Storing the name is what marks the slot as taken.
    Series.SlotNames[s] = Cut(
        std::string(IndicatorKindLongNames[static_cast<std::size_t>(d.Kind)]) + Cut(outcome.Suffix, 20), 50);
    Series.ShownSlots.set(s);
    Series.CalcRanges();
    return slot;
}

} // namespace qv
