/*
 * Computes an indicator on the price bars, then looks up each grid moment in the price history to
 * copy the value across.
 */
#include "eventcalc/motion/indicator_to_bars.hpp"

#include "core/base/empty_value.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "prices/indicators/indicator_calc.hpp"
#include "prices/series/temp_array.hpp"

#include <algorithm>

namespace qv {

int IndicatorToBars(TFindDynamic& Self, const TIndicatorDescriptor& Descriptor, TTempArray& Values)
{
    const int n = std::max(Self.BarCount(), 0);
    TTempArray indicator(n);
    const int result = CalcIndicator(Self.TimeSet, Descriptor, &indicator);
    if (Values.Count() < n) Values.SetCount(n);
    // Emptied before the failure return, so a failed indicator leaves no earlier values in bars
    // 1..n.
    for (int i = 1; i <= n; ++i)
        Values[i] = EmptyValue;
    if (result == -1) return result;
    for (int i = 1; i <= n; ++i) {
        const int bar = Self.TimeSet.FindBarByTime(0, Self.TOfIndex(i));
        if (bar >= 1 && bar <= indicator.Count()) Values[i] = indicator[bar];
    }
    return result;
}

} // namespace qv
