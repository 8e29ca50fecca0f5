#include "app/calculation/astro_calculation.hpp"

#include "core/base/empty_value.hpp"
#include "core/parallel/parallel_parts.hpp"
#include "core/settings/bar_count.hpp"
#include "eventcalc/series/find_dynamic.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

void FillGridPrices(TFindDynamic& Series)
{
    const int n = std::min(GlobalBarCount, Series.TableBars());
    const TTime_Set& history = Series.TimeSet;
    const bool priced =
        history.Count() >= 1 && !IsEmptyValue(history.FirstTime) && !IsEmptyValue(history.LastTime);
    constexpr int CloseSlot = 3;
    // A grid moment meant to fall on the first or last bar may miss it by a rounding of the grid's
    // arithmetic; within a millionth of a grid step it is that bar's moment.
    const double tolerance = 1e-6 * std::fabs(Series.GridStep());
    // Each grid bar on its own, the grid in parts.
    ForEachInParts(1, n, 16384, [&](int b) {
        double price = EmptyValue;
        const double t = priced ? Series.TOfIndex(b) : EmptyValue;
        if (priced && t >= history.FirstTime - tolerance && t <= history.LastTime + tolerance)
            price = history.InterpolateAtTime(CloseSlot, std::clamp(t, history.FirstTime, history.LastTime));
        Series.Bar(b).GridPrice = price;
    });
}

bool CalculateAstroSeries(TFindDynamic& Series, const AstroCalculationSettings& Settings,
                          TChartRecord& WorkChart, const WorkMonitor* Monitor)
{
    Series.FormulaComputed = false;
    Series.TimeSet.Calculating = 1;
    Series.InitOptions(Settings.UseAsteroids, Settings.UseEclipsePoints);
    if (Settings.UseAstro) {
        const bool hours = Settings.PlanetaryHours && Series.TimeSet.IsIntraday();
        if (!ComputeBarTable(Series, hours, Settings.LunarDays, WorkChart, Settings.BarTable, Monitor)) {
            Series.TimeSet.Calculating = 0;
            return false;
        }
    } else {
        Series.TableComputed = true;
    }
    FillGridPrices(Series);
    return true;
}

} // namespace qv
