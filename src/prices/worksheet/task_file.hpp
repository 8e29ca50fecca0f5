#pragma once
// The price part of a worksheet: the records a multi-part container file (TMultiFile) holds for the
// loaded price series, in this order:
//   "Task File:TZ"          the series' own time-zone history, as a time-zone file
//   "Task File:TradeTime"   its trade-time record as its one-line text
//   "Task File:Options"     the options below (INI form, section "OPTIONS")
//   "Task File:Data"        the bars as a text price file with its header line
//   "Task File:Indicators"  the indicator profile below
//   "Task File:Primitives"  the chart figures (section "Options", key "PrimitivesCount", then one
//                           section "Primitive" + 0, 1, ... per figure as the figure writes it)
//   "Task File:Natal"       chart 0's place and name as the 387-byte natal record (natal_record.hpp)
// The records are made in memory and the container is written atomically: the old worksheet stays
// until the new one is complete. Reading parses every record into new objects and takes them only
// when the container reads and its "Task File:Data" record gives a history (at least one bar); otherwise the
// series and the program's charts stay as they were and the user is told why (FileServices().ShowMessage).
//
// Options (the key, then the field):
//   "DefaultTime" DefaultTimeOfDay; "DLatitude"/"DLongitude" the place (read into chart 2, the event
//   chart, then into the series); "TimeTick" BarPeriod; "TDGr" DefaultOffset;
//   "QV_Worksheet_LBC_Border" LbcBorder; "QV_Worksheet_ViewTime" ViewTime; "LoadedFile" SourceFile;
//   "LoadedFile1" SourceName; "DATAFEEDING" the price-source record's text (PriceSourceInfoToText);
//   "TASK_FILE" TaskFile; "TSK_DoAutoUpdate" DoAutoUpdate; "TSK_Horizon" Horizon;
//   "TSK_Set_LBC_On_Last_Bar" SetLbcOnLastBar; "TSK_Run_Solution" RunScenario (only read here: the
//   scenario runner asks the user before it runs one); "N_I_Index_In_Panel" SlotPanel; the eSignal
//   time window "QV_eSignal_Use_specific_Time", "..._TMin", "..._TMax" (off, 570, 960 when absent).
// A key that is absent keeps the current value, except the eSignal window and "TSK_Run_Solution".
//
// Indicator profile: one section "INDEX" + slot (0..15) per named slot with its descriptor, and
// section "QV_INDEX_PROFILE" with "SCALE" (SlotStyle), "N_I_NormalColors" (SlotColor),
// "N_I_SelectColors" (SlotColor2) and "N_I_Width" (SlotWidth). Reading it back recomputes slot 6 as
// RSI(14) and the indicators of slots 7..15 from their descriptors.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TMultiFile;
class TSpecIniFile;
class TTime_Set;
struct TIndicatorDescriptor;
struct WorkMonitor;

inline constexpr const char* TaskRecordTimeZone = "Task File:TZ";
inline constexpr const char* TaskRecordTradeTime = "Task File:TradeTime";
inline constexpr const char* TaskRecordOptions = "Task File:Options";
inline constexpr const char* TaskRecordData = "Task File:Data";
inline constexpr const char* TaskRecordIndicators = "Task File:Indicators";
inline constexpr const char* TaskRecordPrimitives = "Task File:Primitives";
inline constexpr const char* TaskRecordNatal = "Task File:Natal";

// The date layout of the bars in "Task File:Data" (month/day/year); their time layout is the header's.
inline constexpr int TaskDataDateLayout = 5;
// Whether the "Task File:Data" lines give a history (a line that reads as a bar): a worksheet
// without one is refused.
bool TaskDataHoldsHistory(const std::vector<std::string>& Lines);

// Results of SaveTaskFile.
inline constexpr int TaskFileSaved = 0;
inline constexpr int TaskFileNotSaved = -1; // the old file, if any, stays
// Results of LoadTaskFile.
inline constexpr int TaskFileLoaded = 0;
inline constexpr int TaskFileMissing = 1; // nothing happens beyond the first status text
inline constexpr int TaskFileRefused = 2; // damaged or without a history: a message, nothing changed

// Writes the worksheet's price part (chart 0's natal record only WithNatal); the series changes only
// in its two worksheet fields, which take ViewTime and LbcBorder. TaskFileNotSaved, after a message,
// when the file cannot be written.
int SaveTaskFile(TTime_Set& Series, const std::string& FileName, std::uint8_t ViewTime, bool WithNatal,
                 double LbcBorder);
// The same records appended to a container in memory (the worksheet adds its own records after
// them and writes the whole container at once); errors of the records' writers pass to the caller.
void AddTaskRecords(TTime_Set& Series, TMultiFile& Container, std::uint8_t ViewTime, bool WithNatal,
                    double LbcBorder);
// Reads it back: the zone history, trade time, options and bars, and unless PricesOnly the indicator
// profile, the figures (cleared first) and chart 0's place. Status shows "Downloading Parameters",
// "Downloading Time Zones", ... as the records are read, Progress the line numbers of the bars. At the
// end the series' Flags[2] tells whether the trade-time kind guessed from the bars differs from its
// record's.
int LoadTaskFile(TTime_Set& Series, const std::string& FileName, const WorkMonitor* Status, bool PricesOnly,
                 const WorkMonitor* Progress);
// The same from a container already read from FileName (the name is only used in messages).
int LoadTaskFile(TTime_Set& Series, const TMultiFile& Container, const std::string& FileName,
                 const WorkMonitor* Status, bool PricesOnly, const WorkMonitor* Progress);

// The options, the indicator profile and the figure list in a settings file (the figure panel
// saves and loads them on their own too). Loading an indicator profile from a file that does not
// exist changes nothing. The profile writer erases every section first and writes nothing more for
// a series without loaded bars.
void SaveTaskOptions(const TTime_Set& Series, TSpecIniFile& Ini);
void LoadTaskOptions(TTime_Set& Series, const TSpecIniFile& Ini);
void SaveTaskOptions(const TTime_Set& Series, const std::string& FileName);
void LoadTaskOptions(TTime_Set& Series, const std::string& FileName);
void SaveIndicatorProfile(const TTime_Set& Series, TSpecIniFile& Ini);
void LoadIndicatorProfile(TTime_Set& Series, const TSpecIniFile& Ini);
void SaveIndicatorProfile(const TTime_Set& Series, const std::string& FileName);
void LoadIndicatorProfile(TTime_Set& Series, const std::string& FileName);
// "PrimitivesCount" figures of kind 0 (CreatePrimitive), each filled from its section; ClearFirst
// removes the figures first. A count beyond the figure sections the file has reads no more figures
// than there are, and the figures read stop before a section that holds none of a figure's keys.
void SaveFigureList(const TTime_Set& Series, TSpecIniFile& Ini);
void LoadFigureList(TTime_Set& Series, const TSpecIniFile& Ini, bool ClearFirst);
void SaveFigureList(const TTime_Set& Series, const std::string& FileName);
// A figures file of its own (the Charting Panel's) whose count is beyond its figure sections, or
// with a figure section that holds none of a figure's keys, is refused whole: std::runtime_error
// with the damage message, the figures unchanged.
void LoadFigureList(TTime_Set& Series, const std::string& FileName, bool ClearFirst);

// Empties the indicator slots 7..15 and recomputes slot 6 as the relative strength index over 14 bars.
void ResetIndicators(TTime_Set& Series);
// The indicator of the descriptor computed for every bar into the slot (nothing when it cannot be
// computed).
void ComputeIndicatorSlot(TTime_Set& Series, int Slot, const TIndicatorDescriptor& Descriptor);

// The bars as 16-byte records, oldest first: the moment (double, Julian centuries of universal time)
// and the Close (double), little-endian; the file is replaced atomically (platform::FileError).
void SaveCloseSeries(const TTime_Set& Series, const std::string& FileName);

} // namespace qv
