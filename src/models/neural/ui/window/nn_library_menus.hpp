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

// The dialogs of other windows the library menu opens; each fills (or, for the two that take the
// list itself, extends) Events and answers true on OK. AddToList: the dialog's "Add To List" box.
struct NNLibraryHooks
{
    using Dialog = std::function<bool(TFindDynamic* Series, TPredictorProfile* Profile, TEvList& Events)>;
    using ListDialog = std::function<bool(TFindDynamic* Series, TPredictorProfile* Profile, TEvList& Events,
                                          bool& AddToList)>;
    ListDialog FAMDialog;    // "Astronomical Cycles (customized FAM Model)"
    Dialog AspectsDialog;    // "Add Aspects Model"
    Dialog CriteriaIterator; // "Astrology add list" (replaces)
    ListDialog TermsDialog;  // "Rulers/Detriments/Terms/Faces"
    Dialog PriceBarDialog;   // "Price Bar Proportions" (adds to the inputs themselves)
    Dialog OneEventEditor;   // "Astrology add one event"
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
