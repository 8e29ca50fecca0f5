/*
 * Owns the work areas through one static pointer, whose null state means they are not allocated.
 * Allocation and release both reset the global chart records, so chart data must be set after the
 * first and saved before the second.
 */
#include "app/startup/work_areas.hpp"

#include "app/startup/startup_services.hpp"
#include "core/chart/chart_records.hpp"
#include "core/settings/aspect_settings.hpp"

#include <memory>

namespace qv {

namespace {

std::unique_ptr<ProgramWorkAreas>& Areas()
{
    static std::unique_ptr<ProgramWorkAreas> areas;
    return areas;
}

void FreshChartRecords()
{
    for (TChartRecord& chart : ChartRecords) {
        chart = TChartRecord{};
        chart.PlaceName.clear();
    }
}

} // namespace

ProgramWorkAreas* WorkAreas()
{
    return Areas().get();
}

void AllocateWorkAreas()
{
    FreshChartRecords();
    Areas() = std::make_unique<ProgramWorkAreas>();
    for (auto& row : OrbTable)
        row.fill(20);
    // Called last, so the hook already finds the new areas in place.
    if (const auto& allocate = ProgramStartupServices().AllocateWheelDrawRecords) allocate();
}

void FreeWorkAreas()
{
    // Without this test a repeated call would wipe the chart records again.
    if (!Areas()) return;
    Areas().reset();
    FreshChartRecords();
    if (const auto& free = ProgramStartupServices().FreeWheelDrawRecords) free();
}

} // namespace qv
