#pragma once
// What the market-statistics windows install at start: the main window's "Chaos Theory" command.
namespace qv {

void InstallMarketStatWindows();

} // namespace qv
