#pragma once
// The date-time-place part of a chart record and its name, copied in and out whole.
#include "core/chart/chart_record.hpp"
#include "core/time/date_time_place.hpp"

#include <string>

namespace qv {

// Copies the date, time, zone and place into the chart and the name (cut to 255 characters).
void SetChartPlace(TChartRecord& chart, const DateTimePlaceRecord& place, const std::string& name);
// Copies them out of the chart.
void GetChartPlace(const TChartRecord& chart, DateTimePlaceRecord& place, std::string& name);
// The chart's date-time-place part as a record.
DateTimePlaceRecord ChartPlaceRecord(const TChartRecord& chart);

} // namespace qv
