#pragma once
// What the writer and the readers of a worksheet agree on: the record names and their order, the
// model kinds with their record groups, how the reader finds a window's records, the hexadecimal
// form of binary records, and the registry through which the layers that own the model windows
// write and reopen them.
//
// A worksheet (".wqv") is a multi-part container (core/multifile) of named records in this order:
//   the price part of prices/worksheet/task_file.hpp ("Task File:TZ" ... "Task File:Natal"),
//   "Task File:RT_PARAMETERS_VIEW"  the Data Feeding window's real-time view settings (INI),
//   "Task File:USE_OBJECTS"         the objects in use and the main chart's viewed range (INI),
//   the model records, one group per model window, kind by kind (WorksheetModelKinds()),
//   "QV_STRATEGY_" + slot           one strategy curve each (hex).
// Model records carry the worksheet record number n (WorksheetRecordNumber): one counter for the
// whole file from 0, raised once for every window written, whatever its kind (and once for the
// events model, whose record name carries none); all records of one window share it. A writer that
// leaves a file absent leaves its record out, its number used up. The reader does not parse n.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TAnalysisSession;
class TMainWindowSteps;
class TMultiFile;

inline constexpr const char* WorksheetExtension = ".wqv";
inline constexpr const char* WorksheetFolder = "Work";
inline constexpr const char* WorksheetRecordRealTimeView = "Task File:RT_PARAMETERS_VIEW";
inline constexpr const char* WorksheetRecordUseObjects = "Task File:USE_OBJECTS";
inline constexpr const char* WorksheetStrategyPrefix = "QV_STRATEGY_";

// ---- hexadecimal records ----

// Two upper-case hexadecimal digits per byte, in order.
std::string HexOfBytes(std::string_view Bytes);
// The bytes of the digit pairs; an odd last digit is ignored. False (Bytes then undefined) when the
// line holds a character that is not a hexadecimal digit.
bool BytesOfHex(std::string_view Line, std::string& Bytes);
// Whether every character of the line is a hexadecimal digit: what BytesOfHex accepts, without
// decoding it.
bool HoldsOnlyHexDigits(std::string_view Line);

// ---- model kinds ----

// How a window's further records are found from its first one.
enum class WorksheetSecondRecords {
    None,       // the window has one record
    ByPosition, // the record that stands next in the name list (when its name begins as it should)
    ByName,     // the first record's prefix replaced by each further record's prefix, found by name
};

struct WorksheetRecordPart
{
    const char* Prefix;    // the record name, before the number
    bool Hex;              // a binary file stored as hexadecimal text
    const char* Extension; // of its temporary file: "" for "Temp", else the file's own (".nn1")
};

struct WorksheetModelKindInfo
{
    int Kind;          // 1..12, the writing order
    int ReadPosition;  // 1..12, the reading order (the neural nets are written second, read fifth)
    const char* Class; // the window class it stores
    bool Numbered;     // the record names end in n (all kinds but the events model)
    WorksheetSecondRecords Second;
    std::vector<WorksheetRecordPart> Parts; // the first part's prefix is the kind's prefix
    const char* WriteText;                  // the progress window's step while writing (nullptr: none)
    const char* ReadText;                   // ... while reading (nullptr: the previous one stays)
    const char* Prefix() const { return Parts.front().Prefix; }
};

// The twelve kinds in the writing order.
const std::vector<WorksheetModelKindInfo>& WorksheetModelKinds();
// The same in the reading order.
std::vector<const WorksheetModelKindInfo*> WorksheetModelKindsInReadingOrder();
const WorksheetModelKindInfo* FindWorksheetModelKindInfo(std::string_view Prefix);

// The record names of one window: each part's prefix, with n for a numbered kind.
std::vector<std::string> WorksheetRecordNames(const WorksheetModelKindInfo& Kind, int RecordNumber);

// One window's records as the reader finds them: the container's record index of each part, -1
// when the part is absent.
struct WorksheetRecordGroup
{
    const WorksheetModelKindInfo* Kind = nullptr;
    std::vector<int> Records;
};
// Every model window stored in the container, in the reading order: kind by kind, and within a kind
// every name that begins with the kind's prefix (letter case regarded), from the first name to the
// last. Names of no kind, and further records reached only through their first record, are left.
std::vector<WorksheetRecordGroup> FindWorksheetModelRecords(const TMultiFile& Container);

// ---- the registry of model kinds ----

// The files one window is written to or read from, one per part of its kind, in part order. A
// writer leaves a file absent to leave its record out.
using WorksheetFiles = std::vector<std::string>;
using WorksheetWindowWriter = std::function<void(const WorksheetFiles& Files)>;

// What an opening hands to every window it reopens.
struct WorksheetOpening
{
    // True when the history was cut to its last bars and bars were removed (the neural-net reader
    // moves its stored bars by the same amount).
    bool BarsDropped = false;
    // The intermarket kind's choice of bars, asked at most once in an opening: 0 not asked yet, -1
    // all bars, else the number of last bars.
    int IntermarketBarsChoice = 0;
    // The progress window's step text.
    std::function<void(const std::string&)> Step;
    // The session the worksheet is read into and the main window that shows it (nullptr: the
    // program's).
    TAnalysisSession* Session = nullptr;
    TMainWindowSteps* Main = nullptr;
};

struct WorksheetModelKind
{
    std::string Prefix; // the kind's prefix in the table above
    // One writer for each window of the kind that is to be written, in creation order (none: the
    // kind writes nothing and uses no number).
    std::function<std::vector<WorksheetWindowWriter>()> Windows;
    // Opens a new window of the kind and reads its files (an absent part: a file that does not
    // exist).
    std::function<void(const WorksheetFiles& Files, WorksheetOpening& Opening)> Open;
};

// Registers the kind of a prefix of the table; a second registration replaces the first. A prefix
// outside the table is ignored.
void RegisterWorksheetModelKind(WorksheetModelKind Kind);
void UnregisterWorksheetModelKind(std::string_view Prefix);
const WorksheetModelKind* FindWorksheetModelKind(std::string_view Prefix);

// Whether a registered kind keeps the windows of that class.
bool WorksheetKeepsWindowClass(std::string_view ClassName);

// ---- the working files ----

// A private folder of the working files a record passes through ("Temp.$$$", "Temp1.$$$", and
// "Temp" with a part's own extension), made in the platform's private temporary folder and removed
// with everything in it when the object ends.
class WorksheetWorkFiles
{
public:
    WorksheetWorkFiles();
    ~WorksheetWorkFiles();
    WorksheetWorkFiles(const WorksheetWorkFiles&) = delete;
    WorksheetWorkFiles& operator=(const WorksheetWorkFiles&) = delete;

    // The files of a kind's parts: the first part "Temp.$$$" (or "Temp" + its extension), a
    // second part of a kind found by position "Temp1.$$$"; each deleted first.
    WorksheetFiles FilesOf(const WorksheetModelKindInfo& Kind) const;
    std::string Temp() const;

private:
    std::string folder_;
};

// A record's lines written out (CR LF); a hexadecimal record's bytes written out. Errors raise
// platform::FileError.
void WriteRecordFile(const std::string& FileName, const std::vector<std::string>& Lines, bool Hex);

} // namespace qv
