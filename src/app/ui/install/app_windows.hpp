#pragma once
// What the shell installs at start: its standing windows, the main window's commands (data feeding,
// time frame, indicators, secondary charts, file manager, added price records, worksheets, scenario
// scripts, solutions, options) and the main window's hooks into the engines it owns.
namespace qv {

void InstallAppWindows();

} // namespace qv
