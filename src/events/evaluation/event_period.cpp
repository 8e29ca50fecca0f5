/*
 * Reports the period stored in a definition in the unit it was entered in, days or bars, without
 * converting it or deriving one from bodies.
 */
#include "events/evaluation/event_period.hpp"

#include "core/base/empty_value.hpp"

#include <cmath>

namespace qv {

bool EventPeriod(const TEventDef& d, double& PeriodTime, double& PeriodBars)
{
    PeriodTime = PeriodBars = EmptyValue;
    if (d._T == EventKind::Wave) {
        const TWaveDef& w = d.Wave.UWAVE;
        // Written as a negation so that NaN is rejected along with zero and negative periods.
        if (!(w.Period > 0)) return false;
        if (w.TimeBase == 1) {
            PeriodTime = w.Period;
            return true;
        }
        if (w.TimeBase == 2) {
            PeriodBars = w.Period;
            return true;
        }
        return false;
    }
    if (d._T == EventKind::NumericSeries && d.NumericSeries.NEV3 != 0 &&
        std::isfinite(d.NumericSeries.NEV3)) {
        // A stored -20 is returned as 20 bars.
        if (d.NumericSeries.NEV3 > 0)
            PeriodTime = d.NumericSeries.NEV3;
        else
            PeriodBars = -d.NumericSeries.NEV3;
        return true;
    }
    return false;
}

} // namespace qv
