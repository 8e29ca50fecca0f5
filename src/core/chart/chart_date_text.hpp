#pragma once
// The short date and time text of a chart, shown on the panels that name a chart's moment.
#include "core/chart/chart_record.hpp"

#include <string>

namespace qv {

// Day, month and year joined by "." and the local clock time on the twelve-hour clock with "AM" or
// "PM": "28.10.1929 12:00 PM", "1.1.2000 12:05 AM".
std::string ChartDateText(const TChartRecord& Chart);

} // namespace qv
