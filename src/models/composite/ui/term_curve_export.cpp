/*
 * Turns a term curve into dated points by spreading the bar numbers evenly over TMin to TMax, then
 * runs the filled "Save Time Series" form modally.
 */
#include "models/composite/ui/term_curve_export.hpp"

#include "astro/darray/d_array.hpp"
#include "core/base/empty_value.hpp"
#include "core/geometry/interpolation.hpp"
#include "core/ui/dialogs/save_time_series.hpp"
#include "eventcalc/series/find_dynamic.hpp"
#include "platform/ui/dialogs.hpp"

#include <memory>

namespace qv {

void ExportTermCurve(TFindDynamic& FindDynamic, const TDArray& TermCurve)
{
    std::unique_ptr<TDD_SaveTimeSeries> form(CreateSaveTimeSeriesForm(1, ""));
    form->TimeZone = &FindDynamic.TimeSet.TimeZone();
    const int n = FindDynamic.TableBars();
    for (int i = 1; i <= n && i <= TermCurve.Hi; ++i) {
        const double v = TermCurve.GetValue(i);
        if (IsEmptyValue(v)) continue;
        // One bar leaves no span to interpolate over, so TMin is used. With n = 5, bar 3 falls
        // halfway between TMin and TMax.
        const double t = n <= 1
                             ? FindDynamic.TMin
                             : static_cast<double>(LinearInterp(FindDynamic.TMin, FindDynamic.TMax, 1, n, i));
        form->Points.Add(t, v, 0);
    }
    form->FormShow();
    platform::RunModal(*form);
}

} // namespace qv
