#pragma once
// What the market-statistics windows install at start: the main window's "Chaos Theory" command and
// the zigzag dialog behind every zigzag editor.
namespace qv {

void InstallMarketStatWindows();

} // namespace qv
