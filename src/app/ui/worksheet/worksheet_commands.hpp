#pragma once
// The main window's worksheet commands: "Save QV Worksheet" (SpeedButton46, SaveWorksheet) and
// "Open QV Worksheet" (SpeedButton45, OpenWorksheet), and the events model's worksheet kind.
#include "app/worksheet/worksheet_records.hpp"

#include <functional>
#include <string>
#include <vector>

namespace qv {

class TAnalysisSession;
class TMainWindowSteps;

// The Save Task window, then every record into the file named there. The main window stays disabled
// until the container is written; a failure shows "Cannot save worksheet into file" + F + " !" and
// "Please correct the file name and save it once again." (with the reason below) and leaves an earlier
// file of that name as it was; success shows "QV Worksheet " + F + " saved!", followed by the open
// model windows the worksheet does not keep, so that a model built by hand in one of them is not lost
// unawares.
void SaveWorksheet(TAnalysisSession& Session, TMainWindowSteps& Main);
// The captions of the open windows of model kinds (and of hand-built model window classes) that no
// registered worksheet kind keeps, in creation order.
std::vector<std::string> OpenWindowsNotKeptInWorksheets();

// The "Download QV Worksheet" window, then the analysis replaced by the worksheet's: the container
// checked whole first (a damaged file: a message, nothing replaced), the price part, the automatic
// update or the last bars kept, the grid and LBC, the indicators, the real-time view settings, the
// objects in use and the view, "Calculate", the model windows, the strategies and, after the user
// agrees, the scenario script the worksheet names when it stands in the folder "Solutions".
void OpenWorksheet(TAnalysisSession& Session, TMainWindowSteps& Main);

// What the events-model layer gives the worksheet (its "ZUR_MODEL_LMD" record): whether the events
// model stands on the main chart and the editor exists; the events list written with the editor's
// formula into the file; and the file read into the editor, bound to the main window, followed by the
// events "Calculate". Empty entries: the record is neither written nor read.
struct EventsModelWorksheetHooks
{
    std::function<bool(TAnalysisSession&, TMainWindowSteps&)> OnMainChart;
    std::function<void(TAnalysisSession&, TMainWindowSteps&, const std::string& File)> Write;
    std::function<void(TAnalysisSession&, TMainWindowSteps&, const std::string& File)> Open;
};
EventsModelWorksheetHooks& EventsModelWorksheet();

// The scenario runner (the scenario layer installs RunSolutionScript with variant 0 of the variants
// 0..250, back testing); until then a named script is not offered.
std::function<void(const std::string& Script)>& WorksheetScriptRunner();
// "Run the scenario script " + name + " that this worksheet names?"
std::string RunScriptQuestion(const std::string& Script);

// Registers "SpeedButton45Click" and "SpeedButton46Click" with the main window's commands and the
// events model's worksheet kind.
void InstallWorksheetCommands();

} // namespace qv
