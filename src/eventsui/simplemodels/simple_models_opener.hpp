#pragma once
// Opening "Simple Models" windows (TMM_ZUR1): for the Events Model Editor's message 1428, for a
// worksheet and for the windows that find model windows by class (the command map, "Train all").
//
// 1428 with WParam -1: OpenSimpleModelsWindow(Links, &EventsList, EditorFormula, -1); with the index
// of an event: OpenSimpleModelsWindow(Links, &EventsList, {}, WParam, LParam as the colour).
#include "app/ui/modelwindows/model_openers.hpp"
#include "eventsui/simplemodels/simple_models_window.hpp"

#include <string>

namespace qv {

inline constexpr const char* SimpleModelsClass = "TMM_ZUR1";

// Registers the window class (platform::RegisterFormClass) and its model kind (RegisterModelKind).
void InstallSimpleModelsWindow();

// Links the window to the main window's objects and builds its service panel.
void ConnectSimpleModelsWindow(TMM_ZUR1& Window, const ModelWindowLinks& Links);

// Opens a window the way the main window does: Tag 1, the main window's font, the links and the
// service panel, the colour (Index -1: the least-used model colour; otherwise Colour), then the
// whole list and Formula (Index -1) or the list's event Index alone with "L1"; shown, calculated,
// then 1374 with WParam 1 and 2 broadcast.
TMM_ZUR1* OpenSimpleModelsWindow(const ModelWindowLinks& Links, const TEventsList* Events,
                                 const std::string& Formula, int Index = -1, platform::TColor Colour = 0);

// A worksheet's window: opened as for Index -1, then its two records read (and calculated).
TMM_ZUR1* OpenSimpleModelsFromRecords(const ModelWindowLinks& Links, const TEventsList* Events,
                                      const std::string& Formula, const SimpleModelRecords& Records);

} // namespace qv
