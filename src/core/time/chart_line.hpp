#pragma once
// The compact chart line, "15.5.1990.19:3000(40.4251,-74.0000)": the universal date and time of a
// chart with its latitude and longitude, and the readers of that line and of a chart list line.
#include "core/time/date_time_place.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::size_t ChartLineCapacity = 50;

// Day "." month "." year "." time in universal time, the time H.MMSS as "%6.4f" with its "." turned
// into ":". With Use24Hours false the time is on the 12-hour clock (12 or later has 12 subtracted
// and "PM" appended, an earlier time "AM", no blank). Unless latitude and longitude are both zero,
// "(" latitude "," longitude ")" follows, each the signed D.MMSS value as "%6.4f". No zone.
std::string ChartLineText(const DateTimePlaceRecord& rec, bool Use24Hours);

// Reads a chart line: day, month and year must be integers (else false); an optional time follows
// (":" read as the point; a time that is no number ends the reading, the result staying true). In
// brackets latitude, longitude and zone may follow, with the letters E, N, S, W removed ("S" negates
// the latitude, "W" the longitude and the zone); reading stops at the first part that is no number.
// What is not read stays 0 (latitude, longitude, zone) or 12.0 (time).
bool ParseChartLine(std::string_view line, int& year, int& month, int& day, double& latitude,
                    double& longitude, double& zone, double& time);

// Reads a chart list line, fields separated by a tab or ",": name, date (month, day, year separated
// by "-" or "/"; each must be an integer, else false), time (":" read as the point; 12.0 when
// absent), latitude, longitude and zone (read as in ParseChartLine), stopping at the first field
// that is no number. The name is cut at nameCapacity.
bool ParseChartListLine(std::string_view line, std::string& name, std::size_t nameCapacity, int& year,
                        int& month, int& day, double& latitude, double& longitude, double& zone,
                        double& time);

} // namespace qv
