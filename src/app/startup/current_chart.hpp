#pragma once
// The current chart (chart 0) as the main window computes it at its first showing.
namespace qv {

// Chart 0 computed from its date fields with the daily motion of every body (all 40 flags on for the
// computation), then the aspects of chart 0 with itself into the first aspect table of the work areas
// among the bodies whose flag was 1 (the bodies taken into aspects), with the natal aspect selection
// and the orbs of the orb table; the flags are as they were afterwards. Without work areas only the
// chart is computed.
void RecomputeCurrentChart();

} // namespace qv
