#pragma once
// The back-testing windows of the "Neural Net" windows: the naive forecast test (message 1412), the
// best training interval and the scenario menu's items.
namespace qv {

void InstallBackTestingWindows();

} // namespace qv
