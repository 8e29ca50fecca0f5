#pragma once
// The program block: the whole life of the process. It reads the options and sets up the work areas
// and charts (app/startup), makes the standing windows with the main window first, runs the message
// loop until the main window has closed, and writes everything back.
#include "platform/ui/form.hpp"

#include <string>
#include <vector>

class QApplication;

namespace qv {

class TAnalysisSession;

// Registers the classes of the standing windows that this build carries from the shell and the
// layers below it (the main window, "Tools", the progress windows, the magnifier, the information
// window, the objects-in-use options). The layers above register theirs themselves.
void RegisterShellWindows();

struct StartupWindowsResult
{
    std::vector<platform::Form*> Created; // in table order, the main window first
    std::vector<std::string> Skipped;     // classes of the table not registered in this build
};

// Makes the windows of the start-up table whose class is registered, in table order, the main window
// over Session; they stay hidden (the message loop shows the main window).
StartupWindowsResult CreateStartupWindows(TAnalysisSession& Session);

// Start-up, windows, message loop, shut-down over the program's session; the message loop's exit
// code.
int ProgramStartup(QApplication& Application, TAnalysisSession& Session);

} // namespace qv
