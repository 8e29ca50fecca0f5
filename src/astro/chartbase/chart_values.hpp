#pragma once
// The values of a chart a chart file can hold, and what changes when a chart comes back from a file.
#include "core/time/date_time_place.hpp"

#include <string>
#include <string_view>

namespace qv {

// Why the chart's time, zone or coordinates cannot be written to a file that keeps them in seconds
// or in fixed decimals (.TSJ, .DDD, .CSV, the foreign text formats): a time of day outside 0 .. 24
// hours, a zone beyond 24 hours, a latitude beyond 90 or a longitude beyond 180 degrees (all in the
// packed form), or a value that is no finite number. Empty when they can.
std::string ChartValuesProblem(const DateTimePlaceRecord& Place);

// "The chart <name> cannot be written: <problem>."
std::string ChartNotWrittenText(std::string_view Name, const std::string& Problem);

// What differs between a chart as written (Written, WrittenName) and as read back (Read, ReadName):
// "the name becomes "A_B", the place is not kept, ..." naming each field that differs (a name that
// comes back as its beginning "is cut to n characters"; time, zone and
// coordinates by more than Tolerance, in hours or degrees); empty when the chart comes back equal.
std::string ChartChanges(const DateTimePlaceRecord& Written, std::string_view WrittenName,
                         const DateTimePlaceRecord& Read, std::string_view ReadName, double Tolerance);

} // namespace qv
