#pragma once
// What the Open File manager decides without its window: the "Bar=" row it opens with, the changed
// flag and range it answers with, the calculation range (the first bar to the end of the forecast
// horizon, counted in trading bars), the messages of the readers' result codes, the last-bar status,
// the trading-time check, the file-source record of the data-feed selection, and the Load and Add
// reads themselves.
//
// The trading kind of the bars (DetectTradeKind) and their sessions (DetectTradeTime) are the
// series' guesses (prices/series/trade_time_guess.hpp): fewer than 10 bars are undetermined (-1); a
// bar period above half a day is daily (0); shorter bars are daily intraday (1), or weekly intraday
// (2) when the pauses between bars of different local days most often last a whole day or more, at
// least twice. The sessions are the most frequent local first and last minute of the newest 50 days.
#include "core/base/empty_value.hpp"
#include "core/time/trade_time.hpp"
#include "prices/pricesource/price_source_info.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TTime_Set;
struct WorkMonitor;

// True when the series' trade time has the market open at T (universal time; the local time by the
// series' zone; hours are checked for intraday bars).
bool SeriesTradesAt(const TTime_Set& Series, double T);

// The span the caller computes over: Begin the first bar's moment, End the end of the forecast
// horizon (Julian centuries since 1900.0).
struct TCalcRange
{
    double Begin = EmptyValue;
    double End = EmptyValue;
    bool operator==(const TCalcRange&) const = default;
};

// The forecast horizon box: 1..50000 bars.
inline constexpr int MaxForecastHorizon = 50000;
// The file list's masks.
inline constexpr std::string_view PriceFileMask = "*.ASC;*.TXT;*.PRN;*.LST;*.CSV;*.CSF;*.AQI";
inline constexpr std::string_view AllFilesMask = "*.*";
// The preview draws the Close curve for fewer bars than this.
inline constexpr int PreviewCloseCurveLimit = 50000;
// A close that moves by this percentage of the mean of two neighbouring closes lights "Delete gaps".
inline constexpr std::uint8_t PriceJumpPercent = 30;

// The "Bar=" row for a series' bar period (Julian centuries): the row whose length P (days) differs
// least from the period p (days) as |P - p| / P, the first of equal ones; row 2 when none comes
// below 1e50.
int OpeningBarRow(double SeriesBarPeriod);

// The step of a "Bar=" row (Julian centuries), one day when no row is chosen (-1).
double BarRowStep(int BarRow);

// The first and last bar moments of the series (empty without bars).
double SeriesFirstTime(const TTime_Set& Series);
double SeriesLastTime(const TTime_Set& Series);

// The calculation range: Begin and End the first and last bar moments; then, with the horizon N
// limited to 1..50000 and Kind the bars' trading kind for the step of the row: when Kind is the
// kind of the series' trade time and the series has bars, End moves on from the last bar by the
// series' bar period until N steps fall in trading time (the local time by the series' zone, the
// hours checked for intraday bars, weekends trading for bars longer than two days), or more than
// 10 N steps were made, or End passes 1 January 3200; when the kinds differ, End := last bar + N
// steps of the row. Without bars both stay empty.
TCalcRange ComputeCalcRange(const TTime_Set& Series, int BarRow, int Horizon);

// The window's answer when it closes: Changed when a read or cut took place, the "Bar=" row moved or
// the horizon differs from the program-wide one. The program-wide horizon takes the box, the series'
// bar period the chosen row's length, and Range the window's range, recomputed when changed and the
// horizon is not 0; the series' horizon (its worksheet task field) then takes the box too.
struct TOpenFileClosing
{
    bool Loaded = false;
    int InitialBarRow = 2;
    int BarRow = -1; // -1: none chosen
    int Horizon = 0; // the box
};
bool FinishOpenFile(TTime_Set& Series, TCalcRange& Range, const TOpenFileClosing& Closing);

// --- messages of the reads ---
// The messages of a Load's and an Add's result codes (the text readers' codes); none for success,
// a stop, a cancelled exchange-location window, and a Load's bad line (its reader asked already). The
// capacity's message (the reader stops at the first bar beyond it) goes on to say where it is set.
inline constexpr const char* BarCapacitySettingText =
    "The capacity is set in Options (the main window's \"Options\" button), page \"Memory and Fast "
    "ephemeris\"; a new capacity takes effect when the program starts again.";
std::optional<std::string> LoadResultMessage(int Code, const std::string& FileName, int Capacity);
std::optional<std::string> AddResultMessage(int Code, const std::string& FileName, int Capacity,
                                            const std::string& BadLine, int BadLineNumber);

// --- the last-bar status and the trading-time check ---
// "Daily", "Daily-Intraday", "Weekly-Intraday" for the kinds 0, 1, 2; empty otherwise.
std::string DataKindText(int Kind);

struct TLastBarStatus
{
    // "Last bar: <date time zone> (<bars>)", empty without bars; then, when the load left out double
    // records, ", " and "N double records excluded".
    std::string LastBar;
    bool GapsWarning = false;   // a close jumps by PriceJumpPercent or more
    int Kind = -1;              // the bars' trading kind for the chosen row's step
    bool KindDiffers = false;   // Kind is not the kind of the series' trade time
    bool TradeLabelRed = false; // the series has bars and the kinds differ
    std::string DataKind;       // DataKindText(Kind)
};
// Also sets the series' kind-differs flag (Flags[2]).
TLastBarStatus LastBarStatus(TTime_Set& Series, int BarRow);

// The blue and the red label of the forecast horizon: the last bar's moment and the range's End in
// the series' zone (date-time code 10); both empty with 2 bars or fewer.
std::pair<std::string, std::string> HorizonLabelTexts(const TTime_Set& Series, const TCalcRange& Range);

inline constexpr std::string_view TradeTimeQuestionCaption = "You have to change trade days/hours option";

// What the check after a Load asks and says.
struct TTradeTimeCheck
{
    int Kind = -1;        // the bars' trading kind
    bool Ask = false;     // the question is to be asked (Detected and Question are set)
    TTradeTime Detected;  // the sessions the bars show
    std::string Question; // "It looks like the downloaded data are:..."
};
// AutoDetermination: the box "Auto trade days/hours determination".
TTradeTimeCheck PlanTradeTimeCheck(const TTime_Set& Series, int BarRow, bool AutoDetermination);
// The notice when the kinds still differ: "Check trade days/hours!", what the data are (kinds 0..2)
// and, for a determined data kind, what the setting is.
std::string TradeKindNotice(int DataKind, int SettingKind);

// --- the file source ---
// The controls that describe where the window reads from, read once when an action starts.
struct TOpenFileSource
{
    int Page = 0; // 0 text, 1 CSI, 2 MetaStock
    std::string Folder;
    std::string FileName;        // the bare name selected in the file list
    std::string CsiLine;         // the selected line of the CSI list
    std::string MetaStockSymbol; // column 0 of the selected grid row
    int DateLayout = 0, TimeLayout = 0, PrefixFormat = 0;
    std::array<std::uint8_t, 7> ColumnOrder{1, 2, 3, 4, 5, 6, 7};
    bool ExcludeDoubleRecords = true;
    bool Descending = false; // of the chosen layout pair
    bool TwoDigitYears = true;
    bool DecimalComma = false;
};
void StoreFileSourceSettings(TDataFeed_Info_FromFile& Record, const TOpenFileSource& Source);
// The data-feed selection's file of a text source: the folder, a separator, the bare name.
std::string FolderAndFile(const std::string& Folder, const std::string& FileName);

// --- the reads ---
struct TOpenFileRead
{
    TOpenFileSource Source;
    const std::vector<std::string>* Lines = nullptr; // read instead of the selected file
    int DayChangeHour = 0;                           // the hidden "Day changes at" box
    bool PortfolioRun = false;                       // no question may wait for a person
    bool AskTimeZone = true;                         // the time-zone "Auto" box is not ticked
    int BarsToRead = -1;                             // "Download last" count, -1 for all
    const WorkMonitor* Monitor = nullptr;            // progress texts, events and the stop request
};
struct TOpenFileReadResult
{
    int Code = 0;
    std::string BadLine;
    int BadLineNumber = 0;
    std::optional<std::string> Message;
};
// The full name of the read's file (empty when a list is read or no file is selected).
std::string SelectedFilePath(const TOpenFileRead& Read);
// Load: a fresh read that replaces the bars only when it succeeds (the history, its range and slots
// stay as they were otherwise). Add: the bars newer than the last one are appended.
TOpenFileReadResult LoadTextSource(TTime_Set& Series, const TOpenFileRead& Read);
TOpenFileReadResult AddTextSource(TTime_Set& Series, const TOpenFileRead& Read);

} // namespace qv
