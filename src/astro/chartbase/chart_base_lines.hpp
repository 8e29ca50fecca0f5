#pragma once
// The text kinds of chart data bases, one chart a line.
//
// .DDD: the name (DOS Cyrillic code page, trailing blanks left out, the other blanks as "_", "_" for a
// name of no character), a blank and the word
// day.month.year.H:MMSS, followed, when latitude or longitude is not zero, by
// "(" latitude "," longitude "," zone ")", each the absolute value with four decimals and its letter
// (N/S, E/W, E/W): 15.3.1990.17:3000(40.4500N,73.5900W,5.0000W). The word holds the local date and
// time of the chart with its zone, written and read alike.
// .CSV: name ("," and Tab as "_", "_" for an empty name), month/day/year, time with four decimals, latitude,
// longitude and zone as above; fields separated by "," or Tab. Names are kept byte for byte.
#include "astro/chartbase/chart_base_record.hpp"

#include <string>
#include <string_view>

namespace qv {

inline constexpr std::size_t ChartBaseLineCapacity = 255;

std::string ChartRecordToDddLine(const TChartBaseRecord& Record);
std::string ChartRecordToCsvLine(const TChartBaseRecord& Record);

// Parses a line of either kind into Out (which is reset first: date 0, time 12.0, coordinates and
// zone 0); false when the name and the date cannot be read. A time or coordinate that is not a
// number ends the parsing with what was read before it.
bool TextLineToChartRecord(TChartBaseRecord& Out, std::string_view Line, bool Csv);

} // namespace qv
