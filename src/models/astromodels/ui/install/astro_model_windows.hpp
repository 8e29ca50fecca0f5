#pragma once
// The astro models' windows in the program: the "Bradley Barometer" window class and its model kind,
// and the main window's opening of it over the events clipboard (message 1404 with WParam 100).
namespace qv {

void InstallAstroModelWindows();

} // namespace qv
