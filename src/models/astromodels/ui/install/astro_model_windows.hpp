#pragma once
// The astro models' windows in the program: the "Bradley Barometer" window class and its model kind,
// the main window's opening of it over the events clipboard (message 1404 with WParam 100), and the
// "Rulers/Detriments/Terms/Faces" and "Aspects Model" dialogs of the event-batch table.
namespace qv {

void InstallAstroModelWindows();

} // namespace qv
