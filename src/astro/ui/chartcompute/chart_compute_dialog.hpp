#pragma once
// The chart computation as a window runs it: when the computation reports that the place lies beyond
// the polar circle in a house system that does not work there (and the high-latitude setting says
// to ask), the House System dialog asks the user; a confirmed choice becomes the program's house
// system and the chart is computed again with it. Cancel keeps the chart of the chosen system.
#include "astro/chart/chart_compute.hpp"

namespace qv {

// ChartComputeWithMotion with the options given, and the House System dialog when its result asks
// for the high-latitude choice. The result is that of the last computation.
ChartComputeResult ChartComputeWithDialog(TChartRecord& chart, int mode, int kind,
                                          const ChartComputeOptions& options);

} // namespace qv
