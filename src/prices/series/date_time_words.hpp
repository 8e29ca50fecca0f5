#pragma once
// The date and time words of a series' own quote lines: a date word in one of nine layouts and a
// time of day, on the 24-hour or the 12-hour clock, either in a word of its own or after a ";" in
// the date word.
//
// Time layouts: 0 no time (the default time of day); 1 "date;time" 24-hour, 2 the same 12-hour;
// 3 a time word 24-hour, 4 the same 12-hour.
// Date layouts (two-digit years YY are 1900 + YY): 0 YYMMDD (exactly six digits), 1 M/D/YY,
// 2 D/M/YY, 3 D.M.YY, 4 M.D.YY, 5 M/D/YYYY, 6 D/M/YYYY, 7 M.D.YYYY, 8 D.M.YYYY.
#include <string_view>

namespace qv {

class T_TZ;

// Decimal hours of "h[:m[:s]]" (the 12-hour layouts 2 and 4 also need "am", "AM", "pm" or "PM");
// empty (1e10) when there is no ":", the hour is not a number or a 12-hour text has no marker.
// Minutes and seconds that are not numbers count 0.
double ParseTimeOfDay(std::string_view Text, int TimeLayout);

// The moment of the date and time words: local time less the zone's offset at that date and time
// (DefaultExchangeOffset where the zone has none). False, with Time untouched, when the date does
// not read (a number that is not an integer, a month outside 1..12, a day outside 1..31), the time
// of day is empty, or a layout is unknown.
bool ParseDateTimeText(std::string_view DateText, std::string_view TimeText, const T_TZ& TimeZone,
                       double DefaultTimeOfDay, int DateLayout, int TimeLayout, double& Time);

} // namespace qv
