#pragma once
// What the chart data layer installs: the chart data dialog behind ChartDataEditor(), the mirror of
// the current charts that the start-up makes and the main window refreshes, the orbs file that the
// start-up reads and the exit writes, the orbs, fonts and picture formula dialogs of the options window,
// the Objects dialog behind the set selector and the main command "CostomizeAspects1Click" (the Orbs
// dialog).
namespace qv {

void InstallChartDataServices();

} // namespace qv
