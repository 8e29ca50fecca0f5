#pragma once
// The scenario runner on the main window: the stage window, the LBC at the last bar, the price bars
// after the LBC, the border icons of the windows a run took, and the worksheet opening's script.
namespace qv {

class TWWQV_Q_Solutions;

// Set while the main window's "Minimize" command keeps the program minimised: the stage window is then
// drawn semi-transparent (opacity 180 of 255).
inline bool MainWindowMinimisedByCommand = false;

// The stage window of the run going on; nullptr between runs.
TWWQV_Q_Solutions* StageWindow();

// Installs the runner's host and gives the worksheet opening the runner (variant 0, variants 0..250,
// back testing).
void InstallScriptRunner();

} // namespace qv
