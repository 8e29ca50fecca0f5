#pragma once
// What the price layer installs at start: the value-kind names of the series selector, the window
// that lets the user choose one of several chart figures, and the windows through which the price-file
// loaders ask about bad lines and show their messages.
namespace qv {

void InstallPriceWindows();

} // namespace qv
