#pragma once
// What the astro series layer installs at start: the standing "Correct Dynamic Weights" window.
namespace qv {

void InstallEventCalcWindows();

} // namespace qv
