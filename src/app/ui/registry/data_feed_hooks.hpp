#pragma once
// What the main window asks of the Data Feeding window and of the steps around a fed update of the
// loaded history (the layers that build them put their routines in; an empty entry does nothing).
#include <functional>

namespace qv {

class TAnalysisSession;
class TMainWindowView;

struct DataFeedHooks
{
    // Given the loaded history and status panel 4 at the first showing; the feed started at its end
    // and stopped when the main window closes or loads another history.
    std::function<void(TAnalysisSession&, TMainWindowView&)> ConnectDataFeed;
    std::function<void(TAnalysisSession&)> StartDataFeed;
    std::function<void(TAnalysisSession&)> StopDataFeed;
    // Its state (1 while it feeds; 0 when there is none), whether it has a current symbol, the
    // status-bar lamp's toggle of its start and stop buttons with its feed command, and the merge of
    // the bars it delivered into the loaded history up to the end of the astro series range (Kind 1
    // the bars of the history's feed record, 2 the window's bar list).
    std::function<int()> DataFeedState;
    std::function<bool()> DataFeedHasSymbol;
    std::function<void(TAnalysisSession&)> ToggleDataFeed;
    std::function<void(TAnalysisSession&, int Kind)> MergeFedBars;
    // The steps around an update of the loaded history by the feed (the LBC layer): before (pending
    // messages processed, the history prepared for new bars) and after (derived value slots 7..15
    // and the value ranges recalculated).
    std::function<void(TAnalysisSession&, TMainWindowView&)> BeforeHistoryUpdate;
    std::function<void(TAnalysisSession&)> AfterHistoryUpdate;
};
DataFeedHooks& ProgramDataFeedHooks();

} // namespace qv
