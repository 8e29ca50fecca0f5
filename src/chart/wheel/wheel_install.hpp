#pragma once
// What the chart wheel puts into the start-up: its two styles read (and the first set back) and the
// program's four wheel-drawing records made and freed.
namespace qv {

void InstallChartWheel();

} // namespace qv
