#pragma once
// A price history built from price records, re-read from the source the series remembers, refreshed
// with the newest bars of that source while the program runs, read from a MetaStock security, and fed
// with the newest bars of an eSignal download.
//
// The source is the series' price-source record (TDataFeed_Info): its file part's source kind says
// what to read (PriceSourceText 0: a text price file, its layout and flags; PriceSourceMetaStock 2: the
// security of that symbol in the MetaStock directory of the record's folder; PriceSourceCsi 1: the CSI
// reader's, which these loaders do not read).
//
// Every load works aside and takes its bars only when it succeeds: a failed one leaves the history,
// its figures and slots as they were. The series' busy flag keeps the refresh and the eSignal update
// from working on a series that a load or another refresh holds.
#include "core/base/empty_value.hpp"
#include "core/time/ts_data.hpp"
#include "prices/files/text_price_file.hpp"
#include "prices/pricesource/price_source_info.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace qv {

class TEsignalDownloader;
class TTime_Set;
struct WorkMonitor;

inline constexpr std::int32_t PriceSourceText = 0;
inline constexpr std::int32_t PriceSourceCsi = 1;
inline constexpr std::int32_t PriceSourceMetaStock = 2;

// ReloadFromFile's results beyond the text loops' codes (TextLoadDone, TextLoadNoFile, ...).
inline constexpr int ReloadNotRead = -1;  // the MetaStock directory or security could not be read
inline constexpr int ReloadNoReader = -2; // a source kind these loaders do not read (CSI and others)

// How a text source of the record is read: its layouts, prefix kind, two-digit-year rule, columns,
// repeated bars dropped by "Exclude double records", the lines reversed when its dates descend; the
// other settings at their defaults.
TTextReadSettings ReadSettingsOf(const TDataFeed_Info_FromFile& Source, const WorkMonitor* Progress);

// The text file a source names: its file name when that is a full path, else the name in its folder.
std::filesystem::path PriceSourceFilePath(const TDataFeed_Info_FromFile& Source);

// Builds the bars from price records (the CSI and MetaStock readers' lists): each record
// at its time of day, or the series' DefaultTimeOfDay when it has none, on its date in the series' zone,
// with its six prices. Records past the capacity drop; with UpTo (not empty) so do the records later
// than it, and when appending, the records not later than the series' last bar. Progress shows
// "Line-0", "Line-200", ... (every 200th record, the window's events run) and is hidden at the end.
// With AskPlace the exchange location window comes first, its trading start enabled when the first
// record has no time; its Cancel ends the load with TextLoadCancelled and nothing changed.
// Without Append the bars replace the history: CloseOnly, the state bytes, Loaded = 1, SourceFile =
// FileName, SourceName its file-name part, the indicator slots 7..15 emptied, the history checked
// (CheckPriceHistory) and ExcludedDoubleRecords (the records the reader dropped by that rule)
// reported. With Append they follow the last bar. The bars go to the series in time order, whatever
// the order of the records, with one bar a moment (the first record) unless the series'
// KeepDuplicateTimes is set. 0.
int LoadFromDataList(TTime_Set& Series, const TSDataList& List, const WorkMonitor* Progress, bool Append,
                     double UpTo, bool AskPlace, const std::string& FileName, int ExcludedDoubleRecords = 0);

// Loads the MetaStock security of the source's symbol (FromFile.FileName, compared without blanks and
// zero characters, letter case kept) from the directory FromFile.Folder through the MetaStock file
// library in use: its records kept in time order without repeats (TMsflRecordKeeper), the zero times
// of daily data emptied, then LoadFromDataList with Append, UpTo and the symbol as the file name, and
// the history checked. 0; else the library's code (MsflSymbolNotFound when the directory holds no
// such security), with Message, when given, set to its text (MsflErrorText) and nothing changed. The
// library is shut down in every case.
int ReadMetaStockSecurity(TTime_Set& Series, const TDataFeed_Info& Source, bool Append, double UpTo,
                          std::string* Message = nullptr);

// The MetaStock file library's text for a result code (the code, a blank and the text) in a message
// box (the price-file services); nothing for 0.
void ShowMsflError(int Code);

// Re-reads the source. A text file: its lines go to the update (AppendTextLines) when Append is set and
// the series has bars, with UpTo and no limit on new bars, else to the fresh load (LoadTextLines), with
// the record's date and time layouts, prefix, columns, repeated-bar, reverse-order and century flags,
// the file's path as the source's name, no exchange location window, no trading-time filter and no
// day-begin hour; the loop's code (TextLoadNoFile when the file is missing or cannot be read). A
// MetaStock security: ReadMetaStockSecurity, 0 or ReloadNotRead (Message says why). Other kinds:
// ReloadNoReader.
int ReloadFromFile(TTime_Set& Series, const TDataFeed_Info& Source, const WorkMonitor* Progress, bool Append,
                   double UpTo = EmptyValue, std::string* Message = nullptr);

// Takes in what was added to the source since the history was read; the number of bars added or
// changed (0 at once while the series is busy). A text file is scanned from its end (its start for a
// file listing the newest line first) back to the last known bar: lines that are empty or hold "{$",
// "//" or "<!" are skipped, control characters other than tab become blanks, and each line is read by
// the record's layout and columns. A bar at or after the last bar and not after UpTo, or within a
// fiftieth of the bar period of it, is collected; the scan stops at the first bar earlier than the
// last bar or within that tolerance of it. The collected bar that repeats the last bar updates it (a
// change when its Close differs), the others are appended oldest first (ApplyNewestBars). A file that
// cannot be read is tried up to 5 times. A MetaStock security is read again with Append (the bars
// added). The history is checked when anything changed.
int RefreshFromSource(TTime_Set& Series, const TDataFeed_Info& Source, double UpTo = EmptyValue);

// Moves the newest bars of the downloader's AllBars (exchange local time, taken to universal time by
// the series' zone) into the series; the number of bars added or changed. 0, with nothing changed,
// while the downloader is updating, the series is busy or has no bars. The first bar within a
// fiftieth of the bar period of the series' last bar updates it (a change when its Close differs); the
// bars after it (all when none does) later than the last bar and not later than UpTo are appended
// (ApplyNewestBars). A failure ends the update early with the changes made so far. The history is
// checked when anything changed.
int UpdateFromEsignal(TTime_Set& Series, const TEsignalDownloader& Downloader, double UpTo = EmptyValue);

} // namespace qv
