#pragma once
// The Open File manager's entry points and the program-wide settings that outlive its window.
//
// ExecuteOpenPriceFile opens the modal "Open File" window on the caller's series: the user (or the
// window itself, for a file name given) loads, adds, previews and cuts a history; the answer is
// whether something changed (a new history, bar period or forecast horizon) and the calculation
// range in Range. ExecuteOpenPriceFileSimple shows the window in data-feed selection mode and gives
// back the chosen source instead of loading it. The window layer connects the window
// (InstallOpenFileManager, pricefiles/ui/open); without it the entry points change nothing and
// answer false, so engines and tests can call them without windows.
#include "pricefiles/open/open_file_engine.hpp"
#include "prices/pricesource/price_source_info.hpp"

#include <functional>
#include <string>

namespace qv {

class TFF_Open;
class TTime_Set;

// What the caller gives besides the series and the range.
struct TOpenPriceFileOptions
{
    std::function<void()> RepaintCaller; // the caller's chart, repainted after each read and cut
    bool FeedOnShow = false;             // start the data-feed download when the window is shown
};

using TOpenPriceFileRunner = std::function<bool(const std::string& FileName, TCalcRange& Range,
                                                TTime_Set& TimeSet, const TOpenPriceFileOptions& Options)>;
using TOpenPriceFileSimpleRunner = std::function<bool(
    TCalcRange& Range, TTime_Set& TimeSet, const std::string& InitialFolder, TDataFeed_Info& Info)>;
void SetOpenPriceFileRunners(TOpenPriceFileRunner Runner, TOpenPriceFileSimpleRunner SimpleRunner);

// FileName empty: interactive use; a file name is selected, detected and loaded at the window's
// first activation, and the user closes the window.
bool ExecuteOpenPriceFile(const std::string& FileName, TCalcRange& Range, TTime_Set& TimeSet,
                          const TOpenPriceFileOptions& Options = {});
// True when the user confirmed a source with the data-feed panel's OK; Info is then the window's
// whole record, a text source's file name joined to its folder. Range as the window left it.
bool ExecuteOpenPriceFileSimple(TCalcRange& Range, TTime_Set& TimeSet, const std::string& InitialFolder,
                                TDataFeed_Info& Info);

// Program-wide settings of the window (the last folder, page and grid row are the trader options
// STOCK_DIRECTORY, STOCK_PAGE_INDEX and STOCK_StrGridEquitiesRow; the horizon PREDICT_SPAN and the
// time-zone "Auto" flag DownloadWithoutTZDialog). The drive letter is kept as the main window sets
// it; the file lists of this system have no drives.
inline std::string OpenFileLastDrive;
inline std::string OpenFileLastFileName;
// Run once by the next activation of the window, then cleared (the portfolio run sets it).
inline std::function<void(TFF_Open&)> OpenDialogActivationHook;
// The window closes itself at its next timer tick; cleared when it is shown.
inline bool OpenDialogCloseRequest = false;

} // namespace qv
