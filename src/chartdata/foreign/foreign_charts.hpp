#pragma once
// Charts kept by other astrology programs: read from their files into one ordered list, and written
// out again as the program's own chart data base (.KVR), as Zet text (.ZBS) or as Solar Fire ASC
// text (.ASC).
//
// Formats read (the converter's format index):
//   0 Solar Fire ASC text: a header line, then one chart a line, fields separated by commas (commas
//     inside double quotes become full stops); the zone in decimal hours, west positive.
//   1, 2, 3 Solar Fire chart files of 115, 110 and 292-byte little-endian records (versions 3-4 and
//     5 begin with one header record); the version comes from the file's size when exactly one
//     record size divides it.
//   4 Quick Chart text in fixed columns.
//   5 Zet text, fields separated by semicolons (the place read without the one blank that follows
//     its separator).
//   6, 7, 8 the program's own chart data bases (.DDD, .WDD, .KVR), by the file's extension.
// Inside a converted chart the zone is east positive, latitude north positive and longitude east
// positive, all in the packed D.MMSS form. A date the calendar does not have (45.13.1991, 31.4.1990)
// is refused; no other value is range-checked.
//
// A line holding a control character other than Tab, a field that cannot be read or an impossible
// date is rejected whole; a record (a chart file's or a chart data base's) with an impossible date
// goes to the rejected entries as "<name>: no such date <d.m.y>"; a record file with bytes after its last
// whole record gets the entry "damaged end of file: <n> bytes" after the charts read. Writers build the whole
// file in memory and replace the target atomically: a failed write leaves the old file and throws
// platform::FileError.
#include "core/time/date_time_place.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr std::size_t ConvertedNameCapacity = 255;

// One chart as the converter holds it: the place record and a name of at most 255 characters.
struct TConvertedChart
{
    DateTimePlaceRecord Place; // its reserved height is zero for every foreign chart
    std::string Name;
};

// The converted-chart list (in file order) and the rejected-entries list of one read.
struct TConvertedCharts
{
    std::vector<TConvertedChart> Charts;
    std::vector<std::string> Rejected;
};
void ClearConvertedList(TConvertedCharts& Lists);
// Field by field.
bool operator==(const TConvertedChart& A, const TConvertedChart& B);

enum ForeignFormat : int {
    FormatSolarFireAsc = 0,
    FormatSolarFire12 = 1,
    FormatSolarFire34 = 2,
    FormatSolarFire5 = 3,
    FormatQuickChart = 4,
    FormatZet = 5,
    FormatDdd = 6,
    FormatWdd = 7,
    FormatKvr = 8,
};
inline constexpr int ForeignFormatCount = 9;

struct ForeignFormatEntry
{
    const char* Entry; // the converter's format list entry
    const char* Mask;  // its file list's mask
};
extern const std::array<ForeignFormatEntry, ForeignFormatCount> ForeignFormats;

// "Cannot read the file <name>"
std::string CannotReadForeignFileText(const std::string& FileName);
// "<name>: no such date <day>.<month>.<year>"
std::string ImpossibleDateEntry(const std::string& Name, int Day, int Month, int Year);
// "damaged end of file: <n> bytes"
std::string DamagedEndText(std::size_t Bytes);

// Empties both lists and reads the file in the format. False when the file cannot be opened or read
// (both lists stay empty).
bool LoadForeignCharts(TConvertedCharts& Lists, int Format, const std::string& FileName);

// The format to read a Solar Fire record file of that size as (115: 1, 110: 2, 292: 3 when exactly
// one of them divides the size; the chosen one otherwise).
int DetectSolarFireVersion(std::uintmax_t FileSize, int Chosen);

// Columns First..Last (from 1, inclusive), both first limited to the line's length; empty for an
// empty line or a last column before the first.
std::string ColumnText(std::string_view Line, int First, int Last);

// Degrees + minutes / 100, or + minutes / 10000 when the minutes field holds minutes and seconds
// (60 and above).
double PackDegMin(int Degrees, int Minutes);

// A whole number in the usual form: leading blanks and a sign allowed, nothing after the digits;
// -1000 (the marker of a field that is not a number) is refused too.
bool WholeNumberOk(std::string_view Text, int& Value);

// The single lines of the writers (without the line end), each of at most 255 characters, the
// readers' limit: a name that would make the line longer is shortened as far as the line needs.
inline constexpr const char* SolarFireAscHeader =
    "\"Name\",\"Year\",\"Month\",\"Day\",\"Hour\",\"Minute\",\"Second\",\"TimeZone (Hrs +ve West)\","
    "\"Zone Abbreviation\",\"Place\",\"Longitude (Degs +ve East)\",\"Latitude (Degs +ve North)\"";
std::string ZetLine(const TConvertedChart& Chart);
std::string SolarFireAscLine(const TConvertedChart& Chart);

// Write the whole list, replacing the file; the caller has settled the name and its extension. Each
// chart written is read back as the format's reader reads it: the result notes every chart that comes
// back otherwise, as "<name>: <what changes>" (ChartChanges; the text formats within a second of time
// and arc). A chart whose time, zone or coordinates the text formats cannot hold (ChartValuesProblem)
// is not written: platform::FileError names it and the old file stays.
using ChartSaveNotes = std::vector<std::string>;
ChartSaveNotes SaveAsChartBase(const std::vector<TConvertedChart>& Charts, const std::string& FileName);
ChartSaveNotes SaveAsZet(const std::vector<TConvertedChart>& Charts, const std::string& FileName);
ChartSaveNotes SaveAsSolarFireAsc(const std::vector<TConvertedChart>& Charts, const std::string& FileName);

} // namespace qv
