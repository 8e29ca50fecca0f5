#pragma once
// Writing a whole worksheet and the steps of reading one that need no window (the records are named
// in worksheet_records.hpp).
//
// Writing builds the whole container in memory: the price part, the two view records, one group of
// records for every model window of a registered kind, the strategy curves; only when every record
// is in is it written, through the atomic save, so a failure anywhere leaves an earlier worksheet of
// the same name byte for byte as it was.
//
// Reading checks the whole container before anything is replaced (CheckWorksheet); the window layer
// then reads the price part and calls the steps below in the opening's order.
#include "app/view/viewed_interval.hpp"
#include "app/worksheet/worksheet_records.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qv {

class TFindDynamic;
class TMultiFile;
class TStrategyElement;
class TStrategyTable;
class TTime_Set;

// The Data Feeding window's real-time view settings that a worksheet stores (its controls
// "SpinEdit1" interval in seconds, "CheckBox_LBC_Last_Bar", "CheckBox1" auto scale, "SpinEdit2" and
// "SpinEdit3" the left and right margins in bars).
struct RealTimeViewSettings
{
    int Interval = 5;
    bool LbcOnLastBar = false;
    bool AutoScale = false;
    int LeftMargin = 100;
    int RightMargin = 100;
};

// The objects-in-use choices a worksheet stores: the two boxes of the objects-in-use window and
// the two program-wide options.
struct WorksheetObjectsInUse
{
    bool Asteroids = false;
    bool EclipsePoints = false;
    bool PlanetaryHours = false;
    bool LunarDays = false;
};

// Reads a strategy curve element back from its stream (the strategy layer installs it; without it
// the strategy records are skipped).
using StrategyCurveReader = std::function<std::unique_ptr<TStrategyElement>(const std::string& Bytes)>;
StrategyCurveReader& WorksheetStrategyCurveReader();

struct WorksheetSaveRequest
{
    TTime_Set* Series = nullptr;
    std::string FileName;
    std::uint8_t ViewTime = 0; // the time-axis mode (the main window's axis box)
    bool WithNatal = false;    // chart 0 changed since the program started
    double Lbc = 0;
    RealTimeViewSettings RealTimeView;
    WorksheetObjectsInUse Objects;
    TViewedInterval View;
    const TStrategyTable* Strategies = nullptr;
    // The progress window's step texts ("Writing Neural Network", "Writing Strategy #1", ...).
    std::function<void(const std::string&)> Step;
};

// "Cannot save worksheet into file" + F + " !", a line break and "Please correct the file name and
// save it once again."
std::string CannotSaveWorksheetMessage(const std::string& FileName);

// Writes the worksheet; empty when it was written, else why not (nothing was written then).
std::string WriteWorksheet(const WorksheetSaveRequest& Request);

// The name a worksheet is saved under: the extension made ".wqv"; a name without a folder is put in
// the folder "Work" of the program folder.
std::string WorksheetFileName(const std::string& Name);

// A sub-folder of the program folder on the disk ("Work", "Solutions"); empty when there is no
// program folder.
std::string ProgramFolderOnDisk(const char* Folder);

// Reads the container and checks it whole: it reads as a container, holds a price history ("Task
// File:Data") with at least one bar that reads, and every hexadecimal record (the natal chart, the
// neural networks, the strategies) holds only hexadecimal digits. Empty when it may be opened, else
// the message naming the file.
std::string CheckWorksheet(const std::string& FileName, TMultiFile& Container);

// "Task File:RT_PARAMETERS_VIEW" into the settings; false (nothing changed) without the record.
bool ReadRealTimeViewRecord(const TMultiFile& Container, RealTimeViewSettings& Settings);

// "Task File:USE_OBJECTS" into the choices and the view; an absent record or key keeps the current
// value, except the view's moments, which default to the astro series' first and last moment. The
// grid indices are limited to 1..N, the moments to the astro series' range and the bars to the
// entries 1..(count - 1) of the history's bar-time list; a view that has two moments but one bar
// takes the bars nearest to its moments.
void ReadUseObjectsRecord(const TMultiFile& Container, const TFindDynamic& Series,
                          WorksheetObjectsInUse& Objects, TViewedInterval& View);

// "Exchange Time Zone" of the Save Task window: the exchange location window with the series'
// trading start, the program's exchange offset, the series' zone history and place. After OK the
// series takes the trading start, zone history and place, the event chart the place and the
// program's exchange offset, and every bar keeps its moment in exchange time: T + z(T) D / 24 under
// the old zone history z becomes the new moment under the new one (z' at the bar's old moment).
// False, with nothing changed, after Cancel.
bool MoveHistoryToExchangeZone(TTime_Set& Series);

// Keeps the last N bars of the history; when bars were removed, every chart figure's anchors move
// back by their number and the history is checked again. The number removed.
int KeepWorksheetLastBars(TTime_Set& History, int N);

// Reopens every model window of a registered kind, in the reading order; each window's records are
// written to their working files first and the kind's step text is shown.
void OpenWorksheetModels(const TMultiFile& Container, WorksheetOpening& Opening);

// The strategy records into the first free slots of the table (a record without a free slot is
// skipped; the table's count raised for each element taken). The number of elements taken.
int LoadWorksheetStrategies(const TMultiFile& Container, TStrategyTable& Table,
                            const std::function<void(const std::string&)>& Step);

} // namespace qv
