#include "core/base/empty_value.hpp"
#include "core/geometry/angles.hpp"
#include "eventcalc/kinds/body_moments.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>

namespace qv {

bool TFindDynamic::ArcReached(int A, int B, int Code, double Arc1, double Arc2) const
{
    if (Code != 0 && Code != 2) return false;
    if (A < 0 || A >= ChartSlotCount || B < 0 || B >= ChartSlotCount) return false;
    const double width = AngleMod(360, Arc2 - Arc1);
    const auto code = static_cast<std::uint8_t>(Code);
    // The value of a bar measured from Arc1, 0..360; empty when a body has none.
    auto offset = [&](int b) {
        const TBarPositions& bar = Bar(b);
        const double a = TransitCoordinateValue(bar, code, A, bar.T);
        if (IsEmptyValue(a)) return EmptyValue;
        double v = a;
        if (B != A) {
            const double other = TransitCoordinateValue(bar, code, B, bar.T);
            if (IsEmptyValue(other)) return EmptyValue;
            v = a - other;
        }
        return AngleMod(360, v - Arc1);
    };
    auto onArc = [&](double x) { return x <= width; };
    double previous = EmptyValue;
    for (int b = 1; b <= tableBars_; ++b) {
        const double x = offset(b);
        if (IsEmptyValue(x)) {
            previous = EmptyValue;
            continue;
        }
        if (onArc(x)) return true;
        if (!IsEmptyValue(previous)) {
            // The short way from the previous value; the arc is [0, width] and its turn above.
            const double step = SignedAngleDifference(previous, x);
            const double low = std::min(previous, previous + step),
                         high = std::max(previous, previous + step);
            if (low <= width || high >= 360.0) return true;
        }
        previous = x;
    }
    return false;
}

} // namespace qv
