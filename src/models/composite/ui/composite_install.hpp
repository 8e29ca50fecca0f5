#pragma once
// The composite model's part of the program: its window classes ("TSS_S22_NewNew", "TSS_S22_Orb"),
// its model kind, its worksheet kind "COMPOSITE_TERMS_" (every window with a Composite Box: the Box's
// terms and the window's display state), the main window's composite command "SpeedButton18Click"
// and the smoothing orb table read at start and written at the end.
#include "app/ui/modelwindows/model_openers.hpp"
#include "app/worksheet/worksheet_records.hpp"

#include <functional>

namespace qv {

class TSS_S22_NewNew;

// The window class of the first composite version, which the command opens for any other
// CompositeModelVersion than 1 (enabled only while that class is registered).
inline constexpr const char* FirstCompositeClass = "TSS_S22_New";

void InstallCompositeWindow();

// How the command opens the first version's window (set by that window's install function; none:
// nothing opens).
std::function<void(const ModelWindowLinks&)>& FirstCompositeOpener();

// Links the window to the main window's objects and builds its service panel.
void ConnectCompositeWindow(TSS_S22_NewNew& Window, const ModelWindowLinks& Links);

// Opens a window the way the main window's composite command does: made, tag 1, the main window's
// font, the links and the service panel, the least-used model colour, shown (and calculated), all bars
// shown, then 1374 with WParam 1 and 2. nullptr when the window class of the chosen version is not
// registered.
TSS_S22_NewNew* OpenCompositeWindow(const ModelWindowLinks& Links);

// The worksheet's composite window: opened as by the command, its display state applied, then its
// Box created, filled from the terms file (every term computed on the current history) and hidden.
void OpenCompositeFromWorksheet(const WorksheetFiles& Files, WorksheetOpening& Opening);

} // namespace qv
