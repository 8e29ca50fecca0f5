#pragma once
// What the chart data layer installs: the chart data dialog behind ChartDataEditor() and the mirror
// of the current charts that the start-up makes and the main window refreshes.
namespace qv {

void InstallChartDataServices();

} // namespace qv
