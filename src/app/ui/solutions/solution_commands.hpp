#pragma once
// The main window's scenario commands of this unit: "SolutionMaker1Click" (the Solution Maker) and
// "QuorvaneOutlook1Click" (MakeOutlookReport). Neither has an entry in the main window's menus.
namespace qv {

// The outlook report over the main window's history, LBC and chart: the preview window, then the
// report. Nothing happens without a loaded, computed history.
void MakeOutlookReport();

// Registers the two windows' classes and the two commands.
void InstallSolutionCommands();

} // namespace qv
