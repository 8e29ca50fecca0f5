#pragma once
// What the main window asks of the trader's strategy window and of the "Information Window" (the
// layers that build them put their routines in; an empty entry does nothing).
#include <functional>

namespace qv {

class TAnalysisSession;
class TMainWindowView;

struct StrategyWindowHooks
{
    // The strategy window gets the astro series object and the main window's font at the first
    // showing.
    std::function<void(TAnalysisSession&, TMainWindowView&)> ConnectStrategyWindow;
    // "Calculate": the "Information Window" empties its list; the strategy window's chart list goes
    // back to its single stock chart.
    std::function<void(TAnalysisSession&)> ClearInformationWindow;
    std::function<void(TAnalysisSession&)> ResetStrategyChartList;
};
StrategyWindowHooks& ProgramStrategyWindowHooks();

} // namespace qv
