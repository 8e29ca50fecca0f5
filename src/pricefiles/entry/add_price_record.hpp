#pragma once
// The engine of the "Add Price Record" window: new bars typed into its edit row, bars deleted from
// its list of the last bars, and the ".ASC" price-record file written from the whole history. Every
// change works on the loaded history at once (there is no undo).
//
// Dates are shown in the series' local time: DateTimeToText code 1 of the moment plus the zone's
// offset at it ("05.01.2004  16:00", month first by TextOptions().DateOrder, " PM" on the 12-hour clock).
#include "pricefiles/entry/bar_grid.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TTime_Set;
struct WorkMonitor;

// What the window works on: the loaded history and the program's time span. The astro series
// object gives its TimeSet, TMin and TMax.
struct TAddPriceHistory
{
    TTime_Set& Series;
    double TMin = 0;
    double TMax = 0;
};

// The bars ".ASC" files and the edit row write with their time: bar periods up to 0.9 day.
bool WritesBarTime(const TTime_Set& Series);

// The date text of moment T in the series' local time (code 1, see above).
std::string LocalDateText(const TTime_Set& Series, double T);
// The date text the edit row offers for the next bar: last bar's moment plus the bar period; empty
// without bars.
std::string NextBarDateText(const TTime_Set& Series);

// The date layout of typed dates: 8 ("DD.MM.YYYY") with the day first, 7 ("MM.DD.YYYY") with the
// month first (TextOptions().DateOrder).
int EditDateLayout();
// The heading of the edit row's date cell: "Date DD/MM/YYYY" or "Date MM/DD/YYYY".
std::string EditDateHeading();
// The time layout of a typed date cell: 3 (24-hour), or 4 (12-hour) when the cell holds "am", "AM",
// "pm" or "PM" (time layout 3 would read "09:45PM" as 09:45).
int EditTimeLayout(std::string_view DateCell);

// The last position of "am", "AM", "pm" or "PM" in the text; when it lies beyond the second
// character, the character just before it goes ("09:45 PM" -> "09:45PM").
std::string StripAmPmSpace(std::string_view Text);
// The first "," becomes ".".
std::string DecimalCommaToPoint(std::string_view Text);

// The edit row: the date cell and the cells of Open, High, Low, Close, Volume and Open Interest.
using TEditRow = std::array<std::string, 7>;
// The edit row with the next bar's date and the last bar's values in the slots' formats ("****"
// for empty ones); the date cell alone (the rest empty) without bars.
TEditRow DefaultEditRow(const TTime_Set& Series);
// The line the edit row gives: date cell (StripAmPmSpace), then the four prices (DecimalCommaToPoint),
// each after one blank; the volume only when its cell is filled (not blank, no "**"), and the open
// interest only with a volume and when its cell is filled too.
std::string EditRowLine(const TEditRow& Row);

// Appends the bar of a text line read by the price-line reader (layouts as there, PrefixKind before
// the date, two-digit years as typed): BarAdded (also when the bar lies before the last bar, which
// is then dropped), BarNotRead, SeriesFull, or BarReadError.
int AddBarFromText(TTime_Set& Series, std::string_view Line, int DateLayout, int TimeLayout,
                   std::uint8_t PrefixKind);

// The moment of the bar AddBarFromText would read from the line (the line's local date and time less
// the series' zone offset there). False when the line does not read.
bool TypedMoment(const TTime_Set& Series, std::string_view Line, int DateLayout, int TimeLayout,
                 std::uint8_t PrefixKind, double& Moment);

// What "Add Record" came to.
enum class TAddRecordResult {
    Added,         // the bar is the series' new last bar
    NotRead,       // "Error in data string !"
    BeyondTMax,    // "You should expand time span ("TMax"-button) !"
    BeforeLastBar, // earlier than the last bar: refused, nothing changed
    FormatError,   // "Format Error !"
    RangeError,    // "Range Error !" (no free bar slot)
    Failed         // creating the bar failed, no message
};
// The message of a result; empty for Added and Failed.
std::string AddRecordMessage(TAddRecordResult Result);

// "Add Record": the edit row's line is read (EditDateLayout, EditTimeLayout of its date, PrefixKind) and its
// moment tested against TMax and the last bar before the bar is added. On Added every indicator slot
// is emptied and the time bounds and ranges are computed again; otherwise nothing changes.
TAddRecordResult AddTypedRecord(TAddPriceHistory& History, const TEditRow& Row, std::uint8_t PrefixKind);

// The bars the last-bars list shows: the smaller of the bar count and ShowLast (0 for none).
int ShownBarCount(const TTime_Set& Series, int ShowLast);
// The bar (1..Count) on row Row (1..RowCount - 1) of a list of RowCount rows (heading included) that
// shows the last bars: Count - (RowCount - Row - 1). 0 for the heading row or outside the list.
int GridRowBar(int Count, int RowCount, int Row);
// The texts of the list's row Row (0: "Date" and the slot names; r = 1..ShownBarCount: bar
// Count - N + r, its date text and its values as the bar grid writes them).
std::array<std::string, 7> LastBarsRow(const TTime_Set& Series, const TBarGridFormats& Formats, int ShowLast,
                                       int Row);
// "Delete Record": deletes the bar of row Row and computes the time bounds and ranges again (the
// indicators stay); false, with nothing changed, when the row shows no bar.
bool DeleteGridRowBar(TTime_Set& Series, int RowCount, int Row);

// The frame labels: "<count>  Records", "from <last bar>", "to <TMax>".
struct TFrameLabels
{
    std::string Count, From, To;
};
TFrameLabels FrameLabels(const TAddPriceHistory& History);

// One value of an ".ASC" line: the slot format's width and decimals ("%12.2f": "     1234.50"), with
// more decimals only where the value needs them to read back as the same double; always ".".
std::string AscValueText(std::string_view Format, double Value);
// The lines of the ".ASC" file, without line ends and without a header: the date text (only its
// date for bar periods above 0.9 day), then one blank and the value of each of Open, High, Low and
// Close, then of Volume and of Open Interest each only when it is not empty.
std::vector<std::string> AscFileLines(const TTime_Set& Series);
// The file name with ".ASC" in place of its extension.
std::string AscFileName(const std::string& FileName);
// Writes the lines with CR LF ends to AscFileName(FileName), replacing it atomically; gives the name
// written. platform::FileError when it fails (the old file stays).
std::string SaveAscFile(const TTime_Set& Series, const std::string& FileName);

// "Add from File": the bars of an ASCII price file appended to the history.
struct TAsciiImport
{
    std::string FileName;
    int DateLayout = 0, TimeLayout = 0;
    std::uint8_t PrefixFormat = 0;
    std::array<std::uint8_t, 7> ColumnOrder{1, 2, 3, 4, 5, 6, 7};
    bool Descending = false;    // the file is read from its end
    bool TwoDigitYears = true;  // "0,1..y means 2000,2001..y"
    bool ExcludeWeekend = true; // bars outside the series' trade days are dropped
    bool DecimalComma = false;  // "5,49": prices are read with a decimal comma for this import
    int DayChangeHour = 0;
    const WorkMonitor* Monitor = nullptr; // "Line-N" texts, events and the stop request
};
struct TAsciiImportResult
{
    int Code = 0;        // the text reader's update codes
    std::string Message; // what the window shows; empty for success and a stop
};
// Reads the file's bars up to TMax after the last bar (TextLoadDone: indicator slots emptied, time
// bounds and ranges computed again). A bad line, a full series, a missing or unreadable file give
// the reader's messages ("Format error\r\nstring "<line>" line <n>", ...).
TAsciiImportResult ImportAsciiFile(TAddPriceHistory& History, const TAsciiImport& Import);

} // namespace qv
