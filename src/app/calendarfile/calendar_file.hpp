#pragma once
// The calendar exchange file (".qv_ics"): a list of dated entries handed to the separate calendar
// program with the place, the time-zone history and the calendar's display options. It is a
// multi-record container of exactly three records, in this order:
//   "CALENDAR:TZ"    the time-zone history as its file holds it (the place line, one line a period);
//   "CALENDAR:TABLE" a settings text of the one section "OPTION" with the keys "INSTRUMENT", "TABLE",
//                    "NAME", "HEADERS", "DGREEN", "LAT", "LONG", "CALENDAR_NAME" (floating values
//                    19 wide with 10 decimals, blanks removed);
//   "CALENDAR:DATES" the entries, one a line, in the caller's order.
// The records are built in memory, so no temporary file is left anywhere.
#include <string>
#include <vector>

namespace qv {

class T_TZ;

// Writes the file (an old file's records are all dropped) atomically; throws MultiFileError or
// platform::FileError when it cannot be written. Texts are cut to 255 characters and lose their
// control characters.
void WriteCalendarExchangeFile(const std::string& FileName, const std::vector<std::string>& Lines,
                               const T_TZ& TimeZone, const std::string& Instrument, const std::string& Table,
                               const std::string& Name, const std::string& Headers, double DGreen, double Lat,
                               double Long, const std::string& CalendarName);

// The calendar program "QV_Calendar" of the program folder, started with the file as its one
// argument (no shell). It does not exist on this system: false with CalendarNotAvailableMessage.
inline constexpr const char* CalendarNotAvailableMessage =
    "The calendar program is not available on this system";
bool StartCalendarProgram(const std::string& FileName, std::string& Message);

} // namespace qv
