#pragma once
// Opening "Simple Models" windows (TMM_ZUR1): for the Events Model Editor's message 1428, for a
// worksheet and for the windows that find model windows by class (the command map, "Train all").
//
// 1428 with WParam -1: OpenSimpleModelsWindow(Links, &EventsList, EditorFormula, -1); with the index
// of an event: OpenSimpleModelsWindow(Links, &EventsList, {}, WParam, LParam as the colour).
#include "app/ui/modelwindows/model_openers.hpp"
#include "eventsui/simplemodels/simple_models_window.hpp"

#include <functional>
#include <string>

namespace qv {

inline constexpr const char* SimpleModelsClass = "TMM_ZUR1";

// What an opening that does not come from the main window itself (a worksheet) takes of it: its
// links, its events list and the editor's formula.
struct SimpleModelsContext
{
    ModelWindowLinks Links;
    const TEventsList* Events = nullptr;
    std::string Formula;
};
// Installed by the program with the main window; empty: no links (the window then has no series).
std::function<SimpleModelsContext()>& SimpleModelsContextSource();

// Registers the window class (platform::RegisterFormClass), its model kind (RegisterModelKind) and
// its worksheet kind "SIMPLE_ZUR_" (RegisterWorksheetModelKind): every open window is written to the
// two record files by SaveModel, in creation order, and a worksheet's window is opened as for
// Index -1 with the context's links and read by LoadModel.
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
