/*
 * Works backwards from an indicator value to the price that would produce it.
 * IsInvertibleIndicator admits the settings whose formula can be solved for the price, and
 * IndicatorValueToPrice checks it first, then applies the solved formula for the kind. Missing
 * data, zero divisors and values within a kind's limit around 0 give the empty value.
 */
#include "prices/indicators/indicator_inversion.hpp"

#include "prices/series/time_set.hpp"

#include <cmath>

namespace qv {

namespace {

constexpr double E = EmptyValue;
constexpr int CloseSlot = 3;

double Checked(double v)
{
    return std::isfinite(v) ? v : E;
}

} // namespace

bool IsInvertibleIndicator(const TIndicatorDescriptor& d)
{
    switch (d.Kind) {
    case 0:
        return (d.ValueKind >= 19 && d.ValueKind <= 22) || d.ValueKind == 61 || d.ValueKind == 62;
    case 2:
        return d.OscMethod == 1 && d.OscField == CloseSlot;
    case 3:
        // A one-bar exponential average is the price itself, so only the slow and norm averages
        // remain to be solved.
        return d.RpoWin1 == 1 && d.RpoMethod == 1 && d.RpoField == CloseSlot;
    default:
        return false;
    }
}

double IndicatorValueToPrice(const TTime_Set& Series, int Index, const TIndicatorDescriptor& d, double Value)
{
    if (Value == E || !IsInvertibleIndicator(d)) return E;
    const TSingle_Time_Set* bar = Series.Bar(Index);
    if (!bar) return E;
    switch (d.Kind) {
    case 0: {
        if (d.ValueKind <= 22) {
            if (std::fabs(Value) <= PriceRelationInversionLimit) return E;
            // Low, High, Close, Open of the bar for the value kinds 19, 20, 21, 22.
            static constexpr int fields[4] = {2, 1, 3, 0};
            const double base = bar->Values[static_cast<std::size_t>(fields[d.ValueKind - 19])];
            // Solves Value = 100 * (P - base) / P: base 95 and Value 5 give 95 / 0.95 = 100.
            const double divisor = 1 - Value / 100;
            if (base == E || divisor == 0) return E;
            return Checked(base / divisor);
        }
        if (std::fabs(Value) <= PercentChangeInversionLimit) return E;
        const TSingle_Time_Set* before = bar->BarAt(d.ValueKind == 61 ? -1 : -4);
        if (!before || before->Close() == E) return E;
        return Checked((Value / 100 + 1) * before->Close());
    }
    case 2: {
        if (std::fabs(Value) <= OscillatorInversionLimit) return E;
        const int N = d.OscPeriod;
        const double a = 2.0 / (N + 1.0);
        const double ema = Series.SlotEma(CloseSlot, Index, N);
        if (ema == E || a == 1) return E;
        // ema is taken as the average before P joins it. With N = 9, a is 0.2; ema 100 and Value 4
        // give 105, whose new average 101 is indeed 4 lower.
        return Checked(Value / (1 - a) + ema);
    }
    default: {
        if (std::fabs(Value) <= RpoInversionLimit) return E;
        const int N1 = d.RpoWin2, N2 = d.RpoWin3;
        const double a1 = 2.0 / (N1 + 1.0);
        const double e1 = Series.SlotEma(CloseSlot, Index, N1);
        if (e1 == E) return E;
        if (N2 == 0) {
            // Without normalising the oscillator is in price units: Value = (1 - a1) (P - E1).
            if (a1 == 1) return E;
            return Checked(Value / (1 - a1) + e1);
        }
        const double a2 = 2.0 / (N2 + 1.0);
        const double e2 = Series.SlotEma(CloseSlot, Index, N2);
        // The norm average also contains P, so P is gathered from both sides. With N1 = 3, N2 = 1,
        // e1 = 100 and Value 10 the divisor is -0.4 and the price -50 / -0.4 = 125.
        const double divisor = Value * a2 / 100 + a1 - 1;
        if (e2 == E || divisor == 0) return E;
        return Checked(((1 - a1) * (-e1) - Value * e2 * (1 - a2) / 100) / divisor);
    }
    }
}

} // namespace qv
