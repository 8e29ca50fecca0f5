#pragma once
// What the event windows install at start: the Events Model Editor, the knowledge, clipboard,
// hypothesis and Zodur information windows, the "Simple Models" windows, and the main window's
// "Fast View" and clipboard commands.
namespace qv {

void InstallEventsUiWindows();

} // namespace qv
