#pragma once
// The model library's menu of the neural-net panel (PopupMenu3, opened by the glyph button
// SpeedButton26 that sits on "NN Criteria Master") and its export menu (PopupMenu4, opened by
// SpeedButton22, hint "Save to Excel File"). Items whose dialog belongs to a later window are
// disabled while their hook is empty.
#include <functional>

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
    ListDialog FAMDialog;      // "Astronomical Cycles (customized FAM Model)"
    Dialog AspectsDialog;      // "Add Aspects Model"
    Dialog CriteriaIterator;   // "Astrology add list" (replaces)
    ListDialog TermsDialog;    // "Rulers/Detriments/Terms/Faces"
    Dialog PriceBarDialog;     // "Price Bar Proportions" (adds to the inputs themselves)
    Dialog OneEventEditor;     // "Astrology add one event"
};
NNLibraryHooks& NNLibrary();

// Makes both buttons and menus on the window's panel.
void AttachLibraryMenus(TWWQV_NN& Window);

// "Save ALL projectionline" (false) and "Save projection line AFTER LBC only" (true): the lines
// recalculated ("Main Window"), then the selected output's line on its target's scale in the
// time-series export window, shown modally.
void ExportProjectionLine(TWWQV_NN& Window, bool AfterLBCOnly);

} // namespace qv
