#pragma once
// What the astronomy layer installs at start: the exchange-location window the price loaders ask.
namespace qv {

void InstallAstroWindows();

} // namespace qv
