#pragma once
// The "Turning Points Astro Indicator" in the program: its form class and model kind, and the main
// window's command "P1Click", which opens a new window each time.
namespace qv {

void InstallTurningPointIndicator();

} // namespace qv
