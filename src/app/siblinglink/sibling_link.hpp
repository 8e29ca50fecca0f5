#pragma once
// The sibling link file "OrvuInterLink.$$$" in the program folder: three chart records of 387 bytes
// (the worksheet's natal-record layout, little-endian), written in one piece, no header. Records 1
// and 2 are chart 0 (the present moment); record 3 is chart 2 (the event chart) with its date and
// time replaced by the level-mark moment in chart 2's local time. The file is private to the user
// (mode 0600). The sibling program itself does not exist here, so nothing is told about the file.
#include "core/chart/chart_record.hpp"

#include <cstddef>
#include <string>

namespace qv {

inline constexpr const char* SiblingLinkFileName = "OrvuInterLink.$$$";
inline constexpr std::size_t SiblingLinkRecordCount = 3;

// The file's bytes for the two charts and the moment (Julian centuries, universal time).
std::string SiblingLinkBytes(const TChartRecord& Chart0, const TChartRecord& Chart2, double Moment);

// Writes the file from ChartRecords 0 and 2 when the level mark is set; false when the mark is not
// set or the file could not be written (nothing is reported: the link is a courtesy).
bool WriteSiblingLinkFile();

} // namespace qv
