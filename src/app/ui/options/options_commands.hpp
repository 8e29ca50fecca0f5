#pragma once
// The main window's "Options" command (BitBtn4Click, the chart tool bar's "Options" and the chart
// menu's): the Options dialog over the main window; after OK the astro series is marked for
// recomputation (1352 and "Refresh") when an astronomical setting changed, else the charts are
// repainted (1349); the price events of the loaded history are recomputed and 1422 broadcast. With
// OK or Cancel the main window then shows its controls by the feature set.
namespace qv {

class TAnalysisSession;
class TMainWindowSteps;

// Runs the dialog over the main window Main and its session (nullptr: without a main window); the
// dialog's modal result.
int OpenOptionsDialog(TAnalysisSession* Session, TMainWindowSteps* Main);

// Registers "BitBtn4Click" over the program's main window.
void InstallOptionsCommands();

} // namespace qv
