#pragma once
// The program's six chart records: charts 0 and 1 are the charts the user works with, chart 2 the
// event chart (whose place the exchange location window names), chart 5 the scratch chart of the
// one-body queries. The start-up sequence sets their moments and names.
#include "core/chart/chart_record.hpp"

#include <array>

namespace qv {

inline constexpr int ChartRecordCount = 6;
inline constexpr int EventChartIndex = 2;

inline std::array<TChartRecord, ChartRecordCount> ChartRecords;

} // namespace qv
