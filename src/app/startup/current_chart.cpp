/*
 * Recomputes chart 0 by changing its flag array twice, once for the computation and once for the
 * aspect list, then restoring it.
 */
#include "app/startup/current_chart.hpp"

#include "app/startup/work_areas.hpp"
#include "astro/chart/chart_compute.hpp"
#include "core/chart/chart_records.hpp"

namespace qv {

void RecomputeCurrentChart()
{
    TChartRecord& chart = ChartRecords[0];
    const ChartFlagWords saved = chart.BodyOn;
    chart.BodyOn.fill(1);
    ChartComputeWithMotion(chart, 0, 1, ProgramChartComputeOptions());
    // A flag of 9 becomes 0, so that body forms no aspects.
    for (int slot = 0; slot < ChartSlotCount; ++slot)
        chart.BodyOn[slot] = saved[slot] == 1 ? 1 : 0;
    if (ProgramWorkAreas* areas = WorkAreas()) BuildChartAspectList(chart, areas->AspectTables[0]);
    chart.BodyOn = saved;
}

} // namespace qv
