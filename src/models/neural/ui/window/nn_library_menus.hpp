#pragma once
// The model library's menu of the neural-net panel (PopupMenu3, opened by the glyph button
// SpeedButton26 that sits on "NN Criteria Master") and its export menu (PopupMenu4, opened by
// SpeedButton22, hint "Save to Excel File"). Items whose dialog belongs to a later window are
// disabled while their hook is empty.
#include <functional>

class QMimeData;

namespace qv {

class TEvList;
class TFindDynamic;
class TPredictorProfile;
class TTQV_NN_Window;
class TWWQV_NN;

// What the spectrum windows give the panel. The library menu's other dialogs are the program's
// own entries: the event-batch dialogs (FAM, aspects, rulers and terms), the criteria iterator and
// the Events Model Editor, each item disabled while its entry is not installed.
struct NNLibraryHooks
{
    // The drop of analyzer cycles on "Step 2: Criteria": whether the drag data is an analyzer's
    // cycle list with a selected item and a chosen metric, and its "Selected" button (the ticked
    // cycles to the Cycle Box and the events clipboard).
    std::function<bool(const QMimeData* Data)> AcceptsCycleDrop;
    std::function<void(const QMimeData* Data)> SendSelectedCycles;
};
NNLibraryHooks& NNLibrary();

// Makes both buttons and menus on the window's panel.
void AttachLibraryMenus(TWWQV_NN& Window);

// The drop on "Step 2: Criteria" (StaticText2): refused while training runs or for other data;
// otherwise the analyzer's selected cycles replace the inputs and, with more than the plain numeric
// event and some output, the net trains 5000 steps. True when the drop was taken.
bool DropCyclesOnCriteria(TWWQV_NN& Window, const QMimeData* Data);

// "Save ALL projectionline" (false) and "Save projection line AFTER LBC only" (true): the lines
// recalculated ("Main Window"), then the selected output's line on its target's scale in the
// time-series export window, shown modally.
void ExportProjectionLine(TWWQV_NN& Window, bool AfterLBCOnly);

} // namespace qv
