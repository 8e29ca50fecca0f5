/*
 * Holds the program-wide main window pointer and one static instance of each hook table, through
 * which layers reach one another. Accessors return references, so callers fill and read the same
 * tables, whose entries stay empty until set.
 */
#include "app/ui/registry/analysis_object_hooks.hpp"
#include "app/ui/registry/data_feed_hooks.hpp"
#include "app/ui/registry/main_window_services.hpp"
#include "app/ui/registry/main_window_view.hpp"
#include "app/ui/registry/strategy_window_hooks.hpp"
#include "app/ui/registry/window_hooks.hpp"

namespace qv {

namespace {

// Not owned: whoever sets it must reset it to nullptr before the window is destroyed.
TMainWindowSteps* programMainWindow = nullptr;

} // namespace

TMainWindowSteps* ProgramMainWindow()
{
    return programMainWindow;
}

void SetProgramMainWindow(TMainWindowSteps* Window)
{
    programMainWindow = Window;
}

DataFeedHooks& ProgramDataFeedHooks()
{
    static DataFeedHooks hooks;
    return hooks;
}

AnalysisObjectHooks& ProgramAnalysisObjectHooks()
{
    static AnalysisObjectHooks hooks;
    return hooks;
}

StrategyWindowHooks& ProgramStrategyWindowHooks()
{
    static StrategyWindowHooks hooks;
    return hooks;
}

WindowHooks& ProgramWindowHooks()
{
    static WindowHooks hooks;
    return hooks;
}

MainWindowServiceHooks& MainWindowServices()
{
    static MainWindowServiceHooks hooks;
    return hooks;
}

bool ResultsPanelShown()
{
    const auto& shown = MainWindowServices().ResultsPanelShown;
    return shown && shown();
}

// The result tells whether the panel claims the command, not whether a slot ran: with a panel
// shown but ResultsPanelViewCommand empty, nothing runs and it is still true.
bool PassViewCommandToResultsPanel(MainViewCommand Command)
{
    if (!ResultsPanelShown()) return false;
    if (const auto& run = MainWindowServices().ResultsPanelViewCommand) run(Command);
    return true;
}

// Empties the tables in place, so references to them stay valid; the main window pointer is left
// as it is.
void ClearMainWindowHooks()
{
    MainWindowServices() = {};
    ProgramDataFeedHooks() = {};
    ProgramAnalysisObjectHooks() = {};
    ProgramStrategyWindowHooks() = {};
    ProgramWindowHooks() = {};
}

} // namespace qv
