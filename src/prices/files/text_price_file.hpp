#pragma once
// The program's text price files: one bar a line, oldest first, each line the bar's local date
// (month/day/year, "01/31/1979"), for intraday series three blanks and the time ("   09:30:00"), then
// Open, High, Low and Close, then Volume and Open Interest when the bar has them. A first line
// "//INTRADAY" or "//NONINTRADAY" says whether the times are there. Prices are written with the
// shortest text that reads back as the same number; the reader takes any number of decimals, so
// files from elsewhere load too.
//
// Reading comes in two loops over a list of lines: a fresh load that replaces the bars of a series
// (LoadTextLines) and an update that appends only bars newer than its last one (AppendTextLines);
// LoadFromTextFile is the front of both for a file or a list. A fresh load reads every line into
// bars aside and takes them, with the source names and the history check, only when it ends well:
// a load that fails or is stopped leaves the history, its figures, slots and settings as they were.
// An update keeps the bars it added before a bad line (code 2) or a full series (3); a stopped
// update leaves the history as it was.
//
// Bars that come out of time order are placed after every bar not later than them (the result of
// moving each new bar back swap by swap) through an ordered table, so the order of the lines never
// makes a load slow; a bar whose moment the table (or, in an update, the last old bar) holds already
// is left out unless the series keeps equal moments, wherever its line stands. The loops show "Line N" every
// 100 lines ("Line-N" every 200 in the update) through the settings' work monitor, which also lets the window
// run its events and carries the stop request; the series' busy flag is set while a loop runs, so that a
// refresh stays out.
#include "core/base/empty_value.hpp"
#include "core/chart/chart_record.hpp"
#include "core/time/time_zone.hpp"
#include "prices/series/single_time_set.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TTime_Set;
struct WorkMonitor;

using TTextLines = std::vector<std::string>;

// Result codes of the loops and the front.
inline constexpr int TextLoadDone = 0;
inline constexpr int TextLoadBadLine = 2;   // Exit in the error dialog; any bad line of an update
inline constexpr int TextLoadFull = 3;      // the series reached its capacity
inline constexpr int TextLoadAddError = 4;  // an error while a line was added
inline constexpr int TextLoadError = 5;     // an error outside the line work
inline constexpr int TextLoadNoFile = 6;    // no list was given and the file is missing or unreadable
inline constexpr int TextLoadCancelled = 7; // the exchange location window was cancelled
inline constexpr int TextLoadStopped = 12;  // the stop flag (the series' third state byte)

// The header lines.
inline constexpr std::string_view IntradayHeader = "//INTRADAY";
inline constexpr std::string_view NonIntradayHeader = "//NONINTRADAY";
// Bar periods up to this (0.9 day, in Julian centuries) are intraday for the files: the header says
// so and each line carries its time.
inline constexpr double TextFileIntradayLimit = 0.9 / 36525.0;

// How one read takes its lines.
struct TTextReadSettings
{
    TQuoteLineLayout Layout;                   // date and time layouts, prefix kind, century fix
    TColumnMap ColumnMap{1, 2, 3, 4, 5, 6, 7}; // the columns of slots 0..6 (0: not in the file)
    int DayBeginHour = 0;                      // bars before this hour belong to the next day (0: none)
    bool SkipNonTrading = false;               // drop bars outside the series' trade time
    bool DropRepeated = false;                 // drop a bar whose four prices repeat the bar before it
    bool Reverse = false;                      // the lines are read from the last to the first
    int LastLines = -1;                        // fresh load: -1 all lines, N >= 0 only the last N + 1
    bool AskPlace = false;                     // fresh load: the exchange location window first
    bool GoOnWhenPlaceCancelled = false;       // ... and the load goes on when it is cancelled
    const WorkMonitor* Monitor = nullptr;      // the line texts, events and the stop request
};

// Fresh load of the lines (or, with none, of the file Name): see above. Codes 0, 2, 3, 4, 5, 6, 7 and
// 12. LineCount: the lines read (not skipped); LastLine: the last of them, at most 255 characters.
// On success Loaded = 1, SourceFile = Name, SourceName = its file-name part, the indicator slots
// 7..15 are emptied and the history is checked (CheckPriceHistory); ClearBars has removed the figures.
// The first counted line and the last line of the list never stop the load when they do not read;
// another such line asks the import error dialog (FileServices) with its number in the file or the
// list (from 1, skipped lines counted), unless Ignore All was chosen.
// The bars are taken in time order with one bar a moment (the first read) unless the series'
// KeepDuplicateTimes is set; with DropRepeated a bar whose four prices equal those of the bar before
// it is left out, and the number left out is reported (ReportExcludedDoubleRecords).
int LoadTextLines(TTime_Set& Series, const std::string& Name, const TTextLines* Lines,
                  const TTextReadSettings& Settings, int& LineCount, std::string& LastLine);

// Update: only bars not earlier than the series' last moment and not later than UpTo (empty: no
// limit) are added, at most MaxNewBars (-1: no limit). A line that does not read (other than the
// first counted and the last) ends the update with code 2, without a dialog. Lines that begin with
// "//" are skipped. At the end (also after codes 2, 3 and 4 that added bars) Loaded = 1, SourceFile
// gets " + " and Name appended, slots 7..15 are emptied and the history is checked. For code 2,
// BadLineNumber and BadLine (when given) receive the counted number of the line that did not read
// and its text (at most 150 characters).
int AppendTextLines(TTime_Set& Series, const std::string& Name, const TTextLines* Lines,
                    const TTextReadSettings& Settings, int MaxNewBars, double UpTo,
                    int* BadLineNumber = nullptr, std::string* BadLine = nullptr);
// The longest bad-line text an update reports.
inline constexpr std::size_t BadLineCapacity = 150;

// The front of the main window, the worksheet and the data-feed refresh: the lines of the list, or
// of the file when no list is given (TextLoadNoFile when it is missing or cannot be read); time
// layout 3 when the first line is "//INTRADAY", 0 for "//NONINTRADAY", else DefaultTimeLayout; prefix
// kind 0, columns 1..7, century fix on. Lines that begin with either header are the program's own
// (worksheets, its saved and downloaded histories) and give every bar back; for other text the
// double-records rule drops a bar that repeats the four prices of the bar before. With Append and
// bars in the series an update (MaxNewBars, UpTo), else a fresh load of all lines (AskPlace). The
// name recorded as the source is FileName.
int LoadFromTextFile(TTime_Set& Series, const std::string& FileName, const TTextLines* Lines, bool AskPlace,
                     int MaxNewBars, int DefaultTimeLayout, int DateLayout, bool Append,
                     const WorkMonitor* Progress, double UpTo = EmptyValue);

// Whether the lines begin with "//INTRADAY" or "//NONINTRADAY" (the program's own price text).
bool HasPriceFileHeader(const TTextLines& Lines);
// The time layout the first line gives: 3 for "//INTRADAY", 0 for "//NONINTRADAY", else the default.
int HeaderTimeLayout(const TTextLines& Lines, int DefaultTimeLayout);
// Whether a line of the text gives a bar as LoadFromTextFile reads it (DateLayout, the header's or
// the default time layout, columns 1..7): a text without one gives no history.
bool PriceLinesHoldABar(const TTextLines& Lines, int DateLayout, int DefaultTimeLayout);

// The file's lines, without line ends: the header when asked, then one line per bar. The lines
// carry the bars' times ("//INTRADAY") for a BarPeriod up to 0.9 day and whenever a bar's local time
// of day is not the series' DefaultTimeOfDay (which a line without a time reads back at); else they
// are dates only ("//NONINTRADAY"). The local moment is the bar's moment plus
// HourShift hours plus the series' zone offset at that moment (DefaultOffset where it has none).
// A bar with Open Interest but no Volume writes the Volume as the empty value 1e10, which reads back
// as empty. WithIndicators adds the values of the named slots 6..15 that the bar has.
TTextLines PriceFileLines(const TTime_Set& Series, double HourShift, bool WithIndicators, bool WithHeader);
// Writes those lines with CR LF ends, replacing the file atomically (platform::FileError on failure).
void SaveToTextFile(const TTime_Set& Series, const std::string& FileName, double HourShift,
                    bool WithIndicators, bool WithHeader);

// The moment of one line for the open dialogs' preview: universal time of the line's date and time
// (DefaultTimeOfDay for time layout 0) less the zone's offset at that local moment
// (DefaultExchangeOffset where it has none). False, with Moment empty, when the line does not read;
// ErrorText as ParsePriceLine gives it.
bool ParsePriceLineForPreview(std::string_view Line, const T_TZ& TimeZone, int DateLayout, int TimeLayout,
                              std::uint8_t PrefixKind, bool CenturyFix, double DefaultTimeOfDay,
                              double& Moment, std::string* ErrorText = nullptr);

// Sets the series' busy flag while it lives (a load at work) and puts the former value back.
class SeriesBusyGuard
{
public:
    explicit SeriesBusyGuard(TTime_Set& Series);
    ~SeriesBusyGuard();
    SeriesBusyGuard(const SeriesBusyGuard&) = delete;
    SeriesBusyGuard& operator=(const SeriesBusyGuard&) = delete;

private:
    TTime_Set& series_;
    std::uint8_t was_;
};

// Empties the indicator slots 7..15 (RemoveIndicator, the newest first, so that no slot moves into
// one still to do), as every load does when it ends.
void EmptyIndicatorSlots(TTime_Set& Series);

// Lines every reader of text price files passes over: empty ones and those holding "{$", "//" or "<!".
bool SkippedPriceLine(const std::string& Line);
// The line as the readers parse it: at most 255 characters, control characters other than tab blanks.
void PreparePriceLine(const std::string& Raw, std::string& Line);

// The exchange location window before a fresh load, preset with the series' DefaultTimeOfDay, the
// program's DefaultExchangeOffset, the series' zone history and the event chart's place (its trading
// start enabled when TradingStartEnabled). On OK, or on Cancel with GoOnWhenCancelled, the values are
// taken back (the event chart's zone becomes the offset, packed); the edited history only on OK and
// without a zone override. False, with nothing changed, when it was cancelled and the load is not to
// go on.
bool AskExchangePlace(TTime_Set& Series, bool TradingStartEnabled, bool GoOnWhenCancelled);

// What the exchange location window may change, kept to be put back when a load fails after it.
class PlaceUndo
{
public:
    explicit PlaceUndo(TTime_Set& Series);
    void Restore();

private:
    TTime_Set& series_;
    double timeOfDay_;
    double offset_;
    TChartRecord chart_;
    T_TZ zone_;
};

} // namespace qv
